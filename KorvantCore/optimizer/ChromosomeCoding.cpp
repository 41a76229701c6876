/*
 * Holds the genetic operator parameters and the data type for the chromosomes of one coding, and
 * fills the individuals of a population with chromosomes. Each inheritable value has a bit in
 * own_: set means the coding keeps a value of its own, clear means it follows the coding of the
 * owner's origin. Setters store the value, set its bit and call handDown, which carries the change
 * through the derived codings. Loading fills the fields directly instead, and afterLoad then
 * fetches whatever is still inherited. Member access and saving both rely on tables whose order
 * matches local arrays of the real values.
 */
#include "KorvantCore/optimizer/ChromosomeCoding.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

XQHRuntimeClass ChromosomeCoding::myXQHRuntimeClass = {
    &Table::myXQHRuntimeClass, 0, 0, "ChromosomeCoding", sizeof(ChromosomeCoding)};
std::int32_t ChromosomeCoding::classNumber = 0;

namespace ChromosomeCodingMember {
using namespace MemberRows;

// The ids start at 1 and double as positions: accessCommonMember uses id - 1 as index into its
// arrays, so rowMutationProb = 4 finds entry 3. A new id in the middle shifts those arrays too.
enum : std::int32_t {
    rowInitRate = 1,
    rowMutation,
    rowCrossOverOperator,
    rowMutationProb,
    rowCrossOverProb,
    rowInversionProb,
    rowMutationDelta,
    rowCrossOverDelta,
    rowInversionDelta,
    rowDataType,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowInitRate, "InitRate", english, dtReal).writable(),
    member(rowInitRate, "InitAnteil", german, dtReal).writable(),
    member(rowMutation, "Mutation", both, dtBoolean).writable(),
    member(rowCrossOverOperator, "CrossOverOperator", both, dtString).writable(),
    member(rowMutationProb, "MutationProb", both, dtReal).writable(),
    member(rowCrossOverProb, "CrossOverProb", both, dtReal).writable(),
    member(rowInversionProb, "InversionProb", both, dtReal).writable(),
    member(rowMutationDelta, "MutationDelta", both, dtReal).writable(),
    member(rowCrossOverDelta, "CrossOverDelta", both, dtReal).writable(),
    member(rowInversionDelta, "InversionDelta", both, dtReal).writable(),
    member(rowDataType, "DataType", english, dtString).writable(),
    member(rowDataType, "Datentyp", german, dtString).writable(),
    endOfRows(ChromosomeCoding::members),
};
// clang-format on
} // namespace ChromosomeCodingMember

constinit MemberTable ChromosomeCoding::members("ChromosomeCoding", ChromosomeCodingMember::rows);

namespace {

// The common keywords in their saved order, each with its own-value flag.
struct CommonKeyword {
    const char* name;
    // A single bit of own_; writeTo saves the keyword only when it is set, and readFrom sets it
    // when the keyword is met.
    std::uint32_t own;
};
// The position of an entry is also its index into the array of reals in writeTo, so both must be
// reordered together.
constexpr CommonKeyword commonKeywords[] = {
    {"initQuota", ChromosomeCoding::ownInitRate},
    {"mutation", ChromosomeCoding::ownMutation},
    {"crossMethod", ChromosomeCoding::ownCrossOverOperator},
    {"mutationProb", ChromosomeCoding::ownMutationProb},
    {"crossProb", ChromosomeCoding::ownCrossOverProb},
    {"inverseProb", ChromosomeCoding::ownInversionProb},
    {"mutationDelta", ChromosomeCoding::ownMutationDelta},
    {"crossDelta", ChromosomeCoding::ownCrossOverDelta},
    {"inverseDelta", ChromosomeCoding::ownInversionDelta},
    {"chromDataType", ChromosomeCoding::ownDataType},
};

// Accepts an integer or any other number kind and widens it to double. For other kinds it returns
// false and leaves the number untouched, so callers must test the result first.
bool numberOf(const TransientObject& value, double& number) {
    if (value.getKind() == TransientObject::kindInteger) {
        number = value.getInteger();
        return true;
    }
    if (TransientObject::isNumberKind(value.getKind())) {
        number = value.getNumber();
        return true;
    }
    return false;
}

} // namespace

