// The grid carrier's members: its dimensions, its places and the units on them. The station's
// members follow behind them.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/UnitsByReadyTime.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"

#include <limits>
#include <string>

namespace ArrayCarrierMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(ArrayCarrier::rowXDim, "XDim", both, dtInteger).writable(),
    member(ArrayCarrier::rowYDim, "YDim", both, dtInteger).writable(),
    member(ArrayCarrier::rowZDim, "ZDim", both, dtInteger).writable(),
    member(ArrayCarrier::rowCont, "Cont", english, dtObject),
    member(ArrayCarrier::rowCont, "Inhalt", german, dtObject),
    member(ArrayCarrier::rowMU, "MU", english, dtObject).args({dtInteger}, -1).help("[MU:integer:=1]"),
    member(ArrayCarrier::rowMU, "BE", german, dtObject).args({dtInteger}, -1).help("[BE:integer:=1]"),
    member(ArrayCarrier::rowMUPart, "MUPart", english, dtObject).args({dtInteger}, -1).help("[PartNumber:integer:=1]"),
    member(ArrayCarrier::rowMUPart, "BEStück", german, dtObject).args({dtInteger}, -1).help("[Teilnummer:integer:=1]"),
    member(ArrayCarrier::rowMUPart, "BEStueck", outdated, dtObject).args({dtInteger}, -1).help("BEStück"),
    member(ArrayCarrier::rowPE, "PE", both, dtTolvaneObj).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(ArrayCarrier::rowSetDim, "setDim", english, dtBoolean).args({dtInteger, dtInteger}, -2, 1).help("XDim:integer [, YDim:integer:=1]"),
    member(ArrayCarrier::rowSetDim, "setzeDim", german, dtBoolean).args({dtInteger, dtInteger}, -2, 1).help("XDim:integer [, YDim:integer:=1]"),
    member(ArrayCarrier::rowFindPart, "findPart", english, dtObject).args({dtString}, 1).help("Parttype:string"),
    member(ArrayCarrier::rowFindPart, "findeTeil", german, dtObject).args({dtString}, 1).help("Teiletyp:string"),
    member(ArrayCarrier::rowFindFreePlace, "findFreePlace", english, dtTolvaneObj).args({dtBoolean, dtInteger, dtInteger}, -3).help("[StartingAtEnd:boolean:=false, XStart:integer:=1, YStart:integer:=1]"),
    member(ArrayCarrier::rowFindFreePlace, "findeFreienPlatz", german, dtTolvaneObj).args({dtBoolean, dtInteger, dtInteger}, -3).help("[VomEndeHer:boolean:=false, XStart:integer:=1, YStart:integer:=1]"),
    endOfRows(ArrayCarrier::members),
};
// clang-format on
} // namespace ArrayCarrierMember

// Several names map to one id, such as "MU" and "BE" to rowMU, so the switch in accessOwnMember
// has one case for both languages. Being constinit, the table is ready before any dynamic
// initialisation runs.
constinit MemberTable ArrayCarrier::members("ArrayCarrier", ArrayCarrierMember::rows);

namespace {

constexpr std::uint32_t unknownIdentifierMessage = 9174;

// Far outside every grid either way; kept in range so that the conversion is defined.
std::int64_t wholeNumber(double value) {
    // A limit this far from the ends of int64 also lets callers subtract 1 from the result without
    // overflow. An argument of 1e20 becomes 1e15 and then fails the grid checks as an ordinary
    // number; a fraction is cut towards zero, so 2.9 gives 2.
    constexpr double bound = 1e15;
    return static_cast<std::int64_t>(value < -bound ? -bound : value > bound ? bound : value);
}

// Gives `absent` when the call has no arguments or fewer than index + 1, so each member states its
// own default.
std::int64_t integerArgument(const MemberAccess& request, std::int32_t index, std::int64_t absent) {
    if (!request.arguments || request.argumentCount <= index)
        return absent;
    return wholeNumber(request.arguments[index]->numericValue());
}

} // namespace

