// The converter's configuration as the rest of the system reaches it: its members, passed on
// to the derived converters that do not own them, and its "NwConverter" block with the side
// connectors and the run state.
#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantCore/blocks/AttributeListTable.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace NwConverterMember {
// The English and the German spelling of a member carry the same id, so accessOwnMember decides by
// id alone. A new readable id needs its own case there: one without a case falls through to
// readMovingStatistics, whose default branch would answer it with the loaded portion.
enum Id : std::int32_t {
    strategy = 1,
    defaultExit = 2,
    exitForNextEnteringMU = 3,
    freeSpaceFeedIn = 4,
    currentExit = 5,
    // Observers of the level are told under this id.
    isUp = 6,
    nextEntrance = 7,
    sideOfConnector = 8,
    movingEmptyTime = 9,
    movingLoadedTime = 10,
    attributeType = 11,
    getAttributeList = 12,
    setAttributeList = 13,
    successorAtExit = 14,
    movingEmptyPortion = 15,
    movingLoadedPortion = 16,
    strategyCtrl = 17,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(strategyCtrl, "StrategyCtrl", english, dtMethod).writable().in(categoryControls),
    member(strategyCtrl, "StrategieSt", german, dtMethod).writable().in(categoryControls),
    member(strategy, "Strategy", english, dtString).writable().in(categorySimulation),
    member(strategy, "Strategie", german, dtString).writable().in(categorySimulation),
    member(attributeType, "AttributeType", english, dtString).writable().in(categorySimulation),
    member(attributeType, "AttributTyp", german, dtString).writable().in(categorySimulation),
    member(getAttributeList, "getAttributeList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(AttributeList:table)"),
    member(getAttributeList, "holeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attributliste:table)"),
    member(setAttributeList, "setAttributeList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(AttributeList:table)"),
    member(setAttributeList, "setzeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attributliste:table)"),
    member(defaultExit, "DefaultExit", english, dtInteger).writable().in(categorySimulation),
    member(defaultExit, "StandardAusgang", german, dtInteger).writable().in(categorySimulation),
    member(exitForNextEnteringMU, "ExitForNextEnteringMU", english, dtInteger).writable().in(categorySimulation),
    member(exitForNextEnteringMU, "AusgangFürEintretendesBE", german, dtInteger).writable().in(categorySimulation),
    member(freeSpaceFeedIn, "FreeSpaceFeedIn", english, dtLength).writable().in(categorySimulation),
    member(freeSpaceFeedIn, "FreierBereichEinschleusen", german, dtLength).writable().in(categorySimulation),
    member(currentExit, "getCurrentExit", english, dtInteger).in(categorySimulation),
    member(currentExit, "holeAktuellenAusgang", german, dtInteger).in(categorySimulation),
    member(isUp, "IsUp", english, dtBoolean).writable().observable().in(categorySimulation),
    member(isUp, "IstAngehoben", german, dtBoolean).writable().observable().in(categorySimulation),
    member(successorAtExit, "getSuccessorAtExit", english, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("(Side:integer)"),
    member(successorAtExit, "holeNachfolgerAmAusgang", german, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("(Seite:integer)"),
    member(nextEntrance, "getNextEntrancenumber", english, dtInteger).in(categorySimulation),
    member(nextEntrance, "holeNächsteEingangsnummer", german, dtInteger).in(categorySimulation),
    member(sideOfConnector, "getSideOfConnector", english, dtInteger).method().args({dtObject}, 1).help("Connector:object"),
    member(sideOfConnector, "holeSeiteZuKante", german, dtInteger).method().args({dtObject}, 1).help("Kante:object"),
    member(movingEmptyPortion, "StatMovingEmptyPortion", english, dtReal).in(categoryStatistics),
    member(movingEmptyPortion, "StatUmsetzenLeerAnteil", german, dtReal).in(categoryStatistics),
    member(movingLoadedPortion, "StatMovingLoadedPortion", english, dtReal).in(categoryStatistics),
    member(movingLoadedPortion, "StatUmsetzenBelegtAnteil", german, dtReal).in(categoryStatistics),
    member(movingEmptyTime, "StatMovingEmptyTime", english, dtTime).in(categoryStatistics),
    member(movingEmptyTime, "StatUmsetzenLeerZeit", german, dtTime).in(categoryStatistics),
    member(movingLoadedTime, "StatMovingLoadedTime", english, dtTime).in(categoryStatistics),
    member(movingLoadedTime, "StatUmsetzenBelegtZeit", german, dtTime).in(categoryStatistics),
    endOfRows(NwConverter::members),
};
// clang-format on

// The strategies by number less one, as the method language names them.
constexpr const char* strategyNames[] = {"OppositeSide", "Attribute",   "Name",
                                         "Method",       "DefaultExit", "FeedIn"};
} // namespace NwConverterMember

// constinit has the table ready before any constructor of a static object runs, so start-up code
// can use it whatever the order in which the source files are initialised.
constinit MemberTable NwConverter::members("NwConverter", NwConverterMember::rows);

// Strategies count from 1 and the array from 0, hence the minus one: strategy 3 gives
// strategyNames[2], "Name". A number outside oppositeSide to feedIn gives an empty text instead of
// a read beyond the array.
const char* NwConverter::strategyName(std::int32_t strategy) {
    return strategy >= oppositeSide && strategy <= feedIn
               ? NwConverterMember::strategyNames[strategy - 1]
               : "";
}

namespace {

constexpr std::uint32_t incompatibleTypeMessage = 8044;
constexpr std::uint32_t invalidArgumentMessage = 8523;
constexpr std::uint32_t noStatisticsMessage = 8749;

} // namespace

// Ids from this class's own rows are answered by accessOwnMember; the second callback passes a
// request on to NwPolyNode.
bool NwConverter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwPolyNode::accessMember(request); });
}

