/*
 * Writes a background image declaration if the stored URL passes isDataUrl and holds no character
 * that could break the quoted CSS string; otherwise nothing is written.
 */
#include "KorvantCore/reports/CssImageStyle.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <cctype>

bool CssImageStyle::isDataUrl(std::string_view text) {
    if (text.empty() || text.front() == '#')
        return false;
    std::size_t letters = 0;
    // Stops at six letters, so a scheme with seven fails the colon test below. For "data:" it
    // stops at 4 with the colon next.
    while (letters < text.size() && letters < 6 &&
           std::isalpha(static_cast<unsigned char>(text[letters])))
        ++letters;
    if (letters >= text.size() || text[letters] != ':' || letters < 4)
        return false;
    constexpr std::string_view data = "data";
    for (std::size_t i = 0; i < data.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != data[i])
            return false;
    return true;
}

void CssImageStyle::appendCss(HtmlTextBuffer& buffer) const {
    if (!isDataUrl(url_))
        return;
    // The quote would end the CSS string; a data URL never needs one.
    if (url_.find_first_of("'\\<>") != std::string::npos)
        return;
    buffer.append("background-image: url('").append(url_).append("');\n");
}
