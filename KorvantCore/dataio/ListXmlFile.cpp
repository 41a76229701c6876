/*
 * Stores a list as XML and rebuilds one from XML, in a table form under a VantrixTable root or a
 * free form where headers name the elements and rows are repeated elements. Writing recurses into
 * cells that hold lists, with writing_ as the chain of lists in progress. Reading empties the
 * target, then follows parser events: a start is merely noted, and the element is placed at the
 * next start or end, once its text is known. The root's name picks the form, and depth_ with a
 * stack leads back to the enclosing list.
 */
#include "KorvantCore/dataio/ListXmlFile.h"

#include "KorvantCore/dataio/XmlReport.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListCellTexts.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace {

using Value = TransientObject;

constexpr std::uint32_t cannotWriteMessage = 8292;
// "Cannot open the file "%": %"
constexpr std::uint32_t cannotOpenMessage = 8369;
constexpr std::uint32_t cannotCreateMessage = 8427;
// "The file "%" is corrupt."
constexpr std::uint32_t corruptFileMessage = 8626;
constexpr std::uint32_t operationFailedMessage = 9062;

// The list variable a cell holds with its list, else null.
ListVar* nestedVariable(const Value& cell) {
    if (cell.getKind() != Value::kindListVar)
        return nullptr;
    auto* variable = static_cast<ListVar*>(cell.getPointer());
    return variable && variable->list() ? variable : nullptr;
}

// The last row stored in the column (column 0 the row index); 0 for none.
std::int32_t lastRowOf(const List& list, std::int32_t column) {
    // The stored length counts row 0, so a length of 4 means last row 3. An empty column would
    // give -1 and is raised to 0, which makes the callers' loops from row 1 do nothing.
    if (const auto* table = dynamic_cast<const List2D*>(&list))
        return table->store() ? std::max(table->store()->columnLength(column) - 1, 0) : 0;
    return column == 1 ? list.lastUsedRow() : 0;
}

// The last column that has a header (column 0 the corner); -1 for none.
std::int32_t lastHeaderOf(const List& list) {
    const auto* table = dynamic_cast<const List2D*>(&list);
    // Unlike the row count this may be -1, because column 0 is a real header position here and
    // loops that start at 0 must be able to run zero times.
    return table && table->store() ? table->store()->headerLength() - 1 : -1;
}

// The last column in use, named or holding cells; 0 for none.
std::int32_t lastColumnOf(const List& list) {
    return list.isTwoDimensional() ? std::max(list.columnExtent() - 1, 0) : 1;
}

bool isTableOrSequence(const List& list) {
    return list.dataType() == ldtTable || list.dataType() == ldtSequence;
}

// The column's header in the free form: the string of row 0 when the column index is shown.
std::string freeHeader(List& list, std::int32_t column) {
    if (!list.format()->hasColumnIndex())
        return "";
    Value cell;
    list.getCell(column, 0, cell);
    return cell.getKind() == Value::kindString && cell.getString() ? cell.getString() : "";
}

bool isBlank(std::string_view text) {
    // Empty text counts as blank too, since the search then also ends at npos.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The data type of a "kx:Type" text; 0 for none. The unit in brackets is the writer's.
std::uint8_t typeOfKeyword(std::string keyword) {
    // "Abc[x]" is cut to "Abc". Without a bracket find gives npos and substr keeps the whole text.
    keyword = keyword.substr(0, keyword.find('['));
    return List::dataTypeByName(keyword.c_str());
}

// A fixed count read from its decimal text: -1 (none) or one within the list bound; nothing for
// any other text.
std::optional<std::int32_t> fixedCount(const std::string& text, std::int32_t bound) {
    std::int32_t count = 0;
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit, so "12a" leaves end before the last character and is turned down, as are empty text
    // and a number too large for 32 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() ||
        !ListBounds::admitsLimit(count, bound))
        return std::nullopt;
    return count;
}

void setString(List& list, std::int32_t column, std::int32_t row, const std::string& text) {
    Value value;
    value.setString(text.c_str());
    list.setCell(column, row, value, false);
}

} // namespace

