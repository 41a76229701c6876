/*
 * Converts the pages of an HTML report between records in memory, nested keyword blocks and table
 * rows, and answers two questions about the flat page tree. Writing and reading follow the same
 * nesting: a page hands its items to its rows, and a row hands each cell's block to that cell. The
 * read callbacks consume a keyword only once they recognise it and return false otherwise, leaving
 * it to the block reader. Reading does not reset a record first: fields whose keywords are absent
 * keep their values and page rows are appended, so reading should start from a fresh record.
 */
#include "KorvantCore/reports/Pages.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

// The position is the includeAs value, so the order must match the IncludeAs enumeration.
const char* const ObjectFormat::includeAsNames[3] = {"Text", "Icon", "Contents"};

namespace {

using Value = TransientObject;

// Turns a null pointer into an empty string, which every text read from a file or a string cell
// passes through.
std::string pageText(const char* text) {
    return text ? text : "";
}

void writeText(ObjFileWriter& writer, const char* keyword, const std::string& text) {
    writer.writeKeyword(keyword);
    writer.writeString(text.c_str());
}

void writeNumber(ObjFileWriter& writer, const char* keyword, int value) {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(value);
}

bool is(std::string_view keyword, const char* expected) {
    return KeywordTable::sameKeyword(keyword, expected);
}

// Every inner block carries these from older files; they mean nothing to the tree.
bool skipsLegacyNumber(ObjFileReader& reader, std::string_view keyword) {
    if (!is(keyword, "origin") && !is(keyword, "ptr"))
        return false;
    // Keyword and number are both consumed, so the block reader continues behind the pair; the
    // value itself is dropped.
    reader.consumeKeyword();
    reader.readHex();
    return true;
}

// Only the low 16 bits are kept: 65537 in a file is read as 1.
std::uint16_t readSize(ObjFileReader& reader) {
    return static_cast<std::uint16_t>(reader.readInt());
}

// A string cell's text or a formula cell's formula; nothing for other cells.
std::optional<std::string> cellTextOf(const Value& cell) {
    // Both tests are needed: a text pointer alone does not make the cell a string cell.
    if (const char* text = cell.getString(); text && cell.getKind() == Value::kindString)
        return std::string(text);
    if (cell.getKind() == Value::kindFormula) {
        const auto* formula = static_cast<const ListFormula*>(cell.getPointer());
        // A formula cell without a formula gives an empty text rather than nullopt, so it still
        // counts as a text cell.
        return std::string(formula ? formula->text() : "");
    }
    return std::nullopt;
}

// Accepts strings and formulas, while stringCell below accepts strings only. Note that getCell
// takes the column before the row.
std::optional<std::string> textCell(const List& table, std::int32_t column, std::int32_t row) {
    Value cell;
    table.getCell(column, row, cell);
    return cellTextOf(cell);
}

std::string stringCell(const List& table, std::int32_t column, std::int32_t row) {
    Value cell;
    table.getCell(column, row, cell);
    return cell.getKind() == Value::kindString ? pageText(cell.getString()) : std::string();
}

// Integers pass unchanged and other finite numbers lose their fraction, 2.9 becoming 2. Anything
// else gives nullopt, so the caller can keep its default.
std::optional<std::int32_t> integerCell(const List& table, std::int32_t column, std::int32_t row) {
    Value cell;
    table.getCell(column, row, cell);
    if (cell.getKind() == Value::kindInteger)
        return cell.getInteger();
    if (Value::isNumberKind(cell.getKind()) && std::isfinite(cell.numericValue()))
        return static_cast<std::int32_t>(cell.numericValue());
    return std::nullopt;
}

} // namespace

// All six fields are written, defaults included. The keywords must stay the same as those that
// read() compares with.
void ObjectFormat::write(ObjFileWriter& writer) const {
    writer.beginBlock("objectFormat");
    writeText(writer, "name", name);
    writeNumber(writer, "includeAs", includeAs);
    writeNumber(writer, "width", width);
    writeNumber(writer, "height", height);
    writeText(writer, "addCode", addCode);
    writeText(writer, "icon", icon);
    writer.endBlock();
}

