// The bar of one table row that shows an object's states as coloured segments of a 100-pixel
// strip, each as wide as its share of the row's percentages.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>
#include <vector>

class HtmlTextBuffer;

class KORVANT_CORE_API PortionBar {
public:
    struct Entry {
        std::uint32_t percent;
        std::uint32_t caption; // a number of the core's texts
        std::uint32_t colour;
    };

    // The portion (0 to 1) as a whole percentage, rounded; a segment only where the chapter
    // has a colour for the value.
    void add(std::uint8_t chapter, std::string_view valueName, double portion);
    const std::vector<Entry>& entries() const { return entries_; }
    // The "portionsbar" div with one span per entry; a row whose percentages are all 0 gives
    // segments of width 0.
    void writeTo(HtmlTextBuffer& html) const;

private:
    std::vector<Entry> entries_;
};