// The writer is closed before the outcome is looked at, so a list that fails halfway has its file
// closed as well before the failure is passed on.
bool ListXmlFile::writeFile(List& list, const std::string& fileName, TransientObject& result,
                            bool quiet) {
    ListXmlFile file(fileName);
    if (!file.openSAXWriter())
        return List::failFileOperation(&result, quiet, cannotCreateMessage,
                                       ResMessage::loadUtf8(cannotCreateMessage));
    const bool written = file.writeList(list);
    file.close();
    if (!written)
        return List::failFileOperation(&result, quiet, cannotWriteMessage,
                                       ResMessage::loadUtf8(cannotWriteMessage));
    result.setBoolean(true);
    return true;
}

// Three failures are told apart: the bytes can't be read, in which case the list is still
// untouched; the parser reports an error code, so the file is called corrupt; or the XML parses
// but its elements can't be placed, which leaves the code at 0. Listeners are notified once, after
// a complete read, and not for single cells.
bool ListXmlFile::readFile(List& list, const std::string& fileName, TransientObject& result,
                           bool quiet) {
    std::string bytes;
    std::string why;
    if (!XmlDocument::readFile(fileName, bytes, why))
        return List::failFileOperation(
            &result, quiet, cannotOpenMessage,
            ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(fileName.c_str()),
                                      MsgArg::fromString(why.c_str())));
    ListXmlFile file(list, bytes, fileName);
    const bool read = file.openSAXReader();
    if (read && file.fatalErrorCode() == 0) {
        list.notifyChanged(-1, -1, List::cellWriteKinds);
        result.setBoolean(true);
        return true;
    }
    if (file.fatalErrorCode() != 0)
        return List::failFileOperation(
            &result, quiet, corruptFileMessage,
            ResMessage::loadUtf8With1(corruptFileMessage, MsgArg::fromString(fileName.c_str())));
    return List::failFileOperation(
        &result, quiet, cannotOpenMessage,
        ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(fileName.c_str()),
                                  MsgArg::fromString("its contents do not fit the list")));
}

// Works as readFile does once the bytes are there, but gives one message for both malformed text
// and contents that don't fit the list.
bool ListXmlFile::readText(List& list, std::string_view text, TransientObject& result, bool quiet) {
    ListXmlFile file(list, text, "");
    if (file.openSAXReader() && file.fatalErrorCode() == 0) {
        list.notifyChanged(-1, -1, List::cellWriteKinds);
        result.setBoolean(true);
        return true;
    }
    return List::failFileOperation(&result, quiet, operationFailedMessage,
                                   ResMessage::loadUtf8(operationFailedMessage));
}

ListXmlFile::ListXmlFile(std::string fileName) : fileName_(std::move(fileName)) {}

// Needed for reading: target_ is set here and openSAXReader dereferences it. An object made from a
// file name alone serves writing.
ListXmlFile::ListXmlFile(List& target, std::string_view document, std::string fileName)
    : fileName_(std::move(fileName)), target_(&target), document_(document) {}

ListXmlFile::~ListXmlFile() = default;

// Writing

bool ListXmlFile::openSAXWriter() {
    return writer_.open(fileName_);
}

void ListXmlFile::close() {
    writer_.close();
}

bool ListXmlFile::writeList(List& list) {
    writing_.clear();
    // The flag is set by handlePending when a document was read in free form. If the list has
    // since grown past one column or one row, or column 1 no longer holds tables, it goes out in
    // table form instead.
    const bool freeForm = (list.stateFlags() & List::xmlListFlag) &&
                          list.format()->getColumnDataType(1) == ldtTable &&
                          list.lastUsedColumn() <= 1 && list.lastUsedRow() <= 1;
    if (freeForm) {
        // The root element is the header of column 1; a list without rows gives none.
        if (list.lastUsedRow() >= 1) {
            writing_.push_back(&list);
            writeFreeRow(list, 1);
        }
        return true;
    }
    return writer_.startElement("VantrixTable") &&
           writer_.addAttribute("xmlns:kx", tableNamespace) &&
           writeTable(list, dynamic_cast<const ListVar*>(list.variable())) && writer_.endElement();
}

