// The robot's settings as methods reach them, its angle and times tables set and read through
// tables, "setDestination", and its rotation statistics.
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <cmath>
#include <numbers>

namespace NwRoboterMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(NwRoboter::rowGoToDefaultPosition, "GoToDefaultPosition", english, dtBoolean).writable(),
    member(NwRoboter::rowGoToDefaultPosition, "StandardpositionAnfahren", german, dtBoolean).writable(),
    member(NwRoboter::rowOnlyForEmptyBlockinglist, "OnlyForEmptyBlockinglist", english, dtBoolean).writable(),
    member(NwRoboter::rowOnlyForEmptyBlockinglist, "NurBeiLeererBlockierliste", german, dtBoolean).writable(),
    member(NwRoboter::rowDefaultAngle, "DefaultAngle", english, dtReal).writable(),
    member(NwRoboter::rowDefaultAngle, "Standardwinkel", german, dtReal).writable(),
    member(NwRoboter::rowTimeFactor, "TimeFactor", english, dtReal).writable(),
    member(NwRoboter::rowTimeFactor, "Zeitfaktor", german, dtReal).writable(),
    member(NwRoboter::rowBlockingAngle, "BlockingAngle", english, dtReal).writable(),
    member(NwRoboter::rowBlockingAngle, "Sperrwinkel", german, dtReal).writable(),
    member(NwRoboter::rowTargetCtrl, "TargetCtrl", english, dtMethod).writable(),
    member(NwRoboter::rowTargetCtrl, "ZielSt", german, dtMethod).writable(),
    member(NwRoboter::rowTargetObject, "TargetObject", english, dtPath).writable(),
    member(NwRoboter::rowTargetObject, "Zielobjekt", german, dtPath).writable(),
    member(NwRoboter::rowTargetSensorID, "TargetSensorID", english, dtInteger).writable(),
    member(NwRoboter::rowTargetSensorID, "ZielSensorID", german, dtInteger).writable(),
    member(NwRoboter::rowTargetSelection, "TargetSelection", english, dtString).writable(),
    member(NwRoboter::rowTargetSelection, "Zielauswahl", german, dtString).writable(),
    member(NwRoboter::rowMUConveyingDirection, "MUConveyingDirection", english, dtString).writable(),
    member(NwRoboter::rowMUConveyingDirection, "BEFörderrichtung", german, dtString).writable(),
    member(NwRoboter::rowLoadingTime, "LoadingTime", english, dtTime).writable().in(categorySimulation),
    member(NwRoboter::rowLoadingTime, "Aufladezeit", german, dtTime).writable().in(categorySimulation),
    member(NwRoboter::rowUnloadingTime, "UnloadingTime", english, dtTime).writable().in(categorySimulation),
    member(NwRoboter::rowUnloadingTime, "Abladezeit", german, dtTime).writable().in(categorySimulation),
    member(NwRoboter::rowIsLoading, "IsLoading", english, dtBoolean).observable().in(categorySimulation),
    member(NwRoboter::rowIsLoading, "IstAufladend", german, dtBoolean).observable().in(categorySimulation),
    member(NwRoboter::rowSetDestination, "setDestination", english, dtVoid).args({dtObject, dtBoolean}, -2, 1).help("Destination:object [, Wait:boolean]"),
    member(NwRoboter::rowSetDestination, "setzeZiel", german, dtVoid).args({dtObject, dtBoolean}, -2, 1).help("Ziel:object [, warten:boolean]"),
    member(NwRoboter::rowGetDestination, "getDestination", english, dtObject),
    member(NwRoboter::rowGetDestination, "holeZiel", german, dtObject),
    member(NwRoboter::rowGetCurrentAngle, "getCurrentAngle", english, dtReal),
    member(NwRoboter::rowGetCurrentAngle, "holeMomentanWinkel", german, dtReal),
    member(NwRoboter::rowGetLastDestination, "getLastDestination", english, dtObject),
    member(NwRoboter::rowGetLastDestination, "holeLetztesZiel", german, dtObject),
    member(NwRoboter::rowIsRotating, "IsRotating", english, dtBoolean),
    member(NwRoboter::rowIsRotating, "IstDrehend", german, dtBoolean),
    member(NwRoboter::rowSetAnglesTable, "setAnglesTable", english, dtVoid).args({dtTable}, 1).help("AnglesTable:table"),
    member(NwRoboter::rowSetAnglesTable, "setzeWinkelTabelle", german, dtVoid).args({dtTable}, 1).help("Winkeltabelle:table"),
    member(NwRoboter::rowSetTimesTable, "setTimesTable", english, dtVoid).args({dtTable}, 1).help("TimesTable:table"),
    member(NwRoboter::rowSetTimesTable, "setzeZeitenTabelle", german, dtVoid).args({dtTable}, 1).help("Zeitentabelle:table"),
    member(NwRoboter::rowGetAnglesTable, "getAnglesTable", english, dtVoid).args({dtTable}, 1).help("AnglesTable:table"),
    member(NwRoboter::rowGetAnglesTable, "holeWinkelTabelle", german, dtVoid).args({dtTable}, 1).help("Winkeltabelle:table"),
    member(NwRoboter::rowGetTimesTable, "getTimesTable", english, dtVoid).args({dtTable}, 1).help("TimesTable:table"),
    member(NwRoboter::rowGetTimesTable, "holeZeitenTabelle", german, dtVoid).args({dtTable}, 1).help("Zeitentabelle:table"),
    member(NwRoboter::rowStatRotationEmptyPortion, "StatRotationEmptyPortion", english, dtReal),
    member(NwRoboter::rowStatRotationEmptyPortion, "StatDrehungLeerAnteil", german, dtReal),
    member(NwRoboter::rowStatRotationLoadedPortion, "StatRotationLoadedPortion", english, dtReal),
    member(NwRoboter::rowStatRotationLoadedPortion, "StatDrehungBelegtAnteil", german, dtReal),
    member(NwRoboter::rowStatRotationEmptyTime, "StatRotationEmptyTime", english, dtTime),
    member(NwRoboter::rowStatRotationEmptyTime, "StatDrehungLeerZeit", german, dtTime),
    member(NwRoboter::rowStatRotationLoadedTime, "StatRotationLoadedTime", english, dtTime),
    member(NwRoboter::rowStatRotationLoadedTime, "StatDrehungBelegtZeit", german, dtTime),
    endOfRows(NwRoboter::members),
};
// clang-format on

