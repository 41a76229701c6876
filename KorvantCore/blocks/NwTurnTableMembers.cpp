// The turntable's settings as methods reach them, its rotation statistics, and its entry and
// exit angles shown and taken as four-column tables.
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"

#include <cmath>
#include <numbers>

namespace NwTurnTableMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(NwTurnTable::rowTargetCtrl, "TargetCtrl", english, dtMethod).writable().in(categoryControls),
    member(NwTurnTable::rowTargetCtrl, "ZielSt", german, dtMethod).writable().in(categoryControls),
    member(NwTurnTable::rowRotationPoint, "RotationPoint", english, dtLength).writable().in(categorySimulation),
    member(NwTurnTable::rowRotationPoint, "Drehpunkt", german, dtLength).writable().in(categorySimulation),
    member(NwTurnTable::rowGoToDefaultPosition, "GoToDefaultPosition", english, dtBoolean).writable().in(categorySimulation),
    member(NwTurnTable::rowGoToDefaultPosition, "StandardpositionAnfahren", german, dtBoolean).writable().in(categorySimulation),
    member(NwTurnTable::rowDefaultAngle, "DefaultAngle", english, dtReal).writable().in(categorySimulation),
    member(NwTurnTable::rowDefaultAngle, "Standardwinkel", german, dtReal).writable().in(categorySimulation),
    member(NwTurnTable::rowRotationTime, "RotationTimePer90Degrees", english, dtTime).writable().in(categorySimulation),
    member(NwTurnTable::rowRotationTime, "DrehzeitPro90Grad", german, dtTime).writable().in(categorySimulation),
    member(NwTurnTable::rowRotateWhen, "RotateWhen", english, dtString).writable().in(categorySimulation),
    member(NwTurnTable::rowRotateWhen, "DrehenWenn", german, dtString).writable().in(categorySimulation),
    member(NwTurnTable::rowMURotationAttribute, "MURotationAttribute", english, dtString).writable().in(categorySimulation),
    member(NwTurnTable::rowMURotationAttribute, "BEDrehAttribut", german, dtString).writable().in(categorySimulation),
    member(NwTurnTable::rowStopMU, "stopMU", english, dtVoid).method().in(categorySimulation),
    member(NwTurnTable::rowStopMU, "stoppeBE", german, dtVoid).method().in(categorySimulation),
    member(NwTurnTable::rowSetDestination, "setDestination", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Destination:object)"),
    member(NwTurnTable::rowSetDestination, "setzeZiel", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Ziel:object)"),
    member(NwTurnTable::rowGoToAngle, "goToAngle", english, dtVoid).method().in(categorySimulation).args({dtReal}, 1).help("(Angle:real)"),
    member(NwTurnTable::rowGoToAngle, "fahreZuWinkel", german, dtVoid).method().in(categorySimulation).args({dtReal}, 1).help("(Winkel:real)"),
    member(NwTurnTable::rowSetEntryAngles, "setEntryAngles", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(EntryAngleTable:table)"),
    member(NwTurnTable::rowSetEntryAngles, "setzeEingangsWinkel", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Eingangswinkeltabelle:table)"),
    member(NwTurnTable::rowSetExitAngles, "setExitAngles", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(ExitAngleTable:table)"),
    member(NwTurnTable::rowSetExitAngles, "setzeAusgangsWinkel", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Ausgangswinkeltabelle:table)"),
    member(NwTurnTable::rowGetEntryAngles, "getEntryAngles", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(EntryAngleTable:table)"),
    member(NwTurnTable::rowGetEntryAngles, "holeEingangsWinkel", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Eingangswinkeltabelle:table)"),
    member(NwTurnTable::rowGetExitAngles, "getExitAngles", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(ExitAngleTable:table)"),
    member(NwTurnTable::rowGetExitAngles, "holeAusgangsWinkel", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Ausgangswinkeltabelle:table)"),
    member(NwTurnTable::rowGetDestination, "getDestination", english, dtObject).in(categorySimulation),
    member(NwTurnTable::rowGetDestination, "holeZiel", german, dtObject).in(categorySimulation),
    member(NwTurnTable::rowStatRotationEmptyPortion, "StatRotationEmptyPortion", english, dtReal).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationEmptyPortion, "StatDrehungLeerAnteil", german, dtReal).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationLoadedPortion, "StatRotationLoadedPortion", english, dtReal).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationLoadedPortion, "StatDrehungBelegtAnteil", german, dtReal).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationEmptyTime, "StatRotationEmptyTime", english, dtTime).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationEmptyTime, "StatDrehungLeerZeit", german, dtTime).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationLoadedTime, "StatRotationLoadedTime", english, dtTime).in(categoryStatistics),
    member(NwTurnTable::rowStatRotationLoadedTime, "StatDrehungBelegtZeit", german, dtTime).in(categoryStatistics),
    endOfRows(NwTurnTable::members),
};
// clang-format on
} // namespace NwTurnTableMember

