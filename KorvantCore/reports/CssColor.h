// A colour as a report page style writes it: one of sixteen CSS names where the value matches
// one exactly, else "#rrggbb". The value keeps red in the lowest byte; -1 means no colour.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class HtmlTextBuffer;

class KORVANT_CORE_API CssColor {
public:
    static constexpr std::int32_t none = -1;

    CssColor() = default;
    explicit CssColor(std::int32_t value) { setValue(value); }
    // A copy of an unset colour has no text.
    CssColor(const CssColor& other);
    CssColor& operator=(const CssColor& other);

    void setValue(std::int32_t value);
    std::int32_t value() const { return value_; }
    const std::string& text() const { return text_; }
    bool isEmpty() const { return value_ == none; }
    // The text, also for an unset colour.
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    std::int32_t value_ = none;
    std::string text_;
};
