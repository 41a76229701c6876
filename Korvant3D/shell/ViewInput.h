// The input both windows of a 3D view hand to it alike: the buttons, the moving mouse, the
// wheel, the keys and "f" for the statistics. Afterwards the window shows the view's cursor.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <Qt>

#include <cstdint>

class OptView;
struct WindowMessage;

class KORVANT_3D_API ViewInput {
public:
    // True when the view took the message.
    static bool route(OptView& view, const WindowMessage& message);
    // The cursor of the engine's cursor table as the window shows it.
    static Qt::CursorShape cursorShapeOf(std::int32_t cursor);
    // The media key's number (MediaKeys) of a Qt key; 0 for another key.
    static std::uint32_t mediaKeyOf(int qtKey);
};