// The rows end with a reference to this table while the table is built from the rows. constinit
// has both set up before any code runs, so no start-up order matters. Each id has an English and a
// German row, and both names lead to the same case in accessOwnMember.
constinit MemberTable NwTurnTable::members("NwTurnTable", NwTurnTableMember::rows);

namespace {

// Angles are converted only where they enter or leave: 90 degrees from a script is held as about
// 1.5708 radians.
constexpr double tableDegreesPerRadian = 57.29577951308232;
constexpr double tableRadiansPerDegree = 0.017453292519943295;

// By stored value + 1.
constexpr MemberValueName tableRotateWhenNames[] = {{"OnEntrance", "BeimEintritt"},
                                                    {"AtRotationPoint", "AmDrehpunkt"},
                                                    {"WhenCentred", "WennMittig"},
                                                    {"OnRequest", "AufAnforderung"}};
// The sides of an angle entry, by side + 1.
constexpr MemberValueName angleSideNames[] = {{"Start", "Anfang"},
                                              {"End", "Ende"},
                                              {"Any", "Beliebig"},
                                              {"Forwards", "Vorwärts"},
                                              {"Backwards", "Rückwärts"}};

} // namespace

// Names count from 1 because valueOf gives 0 for an unknown name. A stored 0 therefore looks up
// name 1, OnEntrance. The order of the name array fixes what the stored numbers mean, so a new
// name belongs at its end.
const char* NwTurnTable::rotateWhenName(std::int32_t rotateWhen) {
    return MemberValueNames::nameOf(tableRotateWhenNames, rotateWhen + 1);
}

// The base class's list is passed in, so that its members are listed along with the turntable's
// rows.
std::unique_ptr<MemberList> NwTurnTable::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

// Names that are not among the rows are left to the base class; canAddUserAttribute and
// accessMember hand on in the same way.
int NwTurnTable::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwPolyNode::memberKind(name); });
}

bool NwTurnTable::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

// The table finds the row for the requested name and calls the first function with its id; the
// second passes other requests to NwPolyNode.
bool NwTurnTable::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const bool answered = accessOwnMember(id, request);
            // Runs after the access and before its answer is returned, so that the cases in
            // accessOwnMember need not pass on their changes themselves. It also runs after reads.
            propagateToDerivatives();
            return answered;
        },
        [&] { return NwPolyNode::accessMember(request); });
}

