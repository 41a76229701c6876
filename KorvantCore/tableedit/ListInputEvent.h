// An input event of a table editor's grid view: its kind and the window message it came from
// (mouse messages carry the point in grid-view client pixels).
#pragma once

#include "platform/ui/WindowMessage.h"

struct ListInputEvent {
    enum Kind : int {
        // Keys, characters and buttons (down and up, right and middle ones too).
        keyOrButton = 2,
        sizeChange = 3,
        mouseMove = 7,
        systemColours = 21,
        doubleClick = 100,
        // The mouse moved past the drag distance with the left button down, and every move
        // after it until the button comes up.
        dragStep = 123,
        shiftDoubleClick = 140,
    };

    int kind = keyOrButton;
    WindowMessage message;
};
