// A method text run once, outside the model: compiled into a method object of its own that
// belongs to no folder, run at once to its end, and removed again. The start-up runs the text
// file of the option "e" this way.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API AnonymousMethod {
public:
    // False, with the reason on the console, when the text does not compile or its run failed.
    static bool run(const std::string& text);
};
