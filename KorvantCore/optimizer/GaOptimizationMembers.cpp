// The members of the optimisation object reached by name from the method language: the run's
// two methods and every setting, the enumerations by their names.
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <strings.h>

namespace GaOptimizationMember {
using namespace MemberRows;

// Gives the method language access to the optimisation settings and the two run methods. The
// numbers here identify the members, and the table of rows maps English, German and outdated names
// to them, so several names can share one number. A request enters through accessMember, which
// passes the number to accessOwnMember or falls back to NwIcon. For a setting that can be
// inherited, an assignment sets a bit in own_, and a read reports from that bit whether the value
// is the object's own. Successful assignments, except that of Evolution, are then passed on
// through propagateToDerivatives.
enum : std::int32_t {
    rowEvolve = 1,
    rowReset = 2,
    rowEvolution = 4,
    rowDirection,
    rowFitnessReference,
    rowParentSelection,
    rowCloneBestSolution,
    rowOffspringSelection,
    rowNumGenerations,
    rowGenerationSize,
    rowNumBestSolutions,
    rowFitnessTarget,
    rowFitnessTargetAverage,
    rowTaskTable,
    // The four control rows have to stay consecutive and in this order: accessOwnMember subtracts
    // rowEvaluationCtrl to index controls_ and its list of own bits. rowTerminationCtrl, for
    // example, gives index 2.
    rowEvaluationCtrl,
    rowGenerationChangeCtrl,
    rowTerminationCtrl,
    rowErrorCtrl,
    rowEvaluationInterface,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowEvolve, "evolve", both, dtVoid).method(),
    member(rowReset, "reset", both, dtVoid).method(),
    member(rowEvolution, "Evolution", both, dtBoolean).writable(),
    member(rowDirection, "Direction", english, dtString).writable(),
    member(rowDirection, "Richtung", german, dtString).writable(),
    member(rowFitnessReference, "FitnessReference", english, dtString).writable(),
    member(rowFitnessReference, "FitnessBezug", german, dtString).writable(),
    member(rowParentSelection, "ParentSelection", english, dtString).writable(),
    member(rowParentSelection, "AuswahlEltern", german, dtString).writable(),
    member(rowCloneBestSolution, "CloneBestSolution", english, dtBoolean).writable(),
    member(rowCloneBestSolution, "BesteLösungKlonen", german, dtBoolean).writable(),
    member(rowCloneBestSolution, "BesteLoesungKlonen", outdated, dtBoolean).writable(),
    member(rowOffspringSelection, "OffspringSelection", english, dtString).writable(),
    member(rowOffspringSelection, "AuswahlNachkommen", german, dtString).writable(),
    member(rowNumGenerations, "NumGenerations", english, dtInteger).writable(),
    member(rowNumGenerations, "AnzahlGenerationen", german, dtInteger).writable(),
    member(rowGenerationSize, "GenerationSize", english, dtInteger).writable(),
    member(rowGenerationSize, "GenerationsGröße", german, dtInteger).writable(),
    member(rowGenerationSize, "GenerationsGroesse", outdated, dtInteger).writable(),
    member(rowNumBestSolutions, "NumBestSolutions", english, dtInteger).writable(),
    member(rowNumBestSolutions, "AnzahlBesteLösungen", german, dtInteger).writable(),
    member(rowNumBestSolutions, "AnzahlBesteLoesungen", outdated, dtInteger).writable(),
    member(rowFitnessTarget, "FitnessTarget", english, dtReal).writable(),
    member(rowFitnessTarget, "FitnessZiel", german, dtReal).writable(),
    member(rowFitnessTargetAverage, "FitnessTargetAverage", english, dtReal).writable(),
    member(rowFitnessTargetAverage, "FitnessDurchschnittsZiel", german, dtReal).writable(),
    member(rowTaskTable, "TaskTable", english, dtAny).writable(),
    member(rowTaskTable, "AufgabenTabelle", german, dtAny).writable(),
    member(rowEvaluationCtrl, "EvaluationCtrl", english, dtMethod).writable(),
    member(rowEvaluationCtrl, "BewertungsSt", german, dtMethod).writable(),
    member(rowGenerationChangeCtrl, "GenerationChangeCtrl", english, dtMethod).writable(),
    member(rowGenerationChangeCtrl, "GenerationswechselSt", german, dtMethod).writable(),
    member(rowTerminationCtrl, "TerminationCtrl", english, dtMethod).writable(),
    member(rowTerminationCtrl, "AbschlussSt", german, dtMethod).writable(),
    member(rowErrorCtrl, "ErrorCtrl", english, dtMethod).writable(),
    member(rowErrorCtrl, "FehlerSt", german, dtMethod).writable(),
    member(rowEvaluationInterface, "EvaluationInterface", outdated, dtInteger).writable(),
    member(rowEvaluationInterface, "BewertungsSchnittstelle", outdated, dtInteger).writable(),
    endOfRows(GaOptimization::members),
};
// clang-format on

