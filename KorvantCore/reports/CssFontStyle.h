// The font of a report style: families (sans-serif always last), a size in pixels (negative)
// or as a size keyword (positive), a weight and italic or normal; 0, 0 and -1 leave them unset.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class HtmlTextBuffer;

class KORVANT_CORE_API CssFontStyle {
public:
    CssFontStyle() = default;
    CssFontStyle(std::vector<std::string> families, std::int32_t size, std::int32_t weight,
                 std::int8_t style)
        : families_(std::move(families)), size_(size), weight_(weight), style_(style) {}

    // The weight in hundreds, rounded half up and held to 100 to 900; 0 when unset.
    static std::int32_t cssWeight(std::int32_t weight);
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    std::vector<std::string> families_;
    std::int32_t size_ = 0;
    std::int32_t weight_ = 0;
    std::int8_t style_ = -1;
};
