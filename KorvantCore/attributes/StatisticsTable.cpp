/*
 * Gathers the statistics of objects into a table and writes it as an HTML figure. A call to
 * appendStatisticsTable reads type, title and column selection from its arguments, takes or
 * creates the pending table, and has addObjectRows read the values through the objects' members.
 * Row n of values_ belongs to entry n - 1 of rowHeaders_ and, for types with a portion bar, of
 * portionBars_, so the three must grow together. A table whose definition collects stays pending
 * across calls, until a later call needs a different table or finishPending is called; other types
 * are written at once. The write step settles the shown columns first and hands the same list to
 * head and body, which keeps their columns aligned.
 */
#include "KorvantCore/attributes/StatisticsTable.h"

#include "KorvantCore/attributes/StatisticCaptionCache.h"
#include "KorvantCore/attributes/StatisticCellFormat.h"
#include "KorvantCore/attributes/StatisticTableDefinition.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableSection.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/StatisticValueNames.h"
#include "KorvantCore/attributes/TableReferences.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t consoleCategory = consolePrint;
// Column of a drain's type statistics that holds the basis of its time portions.
constexpr std::int32_t portionBasisColumn = 117;
// Type 16 divides these columns of the drain's totals by the basis.
constexpr std::int16_t cumulatedPortionColumns[] = {21, 25, 29, 33, 37, 41};
// A moving unit's label longer than this keeps "..." and its last characters.
constexpr std::size_t longLabel = 32;
// With the three dots in front, a cut label has 31 bytes, which is below longLabel.
constexpr std::size_t labelTail = 28;
// The part types of all drains, one column each.
constexpr int drainMatrixType = 17;
// The exporters' capacities and states, followed by the start of their statistics.
constexpr int exporterType = 33;
// A drain has the matrix's data when it has that of its cumulated statistics.
constexpr int drainCumulatedType = 16;
// Columns of a drain's type statistics: the part type's name and its count.
constexpr std::int32_t partTypeColumn = 1;
constexpr std::int32_t partCountColumn = 3;

// One slot for the whole program, shared by the static methods of the class. It is returned by
// reference so that callers can move the table out or put another in; an empty pointer means
// nothing is being gathered.
std::unique_ptr<StatisticsTable>& pendingTable() {
    static std::unique_ptr<StatisticsTable> table;
    return table;
}

// A leading percent sign marks an argument as a type name; the caller strips that sign before
// looking the name up.
bool isTypeName(const std::string& argument) {
    return !argument.empty() && argument[0] == '%';
}

bool isOneOf(int type, std::initializer_list<int> types) {
    for (int listed : types)
        if (listed == type)
            return true;
    return false;
}

// Types whose statistic is a table and whose rows are copied from it.
bool isTableValued(int type) {
    return isOneOf(type, {16, 18, 19, 31, 32});
}

// The units of these types are labelled by their origin and number.
bool labelsUnitsByNumber(int type) {
    return isOneOf(type, {14, 15, 23, 24, 25, 26, 27, 28, 29, 35});
}

// Reads the statistic through the object's members; false when the object has no such member.
bool readStatistic(NwObj& object, const char* valueName, int type, TransientObject& out) {
    // Clearing the result first keeps an earlier content of out from passing for this statistic
    // when the access stores nothing.
    out.setVoid();
    MemberAccess request;
    request.result = &out;
    // The exporter's statistics are the members of the node's exporter, the path "Exp" and the
    // value's name.
    if (StatisticTableSection::of(type).section == StatisticTableSection::exporterSection) {
        // The request takes the first step of the path as name and what follows it as rest. The
        // entry for the first step is the same for these sections, so it is made once and kept.
        static const ZYQ_TableString exporter("Exp");
        request.name = exporter.getEntry();
        request.rest = valueName;
        return object.accessMember(request);
    }
    // The table string must live until accessMember has returned, because the request holds the
    // entry taken from it.
    ZYQ_TableString name(valueName);
    request.name = name.getEntry();
    return object.accessMember(request);
}

// Plain rows treat an error like a missing value and leave the cell untouched. Rows copied from a
// table don't use this test, so an error found there is stored.
bool writesNothing(const TransientObject& value) {
    return value.getKind() == TransientObject::kindVoid ||
           value.getKind() == TransientObject::kindError;
}

bool isNumber(const TransientObject& value) {
    return TransientObject::isNumberKind(value.getKind());
}

// Valid only for values that passed isNumber. Integers are held apart from the other number kinds,
// so they need their own getter.
double numberOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

std::string textOf(const TransientObject& value) {
    std::string text;
    value.printOn(text);
    return text;
}

std::string nameOf(const NwObj* object) {
    const char* name = object ? object->getName() : nullptr;
    return name ? name : "";
}

// A unit with an origin is labelled by the origin's path and its own number, joined by a colon; a
// class, or a unit without an origin, has just its name.
std::string unitLabel(MatToken& unit) {
    std::string label;
    if (!unit.isClass() && unit.origin())
        label = unit.origin()->getPath().value_or("") + ":" + std::to_string(unit.number());
    else
        label = nameOf(&unit);
    // Lengths count bytes, and the limit itself is already too long: 31 bytes stay as they are, 32
    // are cut to 31, and 40 also give 31, the dots and the last 28. The end is kept because the
    // number that tells units of one origin apart stands there.
    if (label.size() >= longLabel)
        label = "..." + label.substr(label.size() - labelTail);
    return label;
}

