// The small text rules the solid converter's command line and configuration file share.
#pragma once

#include <string>

bool equalIgnoringCase(const std::string& a, const std::string& b);
std::string lowerCased(std::string text);
// The text without any of `characters` at either end.
std::string trimmed(const std::string& text, const char* characters);
// Names arrive with the quotes a shell or a list file left around them.
std::string withoutQuotes(const std::string& text);