PE_Stack* ArrayCarrier::findFreePlaceFor(const FreePlaceRequest& request, bool& outOfRange) {
    outOfRange = false;
    if (request.arguments == 0)
        return firstFreePlace();
    // A full station is answered before the start place is looked at, so coordinates outside the
    // grid give no place rather than the range error then. A negative capacity skips this check.
    if (capacity() >= 0 && unitCount() >= static_cast<std::uint32_t>(capacity()))
        return nullptr;
    // With the flag alone there is no start place: the search runs down from the last index, or is
    // the same as the one without arguments.
    if (request.arguments == 1)
        return request.fromEnd
                   ? freePlaceDownFrom(static_cast<std::uint32_t>(std::uint64_t{xDim_} * yDim_ - 1))
                   : firstFreePlace();
    // 0 and negative coordinates fail as well: the comparison is unsigned.
    if (static_cast<std::uint64_t>(request.x - 1) >= xDim_ ||
        static_cast<std::uint64_t>(request.y - 1) >= yDim_) {
        outOfRange = true;
        return nullptr;
    }
    // Both coordinates are within the grid here, so the index is too. With xDim 10, x = 3 and y =
    // 2 give 1 × 10 + 3 - 1 = 12; from the end the search then goes 12, 11, 10 and so on,
    // otherwise 12, 13, 14.
    const auto start = static_cast<std::uint32_t>((request.y - 1) * xDim_ + request.x - 1);
    return request.fromEnd ? freePlaceDownFrom(start) : freePlaceUpFrom(start);
}

bool ArrayCarrier::ordersByReadyTime() const {
    if (node().isKindOf(Machine::Class()))
        return true;
    return node().isKindOf(MatToken::Class()) && static_cast<MatToken&>(node()).isWorker();
}

// Null stands for an empty station and for numbers that name no unit: 0, anything below -1, or one
// too large for the conversion below.
MatToken* ArrayCarrier::unitForMember(std::int64_t n) const {
    // Must come before the -1 case, since lastOccupiedPlace may be asked only while units are
    // held.
    if (unitCount() == 0)
        return nullptr;
    // The last unit goes by place even on a machine or a worker, where the positive numbers count
    // by readiness.
    if (n == -1)
        return unitOnPlace(lastOccupiedPlace());
    if (n < 1 || n > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    if (!ordersByReadyTime())
        return nthUnit(static_cast<std::uint32_t>(n - 1));
    // The order by readiness is built anew for every call from the current time, or from time 0
    // when there is no controller. The same n can therefore name another unit later, and a loop
    // over n sorts again at each step.
    EventCtl* controller = const_cast<ArrayCarrier*>(this)->eventController();
    const UnitsByReadyTime units(*this, controller ? controller->now() : 0);
    return n <= units.size() ? units[static_cast<std::uint32_t>(n - 1)] : nullptr;
}

bool ArrayCarrier::checkProcTime(const DistributedTime& time, std::uint32_t& error) {
    // The station's own check comes first, and place 0 is asked only when that one accepts. Place
    // 0 can stand for the grid because even a grid with a zero dimension keeps one place.
    return MatCarrier::checkProcTime(time, error) && placeAtIndex(0)->offersProcTime(time, error);
}

bool ArrayCarrier::checkPrepTime(const DistributedTime& time, std::uint32_t& error) {
    return MatCarrier::checkPrepTime(time, error) && placeAtIndex(0)->offersSetupTime();
}

std::unique_ptr<MemberList> ArrayCarrier::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(MatCarrier::memberTable());
    // A stack height the owner does not let change is no member of it.
    std::string error;
    // Asking for the height the grid already has tells whether heights are accepted at all; the
    // text of the refusal is not needed.
    if (!checkZDim(zDim_, error))
        list->removeById(members, rowZDim);
    return list;
}

// Names are looked up in the grid's own table, then in the shift link, then in the base.
// memberKind and memberId keep the same order, so that all three settle a name on the same owner;
// change them together.
bool ArrayCarrier::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            if (shiftLink().accessMember(request))
                return true;
            return MatCarrier::accessMember(request);
        });
}

int ArrayCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        if (int kind = shiftLink().memberKind(name); kind != memberNone)
            return kind;
        return MatCarrier::memberKind(name);
    });
}

std::int32_t ArrayCarrier::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        // Here 0 means that the shift link does not know the name, as memberNone does in
        // memberKind.
        if (std::int32_t id = shiftLink().memberId(name); id != 0)
            return id;
        return MatCarrier::memberId(name);
    });
}