// writing_ holds the lists from the root down to the one being written, so a list found there
// would recurse without end, while the same list in two neighbouring cells passes because it is
// popped in between. The root counts as an entry: with a limit of 3, a third nested level is asked
// about at size 3 and passes, a fourth at size 4 and is refused. The callers leave a refused list
// out and go on.
bool ListXmlFile::mayNest(const List& list) {
    if (std::find(writing_.begin(), writing_.end(), &list) != writing_.end()) {
        XmlReport::line("writeTable: couldn't write a list that holds itself in a cell");
        return false;
    }
    if (writing_.size() > static_cast<std::size_t>(deepestNesting)) {
        XmlReport::line("writeTable: couldn't write a list nested more than " +
                        std::to_string(deepestNesting) + " deep");
        return false;
    }
    return true;
}

bool ListXmlFile::writeTable(List& list, const ListVar* variable) {
    writing_.push_back(&list);
    ListFormat& format = *list.format();
    bool written = writer_.startElement("Table");
    if (written && variable)
        written = writer_.addAttribute("kx:Name", variable->name() ? variable->name() : "");
    written = written && writer_.addAttribute("kx:XDim", std::to_string(format.maxColumn())) &&
              writer_.addAttribute("kx:YDim", std::to_string(format.maxRow()));
    // RowIndex has to come before ColumnIndex: when the reader meets ColumnIndex, it starts at
    // column 0 or 1 depending on whether the row index flag is already set.
    if (written && format.hasRowIndex())
        written = writeIndexLine(list, "RowIndex", format.getColumnDataType(0), false);
    if (written && format.hasColumnIndex())
        written = writeIndexLine(list, "ColumnIndex", format.getRowIndexDataType(), true);
    const std::int32_t lastColumn = list.lastUsedColumn();
    for (std::int32_t column = 1; written && column <= lastColumn; ++column) {
        written =
            writer_.startElement("Column") &&
            writer_.addAttribute("kx:Type", List::dataTypeLabel(format.getColumnDataType(column)));
        // Columns end at their own last row. Void cells before it still go through writeCell,
        // because the reader finds a cell's row by counting elements.
        const std::int32_t lastRow = written ? lastRowOf(list, column) : 0;
        for (std::int32_t row = 1; row <= lastRow; ++row)
            writeCell(list, column, row);
        written = written && writer_.endElement();
    }
    written = written && writer_.endElement();
    // Reached on failure as well, so that writing_ matches the recursion again when the caller
    // goes on with its next cell.
    writing_.pop_back();
    return written;
}

// With columns set it writes row 0 from left to right, beginning with the corner cell when the row
// index is shown; otherwise it writes column 0 downwards from row 1. A list that is not a Table
// gets a ColumnIndex element with a type but no cells.
bool ListXmlFile::writeIndexLine(List& list, const char* element, std::uint8_t type, bool columns) {
    if (!writer_.startElement(element) ||
        !writer_.addAttribute("kx:Type", List::dataTypeLabel(type)))
        return false;
    if (!columns) {
        const std::int32_t lastRow = lastRowOf(list, 0);
        for (std::int32_t row = 1; row <= lastRow; ++row)
            writeCell(list, 0, row);
    } else if (list.isKindOf(Table::Class())) {
        const std::int32_t lastColumn = lastHeaderOf(list);
        for (std::int32_t column = list.format()->hasRowIndex() ? 0 : 1; column <= lastColumn;
             ++column)
            writeCell(list, column, 0);
    }
    return writer_.endElement();
}

void ListXmlFile::writeCell(List& list, std::int32_t column, std::int32_t row) {
    Value cell;
    list.getCell(column, row, cell);
    // A nested list becomes a Table element in place of the Cell, and the reader moves one
    // position on for either.
    if (const ListVar* variable = nestedVariable(cell)) {
        if (mayNest(*variable->list()))
            writeTable(*variable->list(), variable);
        return;
    }
    writer_.writeElement("Cell", ListCellTexts::shownText(list, column, row));
}

