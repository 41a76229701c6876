/*
 * Turns a data cell into an attribute by combining the object named in its row header with the
 * attribute name of its column, then reads or writes that attribute instead of the stored cell.
 * checkCells records in states_ which cells can be reached and, in Watch mode, registers
 * observers, whose ids watchedCells_ maps back to cells. These records go by cell position, so
 * they have to be rebuilt when rows move, and stopWatching must run before they are discarded.
 * storeCellValues and writeCellsToObjects carry values between the objects and the stored cells,
 * the latter by switching live_ off for the moment of reading.
 */
#include "KorvantCore/attributes/AttributeList.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/AttributeCellEdit.h"
#include "KorvantCore/attributes/AttributeCellText.h"
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/attributes/AttributeListEditor.h"
#include "KorvantCore/attributes/AttributePath.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/CellBlock.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

XQHRuntimeClass AttributeList::myXQHRuntimeClass = {&List2D::myXQHRuntimeClass, 0, 0,
                                                    "AttributeList", sizeof(AttributeList)};

namespace {

constexpr std::uint8_t editable = 1;
constexpr std::uint8_t readOnly = 2;
// The list-wide permission sits in the top two bits of the format flags: editable gives 1 << 6 =
// 0x40, read-only 2 << 6 = 0x80.
constexpr std::uint8_t permissionBits = 0xC0;
constexpr int permissionShift = 6;
// The list's edit bits while the user may edit its cells.
constexpr std::uint8_t editBits = 2;

} // namespace

// The attributes table and the observations of the prototype are not taken over. A copy observes
// nothing until its own checkCells runs.
AttributeList::AttributeList(const AttributeList* prototype, int creationMode)
    : List2D(prototype, creationMode, ldtTable) {
    if (prototype) {
        mode_ = prototype->mode_;
        objectRepresentation_ = prototype->objectRepresentation_;
        attributeRepresentation_ = prototype->attributeRepresentation_;
    }
    // A shell gets store and format from its reader.
    if (creationMode == shell)
        return;
    formatAsBuilt();
}

AttributeList* AttributeList::fromTable(const List& table) {
    auto* list = new AttributeList(nullptr, copyMode);
    copyView(table, *list);
    // copyView has just overwritten the format with that of the table, so the index lines, the
    // first column types and the permission have to be set again.
    list->formatAsBuilt();
    return list;
}

void AttributeList::copyView(const List& from, List& to) {
    from.copyFormatTo(to);
    TransientObject cell;
    const std::int32_t columns = from.columnExtent();
    const std::int32_t rows = from.rowExtent();
    for (std::int32_t column = 0; column < columns; ++column)
        for (std::int32_t row = 0; row < rows; ++row) {
            from.getCell(column, row, cell);
            // Void cells are passed over, so a cell that the target already holds at such a place
            // stays.
            if (cell.getKind() != TransientObject::kindVoid)
                to.setCell(column, row, cell, false);
        }
}

// Flags are added to those present, and columns from 2 on keep their types. The closing setMode
// puts the permission for the current mode into the format.
void AttributeList::formatAsBuilt() {
    if (ListFormat* own = format())
        own->setFlags(static_cast<std::uint8_t>(own->flags() | ListFormat::columnIndexFlag |
                                                ListFormat::rowIndexFlag |
                                                ListFormat::showTypeFlag));
    // The row names are the objects' paths.
    formatColumn(0, ldtObject, false, false);
    formatColumn(1, ldtString, false, false);
    setMode(mode_);
}

// The observed objects hold this list as an observer, so it must be deregistered before it goes
// away.
AttributeList::~AttributeList() {
    stopWatching();
}

const XQHRuntimeClass* AttributeList::getClass() const {
    return &myXQHRuntimeClass;
}

AttributeList* AttributeList::createFromStream(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "attributeList") != 0)
        return nullptr;
    reader.consumeKeyword();
    auto* list = new AttributeList(nullptr, shell);
    list->readFrom(reader);
    return list;
}

bool AttributeList::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("attributeList");
    const bool written = List2D::writeTo(writer);
    // readFrom must know these keywords by the same spelling, otherwise it passes them on to
    // List2D.
    const std::pair<const char*, int> settings[] = {{"mode", static_cast<int>(mode_)},
                                                    {"showObject", objectRepresentation_},
                                                    {"showAttribute", attributeRepresentation_}};
    for (const auto& [keyword, number] : settings) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(number);
    }
    writer.endBlock();
    return written;
}

