// What reads a graphic file, chosen by its extension without regard to case.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string_view>

namespace GraphicImportKind {

// 0 a JT file the engine reads itself; 1 VRML, converted by the mesh converter; 2 to 8 solid
// models, converted by the solid converter; 9 to 11 CAD drawings; 12 nothing that imports.
inline constexpr int jt = 0;
inline constexpr int vrml = 1;
inline constexpr int firstSolid = 2;
inline constexpr int lastSolid = 8;
inline constexpr int firstDrawing = 9;
inline constexpr int lastDrawing = 11;
inline constexpr int notImportable = 12;

// The kind of the file a path names; a path without extension is not importable.
KORVANT_3D_API int of(std::string_view path);

inline bool isSolid(int kind) {
    return kind >= firstSolid && kind <= lastSolid;
}
inline bool isDrawing(int kind) {
    return kind >= firstDrawing && kind <= lastDrawing;
}

} // namespace GraphicImportKind
