// Raw pointer input of a frame window becomes the object commands of the core: a release after
// a press is a click, a double click opens (with Shift in place), and a move with the button
// held beyond the platform's drag distance starts a drag at the press point. A running mouse
// grab of the window takes its input first. Object commands of menus run here under the wait
// cursor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class FrameView;
class NwObj;
struct ObjCommand;

class KORVANT_CORE_API PointerEventRouter {
public:
    // The record's kind is 2 for button and key messages and 7 for other input; routing may
    // change its kind and point before the target's executeCommand receives it.
    static void route(ObjCommand& record, NwObj& target);
    // The window went: its press is forgotten.
    static void windowClosed(const FrameView* window);
    // Cancels a connector being drawn, then runs the command on the object or, without one,
    // on the model's top object, under the wait cursor.
    static void runObjectCommand(NwObj* object, std::int32_t kind);
};