// Two passes are needed because attributes belong to the start tag that writeFreeRows has just
// opened and can't follow a child element. The first pass writes them and remembers which columns
// they were, the second writes the remaining columns as elements. A void cell yields nothing in
// either pass.
void ListXmlFile::writeFreeRow(List& list, std::int32_t row) {
    const std::int32_t first = list.format()->hasRowIndex() ? 0 : 1;
    const std::int32_t last = lastColumnOf(list);
    std::vector<bool> attributeColumns;
    Value cell;
    for (std::int32_t column = first; column <= last; ++column) {
        CellFormat format;
        list.getFormat(format, column, row);
        attributeColumns.push_back(format.xmlAttribute);
        list.getCell(column, row, cell);
        if (format.xmlAttribute && cell.getKind() != Value::kindVoid)
            writer_.addAttribute(freeHeader(list, column),
                                 ListCellTexts::shownText(list, column, row));
        cell.setVoid();
    }
    for (std::int32_t column = first; column <= last; ++column) {
        // The flags were pushed from first on, so without a row index column 1 is at slot 0.
        if (attributeColumns[static_cast<std::size_t>(column - first)])
            continue;
        list.getCell(column, row, cell);
        if (const ListVar* variable = nestedVariable(cell)) {
            std::string name = variable->name() ? variable->name() : "";
            // "X" is the name handleFreeElement gives the lists it makes, so for those the element
            // name comes from the column header. A list with another name is written under that
            // name.
            if (name == "X")
                name = freeHeader(list, column);
            if (mayNest(*variable->list()))
                writeFreeRows(*variable->list(), name);
        } else if (cell.getKind() != Value::kindVoid) {
            writer_.writeElement(freeHeader(list, column),
                                 ListCellTexts::shownText(list, column, row));
        }
        cell.setVoid();
    }
}

void ListXmlFile::writeFreeRows(List& list, const std::string& name) {
    writing_.push_back(&list);
    const std::int32_t rows = list.lastUsedRow();
    // A list without rows still gives one empty element, so that the cell leaves a trace in the
    // document.
    if (rows == 0) {
        writer_.startElement(name);
        writer_.endElement();
    }
    for (std::int32_t row = 1; row <= rows; ++row) {
        if (!writer_.startElement(name))
            break;
        writeFreeRow(list, row);
        if (!writer_.endElement())
            break;
    }
    writing_.pop_back();
}

// Reading

bool ListXmlFile::openSAXReader() {
    List& list = *target_;
    // The old contents go and the format returns to the default for the list's data type before
    // the first element is read. Old and new cells therefore can't mix, but a parse that fails
    // later doesn't bring the old ones back.
    list.makeOwn(List::contentsPart);
    list.makeOwn(List::formatPart);
    if (auto* table = dynamic_cast<List2D*>(&list))
        table->deleteAll();
    else
        list.deleteContents();
    const ListFormat defaults(nullptr, list.dataType());
    list.format()->copyFrom(defaults);
    list.onFormatReplaced();

    tableStack_.clear();
    parentStack_.clear();
    columnsByName_.clear();
    attributes_.clear();
    // startElement raises this before an element is handled, so the root is handled at depth 0 and
    // its children at depth 1. The stack handling in both forms counts on this.
    depth_ = -1;
    firstElement_ = true;
    tableForm_ = false;
    pending_ = false;
    pendingText_.clear();
    fatalErrorCode_ = 0;
    fatalErrorText_.clear();
    refused_ = false;

    XmlDocument::ParseError error;
    // A finished parse may still be a failure: refused_ covers a root that was turned down from
    // endElement, whose result doesn't stop the parser.
    if (XmlSaxParser::run(document_, fileName_, *this, error))
        return !refused_;
    if (error.code != 0) {
        fatalErrorCode_ = error.code;
        fatalErrorText_ = error.reason;
        char code[16];
        std::snprintf(code, sizeof(code), "%x", static_cast<unsigned>(fatalErrorCode_));
        XmlReport::line("openSAXReader: couldn't parse the given file " +
                        XmlReport::quoted(fileName_) + ": " + fatalErrorText_ + " 0x" + code);
    }
    return false;
}

