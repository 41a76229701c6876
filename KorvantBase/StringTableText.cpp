/*
 * Turns a string table into numbered UTF-16 texts and looks them up. parse takes the table line by
 * line, resolves the escapes and then decodes the UTF-8. sorted orders that result by number,
 * which find relies on for its binary search. A bad line costs only its own entry.
 */
#include "KorvantBase/StringTableText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

namespace {

// UTF-8 to UTF-16 with its own storage: the rotating conversion buffers belong to the callers.
std::optional<std::u16string> decodeUtf8(std::string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The count is of the bytes after the lead; -1 rejects continuation bytes and the leads C0
        // and C1, which could only begin overlong forms.
        int count = lead < 0x80 ? 0 : lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The whole sequence must lie inside the text before its bytes are read below.
        if (count < 0 || lead > 0xF4 || i + count >= text.size())
            return std::nullopt;
        // The mask keeps the lead's payload bits: E2 82 AC starts with 2 and ends as 0x20AC.
        char32_t code = count == 0 ? lead : lead & (0x3F >> count);
        for (int k = 1; k <= count; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        i += count + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            result += static_cast<char16_t>(0xD800 + (code >> 10));
            result += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            result += static_cast<char16_t>(code);
        }
    }
    return result;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and fails the whole text.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case '\\':
            result += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return result;
}

} // namespace

std::vector<StringTableText::Entry> StringTableText::parse(std::string_view table,
                                                           std::vector<std::string>* faults) {
    std::vector<Entry> entries;
    int lineNumber = 0;
    while (!table.empty()) {
        // A last line without a newline ends at the table's end; both clamps keep the view in
        // range.
        std::size_t end = std::min(table.find('\n'), table.size());
        std::string_view line = table.substr(0, end);
        table.remove_prefix(std::min(end + 1, table.size()));
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        std::size_t tab = line.find('\t');
        std::uint32_t number = 0;
        // Without a tab the search for digits runs to the line's end, not to npos.
        auto [digitsEnd, error] =
            std::from_chars(line.data(), line.data() + std::min(tab, line.size()), number);
        std::optional<std::string> text;
        std::optional<std::u16string> wide;
        // The number must fill everything before the tab: "12x" stops at the x, and an empty or
        // overflowing number sets the error.
        if (tab != std::string_view::npos && error == std::errc() &&
            digitsEnd == line.data() + tab && (text = unescape(line.substr(tab + 1))) &&
            (wide = decodeUtf8(*text))) {
            entries.push_back({number, std::move(*wide)});
        } else if (faults) {
            faults->push_back("line " + std::to_string(lineNumber) + ": " + std::string(line));
        }
    }
    return entries;
}

std::vector<StringTableText::Entry> StringTableText::sorted(std::string_view table) {
    std::vector<Entry> entries = parse(table, nullptr);
    // Stability keeps equal numbers in line order, so the first line wins in find.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return entries;
}

const std::u16string* StringTableText::find(const std::vector<Entry>& sorted,
                                            std::uint32_t number) {
    // Lands on the first entry not below the number: among 5, 7, 9 a search for 8 stops at 9 and
    // yields null.
    auto found = std::lower_bound(
        sorted.begin(), sorted.end(), number,
        [](const Entry& entry, std::uint32_t wanted) { return entry.number < wanted; });
    return found != sorted.end() && found->number == number ? &found->text : nullptr;
}