// The label as a row index cell writes it: every blank a no-break space.
std::string withNoBreakSpaces(const std::string& text) {
    // The blank is replaced by the two UTF-8 bytes of the no-break space and not by an entity,
    // because the result still goes through appendEscaped, which would turn an entity into visible
    // text. "A B" grows from 3 to 4 bytes.
    std::string written;
    for (char byte : text) {
        if (byte == ' ')
            written += "\xC2\xA0";
        else
            written += byte;
    }
    return written;
}

// Serves both the corner of the head and the first cell of a body row. An object header without a
// label falls back to the target's name, while a text header without one stays blank. Captions
// keep their ordinary blanks, so they may wrap.
void writeRowIndexCell(HtmlTextBuffer& html, const StatisticTableRowHeader& header) {
    std::string text;
    switch (header.kind) {
    case StatisticTableRowHeader::caption:
        text = statisticCaption(header.captionNumber);
        break;
    case StatisticTableRowHeader::object:
        text = withNoBreakSpaces(header.label.empty() ? nameOf(header.target) : header.label);
        break;
    case StatisticTableRowHeader::text:
        text = withNoBreakSpaces(header.label);
        break;
    case StatisticTableRowHeader::empty:
        break;
    }
    html.append("<th class=\"statistics row index\"");
    if (header.rowSpan > 1)
        html.append(" rowspan=\"").appendDecimal(header.rowSpan).append("\"");
    html.append(">");
    // The flag is computed once and tested before and after the text, so that the closing tag is
    // written exactly when the link was opened.
    bool link = header.kind == StatisticTableRowHeader::object && header.target &&
                HtmlTextBuffer::linksEnabled();
    if (link)
        html.appendDialogLinkStart(header.target->getPath().value_or(""), true);
    html.appendEscaped(text);
    if (link)
        html.append("</a>");
    html.append("</th>");
}

// Must be paired with closeValueCell using the same kind, since a name cell is a th element and
// the others are td. A kind not listed here is laid out as a real number.
void openValueCell(HtmlTextBuffer& html, std::uint8_t cellKind) {
    switch (cellKind) {
    case TableAccessColumnHeader::cellName:
        html.append("<th class=\"statistics data cell name\" style=\"text-align: left;\">");
        return;
    case TableAccessColumnHeader::cellCentred:
        html.append("<td class=\"statistics data cell unknown\" style=\"text-align: center;\">");
        return;
    case TableAccessColumnHeader::cellInteger:
        html.append("<td class=\"statistics data cell integer\" style=\"text-align: right;\">");
        return;
    case TableAccessColumnHeader::cellTime:
        html.append("<td class=\"statistics data cell time\" style=\"text-align: right;\">");
        return;
    default:
        html.append("<td class=\"statistics data cell real\" style=\"text-align: right;\">");
    }
}

void closeValueCell(HtmlTextBuffer& html, std::uint8_t cellKind) {
    html.append(cellKind == TableAccessColumnHeader::cellName ? "</th>\n" : "</td>\n");
}

// For columns that have no leaf to tell the kind, such as the part type columns of the drain
// matrix: the layout follows the value itself. Kinds without a case, errors among them, get the
// layout of a real number.
std::uint8_t cellKindOfValue(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindInteger:
        return TableAccessColumnHeader::cellInteger;
    case TransientObject::kindTime:
        return TableAccessColumnHeader::cellTime;
    case TransientObject::kindString:
        return TableAccessColumnHeader::cellName;
    case TransientObject::kindVoid:
        return TableAccessColumnHeader::cellCentred;
    default:
        return TableAccessColumnHeader::cellReal;
    }
}

// A text that names an existing object is written as a link to it, showing the object's name or
// the shown text; any other text as the shown text.
void writeTextOrLink(HtmlTextBuffer& html, const std::string& text, bool showName,
                     const std::string& shown) {
    // An empty text skips the lookup and is written as an empty text.
    NwObj* object = text.empty() ? nullptr : PathVar::findObjectByPath(text.c_str());
    if (object)
        html.appendObjectLink(object, showName ? nameOf(object) : shown);
    else
        html.appendEscaped(shown);
}

// The leaf's text of a cell: percentages by the percentage format, the rest by the value's
// formatter; the formatters' own markup ("&nbsp;") stands as it is.
std::string leafText(const TableAccessColumnHeader& leaf, const TransientObject& value) {
    // The leaf's own percent format comes before the formatter tied to its value name. A void
    // percentage gives an empty text and never reaches the formatter.
    if (leaf.format == TableAccessColumnHeader::formatPercent)
        return value.getKind() == TransientObject::kindVoid
                   ? std::string()
                   : StatisticCellFormat::formatPercent(value);
    switch (StatisticValueNames::formatterOf(leaf.valueName)) {
    case StatisticValueNames::Formatter::percent:
        return StatisticCellFormat::formatPercent(value);
    case StatisticValueNames::Formatter::length:
        return StatisticCellFormat::formatLength(value);
    case StatisticValueNames::Formatter::value:
        break;
    }
    return StatisticCellFormat::formatStatisticValue(value);
}

// The leaf, not the value, decides the kind of cell and the format, so a column looks the same in
// its rows whatever kind of value one of them holds.
void writeLeafValueCell(HtmlTextBuffer& html, const TableAccessColumnHeader& leaf,
                        const TransientObject& value) {
    openValueCell(html, leaf.cellKind);
    std::string text = leafText(leaf, value);
    // Text leaves may name an object and are looked up as a path. The two placeholders contain an
    // entity and must go out unescaped, or the reader would see "&nbsp;" literally; other texts
    // come from values and have to be escaped.
    if (leaf.format == TableAccessColumnHeader::formatText)
        writeTextOrLink(html, text, true, text);
    else if (text == "&nbsp;" || text == "-&nbsp;")
        html.append(text);
    else
        html.appendEscaped(text);
    closeValueCell(html, leaf.cellKind);
}

