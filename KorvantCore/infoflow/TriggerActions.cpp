// What a trigger drives at its steps besides the registered objects: the attributes it writes
// its value into and the methods it calls with the previous and the new value, both kept in
// tables of paths relative to the holder's frame.
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace {

// Edits the tables of attributes and methods and works through them at a step. Each edit searches
// first and asks tableToChange for a table only when something will change, so a call without
// effect leaves an inherited table shared. Rows hold paths that are resolved against pathContext()
// at every use; a row whose path leads to no object is skipped, not removed. The write pass runs
// upward from row 1 and goes on after a refusal, while the method pass queues its calls. Both
// passes rely on the step having already set value_ and currRow_.
constexpr std::int32_t errorColumn = 3;
constexpr std::int32_t errorColumnWidth = 40;

// Turns a null string into an empty one, so callers can compare the result or build a std::string
// from it directly.
const char* textOf(const TransientObject& value) {
    const char* text = value.getString();
    return text ? text : "";
}

// Gives null both for a missing argument and for one of another kind; accessTableMember answers
// either case with the same type error.
NwObj* objectArgument(const MemberAccess& request, std::int32_t index) {
    if (!request.arguments || request.argumentCount <= index)
        return nullptr;
    const TransientObject& value = *request.arguments[index];
    return value.getKind() == TransientObject::kindObject ? static_cast<NwObj*>(value.getPointer())
                                                          : nullptr;
}

// The attribute write of one row; the error text when it was refused.
std::optional<std::string> writeAttribute(NwObj& object, const std::string& name,
                                          const TransientObject& value) {
    // Only the first dot splits the name: "a.b.c" is accessed as member "a" with the rest "b.c". A
    // name without a dot leaves the rest empty, which is passed on as null.
    std::string first = name;
    std::string rest;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        first = name.substr(0, dot);
        rest = name.substr(dot + 1);
    }
    // A variable object takes its value without a name.
    if (first.empty() && object.isKindOf(NwData::Class()))
        first = "Value";
    TransientObject result;
    // Stays false when no first part is left, as with an empty name on an object that is not an
    // NwData; the write then ends in the unknown attribute message.
    bool found = false;
    if (!first.empty()) {
        const ZYQ_TableString member(first.c_str());
        MemberAccess request;
        request.mode = MemberAccess::assignment;
        request.name = member.getEntry();
        request.rest = rest.empty() ? nullptr : rest.c_str();
        request.assigned = &value;
        request.result = &result;
        found = object.accessMember(request);
    }
    // Being found is not enough: a member can accept the request and still refuse the value by
    // leaving an error in the result.
    if (found && result.getKind() != TransientObject::kindError)
        return std::nullopt;
    if (found && result.getErrorText())
        return std::string(result.getErrorText());
    // Reached when the member was not found, and also when it failed without giving a text. The
    // message shows the full name, including the part after the dot.
    return std::string(ResMessage::loadUtf8With1(Trigger::unknownAttributeMessage,
                                                 MsgArg::fromString(name.c_str()))
                           .formatUtf8());
}

} // namespace

// Tables

void Trigger::share(Table*& table, Table* other) {
    if (table == other)
        return;
    // The new table gains its holder before the old one loses one, so a release that frees the old
    // table cannot take the new one with it. A null `other` just gives up the current table.
    if (other)
        other->addHolder();
    if (table)
        table->releaseFrom(nullptr);
    table = other;
}

// Column 0 gets no type here: three types fill columns 1, 2 and 3.
Table* Trigger::newTable(std::initializer_list<std::uint8_t> types) {
    auto* table = new Table(nullptr, List::copyMode);
    std::int32_t column = 1;
    for (std::uint8_t type : types)
        table->setColumnDataType(column++, type);
    return table;
}

// Searches and passes over the rows begin at row 1, so a heading in row 0 is never taken for an
// entry.
void Trigger::nameColumn(Table& table, std::int32_t column, std::uint32_t heading) {
    TransientObject name;
    name.setString(loadResourceStringUtf8(heading));
    table.setCell(column, 0, name, false);
}

