#include "Korvant3D/scene/MaterialParameters.h"

#include "platform/jt/JtStdException.h"
#include "platform/jt/JtString.h"

#include <cctype>
#include <charconv>

namespace {

constexpr const char* constructorName =
    "__cdecl NodeInterface::MaterialParameters::"
    "MaterialParameters(const unsigned short *,unsigned short *)";
// The longest texture name read.
constexpr std::size_t maxTextureName = 1023;

// Reads the values in order, each after a ";" but the first, as a scanner would: it stops at
// the first value that does not read. Numbers are read and written without the locale, so
// that a text saved under one reads the same under another.
class ValueScanner {
public:
    // The text must outlive the scanner.
    explicit ValueScanner(const std::string& text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    bool hexadecimal(std::uint32_t& value) { return number(value, 16); }
    bool real(double& value) { return number(value); }

    bool word(std::string& value) {
        if (!separator())
            return false;
        while (at_ != end_ && std::isspace(static_cast<unsigned char>(*at_)))
            ++at_;
        const char* start = at_;
        while (at_ != end_ && !std::isspace(static_cast<unsigned char>(*at_)) &&
               static_cast<std::size_t>(at_ - start) < maxTextureName)
            ++at_;
        value.assign(start, at_);
        return !value.empty();
    }

private:
    template <class Number, class... Base> bool number(Number& value, Base... base) {
        if (!separator())
            return false;
        const auto [next, failure] = std::from_chars(at_, end_, value, base...);
        if (failure != std::errc())
            return false;
        at_ = next;
        return true;
    }

    bool separator() {
        if (first_) {
            first_ = false;
            return true;
        }
        if (at_ == end_ || *at_ != ';')
            return false;
        ++at_;
        return true;
    }

    const char* at_;
    const char* end_;
    bool first_ = true;
};

template <class... Format> void appendNumber(std::u16string& text, auto value, Format... format) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format...).ptr;
    text += u';';
    text.append(buffer, end);
}

} // namespace

MaterialParameters::MaterialParameters(std::u16string_view text, std::u16string* textureName) {
    const std::string utf8 = JtString(std::u16string(text)).toUtf8();
    ValueScanner scanner(utf8);
    int numReadValues = 0;
    for (std::uint32_t* colour :
         {&record_.diffuse, &record_.ambient, &record_.specular, &record_.emissive}) {
        if (numReadValues < 4 && scanner.hexadecimal(*colour))
            ++numReadValues;
        else
            break;
    }
    if (numReadValues == 4 && scanner.real(record_.transparency))
        ++numReadValues;
    if (numReadValues == 5 && scanner.real(record_.shininess))
        ++numReadValues;
    if (textureName) {
        std::string name;
        if (numReadValues == 6 && scanner.word(name))
            ++numReadValues;
        *textureName = JtString(name.c_str()).text();
        if (numReadValues < 6)
            throw Jt::makeStdException(constructorName, "numReadValues >= 6", 0);
    } else if (numReadValues != 6) {
        throw Jt::makeStdException(
            constructorName,
            "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, &ambientColor, "
            "&specularColor, &emissiveColor, &transparency, &shininess) == 6",
            0);
    }
    record_.overrideVertexColors = true;
}

void MaterialParameters::appendTo(std::u16string& text) const {
    for (const std::uint32_t colour :
         {record_.diffuse, record_.ambient, record_.specular, record_.emissive})
        appendNumber(text, colour, 16);
    appendNumber(text, record_.transparency, std::chars_format::general, 15);
    appendNumber(text, record_.shininess, std::chars_format::general, 15);
}
