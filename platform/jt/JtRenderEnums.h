// The toolkit's enumerations that a render context turns into the graphics library's: pixel
// formats and data types, texture types and compressions, buffer-object kinds and the bits
// that name the buffers of a drawable.
#pragma once

#include <cstdint>

enum JtPixelFormat : std::int32_t {
    JT_PXLFMT_RGB = 1,
    JT_PXLFMT_RGBA = 2,
    JT_PXLFMT_LUM = 3,
    JT_PXLFMT_LUMA = 4,
    JT_PXLFMT_STENCIL_INDEX = 5,
    JT_PXLFMT_DEPTH_COMPONENT = 6,
    // 7 to 12 are red, green, blue, alpha, BGR and BGRA, which the toolkit leaves unnamed.
    JT_PXLFMT_DEPTH_AND_STENCIL = 13,
    // 14 to 17 are one to four channels, unnamed as well.
};

enum JtPixelDataType : std::int32_t {
    JT_PXLDATA_TYPE_BYTE = 1,
    JT_PXLDATA_TYPE_FLOAT = 2,
    JT_PXLDATA_TYPE_UNSIGNED_BYTE = 3,
    // 4 is the bitmap type.
    JT_PXLDATA_TYPE_UNSIGNED_SHORT = 5,
    JT_PXLDATA_TYPE_SHORT = 6,
    JT_PXLDATA_TYPE_UNSIGNED_INT = 7,
    JT_PXLDATA_TYPE_INT = 8,
    JT_PXLDATA_TYPE_HALF_FLOAT = 9,
};

// 0 unsized, 1 generic compressed, 2 eight-bit sized, 3 reduced.
enum JtTexIntCompression : std::int32_t {};

// The toolkit's texture types by number (5 is the cube map).
enum JtTexType : std::int32_t {};

enum JtBufObjType : std::int32_t {
    JT_BUFOBJTYPE_ARRAY = 1,
    JT_BUFOBJTYPE_ATOMIC_COUNTER = 2,
    JT_BUFOBJTYPE_COPY_READ = 3,
    JT_BUFOBJTYPE_COPY_WRITE = 4,
    JT_BUFOBJTYPE_DISPATCH_INDIRECT = 5,
    JT_BUFOBJTYPE_DRAW_INDIRECT = 6,
    JT_BUFOBJTYPE_ELEMENT_ARRAY = 7,
    // 8 has no name and no target.
    JT_BUFOBJTYPE_PIXEL_PACK = 9,
    JT_BUFOBJTYPE_PIXEL_UNPACK = 10,
    JT_BUFOBJTYPE_QUERY = 11,
    JT_BUFOBJTYPE_STORAGE = 12,
    JT_BUFOBJTYPE_TEXTURE = 13,
    JT_BUFOBJTYPE_TRANSFORM_FEEDBACK = 14,
    JT_BUFOBJTYPE_UNIFORMS = 15,
};

// Mapping flags of a whole buffer.
enum JtBufObjMapFlags : std::uint32_t { JT_MAP_READ = 1, JT_MAP_WRITE = 2 };

// The buffer word: which buffers of a drawable an operation addresses.
enum JtBufferBits : std::uint32_t {
    JT_BUFFER_FRONT = 0x1,
    JT_BUFFER_BACK = 0x2,
    JT_BUFFER_LEFT = 0x4,
    JT_BUFFER_RIGHT = 0x8,
    JT_BUFFER_COLOR = 0x10,
    JT_BUFFER_ALPHA = 0x20,
    JT_BUFFER_DEPTH = 0x40,
    JT_BUFFER_STENCIL = 0x80,
    JT_BUFFER_ACCUM = 0x100,
    JT_BUFFER_MULTISAMPLE = 0x200,
    // The drawable is a pixel buffer, never a window.
    JT_BUFFER_PBUFFER = 0x400,
    // Colour attachment k of the bound framebuffer object is JT_BUFFER_COLOR_ATTACHMENT0 << k,
    // k = 0 to 7.
    JT_BUFFER_COLOR_ATTACHMENT0 = 0x1000,
    JT_BUFFER_COLOR_MASK = 0xFF010,
};

