// The turnplate's settings as methods reach them: how it chooses the angle, the fixed angle,
// the rows of its attribute list, a turn requested by a method, and its rotation statistics.
#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantCore/blocks/AttributeListTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace NwTurnplateMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(NwTurnplate::rowStrategyCtrl, "StrategyCtrl", english, dtMethod).writable().in(categoryControls),
    member(NwTurnplate::rowStrategyCtrl, "StrategieSt", german, dtMethod).writable().in(categoryControls),
    member(NwTurnplate::rowStrategy, "Strategy", english, dtString).writable().in(categorySimulation),
    member(NwTurnplate::rowStrategy, "Strategie", german, dtString).writable().in(categorySimulation),
    member(NwTurnplate::rowAttributeType, "AttributeType", english, dtString).writable().in(categorySimulation),
    member(NwTurnplate::rowAttributeType, "AttributTyp", german, dtString).writable().in(categorySimulation),
    member(NwTurnplate::rowAngle, "Angle", english, dtInteger).writable().in(categorySimulation),
    member(NwTurnplate::rowAngle, "Winkel", german, dtInteger).writable().in(categorySimulation),
    member(NwTurnplate::rowRotatePart, "rotatePart", english, dtVoid).method().in(categorySimulation).args({dtInteger}, 1).help("(Angle:integer)"),
    member(NwTurnplate::rowRotatePart, "dreheTeil", german, dtVoid).method().in(categorySimulation).args({dtInteger}, 1).help("(Winkel:integer)"),
    member(NwTurnplate::rowGetAttributeList, "getAttributeList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attributes:table)"),
    member(NwTurnplate::rowGetAttributeList, "holeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attribute:table)"),
    member(NwTurnplate::rowSetAttributeList, "setAttributeList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attributes:table)"),
    member(NwTurnplate::rowSetAttributeList, "setzeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Attribute:table)"),
    member(NwTurnplate::rowStatRotationLoadedPortion, "StatRotationLoadedPortion", english, dtReal).in(categoryStatistics),
    member(NwTurnplate::rowStatRotationLoadedPortion, "StatDrehungBelegtAnteil", german, dtReal).in(categoryStatistics),
    member(NwTurnplate::rowStatRotationLoadedTime, "StatRotationLoadedTime", english, dtTime).in(categoryStatistics),
    member(NwTurnplate::rowStatRotationLoadedTime, "StatDrehungBelegtZeit", german, dtTime).in(categoryStatistics),
    endOfRows(NwTurnplate::members),
};
// clang-format on
} // namespace NwTurnplateMember

// Rows and table refer to each other; constinit on both makes them ready before any dynamic
// initialization runs, whatever the order of the source files. The English and the German row of a
// member share one id, and accessOwnMember switches on that id alone, so both names behave alike.
constinit MemberTable NwTurnplate::members("NwTurnplate", NwTurnplateMember::rows);

namespace {

// By value from 1.
constexpr MemberValueName turnplateStrategyNames[] = {
    {"Angle", "Winkel"}, {"Attribute", "Attribut"}, {"MUName", "BEName"}, {"Control", "Steuerung"}};

} // namespace

const char* NwTurnplate::strategyName(std::int32_t strategy) {
    // The position in the table, counted from 1, is the enum value: byName (3) finds the third
    // pair. The order of the pairs must therefore follow Strategy.
    return MemberValueNames::nameOf(turnplateStrategyNames, strategy);
}

namespace {

// An integer, or a real truncated within the 32-bit range; false for anything else.
bool turnplateWholeNumber(const TransientObject& value, std::int32_t& number) {
    // On failure the caller's number is left untouched.
    if (value.getKind() == TransientObject::kindInteger) {
        number = value.getInteger();
        return true;
    }
    if (!TransientObject::isNumberKind(value.getKind()))
        return false;
    // The fraction is cut off before the range check, so 90.7 becomes 90 and passes as a quarter
    // turn, and 2147483647.5 still fits.
    const double real = std::trunc(value.numericValue());
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined. The negated form also rejects NaN, for which both comparisons are false.
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max()))
        return false;
    number = static_cast<std::int32_t>(real);
    return true;
}

} // namespace

std::unique_ptr<MemberList> NwTurnplate::memberTable() {
    // The curve node's list is built first and handed over, so that the own rows can be joined
    // with it.
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

int NwTurnplate::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwPolyNode::memberKind(name); });
}

bool NwTurnplate::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

bool NwTurnplate::accessMember(MemberAccess& request) {
    // The first callback serves the plate's own rows by id, the second hands the request to the
    // curve node.
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // The answer is true even for a request that ended in an error, and it does not tell
            // whether a setting changed. Derived plates are therefore brought up to date after
            // each own row, reads included.
            const bool answered = accessOwnMember(id, request);
            propagateToDerivatives();
            return answered;
        },
        [&] { return NwPolyNode::accessMember(request); });
}

