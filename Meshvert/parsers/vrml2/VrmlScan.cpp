#include "Meshvert/parsers/vrml2/VrmlScan.h"

#include <cstdio>

namespace meshvert {

void VrmlScan::reportError(std::string_view message) {
    lastError_.assign(message);
    std::printf("\nParse Error: %s\n", lastError_.c_str());
}

void VrmlScan::abort(std::string_view message) {
    aborted_ = true;
    // Said, so that an input cut short by an overlong token does not pass for a complete one.
    reportError(message);
}

} // namespace meshvert
