// The members that the method language reaches on a frame interface.
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

namespace InterfaceMember {
// Answers reads and assignments of an interface's members by name. The English and German rows of
// a member share one id, so a single case of the switch serves both names. The table hands such an
// id to accessInterfaceMember; names it does not settle go to the exit strategy and then to the
// node. Assigned settings pass through setSide, setDist and setMaxConnections, which make the
// value the interface's own and pass it on to derived interfaces. The seed is written straight to
// its field.
enum Id : std::int32_t {
    numPred = 1,
    numSucc = 2,
    predConnector = 3,
    succConnector = 4,
    side = 5,
    position = 6,
    maxConnections = 7,
    isEntry = 8,
    isExit = 9,
    randomSeed = 10,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(numPred, "NumPred", english, dtInteger),
    member(numPred, "AnzahlVG", german, dtInteger),
    member(numSucc, "NumSucc", english, dtInteger),
    member(numSucc, "AnzahlNF", german, dtInteger),
    member(predConnector, "predConnector", english, dtObject).method().args({dtInteger}, -1).help("[ConnectorNumber:integer]"),
    member(predConnector, "vgKante", german, dtObject).method().args({dtInteger}, -1).help("[Kantennummer:integer]"),
    member(succConnector, "succConnector", english, dtObject).method().args({dtInteger}, -1).help("[ConnectorNumber:integer]"),
    member(succConnector, "nfKante", german, dtObject).method().args({dtInteger}, -1).help("[Kantennummer:integer]"),
    member(side, "Side", english, dtString).writable(),
    member(side, "Seite", german, dtString).writable(),
    member(position, "Position", both, dtInteger).writable(),
    member(maxConnections, "MaxConnections", english, dtInteger).writable(),
    member(maxConnections, "MaxVerbindungen", german, dtInteger).writable(),
    member(isEntry, "IsEntry", english, dtBoolean),
    member(isEntry, "IstEingang", german, dtBoolean),
    member(isExit, "IsExit", english, dtBoolean),
    member(isExit, "IstAusgang", german, dtBoolean),
    member(randomSeed, "RandomSeed", english, dtInteger).writable(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable(),
    endOfRows(Interface::members),
};
// clang-format on
} // namespace InterfaceMember

// Given for a connector number below 1. A number past the last connector is no error and gives
// void.
constexpr std::uint32_t nonPositiveMessage = 8631;

// The names of the sides 1 to 5, in English and German.
constexpr std::array<std::array<const char*, 2>, 5> sideNames = {{
    {"Top", "Oben"},
    {"Right", "Rechts"},
    {"Bottom", "Unten"},
    {"Left", "Links"},
    {"Outline", "Umriss"},
}};

// A number cut toward zero, wide enough that a large one stays beyond every count and range;
// beyond 63 bits it stops at their ends, and NaN, which counts nothing, is the lowest.
std::int64_t integerOf(const TransientObject& value) {
    const double number = value.numericValue();
    // Written as a negation so that NaN, for which every comparison is false, ends here too.
    if (!(number > -0x1p63))
        return std::numeric_limits<std::int64_t>::min();
    // 2^63 is the first value that no longer fits, and converting it would be undefined, so only
    // smaller numbers are cast: 2.9 gives 2 and -0.5 gives 0.
    return number < 0x1p63 ? static_cast<std::int64_t>(number)
                           : std::numeric_limits<std::int64_t>::max();
}

} // namespace

// constinit makes the table part of static initialization, so it is ready before constructors of
// static objects in other files run.
constinit MemberTable Interface::members("Interface", InterfaceMember::rows);

// Only the English name is given. Sides count from 1 and the array from 0: side 4 reads entry 3,
// "Left". Anything outside 1 to 5 gives an empty name instead of reading beyond the array.
const char* Interface::sideName(std::uint8_t side) {
    if (side < firstSide || side > lastSide)
        return "";
    return sideNames[side - firstSide][0];
}

// The position in the array plus 1 is the side: "Unten" stands in entry 2 and gives 3. As sides
// start at 1, 0 is free to mean that no name matched.
std::uint8_t Interface::sideOfName(const char* name) {
    for (std::size_t i = 0; i < sideNames.size(); ++i)
        for (const char* known : sideNames[i])
            if (compareNamesNoCase(known, name) == 0)
                return static_cast<std::uint8_t>(firstSide + i);
    return 0;
}

