/*
 * Describes a sequence problem: the items in column 1, a list of permitted positions per item in
 * column 2 and initial sequences from column 3. It also holds the mutation operator, four counts
 * and a mutation plan, each marked as own or inherited, and the setters set the mark and call
 * handDown. Before a population is generated, the initial sequences are checked against the
 * position lists and buildPlacementOrder derives the restricted flag and the order of placement.
 * SequenceChromosome reads these, together with allowedPositions and mutationPlanFor, when its
 * operators run. The plan table can be shared by several codings through holders, so a coding
 * writes only to a plan of its own.
 */
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/optimizer/SequenceChromosome.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

XQHRuntimeClass SequenceChromosomeCoding::myXQHRuntimeClass = {&ChromosomeCoding::myXQHRuntimeClass,
                                                               0, 0, "SequenceChromosomeCoding",
                                                               sizeof(SequenceChromosomeCoding)};
std::int32_t SequenceChromosomeCoding::classNumber = 0;

const ListFactory::Registration SequenceChromosomeCoding::factory{
    "sequenceCoding",
    [](NwObj*) -> TolvaneObject* { return new SequenceChromosomeCoding(nullptr, List::shell); }};

namespace SequenceChromosomeCodingMember {
using namespace MemberRows;

// The last four ids must stay together and in the order of counts_, because accessOwnMember gets
// the index by subtracting rowNumOfGAsamples. For rowNumOfMutationTrials this is 5 - 3 = 2.
enum : std::int32_t {
    rowMutationOperator = 1,
    rowMutationPlan,
    rowNumOfGAsamples,
    rowNumOfCrossOverTrials,
    rowNumOfMutationTrials,
    rowDegreeOfCorrection,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowMutationOperator, "MutationOperator", english, dtString).writable(),
    member(rowMutationOperator, "MutationsOperator", german, dtString).writable(),
    member(rowMutationPlan, "MutationPlan", english, dtList).writable(),
    member(rowMutationPlan, "MutationsPlan", german, dtList).writable(),
    member(rowNumOfGAsamples, "NumOfGAsamples", english, dtInteger).writable(),
    member(rowNumOfGAsamples, "AnzGAVersuche", german, dtInteger).writable(),
    member(rowNumOfCrossOverTrials, "NumOfCrossOverTrials", english, dtInteger).writable(),
    member(rowNumOfCrossOverTrials, "AnzCrossOverVersuche", german, dtInteger).writable(),
    member(rowNumOfMutationTrials, "NumOfMutationTrials", english, dtInteger).writable(),
    member(rowNumOfMutationTrials, "AnzMutationsVersuche", german, dtInteger).writable(),
    member(rowDegreeOfCorrection, "DegreeOfCorrection", english, dtInteger).writable(),
    member(rowDegreeOfCorrection, "KorrekturGrad", german, dtInteger).writable(),
    endOfRows(SequenceChromosomeCoding::members),
};
// clang-format on
} // namespace SequenceChromosomeCodingMember

constinit MemberTable SequenceChromosomeCoding::members("SequenceChromosomeCoding",
                                                        SequenceChromosomeCodingMember::rows);

namespace {

// Indexed like counts_, for writing as well as reading, so a new order here would load values into
// the wrong counts.
constexpr const char* countKeywords[] = {"numOfGASamples", "numOfCrossOverTrials",
                                         "numOfMutationTrials", "degreeOfCorrection"};

// The operator names a write accepts, English and German, by operator.
struct OperatorName {
    const char* name;
    std::int32_t kind;
};
// Names are compared without regard to case. Both languages are accepted on writing, whatever
// language a read returns.
constexpr OperatorName operatorNames[] = {{"random mutations", 0},
                                          {"zufaellige mutationen", 0},
                                          {"fixed number of mutations", 1},
                                          {"feste mutationenanzahl", 1}};

// An integer cell, or a real one within 32 bits truncated.
bool integerOf(const TransientObject& cell, std::int32_t& value) {
    if (cell.getKind() == TransientObject::kindInteger) {
        value = cell.getInteger();
        return true;
    }
    if (cell.getKind() == TransientObject::kindReal) {
        const double real = cell.getNumber();
        // The range is tested before the cast, because converting a real number outside the
        // integer's range is undefined in C++. Within it the fraction is cut off, so 3.9 gives 3
        // and -3.9 gives -3.
        if (real < -2147483648.0 || real > 2147483647.0)
            return false;
        value = static_cast<std::int32_t>(real);
        return true;
    }
    return false;
}

} // namespace