// Returning true means the request has been dealt with, even when the answer is an error placed in
// the result. False is returned only for an assignment to an id that has no write case. Ids whose
// handling does not fit the plain split into reading and assigning are served first.
bool NwConverter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using NwConverterMember::strategyNames;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const PE_ConverterLine* line = element();
    // Both list methods arrive as calls, not as assignments. They have to be caught before the
    // read switch, where they would otherwise end up in the statistics branch.
    if (id == NwConverterMember::getAttributeList || id == NwConverterMember::setAttributeList) {
        exchangeAttributeList(id == NwConverterMember::setAttributeList, request);
        return true;
    }
    if (id == NwConverterMember::strategyCtrl) {
        if (!write) {
            result.setObjectFromPath(strategyCtrl_, getLocation());
            // Ownership is 1 for a value set on this converter and 0 for an inherited one. Run
            // state such as IsUp reports -1, since it has no own or inherited form.
            request.ownership = owns(ownStrategyCtrl) ? 1 : 0;
            return true;
        }
        // An inherited path is the origin's; the write takes a copy of its own first.
        bool ownPath = owns(ownStrategyCtrl) && strategyCtrl_;
        MemberAccess::assignPath(request, strategyCtrl_, ownPath);
        // The flag may change only after ownPath has been worked out from its old state. Set
        // earlier, a path still shared with the origin would count as this converter's own and be
        // overwritten in place.
        setOwn(ownStrategyCtrl, true);
        propagateToDerivatives();
        return true;
    }
    if (!write) {
        switch (id) {
        case NwConverterMember::attributeType:
            result.setString(AttributeKindList::nameOf(attributeType_));
            request.ownership = owns(ownAttributeType) ? 1 : 0;
            return true;
        case NwConverterMember::strategy:
            result.setString(strategyName(strategy_));
            request.ownership = owns(ownStrategy) ? 1 : 0;
            return true;
        case NwConverterMember::defaultExit:
            result.setInteger(defaultExit_);
            request.ownership = owns(ownDefaultExit) ? 1 : 0;
            return true;
        case NwConverterMember::exitForNextEnteringMU:
            result.setInteger(waitingExit_);
            request.ownership = -1;
            return true;
        case NwConverterMember::freeSpaceFeedIn:
            result.setLength(gap_);
            request.ownership = owns(ownGap) ? 1 : 0;
            return true;
        case NwConverterMember::currentExit:
            result.setInteger(currentExit_);
            return true;
        case NwConverterMember::isUp:
            // A converter without a line element reads as not raised, so the null test has to stay
            // in front of isUp.
            result.setBoolean(line && line->isUp());
            request.ownership = -1;
            return true;
        case NwConverterMember::nextEntrance:
            result.setInteger(waitingEntrance_);
            return true;
        case NwConverterMember::sideOfConnector: {
            NwObj* object = request.arguments[0]->getObjectIfObject();
            // The class test is what makes the static_cast below valid; a missing object and one
            // of another class get the same error.
            if (!object || !object->isKindOf(NwArc::Class())) {
                result.setErrorIdString(incompatibleTypeMessage, "Connector");
                return true;
            }
            result.setInteger(sideOfConnector(static_cast<NwArc*>(object)));
            return true;
        }
        case NwConverterMember::successorAtExit: {
            const double side = request.arguments[0]->numericValue();
            // The range is written as a negated condition so that NaN, for which both comparisons
            // are false, is refused too. Fractions pass and are cut off by the cast: 0.7 asks for
            // side 0, while -0.5 is refused.
            if (!(side >= 0 && side < sideCount)) {
                result.setErrorIdArgs2(invalidArgumentMessage,
                                       MsgArg::fromString("getSuccessorAtExit"),
                                       MsgArg::fromInt(1));
                return true;
            }
            result.setObject(nodeAt(static_cast<int>(side)));
            return true;
        }
        default:
            // The ids left at this point are the two moving times and the two moving portions.
            readMovingStatistics(id, result);
            return true;
        }
    }
    const TransientObject& value = *request.assigned;
    const double number = value.numericValue();
    switch (id) {
    case NwConverterMember::strategy: {
        const char* name = value.getString();
        // The position found plus one is the strategy number: "feedin" matches the entry at index
        // 5 and stores 6. Case is ignored. The bound 6 has to grow with strategyNames, and a null
        // name skips the loop and ends in the range error.
        for (int i = 0; name && i < 6; ++i)
            if (compareNamesNoCase(name, strategyNames[i]) == 0) {
                strategy_ = i + 1;
                setOwn(ownStrategy, true);
                propagateToDerivatives();
                return true;
            }
        result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    case NwConverterMember::attributeType: {
        // Only a value of string kind is asked for its text. Any other kind is looked up as an
        // empty text, so text stays usable for both the lookup and the error message.
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        const std::optional<std::int32_t> kind = AttributeKindList::kindNamed(text);
        if (!kind) {
            result.setErrorIdString(AttributeKindList::unknownNameMessage, text);
            return true;
        }
        attributeType_ = *kind;
        setOwn(ownAttributeType, true);
        propagateToDerivatives();
        return true;
    }
    case NwConverterMember::defaultExit:
        if (number < 0 || number >= sideCount) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        defaultExit_ = static_cast<std::int32_t>(number);
        setOwn(ownDefaultExit, true);
        propagateToDerivatives();
        return true;
    case NwConverterMember::exitForNextEnteringMU: {
        const double side = std::trunc(number);
        // Converting a double that does not fit into 32 bits is undefined, so such a number, and
        // NaN as well, is passed on as 0. The fraction is dropped first: 1.9 asks for exit 1.
        // Whether the exit is accepted is decided by setExitForWaitingUnit, which returns 0 or the
        // message to show.
        const auto exit =
            side >= INT32_MIN && side <= INT32_MAX ? static_cast<std::int32_t>(side) : 0;
        if (const std::uint32_t refused = setExitForWaitingUnit(exit); refused != 0)
            result.setErrorId(refused);
        return true;
    }
    case NwConverterMember::isUp:
        // setLevel returns 0 or the id of the message that explains the refusal. The level is run
        // state, so no ownership flag is set and nothing goes to the derived converters.
        if (const std::uint32_t refused = setLevel(value.getBoolean()); refused != 0)
            result.setErrorId(refused);
        return true;
    case NwConverterMember::freeSpaceFeedIn:
        // Not a number passes the sign test and would make every gap too small or too large.
        if (!(number >= 0)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        gap_ = number;
        setOwn(ownGap, true);
        propagateToDerivatives();
        return true;
    default:
        // The rows not named here are read-only; the table refused their writes.
        return false;
    }
}

// Needs a carrier whose statistics are switched on; otherwise the answer is an error with the
// converter's name and the member's English name, whichever spelling the caller used.
void NwConverter::readMovingStatistics(std::int32_t id, TransientObject& result) const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (!station || !station->statisticsOn()) {
        result.setErrorIdArgs2(noStatisticsMessage, MsgArg::fromString(getName()),
                               MsgArg::fromString(members.nameById(id, memberEnglish)));
        return;
    }
    const MovingTotals totals = movingTotals(*station);
    switch (id) {
    case NwConverterMember::movingEmptyTime:
        result.setTime(totals.empty);
        break;
    case NwConverterMember::movingLoadedTime:
        result.setTime(totals.loaded);
        break;
    case NwConverterMember::movingEmptyPortion:
        result.setNumber(TransientObject::kindReal, totals.portion(totals.empty));
        break;
    default:
        result.setNumber(TransientObject::kindReal, totals.portion(totals.loaded));
        break;
    }
}