// The buffer configuration: buffering, stereo and, in bits 8 to 15, the samples per pixel.
enum JtBufferConfigBits : std::uint32_t {
    JT_BUFFER_CONFIG_SINGLE = 0x1,
    JT_BUFFER_CONFIG_DOUBLE = 0x2,
    JT_BUFFER_CONFIG_MONO = 0x4,
    JT_BUFFER_CONFIG_STEREO_QUAD = 0x8,
    JT_BUFFER_CONFIG_SAMPLES_2 = 0x200,
    JT_BUFFER_CONFIG_SAMPLES_4 = 0x400,
    JT_BUFFER_CONFIG_SAMPLES_8 = 0x800,
    JT_BUFFER_CONFIG_SAMPLES_16 = 0x1000,
    JT_BUFFER_CONFIG_SAMPLES_32 = 0x2000,
    JT_BUFFER_CONFIG_SAMPLES_64 = 0x4000,
    JT_BUFFER_CONFIG_SAMPLES_MASK = 0xFF00,
};

// What a query object measures: 0 samples passed, 1 any sample passed, 2 any sample passed
// (conservative), 3 primitives generated, 4 transform-feedback primitives written, 5 elapsed
// time, 6 time stamp, 7 to 16 the pipeline statistics.
enum JtQueryObjType : std::uint16_t {};

// Accumulation-buffer operations.
enum JtAccBuffOp : std::int32_t {};

// The fixed-function pipeline's settings, numbered as the toolkit numbers them.
// Comparison functions: 1 never, 2 always, 3 less, 4 less or equal, 5 equal, 6 greater or
// equal, 7 greater, 8 not equal.
enum JtDepthFunc : std::int32_t {};
enum JtStencilFunc : std::int32_t {};
enum JtAlphaFunc : std::int32_t {};
// 1 keep, 2 zero, 3 replace, 4 increment, 5 decrement, 6 invert.
enum JtStencilOp : std::int32_t {};
// 1 zero, 2 one, 3 destination colour, 4 source colour, 5 destination alpha, 6 source alpha,
// 7 to 10 one minus those four in that order, 11 source alpha saturated, 12 constant colour,
// 13 constant alpha, 14 one minus constant alpha.
enum JtBlendFunc : std::int32_t {};
// 1 back faces, 2 front faces, 3 both.
enum JtHwCullMode : std::int32_t {};
// 1 clockwise, 2 counter-clockwise.
enum JtWindingOrder : std::int32_t {};
// 1 filled, 2 outlined, 3 points.
enum JtPgonMode : std::int32_t {};
// Material components: 1 ambient, 2 diffuse, 3 specular, 4 emission, 5 shininess.
enum JtMtlComponent : std::int32_t {};
// How a box is drawn: 1 solid with face normals, 2 its edges; other values draw nothing.
enum JtBoxType : std::int32_t {};
// Faces a material applies to: bit 0 front, bit 1 back.
enum JtMtlMode : std::int32_t {};
// 1 flat, 2 smooth.
enum JtMtlShadeModel : std::int32_t {};
// 1 linear, 2 exponential, 3 squared exponential.
enum JtFogType : std::int32_t {};

// The space in which a light or a clip plane is given.
enum JtCoordSystem : std::int32_t {
    JT_COORDSYS_VPCS = 1, // eye coordinates
    JT_COORDSYS_MCS = 2,  // model coordinates: the current model-view
    JT_COORDSYS_WCS = 3,  // world coordinates
};

namespace Jt {
// How a shader reaches an image unit: 0 read only, 1 write only, 2 read and write.
enum AccessMode : std::int32_t {};
} // namespace Jt

// Texturing, numbered as the toolkit numbers it.
// How a texture meets the fragment colour: 1 modulate, 2 decal, 3 replace, 4 blend towards a
// constant colour, 5 add, 6 combine.
enum JtTexBlendType : std::int32_t { JT_TEXBLEND_BLEND = 4 };
// 1 nearest, 2 linear, 3 nearest of the nearest mip level, 4 linear of the nearest mip level,
// 5 nearest between mip levels, 6 linear between mip levels.
enum JtTexFilterType : std::int32_t {};
// 1 clamp, 2 repeat, 3 mirrored repeat, 4 clamp to the edge, 5 clamp to the border.
enum JtTexWrapMode : std::int32_t {};
// Per coordinate: 0 none, 1 object-linear, 2 eye-linear, 3 sphere map, 4 reflection map,
// 5 normal map.
enum JtTexCoordGenMode : std::int32_t {};
// 0 a transparent black border, 1 a border of the given colour.
enum JtTexBorderMode : std::int32_t {};
// Depth textures: 1 compares the texture coordinate with the depth; 1 less or equal, other
// functions greater or equal; the result as 1 luminance, 2 intensity, 3 alpha.
enum JtTexDepthCompareMode : std::int32_t {};
enum JtTexDepthCompareFunc : std::int32_t {};
enum JtTexDepthResultType : std::int32_t {};
