#pragma once

#include <optional>
#include <string_view>

namespace meshvert {

// The 19 VRML field types: their type words, the lexer's value tokens and the kind codes under
// which dictionaries keep field values of each type.
struct FieldType {
    std::string_view word;
    int token;
    int kind;
};

// The value token of a type word compared without regard to case, or none for other words.
std::optional<int> tokenOfTypeWord(std::string_view word);

// The value token for a token (266 to 284) or a kind (54 to 72); 0 for anything else.
int tokenOfTypeCode(int code);

// The kind of a value token; 73 (no type) for anything that is not one.
int kindOfToken(int token);

} // namespace meshvert
