// Texts between the converter and the toolkit's 16-bit strings.
#pragma once

#include <string>

class MshkString;

namespace meshvert {

// The empty text for an empty string; throws std::runtime_error (empty message) when the
// toolkit cannot hand out the string's units. The toolkit's copy is given back on every path.
std::string toStdString(const MshkString& text);
// The text up to its first NUL; an empty string for an empty text.
MshkString toMshkString(const std::string& text);

} // namespace meshvert
