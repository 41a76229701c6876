/*
 * Draws random gene values from tables of allowed cells and manages the default table used by
 * genes that have no table of their own. That default table is either the coding's own or shared
 * with another coding, and ownDefaultSet_ tells which; a holder count keeps a shared table alive.
 * Setting, assigning or loading a default set makes it the coding's own, and from then on
 * copyInheritedValues leaves it alone. Only an own set is written to file and counted in the
 * memory usage.
 */
#include "KorvantCore/optimizer/SetAllocChromoCoding.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/MsgArg.h"

#include <cstring>

XQHRuntimeClass SetAllocChromoCoding::myXQHRuntimeClass = {
    &AllocationChromosomeCoding::myXQHRuntimeClass, 0, 0, "SetAllocChromoCoding",
    sizeof(SetAllocChromoCoding)};
std::int32_t SetAllocChromoCoding::classNumber = 0;

const ListFactory::Registration SetAllocChromoCoding::factory{
    "setCoding",
    [](NwObj*) -> TolvaneObject* { return new SetAllocChromoCoding(nullptr, List::shell); }};

namespace SetAllocChromoCodingMember {
using namespace MemberRows;

// Both language spellings lead to one row, so accessOwnMember treats them alike.
enum : std::int32_t { rowDefaultSet = 1 };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowDefaultSet, "DefaultSet", english, dtList).writable(),
    member(rowDefaultSet, "StandardSatz", german, dtList).writable(),
    endOfRows(SetAllocChromoCoding::members),
};
// clang-format on
} // namespace SetAllocChromoCodingMember

constinit MemberTable SetAllocChromoCoding::members("SetAllocChromoCoding",
                                                    SetAllocChromoCodingMember::rows);

SetAllocChromoCoding::SetAllocChromoCoding(const SetAllocChromoCoding* prototype, int creationMode)
    : AllocationChromosomeCoding(prototype, creationMode) {
    if (prototype) {
        // A copy gets its own default set, a replica repeats whatever the prototype has, and any
        // other mode shares. The flag can be true with no table, when the prototype has none, so
        // users of the flag test the pointer as well.
        ownDefaultSet_ = creationMode == copyMode  ? true
                         : creationMode == replica ? prototype->ownDefaultSet_
                                                   : false;
        if (prototype->defaultSet_) {
            if (ownDefaultSet_) {
                defaultSet_ = static_cast<Table*>(prototype->defaultSet_->clone(copyMode));
            } else {
                defaultSet_ = prototype->defaultSet_;
                defaultSet_->addHolder();
            }
        }
        return;
    }
    // A shell stays without a default set; the factory creates it this way and readOwnKeyword can
    // fill it in.
    if (creationMode == shell)
        return;
    ownDefaultSet_ = true;
    defaultSet_ = new Table(nullptr, copyMode);
    // The default set must exist by now, since setDataType passes the type on to it.
    setUpNewCoding();
    setUpColumns();
    setDataType(geneDataType());
}

SetAllocChromoCoding::~SetAllocChromoCoding() {
    releaseDefaultSet();
}

// Gives up this coding's hold and clears the pointer, but leaves ownDefaultSet_ as it was; callers
// that install another table see to the flag themselves.
void SetAllocChromoCoding::releaseDefaultSet() {
    if (defaultSet_)
        defaultSet_->releaseFrom(nullptr);
    defaultSet_ = nullptr;
}

const XQHRuntimeClass* SetAllocChromoCoding::getClass() const {
    return &myXQHRuntimeClass;
}

void SetAllocChromoCoding::setDefaultSet(const List& table) {
    // An inherited table is also held elsewhere, so it is dropped and replaced by a new one rather
    // than overwritten. An own table is refilled in place.
    if (!ownDefaultSet_ || !defaultSet_) {
        releaseDefaultSet();
        defaultSet_ = new Table(nullptr, copyMode);
    }
    ownDefaultSet_ = true;
    defaultSet_->assignFrom(table, true);
    // Comes last, when the table's contents and the flag are final.
    handDown();
}

void SetAllocChromoCoding::assignFrom(const List& other, bool keepComment) {
    ChromosomeCoding::assignFrom(other, keepComment);
    if (!other.isKindOf(Class()))
        return;
    // The copy becomes an own set even if the other coding merely inherited it. If the other has
    // none, the present default set stays.
    if (const Table* set = static_cast<const SetAllocChromoCoding&>(other).defaultSet_)
        setDefaultSet(*set);
}

std::size_t SetAllocChromoCoding::memUsage() const {
    return ChromosomeCoding::memUsage() +
           (ownDefaultSet_ && defaultSet_ ? defaultSet_->memUsage() : 0);
}

