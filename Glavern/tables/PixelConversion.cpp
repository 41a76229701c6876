/*
 * Answers GL enumerants for the toolkit's pixel, texture and access values by indexing constant
 * tables, apart from texture types, which are matched against ranges. Row positions follow the
 * toolkit's own values, so reordering an indexed table changes its meaning. Internal formats sit
 * in two flattened tables: one by format and data type for GL 3.0 and later, one by format and
 * compression for earlier versions, with intlFmtToOGL choosing between them. Table indexes are
 * bounds-checked before the read, and no function keeps state or calls GL.
 */
#include "Glavern/tables/PixelConversion.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <cstddef>

namespace DaRIR {
namespace {

// Indexed by the toolkit's value; 0 names no type.
constexpr std::array<GLenum, 10> dataTypes = {
    GL_INVALID_ENUM,   GL_BYTE,  GL_FLOAT,        GL_UNSIGNED_BYTE, GL_BITMAP,
    GL_UNSIGNED_SHORT, GL_SHORT, GL_UNSIGNED_INT, GL_INT,           GL_HALF_FLOAT};

// The pair of transfer formats for one toolkit format. The two differ only in rows 14 to 17;
// elsewhere both members repeat one value, so pixFmtToOGL can choose a member without looking at
// the format.
struct PixelFormatRow {
    GLenum normalized;
    GLenum integer; // formats 14 to 17 on GL 3.0 and later with data that is not float
};
// Indexed by the toolkit's value; 0 names no format.
constexpr std::array<PixelFormatRow, 18> pixelFormats = {{
    {GL_INVALID_ENUM, GL_INVALID_ENUM},
    {GL_RGB, GL_RGB},
    {GL_RGBA, GL_RGBA},
    {GL_LUMINANCE, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA},
    {GL_STENCIL_INDEX, GL_STENCIL_INDEX},
    {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT},
    {GL_RED, GL_RED},
    {GL_GREEN, GL_GREEN},
    {GL_BLUE, GL_BLUE},
    {GL_ALPHA, GL_ALPHA},
    {GL_BGR, GL_BGR},
    {GL_BGRA, GL_BGRA},
    {GL_DEPTH_STENCIL, GL_DEPTH_STENCIL},
    {GL_RED, GL_RED_INTEGER},
    {GL_RG, GL_RG_INTEGER},
    {GL_RGB, GL_RGB_INTEGER},
    {GL_RGBA, GL_RGBA_INTEGER},
}};

// Rows: pixel format 0 to 17; columns: data type 0 to 9 (0 and 4, the bitmap, have none).
constexpr std::size_t dataTypeColumns = 10;
// clang-format off
constexpr std::array<GLenum, 18 * dataTypeColumns> internalFormats30 = {
//  -  BYTE                     FLOAT                   UBYTE                    bitmap USHORT                     SHORT                      UINT                    INT                    HALF
    0, 0,                       0,                      0,                       0, 0,                         0,                         0,                      0,                     0,
    0, GL_RGB8,                 GL_RGB32F,              GL_RGB8,                 0, GL_RGB16,                  GL_RGB16,                  GL_RGB32UI,             GL_RGB32I,             GL_RGB16F,
    0, GL_RGBA8,                GL_RGBA32F,             GL_RGBA8,                0, GL_RGBA16,                 GL_RGBA16,                 GL_RGBA32UI,            GL_RGBA32I,            GL_RGBA16F,
    0, GL_LUMINANCE8,           GL_LUMINANCE,           GL_LUMINANCE8,           0, GL_LUMINANCE16,            GL_LUMINANCE16,            GL_LUMINANCE,           GL_LUMINANCE,          GL_LUMINANCE,
    0, GL_LUMINANCE8_ALPHA8,    GL_LUMINANCE_ALPHA,     GL_LUMINANCE8_ALPHA8,    0, GL_LUMINANCE16_ALPHA16,    GL_LUMINANCE16_ALPHA16,    GL_LUMINANCE_ALPHA,     GL_LUMINANCE_ALPHA,    GL_LUMINANCE_ALPHA,
    0, 0,                       0,                      GL_STENCIL_INDEX8,       0, GL_STENCIL_INDEX16,        0,                         0,                      0,                     0,
    0, 0,                       GL_DEPTH_COMPONENT32F,  0,                       0, GL_DEPTH_COMPONENT16,      0,                         GL_DEPTH_COMPONENT24,   0,                     0,
    0, GL_RED,                  0,                      GL_RED,                  0, 0,                         0,                         0,                      0,                     0,
    0, GL_GREEN,                0,                      GL_GREEN,                0, 0,                         0,                         0,                      0,                     0,
    0, GL_BLUE,                 0,                      GL_BLUE,                 0, 0,                         0,                         0,                      0,                     0,
    0, GL_ALPHA,                0,                      GL_ALPHA,                0, 0,                         0,                         0,                      0,                     0,
    0, 0,                       0,                      0,                       0, 0,                         0,                         0,                      0,                     0,
    0, 0,                       0,                      0,                       0, 0,                         0,                         0,                      0,                     0,
    0, 0,                       GL_DEPTH32F_STENCIL8,   0,                       0, 0,                         0,                         GL_DEPTH24_STENCIL8,    0,                     0,
    0, GL_R8I,                  GL_R32F,                GL_R8UI,                 0, GL_R16UI,                  GL_R16I,                   GL_R32UI,               GL_R32I,               GL_R16F,
    0, GL_RG8I,                 GL_RG32F,               GL_RG8UI,                0, GL_RG16UI,                 GL_RG16I,                  GL_RG32UI,              GL_RG32I,              GL_RG16F,
    0, GL_RGB8I,                GL_RGB32F,              GL_RGB8UI,               0, GL_RGB16UI,                GL_RGB16I,                 GL_RGB32UI,             GL_RGB32I,             GL_RGB16F,
    0, GL_RGBA8I,               GL_RGBA32F,             GL_RGBA8UI,              0, GL_RGBA16UI,               GL_RGBA16I,                GL_RGBA32UI,            GL_RGBA32I,            GL_RGBA16F,
};

// Rows: pixel format 1 to 16; columns: compression 0 (unsized), 1 (generic compressed),
// 2 (eight-bit sized), 3 (reduced).
constexpr std::size_t compressionColumns = 4;
// The first row here is format 1, unlike the tables above, so the index needs format - 1. Formats
// without compressed or reduced variants repeat one value across the columns, which makes the
// compression argument irrelevant for them.
constexpr std::array<GLenum, 16 * compressionColumns> internalFormatsBefore30 = {
    GL_RGB,                GL_COMPRESSED_RGB,             GL_RGB8,                GL_RGB5,
    GL_RGBA,               GL_COMPRESSED_RGBA,            GL_RGBA8,               GL_RGBA4,
    GL_LUMINANCE,          GL_COMPRESSED_LUMINANCE,       GL_LUMINANCE8,          GL_LUMINANCE4,
    GL_LUMINANCE_ALPHA,    GL_COMPRESSED_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8,   GL_LUMINANCE4_ALPHA4,
    GL_RGB,                GL_RGB,                        GL_RGB8,                GL_RGB5,
    GL_DEPTH_COMPONENT,    GL_DEPTH_COMPONENT,            GL_DEPTH_COMPONENT,     GL_DEPTH_COMPONENT,
    GL_RED,                GL_RED,                        GL_RED,                 GL_RED,
    GL_GREEN,              GL_GREEN,                      GL_GREEN,               GL_GREEN,
    GL_BLUE,               GL_BLUE,                       GL_BLUE,                GL_BLUE,
    GL_ALPHA,              GL_ALPHA,                      GL_ALPHA,               GL_ALPHA,
    GL_BGR,                GL_BGR,                        GL_BGR,                 GL_BGR,
    GL_BGRA,               GL_BGRA,                       GL_BGRA,                GL_BGRA,
    GL_DEPTH24_STENCIL8,   GL_DEPTH24_STENCIL8,           GL_DEPTH24_STENCIL8,    GL_DEPTH24_STENCIL8,
    GL_INTENSITY16F_ARB,   GL_INTENSITY16F_ARB,           GL_INTENSITY16F_ARB,    GL_INTENSITY16F_ARB,
    GL_INTENSITY32F_ARB,   GL_INTENSITY32F_ARB,           GL_INTENSITY32F_ARB,    GL_INTENSITY32F_ARB,
    GL_INTENSITY,          GL_INTENSITY,                  GL_INTENSITY,           GL_INTENSITY,
};
// clang-format on

// Texture types by target, tested in this order; every other type is a 2-D texture.
struct TexTypeRange {
    // Both ends belong to the range, so a single type is written with first equal to last.
    std::int32_t first;
    std::int32_t last;
    GLenum target;
};
// The ranges do not overlap, so the order affects only how soon a match is found, not which target
// results. A new type that is not 2-D needs an entry here, because texTypeToOGL falls back to
// GL_TEXTURE_2D without reporting a miss.
constexpr std::array<TexTypeRange, 16> texTypeTargets = {{
    {37, 41, GL_TEXTURE_RECTANGLE},
    {42, 42, GL_TEXTURE_BUFFER},
    {3, 3, GL_TEXTURE_3D},
    {10, 10, GL_TEXTURE_3D},
    {14, 14, GL_TEXTURE_3D},
    {5, 5, GL_TEXTURE_CUBE_MAP},
    {7, 7, GL_TEXTURE_CUBE_MAP},
    {11, 11, GL_TEXTURE_CUBE_MAP},
    {15, 15, GL_TEXTURE_CUBE_MAP},
    {21, 21, GL_TEXTURE_CUBE_MAP},
    {24, 24, GL_TEXTURE_CUBE_MAP},
    {30, 30, GL_TEXTURE_CUBE_MAP},
    {33, 34, GL_TEXTURE_CUBE_MAP},
    {1, 1, GL_TEXTURE_1D},
    {8, 8, GL_TEXTURE_1D},
    {12, 12, GL_TEXTURE_1D},
}};

// The table cannot be replaced by adding the face to GL_TEXTURE_CUBE_MAP_POSITIVE_X: GL numbers
// the faces +X, -X, +Y, -Y, +Z, -Z, so face 1 is +Y here, but adding 1 would give -X.
constexpr std::array<GLenum, 6> cubeFaces = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};

constexpr std::array<GLenum, 3> accessModes = {GL_READ_ONLY, GL_WRITE_ONLY, GL_READ_WRITE};

// Takes a 64-bit index so that 32-bit values and the flattened indexes computed below arrive
// without narrowing. An index equal to the table's size is already outside.
template <typename Table> bool inTable(std::int64_t index, const Table& table) {
    return index >= 0 && static_cast<std::uint64_t>(index) < table.size();
}

} // namespace