void Trigger::titleTriggeredAttributes(Table& table) {
    table.setName(loadResourceStringUtf8(triggeredAttributesTitle));
    nameColumn(table, 1, objectHeading);
    nameColumn(table, 2, attributeHeading);
    nameColumn(table, errorColumn, errorMessageHeading);
}

void Trigger::titleTriggeredMethods(Table& table) {
    table.setName(loadResourceStringUtf8(triggeredMethodsTitle));
    nameColumn(table, 1, methodHeading);
}

Table* Trigger::newAttributeTable() {
    Table* table = newTable({ldtObject, ldtString, ldtString});
    table->setColumnWidth(errorColumn, errorColumnWidth);
    return table;
}

Table* Trigger::newMethodTable() {
    return newTable({ldtObject});
}

// Compares the resolved objects, not the path texts, so two different paths to one object count as
// the same entry, and a path that no longer resolves matches nothing.
std::int32_t Trigger::rowNaming(const Table& table, const NwObj& object,
                                const char* attribute) const {
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        if (!path || path->resolveObject(pathContext()) != &object)
            continue;
        // Without an attribute the object alone decides, which suits the method table with its
        // single column.
        if (!attribute)
            return row;
        table.getCell(2, row, cell);
        if (compareNamesNoCase(textOf(cell), attribute) == 0)
            return row;
    }
    return 0;
}

namespace {

// The first row whose object cell is empty, else a new last row.
std::int32_t freeRow(const Table& table) {
    // A row whose path no longer resolves still counts as taken, so its entry is kept. With rows 1
    // and 3 filled and row 2 empty the result is 2; with rows 1 to 3 filled it is 4.
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        if (!cell.getPathVar())
            return row;
    }
    return table.lastUsedRow() + 1;
}

// The object is stored as a path because rowNaming, freeRow and the step passes read this cell
// through getPathVar.
void setObjectCell(Table& table, std::int32_t row, NwObj& object) {
    PathVar path;
    path.assignObject(&object);
    TransientObject cell;
    cell.setPathVar(&path, false);
    table.setCell(1, row, cell, false);
}

} // namespace

void Trigger::insertTriggeredAttribute(NwObj& object, const char* attribute) {
    if (triggerAttr_ && rowNaming(*triggerAttr_, object, attribute) != 0)
        return;
    // This may replace a shared table by an own clone, so from here on work with the returned
    // table and not with a pointer taken before the call.
    Table& table = tableToChange(TableSetting::attributes);
    const std::int32_t row = freeRow(table);
    setObjectCell(table, row, object);
    TransientObject name;
    name.setString(attribute);
    table.setCell(2, row, name, false);
}

bool Trigger::deleteTriggeredAttribute(const NwObj& object, const char* attribute) {
    if (!triggerAttr_ || rowNaming(*triggerAttr_, object, attribute) == 0)
        return false;
    Table& table = tableToChange(TableSetting::attributes);
    // The search starts again after each removal because removing a row can shift the numbers of
    // those below it. It ends once no row names the pair, so duplicates go too.
    while (const std::int32_t row = rowNaming(table, object, attribute))
        table.removeRow(row);
    return true;
}

void Trigger::insertTriggeredMethod(NwObj& method) {
    if (triggerMeth_ && rowNaming(*triggerMeth_, method, nullptr) != 0)
        return;
    Table& table = tableToChange(TableSetting::methods);
    setObjectCell(table, freeRow(table), method);
}

bool Trigger::deleteTriggeredMethod(const NwObj& method) {
    if (!triggerMeth_ || rowNaming(*triggerMeth_, method, nullptr) == 0)
        return false;
    Table& table = tableToChange(TableSetting::methods);
    while (const std::int32_t row = rowNaming(table, method, nullptr))
        table.removeRow(row);
    return true;
}