// The two sums hold finished movements only, so the time of a movement still running is added
// here, in the returned copy and not in the fields. With an emptyMovingTime_ of 30, a begin of 100
// and a clock at 112, the empty total is 42. The third total is the time since the statistics
// started, or 0 without an event controller.
NwConverter::MovingTotals NwConverter::movingTotals(const MatCarrier& station) const {
    const EventCtl* controller = getEventCtl();
    const double now = controller ? controller->absoluteTime() : 0;
    MovingTotals totals{emptyMovingTime_, occupiedMovingTime_,
                        controller ? now - station.statistics()->start() : 0};
    // The marker for no running movement is -1 and not 0, because a movement can begin at time 0.
    // An empty movement is looked at first, so at most one of the two totals grows.
    if (emptyMovingBegin_ != -1)
        totals.empty += now - emptyMovingBegin_;
    else if (occupiedMovingBegin_ != -1)
        totals.loaded += now - occupiedMovingBegin_;
    return totals;
}

// Serves both directions: take reads the caller's table into the converter, otherwise the
// converter's list is written into the table. The strategy by name works with columns up to 2, the
// others with columns up to 3, so the table layout depends on the strategy set at the time of the
// call.
void NwConverter::exchangeAttributeList(bool take, MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t lastColumn = strategy_ == byName ? 2 : 3;
    List* table = request.arguments[0]->getList();
    const char* method = take ? "setAttributeList" : "getAttributeList";
    if (!table) {
        result.setErrorIdString(AttributeListTable::wrongColumnTypeMessage, method);
        return;
    }
    if (!take) {
        // The table is prepared even when the converter has no list, so the caller gets the layout
        // in either case.
        AttributeListTable::prepare(*table, lastColumn, attributeType_);
        if (attributes_)
            attributes_->writeToTable(*table, false);
        return;
    }
    // Checked before anything is changed: a table that does not fit leaves the list, its ownership
    // and the derived converters as they were.
    if (!AttributeListTable::columnsFit(*table, lastColumn, method, result))
        return;
    // The current list may be shared with the origin and with derived converters, since
    // propagateToDerivatives hands on the pointer and not a copy. Reading the table into a fresh
    // copy keeps the change away from the origin; the derived converters that inherit get the new
    // list through the propagation below.
    attributes_ = attributes_ ? std::make_shared<MUAttributeList>(*attributes_)
                              : std::make_shared<MUAttributeList>();
    attributes_->readFromTable(*table, 0);
    setOwn(ownAttributeList, true);
    propagateToDerivatives();
}

