/*
 * Prints the translator's banner once the base configuration is constructed; the date shown is the
 * day this source file was compiled.
 */
#include "Meshvert/frontend/xlatorCADgui.h"

#include <iostream>

namespace meshvert {

xlatorCADgui::xlatorCADgui(const char* sourceName, const char* cadType,
                           const char* translatorVersion)
    : xlatorCADconfig(sourceName, cadType, translatorVersion) {
    std::cout << "\n  " << sourceName << " to Trenholt Lumacore translator, version "
              << translatorVersion << " (" << __DATE__ << ")\n\n";
}

} // namespace meshvert
