/*
 * Keeps one process-wide map from a packed 32-bit key to a name, filled by registerNames and read
 * by nameOf.
 */
#include "Korvant3D/model/AttributeNames.h"

#include <unordered_map>

namespace {

// Built at the first call, so names can be entered while statics of other files are still being
// initialized.
std::unordered_map<std::uint32_t, const char*>& namesByKey() {
    static std::unordered_map<std::uint32_t, const char*> names;
    return names;
}

} // namespace

void AttributeNames::registerNames(std::int32_t classNumber, const char* const* names,
                                   int firstIndex, int count) {
    for (int i = 0; i < count; ++i) {
        // Class number in the upper 16 bits, index in the lower: class 5, index 3 gives
        // 0x00050003. The mask keeps an index out of the class bits.
        const auto key = static_cast<std::uint32_t>(classNumber) << 16 |
                         static_cast<std::uint32_t>((firstIndex + i) & 0xFFFF);
        namesByKey()[key] = names[i];
    }
}

const char* AttributeNames::nameOf(std::uint32_t key) {
    const auto found = namesByKey().find(key);
    return found == namesByKey().end() ? nullptr : found->second;
}
