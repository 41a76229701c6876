// Imports a graphic file into a graphic group of a 3D object: a JT file directly, a drawing as
// a textured quad, VRML and solid models through a temporary JT file that a converter program
// writes and that is deleted afterwards, whether the import succeeded or not.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/ConverterPrograms.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <string>

class GraphObject;

class KORVANT_3D_API GraphicImporter {
public:
    explicit GraphicImporter(ConverterPrograms converters, ConversionProgress* progress = nullptr);
    // The import through the converter programs beside the running program; a solid
    // conversion, which may take long, shows its progress and may be cancelled, unless nobody
    // looks (message boxes off).
    static int importWithProgress(const std::string& path, GraphObject& object,
                                  const DCoordinate3d& offset, bool yUp, bool centre,
                                  const char* groupName);

    // The 1-based place of the imported node in the group (null or empty: the default group),
    // or -1 when nothing was imported. `yUp` turns geometry modelled with y up to z up;
    // `centre` puts its box's centre on the object's origin in x and y and its lowest point at
    // height 0; an offset of length below 1e-6 moves nothing.
    int importIntoObject(const std::string& path, GraphObject& object, const DCoordinate3d& offset,
                         bool yUp, bool centre, const char* groupName) const;

private:
    int importJt(const std::string& path, GraphObject& object, const DCoordinate3d& offset,
                 bool yUp, bool centre, const char* groupName) const;
    // A DGN, DWG or DXF drawing through its plug-in, named after the file.
    static int importDrawing(const std::string& path, GraphObject& object, const char* groupName);
    // Converts the file of that kind into a JT file at the output path.
    bool convert(int kind, const std::string& input, const std::string& output) const;

    ConverterPrograms converters_;
    ConversionProgress* progress_;
};