// A header of the head over the shown columns it covers; nothing when it covers none.
void writeHeaderCell(HtmlTextBuffer& html, const TableColumnHeader& header,
                     const std::string& title, std::int32_t shownCount) {
    // The count is that of the shown columns and not the header's own span, so a group shrinks
    // with the selection and vanishes with its last shown column.
    if (shownCount == 0)
        return;
    html.append("<th class=\"statistics header");
    // The class words repeat the span attributes for style sheets. A header with rowSpan 1 over
    // three shown columns gets the class "statistics header colspan" and colspan="3".
    if (header.rowSpan != 1)
        html.append(" rowspan");
    if (shownCount >= 2)
        html.append(" colspan");
    html.append("\"");
    if (header.rowSpan != 1)
        html.append(" rowspan=\"").appendDecimal(header.rowSpan).append("\"");
    if (shownCount > 1)
        html.append(" colspan=\"").appendDecimal(shownCount).append("\"");
    if (!title.empty())
        html.append(" title=\"").appendEscaped(title).append("\"");
    html.append(">").appendEscaped(header.caption()).append("</th>\n");
}

bool isShown(const std::vector<std::int32_t>& shown, std::int32_t column) {
    return std::find(shown.begin(), shown.end(), column) != shown.end();
}

// How many of the columns first .. first + span - 1 are shown.
std::int32_t shownAmong(const std::vector<std::int32_t>& shown, std::int32_t first,
                        std::int32_t span) {
    // Column numbers start at 1. With columns 1, 3 and 4 shown, a span of 3 from column 2 covers
    // 2, 3 and 4 and gives 2.
    std::int32_t count = 0;
    for (std::int32_t column = first; column < first + span; ++column)
        count += isShown(shown, column) ? 1 : 0;
    return count;
}

// Goes by the English caption, whatever language is shown, and decides how the head is built. The
// column shift in shownColumns depends on namesRowsInFirstLeaf instead, which tests the cell kind;
// a new name leaf should be checked against both.
bool isNameLeaf(const TableAccessColumnHeader& leaf) {
    return std::strcmp(leaf.english, "Name") == 0;
}

} // namespace

// One object that may give rows. Statistics are read from object in any case; frame, when set, can
// replace it as the target of the row's header, so that the row links to the frame. The pointers
// are plain references and own nothing.
struct StatisticsTable::Candidate {
    NwObj* object;
    std::string label;
    NwObj* frame; // the frame whose statistics object this is, or null
};

// Lays out values_ with one column per leaf before any value arrives. Columns count from 1 in leaf
// order, so the leaf of column c is leaves[c - 1]; the storing and writing methods rely on this.
// The columns get their data types here because storeValue converts to them.
StatisticsTable::StatisticsTable(int type, std::string title, std::vector<std::string> selection)
    : type_(type), title_(std::move(title)), selection_(std::move(selection)),
      values_(std::make_unique<Table>(nullptr, List::copyMode)) {
    // The type's caption is needed only when no title was given; write chooses between the two by
    // the same test.
    if (title_.empty())
        caption_ = statisticCaption(StatisticTableType::of(type).caption);
    const StatisticTableDefinition& layout = definition();
    // The corner heads the row index column and spans as many head rows as the definition asks
    // for. A caption number of 0 leaves it blank. For types 18 and 19, addTableRows later replaces
    // it with the object.
    corner_.rowSpan = layout.rowIndexRows;
    corner_.kind =
        layout.rowIndexCaption ? StatisticTableRowHeader::caption : StatisticTableRowHeader::empty;
    corner_.captionNumber = layout.rowIndexCaption;
    std::vector<TableColumnSpec::Row> columns;
    std::int32_t column = 1;
    for (const TableAccessColumnHeader& leaf : layout.leaves)
        columns.push_back({column++, leaf.dataType(), -1, leaf.german, leaf.english, {}});
    TableColumnSpec(values_.get(), columns).apply();
}

StatisticsTable::~StatisticsTable() = default;

const StatisticTableDefinition& StatisticsTable::definition() const {
    return StatisticTableDefinition::of(type_);
}

// The slot keeps ownership. The pointer is null when nothing is gathered and must not be kept
// across calls that may finish or replace the table.
StatisticsTable* StatisticsTable::pending() {
    return pendingTable().get();
}

// The table is moved out before it is written, so the slot is empty afterwards even if writing
// fails. The result is 0 on success or when nothing was pending, otherwise a message number.
std::uint32_t StatisticsTable::finishPending(HtmlTextBuffer& html) {
    std::unique_ptr<StatisticsTable> table = std::move(pendingTable());
    return table ? table->write(html) : 0;
}

