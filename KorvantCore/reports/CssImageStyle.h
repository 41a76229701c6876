// A background image of a report style. Only a data URL is written: a page must not load
// files or web addresses that a model names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class HtmlTextBuffer;

class KORVANT_CORE_API CssImageStyle {
public:
    CssImageStyle() = default;
    explicit CssImageStyle(std::string url) : url_(std::move(url)) {}

    // Not empty, no "#" first, and a scheme of at most six letters beginning with "data".
    static bool isDataUrl(std::string_view text);
    bool isEmpty() const { return url_.empty(); }
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    std::string url_;
};
