// Copying, cutting and pasting of 3D objects. Objects bound to core objects travel with the
// core's clipboard (the core copies them, their 3D objects follow); objects that exist in 3D
// only travel through the root's clipboard object, and a paste places copies of them into the
// target, shifted by an offset. What is done is told in the main window's status bar.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/AddressTable.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <initializer_list>

class Clipboard;
class GraphObject;
class NwObj;

class KORVANT_3D_API ObjectClipboard {
public:
    // "The object '%' has been copied." and its kin, filled with paths and names.
    static constexpr unsigned copiedText = 5747;
    static constexpr unsigned cutText = 5749;
    static constexpr unsigned pastedText = 5753;

    // One paste: the offset its copies move by, and the copy made of each clipboard object.
    struct PasteMap {
        DCoordinate3d offset{0, 0, 0};
        AddressTable<GraphObject*> copies;
    };

    // A copy or cut starts: the core's clipboard, the root's 3D clipboard and the engine's
    // graphics clipboard are emptied and the core learns where the content comes from.
    static void beginClipboardTransfer(NwObj* origin);
    // A copy of the object goes into the root's clipboard under the object's name; a cut then
    // deletes the object. Nothing without a clipboard to hold it, for the root itself and for
    // an object in the clipboard.
    static void copyToClipboard(GraphObject* object, bool cut);
    // The core pastes its clipboard into the target's core object (`count` times, each copy one
    // multiple-paste offset further than the one before), then the 3D-only clipboard objects are
    // placed into the target as often, and every view is asked to draw anew.
    static void pasteInto(GraphObject* target, int count);
    // Each 3D-only clipboard object that the target may take is copied into it (at its own
    // position plus the map's offset) and recorded in the map; nothing goes into a folder or
    // into the clipboard itself.
    static void pasteClipboardContent(PasteMap& map, GraphObject* target);

    // The root's clipboard object of the object's tree; null when it has none.
    static Clipboard* clipboardOf(GraphObject* object);
    // Whether a clipboard object deriving from `origin` may be pasted into the target.
    static bool isAcceptableOrigin(const GraphObject* origin, const GraphObject* target);
    // The engine's text of the number with its placeholders filled, in the status bar.
    static void showStatus(unsigned number, std::initializer_list<const char*> texts);
};