// Handles the element noted before, which is the parent of this one, and then notes this one. For
// a root a with a child b holding text, the start of b handles a, the end of b handles b, and the
// end of a finds nothing pending. Names are kept without prefix, so "kx:Type" is later looked up
// as "Type". Returning false stops the parser.
bool ListXmlFile::startElement(std::string_view localName, std::string_view,
                               const std::vector<XmlSaxParser::Attribute>& attributes) {
    if (pending_ && !handlePending(false))
        return false;
    pending_ = true;
    pendingName_ = localName;
    attributes_.clear();
    for (const XmlSaxParser::Attribute& attribute : attributes)
        attributes_.emplace_back(attribute.localName, attribute.value);
    ++depth_;
    return true;
}

bool ListXmlFile::endElement() {
    // A failure at the end of an element does not end the reading.
    if (pending_)
        handlePending(true);
    // Lowered after handlePending, which needs the depth of the element that is ending.
    --depth_;
    return true;
}

void ListXmlFile::characters(std::string_view text) {
    // Indentation between elements arrives here too. Dropping it keeps pendingText_ empty for
    // elements without text, which both forms test.
    if (!isBlank(text))
        pendingText_.append(text);
}

// The pointer leads into attributes_ and holds until the next startElement clears them.
const std::string* ListXmlFile::attribute(const char* localName) const {
    for (const auto& [name, value] : attributes_)
        if (name == localName)
            return &value;
    return nullptr;
}

// ended is true when the element closes without a child element before it. The first call of a
// reading settles the form from the root's name: a VantrixTable root merely puts the target on the
// stack, while a free-form root goes on as an ordinary element into row 1 of the target.
bool ListXmlFile::handlePending(bool ended) {
    pending_ = false;
    if (firstElement_) {
        firstElement_ = false;
        current_ = target_;
        tableForm_ = pendingName_ == "VantrixTable";
        // Kept with the list after reading, where writeList uses it to choose the same form again.
        target_->setStateFlag(List::xmlListFlag, !tableForm_);
        if (tableForm_) {
            column_ = -1;
            row_ = -1;
            tableStack_.push_back({target_, -1, -1});
            return true;
        }
        // Free-form contents go into tables: a one-column list has no column for them.
        if (!target_->isTwoDimensional()) {
            XmlReport::line("openSAXReader: couldn't read the elements of " +
                            XmlReport::quoted(pendingName_) + " into a list of one column");
            // Also at the root's end, where a failure would not end the reading.
            refused_ = true;
            return false;
        }
        row_ = 1;
    }
    if (!tableForm_)
        return handleFreeElement(ended);
    return handleTableElement();
}

// Table form

bool ListXmlFile::handleTableElement() {
    // After this loop the stack has at most one entry per ancestor. VantrixTable, Table and Column
    // leave one each, so a Cell at depth 3 finds three and pops none. A second Column at depth 2
    // pops the first one's entry, which puts column_ back to 1, and then steps to 2. Leaving a
    // nested table pops several entries and ends at the outer list's position.
    while (tableStack_.size() > static_cast<std::size_t>(std::max(depth_, 0))) {
        const Position& position = tableStack_.back();
        current_ = position.table;
        column_ = position.column;
        row_ = position.row;
        tableStack_.pop_back();
    }
    List& table = *current_;
    if (pendingName_ == "Table")
        return handleTableStart();
    if (pendingName_ == "RowIndex" || pendingName_ == "ColumnIndex") {
        if (!isTableOrSequence(table))
            return false;
        const bool rows = pendingName_ == "RowIndex";
        ListFormat& format = *table.format();
        format.setFlags(format.flags() |
                        (rows ? ListFormat::rowIndexFlag : ListFormat::columnIndexFlag));
        // ColumnIndex starts at the corner when the row index is shown, matching writeIndexLine.
        // alongRow_ then makes its cells advance by column, while the cells of RowIndex advance by
        // row.
        column_ = rows ? 0 : (format.hasRowIndex() ? 0 : 1);
        row_ = rows ? 1 : 0;
        alongRow_ = !rows;
        if (const std::string* type = attribute("Type"))
            if (std::uint8_t code = typeOfKeyword(*type))
                table.formatColumn(rows ? 0 : -1, code, false, false);
        // Column 0 is what the next sibling gets back, so the first Column after an index line
        // becomes column 1.
        tableStack_.push_back({current_, 0, -1});
        return true;
    }
    if (pendingName_ == "Column") {
        ++column_;
        // A list that is neither table nor sequence has room for column 1 alone. The index is
        // checked before the column is formatted.
        if ((!isTableOrSequence(table) && column_ > 1) || !ListBounds::admitsColumn(column_))
            return false;
        row_ = 1;
        alongRow_ = false;
        if (const std::string* type = attribute("Type"))
            if (std::uint8_t code = typeOfKeyword(*type)) {
                table.formatColumn(column_, code, !table.isTwoDimensional(), false);
                if (code == ldtReal)
                    table.setColumnFormatString(column_, nullptr);
            }
        tableStack_.push_back({current_, column_, -1});
        return true;
    }
    if (pendingName_ == "Cell") {
        // An empty Cell sets nothing but still advances the position below, so gaps keep their
        // place. The text is cleared after setCellText because record.text points into it.
        if (!pendingText_.empty()) {
            if (column_ >= 0 && row_ >= 0) {
                List::CellText record;
                record.column = column_;
                record.row = row_;
                record.text = pendingText_.c_str();
                table.setCellText(record, false, false);
            }
            pendingText_.clear();
        }
        (alongRow_ ? column_ : row_) += 1;
    }
    return true;
}

