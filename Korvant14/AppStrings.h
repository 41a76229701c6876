// The main program's own texts by number, as its windows and its ribbon show them, in English
// and German. The tables are text files in Korvant14/resources, built into the program.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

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
        // What the ribbon offers in place of the kit's key tips and customisation sheet.
        ribbonCustomization = 33000,
        // Texts of this version's own.
        noDisplay = 40002,
        noHelpInstalled = 40003,
        commandNotAvailable = 40004,
        customizeQuickAccess = 40005,
        addToQuickAccess = 40006,
        removeFromQuickAccess = 40007,
    };

    // The text of the number in the core's language (German or English), else in English; null
    // for a number without one.
    static const std::u16string* find(std::uint32_t number);
    // The same as a QString; empty for a number without one.
    static QString text(Number number);
};