void ObjectFormat::read(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (skipsLegacyNumber(reader, keyword))
            return true;
        // The keyword picks the field to fill; null means that it is none of the texts and the
        // next group is tried.
        std::string* text = is(keyword, "name")      ? &name
                            : is(keyword, "addCode") ? &addCode
                            : is(keyword, "icon")    ? &icon
                                                     : nullptr;
        if (text) {
            reader.consumeKeyword();
            *text = pageText(reader.readString());
            return true;
        }
        if (is(keyword, "includeAs")) {
            reader.consumeKeyword();
            const int mode = reader.readInt();
            // A mode outside 0 to 2 falls back to includeContents, so a 7 in the file is stored as
            // 2. This keeps the value usable as an index into includeAsNames.
            includeAs = mode >= includeText && mode <= includeContents ? mode : includeContents;
            return true;
        }
        std::uint16_t* size = is(keyword, "width")    ? &width
                              : is(keyword, "height") ? &height
                                                      : nullptr;
        if (!size)
            return false;
        reader.consumeKeyword();
        *size = readSize(reader);
        return true;
    });
}

// Name and additional code may be formulas, whose text is taken unevaluated; mode name and icon
// must be plain strings, and a formula there counts as empty.
ObjectFormat ObjectFormat::fromTable(const List& table) {
    ObjectFormat cell;
    cell.name = textCell(table, 1, 1).value_or("");
    const std::string mode = stringCell(table, 2, 1);
    cell.includeAs = includeContents;
    // Only "Text" and "Icon" are looked for. "Contents", an empty cell and an unknown name all
    // keep the mode set above.
    for (std::int32_t i = includeText; i <= includeIcon; ++i)
        if (KeywordTable::sameKeyword(mode, includeAsNames[i]))
            cell.includeAs = i;
    cell.addCode = textCell(table, 3, 1).value_or("");
    // A cell without a usable number leaves the size at 0, the natural size.
    if (const auto width = integerCell(table, 4, 1))
        cell.width = static_cast<std::uint16_t>(*width);
    if (const auto height = integerCell(table, 5, 1))
        cell.height = static_cast<std::uint16_t>(*height);
    cell.icon = stringCell(table, 6, 1);
    return cell;
}

void PageFormat::write(ObjFileWriter& writer) const {
    writer.beginBlock("pageFormat");
    writeText(writer, "addCode", addCode);
    writeText(writer, "toolTip", toolTip);
    writeText(writer, "execBefore", execBefore);
    writeText(writer, "stripeColor", stripeColor);
    writeNumber(writer, "expand", expand ? 1 : 0);
    writer.endBlock();
}

void PageFormat::read(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (skipsLegacyNumber(reader, keyword))
            return true;
        std::string* text = is(keyword, "addCode")       ? &addCode
                            : is(keyword, "toolTip")     ? &toolTip
                            : is(keyword, "execBefore")  ? &execBefore
                            : is(keyword, "stripeColor") ? &stripeColor
                                                         : nullptr;
        if (text) {
            reader.consumeKeyword();
            *text = pageText(reader.readString());
            return true;
        }
        if (!is(keyword, "expand"))
            return false;
        reader.consumeKeyword();
        // Any number other than 0 means expanded, although write() stores only 0 or 1.
        expand = reader.readInt() != 0;
        return true;
    });
}

// The word may stand anywhere in the header: "My PageBreak 2" is lowered to "my pagebreak 2" and
// matches. The unsigned char parameter is needed because tolower is undefined for negative values
// other than EOF.
bool PageLayout::isPageBreak() const {
    std::string lowered = header;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered.find("pagebreak") != std::string::npos;
}

void PageLayout::write(ObjFileWriter& writer) const {
    writer.beginBlock("pageLayout");
    writeText(writer, "header", header);
    const ObjectFormat* cells[] = {&col1, &col2, &col3};
    const char* keywords[] = {"col1", "col2", "col3"};
    for (int i = 0; i < 3; ++i) {
        // The column keyword must come directly before its block, since read() learns only from it
        // which cell the block belongs to.
        writer.writeKeyword(keywords[i]);
        cells[i]->write(writer);
    }
    writer.endBlock();
}

void PageLayout::read(ObjFileReader& reader) {
    // "colN" stands on its own line; the "objectFormat" block after it is that cell's.
    ObjectFormat* cell = nullptr;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (skipsLegacyNumber(reader, keyword))
            return true;
        if (is(keyword, "header")) {
            reader.consumeKeyword();
            header = pageText(reader.readString());
            return true;
        }
        ObjectFormat* named = is(keyword, "col1")   ? &col1
                              : is(keyword, "col2") ? &col2
                              : is(keyword, "col3") ? &col3
                                                    : nullptr;
        if (named) {
            reader.consumeKeyword();
            // The choice outlives this callback, as the block arrives in a later call.
            cell = named;
            return true;
        }
        // A block with no column keyword before it belongs to no cell and is left unconsumed.
        if (!is(keyword, "objectFormat") || !cell)
            return false;
        reader.consumeKeyword();
        cell->read(reader);
        // Cleared so that a second block without a new column keyword cannot overwrite the same
        // cell.
        cell = nullptr;
        return true;
    });
}

