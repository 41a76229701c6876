// The styles of an extended report's pages: the body and the six heading levels.
#pragma once

#include "KorvantCore/reports/CssBody.h"
#include "KorvantCore/reports/CssHeading.h"

#include <vector>

class KORVANT_CORE_API CssSetup {
public:
    CssSetup(CssBody body, std::vector<CssHeading> headings)
        : body_(std::move(body)), headings_(std::move(headings)) {}

    // Black on white in 15px, the headings italic with blue-green borders.
    static CssSetup createDefaultReportStyle();

    const std::vector<CssHeading>& headings() const { return headings_; }
    // The colour text of the first heading's first border, which frames the page's panels;
    // empty without one.
    std::string frameColour() const;
    // The body rule, then one rule per heading.
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    CssBody body_;
    std::vector<CssHeading> headings_;
};
