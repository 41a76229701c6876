// What the list format dialog shows and gives back: the range it formats, and the controls of its
// Settings, Permissions, Dimension and Data Type pages, and whether it has the nested-list page.
// The editor fills it from the marking and the list's format; the dialog shows it and hands it
// back, as the user left it, on OK or Apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ListFormatFields {
    // FormatScope::Kind and its range text.
    int scope = 0;
    std::string range;

    // Settings: positions in the "Left;Right;Center" and "Small;Normal;Large;Extra Large"
    // combos, colours as 0x00BBGGRR.
    int alignment = 0;
    int fontSize = 0;
    std::uint32_t fontColour = 0;
    std::uint32_t backgroundColour = 0;
    bool indexInContentsShown = false;
    bool indexInContents = false;

    // Permissions.
    bool flowReadOnly = false;
    bool flowEnabled = false;
    bool editorReadOnly = false;

    // The Dimension page, when there is one: edit texts.
    bool dimensionPage = false;
    std::string width;
    std::string columns;
    bool columnsEnabled = false;
    std::string rows;
    bool rowsEnabled = false;

    // The Data Type page, when there is one.
    bool dataTypePage = false;
    std::vector<std::string> typeNames;
    int typePosition = -1;
    bool typeEnabled = false;
    std::string formatString;
    bool formatStringShown = false;
    // Table-like types: whether the lists in the cells share one format.
    bool commonFormatShown = false;
    bool commonFormat = false;
    // Table-like types: the page that shows the nested lists' format, under the type's name.
    bool nestedListPage = false;
    std::string nestedListTitle;
    // The index row and column.
    bool indexOptionsShown = false;
    bool fastIndex = false;
    bool uniqueKey = false;

    bool operator==(const ListFormatFields&) const = default;
};