// The controls a robot does not have and the station statistics it does not keep: left out of
// its member list, still reachable.
constinit const char* const hiddenNames[] = {
    "CloseCtrl",
    "SchliessenSt",
    "AvailableCtrl",
    "VerfügbarSt",
    "NotAvailableCtrl",
    "NichtVerfügbarSt",
    "statWaitingResPortion",
    "statWarteResAnteil",
    "statWaitingResCount",
    "statWarteResAnzahl",
    "statWaitingResTime",
    "statWarteResZeit",
    "statWaitingResMu",
    "statWarteResMu",
    "statWaitingResDelta",
    "statWarteResDelta",
    "statWaitingPartsPortion",
    "statWarteBEAnteil",
    "statWaitingPartsCount",
    "statWarteBEAnzahl",
    "statWaitingPartsTime",
    "statWarteBEZeit",
    "statWaitingPartsMu",
    "statWarteBEMu",
    "statWaitingPartsDelta",
    "statWarteBEDelta",
    "statSetupPortion",
    "statRüstanteil",
    "statSetupCount",
    "statRüstAnzahl",
    "statSetupTime",
    "statRüstZeit",
    "statSetupMu",
    "statRüstMu",
    "statSetupDelta",
    "statRüstDelta",
    "statWaitingSetupExpPortion",
    "statWarteRüstExpanteil",
    "statWaitingSetupExpCount",
    "statWarteRüstExpAnzahl",
    "statWaitingSetupExpTime",
    "statWarteRüstExpZeit",
    "statWaitingSetupExpMu",
    "statWarteRüstExpMu",
    "statWaitingSetupExpDelta",
    "statWarteRüstExpDelta",
    "statWaitingSetupExpWaitingPortion",
    "statWarteRüstExpWarteanteil",
    "statWaitingSetupExpWorkingPortion",
    "statWarteRüstExpArbeitsAnteil",
    "statWaitingSetupExpBlockingPortion",
    "statWarteRüstExpBlockiertAnteil",
    nullptr,
};

} // namespace NwRoboterMember