SequenceChromosomeCoding::SequenceChromosomeCoding(const SequenceChromosomeCoding* prototype,
                                                   int creationMode)
    : ChromosomeCoding(prototype, creationMode) {
    if (prototype) {
        operator_ = prototype->operator_;
        std::copy(std::begin(prototype->counts_), std::end(prototype->counts_), counts_);
        // One bit for each parameter: bit 0 for the operator and bits 1 to 4 for the counts, so
        // 0x1F marks all five as own. A full copy owns everything, a replica takes over the marks,
        // and other modes inherit everything.
        ownParameters_ = creationMode == copyMode  ? 0x1Fu
                         : creationMode == replica ? prototype->ownParameters_
                                                   : 0u;
        ownPlan_ = creationMode == copyMode  ? true
                   : creationMode == replica ? prototype->ownPlan_
                                             : false;
        if (prototype->plan_) {
            // An own plan is cloned so that later changes stay separate. A shared one is the same
            // table with one more holder, which releasePlan later gives back.
            if (ownPlan_) {
                plan_ = static_cast<Table*>(prototype->plan_->clone(copyMode));
            } else {
                plan_ = prototype->plan_;
                plan_->addHolder();
            }
        }
        return;
    }
    // A shell gets no plan or columns here; afterLoad supplies a plan if reading brought none.
    if (creationMode == shell)
        return;
    ownParameters_ = 0x1Fu;
    newPlan();
    format()->setFlags(format()->flags() | ListFormat::columnIndexFlag);
    setColumnDataType(2, ldtList);
    setUpColumns();
}

SequenceChromosomeCoding::~SequenceChromosomeCoding() {
    releasePlan();
}

const XQHRuntimeClass* SequenceChromosomeCoding::getClass() const {
    return &myXQHRuntimeClass;
}

// Gives up the current plan, which may be shared, and starts an empty own table with four integer
// columns: starting generation, number of mutations, offset up and offset down.
void SequenceChromosomeCoding::newPlan() {
    releasePlan();
    plan_ = new Table(nullptr, copyMode);
    ownPlan_ = true;
    plan_->format()->setFlags(plan_->format()->flags() | ListFormat::columnIndexFlag);
    for (std::int32_t column = 1; column <= 4; ++column)
        plan_->headColumn(column, ldtInteger, planHeadings[column - 1]);
}

void SequenceChromosomeCoding::releasePlan() {
    // Only this coding's hold is given up, so the table must not be deleted directly while other
    // codings may share it. Clearing the pointer prevents a second release.
    if (plan_)
        plan_->releaseFrom(nullptr);
    plan_ = nullptr;
}

void SequenceChromosomeCoding::setMutationOperator(std::int32_t kind) {
    operator_ = kind;
    // The mark is set before handDown, so the new operator already counts as own when it is passed
    // on.
    ownParameters_ |= 1u;
    handDown();
}

void SequenceChromosomeCoding::setCount(int which, std::int32_t value) {
    counts_[which] = value;
    // Shifts 2 because bit 0 belongs to the operator: count 0 uses bit 1 and count 3 uses bit 4,
    // the value 16.
    ownParameters_ |= 2u << which;
    handDown();
}

void SequenceChromosomeCoding::setMutationPlan(const List& table) {
    // A shared plan is replaced by a new own table before writing. Filling the shared one would
    // change the plan of the other codings that hold it.
    if (!ownPlan_ || !plan_)
        newPlan();
    plan_->assignFrom(table, true);
    handDown();
}

void SequenceChromosomeCoding::assignFrom(const List& other, bool keepComment) {
    ChromosomeCoding::assignFrom(other, keepComment);
    if (!other.isKindOf(Class()))
        return;
    const auto& from = static_cast<const SequenceChromosomeCoding&>(other);
    // A source without a plan leaves the present plan as it is. The operator and all counts are
    // taken over and become own values, even if the source had inherited them.
    if (from.plan_)
        setMutationPlan(*from.plan_);
    setMutationOperator(from.operator_);
    for (int which = 0; which < 4; ++which)
        setCount(which, from.counts_[which]);
}

std::size_t SequenceChromosomeCoding::memUsage() const {
    // A shared plan is left out, since its memory is counted by the coding that owns it.
    return ChromosomeCoding::memUsage() + (ownPlan_ && plan_ ? plan_->memUsage() : 0);
}