PageLayout PageLayout::fromTableRow(const List& table, std::int32_t row) {
    PageLayout layout;
    layout.header = stringCell(table, 0, row);
    ObjectFormat* cells[] = {&layout.col1, &layout.col2, &layout.col3};
    for (std::int32_t column = 1; column <= 3; ++column) {
        // A nested table describes the cell in full. A string or formula only sets the name and
        // leaves the mode at includeContents; any other value leaves the cell at its defaults.
        Value cell;
        table.getCell(column, row, cell);
        if (const List* nested = cell.getList())
            *cells[column - 1] = ObjectFormat::fromTable(*nested);
        else if (const auto text = cellTextOf(cell))
            cells[column - 1]->name = *text;
    }
    return layout;
}

void Pages::write(ObjFileWriter& writer) const {
    writer.beginBlock("pages");
    writeText(writer, "name", name);
    writeNumber(writer, "level", level);
    // "format" is a bare keyword without a value. The "pageFormat" block follows it, and read()
    // handles the two separately.
    writer.writeKeyword("format");
    format.write(writer);
    writer.beginBlock("items");
    for (const PageLayout& row : rows)
        row.write(writer);
    // The first endBlock closes "items", the second closes "pages".
    writer.endBlock();
    writer.endBlock();
}

void Pages::read(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (skipsLegacyNumber(reader, keyword))
            return true;
        if (is(keyword, "name")) {
            reader.consumeKeyword();
            name = pageText(reader.readString());
        } else if (is(keyword, "level")) {
            reader.consumeKeyword();
            level = static_cast<std::uint16_t>(reader.readInt());
        } else if (is(keyword, "active")) {
            reader.consumeKeyword();
            // The number is read and dropped, only to move the reader past it.
            reader.readInt();
        } else if (is(keyword, "format")) {
            reader.consumeKeyword();
        } else if (is(keyword, "pageFormat")) {
            reader.consumeKeyword();
            format.read(reader);
        } else if (is(keyword, "items")) {
            reader.consumeKeyword();
            reader.readBlockKeywords([&](std::string_view item) {
                if (!is(item, "pageLayout"))
                    return false;
                reader.consumeKeyword();
                // The row is appended first and then filled in place, which keeps the rows in file
                // order.
                rows.emplace_back().read(reader);
                return true;
            });
        } else {
            return false;
        }
        return true;
    });
}

Pages Pages::fromTableRow(const List& table, std::int32_t row) {
    Pages page;
    // Without a number in column 4 the page becomes a top-level page with level 1.
    page.level = static_cast<std::uint16_t>(integerCell(table, 4, row).value_or(1));
    page.format.addCode = textCell(table, 2, row).value_or("");
    page.format.toolTip = stringCell(table, 3, row);
    page.format.execBefore = stringCell(table, 6, row);
    page.format.stripeColor = stringCell(table, 8, row);
    Value expand;
    table.getCell(7, row, expand);
    // Only a true boolean expands the page; an integer 1 in this cell leaves it collapsed.
    page.format.expand = expand.getKind() == Value::kindBoolean && expand.getBoolean();
    Value nested;
    table.getCell(5, row, nested);
    // A cell without a nested table leaves the page without rows. Otherwise each table row from 1
    // to the last used one gives a PageLayout, even if it is blank.
    if (const List* rows = nested.getList())
        for (std::int32_t k = 1; k <= rows->lastUsedRow(); ++k)
            page.rows.push_back(PageLayout::fromTableRow(*rows, k));
    return page;
}

// With the levels 0, 1, 2, 1, page 1 is a chapter because 2 follows it, and page 2 is not. The
// size test comes first, so the last page never reads past the end.
bool isChapter(const PageTree& pages, std::size_t index) {
    return index + 1 < pages.size() && pages[index + 1].level > pages[index].level;
}

// With the levels 0, 1, 2, 2 the search from page 0 passes page 1 and stops at page 2, which has
// no children. Ending at index 0 means that the root has no pages below it, hence -1; an index
// past the end gives -1 as well.
std::int32_t firstResultPage(const PageTree& pages, std::size_t index) {
    // A chapter's first child follows it.
    while (isChapter(pages, index))
        ++index;
    return index == 0 || index >= pages.size() ? -1 : static_cast<std::int32_t>(index);
}