int NwConverter::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwPolyNode::memberKind(name); });
}

std::int32_t NwConverter::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwPolyNode::memberId(name); });
}

std::unique_ptr<MemberList> NwConverter::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

bool NwConverter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

// Pushes the settings down the tree of derived converters, each one guarded by its own flag.
// Suppose A gets strategy 2, B below it inherits and C below B owns strategy 4: B takes 2, C keeps
// 4, and a converter derived from C receives 4, because the recursion continues with C's own
// values. Every change of an inheritable setting has to end with this call.
void NwConverter::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        // An entry can be null or belong to another class; both are skipped before the cast.
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto& converter = static_cast<NwConverter&>(*derived);
        if (!converter.owns(ownStrategy))
            converter.strategy_ = strategy_;
        if (!converter.owns(ownDefaultExit))
            converter.defaultExit_ = defaultExit_;
        if (!converter.owns(ownGap))
            converter.gap_ = gap_;
        if (!converter.owns(ownAttributeType))
            converter.attributeType_ = attributeType_;
        // The list and the control path are passed on as pointers, so origin and derived converter
        // use the same object. Code that alters one must therefore take its own first, and code
        // that saves or relocates one must test the ownership flag.
        if (!converter.owns(ownAttributeList))
            converter.attributes_ = attributes_;
        if (!converter.owns(ownStrategyCtrl))
            converter.strategyCtrl_ = strategyCtrl_;
        converter.propagateToDerivatives();
    }
    NwPolyNode::propagateToDerivatives();
}

