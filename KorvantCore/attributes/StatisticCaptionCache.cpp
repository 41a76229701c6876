/*
 * Caches UTF-8 captions by number: caption() fills a missing entry from StringTable, and later
 * calls return the kept string. clear() empties the map but leaves the load count running.
 */
#include "KorvantCore/attributes/StatisticCaptionCache.h"

#include "KorvantCore/util/StringTable.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <unordered_map>

namespace {

// 64-bit FNV-1a over the number's four bytes, low byte first.
struct NumberHash {
    std::size_t operator()(std::uint32_t number) const {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (number >> shift) & 0xFF;
            hash *= 0x100000001b3ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

struct Cache {
    std::unordered_map<std::uint32_t, std::string, NumberHash> texts{8};
    std::uint64_t loads = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

const std::string& StatisticCaptionCache::caption(std::uint32_t number) {
    Cache& all = cache();
    // operator[] adds an empty entry for a new number. A rehash keeps references to entries valid,
    // but clear() ends them.
    std::string& text = all.texts[number];
    // Empty also stands for not found, so such a number is looked up again at the next call.
    if (text.empty()) {
        if (const std::u16string* found = StringTable::find(number)) {
            ZYQ_String utf8;
            wideToUtf8String(utf8, found->c_str(), static_cast<int>(found->size()));
            const char* converted = utf8.getText();
            text = converted ? converted : "";
            ++all.loads;
        }
    }
    return text;
}

std::uint64_t StatisticCaptionCache::loadCount() {
    return cache().loads;
}

void StatisticCaptionCache::clear() {
    cache().texts.clear();
}
