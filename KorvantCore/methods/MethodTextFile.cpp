/*
 * Finds the line of a text's first null character and builds the message refusing such a file.
 */
#include "KorvantCore/methods/MethodTextFile.h"

#include <algorithm>
#include <limits>

std::optional<std::int32_t> MethodTextFile::nullCharacterLine(std::string_view text) {
    const std::size_t null = text.find('\0');
    if (null == std::string_view::npos)
        return std::nullopt;
    const std::ptrdiff_t line = std::count(text.begin(), text.begin() + null, '\n') + 1;
    const std::ptrdiff_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(line, largest));
}

ResMessage MethodTextFile::refusal(const char* file, std::int32_t line) {
    return ResMessage::loadUtf8With2(nullCharacterMessage, MsgArg::fromString(file),
                                     MsgArg::fromInt(line));
}