ChromosomeCoding::ChromosomeCoding(const ChromosomeCoding* prototype, int creationMode)
    : Table(prototype, creationMode) {
    if (!prototype) {
        // A shell starts with its three probabilities at 0 and returns before ownAll is set. With
        // all bits set, copyInheritedValues would take nothing from an origin.
        if (creationMode == shell) {
            mutationProb_ = crossOverProb_ = inversionProb_ = 0;
            return;
        }
        own_ = ownAll;
        return;
    }
    // A copy owns all its values and no longer follows an origin; a replica keeps exactly the
    // prototype's bits. Any other mode starts with no bit set, so the values taken over below hold
    // until the origin's coding hands down new ones.
    own_ = creationMode == copyMode ? ownAll : creationMode == replica ? prototype->own_ : 0;
    mutation_ = prototype->mutation_;
    crossOverOperator_ = prototype->crossOverOperator_;
    dataType_ = prototype->dataType_;
    mutationProb_ = prototype->mutationProb_;
    crossOverProb_ = prototype->crossOverProb_;
    inversionProb_ = prototype->inversionProb_;
    mutationDelta_ = prototype->mutationDelta_;
    crossOverDelta_ = prototype->crossOverDelta_;
    inversionDelta_ = prototype->inversionDelta_;
    initRate_ = prototype->initRate_;
}

const XQHRuntimeClass* ChromosomeCoding::getClass() const {
    return &myXQHRuntimeClass;
}

// Row 0 of a column is its heading; the text comes from the message resource.
void ChromosomeCoding::writeHeading(List& list, std::int32_t column, std::uint32_t text) {
    TransientObject heading;
    heading.setString(ResMessage::loadUtf8(text).formatUtf8());
    list.setCell(column, 0, heading, false);
}

// The braces fill the structure by position, so the order here must stay that of its fields. The
// init rate and the data type are not part of it.
ChromosomeCoding::OperatorParameters ChromosomeCoding::operatorParameters() const {
    return {mutation_,      crossOverOperator_, mutationProb_,   crossOverProb_,
            inversionProb_, mutationDelta_,     crossOverDelta_, inversionDelta_};
}

// The coding this one inherits from, reached through the owner's origin. Null when there is no
// owner, no origin, or an origin of another class; the values then stay as they are.
ChromosomeCoding* ChromosomeCoding::originCoding() const {
    NwObj* origin = owner() ? owner()->origin() : nullptr;
    return origin && origin->isKindOf(NwChromosomeCoding::Class())
               ? static_cast<NwChromosomeCoding*>(origin)->coding()
               : nullptr;
}

void ChromosomeCoding::copyInheritedValues(const ChromosomeCoding& origin) {
    // Copies one value unless its bit marks it as the coding's own. The bits themselves stay
    // unchanged, so an inherited value goes on following the origin.
    const auto follow = [&](std::uint32_t own, auto& value, const auto& from) {
        if (!(own_ & own))
            value = from;
    };
    follow(ownMutationProb, mutationProb_, origin.mutationProb_);
    follow(ownCrossOverProb, crossOverProb_, origin.crossOverProb_);
    follow(ownInversionProb, inversionProb_, origin.inversionProb_);
    follow(ownMutationDelta, mutationDelta_, origin.mutationDelta_);
    follow(ownCrossOverDelta, crossOverDelta_, origin.crossOverDelta_);
    follow(ownInversionDelta, inversionDelta_, origin.inversionDelta_);
    follow(ownInitRate, initRate_, origin.initRate_);
    follow(ownMutation, mutation_, origin.mutation_);
    follow(ownCrossOverOperator, crossOverOperator_, origin.crossOverOperator_);
    follow(ownDataType, dataType_, origin.dataType_);
}

