// The toolkit's memory hooks: every block the toolkit hands to its callers comes from alloc and
// goes back through dealloc, and the bytes it holds are counted, so a caller that forgets to give
// a block back shows in memoryInUse.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class JT_API JtPlatform {
public:
    // Null for a size of 0 or when memory is out.
    static void* alloc(std::size_t size);
    // Takes null as well.
    static void dealloc(void* block);
    // Count memory the toolkit holds by other means.
    static void addToMemory(std::size_t size);
    static void removeFromMemory(std::size_t size);
    static std::int64_t memoryInUse();

    // The render option that the application gives every render context configured after it is
    // set (which option, and its value).
    struct RenderOption {
        std::uint8_t option;
        std::int16_t value;
    };
    static void setRenderOption(std::uint8_t option, std::int16_t value);
    static void clearRenderOption();
    static std::optional<RenderOption> renderOption();
};
