// "Incorrect Methods": the model's methods whose source does not compile, listed in a window
// of their own (one at a time), and after a compile of every uncompiled method, those that
// compiled with warnings.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class KORVANT_CORE_API IncorrectMethods {
public:
    // The path names of the methods with syntax errors; with warnings, an empty line, the
    // warnings heading and the methods that compiled with warnings follow.
    static std::vector<std::u16string> collect(bool withWarnings);
    // Refills and raises the open list; otherwise, with compileFirst, compiles every
    // uncompiled method of the model first, then opens the list.
    static void show(bool compileFirst);
    // Refills the list when it is open; false when it is not.
    static bool refreshShownList();
};