void ChromosomeCoding::assignFrom(const List& other, bool keepComment) {
    // The table part is taken from any list, the parameters below only from another coding.
    Table::assignFrom(other, keepComment);
    if (!other.isKindOf(Class()))
        return;
    const auto& from = static_cast<const ChromosomeCoding&>(other);
    // Going through the setters marks the values as own and passes them on to derived codings.
    // setDataType must come after Table::assignFrom, because it sets column types on the table
    // that was just assigned.
    setInitRate(from.initRate_);
    setMutation(from.mutation_);
    setCrossOverOperator(from.crossOverOperator_);
    setMutationProb(from.mutationProb_);
    setCrossOverProb(from.crossOverProb_);
    setInversionProb(from.inversionProb_);
    setMutationDelta(from.mutationDelta_);
    setCrossOverDelta(from.crossOverDelta_);
    setInversionDelta(from.inversionDelta_);
    setDataType(from.dataType_);
}

// Refreshes the inherited values of all codings derived from this one, level by level. If A gets a
// mutation probability of 0.2 and B derives from A without its own bit, B takes 0.2 and offers it
// to its derivatives. If B has its own 0.1, it keeps 0.1, and its derivatives are given 0.1 as
// well.
void ChromosomeCoding::handDown() {
    NwObj* holder = owner();
    if (!holder)
        return;
    for (std::int32_t i = 0; i < holder->derivativeCount(); ++i) {
        NwObj* derived = holder->derivativeAt(i);
        if (!derived || !derived->isKindOf(NwChromosomeCoding::Class()))
            continue;
        if (ChromosomeCoding* coding = static_cast<NwChromosomeCoding*>(derived)->coding()) {
            // The derived coding must be updated before it hands down, or its own derivatives
            // would receive the old values.
            coding->copyInheritedValues(*this);
            coding->handDown();
        }
    }
}

// The rate is a percentage from 0 to 100, both included. A refused rate changes neither the value
// nor the bit, and nothing is handed down.
bool ChromosomeCoding::setInitRate(double rate) {
    if (rate < 0 || rate > 100)
        return false;
    initRate_ = rate;
    own_ |= ownInitRate;
    handDown();
    return true;
}

void ChromosomeCoding::setMutation(bool on) {
    mutation_ = on;
    own_ |= ownMutation;
    handDown();
}

void ChromosomeCoding::setCrossOverOperator(std::int32_t kind) {
    crossOverOperator_ = kind;
    own_ |= ownCrossOverOperator;
    handDown();
}

void ChromosomeCoding::setMutationProb(double p) {
    mutationProb_ = p;
    own_ |= ownMutationProb;
    handDown();
}

void ChromosomeCoding::setCrossOverProb(double p) {
    crossOverProb_ = p;
    own_ |= ownCrossOverProb;
    handDown();
}

void ChromosomeCoding::setInversionProb(double p) {
    inversionProb_ = p;
    own_ |= ownInversionProb;
    handDown();
}

void ChromosomeCoding::setMutationDelta(double d) {
    mutationDelta_ = d;
    own_ |= ownMutationDelta;
    handDown();
}

void ChromosomeCoding::setCrossOverDelta(double d) {
    crossOverDelta_ = d;
    own_ |= ownCrossOverDelta;
    handDown();
}

void ChromosomeCoding::setInversionDelta(double d) {
    inversionDelta_ = d;
    own_ |= ownInversionDelta;
    handDown();
}

void ChromosomeCoding::setDataType(std::uint8_t type) {
    own_ |= ownDataType;
    dataType_ = type;
    // The format part is made this table's own before the list-wide type in it is changed.
    makeOwn(formatPart);
    // Only the default: the gene names and the other columns keep their types.
    format()->setListWideType(type, nullptr, nullptr);
    setColumnDataType(1, type);
    // Steps of dates are whole days, steps of date-times times.
    const std::uint8_t stepType = type == ldtDate       ? std::uint8_t{ldtInteger}
                                  : type == ldtDateTime ? std::uint8_t{ldtTime}
                                                        : type;
    setColumnDataType(3, stepType);
    handDown();
}