// With constinit the table is set up before dynamic initialisation runs, so start-up code
// elsewhere can use it without depending on the order of initialisers. Its last row refers back to
// this same object, so rows and table belong together and neither can be moved to another class
// alone.
constinit MemberTable NwRoboter::members("NwRoboter", NwRoboterMember::rows,
                                         NwRoboterMember::hiddenNames);

namespace {

// Angle settings are kept in radians while methods read and write degrees, so each crossing goes
// through one of these two factors: 90 given by a method is stored as about 1.5708 and reads back
// as 90.
constexpr double robotDegreesPerRadian = 180 / std::numbers::pi;
constexpr double robotRadiansPerDegree = std::numbers::pi / 180;

// By stored value - 1.
constexpr MemberValueName targetSelectionNames[] = {{"Successor", "Nachfolger"},
                                                    {"SensorPosition", "Sensorposition"},
                                                    {"VehicleAtSensor", "FahrzeugAmSensor"}};
// The position in the list is the stored value less one, so "Turn180" at index 3 is stored as 4.
// Reordering or inserting entries would change the meaning of values already stored; a new name
// belongs at the end.
constexpr MemberValueName conveyingDirectionNames[] = {
    {"Keep", "Beibehalten"},  {"Plus90", "Plus90"}, {"Minus90", "Minus90"},
    {"Turn180", "Drehen180"}, {"Set0", "Setzen0"},  {"SetMinus90", "SetzenMinus90"},
    {"Set180", "Setzen180"},  {"Set90", "Setzen90"}};

// Both ends count, so 0 and a whole turn are accepted as different values. NaN fails both
// comparisons and is refused with the rest.
bool inFullTurn(double radians) {
    return radians >= 0 && radians <= 2 * std::numbers::pi;
}

} // namespace

// The base list is built first and handed to the robot's table, so the names in hiddenNames can
// also take out entries that come from Node.
std::unique_ptr<MemberList> NwRoboter::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

// The robot's own rows are asked first; the lambda defers the Node lookup to the table, which
// calls it for names it doesn't answer itself. The lookups below follow the same pattern.
int NwRoboter::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwRoboter::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

// The robot's table gets its say before Node does, so that a user attribute can be kept from
// taking the name of a built-in member.
bool NwRoboter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// An id from the robot's rows goes to accessOwnMember, other names to Node. The derived objects
// are updated after the robot's own access whether it read or wrote, and also when it ended in an
// error, so the single settings below need no call of their own.
bool NwRoboter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const bool answered = accessOwnMember(id, request);
            propagateToDerivatives();
            return answered;
        },
        [&] { return Node::accessMember(request); });
}

// Directs the gripper to a station, or with no object to the default angle. The checks run before
// a field changes, so a refused call leaves the robot as it was. After them a loaded gripper takes
// the path through turnToDestination, an empty one turns by the angle table or picks where it
// stands.
void NwRoboter::setDestination(MemberAccess& request) {
    TransientObject& result = *request.result;
    // Turning needs a robot placed in a network; one without a location, or located in something
    // else, has nothing to turn towards and gets an error.
    if (!location() || !location()->isKindOf(Network::Class())) {
        result.setErrorIdString(notForClassesMessage, "setDestination");
        return;
    }
    // While a unit is being loaded the gripper must stay where it is, so the request is refused
    // with a message of its own instead of being put off.
    if (loadingUnit()) {
        result.setErrorId(loadingMessage);
        return;
    }
    // The element may be absent; the robot then counts as empty and the call goes on along the
    // empty branch.
    PE_Roboter* gripper = element();
    const bool loaded = gripper && gripper->unitCount() > 0;
    NwObj* destination = request.arguments[0]->getObjectIfObject();
    // An object must be a Node lying in a network. Without an object the answer depends on the
    // load: an empty gripper may go to its default angle, but a loaded one needs a station to
    // deliver to, so the same argument is refused there.
    const bool refused = destination
                             ? !destination->isKindOf(Node::Class()) || !destination->location() ||
                                   !destination->location()->isKindOf(Network::Class())
                             : loaded;
    if (refused) {
        result.setErrorIdArgs2(invalidArgumentMessage, MsgArg::fromString("setDestination"),
                               MsgArg::fromInt(1));
        return;
    }
    // The second argument is optional, so the count is tested before the array is read; leaving it
    // out means not waiting. The flag is set before either branch starts a turn, so it is in place
    // when the turn begins.
    isWaiting_ = request.argumentCount > 1 && request.arguments[1]->getBoolean();
    if (loaded) {
        turnToDestination(destination, nullptr);
        return;
    }
    // An empty gripper already on its way finishes that turn; the new destination isn't queued.
    if (isTurning())
        return;
    bool turns = false;
    if (destination) {
        const std::int32_t index = angleIndex(destination);
        // A station without an entry in the angle table has no angle to turn to, and the call ends
        // without an error message. Testing here also keeps the negative index away from the table
        // access below.
        if (index < 0)
            return;
        // The table may hold more than a whole turn, which fmod takes off: 450 degrees, about
        // 7.854, becomes about 1.571, that is 90 degrees. The sign is kept, so -90 degrees stays
        // negative.
        turns = turnTo(std::fmod(angleTable_->at(index).angle, 2 * std::numbers::pi), destination);
    } else {
        // The default angle needs no fmod, because the setter below admits only values from 0 to
        // one whole turn.
        turns = turnTo(defaultAngle_, nullptr);
    }
    // When turnTo reports no turn, no arrival will follow to start the picking, so it is started
    // here directly. Without an event controller there is nothing to run it and the step is left
    // out.
    if (EventCtl* controller = getEventCtl(); !turns && controller)
        pickAtCurrentStation(*controller);
}

