// A colour property of a report style: "color", or with a name such as "background" the
// property "background-color".
#pragma once

#include "KorvantCore/reports/CssColor.h"

#include <string>

class KORVANT_CORE_API CssColorStyle {
public:
    CssColorStyle() = default;
    CssColorStyle(std::string name, std::int32_t value) : name_(std::move(name)), color_(value) {}

    const CssColor& color() const { return color_; }
    void setValue(std::int32_t value) { color_.setValue(value); }
    bool isEmpty() const { return color_.isEmpty(); }
    // Nothing for an unset colour.
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    std::string name_;
    CssColor color_;
};
