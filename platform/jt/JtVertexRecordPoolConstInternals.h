// The read-only view of a vertex record pool that a render context uploads: how many records
// it has, its fixed fields (positions, normals, colours, four texture coordinate sets) as
// float arrays, and its auxiliary fields named by the identifiers they were registered under.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtType.h"

#include <array>
#include <cstdint>
#include <vector>

using JtGUID = JtTypeId;

class JT_API JtVertexRecordPoolConstInternals {
public:
    // One value of comps floats per record; absent without data or components.
    struct Field {
        const float* data = nullptr;
        std::uint8_t comps = 0;
        bool present() const { return data != nullptr && comps != 0; }
    };
    // One value per record in the type and component count of its registration.
    struct AuxField {
        JtGUID guid;
        const void* data = nullptr;
    };

    std::uint32_t nRecords = 0;
    Field position;
    Field color;
    Field normal;
    std::array<Field, 4> texCoords;
    std::vector<AuxField> auxFields;

    // Null when the pool has no field of that identifier.
    const AuxField* auxField(const JtGUID& guid) const;
};

namespace Jt {

// The bone indices (four 32-bit integers) and weights (four floats) of a skinned vertex.
inline constexpr JtGUID g_AUXFIELD_JT_SKIN_INDICES = JtTypeId::fromGuid(
    0x4A54A5E1u, 0x5C1D, 0x4B0E, {0x9A, 0x31, 0x6E, 0x0B, 0x2D, 0x77, 0x10, 0x01});
inline constexpr JtGUID g_AUXFIELD_JT_SKIN_WEIGHTS = JtTypeId::fromGuid(
    0x4A54A5E1u, 0x5C1D, 0x4B0E, {0x9A, 0x31, 0x6E, 0x0B, 0x2D, 0x77, 0x10, 0x02});

// The fixed fields are the core fields, interleaved in one record where the layout does so.
JT_API bool isCoreField(std::uint8_t bindPoint);
// The bytes of one interleaved record of the pool's core fields.
JT_API std::uint32_t coreVtxRecSize(const JtVertexRecordPoolConstInternals& pool);

} // namespace Jt