int AttributeList::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        // A keyword outside this set is left unconsumed for List2D::readFrom. The number after
        // "firstAttr3DCol" is read and dropped, which keeps the reader in step with the block.
        if (key != "mode" && key != "showObject" && key != "showAttribute" &&
            key != "firstAttr3DCol") {
            List2D::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        const int number = reader.readInt();
        // A number out of range leaves mode_ alone, while the other two settings are masked: a
        // showObject of 6 becomes 6 & 3 = 2.
        if (key == "mode" && number >= 1 && number <= 3)
            mode_ = static_cast<Mode>(number);
        else if (key == "showObject")
            objectRepresentation_ = static_cast<std::uint8_t>(number & 3);
        else if (key == "showAttribute")
            attributeRepresentation_ = static_cast<std::uint8_t>(number & 1);
    }
    // Applied after the loop, because the permission is kept in the format, which a shell receives
    // only while its block is read.
    setMode(mode_);
    return 1;
}

// Entering Watch mode does not start the observation; that takes a call of checkCells. mode_ is
// assigned last because the first test needs the old mode.
void AttributeList::setMode(Mode mode) {
    if (mode_ == Mode::watch && mode != Mode::watch)
        stopWatching();
    if (ListFormat* own = format()) {
        const std::uint8_t permission = mode == Mode::edit ? editable : readOnly;
        // The other flag bits survive: 0x85 set to Edit becomes 0x05 | 0x40 = 0x45.
        own->setFlags(static_cast<std::uint8_t>((own->flags() & ~permissionBits) |
                                                (permission << permissionShift)));
    }
    setEditMode(mode == Mode::edit ? editBits : 0);
    mode_ = mode;
}

// A header that is not a path, such as plain text, names no object, and the cells of its row then
// resolve to no attribute.
NwObj* AttributeList::rowObject(std::int32_t row) const {
    TransientObject header;
    getCell(0, row, header);
    return header.getKind() == TransientObject::kindPathVar ? objectNamedBy(header) : nullptr;
}

AttributeExplorer* AttributeList::explorer() const {
    NwObj* object = owner();
    return object && object->isKindOf(AttributeExplorer::Class())
               ? static_cast<AttributeExplorer*>(object)
               : nullptr;
}

std::string AttributeList::columnAttributeName(std::int32_t column) const {
    const AttributeExplorer* shown = explorer();
    const List* attributes = attributes_;
    // A table set by setAttributesTable takes precedence over the one of the explorer.
    if (!attributes && shown)
        attributes = shown->attributesTable();
    if (!attributes)
        return {};
    TransientObject name;
    attributes->getCell(1, column, name);
    return name.getKind() == TransientObject::kindString && name.getString() ? name.getString()
                                                                             : std::string();
}

// A list without row names or without column headers (a file may hold one) has no data area.
std::int32_t AttributeList::dataColumns() const {
    return std::max(columnExtent() - 1, 0);
}

std::int32_t AttributeList::dataRows() const {
    return std::max(rowExtent() - 1, 0);
}

// Null for headers, for cells outside the area last checked and before the first checkCells. The
// layout is row by row: with 4 columns, column 2 of row 3 is at 2 * 4 + 1 = 9. stateColumns_ is
// used rather than the present column count, so that the index fits states_ as it was built.
const AttributeList::CellState* AttributeList::state(std::int32_t column, std::int32_t row) const {
    if (column < 1 || row < 1 || column > stateColumns_)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(row - 1) * stateColumns_ + (column - 1);
    return index < states_.size() ? &states_[index] : nullptr;
}

void AttributeList::setRepresentations(std::uint8_t object, std::uint8_t attribute) {
    objectRepresentation_ = static_cast<std::uint8_t>(object & 3);
    attributeRepresentation_ = static_cast<std::uint8_t>(attribute & 1);
}

// Representation 1 shows the name, any other value except 0 the label. An object that is no icon
// has no label here, so false sends the caller back to the stored path.
bool AttributeList::showsRowObject(CellText& record, TransientObject& value) {
    if (record.column != 0 || record.row < 1 || objectRepresentation_ == 0)
        return false;
    NwObj* object = rowObject(record.row);
    if (!object)
        return false;
    // The value remains the path even though the text is a name or label.
    getCell(0, record.row, value);
    record.flags = 0;
    if (objectRepresentation_ == 1) {
        const char* name = object->getName();
        shown_ = name ? name : "";
    } else if (object->isKindOf(NwIcon::Class())) {
        const char16_t* label = static_cast<NwIcon*>(object)->label();
        shown_ = label ? BaseDLL::toUtf8String(label) : std::string();
    } else {
        return false;
    }
    // The text points into shown_ and is good only until the next cell text is made, so a caller
    // that keeps it must copy it.
    record.text = shown_.c_str();
    return true;
}

