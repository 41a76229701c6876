// A translator configuration as a front end starts it: it names the translator on standard
// output first.
#pragma once

#include "Meshvert/frontend/xlatorCADconfig.h"

namespace meshvert {

class xlatorCADgui : public xlatorCADconfig {
public:
    // Prints "\n  <source> to Trenholt Lumacore translator, version <version> (<build date>)\n\n".
    xlatorCADgui(const char* sourceName, const char* cadType, const char* translatorVersion);
};

} // namespace meshvert
