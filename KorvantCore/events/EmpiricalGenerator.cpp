/*
 * Draws row numbers of a table by the frequencies in one of its columns, and reads, writes and
 * checks that choice of table and column. The base class handles the table's path; this class adds
 * the column, which parseParameters, readFrom, setParam and the "Column" member all keep at 1 or
 * above. A draw goes through drawFromCache, which has the column's cumulative frequencies built
 * the first time it is asked for. The cache comes from the registry of the empirical kind and can
 * be shared with other generators of the same table.
 */
#include "KorvantCore/events/EmpiricalGenerator.h"

#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EmpiricalDeviateCacheData.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/events/TableGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace msg = DistributionMessages;

namespace {

namespace EmpiricalMember {
// The English and German rows of a member share its id, so the code that answers to an id need not
// know which spelling was used.
enum Id : std::int32_t {
    setParam = BasicEmpiricalGenerator::setParamMember,
    column = EmpiricalGenerator::columnMember,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtAny, dtInteger}, 3).help("Type:string, Table:object, Column:integer"),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtAny, dtInteger}, 3).help("Type:string, Table:object, Column:integer"),
    member(column, "Column", english, dtInteger).writable(),
    member(column, "Spalte", german, dtInteger).writable(),
    endOfRows(EmpiricalGenerator::members),
};
// clang-format on
} // namespace EmpiricalMember

constexpr std::int32_t linkedFrequencyColumn = 2;

} // namespace

constinit MemberTable EmpiricalGenerator::members("EmpiricalGenerator", EmpiricalMember::rows);

EmpiricalGenerator::EmpiricalGenerator()
    : BasicEmpiricalGenerator(1, DeviateCacheRegistry::empirical()) {}

EmpiricalGenerator::EmpiricalGenerator(NwObj* tableObject, int& message)
    : BasicEmpiricalGenerator(linkedFrequencyColumn, DeviateCacheRegistry::empirical()) {
    // The path must name the object before it is resolved, as the check works on the table found
    // through it.
    path_.assignObject(tableObject);
    message = checkTable(TableGenerator::resolveTable(path_, nullptr));
}

void EmpiricalGenerator::printParameters(std::string& text) const {
    BasicEmpiricalGenerator::printParameters(text);
    text += ", ";
    appendInt(text, column());
}

// The base class reads the path first, but its message and its offer are dropped, because it
// checks before the column is known. The check that counts follows once the column has been read.
int EmpiricalGenerator::parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) {
    bool tableOffer = false;
    BasicEmpiricalGenerator::parseParameters(cursor, context, &tableOffer);
    setColumn(intField(cursor, 1, 1));
    Table* table = TableGenerator::resolveTable(path_, context);
    const int message = checkTable(table);
    if (message && table && offerFormat)
        *offerFormat = true;
    // Corrected only after the check, so that a column of 0 is still reported as
    // empiricalColumnBelowOne before it becomes 1.
    if (column() < 1)
        setColumn(1);
    return message;
}

int EmpiricalGenerator::checkTable(Table* table) const {
    return column() < 1 ? msg::empiricalColumnBelowOne : BasicEmpiricalGenerator::checkTable(table);
}

void EmpiricalGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    path_.readFrom(reader);
    const std::int32_t column = reader.readInt();
    // A stored column below 1 becomes 1 without a message, unlike in parseParameters.
    setColumn(column >= 1 ? column : 1);
    skipRestOfLine(reader, true);
}

void EmpiricalGenerator::writeTo(ObjFileWriter& writer) const {
    BasicEmpiricalGenerator::writeTo(writer);
    writer.writeSpacedInt(column());
}

bool EmpiricalGenerator::sameParameters(const TimeGenerator& other) const {
    // The base comparison has to come first: the cast takes for granted that the other generator
    // is of this class.
    return BasicEmpiricalGenerator::sameParameters(other) &&
           static_cast<const EmpiricalGenerator&>(other).column() == column();
}

// The layout is made at each call because its column is a parameter of the generator, which is why
// the fixed layout() is empty.
void EmpiricalGenerator::formatTable(OLObject* context) {
    const TableColumnSpec::Row frequency[] = {
        {column(), ldtReal, -1, "H\xc3\xa4ufigkeit", "Frequency", {ldtInteger}}};
    if (Table* table = TableGenerator::resolveTable(path_, context))
        TableColumnSpec(table, frequency, true).applyIfNeeded(0);
}

BasicDeviateCacheData* EmpiricalGenerator::newCache() const {
    return new EmpiricalDeviateCacheData;
}

// A cache already held for the same table is kept as it is, so slots filled earlier survive;
// without a table the old cache is given back. The cast rests on newCache, which makes this class
// of cache for the registry.
EmpiricalDeviateCacheData* EmpiricalGenerator::attachOwnCache() {
    Table* table = inheritedTable(path_, nullptr);
    if (!table) {
        releaseCache();
        return nullptr;
    }
    if (!cache() || cachedTable() != table)
        takeRegistryCache(*table);
    return static_cast<EmpiricalDeviateCacheData*>(cache());
}

double EmpiricalGenerator::drawFromCache(RandomStream& stream, DrawContext& context,
                                         BasicDeviateCacheData& cache, Table& table) {
    auto& columns = static_cast<EmpiricalDeviateCacheData&>(cache);
    if (!columns.hasColumn(column())) {
        // A message ends the draw with 0, which is no row number, before a number is taken from
        // the stream.
        if (const int message = columns.buildColumn(table, column())) {
            raiseTableMessage(context, message, &table);
            return 0;
        }
    }
    return columns.drawRow(stream, column());
}

void EmpiricalGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == columnMember)
        resultInteger(access, column());
    else
        BasicEmpiricalGenerator::readMember(id, access);
}

// The column is the third argument, index 2. It is checked first, so a column below 1 is refused
// before the table or the column has changed.
void EmpiricalGenerator::setParam(MemberAccess& access, OLObject* context) {
    const std::int32_t column = RandomBuiltins::integerFromReal(argument(access, 2));
    if (column < 1) {
        setError(access, msg::valueOutOfRange);
        return;
    }
    setColumn(column);
    BasicEmpiricalGenerator::setParam(access, context);
}

// The answer true means that the assignment was dealt with here, also when it was refused; members
// other than the column go to the base class.
bool EmpiricalGenerator::setFromLanguage(MemberAccess& access, OLObject* context) {
    bool checked = false;
    const MemberRow* row = findMember(members, access, checked);
    if (!row || row->id != columnMember)
        return BasicEmpiricalGenerator::setFromLanguage(access, context);
    if (!checked)
        return true;
    const std::int32_t column = RandomBuiltins::integerFromReal(assignedNumber(access));
    if (column == this->column())
        return true;
    if (column < 1) {
        setError(access, msg::notPositive);
        return true;
    }
    // Set before the table is looked at: with a table of two columns, assigning 3 reports
    // empiricalTooFewColumns and the column is 3 all the same. Only a value below 1 leaves the old
    // column in place.
    setColumn(column);
    if (Table* table = TableGenerator::resolveTable(path_, context)) {
        if (table->columnCount() < column)
            setError(access, msg::empiricalTooFewColumns);
        else if (!holdsTimes(*table, column))
            setError(access, msg::frequencyColumnType);
    }
    return true;
}
