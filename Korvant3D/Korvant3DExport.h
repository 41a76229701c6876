// What the 3D engine shows to its tests and, through GetVantrix3dAPI, to the core; everything
// else stays hidden.
#pragma once

#define KORVANT_3D_API __attribute__((visibility("default")))