// A Table at depth 1 describes the target itself. From depth 2 on it stands in for a cell of the
// current list, which must have a list type there, a valid position and room within its fixed
// size.
bool ListXmlFile::handleTableStart() {
    Position before{current_, column_, row_};
    List* table = current_;
    ListVar* variable = nullptr;
    const bool nested = depth_ >= 2;
    if (nested) {
        const std::uint8_t type = column_ >= 0 ? current_->format()->getColumnDataType(column_)
                                               : static_cast<std::uint8_t>(ldtNone);
        if (!isListTyped(type) || column_ < 0 || row_ < 0 ||
            current_->exceedsFixedSize(column_, row_))
            return false;
        Value cell;
        cell.setOwnedObject(Value::kindListVar, ListVar::withNewList(type, nullptr), true);
        current_->setCell(column_, row_, cell, false);
        // The cell is read back so that the following elements fill the list the cell really
        // holds. If it holds none, the table is refused.
        Value stored;
        current_->getCell(column_, row_, stored);
        variable = nestedVariable(stored);
        if (!variable)
            return false;
        table = variable->list();
        table->makeOwn(List::formatPart);
        (alongRow_ ? before.column : before.row) += 1;
    }
    // The nested list starts at column 0, so its first Column becomes 1. The saved position
    // already lies past the cell: for a nested table in row 3 it says row 4, where the outer
    // list's next Cell goes.
    current_ = table;
    column_ = 0;
    row_ = -1;
    applyTableAttributes(*table, variable);
    tableStack_.push_back(before);
    alongRow_ = false;
    return true;
}

// A dimension that is not a valid count is skipped and the format keeps its value; -1 is valid and
// means no fixed size. The name needs a variable, which handleTableStart passes for nested tables,
// so the one on the outermost Table is not applied.
void ListXmlFile::applyTableAttributes(List& table, ListVar* variable) {
    ListFormat& format = *table.format();
    if (const std::string* text = attribute("XDim"); text && table.dataType() == ldtTable)
        if (auto count = fixedCount(*text, ListBounds::maxColumn))
            format.setMaxColumn(*count);
    if (const std::string* text = attribute("YDim"))
        if (auto count = fixedCount(*text, ListBounds::maxRow))
            format.setMaxRow(*count);
    if (const std::string* name = attribute("Name"); name && variable)
        variable->setText(name->c_str(), 0);
}

// Free form