// The format bound is checked before the row is taken; the data type is only compared, so an
// unknown type is not rejected here. Format 17 with JT_PXLDATA_TYPE_FLOAT gives GL_RGBA on GL 3.0;
// at version 210 it gives GL_RGBA for other data types too.
std::uint32_t pixFmtToOGL(JtPixelFormat format, JtPixelDataType type, int glVersion) {
    if (!inTable(format, pixelFormats))
        return GL_INVALID_ENUM;
    const PixelFormatRow& row = pixelFormats[format];
    // True also below GL 3.0, whatever the data, because the integer transfer formats came with GL
    // 3.0.
    const bool floatLike = glVersion < 300 || type == JT_PXLDATA_TYPE_FLOAT;
    return floatLike ? row.normalized : row.integer;
}

std::uint32_t dataTypeToOGL(JtPixelDataType type) {
    return inTable(type, dataTypes) ? dataTypes[type] : GL_INVALID_ENUM;
}

std::uint32_t intlFmtToOGL30(JtPixelFormat format, JtPixelDataType type) {
    // The column needs its own test because a flat index hides it: format 1 with type 12 would
    // give 1 × 10 + 12 = 22, a valid index that belongs to format 2 and type 2, GL_RGBA32F.
    if (format < 0 || type < 0 || type >= static_cast<std::int32_t>(dataTypeColumns))
        return 0;
    // Widening before the multiplication keeps a large format from overflowing 32 bits. Too high a
    // format is caught by the table bound: format 18 with type 0 gives 180, one past the last
    // entry.
    const std::int64_t index = std::int64_t{format} * dataTypeColumns + type;
    return inTable(index, internalFormats30) ? internalFormats30[index] : 0;
}