// Adds one object to a table. False means that no table could take the object; true does not
// promise output, because a collecting table is only extended and errors of the report or of
// writing are passed on through request.
bool StatisticsTable::appendStatisticsTable(NwObj* object, HtmlTextBuffer& html,
                                            const std::vector<std::string>& arguments,
                                            Request& request) {
    std::string typeName;
    bool typeGiven = false;
    std::string title;
    std::size_t counted = 0;
    // A column selection names the shown columns, not the title; the selection is what
    // follows the arguments counted as type or title.
    if (!arguments.empty()) {
        if (isTypeName(arguments[0])) {
            typeName = arguments[0].substr(1);
            typeGiven = true;
            counted = 1;
        } else if (!List::isHtmlColumnSelection(arguments[0])) {
            title = arguments[0];
            counted = 1;
        }
    }
    // Type and title may come in either order. A title followed by "%T", or "%T" followed by a
    // title, counts 2, so the selection starts at the third argument; "%T" followed by a selection
    // counts 1, and it starts at the second.
    if (arguments.size() >= 2) {
        if (isTypeName(arguments[1])) {
            typeName = arguments[1].substr(1);
            typeGiven = true;
            title = arguments[0];
            ++counted;
        } else if (!List::isHtmlColumnSelection(arguments[1])) {
            title = arguments[1];
            ++counted;
        }
    }
    // counted is at most 2 and grows only for arguments that exist, so the start cannot pass the
    // end; with nothing left the selection is empty.
    std::vector<std::string> selection(arguments.begin() + static_cast<std::ptrdiff_t>(counted),
                                       arguments.end());
    std::unique_ptr<StatisticsTable>& table = pendingTable();
    // Writes out the table gathered so far. A failure there concerns earlier objects, so it is
    // added to the report's errors and doesn't stop the work on the present one.
    auto closePending = [&] {
        if (std::uint32_t message = finishPending(html))
            request.reportErrors.push_back(message);
    };
    if (typeGiven) {
        int type = StatisticTableType::byName(typeName);
        // An unknown type name leaves the pending table alone. In a report it is recorded as an
        // error and the call counts as done; otherwise the caller gets the message and false, and
        // the console names the bad type.
        if (type == 0) {
            if (request.reportMode) {
                request.reportErrors.push_back(invalidArgumentMessage);
                return true;
            }
            request.message = invalidArgumentMessage;
            std::string line =
                "HTML generation: invalid statistical type/mode name: \"" + typeName + "\"";
            consoleWriteLine(line.c_str(), consoleCategory);
            return false;
        }
        // A pending table of the same type is continued, and then the title and selection of its
        // first call stay in force; those given now are not used. When the type differs, the old
        // table has to be written before the slot is assigned, because the assignment destroys it.
        if (!table || table->type() != type) {
            closePending();
            table = std::make_unique<StatisticsTable>(type, title, std::move(selection));
        }
    } else if (!table || !StatisticTableRules::tableAppliesTo(table->type(), object)) {
        // Their tables differ too much for a default: the type must be named.
        if (dynamic_cast<Drain*>(object) || dynamic_cast<NwBroker*>(object))
            return false;
        // The old table is written before the default type is looked up, so it is finished even
        // when the object turns out to have no default and the call returns false.
        closePending();
        int type = StatisticTableRules::defaultStatisticTableType(object);
        if (type == 0)
            return false;
        table = std::make_unique<StatisticsTable>(type, title, std::move(selection));
    }
    request.message = 0;
    request.type = table->type();
    if (!table->addObjectRows(object))
        return false;
    request.gathered = table->gathered();
    // A collecting table stays in the slot and waits for further objects.
    if (table->definition().collect)
        return true;
    // Moving the table out first leaves the slot empty, so the next call starts afresh whether or
    // not writing succeeds. A failure is reported both in the error list and as the request's
    // message, and the call still returns true.
    std::unique_ptr<StatisticsTable> finished = std::move(table);
    if (std::uint32_t message = finished->write(html)) {
        request.reportErrors.push_back(message);
        request.message = message;
    }
    return true;
}

// Counting the headers as well protects rows whose statistics were all void: with 3 headers and
// values only up to row 2, the next row is 4 and not 3. It must be called before the new row's
// header is pushed, or a row number would be skipped and headers and values would drift apart.
std::int32_t StatisticsTable::firstFreeRow() const {
    return std::max<std::int32_t>(values_->lastUsedRow(),
                                  static_cast<std::int32_t>(rowHeaders_.size())) +
           1;
}

// False comes only from a null object or a network without table references. Candidates that don't
// fit the type are passed over silently, so true can also mean that no row was added; gathered_
// tells the difference.
bool StatisticsTable::addObjectRows(NwObj* object) {
    std::vector<Candidate> candidates;
    if (auto* frame = dynamic_cast<Network*>(object)) {
        // A network stands for the objects its references lead to. They keep the network as frame
        // and bring their own labels.
        for (TableReference& reference : collectTableReferences(*frame))
            candidates.push_back({reference.object, std::move(reference.label), frame});
        if (candidates.empty())
            return false;
    } else if (object) {
        candidates.push_back({object, nameOf(object), nullptr});
    } else {
        return false;
    }
    // The matrix has columns that depend on the data, not just on the leaves, so it is filled by a
    // method of its own.
    if (type_ == drainMatrixType) {
        addDrainTypeMatrixRows(candidates);
        return true;
    }
    for (const Candidate& candidate : candidates) {
        if (!StatisticTableRules::tableAppliesTo(type_, candidate.object) ||
            !StatisticTableRules::objectHasTableData(type_, candidate.object))
            continue;
        // Set before the check for repeated classes, so an object whose class already has its row
        // still counts as gathered.
        gathered_ = true;
        NwObj* rowObject = candidate.frame ? candidate.frame : candidate.object;
        std::string label = candidate.label;
        // These types show one row per class. classesSeen_ belongs to the table and lasts across
        // calls, so further units of a class add nothing even if they come with a later object.
        // The header names the class, while the values are read from the first unit met.
        if (isOneOf(type_, {21, 22})) {
            NwObj* unitClass = StatisticTableRules::classOf(candidate.object);
            if (std::find(classesSeen_.begin(), classesSeen_.end(), unitClass) !=
                classesSeen_.end())
                continue;
            classesSeen_.push_back(unitClass);
            rowObject = unitClass;
            label = nameOf(unitClass);
        } else if (auto* unit = dynamic_cast<MatToken*>(candidate.object);
                   unit && labelsUnitsByNumber(type_)) {
            // The unit's own label replaces the one that came with the reference, since units of
            // one class can share a name.
            label = unitLabel(*unit);
        }
        if (isTableValued(type_))
            addTableRows(candidate, label);
        else
            addPlainRow(candidate, rowObject, label);
    }
    return true;
}