// The row of the last filled cell in column 1, searched from the bottom up; the loop ends as soon
// as rows is set. Gaps above count as well: with rows 1, 2 and 5 filled and 7 as last used row,
// the result is 5. An empty column gives 0.
std::int32_t ChromosomeCoding::geneCount() const {
    std::int32_t rows = 0;
    TransientObject cell;
    for (std::int32_t row = lastUsedRow(); row >= 1 && !rows; --row) {
        getCell(1, row, cell);
        if (cell.getKind() != TransientObject::kindVoid)
            rows = row;
    }
    return rows;
}

std::string ChromosomeCoding::codingName() const {
    const char* name = displayName();
    return name ? name : "";
}

// Gives the chromosome the gene type of this coding. The path to the frame object is set only when
// this table is the one that object carries; for any other table the path would lead to a
// different coding.
void ChromosomeCoding::attach(Chromosome& chromosome) const {
    chromosome.setColumnDataType(1, dataType_);
    if (owner() && owner()->isKindOf(NwChromosomeCoding::Class()) &&
        static_cast<const Node*>(owner())->getCarrier() == this)
        chromosome.setCodingObject(owner());
}

const List* ChromosomeCoding::tableOf(const TransientObject& value) {
    const List* list = value.getList();
    return list && list->isTwoDimensional() ? list : nullptr;
}

// Builds a chromosome from one column of the coding table, row by row. Void cells are skipped but
// keep their row, so a gene stays at the position it has in the table.
std::unique_ptr<Chromosome> ChromosomeCoding::chromosomeFromColumn(std::int32_t column) const {
    std::unique_ptr<Chromosome> chromosome = newChromosome();
    const std::int32_t n = geneCount();
    TransientObject cell;
    for (std::int32_t row = 1; row <= n; ++row) {
        getCell(column, row, cell);
        if (cell.getKind() != TransientObject::kindVoid)
            chromosome->setCell(1, row, cell, false);
    }
    return chromosome;
}

// Puts one chromosome for this coding into cell (1, codingIndex) of each individual, the
// individuals being the lists in column 1 of the population. Returns 0 on success. It returns 1
// with errorText filled when no random chromosome can be made; rows handled before that keep their
// new chromosomes.
int ChromosomeCoding::generatePopulation(List& population, std::int32_t codingIndex,
                                         std::string& errorText) {
    const std::int32_t n = population.lastUsedRow();
    // The share of rows filled from the initial columns, with the fraction cut off: 25 rows at 10
    // percent give 2.5, so 2 rows. std::min keeps it within n.
    const std::int32_t fromSets = std::min(n, static_cast<std::int32_t>(n * initRate_ / 100.0));
    std::vector<std::int32_t> candidates;
    for (std::int32_t column = firstInitialColumn(); column <= lastUsedColumn(); ++column)
        candidates.push_back(column);
    const std::string name =
        ResMessage::loadUtf8(chromosomeName).formatUtf8() + std::to_string(codingIndex);
    TransientObject cell;
    for (std::int32_t row = 1; row <= n; ++row) {
        population.getCell(1, row, cell);
        List* individual = cell.getList();
        // A row without a list is passed over but still counts as a row, so it can use up one of
        // the first fromSets places.
        if (!individual)
            continue;
        std::unique_ptr<Chromosome> chromosome;
        // Without any initial column, all rows fall back to random chromosomes, whatever the rate
        // is.
        if (row <= fromSets && !candidates.empty()) {
            const std::int32_t drawn =
                GaRandomStream::initStream().position(static_cast<std::int32_t>(candidates.size()));
            // The draw counts from 1, the vector from 0.
            const std::int32_t column = candidates[static_cast<std::size_t>(drawn - 1)];
            std::swap(candidates[static_cast<std::size_t>(drawn - 1)], candidates.front());
            chromosome = chromosomeFromColumn(column);
        } else {
            chromosome = randomChromosome();
            if (!chromosome) {
                errorText = ResMessage::loadUtf8(noSolutionMessage).formatUtf8();
                return 1;
            }
        }
        // release() ends the unique_ptr's ownership here, so the variable built around the
        // chromosome must take it over.
        ListVar* variable = ListVar::constructForList(chromosome.release(), true);
        variable->setText(name.c_str(), 0);
        TransientObject value;
        value.setOwnedObject(TransientObject::kindListVar, variable, true);
        individual->setCell(1, codingIndex, value, true);
    }
    return 0;
}

