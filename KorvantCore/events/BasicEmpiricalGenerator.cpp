/*
 * Draws numbers from a model table through a shared cache, leaving the layout and the actual draw
 * to the derived kinds. The table is kept as a path and resolved anew at each draw, so a changed
 * path takes effect without further steps. A draw goes from the path to the table that owns the
 * contents, then to the cache held, the registry's cache or a new one, which is rebuilt when the
 * table's change mark is set. Generators on the same table share one cache by reference count, and
 * the last to release it deletes it.
 */
#include "KorvantCore/events/BasicEmpiricalGenerator.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/BasicDeviateCacheData.h"
#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/TableGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"

#include <array>
#include <cstring>

namespace msg = DistributionMessages;

namespace {

namespace EmpiricalTableMember {
// The English, German and outdated names of a member share one id, so the code below decides by id
// and not by name.
enum Id : std::int32_t {
    table = BasicEmpiricalGenerator::tableMember,
    setParam = BasicEmpiricalGenerator::setParamMember,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(table, "Table", english, dtAny).writable(),
    member(table, "Tabelle", german, dtAny).writable(),
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtAny}, 2).help("Type:string, Table:object"),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtAny}, 2).help("Type:string, Table:object"),
    member(table, "list", outdated, dtAny).writable(),
    member(table, "liste", outdated, dtAny).writable(),
    endOfRows(BasicEmpiricalGenerator::members),
};
// clang-format on
} // namespace EmpiricalTableMember

constexpr std::size_t longestPrintedTablePath = 511;

const char* drawingObjectName(OLObject* object) {
    // A null object fails the cast too, so the result is an empty text and never null.
    const auto* named = dynamic_cast<const NwObj*>(object);
    return named && named->getName() ? named->getName() : "";
}

bool isFrequencyType(std::uint8_t type) {
    return type == ldtInteger || type == ldtReal || type == ldtTime;
}

// The access without its second argument (the first after the kind's name), while the object
// lives.
class WithoutSecondArgument {
public:
    // Expects at least two arguments and at most five, since the shifted array has four places.
    // With (kind, "", table) the member sees (kind, table); the caller's own array is not altered.
    explicit WithoutSecondArgument(MemberAccess& access)
        : access_(access), arguments_(access.arguments) {
        std::int32_t kept = 0;
        for (std::int32_t i = 0; i < access.argumentCount; ++i)
            if (i != 1)
                shifted_[kept++] = access.arguments[i];
        access_.arguments = shifted_.data();
        access_.argumentCount = kept;
    }
    ~WithoutSecondArgument() {
        access_.arguments = arguments_;
        // Adds back the one argument left out, which is why the access must have had a second one.
        ++access_.argumentCount;
    }
    WithoutSecondArgument(const WithoutSecondArgument&) = delete;
    WithoutSecondArgument& operator=(const WithoutSecondArgument&) = delete;

private:
    MemberAccess& access_;
    TransientObject* const* arguments_;
    std::array<TransientObject*, 4> shifted_{};
};

} // namespace

constinit MemberTable BasicEmpiricalGenerator::members("BasicEmpiricalGenerator",
                                                       EmpiricalTableMember::rows);

// The cache and its table link keep their null defaults: copying the pointers without a new
// reference would release the cache once too often. The copy attaches itself at its first draw.
BasicEmpiricalGenerator::BasicEmpiricalGenerator(const BasicEmpiricalGenerator& other)
    : TimeGenerator(other), path_(other.path_), registry_(other.registry_), column_(other.column_) {
}

BasicEmpiricalGenerator::~BasicEmpiricalGenerator() {
    // The registry must still exist here, because releasing the last reference removes the entry
    // from it.
    releaseCache();
}

void BasicEmpiricalGenerator::printParameters(std::string& text) const {
    text += path_.getPath().value_or("").substr(0, longestPrintedTablePath);
}

int BasicEmpiricalGenerator::parseParameters(const char*& cursor, OLObject* context,
                                             bool* offerFormat) {
    if (!cursor) {
        path_.clear();
    } else {
        // For "A.B,3" the path becomes A.B and the cursor stops at 3, with the check left to the
        // caller's further parsing. For "A.B" the cursor becomes null and the table is checked
        // below.
        const char* comma = std::strchr(cursor, ',');
        const std::string field = comma ? std::string(cursor, comma) : std::string(cursor);
        path_.assignText(field.c_str());
        if (comma) {
            cursor = comma + 1;
            return msg::none;
        }
        cursor = nullptr;
    }
    Table* table = TableGenerator::resolveTable(path_, context);
    const int message = checkTable(table);
    // An empty table passed the checks of columns and type, so formatting would not help. The flag
    // is only ever set to true here; its start value is the caller's.
    if (message && message != msg::tableEmpty && table && offerFormat)
        *offerFormat = true;
    return message;
}