// Part type columns follow the leaves, with their names in row 0. An unknown name gets a new
// column at the right end: with one leaf and the names A and B in columns 2 and 3, asking for C
// adds and returns column 4. Columns are never reordered, so rows stored earlier stay valid.
std::int32_t StatisticsTable::partTypeColumnOf(const std::string& name) {
    std::int32_t leaves = static_cast<std::int32_t>(definition().leaves.size());
    // Before the first part type is added the last used column may lie below the leaves; taking
    // the larger number keeps new columns clear of them.
    std::int32_t last = std::max(values_->lastUsedColumn(), leaves);
    for (std::int32_t column = leaves + 1; column <= last; ++column) {
        TransientObject header;
        values_->getCell(column, 0, header);
        if (header.getKind() == TransientObject::kindString && header.getString() &&
            name == header.getString())
            return column;
    }
    std::int32_t added = last + 1;
    // The new column takes the data type of the drain's total in column 1, because the counts
    // stored in it are converted to the column's type.
    values_->setColumnDataType(added, values_->cellFormatType(1, 1));
    TransientObject header;
    header.setString(name.c_str());
    values_->setCell(added, 0, header, false);
    return added;
}

// Turns each drain's list of part types into a single row: the counts go to the column of their
// type and their total to column 1. Source rows A 3, B 5 and A 2 give A 5, B 5 and a total of 10.
// A drain without the statistics table gets no row at all, not even a header.
void StatisticsTable::addDrainTypeMatrixRows(const std::vector<Candidate>& candidates) {
    for (const Candidate& candidate : candidates) {
        if (!dynamic_cast<Drain*>(candidate.object) ||
            !StatisticTableRules::objectHasTableData(drainCumulatedType, candidate.object))
            continue;
        TransientObject statistic;
        const Table* source = nullptr;
        if (readStatistic(*candidate.object, "typeStatistics", type_, statistic))
            source = statistic.getTable();
        if (!source)
            continue;
        gathered_ = true;
        std::int32_t row = firstFreeRow();
        StatisticTableRowHeader header;
        header.kind = StatisticTableRowHeader::object;
        header.target = candidate.object;
        header.label = nameOf(candidate.object);
        rowHeaders_.push_back(std::move(header));
        std::int32_t total = 0;
        for (std::int32_t sourceRow = 1; sourceRow <= source->lastUsedRow(); ++sourceRow) {
            TransientObject name;
            TransientObject count;
            source->getCell(partTypeColumn, sourceRow, name);
            source->getCell(partCountColumn, sourceRow, count);
            // Tested before the column is looked up, so a row without an integer count cannot
            // create a part type column.
            if (count.getKind() != TransientObject::kindInteger)
                continue;
            std::int32_t column = partTypeColumnOf(textOf(name));
            TransientObject sum;
            // A part type may occur in several source rows, so the count is added to what the cell
            // already holds; a void cell counts as 0.
            values_->getCell(column, row, sum);
            std::int32_t before =
                sum.getKind() == TransientObject::kindInteger ? sum.getInteger() : 0;
            sum.setInteger(before + count.getInteger());
            values_->setCellConverted(column, row, sum);
            total += count.getInteger();
        }
        TransientObject all;
        // Written for every drain that got a row, so one without counted parts shows a total of 0.
        all.setInteger(total);
        values_->setCellConverted(1, row, all);
    }
}

// Values are converted to the column's data type. An error is stored as it is, since it has no
// meaning in that type.
void StatisticsTable::storeValue(std::int32_t column, std::int32_t row,
                                 const TransientObject& value) {
    if (value.getKind() == TransientObject::kindError)
        values_->setCell(column, row, value, false);
    else
        values_->setCellConverted(column, row, value);
}

// Adds one row with a column for each leaf, reading the leaves' values one by one from the
// candidate. rowObject serves only for the header and may be the frame or the class instead of the
// object read.
void StatisticsTable::addPlainRow(const Candidate& candidate, NwObj* rowObject,
                                  const std::string& label) {
    const StatisticTableDefinition& layout = definition();
    std::int32_t row = firstFreeRow();
    StatisticTableRowHeader header;
    header.kind = StatisticTableRowHeader::object;
    header.target = rowObject;
    header.label = label.empty() ? nameOf(rowObject) : label;
    rowHeaders_.push_back(std::move(header));
    // A portion bar is the last leaf if the type has one, so the values it is built from have been
    // read by the time the row is complete.
    bool barred = !layout.leaves.empty() && layout.leaves.back().isPortionBar();
    PortionBar bar;
    std::uint8_t chapter = StatisticTableSection::of(type_).chapter;
    std::int32_t column = 1;
    for (const TableAccessColumnHeader& leaf : layout.leaves) {
        // writeBodyRow draws the bar from portionBars_ and does not read this cell.
        if (leaf.isPortionBar()) {
            TransientObject empty;
            empty.setString("");
            values_->setCell(column++, row, empty, false);
            continue;
        }
        TransientObject value;
        if (readStatistic(*candidate.object, leaf.valueName, type_, value) &&
            !writesNothing(value)) {
            // The first column is no portion of the bar, except in type 1, where the bar starts
            // with it. Values that are not numbers are stored but add nothing to the bar.
            bool inBar = barred && (type_ == 1 || column >= 2);
            if (inBar && isNumber(value))
                bar.add(chapter, leaf.valueName, numberOf(value));
            storeValue(column, row, value);
        }
        // The column moves on even when nothing was stored; otherwise later values would land
        // under the wrong leaf.
        ++column;
    }
    // Pushed even if the bar is empty, so that bar n - 1 stays the one of row n.
    if (barred)
        portionBars_.push_back(std::move(bar));
    if (type_ == exporterType)
        addStatisticsStart(candidate, row);
}

