// The source's settings as members of the method language: the creation mode and the unit
// selection by name, batches, the number and the three times. A read answers whether the value
// is the source's own; a write makes it own, and the schedule is rebuilt once a change needs it.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"

#include <cmath>
#include <limits>

// Gives the method language access to a source's settings. A request goes from the member table to
// accessOwnMember, which passes triggers, path and creation table on to helpers and handles the
// remaining settings itself; ids the table does not know go to Node. Reads report own or inherited
// through request.ownership, and writes either mark an unchanged value as own or go through a
// setter. A rejected value leaves an error in the result and returns before the schedule is looked
// at.
std::int32_t SourceBase::classNumber = 0;

namespace SourceBaseMember {
using namespace MemberRows;

// The ids tie the rows below to the switches, and both language names of a member share one id.
// Four come from constants of SourceBase; they must stay distinct from the literal numbers here,
// since the code tells members apart by id alone.
enum : std::int32_t {
    rowTimeOfGeneration = 1,
    rowMUSelection = 2,
    rowGenerateAsBatch = 3,
    rowNumber = 4,
    rowPath = SourceBase::pathMemberId,
    rowStart = SourceBase::startMemberId,
    rowStop = SourceBase::stopMemberId,
    rowInterval = SourceBase::intervalMemberId,
    rowCreationTable = 9,
    rowCreationTableActive = 10,
    rowTrigger = 11,
    rowSetTriggerList = 12,
    rowGetTriggerList = 13,
    rowAutoFormat = 14,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowTimeOfGeneration, "TimeOfGeneration", english, dtString).writable().in(categorySimulation),
    member(rowTimeOfGeneration, "Erzeugungszeit", german, dtString).writable().in(categorySimulation),
    member(rowMUSelection, "MUSelection", english, dtString).writable().in(categorySimulation),
    member(rowMUSelection, "BEAuswahl", german, dtString).writable().in(categorySimulation),
    member(rowGenerateAsBatch, "GenerateAsBatch", english, dtBoolean).writable().in(categorySimulation),
    member(rowGenerateAsBatch, "ErzeugungAlsLos", german, dtBoolean).writable().in(categorySimulation),
    member(rowNumber, "Number", english, dtInteger).writable().in(categorySimulation),
    member(rowNumber, "Anzahl", german, dtInteger).writable().in(categorySimulation),
    member(rowPath, "Path", english, dtPath).writable().in(categorySimulation),
    member(rowPath, "Pfad", german, dtPath).writable().in(categorySimulation),
    member(rowStart, "Start", both, dtTime).writable().in(categorySimulation),
    member(rowStop, "Stop", both, dtTime).writable().in(categorySimulation),
    member(rowInterval, "Interval", english, dtTime).writable().in(categorySimulation),
    member(rowInterval, "Abstand", german, dtTime).writable().in(categorySimulation),
    member(rowInterval, "Intervall", outdated, dtTime).writable().in(categorySimulation).help("Abstand"),
    member(rowCreationTable, "creationTable", english, dtVoid).method().in(categoryStatistics).args({dtTable}, 1),
    member(rowCreationTable, "erzeugungsTabelle", german, dtVoid).method().in(categoryStatistics).args({dtTable}, 1),
    member(rowCreationTable, "generationTable", outdated, dtVoid).method().in(categoryStatistics).args({dtTable}, 1).help("creationTable"),
    member(rowCreationTableActive, "CreationTableActive", english, dtBoolean).writable().in(categoryStatistics),
    member(rowCreationTableActive, "ErzeugungsTabelleAktiv", german, dtBoolean).writable().in(categoryStatistics),
    member(rowCreationTableActive, "GenerationTableActive", outdated, dtBoolean).writable().in(categoryStatistics).help("CreationTableActive"),
    member(rowTrigger, "Trigger", both, dtArray).writable().in(categorySimulation),
    member(rowSetTriggerList, "setTriggerList", outdated, dtVoid).method().in(categorySimulation).args({dtList}, 1),
    member(rowSetTriggerList, "setzeTriggerListe", outdated, dtVoid).method().in(categorySimulation).args({dtList}, 1),
    member(rowGetTriggerList, "getTriggerList", outdated, dtVoid).method().in(categorySimulation).args({dtList}, 1),
    member(rowGetTriggerList, "holeTriggerListe", outdated, dtVoid).method().in(categorySimulation).args({dtList}, 1),
    member(rowAutoFormat, "AutoFormat", outdated, dtBoolean),
    endOfRows(SourceBase::members),
};
// clang-format on
} // namespace SourceBaseMember