std::unique_ptr<MemberList> ChromosomeCoding::memberTable() {
    return members.collectVisibleMembers(Table::memberTable());
}

int ChromosomeCoding::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Table::memberKind(name); });
}

std::int32_t ChromosomeCoding::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Table::memberId(name); });
}

// A name is offered first to accessOwnMember, then to the common rows, and last to the table. A
// request without a name goes straight to the table.
bool ChromosomeCoding::accessMember(MemberAccess& request) {
    if (!request.name)
        return Table::accessMember(request);
    if (accessOwnMember(request, request.name))
        return true;
    return members.accessMember(
        request, [&](std::int32_t id) { return accessCommonMember(request, id); },
        [&] { return Table::accessMember(request); });
}

// Reads or assigns one common member by its row id. A value that does not fit is reported as an
// error in the result while the method still returns true, since the member itself was found.
bool ChromosomeCoding::accessCommonMember(MemberAccess& request, std::int32_t id) {
    using namespace ChromosomeCodingMember;
    TransientObject& result = *request.result;
    // Indexed by id - 1. The three null entries belong to init rate, mutation and operator, which
    // have cases of their own in both switches; so does the data type, whose id 10 would lie past
    // the end.
    double* const reals[] = {nullptr,         nullptr,          nullptr,
                             &mutationProb_,  &crossOverProb_,  &inversionProb_,
                             &mutationDelta_, &crossOverDelta_, &inversionDelta_};
    constexpr std::uint32_t realOwn[] = {0,
                                         0,
                                         0,
                                         ownMutationProb,
                                         ownCrossOverProb,
                                         ownInversionProb,
                                         ownMutationDelta,
                                         ownCrossOverDelta,
                                         ownInversionDelta};
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowInitRate:
            result.setNumber(TransientObject::kindReal, initRate_);
            break;
        case rowMutation:
            result.setBoolean(mutation_);
            break;
        case rowCrossOverOperator:
            // The kinds 2 and 3, which readFrom can let through, have no name and read as an empty
            // string.
            result.setString(crossOverOperator_ == 0 ? "OX" : crossOverOperator_ == 1 ? "PMX" : "");
            break;
        case rowDataType:
            result.setString(dataType_ <= ldtAcceleration ? dataTypeName(dataType_) : "");
            break;
        default:
            result.setNumber(TransientObject::kindReal, *reals[id - 1]);
            break;
        }
        request.ownership = 1;
        return true;
    }
    const TransientObject& value = *request.assigned;
    double number = 0;
    switch (id) {
    case rowInitRate:
        if (!numberOf(value, number) || !setInitRate(number))
            result.setErrorId(outOfRangeMessage);
        return true;
    case rowMutation:
        // Returning false here, unlike the error results below, leaves the assignment unaccepted.
        if (refusesMutation())
            return false;
        // Anything but a boolean true switches mutation off.
        setMutation(value.getKind() == TransientObject::kindBoolean && value.getBoolean());
        return true;
    case rowCrossOverOperator: {
        // A value that is not a string becomes an empty text, which matches neither name and ends
        // in the error.
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        if (strcasecmp(text, "ox") == 0)
            setCrossOverOperator(0);
        else if (strcasecmp(text, "pmx") == 0)
            setCrossOverOperator(1);
        else
            result.setErrorId(outOfRangeMessage);
        return true;
    }
    case rowDataType: {
        // Type 0 stands for no match, so both a value that is not a string and a name that yields
        // 0 lead to the error.
        const std::uint8_t type =
            value.getKind() == TransientObject::kindString ? dataTypeByName(value.getString()) : 0;
        if (type)
            setDataType(type);
        else
            result.setErrorIdArgs2(invalidValueMessage, MsgArg::fromString(codingName().c_str()),
                                   MsgArg::fromInt(1));
        return true;
    }
    default:
        if (!numberOf(value, number)) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        *reals[id - 1] = number;
        // Same effect as the matching setter: the value becomes own and is then handed down.
        own_ |= realOwn[id - 1];
        handDown();
        return true;
    }
}