// Settles the attribute list before NwPolyNode copies the remaining values. With fromSource and a
// converter as source the list comes from that source; in the other case a converter without its
// own list looks for one among its origins.
void NwConverter::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (const auto* other = fromSource ? dynamic_cast<const NwConverter*>(source) : nullptr) {
        // Lists are compared by content. If both are equal, nothing is copied and the ownership
        // flag stays as it is, so an inherited list remains inherited.
        if (other->attributes_ && (!attributes_ || !(*attributes_ == *other->attributes_))) {
            attributes_ = std::make_shared<MUAttributeList>(*other->attributes_);
            setOwn(ownAttributeList, true);
        }
    } else if (!owns(ownAttributeList)) {
        // Climbs from the direct origin and stops before source. The nearest converter that owns a
        // list wins: if the origin has none of its own but the next one up does, that one is
        // copied. The copy becomes this converter's own, so later changes above no longer reach
        // it.
        for (const NwObj* above = origin(); above && above != source; above = above->origin()) {
            const auto* classConverter = dynamic_cast<const NwConverter*>(above);
            if (!classConverter)
                break;
            if (classConverter->owns(ownAttributeList) && classConverter->attributes_) {
                attributes_ = std::make_shared<MUAttributeList>(*classConverter->attributes_);
                setOwn(ownAttributeList, true);
                break;
            }
        }
    }
    NwPolyNode::copyMemberValuesFrom(source, list, fromSource);
}

// Persistence