constinit MemberTable SourceBase::members("SourceBase", SourceBaseMember::rows);

namespace {

// By value from 1.
constexpr MemberValueName timingNames[] = {
    {"Interval", "Abstand"},
    {"Number", "Anzahl"},
    {"DeliveryTable", "Lieferliste"},
    {"Trigger", "Trigger"},
};
// Position gives the value: Constant is 1, Sequence 2 and SequenceCyclical 3, the last two being
// the numbers formatSourceTable compares with. The model file stores these numbers, so new names
// belong at the end.
constexpr MemberValueName selectionNames[] = {
    {"Constant", "Konstant"}, {"Sequence", "Sequenz"},      {"SequenceCyclical", "SequenzZyklisch"},
    {"Random", "Zufällig"},   {"Percentage", "Prozentual"},
};

// An integer, or a real truncated toward zero inside the 32-bit range (else 0).
std::int32_t integerOf(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindInteger)
        return value.getInteger();
    // Truncation turns 2.9 into 2 and -2.9 into -2.
    const double real = std::trunc(value.numericValue());
    // Written as a negated "inside the range" so that NaN, which fails every comparison, gives 0
    // as well. A value such as 3000000000 also gives 0, where the cast would be undefined.
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(real);
}

} // namespace

// The table finds the id for the requested name and calls the first function with it; the second
// hands names it does not have to the base class.
bool SourceBase::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

bool SourceBase::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

std::unique_ptr<MemberList> SourceBase::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

// Null for an id that is not a time. accessOwnMember asks before it knows the kind of member and
// uses the pointer only in its default branches, so a new id that reaches those needs a case here.
DistributedTime* SourceBase::timeOf(std::int32_t id) {
    switch (id) {
    case SourceBaseMember::rowStart:
        return &start_;
    case SourceBaseMember::rowStop:
        return &stop_;
    case SourceBaseMember::rowInterval:
        return &interval_;
    default:
        return nullptr;
    }
}

bool SourceBase::accessTableMember(std::int32_t id, MemberAccess& request) {
    using namespace SourceBaseMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case rowPath:
        if (!write) {
            NwObj* linked = path_.linkedObject();
            std::optional<std::string> relative;
            // A relative path needs a place to start from, so it is tried only while the source
            // has a location. Failing that the linked object's own path is given, and without a
            // linked object a copy of the stored path.
            if (linked && location())
                relative = linked->relativePath(location());
            if (relative)
                result.setPathFromText(relative->c_str());
            else if (linked)
                result.setObjectPath(linked);
            else
                result.setPathVar(PathVar::createCopy(path_), true);
            request.ownership = owns(ownPath) ? 1 : 0;
            return true;
        }
        // Writing the path the source already owns does nothing. Writing the same path over an
        // inherited one still calls setPath, because the write has to make it own.
        if (PathVar written = PathVar::fromValue(*request.assigned);
            !(written == path_) || !owns(ownPath))
            setPath(written);
        return true;
    case rowCreationTable: {
        // The argument takes the table's layout and rows.
        if (request.argumentCount < 1 ||
            request.arguments[0]->getKind() != TransientObject::kindList) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        // The cast rests on the kind test above, which has already turned away a missing or
        // unsuitable argument.
        auto* target = static_cast<List*>(request.arguments[0]->getPointer());
        // Clearing and formatting come before the test for a creation table, so without one the
        // argument ends up empty but with the right columns.
        MatCarrier::clearUnitTable(*target);
        formatGenerationTable(*target);
        if (!generationTable_)
            return true;
        TransientObject cell;
        for (std::int32_t row = 1; row <= generationTable_->lastUsedRow(); ++row)
            for (std::int32_t column = 1; column <= generationColumnCount; ++column) {
                generationTable_->getCell(column, row, cell);
                target->setCell(column, row, cell, false);
            }
        return true;
    }
    case rowCreationTableActive:
        if (!write) {
            // There is no separate switch: the recording is active exactly while the table exists.
            result.setBoolean(generationTable_ != nullptr);
            request.ownership = owns(ownGenerationTable) ? 1 : 0;
            return true;
        }
        // Writing the state that already holds only marks it own. Writing true to an active table
        // thus keeps the rows recorded so far.
        if (request.assigned->getBoolean() == (generationTable_ != nullptr))
            flags_ |= ownGenerationTable;
        else
            setGenerationTableActive(request.assigned->getBoolean());
        return true;
    default:
        // Sources always format their tables.
        result.setBoolean(true);
        // Neither 0 nor 1, since no setting stands behind this member that could be own or
        // inherited.
        request.ownership = -1;
        return true;
    }
}

