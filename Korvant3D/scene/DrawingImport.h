// Drawings (DGN, DWG and DXF files) as a flat textured quad the size of the drawing. The drawing
// plug-ins, shared objects in the engine's folder, render a drawing into a bitmap; a plug-in
// that loaded stays loaded for the process.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"
#include "platform/ui/DibSection.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class QString;

// Where a drawing lies and how large it is, in drawing units, as the plug-in tells it.
struct DrawingExtent {
    double originX = 0;
    double originY = 0;
    double width = 0;
    double height = 0;
    // Set by the plug-in when it did not recognise the drawing's units.
    bool unitsUnknown = true;
};

struct DibSectionRelease {
    void operator()(DibSectionHeader* bitmap) const { std::free(bitmap); }
};
using DrawingBitmap = std::unique_ptr<DibSectionHeader, DibSectionRelease>;

// The plug-ins' folder: beside the engine's library unless set.
KORVANT_3D_API void setDrawingPlugInFolder(const std::filesystem::path& folder);
// The bitmap the plug-in of the name ("Sheetfall.dll") renders of the drawing on the background
// colour (0x00BBGGRR), the extent filled by the plug-in. None, silently, when the plug-in does not
// load; none, with a line on the standard error stream, when it lacks the entry point.
KORVANT_3D_API DrawingBitmap readDrawingBitmap(const std::string& plugIn,
                                               const std::u16string& path, std::uint32_t colour,
                                               DrawingExtent& extent);
// The drawing as a quad in the xy plane from its top-left corner at the origin along +x and -y,
// named after the file and no obstacle for workers; none when no bitmap comes. With messages
// the status bar shows the steps and the console the drawing's extent or why it failed.
KORVANT_3D_API JtRef<JtNode> importDrawingGraphic(const QString& path, std::uint32_t colour,
                                                  bool withMessages);
