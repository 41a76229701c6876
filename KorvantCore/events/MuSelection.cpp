/*
 * Turns a table of unit kinds into entries and lets a strategy, random or percentage, choose the
 * row of the next unit. The create functions set the column layout and the strategy, readTable
 * fills the entries and prepares the strategy, and nextEntry asks it for a row and finds the
 * entry. built_ is true only after a complete reading, and without it nextEntry chooses nothing.
 * After readFrom, resolveLinks has to turn the saved numbers into objects, and readTable has to
 * run before the next choice.
 */
#include "KorvantCore/events/MuSelection.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/MuSelectionPercentStrategy.h"
#include "KorvantCore/events/MuSelectionRandomStrategy.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Both keywords are part of the saved format: writeTo puts one in front and readFrom chooses the
// strategy by it.
constexpr const char* randomKeyword = "empiricalGenerator";
constexpr const char* percentKeyword = "percentageSelection";

// The cell with a formula replaced by its result; `formulas` is raised by a formula cell.
void readCell(List& table, std::int32_t column, std::int32_t row, TransientObject& value,
              bool& formulas) {
    // The flag is only ever raised here, so one formula anywhere marks the whole reading;
    // readTable lowers it before the first row.
    table.getCell(column, row, value);
    if (value.getKind() == TransientObject::kindFormula) {
        formulas = true;
        table.getEvaluatedCell(column, row, value);
    }
}

// The unit class a cell names: an object, or a path or a path text seen from where the table
// lies; null when it names no moving-unit class.
NwObj* unitClassOf(const List& table, const TransientObject& value) {
    NwObj* object = nullptr;
    if (value.getKind() == TransientObject::kindString) {
        PathVar path;
        path.assignText(value.getString());
        NwObj* owner = table.owner();
        object = path.resolveObject(owner ? owner->location() : nullptr);
    } else {
        object = table.objectNamedBy(value);
    }
    return object && object->isKindOf(MatToken::Class()) ? object : nullptr;
}

bool isNumber(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ||
           value.getKind() == TransientObject::kindReal;
}

double numberOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

