// The style of one heading level of a report page: text and background colour, font and
// borders.
#pragma once

#include "KorvantCore/reports/CssBorderStyle.h"
#include "KorvantCore/reports/CssColorStyle.h"
#include "KorvantCore/reports/CssFontStyle.h"

#include <vector>

class KORVANT_CORE_API CssHeading {
public:
    // Level 0 becomes 1, levels above 6 become 6; at most five borders are kept.
    CssHeading(int level, CssFontStyle font, std::vector<CssBorderStyle> borders);

    int level() const { return level_; }
    const std::vector<CssBorderStyle>& borders() const { return borders_; }
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    int level_ = 1;
    CssColorStyle color_;
    CssColorStyle background_{"background", CssColor::none};
    CssFontStyle font_;
    std::vector<CssBorderStyle> borders_;
};
