// Composite geometry of plant structures. Every face carries its outward unit normal and the
// grey vertex colour.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtShape.h"

// One stair stringer, a plate of the given thickness standing across x (centred on x = 0)
// from the foot (0, 0, 0) to the head (0, run, rise), as deep as the tread thickness and
// reaching half a going beyond both ends: ten quads.
KORVANT_3D_API JtRef<JtTriStripSet> createStairStringer(double treadThickness, double going,
                                                        double thickness, double run, double rise);