// Answers one own row. Methods and statistics come first and return at once, then the strategy
// control in both directions, then the reads and finally the assignments of the three plain
// settings. Errors are put into the result, and the function still returns true, since the member
// itself was found.
bool NwTurnplate::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Tells the reader of a setting whether the value is the plate's own (1) or inherited (0).
    auto answer = [&](OwnValue value) { request.ownership = ownsValue(value) ? 1 : 0; };
    // Name and angle for byName, otherwise name, value and angle. Strategies that use no list
    // count as three columns too, so the list can be read and set under them.
    const std::int32_t lastColumn = strategy_ == byName ? 2 : 3;
    switch (id) {
    case rowRotatePart: {
        PE_TurnplateLine* plate = element();
        std::int32_t degrees = 0;
        // The order of the tests matters: the element must exist before it is asked for its
        // position, and the argument is looked at only when a turn is possible at all.
        if (!getEventCtl() || !plate) {
            result.setErrorIdString(notForClassesMessage, "rotatePart");
        } else if (!plate->canRotateNow()) {
            // The element decides whether its unit is in the right place; a refused request leaves
            // the target angle alone.
            result.setErrorId(notInPositionMessage);
        } else if (!turnplateWholeNumber(*request.arguments[0], degrees) || degrees % 90 != 0) {
            // Negative multiples pass, since -90 % 90 is 0; 45 is refused, not rounded.
            result.setErrorId(CommonMessages::outOfRange);
        } else {
            // The element works in radians: 90 degrees become pi / 2. The target must be set
            // before the rotation starts.
            plate->setTargetAngle(degrees * std::numbers::pi / 180);
            plate->startRotation();
        }
        return true;
    }
    case rowGetAttributeList:
    case rowSetAttributeList: {
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorIdString(wrongColumnTypeMessage, getName());
            return true;
        }
        if (id == rowSetAttributeList) {
            // Checked before the list is touched, so a table with unsuitable columns leaves the
            // present list and its ownership unchanged; columnsFit receives the result for its
            // error.
            if (!AttributeListTable::columnsFit(*table, lastColumn,
                                                table->getPath().value_or("").c_str(), result))
                return true;
            // Must come before the assignment: an inherited list is the origin's own object, and
            // writing to it would change the origin as well.
            makeListOwn();
            attributes_->assignFromTable(*table, lastColumn);
            // An entry's angle is kept as its successor. Unlike the Angle member, which refuses
            // such values, the list rounds them: 100 becomes 90, 45 becomes 90 and -45 becomes
            // -90.
            for (std::int32_t i = 0; i < attributes_->count(); ++i)
                attributes_->setSuccessor(i, roundToQuarter(attributes_->at(i).successor));
            return true;
        }
        AttributeListTable::prepare(*table, lastColumn, attributeType_);
        // Without a list the caller still gets the prepared table, with no entries written to it.
        if (attributes_)
            attributes_->writeToTable(*table, false);
        return true;
    }
    case rowStatRotationLoadedPortion:
    case rowStatRotationLoadedTime: {
        const MatCarrier* station = MatCarrier::carrierOf(this);
        // Without a station, or with its statistics off, the answer is an error and not 0, so a
        // method can tell a missing figure from a plate that never turned. The message names the
        // member in English, whichever name was used.
        if (!station || !station->statisticsOn()) {
            result.setErrorIdArgs2(noStatisticsMessage, MsgArg::fromString(getName()),
                                   MsgArg::fromString(members.nameById(id, memberEnglish)));
            return true;
        }
        // The portion is a plain fraction here, 0.25 for a quarter of the period, while the dialog
        // shows the same figure times 100.
        if (id == rowStatRotationLoadedTime)
            result.setNumber(TransientObject::kindTime, rotationLoadedTime());
        else
            result.setNumber(TransientObject::kindReal, rotationLoadedPortion());
        return true;
    }
    default:
        break;
    }
    if (id == rowStrategyCtrl) {
        if (request.mode != MemberAccess::assignment) {
            result.setObjectFromPath(strategyCtrl_, location());
            answer(ownStrategyCtrl);
            return true;
        }
        // Without a control there is no path of its own to store into yet.
        bool owns = ownsValue(ownStrategyCtrl) && strategyCtrl_;
        MemberAccess::assignPath(request, strategyCtrl_, owns);
        own_ |= ownStrategyCtrl;
        return true;
    }
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowStrategy:
            result.setString(MemberValueNames::nameOf(turnplateStrategyNames, strategy_));
            answer(ownStrategy);
            break;
        case rowAttributeType:
            result.setString(AttributeKindList::nameOf(attributeType_));
            answer(ownAttributeType);
            break;
        // Only rowAngle can get here, as the other ids are handled above. A new readable row needs
        // a case of its own, or it would answer with the angle.
        default:
            result.setInteger(angle_);
            answer(ownAngle);
            break;
        }
        return true;
    }
    const TransientObject& value = *request.assigned;
    switch (id) {
    case rowStrategy: {
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        const std::int32_t chosen = MemberValueNames::valueOf(turnplateStrategyNames, text);
        // Strategy values begin at 1, which leaves 0 free to mean that no strategy has this name;
        // the old strategy and its own bit then stay.
        if (chosen == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        // Value and own bit change together: without the bit, the next update from the origin
        // would overwrite the value.
        strategy_ = chosen;
        own_ |= ownStrategy;
        break;
    }
    case rowAttributeType: {
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        // An optional is used, so an unknown name is told apart from each valid kind without
        // reserving a number.
        const std::optional<std::int32_t> kind = AttributeKindList::kindNamed(text);
        if (!kind) {
            result.setErrorId(AttributeKindList::unknownNameMessage);
            break;
        }
        attributeType_ = *kind;
        own_ |= ownAttributeType;
        break;
    }
    // As with reading, rowAngle is the only id left here.
    default: {
        std::int32_t degrees = 0;
        // Whole turns are not taken off: 450 is a multiple of 90 and is stored as 450. A value
        // such as 100 is refused and leaves angle_ as it was.
        if (!turnplateWholeNumber(value, degrees) || degrees % 90 != 0) {
            result.setErrorId(CommonMessages::outOfRange);
            break;
        }
        angle_ = degrees;
        own_ |= ownAngle;
        break;
    }
    }
    return true;
}