// Writes one row per angle: number, neighbour, degrees and side. Both the dialog's table and a
// table handed in by a script are filled here, so a change of layout affects both and has to be
// matched in takeAnglesFromTable.
void NwTurnTable::fillAngleTable(List& table, bool exit) const {
    const AngleArray* array = exit ? exitAngles_ : entryAngles_;
    const ArcList& arcs = exit ? successors() : predecessors();
    // Format and contents are made own before the first heading or cell is written, so these two
    // calls have to stay ahead of the rest.
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.headColumn(1, ldtInteger, exit ? 9147 : 9113);
    table.headColumn(2, ldtString, 9443);
    // takeAnglesFromTable insists on the type real in this column, so a table filled here can be
    // handed back there.
    table.headColumn(3, ldtReal, 9115);
    table.headColumn(4, ldtString, 9114);
    TransientObject cell;
    // Rows count from 1 and the array from 0. Without an array the loop does not run and the table
    // gets its headings only.
    for (std::int32_t row = 1; array && row <= array->count(); ++row) {
        const AngleEntry& entry = array->at(row - 1);
        cell.setInteger(row);
        table.setCell(1, row, cell, false);
        // There may be more angles than connectors: with three angles and two successors, row 3
        // gets an empty name but still shows its angle.
        const NwArc* arc = row <= arcs.count() ? arcs.at(row - 1) : nullptr;
        // The neighbour is at the far end of the arc: the successor for an exit, the predecessor
        // for an entry.
        const BaseNode* other = arc ? (exit ? arc->succNode() : arc->predNode()) : nullptr;
        cell.setString(other ? other->getName() : "");
        table.setCell(2, row, cell, false);
        cell.setNumber(TransientObject::kindReal, entry.angle * tableDegreesPerRadian);
        table.setCell(3, row, cell, false);
        // Side 0 looks up name 1, Start, and side 4 looks up name 5, Backwards.
        cell.setString(MemberValueNames::nameOf(angleSideNames, entry.side + 1));
        table.setCell(4, row, cell, false);
    }
}

// Returns 0 on success, otherwise the message's id, with the same error placed in result. The
// checks come before the array is made own, so a refused table changes neither the angles nor
// their ownership.
std::uint32_t NwTurnTable::takeAnglesFromTable(const List& table, bool exit,
                                               TransientObject& result) {
    const AngleArray* array = exit ? exitAngles_ : entryAngles_;
    // The table cannot change the number of angles. With three angles, a table of two rows is
    // refused, while one of five is accepted and its last two rows are ignored. A turntable
    // without angles refuses any table.
    if (!array || table.lastUsedColumn() != 4 || table.lastUsedRow() < array->count()) {
        result.setErrorIdString(noValidTableMessage, table.getPath().value_or("").c_str());
        return noValidTableMessage;
    }
    // Only the first row's type is looked at; the loop below copes with single cells that hold no
    // number.
    if (const std::uint8_t type = table.cellFormatType(3, 1); type != ldtReal) {
        result.setErrorIdArgs3(wrongColumnTypeMessage, MsgArg::fromInt(3),
                               MsgArg::fromString(List::dataTypeName(type)),
                               MsgArg::fromString(List::dataTypeName(ldtReal)));
        return wrongColumnTypeMessage;
    }
    // From here on the returned reference is used and not the pointer above, which may still be
    // the origin's array.
    AngleArray& angles = ownArray(exit);
    TransientObject cell;
    // Columns 1 and 2 are not read, so a changed neighbour name has no effect: a row belongs to
    // its angle by position alone.
    for (std::int32_t row = 1; row <= angles.count(); ++row) {
        AngleEntry& entry = angles.at(row - 1);
        table.getCell(3, row, cell);
        // A cell without a number, such as an empty one, sets the angle to 0 and does not keep the
        // old one.
        entry.angle = TransientObject::isNumberKind(cell.getKind())
                          ? cell.numericValue() * tableRadiansPerDegree
                          : 0;
        table.getCell(4, row, cell);
        // Here the old value does stay when the cell is no text or names no known side. End is
        // name 2 and is stored as 1; the zero for an unknown name ends the condition.
        if (cell.getKind() == TransientObject::kindString)
            if (const std::int32_t side =
                    MemberValueNames::valueOf(angleSideNames, cell.getString()))
                entry.side = side - 1;
    }
    return 0;
}

