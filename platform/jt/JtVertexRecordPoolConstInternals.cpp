/*
 * Finds auxiliary fields by identifier and sizes the interleaved record of the fixed fields.
 */
#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <algorithm>

// The result points into auxFields, so a change to that vector can leave it dangling.
const JtVertexRecordPoolConstInternals::AuxField*
JtVertexRecordPoolConstInternals::auxField(const JtGUID& guid) const {
    auto found = std::find_if(auxFields.begin(), auxFields.end(),
                              [&guid](const AuxField& field) { return field.guid == guid; });
    return found == auxFields.end() ? nullptr : &*found;
}

namespace Jt {

bool isCoreField(std::uint8_t bindPoint) {
    return bindPoint == 0 || bindPoint == 2 || bindPoint == 3 ||
           (bindPoint >= 12 && bindPoint <= 15);
}

std::uint32_t coreVtxRecSize(const JtVertexRecordPoolConstInternals& pool) {
    std::uint32_t size = 0;
    // Absent fields take no room: three-float positions and normals with one two-float texture
    // coordinate set give 12 + 12 + 8 = 32 bytes.
    const auto add = [&size](const JtVertexRecordPoolConstInternals::Field& field) {
        if (field.present())
            size += field.comps * sizeof(float);
    };
    add(pool.position);
    add(pool.color);
    add(pool.normal);
    std::for_each(pool.texCoords.begin(), pool.texCoords.end(), add);
    return size;
}

} // namespace Jt
