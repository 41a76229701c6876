// Short-lived copy of a text. Texts of up to 255 bytes borrow a 256-byte block from the cache
// that the base library keeps for all deliverables, so the common short text allocates nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class KORVANT_CORE_API ZYQ_TempString {
public:
    static constexpr std::size_t cachedBlockSize = 256;

    // A null text gives null data.
    explicit ZYQ_TempString(const char* text);
    ZYQ_TempString(const ZYQ_TempString&) = delete;
    ZYQ_TempString& operator=(const ZYQ_TempString&) = delete;
    ZYQ_TempString(ZYQ_TempString&& other) noexcept;
    ZYQ_TempString& operator=(ZYQ_TempString&& other) noexcept;
    ~ZYQ_TempString() { release(); }

    // Null when made from a null text.
    const char* getText() const { return data_; }
    bool isFromCache() const { return fromCache_; }

private:
    // A cache block goes back while the cache has room; every other block is freed.
    void release() noexcept;

    char* data_ = nullptr;
    bool fromCache_ = false;
};