// The names of the enumerations' values, from 1 on.
constexpr const char* directionNames[] = {"minimize", "maximize"};
// The position carries the meaning: "relative" is value 2, and accessOwnMember turns
// relativeFitness on exactly when value 2 is chosen.
constexpr const char* referenceNames[] = {"absolute", "relative"};
// The stored parentSelection is the position plus one. The run builds a mating pool for value 1
// and spins the wheel for other values, so a name inserted in front would change which algorithm
// runs.
constexpr const char* parentSelectionNames[] = {"stochastic sampling", "roulette wheel"};
// The positions match cases 1 to 4 of survivorColumn: "best of family" has index 1 and so selects
// case 2. A name added here needs a case there, or it falls to the default, which takes child 1.
constexpr const char* offspringSelectionNames[] = {"best child", "best of family",
                                                   "proportional to fitness", "uniform"};

// A view of one name array and its length. It owns nothing; the arrays behind it are constants
// that live as long as the program.
struct Enumeration {
    const char* const* names;
    std::int32_t count;
};

// The length is deduced from the array's type, so a name added to an array widens the accepted
// range with no separate count to update.
template <std::size_t N> constexpr Enumeration enumeration(const char* const (&names)[N]) {
    return {names, static_cast<std::int32_t>(N)};
}

// The value 1..count whose name is the text, any case; 0 for none.
std::int32_t valueNamed(const Enumeration& table, const TransientObject& text) {
    // A value of another kind is treated like an unknown name, so the caller reports both in the
    // same way.
    if (text.getKind() != TransientObject::kindString)
        return 0;
    // Values count from 1, which leaves 0 free to mean no match. "MAXIMIZE" matches index 1 of the
    // directions and returns 2.
    for (std::int32_t i = 0; i < table.count; ++i)
        if (strcasecmp(table.names[i], text.getString()) == 0)
            return i + 1;
    return 0;
}

constexpr std::uint32_t outOfRangeMessage = 8634;
constexpr std::uint32_t negativeFitnessMessage = 8616;
constexpr std::uint32_t wrongTypeMessage = 8541;

} // namespace GaOptimizationMember

// With constinit the compiler rejects an initialiser that would have to run at start-up, so the
// table does not depend on the initialisation order of other translation units.
constinit MemberTable GaOptimization::members("GaOptimization", GaOptimizationMember::rows);

// The spans view static arrays, so a caller may keep them. Entry i names the value i + 1, the
// numbering that accessOwnMember uses.
std::span<const char* const> GaOptimization::choiceNames(Choice which) {
    using namespace GaOptimizationMember;
    switch (which) {
    case Choice::direction:
        return directionNames;
    case Choice::fitnessReference:
        return referenceNames;
    case Choice::parentSelection:
        return parentSelectionNames;
    case Choice::offspringSelection:
        return offspringSelectionNames;
    }
    // Reached for a Choice outside the four cases; the caller then gets an empty span.
    return {};
}

std::unique_ptr<MemberList> GaOptimization::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The NwIcon lookup is passed as a callable and not as a result, so it runs only if the member
// table calls it.
int GaOptimization::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t GaOptimization::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool GaOptimization::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool GaOptimization::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // A true result does not mean success: a rejected value is also handled and leaves an
            // error in the result. The error number is therefore checked before derived objects
            // are updated, or they would be refreshed after a refused assignment.
            const bool handled = accessOwnMember(id, request);
            // The record-evolution switch belongs to this object alone.
            if (handled && request.mode == MemberAccess::assignment &&
                id != GaOptimizationMember::rowEvolution && request.result->getErrorNumber() == 0)
                propagateToDerivatives();
            return handled;
        },
        [&] { return NwIcon::accessMember(request); });
}

