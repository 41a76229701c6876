#include "KorvantCore/util/StringTable.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

extern const unsigned char korvantStringsEn[];
extern const std::size_t korvantStringsEnSize;
extern const unsigned char korvantStringsDe[];
extern const std::size_t korvantStringsDeSize;

namespace {

int language = StringTable::english;

// UTF-8 to UTF-16 with its own storage: the rotating conversion buffers belong to the callers.
std::optional<std::u16string> decodeUtf8(std::string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int count = lead < 0x80 ? 0 : lead < 0xC2 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        if (count < 0 || lead > 0xF4 || i + count >= text.size())
            return std::nullopt;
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

std::vector<StringTable::Entry> sortedTable(int code) {
    std::vector<StringTable::Entry> entries =
        StringTable::parse(StringTable::builtInTable(code), nullptr);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    return entries;
}

const std::u16string* lookUp(const std::vector<StringTable::Entry>& table, std::uint32_t number) {
    auto found = std::lower_bound(table.begin(), table.end(), number,
                                  [](const StringTable::Entry& entry, std::uint32_t wanted) {
                                      return entry.number < wanted;
                                  });
    return found != table.end() && found->number == number ? &found->text : nullptr;
}

} // namespace

int StringTable::setLanguage(int code) {
    int previous = language;
    language = code == german ? german : english;
    return previous;
}

int StringTable::getLanguage() {
    return language;
}

const std::u16string* StringTable::find(std::uint32_t number) {
    static const std::vector<Entry> englishTable = sortedTable(english);
    static const std::vector<Entry> germanTable = sortedTable(german);
    if (language == german)
        if (const std::u16string* text = lookUp(germanTable, number))
            return text;
    return lookUp(englishTable, number);
}

std::string_view StringTable::builtInTable(int code) {
    if (code == german)
        return {reinterpret_cast<const char*>(korvantStringsDe), korvantStringsDeSize};
    return {reinterpret_cast<const char*>(korvantStringsEn), korvantStringsEnSize};
}

std::vector<StringTable::Entry> StringTable::parse(std::string_view table,
                                                   std::vector<std::string>* faults) {
    std::vector<Entry> entries;
    int lineNumber = 0;
    while (!table.empty()) {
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
        auto [digitsEnd, error] =
            std::from_chars(line.data(), line.data() + std::min(tab, line.size()), number);
        std::optional<std::string> text;
        std::optional<std::u16string> wide;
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