void ArrayCarrier::accessDimension(std::int32_t id, MemberAccess& request) {
    // Any id other than the X and Y rows is taken as the Z dimension, here and in the two choices
    // below, so call this for the three dimension rows only.
    bool ArrayCarrier::*held = id == rowXDim   ? &ArrayCarrier::chXDim_
                               : id == rowYDim ? &ArrayCarrier::chYDim_
                                               : &ArrayCarrier::chZDim_;
    const std::int64_t current = id == rowXDim   ? std::int64_t{xDim_}
                                 : id == rowYDim ? std::int64_t{yDim_}
                                                 : std::int64_t{zDim_};
    if (request.mode != MemberAccess::assignment) {
        request.result->setInteger(static_cast<std::int32_t>(current));
        // A reader learns from this whether the value is held here (1) or follows the origin (0).
        request.ownership = this->*held ? 1 : 0;
        return;
    }
    const std::int64_t value = wholeNumber(request.assigned->numericValue());
    // Assigning the value already in force changes no place but still ends the inheritance. If
    // XDim 5 comes from the origin and 5 is assigned, the grid stays at 5 when the origin later
    // changes.
    if (value == current) {
        this->*held = true;
        return;
    }
    std::string error;
    const bool changed = id == rowXDim   ? setXDim(value, error)
                         : id == rowYDim ? setYDim(value, error)
                                         : setZDim(value, error);
    if (!changed)
        request.result->setError(error.c_str());
}

bool ArrayCarrier::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowXDim:
    case rowYDim:
    case rowZDim:
        accessDimension(id, request);
        return true;
    case rowCont:
        // Anything written behind the name is reported as an unknown identifier. Without it the
        // answer is the same unit as "MU" with no argument.
        if (request.rest) {
            result.setErrorIdString(unknownIdentifierMessage, request.rest);
            return true;
        }
        result.setObject(unitForMember(1));
        return true;
    case rowMU:
    case rowMUPart:
        result.setObject(unitForMember(integerArgument(request, 0, 1)));
        return true;
    case rowPE: {
        const std::int64_t x = integerArgument(request, 0, 1);
        const std::int64_t y = integerArgument(request, 1, 1);
        // Values below 1 and values beyond the grid get different messages, so this test precedes
        // the lookup.
        if (x < 1 || y < 1) {
            result.setErrorId(notPositiveMessage);
            return true;
        }
        // The range is tested before narrowing: 4294967297 would otherwise turn into 1 and name a
        // place in the first column. Asking for a place can create its block, so even this read
        // may allocate.
        PE_Stack* place = x <= std::numeric_limits<std::int32_t>::max() &&
                                  y <= std::numeric_limits<std::int32_t>::max()
                              ? placeAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))
                              : nullptr;
        if (!place)
            result.setErrorId(outOfRangeMessage);
        else
            result.setObjectOrAccess(place);
        return true;
    }
    case rowSetDim: {
        std::string error;
        // A missing second argument means 1, not the present YDim: setDim(5) on a 5 × 3 grid asks
        // for 5 × 1. A refusal shows only as false, as the text is not passed on.
        result.setBoolean(
            setDimensions(integerArgument(request, 0, 1), integerArgument(request, 1, 1), error));
        return true;
    }
    case rowFindPart: {
        const char* name = request.arguments[0]->getString();
        // False includes the units that already have a destination.
        result.setObject(name ? findUnitByName(name, false) : nullptr);
        return true;
    }
    // Only rowFindFreePlace is left for this branch.
    default: {
        FreePlaceRequest search;
        // The count matters beside the values: x = 1 given as a start is searched from that place,
        // while x left out with the flag set means the end of the grid.
        search.arguments = request.arguments ? request.argumentCount : 0;
        search.fromEnd = search.arguments > 0 && request.arguments[0]->getBoolean();
        search.x = integerArgument(request, 1, 1);
        search.y = integerArgument(request, 2, 1);
        bool outOfRange = false;
        PE_Stack* place = findFreePlaceFor(search, outOfRange);
        // Only a start place outside the grid is an error; a search that finds nothing hands on a
        // null place.
        if (outOfRange)
            result.setErrorId(outOfRangeMessage);
        else
            result.setObjectOrAccess(place);
        return true;
    }
    }
}