void BasicEmpiricalGenerator::skipRestOfLine(ObjFileReader& reader, bool stopAtStream) {
    // The start counts as the beginning of a word, so a G right at the cursor stops at once. In
    // "12 G3" the reading stops before G, in "12G3" it runs to the end of the line.
    bool wordStart = true;
    while (!reader.atLineEnd()) {
        const char c = reader.peekByte();
        if (stopAtStream && wordStart && c == 'G')
            return;
        // The cast keeps bytes above 127 from being negative and so passing for blanks.
        wordStart = static_cast<unsigned char>(c) <= ' ';
        reader.readChar();
    }
}

void BasicEmpiricalGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    path_.readFrom(reader);
    skipRestOfLine(reader, false);
}

void BasicEmpiricalGenerator::writeTo(ObjFileWriter& writer) const {
    PathVar::writeTo(&path_, writer);
}

std::size_t BasicEmpiricalGenerator::memUsage() const {
    return sizeof(*this) + (path_.kind() == PathVar::kindPath ? path_.contentSize() : 0);
}

bool BasicEmpiricalGenerator::sameParameters(const TimeGenerator& other) const {
    // The kind is compared first, because the cast is valid only for a generator of the same kind.
    return other.kindNumber() == kindNumber() &&
           static_cast<const BasicEmpiricalGenerator&>(other).path_ == path_;
}

void BasicEmpiricalGenerator::formatTable(OLObject* context) {
    if (Table* table = TableGenerator::resolveTable(path_, context))
        TableColumnSpec(table, layout(), true).applyIfNeeded(0);
}

bool BasicEmpiricalGenerator::holdsTimes(const Table& table, std::int32_t column) {
    return isFrequencyType(table.format()->getColumnDataType(column));
}

int BasicEmpiricalGenerator::checkTable(Table* table) const {
    if (!table)
        return msg::noEmpiricalTable;
    // The column must exist before its type is asked for. The rows come last, so a table that is
    // both empty and of a wrong type reports the type.
    if (table->columnCount() < column_)
        return msg::empiricalTooFewColumns;
    if (!holdsTimes(*table, column_))
        return msg::frequencyColumnType;
    if (table->lastUsedRow() == 0)
        return msg::tableEmpty;
    return msg::none;
}

Table* BasicEmpiricalGenerator::contentsOwner(Table* table) {
    // Climbs over several sharing tables if need be; an origin that is missing or not a table ends
    // the loop with null.
    while (table && !table->ownsContents())
        table = dynamic_cast<Table*>(table->getOrigin(List::contentsPart));
    return table;
}

Table* BasicEmpiricalGenerator::inheritedTable(const PathVar& path, OLObject* context) {
    return contentsOwner(TableGenerator::resolveTable(path, context));
}

const char* BasicEmpiricalGenerator::tableName(const Table* table) {
    const char* name = table ? table->name() : nullptr;
    if (!name && table && table->owner())
        name = table->owner()->getName();
    // The display name is the last resort, for a table with neither a name of its own nor a named
    // owner.
    if (!name && table)
        name = table->displayName();
    return name ? name : "";
}

Table* BasicEmpiricalGenerator::cachedTable() const {
    return cachedTable_ ? static_cast<Table*>(cachedTable_->getOLObject()) : nullptr;
}

void BasicEmpiricalGenerator::releaseCache() {
    if (cache_ && cache_->dropReference() == 0) {
        // The registry entry is removed while the link to the table is still held, since the link
        // identifies it. With other references left, the cache and its entry stay for the other
        // generators.
        registry().remove(*cache_, *cachedTable_);
        delete cache_;
    }
    cache_ = nullptr;
    if (cachedTable_)
        cachedTable_->forgetIt();
    cachedTable_ = nullptr;
}

bool BasicEmpiricalGenerator::takeRegistryCache(Table& table) {
    // The old reference goes first, as both pointers are overwritten below.
    releaseCache();
    cachedTable_ = table.getObjLink();
    cache_ = registry().find(cachedTable_);
    if (cache_) {
        // Only a cache found is counted up; a new one already starts with its maker's reference.
        cache_->addReference();
        return true;
    }
    cache_ = newCache();
    registry().enter(*cachedTable_, *cache_);
    return false;
}

BasicDeviateCacheData* BasicEmpiricalGenerator::attachCache(DrawContext& context, Table* table) {
    if (!table) {
        releaseCache();
        context.raise(msg::noEmpiricalTable, {});
        return nullptr;
    }
    // The registry is asked only when no cache of this table is held. Its cache is used unread if
    // the mark is clear; a new cache, a marked table or a cache already held for this table leads
    // to the rebuild.
    if ((!cache_ || cachedTable() != table) && takeRegistryCache(*table) &&
        !(table->changeMarks() & cache_->changeMark()))
        return cache_;
    // Each message, a negative frequency included, gives null for this call, but the generator
    // keeps its reference to the cache.
    if (const int message = cache_->rebuild(*table)) {
        raiseTableMessage(context, message, table);
        return nullptr;
    }
    return cache_;
}

