// One thing a user or the core asks of an object: a window's input, a ribbon or menu command,
// or a request of the core (select, open, rename, delete). The caller owns the record; the
// receiver acts by the kind and may answer through `created` and `answer`.
#pragma once

#include <cstdint>

class FrameView;
class NwObj;

struct ObjCommand {
    // The kinds the core itself sends and the pointer routing writes.
    enum Kind : std::int32_t {
        input = 2,
        windowResized = 3,
        otherInput = 7,
        doubleClick = 100,
        resetIcon = 106,
        openSelected = 109,
        cutSelection = 110,
        copySelection = 111,
        paste = 112,
        deleteSelection = 113,
        mirrorHorizontally = 114,
        mirrorVertically = 115,
        rotateSelection = 116,
        renameSelected = 117,
        drawConnector = 122,
        dragStart = 123,
        select = 126,
        deselect = 127,
        renameFrame = 132,
        inheritPlacement = 133,
        inheritPosition = 134,
        halfSizeIcon = 135,
        iconSizeOne = 136,
        doubleSizeIcon = 137,
        fitIntoRectangle = 138,
        openInPlace = 140,
        keepOnlyContextSelected = 146,
        cancelConnector = 150,
        // The selected object's class or origin shown or opened; Shift shows instead of opening.
        showClassInTree = 151,
        showOriginInLocation = 152,
        openClass = 153,
        openOrigin = 154,
        printFrame = 155,
        printSelectedData = 156,
        // The structure and the inheritance window of the selected object.
        showStructure = 157,
        showInheritance = 158,
        editShiftCalendar = 167,
        showAttributes = 289,
        // The icon editor on the selected object.
        editIcons = 34178,
        // The display panel dialog on the selected object.
        editDisplayPanel = 34223,
    };

    std::int32_t kind = 0;
    // The view of the frame window the input came from, or null.
    FrameView* window = nullptr;
    // The input came from a 3D view: it has no frame window, and `created` holds the object
    // under the mouse.
    bool from3DView = false;
    // The window message of input records, with its parameters.
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    // The point of mouse input in the frame's coordinates.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // In: the class to insert; out: the object a command made.
    NwObj* created = nullptr;
    // 1 when a receiver handled a command sent to several objects.
    std::int32_t answer = 0;

    // The mouse flags of mouse input, the modifier flags of keys and characters.
    std::uint32_t mouseFlags() const { return static_cast<std::uint32_t>(wParam & 0xFFFF); }
};
