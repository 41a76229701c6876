// A list or table printed as a table: its columns grouped into pages side by side as the page
// width allows, its rows in blocks as the page height allows, each block's column groups on
// consecutive pages (footers "-page.group-"), the list's print settings saying which numbers,
// names and nested lists come along.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/DocumentationPrinter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class List;

class KORVANT_CORE_API ListPrintout {
public:
    // The list's print settings.
    enum PrintFlag : std::uint8_t {
        rowNumbers = 0x01,
        columnNumbers = 0x02,
        columnNames = 0x04,
        displayWidths = 0x10,
        repeatRowNames = 0x20,
        headerRow = 0x40,
        nestedLists = 0x80,
    };
    // A width in characters is this many line heights tenfold (characters × line height / 1.7).
    static constexpr int charactersPerTenLineHeights = 17;
    static constexpr int rowNumberCharacters = 5;

    explicit ListPrintout(DocumentationPrinter& printer) : printer_(printer) {}

    void print(List& list);

private:
    struct Column {
        std::int32_t index;
        int characters;
        int width;
    };
    // The columns of each group, the repeated row-name column included.
    using Groups = std::vector<std::vector<Column>>;

    int characterWidth(int characters) const;
    std::vector<Column> columnsOf(List& list, std::uint8_t flags, bool rowNames) const;
    Groups groupColumns(const std::vector<Column>& columns, bool repeatFirst, int leading) const;
    std::unique_ptr<DocumentationPrinter::ColumnStops> stopsFor(const Groups& groups,
                                                                int leading) const;
    // The row's cells of the group at their stops, the row number in front when asked.
    void printRow(List& list, std::int32_t row, const std::vector<Column>& group,
                  std::uint8_t flags, bool numbered);
    void printNestedLists(List& list);
    static std::string cellText(List& list, std::int32_t column, std::int32_t row, int characters,
                                bool keepEnd);

    DocumentationPrinter& printer_;
};
