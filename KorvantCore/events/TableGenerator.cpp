/*
 * Holds the path of a model table and turns it into a checked Table for the derived kinds.
 * Parameter text, model files and the method language all set path_, and the table is looked up
 * again at each use from the context object, so no table pointer is kept. Both the parameter check
 * and the conversion to times build on resolveTable, while checkTable adds the derived kind's own
 * conditions.
 */
#include "KorvantCore/events/TableGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

namespace {

namespace TableGeneratorMember {
// The English, German and outdated names share these ids, so the code behind them does not depend
// on the spelling used.
enum Id : std::int32_t { table = 1, setParam = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(table, "Table", english, dtAny).writable(),
    member(table, "Tabelle", german, dtAny).writable(),
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtAny}, 2).help("Type:string, Table:object"),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtAny}, 2).help("Type:string, Table:object"),
    member(table, "list", outdated, dtAny).writable(),
    member(table, "liste", outdated, dtAny).writable(),
    endOfRows(TableGenerator::members),
};
// clang-format on
} // namespace TableGeneratorMember

constexpr std::size_t printedPathLimit = 511;

} // namespace

constinit MemberTable TableGenerator::members("TableGenerator", TableGeneratorMember::rows);

void TableGenerator::printParameters(std::string& text) const {
    std::string path = path_.getPath().value_or("");
    // Only the printed copy is cut; path_ keeps its full length.
    text += path.substr(0, printedPathLimit);
}

// From "Models.T1,5" it takes "Models.T1" and leaves the cursor at "5"; without a comma the cursor
// becomes null, meaning no fields are left. A null cursor clears the path. The new path stays
// stored even when the check fails. offerFormat is only ever set to true, so the caller has to
// initialise it.
int TableGenerator::parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) {
    if (!cursor) {
        path_.clear();
    } else {
        const char* comma = std::strchr(cursor, ',');
        const std::string field = comma ? std::string(cursor, comma) : std::string(cursor);
        path_.assignText(field.c_str());
        cursor = comma ? comma + 1 : nullptr;
    }
    Table* table = nullptr;
    const int message = checkedTable(context, table);
    // Only a table that is there can be formatted.
    if (message && table && offerFormat)
        *offerFormat = true;
    return message;
}

// The table is handed out even if its check fails, which lets the caller tell an unsuitable table
// from a missing one.
int TableGenerator::checkedTable(OLObject* context, Table*& table) const {
    table = resolveTable(path_, context);
    return table ? checkTable(*table) : DistributionMessages::noTable;
}

void TableGenerator::readFrom(ObjFileReader& reader) {
    // Old files hold a stream number in front of the path, so it has to be read away first.
    skipOldStreamNumber(reader);
    path_.readFrom(reader);
}

void TableGenerator::writeTo(ObjFileWriter& writer) const {
    PathVar::writeTo(&path_, writer);
}

std::size_t TableGenerator::memUsage() const {
    return sizeof(*this) + (path_.kind() == PathVar::kindPath ? path_.contentSize() : 0);
}

bool TableGenerator::sameParameters(const TimeGenerator& other) const {
    // The kinds are compared first because the cast below is valid only for an object of the same
    // kind.
    return other.kindNumber() == kindNumber() &&
           static_cast<const TableGenerator&>(other).path_ == path_;
}

// A context without a location is itself the starting point, and a null context gives a null
// start.
Table* TableGenerator::resolveTable(const PathVar& path, OLObject* context) {
    auto* start = dynamic_cast<NwObj*>(context);
    NwObj* location = start ? start->getLocation() : nullptr;
    auto* holder = dynamic_cast<Node*>(path.resolveObject(location ? location : start));
    auto* table = holder ? dynamic_cast<Table*>(holder->getCarrier()) : nullptr;
    // The class must be Table exactly; an object of a derived class that reports its own class is
    // turned down.
    return table && table->getClass() == Table::Class() ? table : nullptr;
}

Table* TableGenerator::tableOfTimes(OLObject* context) const {
    Table* table = resolveTable(path_, context);
    // The question comes before any change, so a refusal leaves the table as it was.
    if (!table || !table->confirmReformat())
        return nullptr;
    table->makeOwnContents();
    table->setDataType(ldtTime);
    return table;
}

bool TableGenerator::holdsTimes(Table& table, std::int32_t column) {
    const std::uint8_t type = table.format()->getColumnDataType(column);
    return type == ldtInteger || type == ldtReal || type == ldtTime;
}

// When the result is false, number keeps its previous value.
bool TableGenerator::numberOf(const TransientObject& value, double& number) {
    const std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger)
        number = value.getInteger();
    else if (TransientObject::isNumberKind(kind))
        number = value.getNumber();
    else
        return false;
    return true;
}

// Replaces the base version, which would turn the assigned value into a number, while a path comes
// from a text or an object. The result true says only that the name is known; if the argument
// check fails, path_ stays unchanged.
bool TableGenerator::setFromLanguage(MemberAccess& access, OLObject*) {
    bool checked = false;
    const MemberRow* row = findMember(ownMembers(), access, checked);
    if (!row)
        return false;
    if (checked)
        path_.assignValue(*access.assigned);
    return true;
}

void TableGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == TableGeneratorMember::table) {
        access.result->setObjectFromPath(&path_, nullptr);
        return;
    }
    // Any id other than table is setParam here. Its first argument, the type, is not looked at;
    // the second one is the table.
    const TransientObject& argument = *access.arguments[1];
    if (argument.getKind() == TransientObject::kindObject ||
        argument.getKind() == TransientObject::kindPathVar)
        path_.assignValue(argument);
    else
        path_.clear();
}
