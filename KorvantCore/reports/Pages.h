// The page tree of an HTML report, kept flat in preorder: a page's children are the pages that
// follow it with a greater level. A page with children is a chapter; a page without holds rows
// of up to three cells, each naming what it shows of the model. The records read and write
// their keyword blocks and can be built from the rows of a table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class List;
class ObjFileReader;
class ObjFileWriter;
class TransientObject;

// One cell of a result page.
struct KORVANT_CORE_API ObjectFormat {
    enum IncludeAs : std::int32_t {
        includeText = 0,
        includeIcon = 1,
        includeContents = 2,
    };
    // The names users see for the three modes, in mode order.
    static const char* const includeAsNames[3];

    // A path of an object or an expression.
    std::string name;
    std::int32_t includeAs = includeContents;
    // Pixels; 0 for the natural size.
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Extra markup placed into the image element.
    std::string addCode;
    // The icon's number or name for includeIcon; empty for the current icon.
    std::string icon;

    bool operator==(const ObjectFormat&) const = default;
    void write(ObjFileWriter& writer) const;
    // The block's keywords up to its closing brace.
    void read(ObjFileReader& reader);
    // Row 1 of the table: name, mode name, additional code, width, height, icon.
    static ObjectFormat fromTable(const List& table);
};

struct KORVANT_CORE_API PageFormat {
    static constexpr const char* defaultStripeColor = "#CCCCCC";

    // A small grey note under the page's entry in the hierarchy.
    std::string addCode;
    std::string toolTip;
    // Method-language text evaluated before the page's content each time it is generated.
    std::string execBefore;
    // The bar at the left of a top-level page's block in the hierarchy.
    std::string stripeColor;
    bool expand = false;

    bool operator==(const PageFormat&) const = default;
    void write(ObjFileWriter& writer) const;
    void read(ObjFileReader& reader);
};

// One row of a result page.
struct KORVANT_CORE_API PageLayout {
    // "-" makes the row a separator, a text holding "pagebreak" in any case a page break.
    std::string header;
    ObjectFormat col1;
    ObjectFormat col2;
    ObjectFormat col3;

    bool operator==(const PageLayout&) const = default;
    bool isPageBreak() const;
    bool isSeparator() const { return header == "-"; }
    void write(ObjFileWriter& writer) const;
    void read(ObjFileReader& reader);
    // The header from column 0; each of columns 1 to 3 a cell from a nested table or from a
    // text, which is evaluated.
    static PageLayout fromTableRow(const List& table, std::int32_t row);
};

struct KORVANT_CORE_API Pages {
    std::string name;
    // The root page has 0, top-level pages 1.
    std::uint16_t level = 0;
    PageFormat format;
    // Rows of a result page; a chapter has none.
    std::vector<PageLayout> rows;

    bool operator==(const Pages&) const = default;
    void write(ObjFileWriter& writer) const;
    void read(ObjFileReader& reader);
    // Column 1 the name (set by the caller), 2 the note, 3 the tool tip, 4 the level, 5 the
    // rows as a table, 6 the text evaluated before, 7 whether it starts expanded, 8 the stripe
    // colour.
    static Pages fromTableRow(const List& table, std::int32_t row);
};

using PageTree = std::vector<Pages>;

// Whether page `index` has children: the page after it lies deeper.
KORVANT_CORE_API bool isChapter(const PageTree& pages, std::size_t index);
// The result page at or below page `index` reached through first children; -1 for a root
// without pages.
KORVANT_CORE_API std::int32_t firstResultPage(const PageTree& pages, std::size_t index);