// Handles the methods and read-only values first, then the control, then reading and finally
// assigning the plain settings. It returns true on every path, and a refusal is told through
// result. The last two switches take the rotation attribute as their default, so a new row without
// a case of its own would be treated as that attribute.
bool NwTurnTable::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    EventCtl* controller = getEventCtl();
    // Tells the requester whether the value just read is the turntable's own (1) or inherited (0).
    auto answer = [&](OwnValue value) { request.ownership = ownsValue(value) ? 1 : 0; };
    switch (id) {
    case rowStopMU:
        // Without a waiting unit, a unit on the line or a controller the call does nothing and
        // reports no error. The unit stopped is the first on the line, which also becomes the
        // waiting one. Its position is updated before the halt, so that it is halted with its
        // current position.
        if (PE_TurnTableLine* line = element();
            waitingUnit() && line && line->unitCount() > 0 && controller) {
            MatToken& unit = *line->unitAt(0);
            setWaitingUnit(&unit);
            unit.updatePosition(*controller, false);
            unit.halt(*controller, true);
            unit.setUserStopped(true);
        }
        return true;
    case rowSetDestination: {
        // A turntable without an event controller is treated as a class, which has no running
        // simulation to steer.
        if (!controller) {
            result.setErrorIdString(notForClassesMessage, "setDestination");
            return true;
        }
        // Null stands for an argument that is no object, so it is tested before isKindOf is
        // called.
        NwObj* node = request.arguments[0]->getObjectIfObject();
        if (!node || !node->isKindOf(Node::Class())) {
            result.setErrorIdArgs2(invalidArgumentMessage, MsgArg::fromString("setDestination"),
                                   MsgArg::fromInt(1));
            return true;
        }
        setDestination(node);
        return true;
    }
    case rowGoToAngle: {
        const double degrees = request.arguments[0]->numericValue();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0
        // and 360 are both accepted, and the angle is passed on in degrees.
        if (!(degrees >= 0 && degrees <= 360)) {
            result.setErrorIdArgs2(invalidArgumentMessage, MsgArg::fromString("goToAngle"),
                                   MsgArg::fromInt(1));
            return true;
        }
        goToAngle(degrees);
        return true;
    }
    case rowGetEntryAngles:
    case rowGetExitAngles:
    case rowSetEntryAngles:
    case rowSetExitAngles: {
        // The four methods differ in two ways only: exit picks the array, and the id further down
        // picks whether the table is written or read.
        const bool exit = id == rowGetExitAngles || id == rowSetExitAngles;
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorIdString(noValidTableMessage, "");
            return true;
        }
        // Reading the angles leaves an open dialog table alone. Setting them drops it only on
        // success, as a refused table has changed nothing.
        if (id == rowGetEntryAngles || id == rowGetExitAngles)
            fillAngleTable(*table, exit);
        else if (takeAnglesFromTable(*table, exit, result) == 0)
            // The dialog's table showed the angles as they were.
            dropDialogAngleTable(exit);
        return true;
    }
    // Having no destination is a normal answer, void, and not an error.
    case rowGetDestination:
        if (NwObj* target = destination())
            result.setObjectOrAccess(target);
        else
            result.setVoid();
        return true;
    case rowStatRotationEmptyPortion:
    case rowStatRotationLoadedPortion:
    case rowStatRotationEmptyTime:
    case rowStatRotationLoadedTime: {
        // Set by rotationStatistic; if it stays false the number means nothing, and an error
        // naming the turntable and the member is given instead. The name is the English one even
        // if the script used the German.
        bool gathered = false;
        const bool loaded = id == rowStatRotationLoadedPortion || id == rowStatRotationLoadedTime;
        // A portion is given as a fraction, so what the dialog shows as 25 is 0.25 here; the times
        // are given as time values.
        const bool portion =
            id == rowStatRotationEmptyPortion || id == rowStatRotationLoadedPortion;
        const double value = rotationStatistic(loaded, portion, gathered);
        if (!gathered)
            result.setErrorIdArgs2(noStatisticsMessage, MsgArg::fromString(getName()),
                                   MsgArg::fromString(members.nameById(id, memberEnglish)));
        else
            result.setNumber(portion ? TransientObject::kindReal : TransientObject::kindTime,
                             value);
        return true;
    }
    default:
        break;
    }
    // Kept apart from the other settings because it is a path, resolved from the turntable's
    // location when read.
    if (id == rowTargetCtrl) {
        if (request.mode != MemberAccess::assignment) {
            result.setObjectFromPath(targetCtrl_, location());
            answer(ownTargetCtrl);
            return true;
        }
        // Without a control there is no path of its own to store into yet.
        bool owns = ownsValue(ownTargetCtrl) && targetCtrl_;
        // owns was worked out before the own bit is set below. In the other order a pointer shared
        // with the origin would pass for the turntable's own.
        MemberAccess::assignPath(request, targetCtrl_, owns);
        own_ |= ownTargetCtrl;
        return true;
    }
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowRotationPoint:
            result.setNumber(TransientObject::kindLength, rotationPoint_);
            answer(ownRotationPoint);
            break;
        case rowGoToDefaultPosition:
            result.setBoolean(goToDefault_);
            answer(ownGoToDefault);
            break;
        // Reading and assigning both convert, so a script that assigns 90 reads back 90, apart
        // from rounding.
        case rowDefaultAngle:
            result.setNumber(TransientObject::kindReal, defaultAngle_ * tableDegreesPerRadian);
            answer(ownDefaultAngle);
            break;
        case rowRotationTime:
            result.setNumber(TransientObject::kindTime, rotationTime_);
            answer(ownRotationTime);
            break;
        case rowRotateWhen:
            result.setString(MemberValueNames::nameOf(tableRotateWhenNames, rotateWhen_ + 1));
            answer(ownRotateWhen);
            break;
        default:
            result.setString(rotationAttribute_.getText());
            answer(ownRotationAttribute);
            break;
        }
        return true;
    }
    const TransientObject& value = *request.assigned;
    // Taken before the kind is known, so the cases that use it as a number have to check the kind
    // first.
    const double number = value.numericValue();
    switch (id) {
    case rowRotationPoint: {
        const PE_TurnTableLine* line = element();
        // Out of range is an error here, whereas applyDialog moves the point to the nearest end:
        // on a line of length 3, a 4 is refused here but becomes 3 there. Without a line only the
        // lower limit holds.
        if (!TransientObject::isNumberKind(value.getKind()) || number < 0 ||
            (line && number > line->length())) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        // Assigning the value already held still makes it own, which cuts it off from the origin;
        // only the call of setRotationPoint is spared.
        own_ |= ownRotationPoint;
        if (std::fabs(number - rotationPoint_) >= angleTolerance)
            setRotationPoint(number);
        break;
    }
    case rowGoToDefaultPosition:
        goToDefault_ = value.getBoolean();
        own_ |= ownGoToDefault;
        break;
    case rowDefaultAngle: {
        const double radians = number * tableRadiansPerDegree;
        // Nothing is wrapped here, unlike in applyDialog: 450 or -90 is refused, not turned into
        // 90 or 270.
        if (!TransientObject::isNumberKind(value.getKind()) || radians < 0 ||
            radians > 2 * std::numbers::pi) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        defaultAngle_ = radians;
        // Assigning a default angle also switches on going to it, which is why both settings
        // become own. The dialog keeps the two apart.
        goToDefault_ = true;
        own_ |= ownDefaultAngle | ownGoToDefault;
        break;
    }
    case rowRotationTime:
        // Zero is accepted; only negative times and values that are no number are refused.
        if (!TransientObject::isNumberKind(value.getKind()) || number < 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        own_ |= ownRotationTime;
        setRotationTime(number);
        break;
    case rowRotateWhen: {
        // A value that is no text becomes the empty text, which matches no name, and so ends in
        // the same error as an unknown one.
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        const std::int32_t chosen = MemberValueNames::valueOf(tableRotateWhenNames, text);
        if (chosen == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        // WhenCentred is name 3 and is stored as 2.
        rotateWhen_ = static_cast<std::uint8_t>(chosen - 1);
        own_ |= ownRotateWhen;
        break;
    }
    default: {
        // Here a value that is no text clears the attribute without an error, just as an empty
        // text does.
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        if (*text)
            rotationAttribute_.assign(text);
        else
            rotationAttribute_.release();
        // Set after clearing as well: an empty attribute of its own differs from an inherited one,
        // since the origin's name must not come back.
        own_ |= ownRotationAttribute;
        break;
    }
    }
    return true;
}