// Adds the time at which the exporter's statistics began. An object that is no node, or has no
// exporter or no statistics, keeps its row without it.
void StatisticsTable::addStatisticsStart(const Candidate& candidate, std::int32_t row) {
    auto* node = dynamic_cast<Node*>(candidate.object);
    const ResExporter* exporter = node ? node->resourceExporter() : nullptr;
    const ExporterStatistics* statistics = exporter ? exporter->statistics() : nullptr;
    if (!statistics)
        return;
    // One column stays empty between the leaves and the start, under the head's last group.
    auto column = static_cast<std::int32_t>(definition().leaves.size()) + 2;
    // With 5 leaves the start goes to column 7 and column 6 stays empty. No leaf describes this
    // column, so its type is set here, before the first value is converted to it.
    if (values_->cellFormatType(column, row) != ldtTime)
        values_->setColumnDataType(column, ldtTime);
    TransientObject start;
    start.setNumber(TransientObject::kindTime, statistics->start());
    values_->setCellConverted(column, row, start);
}

// Here the statistic is a whole table, named by the first leaf; the leaves' columnIndex tells
// which of its columns to copy. The definition must therefore have at least one leaf. A statistic
// that can't be read or is no table adds no rows.
void StatisticsTable::addTableRows(const Candidate& candidate, const std::string& label) {
    const StatisticTableDefinition& layout = definition();
    const char* valueName = layout.leaves.front().valueName;
    TransientObject statistic;
    if (!readStatistic(*candidate.object, valueName, type_, statistic))
        return;
    const Table* source = statistic.getTable();
    if (!source)
        return;
    // The rows are headed by names from the source table, so the corner is the place that tells
    // whose statistics they are.
    if (type_ == 18 || type_ == 19) {
        corner_.kind = StatisticTableRowHeader::object;
        corner_.target = candidate.object;
        corner_.label = label.empty() ? nameOf(candidate.object) : label;
    }
    // Divides by the basis in the same source row: 30 over a basis of 120 gives 0.25. The result
    // is void if either value is no number or if the basis is no larger than 1e-6 in size, which
    // avoids a division by zero.
    auto portionOf = [&](const TransientObject& value, std::int32_t row, TransientObject& out) {
        TransientObject basis;
        source->getCell(portionBasisColumn, row, basis);
        out.setVoid();
        if (isNumber(basis) && std::fabs(numberOf(basis)) > 1e-6 && isNumber(value))
            out.setNumber(TransientObject::kindReal, numberOf(value) / numberOf(basis));
    };
    // The totals of the drain stand in row 1 of its table, so the object gets exactly one row,
    // headed by its frame if it has one. The portion columns are stored as quotients and the
    // others as read.
    if (type_ == 16) {
        std::int32_t row = firstFreeRow();
        StatisticTableRowHeader header;
        header.kind = StatisticTableRowHeader::object;
        header.target = candidate.frame ? candidate.frame : candidate.object;
        header.label = label;
        rowHeaders_.push_back(std::move(header));
        std::int32_t column = 1;
        for (const TableAccessColumnHeader& leaf : layout.leaves) {
            TransientObject value;
            source->getCell(leaf.columnIndex, 1, value);
            bool portion =
                std::find(std::begin(cumulatedPortionColumns), std::end(cumulatedPortionColumns),
                          leaf.columnIndex) != std::end(cumulatedPortionColumns);
            if (portion) {
                TransientObject divided;
                portionOf(value, 1, divided);
                // Without a usable basis this makes the value void, and the cell then stays empty
                // instead of showing the undivided time.
                value.assign(divided);
            }
            if (value.getKind() != TransientObject::kindVoid)
                storeValue(column, row, value);
            ++column;
        }
        return;
    }
    // The remaining types copy the source row by row. Source column 1 supplies the row's header,
    // which is why the loop over the leaves skips the first one.
    for (std::int32_t sourceRow = 1; sourceRow <= source->lastUsedRow(); ++sourceRow) {
        std::int32_t row = firstFreeRow();
        StatisticTableRowHeader header;
        header.kind = StatisticTableRowHeader::text;
        TransientObject name;
        source->getCell(1, sourceRow, name);
        header.label = textOf(name);
        rowHeaders_.push_back(std::move(header));
        // The first row copied for an object carries the object's path in column 1, which the leaf
        // loop leaves alone.
        if (type_ == 19 && sourceRow == 1) {
            TransientObject path;
            path.setString(candidate.object->getPath().value_or("").c_str());
            values_->setCell(1, row, path, false);
        }
        // Running total for type 18. A leaf with columnIndex -1 shows the sum of the portions
        // since the previous such leaf and restarts it: 0.25 and 0.5 followed by -1 give 0.75, and
        // the next group begins at 0. The order of the leaves therefore matters.
        double sum = 0;
        std::int32_t column = 1;
        for (const TableAccessColumnHeader& leaf : layout.leaves) {
            std::int32_t target = column++;
            if (target == 1)
                continue;
            TransientObject read;
            source->getCell(leaf.columnIndex, sourceRow, read);
            if (type_ != 18) {
                const TransientObject& value = read;
                if (value.getKind() != TransientObject::kindVoid)
                    storeValue(target, row, value);
                continue;
            }
            TransientObject value;
            if (leaf.columnIndex == -1) {
                value.setNumber(TransientObject::kindReal, sum);
                sum = 0;
            } else {
                portionOf(read, sourceRow, value);
                // Portions that could not be formed are left out of the sum. The others are always
                // of the real kind, so getNumber can be called directly.
                if (value.getKind() != TransientObject::kindVoid)
                    sum += value.getNumber();
            }
            if (value.getKind() != TransientObject::kindVoid)
                storeValue(target, row, value);
        }
    }
}

