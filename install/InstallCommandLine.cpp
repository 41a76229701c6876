#include "install/InstallCommandLine.h"

#include <algorithm>
#include <climits>

namespace {

bool isSpaceOrControl(char16_t c) {
    return c >= 1 && c <= 32;
}

// As the C library's atoi reads a number: white space, a sign, digits; no digits give 0.
int decimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

InstallCommandLine::InstallCommandLine(std::u16string_view line) {
    const std::size_t end = line.size();
    std::size_t position = 0;
    for (;;) {
        std::size_t mark = line.find(u'/', position);
        if (mark == std::u16string_view::npos)
            mark = line.find(u'-', position);
        if (mark == std::u16string_view::npos)
            break;
        std::size_t i = mark + 1;
        const char16_t letter = i < end ? line[i] : u'\0';
        if (letter == u's') {
            silent_ = true;
        } else if (letter == u't' && i + 1 < end && line[i + 1] >= 1 && line[i + 1] <= 34) {
            i += 1;
            while (i < end && isSpaceOrControl(line[i]))
                ++i;
            std::size_t stop;
            if (i < end && line[i] == u'"') {
                stop = line.find(u'"', ++i);
                if (stop == std::u16string_view::npos) {
                    missingQuote_ = true;
                    return;
                }
            } else {
                // Without a blank behind it the folder runs to the end of the line.
                stop = std::min(line.find(u' ', i), end);
            }
            folder_ = line.substr(i, stop - i);
            hasFolder_ = true;
            i = stop;
        }
        while (i < end && line[i] > 32)
            ++i;
        while (i < end && isSpaceOrControl(line[i]))
            ++i;
        position = i;
    }
    servicePack_ = decimal(line.substr(position));
}

std::u16string InstallCommandLine::joined(const std::vector<std::u16string>& arguments) {
    std::u16string line;
    for (const std::u16string& argument : arguments) {
        if (!line.empty())
            line += u' ';
        const bool quoted =
            argument.empty() || argument.find_first_of(u" \t") != std::u16string::npos;
        line += quoted ? u"\"" + argument + u"\"" : argument;
    }
    return line;
}
