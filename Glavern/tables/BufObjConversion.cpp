/*
 * Translates the toolkit's buffer kinds and flag words into GL targets, usage hints and access
 * bits, and tells which kinds an operation accepts. Target and version lookups share one table and
 * one range check, while range-mapping and storage flags go through a common bit translator with a
 * table each. It works on constants alone, with no GL calls and no state, so its functions can be
 * used in any order and without a current context.
 */
#include "Glavern/tables/BufObjConversion.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <array>

namespace DaRIR {
namespace {

struct BufObjRow {
    GLenum target;
    // The lowest version that will do, itself included. Row 8 has a version but no target, so
    // passing the version check does not promise a target.
    int minGLVersion;
};
// Indexed by the toolkit's value.
constexpr std::array<BufObjRow, 16> bufObjTypes = {{
    {0, 0}, // unused
    {GL_ARRAY_BUFFER, 150},
    {GL_ATOMIC_COUNTER_BUFFER, 420},
    {GL_COPY_READ_BUFFER, 310},
    {GL_COPY_WRITE_BUFFER, 310},
    {GL_DISPATCH_INDIRECT_BUFFER, 430},
    {GL_DRAW_INDIRECT_BUFFER, 310},
    {GL_ELEMENT_ARRAY_BUFFER, 150},
    {0, 300},
    {GL_PIXEL_PACK_BUFFER, 210},
    {GL_PIXEL_UNPACK_BUFFER, 210},
    {GL_QUERY_BUFFER, 440},
    {GL_SHADER_STORAGE_BUFFER, 430},
    {GL_TEXTURE_BUFFER, 310},
    {GL_TRANSFORM_FEEDBACK_BUFFER, 400},
    {GL_UNIFORM_BUFFER, 310},
}};

// Bit 1 << i of the toolkit's word becomes entry i.
constexpr std::array<GLbitfield, 8> mapRangeBits = {GL_MAP_READ_BIT,
                                                    GL_MAP_WRITE_BIT,
                                                    GL_MAP_PERSISTENT_BIT,
                                                    GL_MAP_COHERENT_BIT,
                                                    GL_MAP_INVALIDATE_RANGE_BIT,
                                                    GL_MAP_INVALIDATE_BUFFER_BIT,
                                                    GL_MAP_FLUSH_EXPLICIT_BIT,
                                                    GL_MAP_UNSYNCHRONIZED_BIT};
// The position is the flag's bit number, so the order must not change. The first four entries
// agree with mapRangeBits, but flag 16 means GL_DYNAMIC_STORAGE_BIT here and
// GL_MAP_INVALIDATE_RANGE_BIT there.
constexpr std::array<GLbitfield, 6> storageBits = {GL_MAP_READ_BIT,        GL_MAP_WRITE_BIT,
                                                   GL_MAP_PERSISTENT_BIT,  GL_MAP_COHERENT_BIT,
                                                   GL_DYNAMIC_STORAGE_BIT, GL_CLIENT_STORAGE_BIT};

template <std::size_t N>
std::uint32_t translateBits(std::uint32_t flags, const std::array<GLbitfield, N>& table) {
    std::uint32_t bits = 0;
    // Flags 5, bits 0 and 2, give GL_MAP_READ_BIT | GL_MAP_PERSISTENT_BIT with either table. Bits
    // from N upwards are never looked at.
    for (std::size_t i = 0; i < N; ++i)
        if (flags & (1u << i))
            bits |= table[i];
    return bits;
}

bool known(JtBufObjType type) {
    // Leaves out 0 as well: its placeholder row has minimum version 0 and would otherwise pass any
    // version check.
    return type > 0 && type < static_cast<std::int32_t>(bufObjTypes.size());
}

} // namespace

std::uint32_t bufObjTypeToOGL(JtBufObjType type) {
    return known(type) ? bufObjTypes[type].target : 0;
}

bool isBufObjCapable(JtBufObjType type, int glVersion) {
    // Kind 12, shader storage, is refused at 420 and accepted from 430.
    return known(type) && glVersion >= bufObjTypes[type].minGLVersion;
}

bool isBufObjCreatable(JtBufObjType type) {
    switch (type) {
    case JT_BUFOBJTYPE_UNIFORMS:
    case JT_BUFOBJTYPE_TEXTURE:
    case JT_BUFOBJTYPE_ATOMIC_COUNTER:
    case JT_BUFOBJTYPE_DRAW_INDIRECT:
    case JT_BUFOBJTYPE_STORAGE:
    case JT_BUFOBJTYPE_ARRAY:
        return true;
    default:
        return false;
    }
}

bool isBufObjRangeUploadable(JtBufObjType type) {
    return type == JT_BUFOBJTYPE_UNIFORMS || type == JT_BUFOBJTYPE_TEXTURE ||
           type == JT_BUFOBJTYPE_ATOMIC_COUNTER;
}

// The same kinds as creation: the plain array kind takes its own way through binding.
bool isBufObjIndexBindable(JtBufObjType type) {
    return isBufObjCreatable(type);
}

std::uint32_t bufObjUsage(JtBufObjType type) {
    if (type == JT_BUFOBJTYPE_ATOMIC_COUNTER)
        return GL_DYNAMIC_DRAW;
    if (type == JT_BUFOBJTYPE_TEXTURE)
        return GL_DYNAMIC_COPY;
    return GL_STATIC_DRAW;
}

std::uint32_t mapFlagsToOGLAccess(std::uint32_t flags) {
    // Matches the whole word rather than single bits, so a read flag combined with any flag other
    // than write gives 0.
    switch (flags) {
    case JT_MAP_READ:
        return GL_READ_ONLY;
    case JT_MAP_WRITE:
        return GL_WRITE_ONLY;
    case JT_MAP_READ | JT_MAP_WRITE:
        return GL_READ_WRITE;
    default:
        return 0;
    }
}

std::uint32_t mapRangeAccessToOGL(std::uint32_t flags) {
    return translateBits(flags, mapRangeBits);
}

std::uint32_t immutableStorageToOGL(std::uint32_t flags) {
    return translateBits(flags, storageBits);
}

} // namespace DaRIR
