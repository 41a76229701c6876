/*
 * Carries out the genetic operators on a gene column whose first k rows are the selection and
 * whose remaining rows are the unselected rest. Mutation swaps genes across the border at k, while
 * inversion and crossover take k as the limit for their segment. The operators ask selectionSize
 * for k at the time of the call, and it prefers the attached coding's value over the chromosome's
 * own copy. Script access reads the same k through the member table.
 */
#include "KorvantCore/optimizer/SelectionChromosome.h"

#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/TransientObject.h"

XQHRuntimeClass SelectionChromosome::myXQHRuntimeClass = {
    &Chromosome::myXQHRuntimeClass, 0, 0, "SelectionChromosome", sizeof(SelectionChromosome)};
std::int32_t SelectionChromosome::classNumber = 0;

const ListFactory::Registration SelectionChromosome::factory{
    "selectChromosome",
    [](NwObj*) -> TolvaneObject* { return new SelectionChromosome(nullptr, List::shell); }};

namespace SelectionChromosomeMember {
using namespace MemberRows;

enum : std::int32_t { rowSelectDim = 1 };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowSelectDim, "selectDim", english, dtInteger),
    member(rowSelectDim, "selektDim", german, dtInteger),
    endOfRows(SelectionChromosome::members),
};
// clang-format on
} // namespace SelectionChromosomeMember

constinit MemberTable SelectionChromosome::members("SelectionChromosome",
                                                   SelectionChromosomeMember::rows);

SelectionChromosome::SelectionChromosome(const SelectionChromosome* prototype, int creationMode)
    : Chromosome(prototype, creationMode),
      selectionCopy_(prototype ? prototype->selectionCopy_ : 0) {
    // A prototype has already supplied the content through the base class, and a shell stays bare,
    // so the set-up runs for a new, non-shell object only.
    if (!prototype && creationMode != shell)
        setUpNew(false);
}

const XQHRuntimeClass* SelectionChromosome::getClass() const {
    return &myXQHRuntimeClass;
}

// Both class tests must pass before the cast to the selection coding is valid. Reading the coding
// directly means that a later setSelection there is seen here at once, although selectionCopy_
// keeps its old value.
std::int32_t SelectionChromosome::selectionSize() const {
    NwObj* object = codingObject();
    if (object && object->isKindOf(NwSelectChromoCoding::Class()))
        if (const ChromosomeCoding* held = coding();
            held && held->isKindOf(SelectionChromosomeCoding::Class()))
            return static_cast<const SelectionChromosomeCoding*>(held)->selection();
    return selectionCopy_;
}

void SelectionChromosome::setUpColumns() {
    ChromosomeCoding::writeHeading(*this, 1, defineSetHeading);
}

void SelectionChromosome::mutate(std::int32_t generation) {
    const ChromosomeCoding::OperatorParameters held = parameters();
    const std::int32_t k = selectionSize();
    const std::int32_t n = geneRows();
    // Rows k+1 to n are the unselected ones. With n = 10 and k = 4, each of rows 5 to 10 gets its
    // own chance to trade with a random row of 1 to 4. The same selected row can be drawn twice,
    // so an element that has just come in may leave again in the same pass.
    for (std::int32_t row = k + 1; row <= n; ++row)
        if (mutationChance(held, generation))
            swapGenes(row, GaRandomStream::operatorStream().position(k));
}

void SelectionChromosome::invert(std::int32_t generation) {
    if (!inversionChance(parameters(), generation))
        return;
    const auto [first, last] = chooseSegment(selectionSize());
    // A first row below 1 means that no segment was chosen. Reversing inside the selected part
    // changes the order of the selection but not its members.
    if (first >= 1)
        reverseSegment(first, last);
}

void SelectionChromosome::crossover(Chromosome& other, std::int32_t generation) {
    const ChromosomeCoding::OperatorParameters held = parameters();
    if (crossOverChance(held, generation))
        crossOrdered(other, held.crossOverOperator, selectionSize());
}

std::unique_ptr<MemberList> SelectionChromosome::memberTable() {
    return members.collectVisibleMembers(Chromosome::memberTable());
}

int SelectionChromosome::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Chromosome::memberKind(name); });
}

std::int32_t SelectionChromosome::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Chromosome::memberId(name); });
}

bool SelectionChromosome::accessMember(MemberAccess& request) {
    if (!request.name)
        return Chromosome::accessMember(request);
    return members.accessMember(
        request,
        [&](std::int32_t) {
            // The size is read-only from a script, because it belongs to the coding. The row id is
            // ignored since the table has one member.
            if (request.mode == MemberAccess::assignment)
                return false;
            request.result->setInteger(selectionSize());
            return true;
        },
        [&] { return Chromosome::accessMember(request); });
}