// Goes by the cell kind of the first leaf; such a leaf's names stand in the row index cells.
bool StatisticsTable::namesRowsInFirstLeaf() const {
    const StatisticTableDefinition& layout = definition();
    return !layout.leaves.empty() &&
           layout.leaves.front().cellKind == TableAccessColumnHeader::cellName;
}

// Fills columns with the numbers to show, counted from 1. A result other than 0 is the message for
// a bad selection.
std::uint32_t StatisticsTable::shownColumns(std::vector<std::int32_t>& columns) const {
    if (std::uint32_t message = values_->selectHtmlColumns(selection_, columns))
        return message;
    // The row names stand in the row index cells, not in a column 0.
    std::erase_if(columns, [](std::int32_t column) { return column < 1; });
    // Without a selection every leaf stands, even one whose cells all stayed empty.
    if (selection_.empty())
        for (auto column = static_cast<std::int32_t>(columns.size()) + 1;
             column <= static_cast<std::int32_t>(definition().leaves.size()); ++column)
            columns.push_back(column);
    if (!namesRowsInFirstLeaf() || columns.empty())
        return 0;
    // The list is moved as a whole so that its first entry becomes column 2, the one after the
    // names: 1, 2, 3 become 2, 3, 4, and 3, 5 become 2, 4. An entry can fall below 2 only if it is
    // smaller than the first one, and is then dropped.
    std::int32_t shift = 2 - columns.front();
    std::vector<std::int32_t> shifted;
    for (std::int32_t column : columns)
        if (column + shift >= 2)
            shifted.push_back(column + shift);
    columns = std::move(shifted);
    return 0;
}

std::uint32_t StatisticsTable::write(HtmlTextBuffer& html) const {
    // Rows of objects whose statistics were all void still stand as headers: no figure for them.
    if (values_->isDataEmpty())
        return 0;
    std::vector<std::int32_t> shown;
    // The selection is checked before anything is appended, so a bad one leaves no half-written
    // figure in the buffer.
    if (std::uint32_t message = shownColumns(shown))
        return message;
    html.append("<figure>\n<table class=\"")
        .append(StatisticTableType::of(type_).english)
        .append("\">\n");
    writeHead(html, shown);
    html.append("<tbody>\n");
    // The headers set the number of rows, not the last used row of values_, so trailing rows
    // without values are written too.
    auto rows = static_cast<std::int32_t>(rowHeaders_.size());
    for (std::int32_t row = 1; row <= rows; ++row)
        writeBodyRow(html, row, shown);
    html.append("</tbody>\n<tfoot></tfoot>\n</table>\n");
    html.appendFigureCaption(title_.empty() ? caption_ : title_);
    html.append("</figure>\n");
    return 0;
}

// True when the corner would only repeat the first leaf's caption. The head then omits the corner,
// and that leaf's header takes its place above the row index column. It needs a head of one row,
// hence no groups and a corner spanning a single row.
bool StatisticsTable::firstLeafHeadsRowIndex() const {
    const StatisticTableDefinition& layout = definition();
    return layout.groups.empty() && !layout.leaves.empty() && corner_.rowSpan == 1 &&
           corner_.kind == StatisticTableRowHeader::caption &&
           statisticCaption(corner_.captionNumber) == layout.leaves.front().caption();
}

