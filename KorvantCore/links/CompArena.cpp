#include "KorvantCore/links/CompArena.h"

#include "KorvantCore/links/CompTreeEntry.h"
#include "KorvantCore/registry/ModelComparisonData.h"

#include <string>

static_assert(sizeof(CompAttrRecord) == 32);

CompArena& CompArena::shared() {
    static CompArena arena;
    return arena;
}

const char* CompArena::copy(const char* text) {
    return text ? ModelComparisonData::textPool().copy(text) : nullptr;
}

const char* CompArena::copy(std::string_view text) {
    return ModelComparisonData::textPool().copy(std::string(text).c_str());
}

CompAttrRecord* CompArena::newRecord(const char* name, std::int32_t state, const char* firstText,
                                     const char* secondText) {
    constexpr std::size_t perBlock = blockSize / sizeof(CompAttrRecord);
    if (recordsLeft_ == 0) {
        recordBlocks_.push_back(std::make_unique<std::byte[]>(blockSize));
        recordsLeft_ = perBlock;
    }
    std::byte* place =
        recordBlocks_.back().get() + (perBlock - recordsLeft_) * sizeof(CompAttrRecord);
    --recordsLeft_;
    return ::new (place) CompAttrRecord{name, firstText, secondText, state, CompAttrRecord::plain};
}

void CompArena::freeAll() {
    recordBlocks_.clear();
    recordsLeft_ = 0;
    ModelComparisonData::textPool().clear();
}
