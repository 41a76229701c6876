// The widths of the 3D pages' grid columns are given at 96 dots per inch and grow with the
// screen's resolution.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class KORVANT_3D_API GridColumnScale {
public:
    // The screen's horizontal dots per inch over 96, read once per process; 1 without a screen.
    static double factor();
    // The width in pixels on this screen, truncated.
    static int pixels(int widthAt96) { return static_cast<int>(widthAt96 * factor()); }
};