// Returns true even for a wrong argument, since the member itself was recognised; the error
// travels in the result. Deletions answer whether a row was there, insertions leave the result as
// it was.
bool Trigger::accessTableMember(TableAction action, MemberAccess& request) {
    TransientObject& result = *request.result;
    const char* member = request.name ? request.name->getText() : "";
    NwObj* object = objectArgument(request, 0);
    if (action == TableAction::insertMethod || action == TableAction::deleteMethod) {
        const bool inserting = action == TableAction::insertMethod;
        if (!object || !object->isKindOf(Method::Class())) {
            result.setArgumentTypeError(member, 1, inserting ? "method" : "object");
            return true;
        }
        if (inserting)
            insertTriggeredMethod(*object);
        else
            result.setBoolean(deleteTriggeredMethod(*object));
        return true;
    }
    if (!object) {
        result.setArgumentTypeError(member, 1, "object");
        return true;
    }
    const char* attribute = textOf(*request.arguments[1]);
    if (action == TableAction::insertAttribute)
        insertTriggeredAttribute(*object, attribute);
    else
        result.setBoolean(deleteTriggeredAttribute(*object, attribute));
    return true;
}

// The run

void Trigger::clearAttributeErrors() {
    if (!triggerAttr_)
        return;
    TransientObject empty;
    // Written straight into the current table without making it own: clearing messages is no
    // change of the setting, so an inherited table stays shared.
    for (std::int32_t row = 1; row <= triggerAttr_->lastUsedRow(); ++row)
        triggerAttr_->setCell(errorColumn, row, empty, false);
}

void Trigger::writeTriggeredAttributes() {
    if (!triggerAttr_)
        return;
    // Works on a local copy so that value_ keeps its path. A path value is resolved from this
    // trigger's own context first, and the attributes receive the object it leads to.
    TransientObject value;
    value.assign(value_);
    if (const PathVar* path = value_.getPathVar())
        value.setObject(path->resolveObject(pathContext()));
    // A written attribute may run code that changes the table: its rows are read anew each time.
    TransientObject cell;
    for (std::int32_t row = 1; triggerAttr_ && row <= triggerAttr_->lastUsedRow(); ++row) {
        triggerAttr_->getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        NwObj* object = path ? path->resolveObject(pathContext()) : nullptr;
        if (!object)
            continue;
        triggerAttr_->getCell(2, row, cell);
        const std::string name = textOf(cell);
        const std::optional<std::string> error = writeAttribute(*object, name, value);
        // A successful write leaves the error column alone; an older message stays there until
        // clearAttributeErrors empties it.
        if (!error)
            continue;
        TransientObject text;
        text.setString(error->c_str());
        triggerAttr_->setCell(errorColumn, row, text, false);
        // Builds the place for the message: an object at "A.B" with the attribute "Speed" gives
        // "A.B.Speed", and an empty name leaves just the object's path.
        std::string where = object->getPath().value_or(std::string());
        if (!name.empty())
            where += "." + name;
        ResMessage::loadUtf8With2(attributeNotSetMessage, MsgArg::fromString(where.c_str()),
                                  MsgArg::fromString(error->c_str()))
            .reportErrorUtf8();
    }
}

void Trigger::callTriggeredMethods(const TransientObject& previous) {
    if (!triggerMeth_)
        return;
    TimeSequence* table = valueTable();
    // The methods see the holder as the calling object; a trigger without one stands in itself.
    TolvaneObject* self = holder_ ? static_cast<TolvaneObject*>(holder_) : this;
    TransientObject cell;
    for (std::int32_t row = triggerMeth_->lastUsedRow(); row >= 1; --row) {
        triggerMeth_->getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        MethodCore* method = path ? path->resolveMethod(pathContext(), self) : nullptr;
        if (!method)
            continue;
        // Rows 0 (start) and -1 (inactive phase) both put the cursor on row 0, as neither has a
        // row of its own in the value table.
        if (table)
            table->setCursor(1, currRow_ > 0 ? currRow_ : 0);
        Interpreter::Arguments arguments;
        // Each call gets its own pair of values, because it is queued and must not depend on the
        // caller's `previous` still being there when it runs.
        TransientObject* before = TransientObject::allocate();
        before->assign(previous);
        before->makeOwned();
        TransientObject* now = TransientObject::allocate();
        // Read from the row rather than from value_, so in rows 0 and -1 the method receives the
        // default value.
        valueOfRow(currRow_, *now);
        arguments.push_back(before);
        arguments.push_back(now);
        Interpreter::queueCallWithArgs(*method, self, nullptr, std::move(arguments));
    }
}
