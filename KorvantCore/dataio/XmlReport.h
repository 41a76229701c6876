// The one line a failed XML operation prints on the console: the operation's name, ": ", what
// failed and, for a failed step, ": " and the reason.
#pragma once

#include <string>

class XmlReport {
public:
    static void line(const std::string& text);
    // The text between double-quote characters.
    static std::string quoted(const std::string& text);
};
