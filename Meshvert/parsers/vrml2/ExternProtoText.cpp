/*
 * Cuts one prototype's declaration out of a text by finding the keyword and name and then counting
 * braces. The result is a view into the given text, so that text has to outlive it.
 */
#include "Meshvert/parsers/vrml2/ExternProtoText.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"

namespace meshvert {

namespace {

constexpr std::string_view kProto = "PROTO";

// Where the declaration of the wanted prototype starts.
std::optional<std::size_t> declarationStart(std::string_view text, std::string_view wanted) {
    if (wanted.empty())
        return 0;
    // The keyword must match in exact case. When the name after it does not fit, the search
    // resumes one character further on.
    for (std::size_t at = text.find(kProto); at != std::string_view::npos;
         at = text.find(kProto, at + 1)) {
        std::size_t name = at + kProto.size();
        while (name < text.size() && (text[name] == ' ' || text[name] == '\t'))
            ++name;
        // A matching beginning is enough: "Wheel" also stops at "WheelRim" if that comes first.
        if (startsWithIgnoringCase(text.substr(name), wanted))
            return at;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> externProtoDeclaration(std::string_view text,
                                                       std::string_view wanted) {
    const std::optional<std::size_t> start = declarationStart(text, wanted);
    if (!start)
        return std::nullopt;
    std::size_t end = text.find('{', *start);
    if (end == std::string_view::npos)
        return text.substr(*start);
    // In "PROTO A [] { B { } }" the depth runs 1, 2, 1, 0, and the view ends with the last brace.
    int depth = 0;
    for (; end < text.size(); ++end) {
        if (text[end] == '{')
            ++depth;
        else if (text[end] == '}' && --depth == 0)
            return text.substr(*start, end + 1 - *start);
    }
    return text.substr(*start);
}

} // namespace meshvert