// From GL 3.0 on compression has no effect; below it the data type has none. A 0 can come back for
// a format pixFmtToOGL accepts: BGR and BGRA have entries only in the older table.
std::uint32_t intlFmtToOGL(JtPixelFormat format, JtTexIntCompression compression,
                           JtPixelDataType type, int glVersion) {
    if (glVersion >= 300)
        return intlFmtToOGL30(format, type);
    if (compression < 0 || compression >= static_cast<std::int32_t>(compressionColumns) ||
        format < 1)
        return 0;
    // Format 2 with compression 1 gives (2 - 1) × 4 + 1 = 5, GL_COMPRESSED_RGBA. Format 17 gives
    // at least 64, the table's size, and so answers 0.
    const std::int64_t index = (std::int64_t{format} - 1) * compressionColumns + compression;
    return inTable(index, internalFormatsBefore30) ? internalFormatsBefore30[index] : 0;
}

std::uint32_t texTypeToOGL(JtTexType type) {
    for (const TexTypeRange& range : texTypeTargets)
        if (type >= range.first && type <= range.last)
            return range.target;
    return GL_TEXTURE_2D;
}

std::uint32_t cubeFaceToOGL(int face, int glVersion) {
    if (glVersion < 130 || !inTable(face, cubeFaces))
        return 0;
    return cubeFaces[face];
}

std::uint32_t accessModeToOGL(Jt::AccessMode mode) {
    return inTable(mode, accessModes) ? accessModes[mode] : 0;
}

} // namespace DaRIR
