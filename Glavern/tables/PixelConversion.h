// The toolkit's pixel formats, pixel data types, internal formats, texture types, cube faces
// and image access modes as the graphics library's enumerants. GL versions are major × 100 +
// minor × 10 (300 is GL 3.0). A value outside a table answers GL_INVALID_ENUM (formats and
// data types) or 0 (the others); nothing outside a table is read.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtRenderEnums.h"

#include <cstdint>

namespace DaRIR {

// Formats 14 to 17 are integer formats from GL 3.0 on, unless the data is float.
GLAVERN_API std::uint32_t pixFmtToOGL(JtPixelFormat format, JtPixelDataType type, int glVersion);
GLAVERN_API std::uint32_t dataTypeToOGL(JtPixelDataType type);
// The sized internal format of GL 3.0 and later, by format and data type; 0 for none. Clearing
// buffers, buffer textures and image units use it on any version.
GLAVERN_API std::uint32_t intlFmtToOGL30(JtPixelFormat format, JtPixelDataType type);
// The internal format of a texture: the GL 3.0 table from 3.0 on, below by format and
// compression.
GLAVERN_API std::uint32_t intlFmtToOGL(JtPixelFormat format, JtTexIntCompression compression,
                                       JtPixelDataType type, int glVersion);
GLAVERN_API std::uint32_t texTypeToOGL(JtTexType type);
// Faces in the toolkit's order +X, +Y, +Z, −X, −Y, −Z; 0 below GL 1.3, where there are none.
GLAVERN_API std::uint32_t cubeFaceToOGL(int face, int glVersion);
// GL_READ_ONLY, GL_WRITE_ONLY or GL_READ_WRITE; 0 for any other mode.
GLAVERN_API std::uint32_t accessModeToOGL(Jt::AccessMode mode);

} // namespace DaRIR