// Serves the four table methods, which share the rule that the argument must be a list. The
// setters check the layout before they touch the robot's data; the getters fill the caller's list
// and leave it unchanged if the robot has no such table yet.
void NwRoboter::timesTableMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    List* table = request.arguments[0]->getList();
    if (!table) {
        result.setErrorIdString(noValidTableMessage, "");
        return;
    }
    // Checks the format of column 3 and writes the error itself, naming the column, the type found
    // and the type wanted. The caller only has to stop on true.
    auto wrongType = [&](std::uint8_t wanted) {
        const std::uint8_t type = table->cellFormatType(3, 1);
        if (type == wanted)
            return false;
        result.setErrorIdArgs3(wrongColumnTypeMessage, MsgArg::fromInt(3),
                               MsgArg::fromString(List::dataTypeName(type)),
                               MsgArg::fromString(List::dataTypeName(wanted)));
        return true;
    };
    switch (id) {
    case rowSetAnglesTable:
        // The angles call for exactly three columns. The error carries the list's path so the user
        // can tell which table was meant; a list without a path gives an empty text.
        if (table->lastUsedColumn() != 3) {
            result.setErrorIdString(noValidTableMessage, table->getPath().value_or("").c_str());
            return;
        }
        if (!wrongType(ldtReal)) {
            // An open editor would still show the old rows, so it is dropped before the table
            // beneath it is replaced. It happens only after the type check, so a refused list
            // doesn't cost the user the editor.
            discardEditor(angleEditor_);
            setAnglesFromList(*table);
        }
        return;
    case rowGetAnglesTable:
        if (angleTable_)
            writeAngleList(*table);
        return;
    case rowSetTimesTable:
        if (!wrongType(ldtTime)) {
            discardEditor(timesEditor_);
            // Goes through ownedTimesTable instead of timesTable_, so that the copy lands in a
            // table belonging to this robot and not in one it may share with its origin.
            ownedTimesTable().table().copyFrom(*table, true);
            propagateToDerivatives();
        }
        return;
    // Only rowGetTimesTable is left here, since accessOwnMember passes on just these four ids.
    default:
        if (timesTable_)
            table->copyFrom(timesTable_->table(), true);
        return;
    }
}