// A real truncated toward zero within the 32-bit range, else 0.
std::int32_t truncated(double value) {
    // The limits lie one beyond the range because truncation comes afterwards: -2147483648.9 still
    // gives -2147483648. A NaN fails both comparisons and gives 0, so the cast never meets a value
    // it cannot hold.
    if (!(value > std::numeric_limits<std::int32_t>::min() - 1.0 &&
          value < std::numeric_limits<std::int32_t>::max() + 1.0))
        return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

// The type of column 3 decides the layout: when it is neither integer nor real, setLayout takes
// that column for the name.
bool MuSelection::hasNumberColumn(List& table) {
    if (table.columnCount() < 3 || !table.format())
        return false;
    const std::uint8_t type = table.format()->getColumnDataType(3);
    return type == ldtInteger || type == ldtReal;
}

MuSelection::~MuSelection() {
    destroy();
    setTable(nullptr);
}

void MuSelection::createRandomMuSelection(MuSelection& selection, const NwObj& source, List& table,
                                          const EventCtl* controller, std::uint32_t seedNumber,
                                          std::uint32_t& message) {
    selection.destroy();
    selection.setLayout(randomKind, hasNumberColumn(table));
    auto strategy = std::make_unique<MuSelectionRandomStrategy>(table, message);
    strategy->seed(controller, seedNumber);
    // The strategy has to be in place before readTable, which prepares it from the finished
    // entries.
    selection.strategy_ = std::move(strategy);
    const std::uint32_t read = selection.readTable(table, &source);
    // A message already present is kept; the one from the reading only fills a gap.
    if (message == 0)
        message = read;
}

void MuSelection::createPercentMuSelection(MuSelection& selection, const NwObj& source, List& table,
                                           bool batch, std::uint32_t& message) {
    selection.destroy();
    selection.setLayout(percentKind, true);
    selection.strategy_ = std::make_unique<MuSelectionPercentStrategy>(batch);
    message = selection.readTable(table, &source);
}

// With a number column the columns are unit, portion, number, name, attributes; without it, name
// and attributes move up to 3 and 4, and numberColumn_ 0 makes readRow count one unit per row.
void MuSelection::setLayout(std::int32_t kind, bool numberColumn) {
    strategyKind_ = kind;
    muColumn_ = 1;
    frequencyColumn_ = 2;
    numberColumn_ = numberColumn ? 3 : 0;
    nameColumn_ = numberColumn ? 4 : 3;
    attributesColumn_ = numberColumn ? 5 : 4;
}

List* MuSelection::table() const {
    // Only lists are ever linked.
    return table_ ? static_cast<List*>(table_->getOLObject()) : nullptr;
}

void MuSelection::setTable(List* table) {
    // The new link is fetched before the old one is given back; a null table just drops the old
    // link.
    if (ObjLink* old = std::exchange(table_, table ? table->getObjLink() : nullptr))
        old->forgetIt();
}

std::uint32_t MuSelection::readTable(List& table, const NwObj* source) {
    // The entries are reused only for the same table, completely read, unchanged and free of
    // formulas, since a formula's result can change while its cell does not.
    if (this->table() != &table)
        setTable(&table);
    else if (built_ && !formulas_ && (table.changeMarks() & tableChangedMark) == 0)
        return 0;
    // Cleared before the first exit, so that an empty table or a bad row leaves the selection
    // without a choice.
    built_ = false;
    const std::int32_t rows = table.lastUsedRow();
    if (rows <= 0)
        return emptyTableMessage;
    // The current index stays: a row under way goes on in the entries read again.
    entries_.clear();
    entries_.reserve(static_cast<std::size_t>(rows));
    formulas_ = false;
    for (std::int32_t row = 1; row <= rows; ++row)
        if (std::uint32_t message = 0; !readRow(table, row, message))
            return message;
    entries_.shrink_to_fit();
    if (strategy_)
        strategy_->prepare(*this, source);
    built_ = true;
    // With formulas the mark may stay, as the next call reads the table again anyway.
    if (!formulas_)
        table.setChangeMarks(table.changeMarks() & ~tableChangedMark);
    return 0;
}

// Returns false only together with a message. A row without a unit class, portion or units is
// passed over with true, so the entries can have gaps in their row numbers.
bool MuSelection::readRow(List& table, std::int32_t row, std::uint32_t& message) {
    TransientObject cell;
    readCell(table, muColumn_, row, cell, formulas_);
    NwObj* unitClass = unitClassOf(table, cell);
    if (!unitClass)
        return true;

    readCell(table, frequencyColumn_, row, cell, formulas_);
    if (cell.getKind() == TransientObject::kindVoid)
        return true;
    if (!isNumber(cell)) {
        message = invalidPortionMessage;
        return false;
    }
    const double portion = numberOf(cell);
    // A negative portion is an error for percentages only; the random kind passes over the row
    // like one with portion 0.
    if (portion < 0 && strategyKind_ == percentKind) {
        message = negativePortionMessage;
        return false;
    }
    if (portion <= 0)
        return true;

    std::int32_t number = 1;
    if (numberColumn_ != 0) {
        readCell(table, numberColumn_, row, cell, formulas_);
        if (cell.getKind() == TransientObject::kindInteger) {
            number = cell.getInteger();
        } else if (cell.getKind() == TransientObject::kindReal) {
            // 2.7 counts as 2 units, while 0.5 and a value beyond the 32-bit range become 0 and
            // drop the row.
            number = truncated(cell.getNumber());
        } else if (cell.getKind() != TransientObject::kindVoid) {
            message = invalidNumberMessage;
            return false;
        }
        if (number < 0) {
            message = negativeNumberMessage;
            return false;
        }
        if (number == 0)
            return true;
    }

    // Only a table of the cell's own goes with the new units; it belongs where the unit-kind
    // table does.
    table.getCell(attributesColumn_, row, cell);
    // The kind is tested before the list is fetched. The cell was read without evaluation, so a
    // formula here yields no attributes.
    const std::uint8_t kind = cell.getKind();
    List* attributes = kind == TransientObject::kindListVar || kind == TransientObject::kindList ||
                               kind == TransientObject::kindDetachedListVar
                           ? cell.getList()
                           : nullptr;
    // A table that something else refers to as well is left out, since the entry would otherwise
    // change the owner of a shared table.
    if (attributes && (attributes->getClass() != Table::Class() || attributes->refCount() > 1))
        attributes = nullptr;
    if (attributes)
        attributes->setOwner(table.owner());

    // An empty text counts as no name.
    readCell(table, nameColumn_, row, cell, formulas_);
    std::optional<std::string> name;
    if (cell.getKind() == TransientObject::kindString && cell.getString() && *cell.getString())
        name = cell.getString();

    entries_.emplace_back(row, number, portion, unitClass, std::move(name), attributes);
    return true;
}

// The pointer leads into entries_ and holds only until the entries are read again or destroyed.
const MuSelectionEntry* MuSelection::nextEntry() {
    current_ = -1;
    // A reading that stopped chooses nothing until the table is read again.
    const std::int32_t row = built_ && strategy_ ? strategy_->selectRow() : 0;
    if (row <= 0 || entries_.empty())
        return nullptr;
    // The entries are in row order and most rows are used: the row's entry is usually at its
    // row's index.
    if (const auto at = static_cast<std::size_t>(row - 1);
        at < entries_.size() && entries_[at].row() == row) {
        // If no row before it was passed over, row 3 is at index 2. If row 2 was, row 3 is at
        // index 1, this test fails and the search below finds it.
        current_ = row - 1;
        return &entries_[at];
    }
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].row() == row) {
            current_ = static_cast<std::int32_t>(i);
            return &entries_[i];
        }
    return nullptr;
}

