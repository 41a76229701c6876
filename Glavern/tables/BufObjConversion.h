// The toolkit's buffer-object kinds as the graphics library's targets, the GL version each
// needs, the kinds each buffer operation accepts, the usage a new storage gets and the mapping
// and storage flags as GL bits. GL versions are major × 100 + minor × 10.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtRenderEnums.h"

#include <cstdint>

namespace DaRIR {

// 0 for 8 and every value outside 1 to 15.
GLAVERN_API std::uint32_t bufObjTypeToOGL(JtBufObjType type);
// False for every value outside 1 to 15.
GLAVERN_API bool isBufObjCapable(JtBufObjType type, int glVersion);

// The kinds a storage can be made for and uploaded to as a whole.
GLAVERN_API bool isBufObjCreatable(JtBufObjType type);
// The kinds uploaded to through a mapping.
GLAVERN_API bool isBufObjRangeUploadable(JtBufObjType type);
// The kinds bound at a binding index (the plain array kind is bound plainly).
GLAVERN_API bool isBufObjIndexBindable(JtBufObjType type);

// GL_DYNAMIC_DRAW for atomic counters, GL_DYNAMIC_COPY for texture buffers, else
// GL_STATIC_DRAW.
GLAVERN_API std::uint32_t bufObjUsage(JtBufObjType type);
// JT_MAP_READ, JT_MAP_WRITE or both as GL_READ_ONLY, GL_WRITE_ONLY or GL_READ_WRITE; 0 for
// any other flags, which mapping refuses.
GLAVERN_API std::uint32_t mapFlagsToOGLAccess(std::uint32_t flags);
// The eight flag bits of a range mapping as GL access bits; other bits are dropped.
GLAVERN_API std::uint32_t mapRangeAccessToOGL(std::uint32_t flags);
// The flag bits of an immutable storage as GL storage bits (bits 64 and 128 have none);
// other bits are dropped.
GLAVERN_API std::uint32_t immutableStorageToOGL(std::uint32_t flags);

} // namespace DaRIR