bool SourceBase::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace SourceBaseMember;
    if (id == rowTrigger || id == rowSetTriggerList || id == rowGetTriggerList) {
        accessTriggerMember(id, request);
        // Runs after reads too, as the helper does not tell whether anything changed; the same
        // holds for the table members below.
        replanIfNeeded();
        return true;
    }
    if (id == rowPath || id == rowCreationTable || id == rowCreationTableActive ||
        id == rowAutoFormat) {
        accessTableMember(id, request);
        replanIfNeeded();
        return true;
    }
    TransientObject& result = *request.result;
    DistributedTime* time = timeOf(id);
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowTimeOfGeneration:
            result.setString(MemberValueNames::nameOf(timingNames, timeOfGeneration_));
            request.ownership = owns(ownTiming) ? 1 : 0;
            return true;
        case rowMUSelection:
            result.setString(MemberValueNames::nameOf(selectionNames, muSelection_));
            request.ownership = owns(ownTiming) ? 1 : 0;
            return true;
        case rowGenerateAsBatch:
            // The field holds 1 for single units and a write of true stores 2, but anything other
            // than 1 reads as true.
            result.setBoolean(generateAsBatch_ != 1);
            request.ownership = owns(ownBatch) ? 1 : 0;
            return true;
        case rowNumber:
            result.setInteger(number_);
            request.ownership = owns(ownNumber) ? 1 : 0;
            return true;
        default:
            // Only the three times get this far, so the pointer is set. Their ownership comes from
            // the time itself and not from the source's flags.
            result.setTime(time->getValue());
            request.ownership = time->ownsGenerator() ? 1 : 0;
            return true;
        }
    }
    const TransientObject& value = *request.assigned;
    switch (id) {
    // A new mode can change the number as well: a source with Number -1 switched from Interval to
    // Trigger ends up with Number 1.
    case rowTimeOfGeneration: {
        // An unknown name gives 0, which is free for this because the values start at 1. The
        // setting then stays as it was.
        const std::int32_t timing = MemberValueNames::valueOf(timingNames, value.getString());
        if (timing == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        if (timing == timeOfGeneration_)
            flags_ |= ownTiming;
        else
            setTimeOfGeneration(timing);
        // Only the interval mode makes units without end.
        if (timeOfGeneration_ != timingInterval && number_ < 0)
            setNumber(1);
        break;
    }
    case rowMUSelection:
        // An unknown name is passed on as 0 and left to chooseMuSelection to judge. A message of 0
        // means that the choice was accepted.
        if (const std::uint32_t message =
                chooseMuSelection(MemberValueNames::valueOf(selectionNames, value.getString()))) {
            result.setErrorId(message);
            return true;
        }
        break;
    case rowGenerateAsBatch: {
        const std::int32_t batch = value.getBoolean() ? 2 : 1;
        if (batch == generateAsBatch_)
            flags_ |= ownBatch;
        else
            setBatchGeneration(batch);
        break;
    }
    case rowNumber:
        // The value has been reduced to 32 bits before the check, so a real out of range is judged
        // as 0.
        if (const std::uint32_t message = chooseNumber(integerOf(value))) {
            result.setErrorId(message);
            return true;
        }
        break;
    default: {
        // The write goes to a copy, which the source takes unless it gave an error.
        DistributedTime copy;
        // The copy starts from the present time, so a write that sets only part of it keeps the
        // rest.
        copy.assign(*time);
        MemberAccess assign{};
        assign.mode = MemberAccess::assignment;
        // The copy reports into the caller's result, so an error reaches the caller without being
        // passed on and can be tested below.
        assign.result = &result;
        assign.assigned = request.assigned;
        copy.setFromLanguage(assign, this);
        if (result.getErrorNumber() != 0)
            return true;
        time->assign(copy);
        // Passed as a pointer to member, which names the field without binding it to this source,
        // as the pointer in time does.
        handDownTime(id == rowStart  ? &SourceBase::start_
                     : id == rowStop ? &SourceBase::stop_
                                     : &SourceBase::interval_);
        break;
    }
    }
    // Reads and rejected writes have returned by now, so only an accepted write gets here,
    // including one that merely made a value own.
    replanIfNeeded();
    return true;
}
