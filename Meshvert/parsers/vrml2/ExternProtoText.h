// The part of an extern prototype's file that declares the prototype its url names.
#pragma once

#include <optional>
#include <string_view>

namespace meshvert {

// From the first "PROTO" (any "EXTERNPROTO" holds one too) whose name begins with the wanted
// one, compared without regard to case, or from the text's start when none is wanted, to the
// brace that closes the first "{" after it (or the text's end); nothing when no such "PROTO"
// stands in the text.
std::optional<std::string_view> externProtoDeclaration(std::string_view text,
                                                       std::string_view wanted);

} // namespace meshvert