bool NwConverter::writeTo(ObjFileWriter& writer) {
    // Settings are written only when owned, so that after loading an inherited value is still
    // inherited. Run state is written only when it differs from its idle value, and a keyword left
    // out leaves the field untouched on reading.
    writer.beginBlock("NwConverter");
    writePolyKeys(writer);
    writer.writeKeyword("cv_sides");
    // One reference is written for each side, in side order and also for a side without a
    // connector, because the reader assigns the numbers by position.
    for (const NwArc* arc : sides_)
        writer.writeObjectRef(arc);
    auto integer = [&](const char* keyword, std::int32_t value) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    if (const MatToken* waiting = waitingUnit()) {
        writer.writeKeyword("cv_waitingToken");
        writer.writeObjectRef(waiting);
    }
    // -1 stands for no side and is left out.
    for (const auto& [keyword, value] : {std::pair{"cv_targetSide", currentExit_},
                                         std::pair{"cv_currentEntrance", currentEntrance_},
                                         std::pair{"cv_waitingEntrance", waitingEntrance_},
                                         std::pair{"cv_waitingTarget", waitingExit_}})
        if (value != -1)
            integer(keyword, value);
    if (owns(exitToBeSet))
        writer.writeKeyword("cv_targetShouldBeDefined");
    if (owns(ownStrategyCtrl)) {
        writer.writeKeyword("cv_targetctrl");
        // The number tells the reader whether a path follows. Writing 0 keeps an own but empty
        // control apart from an inherited one, for which the keyword is missing altogether.
        writer.writeSpacedInt(strategyCtrl_ ? 1 : 0);
        if (strategyCtrl_)
            PathVar::writeTo(strategyCtrl_, writer);
    }
    if (owns(ownStrategy))
        integer("cv_strategy", strategy_);
    if (owns(ownAttributeType))
        integer("cv_attrType", attributeType_);
    if (owns(ownAttributeList) && attributes_)
        attributes_->writeTo(writer, "cv_attrList");
    if (owns(ownDefaultExit))
        integer("cv_defTarget", defaultExit_);
    if (owns(ownGap))
        writer.writeKeyedDouble("cv_gap", gap_);
    // A movement running at the time of saving is stored by its beginning, so that the loaded
    // converter goes on counting from there.
    if (emptyMovingBegin_ != -1)
        writer.writeKeyedDouble("emptyMovingBegin", emptyMovingBegin_);
    if (emptyMovingTime_ != 0)
        writer.writeKeyedDouble("emptyMovingTime", emptyMovingTime_);
    if (occupiedMovingBegin_ != -1)
        writer.writeKeyedDouble("occupiedMovingBegin", occupiedMovingBegin_);
    if (occupiedMovingTime_ != 0)
        writer.writeKeyedDouble("occupiedMovingTime", occupiedMovingTime_);
    // The node's keys belong inside this block, so they come before endBlock. If they fail, the
    // method returns with the block still open and the caller has to treat the output as failed.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Returns true once the keyword has been claimed and its values read. For a foreign keyword it
// returns false, leaving it to the block reader. The damaged flag is raised only by the real
// numbers at the end; sides out of range are replaced without it.
bool NwConverter::readConverterKey(ObjFileReader& reader, const char* keyword, bool& damaged) {
    const std::string_view key(keyword);
    auto side = [&](std::int32_t& field, std::int32_t fresh) {
        reader.consumeKeyword();
        field = reader.readInt();
        // A side out of range from a damaged file takes the fresh converter's value.
        if (field < -1 || field >= sideCount)
            field = fresh;
        return true;
    };
    if (key == "cv_sides") {
        reader.consumeKeyword();
        if (!load_)
            load_ = std::make_unique<LoadState>();
        // The connectors may not have been read yet, so just their numbers are kept in load_.
        // relocate turns them into pointers later; the waiting unit is handled in the same way.
        for (std::int64_t& number : load_->sides)
            number = static_cast<std::int64_t>(reader.readHex64());
        return true;
    }
    if (key == "cv_waitingToken") {
        reader.consumeKeyword();
        if (!load_)
            load_ = std::make_unique<LoadState>();
        load_->waitingUnit = static_cast<std::int64_t>(reader.readHex64());
        return true;
    }
    if (key == "cv_targetSide")
        return side(currentExit_, -1);
    if (key == "cv_currentEntrance")
        return side(currentEntrance_, -1);
    if (key == "cv_waitingEntrance")
        return side(waitingEntrance_, -1);
    if (key == "cv_waitingTarget")
        return side(waitingExit_, -1);
    if (key == "cv_defTarget") {
        side(defaultExit_, 0);
        // The side reader lets -1 through as "no side", which suits the run state. A default exit
        // has to be a real side, so -1 becomes 0 here.
        if (defaultExit_ < 0)
            defaultExit_ = 0;
        setOwn(ownDefaultExit, true);
        return true;
    }
    if (key == "cv_targetShouldBeDefined") {
        reader.consumeKeyword();
        setOwn(exitToBeSet, true);
        return true;
    }
    if (key == "cv_targetctrl") {
        reader.consumeKeyword();
        freeOwnControl();
        setOwn(ownStrategyCtrl, true);
        // Mirrors writeTo: a path follows only after a number other than 0.
        if (reader.readInt() != 0)
            strategyCtrl_ = PathVar::readNew(reader);
        return true;
    }
    if (key == "cv_attrType") {
        reader.consumeKeyword();
        attributeType_ = reader.readInt();
        setOwn(ownAttributeType, true);
        return true;
    }
    if (key == "cv_attrList") {
        reader.consumeKeyword();
        // Always a new list, as the present one may be shared with the origin and must not be read
        // over.
        attributes_ = std::make_shared<MUAttributeList>();
        attributes_->readFrom(reader);
        setOwn(ownAttributeList, true);
        return true;
    }
    if (key == "cv_strategy") {
        reader.consumeKeyword();
        strategy_ = reader.readInt();
        BlockFrame::keepReadSettingInRange(*this, strategy_, feedIn, defaultExit, "cv_strategy");
        setOwn(ownStrategy, true);
        return true;
    }
    // Ties each keyword to its field and its check, so a further real value needs a row here and a
    // line in writeTo. The two beginnings use the check that also admits the unset value, which
    // the lengths and sums do not need.
    static constexpr struct {
        std::string_view keyword;
        double NwConverter::*field;
        // Why the value is no gap, moving time or moment; 0 when it is one.
        std::uint32_t (*refusal)(double);
    } reals[] = {
        {"cv_gap", &NwConverter::gap_, PE_Line::lengthRefusal},
        {"emptyMovingBegin", &NwConverter::emptyMovingBegin_, PE_Line::unsetOrLengthRefusal},
        {"emptyMovingTime", &NwConverter::emptyMovingTime_, PE_Line::lengthRefusal},
        {"occupiedMovingBegin", &NwConverter::occupiedMovingBegin_, PE_Line::unsetOrLengthRefusal},
        {"occupiedMovingTime", &NwConverter::occupiedMovingTime_, PE_Line::lengthRefusal}};
    return reader.readTableKey(key, reals, [&](const auto& entry) {
        const double value = reader.readDouble();
        // A refused number leaves the field as it was and marks the read as damaged, but the block
        // is read on to its end.
        if (entry.refusal(value) != 0) {
            damaged = true;
            ObjFileReader::reportReadError(entry.keyword);
            return;
        }
        this->*entry.field = value;
        // The gap is the one entry that can be inherited; the moving times are run state and have
        // no ownership flag.
        if (entry.field == &NwConverter::gap_)
            setOwn(ownGap, true);
    });
}

int NwConverter::readFrom(ObjFileReader& reader) {
    bool damaged = false;
    const int read = BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        return readPolyKey(reader, keyword) || readConverterKey(reader, keyword, damaged);
    });
    // A single refused number makes the whole read return 0, whatever the block reader itself
    // returned.
    return damaged ? 0 : read;
}