std::int32_t ListXmlFile::freeColumn(List& table, const std::string& name, bool append) {
    // Headers are looked up once per table and then kept by name. On duplicates try_emplace keeps
    // the leftmost column, and a column added with append doesn't replace it, so a later row
    // starts again at the first column of that name.
    auto [known, first] = columnsByName_.try_emplace(&table);
    auto& columns = known->second;
    if (first)
        for (std::int32_t column = 0; column <= lastHeaderOf(table); ++column)
            columns.try_emplace(freeHeader(table, column), column);
    if (!append)
        if (auto found = columns.find(name); found != columns.end())
            return found->second;
    // After the last column in use; the first column of a table without any is 1, or the row
    // index when it is shown.
    const std::int32_t last = std::max(lastHeaderOf(table), table.lastUsedColumn());
    const bool rowIndex = table.format()->hasRowIndex();
    // With last at 3 the new column is 4, with 0 it is 1, and below 0 it is 0 or 1 depending on
    // the row index.
    const std::int32_t column = last >= 1 ? last + 1 : (rowIndex && last < 0 ? 0 : 1);
    if (!ListBounds::admitsColumn(column)) {
        XmlReport::line("openSAXReader: couldn't add a column for " + XmlReport::quoted(name) +
                        ": the table has as many columns as a list can have");
        return -1;
    }
    ListFormat& format = *table.format();
    // Set before the name is used as a header, since freeHeader gives an empty text while the
    // column index is hidden.
    format.setFlags(format.flags() | ListFormat::columnIndexFlag);
    setString(table, column, 0, name);
    format.setMaxColumn(std::max(column, 1));
    columns.try_emplace(name, column);
    return column;
}

// Text goes into a cell of the current row, under the column named like the element. An element
// with attributes or children instead opens a new row in a list held by that cell, and that list
// becomes the current one until depth_ shows that its element is over.
bool ListXmlFile::handleFreeElement(bool ended) {
    while (parentStack_.size() > static_cast<std::size_t>(std::max(depth_, 0))) {
        current_ = parentStack_.back();
        parentStack_.pop_back();
        // Back in the parent, the row being filled is its last used one. The minimum of 1 keeps
        // elements out of the header row.
        row_ = std::max(current_->lastUsedRow(), 1);
    }
    List& table = *current_;
    std::int32_t column = freeColumn(table, pendingName_, false);
    if (column < 0)
        return false;
    if (!pendingText_.empty()) {
        Value cell;
        // A name repeated within a row gets a further column: of two elements a with texts 1 and
        // 2, the first fills column a and the second finds it taken and adds another column with
        // the same header.
        table.getCell(column, row_, cell);
        if (cell.getKind() != Value::kindVoid &&
            (column = freeColumn(table, pendingName_, true)) < 0)
            return false;
        setString(table, column, row_, pendingText_);
        pendingText_.clear();
        return true;
    }
    // An element with no text, attributes or children adds its column but no cell.
    if (ended && attributes_.empty())
        return true;
    Value cell;
    table.getCell(column, row_, cell);
    // A repeated element with attributes or children finds the list its predecessor made in this
    // cell and adds a row to it. After a first item in row 1, the second goes into row 2.
    List* nested = nestedVariable(cell) ? nestedVariable(cell)->list() : nullptr;
    if (!nested) {
        // The column takes the table type before a list is put into it. For the root this is also
        // the type writeList looks for in column 1 to choose free form.
        const std::uint8_t type = table.format()->getColumnDataType(column);
        if (type != ldtTable && type != ldtSequence)
            table.formatColumn(column, ldtTable, false, false);
        auto* made = new Table(nullptr, List::copyMode);
        ListVar* variable = ListVar::constructForList(made, true);
        variable->setText("X", 0);
        cell.setVoid();
        cell.setOwnedObject(Value::kindListVar, variable, true);
        table.setCell(column, row_, cell, false);
        Value stored;
        table.getCell(column, row_, stored);
        if (!nestedVariable(stored))
            return false;
        nested = nestedVariable(stored)->list();
        nested->makeOwn(List::formatPart);
        nested->format()->setFlags(nested->format()->flags() | ListFormat::columnIndexFlag);
    }
    // The parent is pushed as nested becomes current, so children, one level deeper, find it on
    // the stack.
    parentStack_.push_back(current_);
    current_ = nested;
    row_ = nested->lastUsedRow() + 1;
    for (const auto& [name, value] : attributes_) {
        const std::int32_t attributeColumn = freeColumn(*nested, name, false);
        if (attributeColumn < 0)
            return false;
        setString(*nested, attributeColumn, row_, value);
        // Marks the column so that writeFreeRow writes its values as attributes again and not as
        // child elements.
        nested->format()->setColumnXmlAttribute(attributeColumn, true);
    }
    return true;
}
