/*
 * Holds the selection size k for a set of elements and creates the chromosomes that work with it.
 * The size is either this coding's own, marked by ownSelection_, or taken over from another coding
 * through copyInheritedValues. Setting it by script, by file or by assignment goes through
 * setSelection, which marks it as own and calls handDown. Script reads report that mark as
 * ownership, and the writer uses it to decide whether k goes into the file.
 */
#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/optimizer/SelectionChromosome.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass SelectionChromosomeCoding::myXQHRuntimeClass = {
    &ChromosomeCoding::myXQHRuntimeClass, 0, 0, "SelectionChromosomeCoding",
    sizeof(SelectionChromosomeCoding)};
std::int32_t SelectionChromosomeCoding::classNumber = 0;

const ListFactory::Registration SelectionChromosomeCoding::factory{
    "selectCoding",
    [](NwObj*) -> TolvaneObject* { return new SelectionChromosomeCoding(nullptr, List::shell); }};

namespace SelectionChromosomeCodingMember {
using namespace MemberRows;

enum : std::int32_t { rowSelection = 1 };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowSelection, "Selection", english, dtInteger).writable(),
    member(rowSelection, "SelektionsUmfang", german, dtInteger).writable(),
    endOfRows(SelectionChromosomeCoding::members),
};
// clang-format on
} // namespace SelectionChromosomeCodingMember

constinit MemberTable SelectionChromosomeCoding::members("SelectionChromosomeCoding",
                                                         SelectionChromosomeCodingMember::rows);

SelectionChromosomeCoding::SelectionChromosomeCoding(const SelectionChromosomeCoding* prototype,
                                                     int creationMode)
    : ChromosomeCoding(prototype, creationMode) {
    if (prototype) {
        selection_ = prototype->selection_;
        // A full copy owns its size, a replica keeps the prototype's mark, and any other mode
        // starts as an heir. The value itself is copied in all three cases, so an heir has a
        // usable k before copyInheritedValues is first called.
        ownSelection_ = creationMode == copyMode  ? true
                        : creationMode == replica ? prototype->ownSelection_
                                                  : false;
        return;
    }
    if (creationMode == shell)
        return;
    // Reached only for a new coding without a prototype: there is nothing to inherit from, so its
    // size counts as its own even while it is still 0.
    ownSelection_ = true;
    format()->setFlags(format()->flags() | ListFormat::columnIndexFlag);
    setUpColumns();
}

const XQHRuntimeClass* SelectionChromosomeCoding::getClass() const {
    return &myXQHRuntimeClass;
}

void SelectionChromosomeCoding::copyInheritedValues(const ChromosomeCoding& origin) {
    ChromosomeCoding::copyInheritedValues(origin);
    // An own size must survive inheritance, and an origin of another class has no selection size
    // to offer.
    if (!ownSelection_ && origin.isKindOf(Class()))
        selection_ = static_cast<const SelectionChromosomeCoding&>(origin).selection_;
}

void SelectionChromosomeCoding::assignFrom(const List& other, bool keepComment) {
    ChromosomeCoding::assignFrom(other, keepComment);
    // Assignment makes the size an own value even if the source had merely inherited it, because
    // setSelection sets the mark.
    if (other.isKindOf(Class()))
        setSelection(static_cast<const SelectionChromosomeCoding&>(other).selection_);
}

void SelectionChromosomeCoding::setUpColumns() {
    writeHeading(*this, 1, defineSetHeading);
    writeHeading(*this, 2, initialSetsHeading);
}

std::unique_ptr<Chromosome> SelectionChromosomeCoding::newChromosome() const {
    auto chromosome = std::make_unique<SelectionChromosome>(nullptr, copyMode);
    attach(*chromosome);
    chromosome->setUpColumns();
    // The chromosome keeps k as a fallback for the case that selectionSize can't reach a selection
    // coding.
    chromosome->setSelectionCopy(selection_);
    return chromosome;
}

// Column 1 supplies the whole set, not just k elements, and the shuffle decides which of them land
// in the first k rows. The result is null when randomize fails, so callers must test it.
std::unique_ptr<Chromosome> SelectionChromosomeCoding::randomChromosome() {
    std::unique_ptr<Chromosome> chromosome = chromosomeFromColumn(1);
    return chromosome->randomize() ? std::move(chromosome) : nullptr;
}

std::unique_ptr<MemberList> SelectionChromosomeCoding::memberTable() {
    return members.collectVisibleMembers(ChromosomeCoding::memberTable());
}

int SelectionChromosomeCoding::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ChromosomeCoding::memberKind(name); });
}

std::int32_t SelectionChromosomeCoding::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ChromosomeCoding::memberId(name); });
}

bool SelectionChromosomeCoding::accessOwnMember(MemberAccess& request,
                                                const ZYQ_TableStringEntry* name) {
    // False tells the caller that the name isn't one of this class's members. A refused value
    // still returns true, with the error placed in the result.
    if (!members.find(name))
        return false;
    if (request.mode != MemberAccess::assignment) {
        request.result->setInteger(selection_);
        request.ownership = ownSelection_ ? 1 : 0;
        return true;
    }
    const TransientObject& value = *request.assigned;
    // Only integers from 1 upwards are accepted; 0 or a real number leaves the old size and its
    // ownership mark unchanged.
    if (value.getKind() != TransientObject::kindInteger || value.getInteger() < 1)
        request.result->setErrorId(outOfRangeMessage);
    else
        setSelection(value.getInteger());
    return true;
}

void SelectionChromosomeCoding::writeOwnKeywords(ObjFileWriter& writer) {
    // An inherited size is left out of the file. Writing it would turn it into an own value on
    // reading, since readOwnKeyword stores it through setSelection.
    if (!ownSelection_)
        return;
    writer.writeKeyword("selection");
    writer.writeSpacedInt(selection_);
}

bool SelectionChromosomeCoding::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    // The keyword is consumed only after it has matched, so on false the reader still stands at
    // it.
    if (std::strcmp(keyword, "selection") != 0)
        return false;
    reader.consumeKeyword();
    setSelection(reader.readInt());
    return true;
}
