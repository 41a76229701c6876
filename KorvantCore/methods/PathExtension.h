// One name that may continue the path the user is typing in the method editor, as the editor's
// completion list shows it.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

struct PathExtension {
    enum Kind : int {
        none = 0,
        builtinFunction = 1,
        builtinSymbol = 2,
        writableAttribute = 3,
        readOnlyAttribute = 4,
        method = 5,
        userAttribute = 6,
        userMethodAttribute = 7,
        methodObject = 8,
        variableObject = 9,
        otherObject = 10,
        keyword = 11,
        // Valid only within a range of the method's lines.
        localVariable = 12,
    };
    // Functions and methods that take any number of arguments.
    static constexpr int anyArgumentCount = 0x7FFF;
    static constexpr int openLastLine = INT_MAX;

    int kind = none;
    // Inserted into the method text; the sort key.
    std::string name;
    // Shown in the list box, a member's signature for example.
    std::string displayText;
    bool visible = false;
    // Which of the filter's two source bits applies.
    bool secondFilterFlag = false;
    std::uint8_t memberCategory = 0;
    // Argument count, column count, or -1.
    int extra = -1;
    // The range of lines of a local variable, first included; first line 0 means everywhere.
    int firstLine = 0;
    int lastLine = openLastLine;

    // A local counts as a candidate from its first line up to, not including, its last.
    bool countsAtLine(int line) const {
        return kind != localVariable || firstLine == 0 || (firstLine <= line && line < lastLine);
    }
    // The list box shows a local also on its last line.
    bool shownAtLine(int line) const {
        return kind != localVariable || firstLine == 0 || (firstLine <= line && line <= lastLine);
    }
};