// Replaces only the values whose own mark is missing, and sets no marks, so these values can be
// inherited again the next time. An origin of another class provides just what the base class
// takes over.
void SequenceChromosomeCoding::copyInheritedValues(const ChromosomeCoding& origin) {
    ChromosomeCoding::copyInheritedValues(origin);
    if (!origin.isKindOf(Class()))
        return;
    const auto& from = static_cast<const SequenceChromosomeCoding&>(origin);
    if (!(ownParameters_ & 1u))
        operator_ = from.operator_;
    for (int which = 0; which < 4; ++which)
        if (!(ownParameters_ & (2u << which)))
            counts_[which] = from.counts_[which];
    // The old hold is released before the new table is taken and given a holder. If both codings
    // already share the same table, the hold stays untouched and the number of holders remains
    // right.
    if (!ownPlan_ && plan_ != from.plan_) {
        releasePlan();
        plan_ = from.plan_;
        if (plan_)
            plan_->addHolder();
    }
}

void SequenceChromosomeCoding::setDataType(std::uint8_t type) {
    ChromosomeCoding::setDataType(type);
    // Column 2 holds position lists whatever the type of the items, so its type is set again after
    // the base class has handled the change.
    setColumnDataType(2, ldtList);
}

void SequenceChromosomeCoding::setUpColumns() {
    writeHeading(*this, 1, defineSetHeading);
    writeHeading(*this, 2, positionConstraintsHeading);
    writeHeading(*this, 3, initialSetsHeading);
}

// Searches column 1 from the top and returns the first row with an equal value. Rows start at 1,
// which leaves 0 free to mean that the item is not in the set.
std::int32_t SequenceChromosomeCoding::itemRow(const TransientObject& item) const {
    const std::int32_t n = geneCount();
    TransientObject cell;
    for (std::int32_t row = 1; row <= n; ++row) {
        getCell(1, row, cell);
        if (cellEquals(item, cell, true))
            return row;
    }
    return 0;
}

const List* SequenceChromosomeCoding::constraintList(std::int32_t row) const {
    TransientObject cell;
    getCell(2, row, cell);
    return cell.getList();
}

// Returns 0 if the item has a position list, -1 if the item is unknown and -2 if its list is
// missing or empty. Callers treat both negative codes as no limit. The positions are appended in
// stored order without repeats and are not cut to the length of the sequence, which is left to the
// caller. Entries that are not numbers are skipped, so 0 can come with no positions at all.
int SequenceChromosomeCoding::allowedPositions(const TransientObject& item,
                                               std::vector<std::int32_t>& positions) const {
    const std::int32_t row = itemRow(item);
    if (!row)
        return -1;
    const List* listed = constraintList(row);
    if (!listed || listed->lastUsedRow() < 1)
        return -2;
    TransientObject cell;
    std::int32_t position = 0;
    for (std::int32_t entry = 1; entry <= listed->lastUsedRow(); ++entry) {
        listed->getCell(1, entry, cell);
        if (integerOf(cell, position) &&
            std::find(positions.begin(), positions.end(), position) == positions.end())
            positions.push_back(position);
    }
    return 0;
}

// Finds the row with the highest starting generation not above the given one. With rows starting
// at 1, 50 and 100, generation 70 uses the row of 50; the rows need not be sorted. Without a plan
// or a matching row the outputs stay untouched, so the caller must fill them with defaults first.
void SequenceChromosomeCoding::mutationPlanFor(std::int32_t generation, std::int32_t& count,
                                               std::int32_t& offsetUp,
                                               std::int32_t& offsetDown) const {
    if (!plan_)
        return;
    std::int32_t best = 0;
    std::int32_t bestFrom = 0;
    TransientObject cell;
    for (std::int32_t row = 1; row <= plan_->lastUsedRow(); ++row) {
        plan_->getCell(1, row, cell);
        std::int32_t from = 0;
        // Of rows with equal values the first counts.
        if (integerOf(cell, from) && from <= generation && (!best || from > bestFrom)) {
            best = row;
            bestFrom = from;
        }
    }
    if (!best)
        return;
    // Columns 2 to 4 fill the three outputs in this order. A real number too large for an integer
    // gives 0, while a cell that is not a number keeps the caller's default.
    std::int32_t* const outputs[] = {&count, &offsetUp, &offsetDown};
    for (std::int32_t column = 2; column <= 4; ++column) {
        plan_->getCell(column, best, cell);
        if (cell.getKind() == TransientObject::kindReal && !integerOf(cell, *outputs[column - 2]))
            *outputs[column - 2] = 0;
        else
            integerOf(cell, *outputs[column - 2]);
    }
}

std::unique_ptr<Chromosome> SequenceChromosomeCoding::newChromosome() const {
    auto chromosome = std::make_unique<SequenceChromosome>(nullptr, copyMode);
    attach(*chromosome);
    chromosome->setUpColumns();
    return chromosome;
}