BasicDeviateCacheData* BasicEmpiricalGenerator::currentCache(DrawContext& context, Table& table) {
    if (cache_ && cachedTable() == &table && !(table.changeMarks() & cache_->changeMark()))
        return cache_;
    return attachCache(context, &table);
}

double BasicEmpiricalGenerator::draw(RandomStream& stream, DrawContext& context, OLObject*) {
    Table* table = inheritedTable(path_, context.object);
    // Without a table, attachCache() gives up the old cache and raises the message. A cache that
    // is not null therefore implies a table, which makes the dereference below valid.
    BasicDeviateCacheData* cache =
        table ? currentCache(context, *table) : attachCache(context, nullptr);
    return cache ? drawFromCache(stream, context, *cache, *table) : 0;
}

void BasicEmpiricalGenerator::raiseTableMessage(DrawContext& context, int message,
                                                const Table* table) {
    if (message == msg::tableEmpty)
        context.raiseNamingObject(message, tableName(table));
    else
        context.raise(message, {});
}

void BasicEmpiricalGenerator::setTableError(TransientObject& result, int message, OLObject* context,
                                            const Table* table) {
    const auto number = static_cast<std::uint32_t>(message);
    if (message == msg::noEmpiricalTable)
        result.setErrorId(number);
    else
        result.setErrorIdArgs2(number, MsgArg::fromString(drawingObjectName(context)),
                               MsgArg::fromString(tableName(table)));
}

int BasicEmpiricalGenerator::setTable(OLObject* context, const TransientObject& value) {
    // The path is stored before the check, so it stays changed even when a message comes back.
    path_.assignValue(value);
    return checkTable(TableGenerator::resolveTable(path_, context));
}

const MemberRow* BasicEmpiricalGenerator::findOwnMember(MemberAccess& access, bool& checked) const {
    const MemberRow* row = findMember(ownMembers(), access, checked);
    // The kind's rows win over the table's. A kind without rows of its own has this very table as
    // ownMembers(), which is then not searched twice.
    if (!row && &ownMembers() != &members)
        row = findMember(members, access, checked);
    return row;
}

bool BasicEmpiricalGenerator::getFromLanguage(MemberAccess& access, OLObject* context) {
    bool checked = false;
    const MemberRow* row = findOwnMember(access, checked);
    if (!row)
        return false;
    // An empty text in front of the table is taken for a missing parameter of older calls.
    if (row->id == setParamMember && !checked && access.argumentCount == setParamArguments() + 1 &&
        access.arguments[1]->getKind() == TransientObject::kindString &&
        !*access.arguments[1]->getString()) {
        // With two expected arguments, this is a call such as setParam(kind, "", table) that
        // failed its check. The lookup is repeated for its check of the shortened list, and the
        // arguments are restored on leaving the block.
        WithoutSecondArgument shortened(access);
        access.result->setVoid();
        findOwnMember(access, checked);
        if (checked)
            setParam(access, context);
        return true;
    }
    // True means that the member belongs here, even when its arguments did not pass and nothing
    // was done.
    if (!checked)
        return true;
    if (row->id == setParamMember)
        setParam(access, context);
    else
        readMember(row->id, access);
    return true;
}

bool BasicEmpiricalGenerator::setFromLanguage(MemberAccess& access, OLObject*) {
    bool checked = false;
    const MemberRow* row = findOwnMember(access, checked);
    if (!row)
        return false;
    if (!checked)
        return true;
    // Only the path is stored; the table is looked up and judged at the next draw.
    if (row->id == tableMember)
        path_.assignValue(*access.assigned);
    else
        writeMember(row->id, assignedNumber(access), access);
    return true;
}

std::unique_ptr<MemberList> BasicEmpiricalGenerator::memberTable() const {
    std::unique_ptr<MemberList> list = TimeGenerator::memberTable();
    // Merged only for a kind with its own rows, by the same test as in findOwnMember().
    if (&ownMembers() != &members) {
        std::unique_ptr<MemberList> tableRows = members.collectVisibleMembers();
        list->mergeAndFree(tableRows);
    }
    return list;
}

void BasicEmpiricalGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == tableMember)
        access.result->setObjectFromPath(&path_, nullptr);
}

void BasicEmpiricalGenerator::setParam(MemberAccess& access, OLObject* context) {
    // The path is already the new one here, so resolving it again gives the rejected table, or
    // null, for the message.
    if (const int message = setTable(context, *access.arguments[1]))
        setTableError(*access.result, message, context,
                      TableGenerator::resolveTable(path_, context));
}
