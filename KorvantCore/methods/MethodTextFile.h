// A method's source is a text that ends at its first null character: a file holding one would
// lose what follows it, so such a file is refused as a method text, naming the line.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdint>
#include <optional>
#include <string_view>

class KORVANT_CORE_API MethodTextFile {
public:
    static constexpr std::uint32_t nullCharacterMessage = 9966;

    // The line (from 1) of the text's first null character; none for a text without one.
    static std::optional<std::int32_t> nullCharacterLine(std::string_view text);
    // Why the file's text is no method text: the null character in that line.
    static ResMessage refusal(const char* file, std::int32_t line);
};