void AttributeList::getCellText(CellText& record, bool raw, TransientObject& value) {
    if (showsRowObject(record, value))
        return;
    if (!live_ || record.column < 1 || record.row < 1) {
        List2D::getCellText(record, raw, value);
        return;
    }
    // Text and value are emptied first, so a cell without object or attribute shows as blank. The
    // error flag is kept for an attribute that was resolved but could not be read.
    record.flags = 0;
    shown_.clear();
    record.text = shown_.c_str();
    value.setVoid();
    NwObj* object = rowObject(record.row);
    const std::string name = columnAttributeName(record.column);
    const auto target = object ? AttributePath::resolve(*object, name) : std::nullopt;
    if (!target)
        return;
    if (!AttributePath::access(false, *target, value)) {
        value.setVoid();
        record.flags = errorFlag | notPlainFlag;
        return;
    }
    AttributeCellText::show(value, shown_);
    record.text = shown_.c_str();
}

// A live edit passes through these steps: resolve the attribute, check the permission, read the
// current value, compare, convert and write. False means that nothing was written, which includes
// text that already represents the value.
bool AttributeList::setCellText(const CellText& record, bool asFormula, bool notify) {
    if (record.column == 0 && record.row >= 1 && objectRepresentation_ != 0)
        return false;
    if (!live_ || record.column < 1 || record.row < 1)
        return List2D::setCellText(record, asFormula, notify);
    if (record.column > dataColumns() || record.row > dataRows())
        return false;
    NwObj* object = rowObject(record.row);
    const std::string name = columnAttributeName(record.column);
    const auto target = object ? AttributePath::resolve(*object, name) : std::nullopt;
    if (!target || isCellReadOnly(record.column, record.row))
        return false;
    // The current value is needed twice: to recognise unchanged text and to derive the new value
    // from the typed text. An attribute that cannot be read therefore cannot be written either.
    TransientObject current;
    if (!AttributePath::access(false, *target, current))
        return false;
    const char* text = record.text ? record.text : "";
    NwObj* location = owner() ? owner()->location() : nullptr;
    // Returning here spares the object a write that would change nothing.
    if (AttributeCellEdit::represents(text, current, location))
        return false;
    TransientObject written;
    if (!AttributeCellEdit::newValue(text, current, written))
        return false;
    return AttributePath::access(true, *target, written);
}

// Before checkCells has run there is no state for the cell, and then just the mode and the List2D
// check decide.
bool AttributeList::isCellReadOnly(std::int32_t column, std::int32_t row) {
    if (mode_ != Mode::edit)
        return true;
    if (const CellState* cell = state(column, row); cell && !cell->accessible)
        return true;
    return List2D::isCellReadOnly(column, row);
}

// Leaves the cell inaccessible if no attribute is found. Otherwise it tries to observe the
// attribute in Watch mode and falls back to a single test read, for example when no observer could
// be registered.
void AttributeList::checkCell(std::int32_t column, std::int32_t row, CellState& cell) {
    NwObj* object = rowObject(row);
    const std::string name = columnAttributeName(column);
    const auto target = object ? AttributePath::resolve(*object, name) : std::nullopt;
    if (!target)
        return;
    // A member written with a parenthesis, such as f(1), or one with a second level is not
    // observed but read once.
    const bool observable = target->second.empty() && target->member.find('(') == std::string::npos;
    if (mode_ == Mode::watch && observable) {
        const ZYQ_TableString member(target->member.c_str());
        std::uint64_t key = 0;
        if (TolvaneObject* holder = target->object->addObserver(key, this, member.getEntry())) {
            // An observed cell counts as accessible without a test read.
            cell = {true, holder, key};
            return;
        }
    }
    TransientObject value;
    cell.accessible = AttributePath::access(false, *target, value);
}

ListEditor* AttributeList::createEditor() {
    // Comes before the editor is made, so that the cell states exist when it starts to ask for
    // them.
    checkCells();
    auto* editor = new AttributeListEditor(*this);
    if (AttributeExplorer* shown = explorer())
        shown->setActive(true);
    return editor;
}

bool AttributeList::closeGridDialog() {
    stopWatching();
    const bool released = List2D::closeGridDialog();
    // Once the base class reports the list as released, no member may be touched. The explorer is
    // therefore looked up only after a false result, and the observation is ended before the call.
    if (AttributeExplorer* shown = released ? nullptr : explorer())
        shown->setActive(false);
    return released;
}

void AttributeList::reorderRows(const std::int32_t* order, std::int32_t n) {
    List2D::reorderRows(order, n);
    // States belong to row positions, so after a sort they would describe the objects that stood
    // there before.
    if (ListEditor::findForList(this))
        checkCells();
}

