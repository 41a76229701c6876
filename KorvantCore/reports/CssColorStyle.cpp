/*
 * Writes one colour declaration, joining a non-empty name to "color" with a hyphen.
 */
#include "KorvantCore/reports/CssColorStyle.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

void CssColorStyle::appendCss(HtmlTextBuffer& buffer) const {
    if (color_.isEmpty())
        return;
    buffer.append(name_);
    if (!name_.empty())
        buffer.append("-");
    buffer.append("color: ").append(color_.text()).append(";\n");
}