// Writes the column elements and then the header cells, walking groups, leaves and part types in
// the same order both times. A change to which columns one pass skips must be made in the other as
// well, or widths and headers no longer match.
void StatisticsTable::writeHead(HtmlTextBuffer& html,
                                const std::vector<std::int32_t>& shown) const {
    const StatisticTableDefinition& layout = definition();
    bool skipsNameLeaf = !layout.leaves.empty() && isNameLeaf(layout.leaves.front());
    bool merged = firstLeafHeadsRowIndex();
    // The groups stand over the leaves after a name leaf, which the corner heads.
    const std::int32_t firstGroupColumn = skipsNameLeaf ? 2 : 1;
    // The first col element belongs to the row index column.
    html.append("<colgroup><col>");
    std::int32_t column = firstGroupColumn;
    if (!layout.groups.empty()) {
        for (const TableColumnHeader& group : layout.groups) {
            // The position advances by the group's full span, hidden columns included. A group of
            // span 3 from column 2 with only 2 and 4 shown counts 2, and the next group still
            // starts at 5.
            std::int32_t count = shownAmong(shown, column, group.columnSpan);
            column += group.columnSpan;
            if (count == 1)
                html.append("<col>");
            else if (count > 1)
                html.append("<colgroup span=\"").appendDecimal(count).append("\">");
        }
    } else {
        column = 1;
        for (const TableAccessColumnHeader& leaf : layout.leaves) {
            bool first = &leaf == &layout.leaves.front();
            // A first leaf that heads the row index column is left out, because that column
            // already has its col element.
            if (isShown(shown, column++) && !((skipsNameLeaf || merged) && first))
                html.append("<col>");
        }
    }
    std::vector<std::string> partTypes = partTypeNames();
    auto leaves = static_cast<std::int32_t>(layout.leaves.size());
    for (std::int32_t part = 1; part <= static_cast<std::int32_t>(partTypes.size()); ++part)
        if (isShown(shown, leaves + part))
            html.append("<col>");
    html.append("</colgroup>\n<thead>\n");
    html.append("<tr>\n");
    if (!merged)
        writeRowIndexCell(html, corner_);
    if (!layout.groups.empty()) {
        column = firstGroupColumn;
        for (const TableColumnHeader& group : layout.groups) {
            writeHeaderCell(html, group, group.title(),
                            shownAmong(shown, column, group.columnSpan));
            column += group.columnSpan;
        }
        // The groups fill the first head row and the leaves go into a second one; a corner
        // spanning two rows reaches down beside both.
        html.append("</tr>\n<tr>\n");
    }
    column = 1;
    for (const TableAccessColumnHeader& leaf : layout.leaves) {
        bool first = &leaf == &layout.leaves.front();
        std::int32_t count = isShown(shown, column++) ? 1 : 0;
        // The corner already heads the names. The column counter was advanced before this, so the
        // following leaves keep their numbers.
        if (skipsNameLeaf && first)
            continue;
        // The leaf that heads the row index column stands whatever the selection.
        writeHeaderCell(html, leaf, leaf.title(), merged && first ? 1 : count);
    }
    for (std::int32_t part = 1; part <= static_cast<std::int32_t>(partTypes.size()); ++part)
        if (isShown(shown, leaves + part))
            html.append("<th class=\"statistics header cell\">")
                .appendEscaped(partTypes[static_cast<std::size_t>(part - 1)])
                .append("</th>");
    html.append("</tr>\n</thead>\n");
}

// Entry i names column leaves + 1 + i. Types other than the matrix give an empty list even if they
// use columns beyond the leaves, as the exporters' start does, so the head adds no cells for
// those.
std::vector<std::string> StatisticsTable::partTypeNames() const {
    std::vector<std::string> names;
    if (type_ != drainMatrixType)
        return names;
    auto leaves = static_cast<std::int32_t>(definition().leaves.size());
    for (std::int32_t column = leaves + 1; column <= values_->lastUsedColumn(); ++column) {
        TransientObject header;
        values_->getCell(column, 0, header);
        names.push_back(textOf(header));
    }
    return names;
}

// Writes a cell of a column beyond the leaves, where the value alone decides layout and text.
void StatisticsTable::writePlainValueCell(HtmlTextBuffer& html, const TransientObject& value) {
    std::uint8_t kind = cellKindOfValue(value);
    openValueCell(html, kind);
    if (value.getKind() == TransientObject::kindVoid) {
        html.append("-&nbsp;");
    } else if (value.getKind() == TransientObject::kindError) {
        // The text comes from the model, as a message or a method's result.
        std::string text = StatisticCellFormat::cutText(value);
        if (text.empty())
            html.append("-&nbsp;");
        else
            html.appendEscaped(text);
    } else {
        // Any value but a text shows at most 80 characters; the whole text finds its object.
        std::string text = textOf(value);
        std::string shown = value.getKind() == TransientObject::kindString
                                ? text
                                : StatisticCellFormat::cutText(value);
        // A text with a colon, such as a path with a unit's number, is shown in full, because the
        // object's name alone would lose the number; without a colon the link shows the name.
        writeTextOrLink(html, text, text.find(':') == std::string::npos, shown);
    }
    closeValueCell(html, kind);
}

// Rows count from 1, the header and bar vectors from 0. The row must have a header, as the vector
// is indexed without a check.
void StatisticsTable::writeBodyRow(HtmlTextBuffer& html, std::int32_t row,
                                   const std::vector<std::int32_t>& shown) const {
    const StatisticTableDefinition& layout = definition();
    html.append("<tr>\n");
    writeRowIndexCell(html, rowHeaders_[static_cast<std::size_t>(row - 1)]);
    std::size_t barIndex = 0;
    // Rows past the last bar use the last one: with 2 bars, row 5 takes index 1.
    if (!portionBars_.empty())
        barIndex =
            std::min<std::size_t>(static_cast<std::size_t>(row - 1), portionBars_.size() - 1);
    auto leaves = static_cast<std::int32_t>(layout.leaves.size());
    for (std::int32_t column : shown) {
        // Columns past the leaves hold part type counts or the start of the exporter's statistics.
        // This test must come first, because leaves has no entry for them.
        if (column > leaves) {
            TransientObject value;
            values_->getCell(column, row, value);
            if (value.getKind() != TransientObject::kindVoid)
                writePlainValueCell(html, value);
            continue;
        }
        const TableAccessColumnHeader& leaf = layout.leaves[static_cast<std::size_t>(column - 1)];
        if (leaf.isPortionBar()) {
            openValueCell(html, leaf.cellKind);
            if (barIndex < portionBars_.size())
                portionBars_[barIndex].writeTo(html);
            closeValueCell(html, leaf.cellKind);
            continue;
        }
        TransientObject value;
        values_->getCell(column, row, value);
        if (value.getKind() == TransientObject::kindVoid)
            continue;
        writeLeafValueCell(html, leaf, value);
    }
    html.append("</tr>\n");
}