void MuSelection::reseed(const EventCtl* controller, std::uint32_t seedNumber) {
    // The kind vouches for the cast, and the pointer is tested as well because destroy drops the
    // strategy but leaves the kind.
    if (strategyKind_ == randomKind && strategy_)
        static_cast<MuSelectionRandomStrategy&>(*strategy_).seed(controller, seedNumber);
}

void MuSelection::seedFromNumber(std::uint32_t seedNumber) {
    if (strategyKind_ == randomKind && strategy_)
        static_cast<MuSelectionRandomStrategy&>(*strategy_).seedFromNumber(seedNumber);
}

bool MuSelection::readFrom(ObjFileReader& reader) {
    const char* keyword = reader.peekKeyword();
    std::unique_ptr<MuSelectionStrategy> strategy;
    std::int32_t kind = noStrategy;
    if (std::strcmp(keyword, randomKeyword) == 0) {
        kind = randomKind;
        strategy = std::make_unique<MuSelectionRandomStrategy>();
    } else if (std::strcmp(keyword, percentKeyword) == 0) {
        kind = percentKind;
        strategy = std::make_unique<MuSelectionPercentStrategy>(false);
    } else {
        // The keyword is still unread at this point and the selection untouched, so the caller can
        // try something else.
        return false;
    }
    reader.consumeKeyword();
    destroy();
    setTable(nullptr);
    setLayout(kind, true);
    strategy->readFrom(reader);
    strategy_ = std::move(strategy);
    current_ = -1;
    // The short form that writeTo gives without full ends here, with no entries and no table.
    if (reader.atLineEnd())
        return true;
    current_ = std::max(reader.readInt(), -1);
    if (reader.atLineEnd())
        return true;
    // No more entries than the line holds, whatever the count says.
    const std::int32_t count = reader.readInt();
    for (std::int32_t i = 0; i < count && !reader.atLineEnd(); ++i) {
        const std::int32_t row = reader.readInt();
        const std::int32_t number = reader.readInt();
        const double portion = reader.readDouble();
        const char* text = reader.readString();
        std::optional<std::string> name;
        if (text)
            name = text;
        // Read into a variable first because the order in which arguments are evaluated is not
        // fixed; a second read in the call below could swap the two numbers.
        const std::uint64_t unitClass = reader.readHex64();
        entries_.emplace_back(row, number, portion, std::move(name), unitClass, reader.readHex64());
    }
    if (!reader.atLineEnd())
        savedTable_ = reader.readHex64();
    // The strategy is prepared again from the table before its next choice: the counts and
    // the stream go on as they were.
    built_ = false;
    return true;
}

// The order of the fields is the one readFrom expects, and full adds the entries and the table.
void MuSelection::writeTo(ObjFileWriter& writer, bool full) const {
    writer.writeKeyword(strategyKind_ == randomKind ? randomKeyword : percentKeyword);
    if (strategy_)
        strategy_->writeTo(writer);
    writer.writeSpacedInt(current_);
    if (!full)
        return;
    writer.writeSpacedInt(count());
    for (const MuSelectionEntry& entry : entries_)
        writeEntry(writer, entry);
    writer.writeObjectRef(table());
}

void MuSelection::writeEntry(ObjFileWriter& writer, const MuSelectionEntry& entry) const {
    writer.writeSpacedInt(entry.row());
    writer.writeSpacedInt(entry.number());
    writer.writeSpacedDouble(entry.portion());
    writer.writeString(entry.name());
    writer.writeObjectRef(entry.unitClass());
    writer.writeObjectRef(entry.attributeTable());
}

void MuSelection::resolveLinks() {
    for (MuSelectionEntry& entry : entries_)
        entry.resolveLinks();
    // Taking the number out makes a second call harmless to a table linked since.
    const std::uint64_t number = std::exchange(savedTable_, 0);
    if (number == 0)
        return;
    // The range is tested before the narrowing to int, which could otherwise turn a large number
    // into that of another object.
    Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    auto* table = dynamic_cast<List*>(found);
    // An object that is missing and one that is not a list are reported alike, and the selection
    // is then left without a table.
    if (!table)
        reportMissingRelocation(number);
    setTable(table);
}

// The table link and the kind stay as they are; the destructor and readFrom drop the link
// themselves.
void MuSelection::destroy() {
    entries_.clear();
    strategy_.reset();
    built_ = false;
    current_ = -1;
}

std::size_t MuSelection::memUsage() const {
    // Capacity is counted, not size, because reserved entries take up memory too.
    std::size_t size = sizeof(*this) + entries_.capacity() * sizeof(MuSelectionEntry);
    for (const MuSelectionEntry& entry : entries_)
        size += entry.name() ? std::strlen(entry.name()) + 1 : 0;
    return size + (strategy_ ? strategy_->memUsage() : 0);
}