std::unique_ptr<MemberList> Interface::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(Node::memberTable());
    std::unique_ptr<MemberList> settings = exitStrategy_.memberTable();
    list->mergeAndFree(settings);
    return list;
}

// The node's check is handed over as a callback, so the table decides whether it is asked at all.
bool Interface::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// The exit strategy is asked before the node, so it answers a name that both know. This differs
// from the order of memberTable, where the node's members come before the exit settings.
bool Interface::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessInterfaceMember(id, request); },
        [&] { return exitStrategy_.accessMember(request) || Node::accessMember(request); });
}

// True means that the id was handled, even when the result is an error such as a value out of
// range; false is left for an id that the switch does not know.
bool Interface::accessInterfaceMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Only the members marked writable in the rows look at this; the others give their value
    // whatever the mode.
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    // Counts all connectors on that side, whether they lie inside or outside the frame, while the
    // maximum limits the outer ones only.
    case InterfaceMember::numPred:
        result.setInteger(predecessors().count());
        return true;
    case InterfaceMember::numSucc:
        result.setInteger(successors().count());
        return true;
    case InterfaceMember::predConnector:
    case InterfaceMember::succConnector: {
        const ArcList& list = id == InterfaceMember::predConnector ? predecessors() : successors();
        // Without an argument the first connector is meant. Fractions are cut first, so 1.9 asks
        // for connector 1 and 0.5 becomes 0, which is refused.
        std::int64_t number = request.argumentCount >= 1 ? integerOf(*request.arguments[0]) : 1;
        if (number < 1) {
            result.setErrorId(nonPositiveMessage);
        } else if (number > list.count()) {
            result.setVoid();
        } else {
            // The number is now between 1 and the count, so it fits 32 bits; the list itself
            // counts from 0.
            result.setObject(list.at(static_cast<std::int32_t>(number) - 1));
        }
        return true;
    }
    case InterfaceMember::side:
        if (write) {
            const char* text = request.assigned->getKind() == TransientObject::kindString
                                   ? request.assigned->getString()
                                   : "";
            // The 0 for an unknown name serves as the refusal. Names of both languages are
            // accepted, but reading gives the English one: after "Links" is assigned, "Left" is
            // read.
            if (std::uint8_t side = sideOfName(text))
                setSide(side);
            else
                result.setOutOfRangeError();
        } else {
            result.setString(sideName(side_));
            // Tells the reader whether the value is the interface's own (1) or comes from its
            // origin (0).
            request.ownership = ownsSetting(ownSide) ? 1 : 0;
        }
        return true;
    case InterfaceMember::position:
        if (write) {
            std::int64_t value = integerOf(*request.assigned);
            // The range is checked on the wide number, before it is narrowed to 8 bits; otherwise
            // 300 would turn into 44 and be accepted.
            if (value < 0 || value > maxDist)
                result.setOutOfRangeError();
            else
                setDist(static_cast<std::uint8_t>(value));
        } else {
            result.setInteger(dist_);
            request.ownership = ownsSetting(ownDist) ? 1 : 0;
        }
        return true;
    case InterfaceMember::maxConnections:
        if (write) {
            // A count above the largest 32-bit number is clamped to it, and that is the value of
            // unlimited: 5000000000 is stored as no limit and read back as -1.
            std::int64_t value = integerOf(*request.assigned);
            // Any negative count, however large, means unlimited, as -1 does.
            setMaxConnections(
                static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -1, unlimited)));
        } else {
            // No limit is stored as the largest number so that hasRoom needs no special case;
            // outside it is shown as -1.
            result.setInteger(maxConnections_ == unlimited ? -1 : maxConnections_);
            request.ownership = ownsSetting(ownMaxConnections) ? 1 : 0;
        }
        return true;
    case InterfaceMember::isEntry:
        // An undecided interface answers false here and for the exit as well, so a false answer to
        // one does not imply the other.
        result.setBoolean(kind_ == entrance);
        return true;
    case InterfaceMember::isExit:
        result.setBoolean(kind_ == exit);
        return true;
    // No ownership is reported, as the seed is not among the settings that an interface can take
    // from its origin.
    case InterfaceMember::randomSeed:
        if (write) {
            // Only seeds already given out are in use; a new one would collide later.
            if (const std::uint32_t number = ObjectSeed::givenOut(request.assigned->numericValue()))
                seed_ = number;
            else
                result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        } else {
            result.setInteger(static_cast<std::int32_t>(seed_));
        }
        return true;
    default:
        return false;
    }
}