void AttributeList::checkCells() {
    // The old holders and keys are needed to deregister, and the assign below wipes them.
    stopWatching();
    stateColumns_ = dataColumns();
    const std::int32_t rows = dataRows();
    // The vector gets its full size here and does not grow in the loop, so the reference given to
    // checkCell stays valid.
    states_.assign(static_cast<std::size_t>(rows * stateColumns_), CellState{});
    for (std::int32_t row = 1; row <= rows; ++row) {
        for (std::int32_t column = 1; column <= stateColumns_; ++column) {
            const std::size_t index =
                static_cast<std::size_t>(row - 1) * stateColumns_ + (column - 1);
            checkCell(column, row, states_[index]);
            // Registration ids are unique in the process; a cell is found by its id at once.
            if (states_[index].holder)
                watchedCells_.emplace(states_[index].key, index);
        }
    }
}

// Accessibility is kept, so isCellReadOnly still has its answers after the observation has ended.
// Calling this again does no harm, as the holders are null by then.
void AttributeList::stopWatching() {
    for (CellState& cell : states_) {
        if (cell.holder)
            cell.holder->removeObserver(this, cell.key);
        cell.holder = nullptr;
        cell.key = 0;
    }
    watchedCells_.clear();
}

bool AttributeList::isWatched(std::int32_t column, std::int32_t row) const {
    const CellState* cell = state(column, row);
    return cell && cell->holder;
}

// This also becomes true for an observed cell whose subject has gone, because that clears the
// holder but not the accessible mark.
bool AttributeList::isReadOnce(std::int32_t column, std::int32_t row) const {
    const CellState* cell = state(column, row);
    return mode_ == Mode::watch && cell && cell->accessible && !cell->holder;
}

void AttributeList::NotifyObserver(std::uint64_t token, SubjectMessage message,
                                   const ZYQ_TableString* name) {
    const auto found = watchedCells_.find(token);
    // An id that belongs to no data cell is left to the base class.
    if (found == watchedCells_.end()) {
        List2D::NotifyObserver(token, message, name);
        return;
    }
    const std::size_t index = found->second;
    if (message == ObserverList::subjectGone) {
        // The holder is forgotten without removeObserver, so that stopWatching will not call an
        // object that no longer exists.
        states_[index].holder = nullptr;
        states_[index].key = 0;
        watchedCells_.erase(found);
        return;
    }
    if (message == ObserverList::valueChanged) {
        // Reverses the index of state(): with 4 columns, index 9 gives column 9 % 4 + 1 = 2 and
        // row 9 / 4 + 1 = 3.
        const auto column = static_cast<std::int32_t>(index % stateColumns_) + 1;
        const auto row = static_cast<std::int32_t>(index / stateColumns_) + 1;
        ListEditor::repaintInEditorsOf(*this, {column, row, 1, 1});
    }
}

// A cell whose attribute cannot be resolved or read keeps what was stored in it. setCell fills the
// list's own store even while the list is live; setCellText is the call that is redirected to the
// objects.
void AttributeList::storeCellValues() {
    for (std::int32_t column = 1; column <= dataColumns(); ++column) {
        const std::string name = columnAttributeName(column);
        if (name.empty())
            continue;
        for (std::int32_t row = 1; row <= dataRows(); ++row) {
            NwObj* object = rowObject(row);
            const auto target = object ? AttributePath::resolve(*object, name) : std::nullopt;
            TransientObject value;
            if (!target || !AttributePath::access(false, *target, value))
                continue;
            // An array is stored as the text the cell would show.
            if (value.getKind() == TransientObject::kindArray) {
                std::string printed;
                AttributeCellText::show(value, printed);
                value.setString(printed.c_str());
            }
            // The column takes the type of the values it is to hold.
            if (const std::uint8_t type = dataTypeOfValue(value);
                type != 0 && type != cellFormatType(column, row))
                formatColumn(column, type, false, false);
            value.makeOwned();
            setCell(column, row, value, false);
        }
    }
}

// Refused cells are passed over without stopping the rest. Since setCellText checks the mode,
// nothing reaches the objects unless the list is in Edit mode.
void AttributeList::writeCellsToObjects() {
    for (std::int32_t column = 1; column <= dataColumns(); ++column) {
        if (columnAttributeName(column).empty())
            continue;
        for (std::int32_t row = 1; row <= dataRows(); ++row) {
            // Off for the read, so that the stored text is fetched, and on again before
            // setCellText, which would otherwise write into the list itself.
            live_ = false;
            CellText record{column, row};
            TransientObject stored;
            List2D::getCellText(record, false, stored);
            // Copied, because the text may lie in a buffer that does not outlast the following
            // calls.
            const std::string text = record.text ? record.text : "";
            live_ = true;
            // A cell without a value says nothing: its empty text would empty the attribute.
            if (stored.getKind() == TransientObject::kindVoid)
                continue;
            record.text = text.c_str();
            setCellText(record, false, true);
        }
    }
}

// Passes on the live list itself, with no storeCellValues beforehand, unlike the explorer's
// exportView.
bool AttributeList::saveToFile(const char16_t* path, int codePage) {
    return ListTextFile::save(*this, path, codePage);
}
