// The main program's own texts by number, as its windows show them.
#pragma once

#include <QString>

class AppStrings {
public:
    enum Number : int {
        toolbox = 103,
        noModelLoaded = 105,
        console = 117,
        favorites = 118,
        addToFavorites = 119,
        noMessage = 125,
        important = 126,
        informational = 127,
        classLibrary = 261,
        moveWithShift = 33533,
        // The status prompts of the console's filter commands.
        showPrintOutput = 33078,
        showInfoOutput = 33079,
        showMessageOutput = 33080,
        showDebugOutput = 33081,
        // Texts of this version's own.
        noLibraryManager = 40001,
        noDisplay = 40002,
    };

    // The text of the number; empty for a number without one.
    static QString text(Number number);
};