std::unique_ptr<Chromosome> SequenceChromosomeCoding::randomChromosome() {
    std::unique_ptr<Chromosome> chromosome = chromosomeFromColumn(1);
    return chromosome->randomize() ? std::move(chromosome) : nullptr;
}

// Stops at the first bad cell and returns 2 for a value that is unknown or repeated, 3 for a value
// in a position its list forbids, and 0 if all columns pass. The text names the coding, the column
// and the row.
int SequenceChromosomeCoding::checkInitialSets(std::string& errorText) const {
    const std::int32_t rows = lastUsedRow();
    TransientObject cell;
    TransientObject earlier;
    const auto fail = [&](std::uint32_t message, std::int32_t column, std::int32_t row) {
        errorText = ResMessage::loadUtf8With3(message, MsgArg::fromString(codingName().c_str()),
                                              MsgArg::fromInt(column), MsgArg::fromInt(row))
                        .formatUtf8();
        return message == invalidInitialValueMessage ? 2 : 3;
    };
    for (std::int32_t column = firstInitialColumn(); column <= lastUsedColumn(); ++column)
        for (std::int32_t row = 1; row <= rows; ++row) {
            getCell(column, row, cell);
            const std::int32_t item = itemRow(cell);
            if (!item)
                return fail(invalidInitialValueMessage, column, row);
            std::vector<std::int32_t> positions;
            // The row of the cell is the position of the item. An item listed for positions 1 and
            // 2 that stands in row 4 is a contradiction.
            if (constraintList(item) && allowedPositions(cell, positions) == 0 &&
                std::find(positions.begin(), positions.end(), row) == positions.end())
                return fail(contradictionMessage, column, row);
            // Compares with the rows above only, so a repeated value is reported at its second
            // place.
            for (std::int32_t before = 1; before < row; ++before) {
                getCell(column, before, earlier);
                if (cellEquals(cell, earlier, true))
                    return fail(invalidInitialValueMessage, column, row);
            }
        }
    return 0;
}

// Counts the permitted positions of each item and sets restricted_ as soon as one count is below
// n. For n = 5, an item with two entries counts 2 and an item without a list counts 5, so the
// sequence is restricted.
void SequenceChromosomeCoding::buildPlacementOrder() {
    const std::int32_t n = geneCount();
    auto order = std::make_unique<Table>(nullptr, copyMode);
    order->setColumnDataType(1, geneDataType());
    order->setColumnDataType(2, ldtInteger);
    restricted_ = false;
    TransientObject cell;
    for (std::int32_t row = 1; row <= n; ++row) {
        getCell(1, row, cell);
        order->setCell(1, row, cell, false);
        const List* listed = constraintList(row);
        std::int32_t count = listed ? listed->lastUsedRow() : n;
        // An empty list means no limit, in line with the -2 of allowedPositions, and so counts
        // like a missing one.
        if (count == 0)
            count = n;
        if (count < n)
            restricted_ = true;
        cell.setInteger(count);
        order->setCell(2, row, cell, false);
    }
    // The order is kept only if there are limits. Resetting it otherwise matters on a repeated
    // run, since randomize uses the constrained construction whenever an order exists.
    if (restricted_) {
        order->sortByColumn(2, 1);
        placementOrder_ = std::move(order);
    } else {
        placementOrder_.reset();
    }
}

int SequenceChromosomeCoding::generatePopulation(List& population, std::int32_t codingIndex,
                                                 std::string& errorText) {
    // The check comes first, so a failure leaves the previous placement order as it was. The order
    // must exist before the base class generates the population, because random chromosomes are
    // built from it.
    if (int failure = checkInitialSets(errorText))
        return failure;
    buildPlacementOrder();
    return ChromosomeCoding::generatePopulation(population, codingIndex, errorText);
}

std::unique_ptr<MemberList> SequenceChromosomeCoding::memberTable() {
    return members.collectVisibleMembers(ChromosomeCoding::memberTable());
}

int SequenceChromosomeCoding::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ChromosomeCoding::memberKind(name); });
}

std::int32_t SequenceChromosomeCoding::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ChromosomeCoding::memberId(name); });
}