// Returns whether the number is known, not whether the access succeeded. Reads of inheritable
// settings put 1 into request.ownership if the setting's bit is set in own_, else 0. A value
// refused with an error here leaves both the setting and its bit as they were.
bool GaOptimization::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace GaOptimizationMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    struct EnumeratedSetting {
        std::int32_t row;
        Enumeration names;
        std::uint32_t own;
    };
    // The four enumerated settings share one path for reading and writing. A setting added here
    // also needs a branch in the two selections below, whose last alternative stands for
    // OffspringSelection.
    const EnumeratedSetting enumerated[] = {
        {rowDirection, enumeration(directionNames), ownDirection},
        {rowFitnessReference, enumeration(referenceNames), ownFitnessReference},
        {rowParentSelection, enumeration(parentSelectionNames), ownParentSelection},
        {rowOffspringSelection, enumeration(offspringSelectionNames), ownOffspringSelection},
    };
    for (const EnumeratedSetting& setting : enumerated) {
        if (setting.row != id)
            continue;
        // The two boolean settings are translated into the numbering of their names: maximise set
        // gives 2, which is "maximize", otherwise 1.
        std::int32_t current = id == rowDirection          ? (settings_.maximise ? 2 : 1)
                               : id == rowFitnessReference ? (settings_.relativeFitness ? 2 : 1)
                               : id == rowParentSelection  ? settings_.parentSelection
                                                           : settings_.offspringSelection;
        if (!write) {
            // The check protects the array access: a stored parentSelection of 3, with two names
            // in the array, would read past its end.
            result.setString(current >= 1 && current <= setting.names.count
                                 ? setting.names.names[current - 1]
                                 : "");
            request.ownership = (own_ & setting.own) ? 1 : 0;
            return true;
        }
        // The name is looked up before anything is stored, so an unknown text changes nothing.
        const std::int32_t chosen = valueNamed(setting.names, *value);
        if (!chosen) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        if (id == rowDirection)
            settings_.maximise = chosen == 2;
        else if (id == rowFitnessReference)
            settings_.relativeFitness = chosen == 2;
        else if (id == rowParentSelection)
            settings_.parentSelection = chosen;
        else
            settings_.offspringSelection = chosen;
        // From here on the setting counts as the object's own, and later reads report ownership 1.
        own_ |= setting.own;
        return true;
    }
    // Shared by the numeric settings. Integers and the other number kinds have separate getters;
    // any other kind returns false and leaves the output untouched, which the callers report as an
    // error.
    const auto number = [&](double& out) {
        if (value->getKind() == TransientObject::kindInteger) {
            out = value->getInteger();
            return true;
        }
        if (TransientObject::isNumberKind(value->getKind())) {
            out = value->getNumber();
            return true;
        }
        return false;
    };
    switch (id) {
    case rowEvolve:
        evolve();
        return true;
    case rowReset:
        reset();
        return true;
    // Evolution has no bit in own_, so a read leaves request.ownership alone. Assigning a value
    // that is not boolean switches recording off without an error.
    case rowEvolution:
        if (write)
            recordEvolution_ =
                value->getKind() == TransientObject::kindBoolean && value->getBoolean();
        else
            result.setBoolean(recordEvolution_);
        return true;
    case rowCloneBestSolution:
        if (!write) {
            result.setBoolean(settings_.cloneBest);
            request.ownership = (own_ & ownCloneBest) ? 1 : 0;
            return true;
        }
        // A value that is not boolean counts as false here too, and the setting still becomes the
        // object's own.
        settings_.cloneBest =
            value->getKind() == TransientObject::kindBoolean && value->getBoolean();
        own_ |= ownCloneBest;
        return true;
    case rowNumGenerations:
    case rowGenerationSize:
    case rowNumBestSolutions: {
        // The reference binds to the chosen field, so one piece of code reads and writes all
        // three. The own bit is picked by the same tests, and both selections have to stay in
        // step.
        std::int32_t& setting = id == rowNumGenerations   ? settings_.generations
                                : id == rowGenerationSize ? settings_.generationSize
                                                          : settings_.bestSolutions;
        const std::uint32_t own = id == rowNumGenerations   ? ownGenerations
                                  : id == rowGenerationSize ? ownGenerationSize
                                                            : ownBestSolutions;
        if (!write) {
            result.setInteger(setting);
            request.ownership = (own_ & own) ? 1 : 0;
            return true;
        }
        double wanted = 0;
        // The range is tested on the double first, because converting a double outside the
        // integer's range is undefined. The fraction is cut off: 1.9 is stored as 1, while 0.5
        // becomes 0 and is refused for the two sizes that have to be positive. NumBestSolutions
        // may be 0 or less; the run then keeps no best solutions.
        if (!number(wanted) || wanted < -2147483648.0 || wanted > 2147483647.0 ||
            (id != rowNumBestSolutions && static_cast<std::int32_t>(wanted) <= 0)) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        setting = static_cast<std::int32_t>(wanted);
        own_ |= own;
        return true;
    }
    case rowFitnessTarget:
    case rowFitnessTargetAverage: {
        double& target = id == rowFitnessTarget ? settings_.fitnessTarget : settings_.averageTarget;
        const std::uint32_t own = id == rowFitnessTarget ? ownFitnessTarget : ownAverageTarget;
        if (!write) {
            result.setNumber(TransientObject::kindReal, target);
            request.ownership = (own_ & own) ? 1 : 0;
            return true;
        }
        double wanted = 0;
        if (!number(wanted)) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        // runEnds treats a target below 0 as switched off, so a negative value could not work as a
        // target. 0 is accepted and stays active.
        if (wanted < 0) {
            result.setErrorId(negativeFitnessMessage);
            return true;
        }
        target = wanted;
        own_ |= own;
        return true;
    }
    case rowTaskTable: {
        if (!write) {
            if (taskTable_) {
                // The variable shares the task table and holds a reference of its own, so it
                // outlives a later change of taskTable_. Without a table the result is left as it
                // is, and the ownership is still reported.
                ListVar* variable = ListVar::constructForList(taskTable_, false);
                variable->setText(request.name->getText(), 0);
                result.setOwnedObject(TransientObject::kindListVar, variable, true);
            }
            request.ownership = (own_ & ownTaskTable) ? 1 : 0;
            return true;
        }
        const List* table = value->getList();
        // A value without a list and a one-dimensional list are refused alike, with the member's
        // name and the value's type in the message.
        if (!table || !table->isTwoDimensional()) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString(request.name->getText()),
                                   MsgArg::fromString(value->typeName()),
                                   MsgArg::fromString("table"));
            return true;
        }
        // An inherited table must not be overwritten, so the content goes into a table of the
        // object's own. Later assignments reuse that table. newOwnTaskTable has to leave
        // taskTable_ set, since it is dereferenced right after.
        if (!(own_ & ownTaskTable) || !taskTable_)
            newOwnTaskTable();
        taskTable_->assignFrom(*table, true);
        return true;
    }
    case rowEvaluationCtrl:
    case rowGenerationChangeCtrl:
    case rowTerminationCtrl:
    case rowErrorCtrl: {
        const int which = id - rowEvaluationCtrl;
        // Same order as the control rows: ErrorCtrl gives index 3 and with it ownErrorControl.
        constexpr std::uint32_t owns[] = {ownEvaluationControl, ownGenerationControl,
                                          ownTerminationControl, ownErrorControl};
        if (!write) {
            result.setObjectFromPath(controls_[which], location());
            request.ownership = (own_ & owns[which]) ? 1 : 0;
            return true;
        }
        bool ownPath = true;
        MemberAccess::assignPath(request, controls_[which], ownPath);
        own_ |= owns[which];
        return true;
    }
    // A read gives the fixed number 2; an assignment is accepted and changes nothing. Both names
    // of this member are listed as outdated.
    case rowEvaluationInterface:
        if (!write)
            result.setInteger(2);
        return true;
    default:
        return false;
    }
}
