// The grid of the 3D window as the root object stores it, on the core's grid record: the base
// plate switch, its colour, the axes' colour, the grid lines, the line snapped to and the two
// snap switches (bit 0 to the grid, bit 1 to objects) in the record's flags.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/GridConfigurationData.h"

class ObjFileReader;
class ObjFileWriter;

// An automatic axes colour, a grey plate shown, the first line snapped to, both snaps on, no
// lines.
KORVANT_3D_API GridConfigurationData defaultGridSettings();
KORVANT_3D_API void writeGridSettings(ObjFileWriter& writer, const GridConfigurationData& grid);
// A text without the snap number keeps both switches.
KORVANT_3D_API bool readGridSettings(ObjFileReader& reader, GridConfigurationData& grid);