// Only own values are saved; the inherited ones are fetched again by afterLoad. The block is
// completed even if the table part fails, and the result reports that part alone.
bool ChromosomeCoding::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword());
    const bool written = Table::writeTo(writer);
    // Parallel to commonKeywords. The two zeros are placeholders for mutation and operator, which
    // are written by their own branches. The data type at index 9 also has its branch, so reals[i]
    // is reached for valid indexes only.
    const double reals[] = {initRate_,
                            0,
                            0,
                            mutationProb_,
                            crossOverProb_,
                            inversionProb_,
                            mutationDelta_,
                            crossOverDelta_,
                            inversionDelta_};
    for (std::size_t i = 0; i < std::size(commonKeywords); ++i) {
        if (!(own_ & commonKeywords[i].own))
            continue;
        writer.writeKeyword(commonKeywords[i].name);
        if (commonKeywords[i].own == ownMutation)
            writer.writeBool(mutation_);
        else if (commonKeywords[i].own == ownCrossOverOperator)
            writer.writeSpacedInt(crossOverOperator_);
        else if (commonKeywords[i].own == ownDataType)
            writer.writeSpacedInt(dataType_);
        else
            writer.writeSpacedDouble(reals[i]);
    }
    writeOwnKeywords(writer);
    writer.endBlock();
    return written;
}

// Reads keywords until the block yields no more. The fields are set directly, without handing down
// or touching column types. Returns 0 when the text has ended, otherwise 1.
int ChromosomeCoding::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const auto common = std::find_if(
            std::begin(commonKeywords), std::end(commonKeywords),
            [&](const CommonKeyword& entry) { return !std::strcmp(entry.name, keyword); });
        if (common == std::end(commonKeywords)) {
            // A keyword that is not common is still unconsumed here; readOwnKeyword gets the first
            // chance at it, then the table.
            if (!readOwnKeyword(reader, keyword))
                Table::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        // The presence of the keyword is what makes the value own, even if it equals the origin's.
        own_ |= common->own;
        switch (common->own) {
        case ownInitRate:
            initRate_ = reader.readDouble();
            break;
        case ownMutation:
            mutation_ = reader.readBool();
            break;
        case ownCrossOverOperator:
            // Keeps the lowest two bits, so the kind lies in 0..3; a saved 5 would become 1.
            crossOverOperator_ = reader.readInt() & 3;
            break;
        case ownDataType:
            dataType_ = static_cast<std::uint8_t>(reader.readInt());
            break;
        case ownMutationProb:
            mutationProb_ = reader.readDouble();
            break;
        case ownCrossOverProb:
            crossOverProb_ = reader.readDouble();
            break;
        case ownInversionProb:
            inversionProb_ = reader.readDouble();
            break;
        case ownMutationDelta:
            mutationDelta_ = reader.readDouble();
            break;
        case ownCrossOverDelta:
            crossOverDelta_ = reader.readDouble();
            break;
        case ownInversionDelta:
            inversionDelta_ = reader.readDouble();
            break;
        default:
            break;
        }
    }
    return reader.textEnded() ? 0 : 1;
}

// Phase 0 fills in the values that were not saved as own. Phase 1 sets up the columns, and only
// for a coding that has a store.
void ChromosomeCoding::afterLoad(int phase) {
    Table::afterLoad(phase);
    if (phase == 0)
        if (const ChromosomeCoding* origin = originCoding())
            copyInheritedValues(*origin);
    if (phase != 1 || !store())
        return;
    // The change marks are saved and put back around setUpColumns, so that setting up columns
    // after loading does not alter them.
    const std::uint8_t marks = changeMarks();
    setUpColumns();
    setChangeMarks(marks);
}
