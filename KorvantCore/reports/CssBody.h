// The style of a report page's body: text and background colour, background image and font.
#pragma once

#include "KorvantCore/reports/CssColorStyle.h"
#include "KorvantCore/reports/CssFontStyle.h"
#include "KorvantCore/reports/CssImageStyle.h"

class KORVANT_CORE_API CssBody {
public:
    // Everything unset.
    CssBody() = default;
    CssBody(std::int32_t colour, std::int32_t background, CssImageStyle image, CssFontStyle font)
        : color_("", colour), background_("background", background), image_(std::move(image)),
          font_(std::move(font)) {}

    void appendCss(HtmlTextBuffer& buffer) const;

private:
    CssColorStyle color_;
    CssColorStyle background_{"background", CssColor::none};
    CssImageStyle image_;
    CssFontStyle font_;
};