// Answers one member by its id. Statistics, methods and the table calls come first and return at
// once; after them come the two times, the two paths, then reading and finally assigning the plain
// settings. True means the member was dealt with, also when the result holds an error.
bool NwRoboter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowIsLoading:
        result.setBoolean(loadingUnit() != nullptr);
        return true;
    case rowSetDestination:
        setDestination(request);
        return true;
    case rowGetDestination: {
        const PE_Roboter* gripper = element();
        NwObj* destination = targetStation();
        // A loaded gripper is heading for where it will deliver, an empty one for where it will
        // pick, so the two cases ask different sources.
        if (gripper && gripper->unitCount() > 0) {
            OLObject* target = deliveryTarget();
            // The delivery target may be an object of another kind. The class test makes the
            // static_cast valid; a target that is no NwObj is answered as no object.
            destination = target && target->getClass()->isKindOf_(NwObj::Class())
                              ? static_cast<NwObj*>(target)
                              : nullptr;
        }
        result.setObject(destination);
        return true;
    }
    case rowGetCurrentAngle:
        result.setNumber(TransientObject::kindReal, angleNow() * robotDegreesPerRadian);
        return true;
    case rowGetLastDestination:
        result.setObject(currentStation());
        return true;
    case rowIsRotating:
        result.setBoolean(isTurning());
        return true;
    case rowSetAnglesTable:
    case rowGetAnglesTable:
    case rowSetTimesTable:
    case rowGetTimesTable:
        timesTableMember(id, request);
        return true;
    case rowStatRotationEmptyPortion:
    case rowStatRotationLoadedPortion:
    case rowStatRotationEmptyTime:
    case rowStatRotationLoadedTime: {
        // An output of rotationStatistic: it tells a true zero from the absence of statistics,
        // which the returned number alone could not.
        bool gathered = false;
        // Two yes-or-no choices cover the four ids: StatRotationLoadedTime, for example, gives
        // loaded true and portion false, and so is answered as a time and not as a real.
        const bool loaded = id == rowStatRotationLoadedPortion || id == rowStatRotationLoadedTime;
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
    case rowLoadingTime:
    case rowUnloadingTime: {
        DistributedTime& time = id == rowLoadingTime ? loadingTime_ : unloadingTime_;
        // The time object works on a copy with the name cleared, so the caller's request keeps its
        // name. The copy still points to the same result object, so the answer reaches the caller;
        // ownership is a field of the request and has to be set on the original.
        MemberAccess value = request;
        value.name = nullptr;
        if (request.mode != MemberAccess::assignment) {
            request.ownership = time.ownsGenerator() ? 1 : 0;
            return time.getFromLanguage(value, this);
        }
        return time.setFromLanguage(value, this);
    }
    default:
        break;
    }
    if (id == rowTargetCtrl || id == rowTargetObject) {
        const bool control = id == rowTargetCtrl;
        // A reference to the member pointer, so that assignPath can put a new path into the robot
        // itself and not into a local copy.
        PathVar*& path = control ? targetCtrl_ : targetObject_;
        // The ownership bits lie in two words: the control's in own_, the object's in own2_. The
        // write below must set the bit in the matching word, or a read would report the path as
        // inherited.
        const bool own = control ? ownsSetting(ownTargetCtrl) : ownsSetting(ownTargetObject);
        if (request.mode != MemberAccess::assignment) {
            result.setObjectFromPath(path, location());
            request.ownership = own ? 1 : 0;
            return true;
        }
        // A path counts as the robot's own only if it is marked so and exists. This must be worked
        // out before the bit is set below, or an inherited path would be passed on as owned.
        bool owns = own && path;
        MemberAccess::assignPath(request, path, owns);
        if (control)
            own_ |= ownTargetCtrl;
        else
            own2_ |= ownTargetObject;
        return true;
    }
    // Reads give the value together with ownership: 1 if the robot set it itself, 0 if it is
    // inherited.
    if (request.mode != MemberAccess::assignment) {
        auto answer = [&](bool own) { request.ownership = own ? 1 : 0; };
        switch (id) {
        case rowGoToDefaultPosition:
            result.setBoolean(returnToDefault_);
            answer(ownsSetting(ownReturnToDefault));
            break;
        case rowOnlyForEmptyBlockinglist:
            result.setBoolean(onlyForEmptyBlockingList_);
            answer(ownsSetting(ownOnlyForEmptyBlockingList));
            break;
        case rowDefaultAngle:
            result.setNumber(TransientObject::kindReal, defaultAngle_ * robotDegreesPerRadian);
            answer(ownsSetting(ownDefaultAngle));
            break;
        case rowTimeFactor:
            result.setNumber(TransientObject::kindReal, timeFactor_);
            answer(ownsSetting(ownTimeFactor));
            break;
        case rowBlockingAngle:
            // The marker for no blocking angle is handed out as it is; converting it to degrees
            // would turn it into another number, which the setter would no longer recognise.
            result.setNumber(TransientObject::kindReal,
                             blockingAngle_ == RobotTurn::noBlockingAngle
                                 ? RobotTurn::noBlockingAngle
                                 : blockingAngle_ * robotDegreesPerRadian);
            answer(ownsSetting(ownBlockingAngle));
            break;
        case rowTargetSensorID:
            result.setInteger(targetSensorId_);
            answer(ownsSetting(ownTargetSensorId));
            break;
        case rowTargetSelection:
            result.setString(MemberValueNames::nameOf(targetSelectionNames, targetSelection_));
            answer(ownsSetting(ownTargetSelection));
            break;
        // The remaining id here is rowMUConveyingDirection; the other rows of the table have a
        // case of their own or have returned above.
        default:
            result.setString(
                MemberValueNames::nameOf(conveyingDirectionNames, conveyingDirection_));
            answer(ownsSetting(ownConveyingDirection));
            break;
        }
        return true;
    }
    const TransientObject& value = *request.assigned;
    // The kind is checked apart from the value, because a number taken from something that isn't
    // one must not pass the range tests by chance.
    const bool number = TransientObject::isNumberKind(value.getKind());
    const double x = value.numericValue();
    // A value of another kind is looked up as empty text, which isn't among the names, so it is
    // refused like an unknown word.
    const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
    switch (id) {
    case rowGoToDefaultPosition:
        returnToDefault_ = value.getBoolean();
        own_ |= ownReturnToDefault;
        break;
    case rowOnlyForEmptyBlockinglist:
        onlyForEmptyBlockingList_ = value.getBoolean();
        own_ |= ownOnlyForEmptyBlockingList;
        break;
    case rowDefaultAngle:
        // The test is made on the converted value: 90 gives about 1.571 and is taken, 361 gives
        // about 6.301, beyond 6.283, and is refused, as is -1. On refusal neither the angle nor
        // the ownership bit changes.
        if (!number || !inFullTurn(x * robotRadiansPerDegree)) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        defaultAngle_ = x * robotRadiansPerDegree;
        own_ |= ownDefaultAngle;
        break;
    case rowTimeFactor:
        // Zero is a valid factor; a negative one is refused, and the old factor stays in force.
        if (!number || x < 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        timeFactor_ = x;
        own_ |= ownTimeFactor;
        break;
    case rowBlockingAngle:
        // The marker is compared as given, before the conversion and ahead of the range test, so a
        // value read from this setting can be assigned back unchanged.
        if (number && x == RobotTurn::noBlockingAngle) {
            blockingAngle_ = RobotTurn::noBlockingAngle;
        } else if (number && inFullTurn(x * robotRadiansPerDegree)) {
            blockingAngle_ = x * robotRadiansPerDegree;
        } else {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        own_ |= ownBlockingAngle;
        break;
    case rowTargetSensorID:
        // Ids are positive 32-bit numbers; NaN is none either.
        if (!number || !(x > 0 && truncatesToInt32(x))) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        // The cast drops the fraction, so 7.9 becomes 7. It has to follow the range test, because
        // converting a double that doesn't fit the integer type is undefined.
        targetSensorId_ = static_cast<std::int32_t>(x);
        own2_ |= ownTargetSensorId;
        break;
    case rowTargetSelection:
    case rowMUConveyingDirection: {
        const bool selection = id == rowTargetSelection;
        const std::int32_t chosen = selection
                                        ? MemberValueNames::valueOf(targetSelectionNames, text)
                                        : MemberValueNames::valueOf(conveyingDirectionNames, text);
        // Stored values start at 1, which leaves 0 free to mean that no name matched.
        // "SensorPosition", second in its list, is stored as 2.
        if (chosen == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        (selection ? targetSelection_ : conveyingDirection_) = chosen;
        own2_ |= selection ? ownTargetSelection : ownConveyingDirection;
        break;
    }
    // An id without a setter above, though known to the table, ends in the out-of-range error
    // instead of being ignored.
    default:
        result.setErrorId(CommonMessages::outOfRange);
        break;
    }
    return true;
}