// Second half of loading: turns the object numbers kept by readConverterKey into pointers. It must
// run after the objects referred to have been read, or the lookups find nothing.
void NwConverter::relocate() {
    if (load_) {
        auto lookUp = [](std::int64_t number) -> Object* {
            // Zero and negative numbers mean no object and give null without a report. The upper
            // bound is tested before the cast to int, which could otherwise cut a large number
            // down to that of some other object.
            if (number <= 0 || number > ObjFileReader::maxObjectNumber)
                return nullptr;
            Object* found = ObjFileReader::lookupSavedObject(static_cast<int>(number), true);
            if (!found)
                reportMissingRelocation(static_cast<std::uint64_t>(number));
            return found;
        };
        for (int side = 0; side < sideCount; ++side)
            sides_[side] = dynamic_cast<NwArc*>(lookUp(load_->sides[side]));
        setWaitingUnit(dynamic_cast<MatToken*>(lookUp(load_->waitingUnit)));
        // Dropping the numbers keeps a second call from overwriting sides that have changed since.
        load_.reset();
    }
    if (owns(ownAttributeList) && attributes_)
        attributes_->relocate();
    NwPolyNode::relocate();
    // Only the owner relocates the path. An inherited one is the same object as the origin's and
    // would be relocated again for each derived converter.
    if (owns(ownStrategyCtrl) && strategyCtrl_)
        strategyCtrl_->relocate();
}
