/*
 * Writes the body rule by letting each style part append its own declarations between one pair of
 * braces; unset parts add nothing.
 */
#include "KorvantCore/reports/CssBody.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

void CssBody::appendCss(HtmlTextBuffer& buffer) const {
    buffer.append("body {\n");
    color_.appendCss(buffer);
    background_.appendCss(buffer);
    image_.appendCss(buffer);
    buffer.append("background-position: left top;\nbackground-repeat:   repeat;\n");
    font_.appendCss(buffer);
    buffer.append("}\n");
}