bool SequenceChromosomeCoding::accessOwnMember(MemberAccess& request,
                                               const ZYQ_TableStringEntry* name) {
    using namespace SequenceChromosomeCodingMember;
    const MemberRow* row = members.find(name);
    // False passes the name on to the caller. Once a row is found the method returns true, even
    // for a refused value, whose error then stands in the result.
    if (!row)
        return false;
    TransientObject& result = *request.result;
    const TransientObject* value = request.assigned;
    const bool writing = request.mode == MemberAccess::assignment;
    switch (row->id) {
    case rowMutationOperator:
        if (!writing) {
            result.setString(operator_ == 0 ? ResMessage::loadUtf8(randomMutationsText).formatUtf8()
                             : operator_ == 1
                                 ? ResMessage::loadUtf8(fixedMutationsText).formatUtf8()
                                 : "");
            // Ownership is 1 for a value set in this coding and 0 for an inherited one, taken from
            // the same bits that copyInheritedValues tests.
            request.ownership = ownParameters_ & 1u;
            return true;
        }
        if (value->getKind() == TransientObject::kindString)
            for (const OperatorName& entry : operatorNames)
                if (strcasecmp(entry.name, value->getString()) == 0) {
                    setMutationOperator(entry.kind);
                    return true;
                }
        result.setErrorId(outOfRangeMessage);
        return true;
    case rowMutationPlan: {
        if (!writing) {
            // A missing plan leaves the result unfilled but still reports the ownership.
            if (plan_) {
                ListVar* variable = ListVar::constructForList(plan_, false);
                variable->setText(name->getText(), 0);
                result.setOwnedObject(TransientObject::kindListVar, variable, true);
            }
            request.ownership = ownPlan_ ? 1 : 0;
            return true;
        }
        const List* table = tableOf(*value);
        if (!table)
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(name->getText()),
                                   MsgArg::fromString(value->typeName()),
                                   MsgArg::fromString("table"));
        else
            setMutationPlan(*table);
        return true;
    }
    default: {
        // Turns the row id into the index of counts_. For index 2 the own mark is bit 3, hence the
        // shift by which + 1 on reading. A write must be an integer of at least 1.
        const int which = row->id - rowNumOfGAsamples;
        if (!writing) {
            result.setInteger(counts_[which]);
            request.ownership = (ownParameters_ >> (which + 1)) & 1u;
            return true;
        }
        if (value->getKind() != TransientObject::kindInteger || value->getInteger() < 1)
            result.setErrorId(outOfRangeMessage);
        else
            setCount(which, value->getInteger());
        return true;
    }
    }
}

// Writes only own values, so that inherited ones are still inherited after loading. The reader
// stores the operator and counts through the setters, which would mark each value found in the
// file as own.
void SequenceChromosomeCoding::writeOwnKeywords(ObjFileWriter& writer) {
    if (ownPlan_ && plan_) {
        writer.writeKeyword("mutationPar");
        plan_->writeOnceOrRef(writer);
    }
    if (ownParameters_ & 1u) {
        writer.writeKeyword("mutationOperator");
        writer.writeSpacedInt(operator_);
    }
    for (int which = 0; which < 4; ++which)
        if (ownParameters_ & (2u << which)) {
            writer.writeKeyword(countKeywords[which]);
            writer.writeSpacedInt(counts_[which]);
        }
}

bool SequenceChromosomeCoding::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "mutationPar") == 0) {
        reader.consumeKeyword();
        TolvaneObject* read = ReaderRegistries::readListObject(reader);
        // The old plan goes whatever was read. An object that is not a table is deleted, and plan_
        // then stays null until afterLoad creates an empty plan.
        releasePlan();
        if (read && read->isKindOf(Table::Class())) {
            plan_ = static_cast<Table*>(read);
            ownPlan_ = true;
        } else {
            delete read;
        }
        return true;
    }
    if (std::strcmp(keyword, "mutationOperator") == 0) {
        reader.consumeKeyword();
        // Only the lowest three bits of the stored number are kept, which limits the operator to 0
        // to 7.
        setMutationOperator(reader.readInt() & 7);
        return true;
    }
    for (int which = 0; which < 4; ++which)
        if (std::strcmp(keyword, countKeywords[which]) == 0) {
            reader.consumeKeyword();
            setCount(which, reader.readInt());
            return true;
        }
    return false;
}

void SequenceChromosomeCoding::afterLoad(int phase) {
    ChromosomeCoding::afterLoad(phase);
    // The work is done in phase 1 only, after the base class has handled the phase. A plan that
    // was read gets its four headings written again, and a missing one is replaced by an empty own
    // plan.
    if (phase != 1)
        return;
    if (!plan_)
        newPlan();
    else
        for (std::int32_t column = 1; column <= 4; ++column)
            writeHeading(*plan_, column, planHeadings[column - 1]);
    // Operator 0 is marked as own after loading, so copyInheritedValues no longer replaces it.
    if (operator_ == 0)
        ownParameters_ |= 1u;
}