void SetAllocChromoCoding::copyInheritedValues(const ChromosomeCoding& origin) {
    ChromosomeCoding::copyInheritedValues(origin);
    if (ownDefaultSet_ || !origin.isKindOf(Class()))
        return;
    Table* shared = static_cast<const SetAllocChromoCoding&>(origin).defaultSet_;
    // With the same table on both sides the hold is already counted; going on would only release
    // and take it again.
    if (shared == defaultSet_)
        return;
    releaseDefaultSet();
    defaultSet_ = shared;
    if (defaultSet_)
        defaultSet_->addHolder();
}

void SetAllocChromoCoding::setDataType(std::uint8_t type) {
    ChromosomeCoding::setDataType(type);
    // Must follow the base call, so that column 1 ends up holding tables whatever the gene type
    // is.
    setColumnDataType(1, ldtTable);
    if (defaultSet_)
        defaultSet_->List::setDataType(type);
}

void SetAllocChromoCoding::setUpColumns() {
    writeHeading(*this, 0, defineSetHeading);
    writeHeading(*this, 1, allocationSetsHeading);
    writeHeading(*this, 2, initialSetsHeading);
}

void SetAllocChromoCoding::randomGene(std::int32_t row, TransientObject& value) {
    TransientObject cell;
    getCell(1, row, cell);
    // A gene's own table takes precedence even when it is empty; the default set steps in only
    // where the cell holds no table.
    const List* set = tableOf(cell);
    if (!set)
        set = defaultSet_;
    // Cleared before the early returns, so a missing or empty set yields an empty value and not
    // the previous one.
    value.setVoid();
    if (!set)
        return;
    const std::int32_t columns = set->lastUsedColumn();
    const std::int32_t rows = set->lastUsedRow();
    const std::int32_t m = columns * rows;
    if (m <= 0)
        return;
    // A set of empty cells only ends in an empty value instead of drawing for ever.
    bool anyFilled = false;
    for (std::int32_t c = 1; c <= columns && !anyFilled; ++c)
        for (std::int32_t r = 1; r <= rows && !anyFilled; ++r) {
            set->getCell(c, r, cell);
            anyFilled = cell.getKind() != TransientObject::kindVoid;
        }
    if (!anyFilled)
        return;
    // Redrawing on empty cells gives each filled cell the same chance, so a value entered in two
    // cells comes up twice as often.
    do {
        const std::int32_t o = GaRandomStream::initStream().index(m);
        // The number runs down the rows of one column before moving to the next. With 2 columns
        // and 3 rows, m is 6 and a draw of 4 gives column 4 / 3 + 1 = 2 and row 4 % 3 + 1 = 2.
        set->getCell(o / rows + 1, o % rows + 1, cell);
    } while (cell.getKind() == TransientObject::kindVoid);
    value.assign(cell);
    value.makeOwned();
}

std::unique_ptr<MemberList> SetAllocChromoCoding::memberTable() {
    return members.collectVisibleMembers(ChromosomeCoding::memberTable());
}

int SetAllocChromoCoding::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ChromosomeCoding::memberKind(name); });
}

std::int32_t SetAllocChromoCoding::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ChromosomeCoding::memberId(name); });
}

bool SetAllocChromoCoding::accessOwnMember(MemberAccess& request,
                                           const ZYQ_TableStringEntry* name) {
    // False means the name is not one of this class's; true means the request is settled, even if
    // it ended in an error value.
    if (!members.find(name))
        return false;
    if (request.mode != MemberAccess::assignment) {
        // Without a default set the result is left untouched, while the ownership is still
        // reported.
        if (defaultSet_) {
            ListVar* variable = ListVar::constructForList(defaultSet_, false);
            variable->setText(name->getText(), 0);
            request.result->setOwnedObject(TransientObject::kindListVar, variable, true);
        }
        request.ownership = ownDefaultSet_ ? 1 : 0;
        return true;
    }
    const List* table = tableOf(*request.assigned);
    if (!table) {
        request.result->setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(name->getText()),
                                        MsgArg::fromString(request.assigned->typeName()),
                                        MsgArg::fromString("table"));
        return true;
    }
    setDefaultSet(*table);
    return true;
}

void SetAllocChromoCoding::writeOwnKeywords(ObjFileWriter& writer) {
    // An inherited set is left out, as copyInheritedValues can fetch it from the origin again.
    if (!ownDefaultSet_ || !defaultSet_)
        return;
    writer.writeKeyword("defSet");
    defaultSet_->writeOnceOrRef(writer);
}

bool SetAllocChromoCoding::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "defSet") != 0)
        return false;
    reader.consumeKeyword();
    TolvaneObject* read = ReaderRegistries::readListObject(reader);
    // The old set goes even if the object read turns out not to be a table. Such an object is
    // deleted, and the keyword still counts as handled because it has been consumed.
    releaseDefaultSet();
    if (read && read->isKindOf(Table::Class())) {
        defaultSet_ = static_cast<Table*>(read);
        ownDefaultSet_ = true;
    } else {
        delete read;
    }
    return true;
}
