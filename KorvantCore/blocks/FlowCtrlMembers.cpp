// The members that the method language reaches on a flow control, and the views of its
// strategy data as lists.
#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/FlowCtrlNames.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace FlowCtrlMember {
// The numbers are not free to change. accessFlowMember takes the side of a paired member from the
// parity of its id, odd for entry and even for exit, so a new pair must start on an odd number.
// The list methods 14 to 17 break this pattern and have their side worked out from the id itself.
enum Id : std::int32_t {
    entryBehavior = 1,
    exitBehavior = 2,
    entrySelectionMethod = 3,
    exitSelectionMethod = 4,
    entryBlocking = 5,
    exitBlocking = 6,
    entryDistribution = 7,
    exitDistribution = 8,
    entrySelectionProperty = 9,
    exitSelectionProperty = 10,
    attributeType = 11,
    defaultSuccessor = 12,
    randomSeed = 13,
    getEntryList = 14,
    setEntryList = 15,
    getExitList = 16,
    setExitList = 17,
    getAttributeList = 18,
    setAttributeList = 19,
    fwBlockList = 20,
    unblock = 21,
    blockingStarttime = 22,
    entryAutoFormat = 23,
    exitAutoFormat = 24,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(entryBehavior, "EntryBehavior", english, dtString).writable(),
    member(entryBehavior, "Eingangsverhalten", german, dtString).writable(),
    member(exitBehavior, "ExitBehavior", english, dtString).writable(),
    member(exitBehavior, "Ausgangsverhalten", german, dtString).writable(),
    member(entrySelectionMethod, "EntrySelectionMethod", english, dtMethod).writable(),
    member(entrySelectionMethod, "Eingangsauswahlmethode", german, dtMethod).writable(),
    member(exitSelectionMethod, "ExitSelectionMethod", english, dtMethod).writable(),
    member(exitSelectionMethod, "Ausgangsauswahlmethode", german, dtMethod).writable(),
    member(entryBlocking, "EntryBlocking", english, dtBoolean).writable(),
    member(entryBlocking, "EingangBlockierend", german, dtBoolean).writable(),
    member(exitBlocking, "ExitBlocking", english, dtBoolean).writable(),
    member(exitBlocking, "AusgangBlockierend", german, dtBoolean).writable(),
    member(entryDistribution, "EntryDistribution", english, dtTime).writable(),
    member(entryDistribution, "Eingangsverteilung", german, dtTime).writable(),
    member(exitDistribution, "ExitDistribution", english, dtTime).writable(),
    member(exitDistribution, "Ausgangsverteilung", german, dtTime).writable(),
    member(entrySelectionProperty, "EntrySelectionProperty", english, dtString).writable(),
    member(entrySelectionProperty, "Eingangsauswahleigenschaft", german, dtString).writable(),
    member(exitSelectionProperty, "ExitSelectionProperty", english, dtString).writable(),
    member(exitSelectionProperty, "Ausgangsauswahleigenschaft", german, dtString).writable(),
    member(attributeType, "AttributeType", english, dtString).writable(),
    member(attributeType, "AttributTyp", german, dtString).writable(),
    member(attributeType, "AttributType", outdated, dtString).writable(),
    member(defaultSuccessor, "DefaultSuccessor", english, dtInteger).writable(),
    member(defaultSuccessor, "StandardNachfolger", german, dtInteger).writable(),
    member(randomSeed, "RandomSeed", english, dtInteger).writable().expert(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable().expert(),
    member(getEntryList, "getEntryList", english, dtBoolean).method().in(categorySimulation).args({dtAny}, 1).help("(EntryList:any)"),
    member(getEntryList, "holeEingangsliste", german, dtBoolean).method().in(categorySimulation).args({dtAny}, 1).help("(Eingangsliste:any)"),
    member(setEntryList, "setEntryList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(EntryList:any)"),
    member(setEntryList, "setzeEingangsliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Eingangsliste:any)"),
    member(getExitList, "getExitList", english, dtBoolean).method().in(categorySimulation).args({dtAny}, 1).help("(ExitList:any)"),
    member(getExitList, "holeAusgangsliste", german, dtBoolean).method().in(categorySimulation).args({dtAny}, 1).help("(Ausgangsliste:any)"),
    member(setExitList, "setExitList", english, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(ExitList:any)"),
    member(setExitList, "setzeAusgangsliste", german, dtVoid).method().in(categorySimulation).args({dtAny}, 1).help("(Ausgangsliste:any)"),
    member(getAttributeList, "getAttributeList", english, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(AttributeList:table)"),
    member(getAttributeList, "holeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(Attributliste:table)"),
    member(getAttributeList, "getAttributList", outdated, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(AttributeList:table)"),
    member(setAttributeList, "setAttributeList", english, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(AttributeList:table)"),
    member(setAttributeList, "setzeAttributliste", german, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(Attributliste:table)"),
    member(setAttributeList, "setAttributList", outdated, dtVoid).method().in(categorySimulation).args({dtTable}, 1).help("(AttributeList:table)"),
    member(fwBlockList, "fwBlockList", english, dtAny).method().expert().in(categorySimulation).args({dtTable}, -1).help("[ForwardBlockList:table]"),
    member(fwBlockList, "vBlockierliste", german, dtAny).method().expert().in(categorySimulation).args({dtTable}, -1).help("[Vorwärtsblockierliste:table]"),
    member(unblock, "unblock", english, dtVoid).method().expert().in(categorySimulation).args({dtObject}, 1).help("(Object:object)"),
    member(unblock, "entblockieren", german, dtVoid).method().expert().in(categorySimulation).args({dtObject}, 1).help("(Objekt:object)"),
    member(blockingStarttime, "BlockingStarttime", english, dtTime).in(categorySimulation),
    member(blockingStarttime, "BlockierStartzeit", german, dtTime).in(categorySimulation),
    member(entryAutoFormat, "EntryAutoFormat", outdated, dtBoolean).writable(),
    member(entryAutoFormat, "AutoFormatEingang", outdated, dtBoolean).writable(),
    member(exitAutoFormat, "ExitAutoFormat", outdated, dtBoolean).writable(),
    member(exitAutoFormat, "AutoFormatAusgang", outdated, dtBoolean).writable(),
    endOfRows(FlowCtrl::members),
};
// clang-format on

} // namespace FlowCtrlMember

// Takes four arguments in this order: the column number, the path of the list, the data type found
// and the data type wanted.
constexpr std::uint32_t columnTypeMessage = 8163;
constexpr std::uint32_t blockingObjectHeading = 9323;
constexpr std::uint32_t blockingTimeHeading = 9157;

// A value of another kind never reaches getString; it yields the literal instead, so the callers
// can look up a name without testing the kind first.
const char* textOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindString ? value.getString() : "";
}

// Anything not boolean is read as an integer, and all but 0 counts as true: 3 gives true, 0 gives
// false.
bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.getInteger() != 0;
}

// Integers are left out because the callers treat them apart: they need no check that the value
// fits an integer.
bool isRealValued(std::uint8_t kind) {
    return TransientObject::isNumberKind(kind) && kind != TransientObject::kindInteger;
}

// One number of a list's cell: an integer, a real of a real-valued kind, else none.
std::optional<double> numberOf(const TransientObject& cell) {
    const std::uint8_t kind = cell.getKind();
    if (kind == TransientObject::kindInteger)
        return static_cast<double>(cell.getInteger());
    // Dates count as numbers here, so a date in a list becomes its numeric value and not an empty
    // entry.
    if (isRealValued(kind) || TransientObject::isDateKind(kind))
        return cell.numericValue();
    // None is kept distinct from 0, since the callers choose their own substitute: toPercentages
    // uses 0, toSequence ends up with 1.
    return std::nullopt;
}

// Gives one entry for each row from 1 to the last used one, with none for cells that hold no
// number. Rows are not skipped, because the position carries meaning: cells 30, "x", 70 give 30,
// none, 70, and 70 stays third.
std::vector<std::optional<double>> firstColumn(List& list) {
    std::vector<std::optional<double>> values;
    const std::int32_t rows = list.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Each row gets a cell of its own, handed back once numberOf has taken the number out, so
        // nothing from one row can show up in the next.
        TransientObject* cell = TransientObject::allocate();
        list.getCell(1, row, *cell);
        values.push_back(numberOf(*cell));
        TransientObject::recycle(cell);
    }
    return values;
}

} // namespace

// constinit makes the compiler refuse a run-time initialisation, so the table does not depend on
// the order in which static objects are set up.
constinit MemberTable FlowCtrl::members("FlowCtrl", FlowCtrlMember::rows, nonStationHiddenNames);

// Cells without a number and values of zero or less become 0 but keep their place: 30, "x", -5, 70
// gives 30, 0, 0, 70. The sum is not checked or scaled to 100 here, and an empty list gives no
// shares at all.
FlowStrategy::Percentages FlowCtrl::toPercentages(List& list) {
    FlowStrategy::Percentages shares;
    for (const std::optional<double>& value : firstColumn(list))
        shares.push_back(value && *value > 0 ? *value : 0);
    return shares;
}

// The result has at least one number and none below 1, so a reader of the sequence can rely on
// both. Fractions are cut off: 2.9 gives 2, while 0.5 is cut to 0 and then raised to 1, as are -3
// and a cell with text.
FlowStrategy::Sequence FlowCtrl::toSequence(List& list) {
    FlowStrategy::Sequence numbers;
    for (const std::optional<double>& value : firstColumn(list)) {
        // fitsInteger is asked before the cast further down, because casting a double that is out
        // of range to an integer is undefined. A value that does not fit counts as 0 and so ends
        // as 1.
        const double number =
            value && TransientObject::fitsInteger(*value) ? std::trunc(*value) : 0;
        numbers.push_back(number < 1 ? 1 : static_cast<std::int32_t>(number));
    }
    // A list without rows gives the sequence 1.
    if (numbers.empty())
        numbers.push_back(1);
    return numbers;
}

// Writes the shares or sequence numbers into column 1 from row 1 on. The return value tells
// whether the strategy is of a kind that has such a list; for other kinds no cell is written.
// getEntryList and getExitList hand this answer to the method language.
bool FlowCtrl::fillValueList(List& list, Side side) const {
    const FlowStrategy& own = strategy(side);
    TransientObject* cell = TransientObject::allocate();
    // Starts at 0 and is raised before each write, as the rows of a list count from 1.
    std::int32_t row = 0;
    if (own.kind() == FlowStrategy::percentage) {
        for (double share : own.percentages()) {
            cell->setNumber(TransientObject::kindReal, share);
            list.setCell(1, ++row, *cell, false);
        }
    } else if (own.kind() == FlowStrategy::sequence) {
        for (std::int32_t number : own.sequenceNumbers()) {
            cell->setInteger(number);
            list.setCell(1, ++row, *cell, false);
        }
    }
    TransientObject::recycle(cell);
    return own.kind() == FlowStrategy::percentage || own.kind() == FlowStrategy::sequence;
}

// Lays out what setAttributeTable is later given back through assignFromTable: the name in column
// 1, the successor in the last column and, with three columns, the value between them. With
// columns equal to 2, column 2 is the successor and the values are left out.
void FlowCtrl::fillAttributeTable(List& table, std::int32_t columns) const {
    // The column types are set before the loop and do not depend on it, so a control without
    // attributes still gives a table with the right format.
    table.setColumnDataType(1, ldtString);
    if (columns > 2)
        table.setColumnDataType(2, static_cast<std::uint8_t>(attributeValueKind_));
    table.setColumnDataType(columns, ldtInteger);
    TransientObject cell;
    // attributes_ may be null, which the loop condition treats like an empty list. Rows count from
    // 1 and entries from 0, hence row - 1.
    for (std::int32_t row = 1; attributes_ && row <= attributes_->count(); ++row) {
        const MUAttributeList::Entry& entry = attributes_->at(row - 1);
        cell.setString(entry.name.getText());
        table.setCell(1, row, cell, false);
        if (columns > 2)
            table.setCell(2, row, *entry.value, false);
        cell.setInteger(entry.successor);
        table.setCell(columns, row, cell, false);
    }
}

// Builds a new table on each call. The control keeps no pointer to it, so the caller takes it
// over.
List* FlowCtrl::newBlockingTable() const {
    auto* table = new Table(nullptr, List::copyMode);
    table->setName(members.qualifiedMemberName(getName(), FlowCtrlMember::fwBlockList).c_str());
    table->setEditMode(0); // read-only
    blocking_.fillTable(*table);
    return table;
}

std::unique_ptr<MemberList> FlowCtrl::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

// Works in two ways. With fromSource, the values of another flow control are taken over. Without
// it, the control keeps its present values but comes to own whatever the origins between it and
// source own. Node then handles what is left in the list.
void FlowCtrl::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        // The class must match exactly, which is what makes the static_cast valid. Another class,
        // or a null source, leaves the strategies untouched.
        if (source && source->getClass() == Class())
            takeValuesOf(static_cast<FlowCtrl&>(*source));
    } else {
        // Goes from the nearest origin outwards and stops before source. In a chain of this, A, B,
        // source, the origins A and B are visited. If source is null or not in the chain, the walk
        // goes on to its end.
        for (NwObj* from = origin(); from && from != source; from = from->origin())
            if (from->getClass() == Class())
                ownWhatOriginOwns(static_cast<const FlowCtrl&>(*from));
    }
    // The distributions are dealt with above, so they leave the list before Node works through it.
    // This happens in both modes, and also when source was of another class.
    list.removeById(members, FlowCtrlMember::entryDistribution);
    list.removeById(members, FlowCtrlMember::exitDistribution);
    Node::copyMemberValuesFrom(source, list, fromSource);
}

// Covers the data that are more than a single value: distributions, percentages, sequences and the
// attribute table. Each is set only where it differs, so an equal value does not go through a
// setter that would mark it as own.
void FlowCtrl::takeValuesOf(FlowCtrl& other) {
    for (Side side : {entrySide, exitSide}) {
        FlowStrategy& own = strategy(side);
        const FlowStrategy& from = other.strategy(side);
        own.distribution().assignUnlessSame(from.distribution());
        if (own.percentages() != from.percentages())
            setPercentages(side, &from.percentages(), true);
        if (own.sequenceNumbers() != from.sequenceNumbers())
            setSequence(side, &from.sequenceNumbers(), true);
    }
    // Compares the shared pointers, not the contents: a list shared by both controls is skipped,
    // two separate lists with equal rows are not. If the other control has no list, this one keeps
    // its own.
    if (other.attributes_ && other.attributes_ != attributes_)
        setAttributeTable(*other.attributes_);
}

// Breaks inheritance for each item that the origin owns and this control does not, without
// bringing in new values. As the caller visits several origins, an item made own for one of them
// is skipped for the next.
void FlowCtrl::ownWhatOriginOwns(const FlowCtrl& origin) {
    for (Side side : {entrySide, exitSide}) {
        FlowStrategy& own = strategy(side);
        const FlowStrategy& from = origin.strategy(side);
        if (!own.owns(FlowStrategy::ownDistribution) && from.owns(FlowStrategy::ownDistribution))
            own.distribution().makeOwn();
        // The null pointer stands for no new values: the call is there to make the present ones
        // own.
        if (!own.owns(FlowStrategy::ownPercentages) && from.owns(FlowStrategy::ownPercentages))
            setPercentages(side, nullptr, true);
        if (!own.owns(FlowStrategy::ownSequence) && from.owns(FlowStrategy::ownSequence))
            setSequence(side, nullptr, true);
    }
    if (!ownsSetting(ownAttributeTable) && origin.ownsSetting(ownAttributeTable) && attributes_) {
        // The list may be shared with the origin through the shared_ptr. It is copied before the
        // flag is set, so that a setting marked as own does not still point to the origin's list.
        attributes_ = std::make_shared<MUAttributeList>(*attributes_);
        ownSettings_ |= ownAttributeTable;
    }
}

// Node fills the state first; the bits are then added with |= so that Node's bits in the same word
// remain.
void FlowCtrl::getControlsState(std::uint64_t (&state)[2]) {
    Node::getControlsState(state);
    if (controlInUse(entry_.method()))
        state[0] |= entryMethodInUse;
    if (controlInUse(exit_.method()))
        state[0] |= exitMethodInUse;
}

bool FlowCtrl::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    // Node's answer is passed as a callable, so Node is asked only if the table calls for it.
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool FlowCtrl::accessMember(MemberAccess& request) {
    // A path into a distribution carries the arguments of the distribution's own member,
    // which that member checks.
    if (request.rest)
        if (const MemberRow* row = members.find(request.name);
            row && (row->id == FlowCtrlMember::entryDistribution ||
                    row->id == FlowCtrlMember::exitDistribution))
            return accessFlowMember(row->id, request);
    // Ids from this class's table go to accessFlowMember, other names to Node. A path into any
    // member but the two distributions takes this way too.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessFlowMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// Reads or assigns one member. True means the request was dealt with, which includes a refused
// value: the error then stands in the result. An id without a case gives false, and so may a read
// that a distribution does not answer.
bool FlowCtrl::accessFlowMember(std::int32_t id, MemberAccess& request) {
    using namespace FlowCtrlMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // The members come in entry and exit pairs.
    const Side side = id % 2 == 1 ? entrySide : exitSide;
    // Only meaningful for the paired ids: 7 gives the entry strategy, 8 the exit strategy. The
    // cases without a pair must not use side or own.
    FlowStrategy& own = strategy(side);
    // Tells the reader of a member whether the value is the control's own (1) or not (0).
    auto ownership = [&](FlowStrategy::OwnFlag flag) {
        request.ownership = own.owns(flag) ? 1 : 0;
    };
    switch (id) {
    case entryBehavior:
    case exitBehavior: {
        const bool entry = side == entrySide;
        if (!write) {
            result.setString(FlowCtrlNames::nameOf(FlowCtrlNames::kinds(entry), own.kind()));
            ownership(FlowStrategy::ownKind);
            return true;
        }
        const char* name = textOf(*request.assigned);
        // The regular names are tried first and the aliases only if that gives 0, the number for
        // an unknown name. Reading answers with a regular name even if an alias was assigned.
        std::int32_t kind = FlowCtrlNames::kindOf(FlowCtrlNames::kinds(entry), name);
        if (kind == 0)
            kind = FlowCtrlNames::kindOf(FlowCtrlNames::aliases(entry), name);
        if (kind == 0)
            result.setOutOfRangeError();
        else
            setKindOwned(side, kind, true);
        return true;
    }
    case entrySelectionMethod:
    case exitSelectionMethod:
        if (write) {
            setMethod(side, PathVar::fromValue(*request.assigned), true);
        } else {
            result.setObjectFromPath(own.method(), location());
            ownership(FlowStrategy::ownMethod);
        }
        return true;
    case entryBlocking:
    case exitBlocking:
        if (write) {
            // setBlocking returns null on success and otherwise the error text, which goes to the
            // caller as the result.
            if (const char* error = setBlocking(side, booleanOf(*request.assigned), true))
                result.setError(error);
        } else {
            result.setBoolean(own.blocking());
            ownership(FlowStrategy::ownBlocking);
        }
        return true;
    case entryDistribution:
    case exitDistribution: {
        // The distribution itself, or its own member named after the point.
        MemberAccess value = request;
        // The changes go into a copy, so the caller's request keeps its name and path. The result
        // is reached through a pointer and is still the caller's.
        value.name = nullptr;
        // value.name points to the text held here, so this object must live until the distribution
        // has been called and cannot move into the if block.
        ZYQ_TableString member;
        if (request.rest) {
            auto [first, deeper] = FailureManager::splitPath(request.rest);
            value.name = member.assign(first.c_str());
            value.rest = deeper;
        }
        DistributedTime& distribution = own.distribution();
        // A plain read names no member of the distribution and takes the short way, without the
        // copy of the generator made below.
        if (!write && !request.rest) {
            ownership(FlowStrategy::ownDistribution);
            return distribution.getFromLanguage(value, this, &stream_);
        }
        // Reading a path can also call a member that changes the parameters. The copy of the
        // earlier state is what reveals that; the unique_ptr frees it on each way out.
        const std::unique_ptr<TimeGenerator> before(distribution.getGenerator()->clone());
        const bool answered = write ? distribution.setFromLanguage(value, this)
                                    : distribution.getFromLanguage(value, this, &stream_);
        // Stops here on an error or after a read that changed nothing. A write without an error
        // goes on even if it assigned the same parameters. A failed write still returns true, as
        // its error is in the result.
        if (result.getErrorNumber() != 0 ||
            (!write && before->sameParameters(*distribution.getGenerator())))
            return write || answered;
        redrawDistribution(side);
        passSettingsOn();
        return true;
    }
    case entrySelectionProperty:
    case exitSelectionProperty: {
        if (!write) {
            result.setString(FlowCtrlNames::nameOf(FlowCtrlNames::properties(), own.property()));
            ownership(FlowStrategy::ownProperty);
            return true;
        }
        const std::int32_t property =
            FlowCtrlNames::kindOf(FlowCtrlNames::properties(), textOf(*request.assigned));
        // Set-up times are known only of successors.
        if (property == 0 || (side == entrySide && (property == 8 || property == 9))) {
            // Refused before anything is set, so the old property and kind remain. Property 8, for
            // instance, is an error on the entry side but accepted on the exit side.
            result.setOutOfRangeError();
            return true;
        }
        // Three properties are strategies in their own right: 1, 12 and 13 each choose a kind. The
        // others share the kind byProperty and differ only in the stored number.
        const std::int32_t kind = property == 1    ? FlowStrategy::byMethod
                                  : property == 12 ? FlowStrategy::leastRecentlyUsed
                                  : property == 13 ? FlowStrategy::mostRecentlyUsed
                                                   : FlowStrategy::byProperty;
        // The property is stored before the kind changes, so that the strategy does not turn to
        // byProperty while an older property is still set.
        if (kind == FlowStrategy::byProperty)
            setSelectionProperty(side, static_cast<std::uint8_t>(property), true);
        setKindOwned(side, kind, true);
        return true;
    }
    case attributeType:
        if (write) {
            const char* name = textOf(*request.assigned);
            if (std::optional<std::int32_t> kind = AttributeKindList::kindNamed(name))
                setAttributeValueKind(*kind);
            else
                result.setErrorIdString(AttributeKindList::unknownNameMessage, name);
        } else {
            result.setString(AttributeKindList::nameOf(attributeValueKind_));
            request.ownership = ownsSetting(ownAttributeValueKind) ? 1 : 0;
        }
        return true;
    case FlowCtrlMember::defaultSuccessor:
        if (write) {
            const TransientObject& value = *request.assigned;
            const std::uint8_t kind = value.getKind();
            const bool number =
                kind == TransientObject::kindInteger ||
                (isRealValued(kind) && TransientObject::fitsInteger(value.numericValue()));
            // Unlike toSequence, which raises small numbers to 1, this refuses them: 2.7 is taken
            // as 2, but 0.9 is cut to 0 and gives an error. No upper limit is checked against the
            // number of successors here.
            const double given = number ? std::trunc(value.numericValue()) : 0;
            if (!number || given < 1)
                result.setOutOfRangeError();
            else
                setDefaultSuccessor(static_cast<std::int32_t>(given));
        } else {
            result.setInteger(defaultSuccessor_);
            request.ownership = ownsSetting(ownDefaultSuccessor) ? 1 : 0;
        }
        return true;
    case randomSeed:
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
    case getEntryList:
    case getExitList:
    case setEntryList:
    case setExitList: {
        // The parity rule fails for these ids: getEntryList is 14, which is even, yet belongs to
        // the entry.
        const Side listSide = id == getEntryList || id == setEntryList ? entrySide : exitSide;
        const FlowStrategy& target = strategy(listSide);
        List* list = request.arguments[0]->getList();
        if (!list) {
            result.setErrorIdString(BlockingList::noTableMessage, getName());
            return true;
        }
        // Every kind other than percentage is treated as a sequence, for the column type as well
        // as for the setter. Setting a list does not change the kind here.
        const bool percentages = target.kind() == FlowStrategy::percentage;
        if (id == getEntryList || id == getExitList) {
            // Format and contents are made the list's own before the column type and the cells are
            // written.
            list->makeOwn(List::formatPart);
            list->makeOwn(List::contentsPart);
            list->setColumnDataType(1, percentages ? ldtReal : ldtInteger);
            result.setBoolean(fillValueList(*list, listSide));
            return true;
        }
        // Only the first cell is tested. Integer and real are both accepted for either kind of
        // list, though the error names just the usual one. Unsuitable cells further down raise no
        // error; toPercentages and toSequence replace them by 0 or 1.
        const std::uint8_t type = list->cellFormatType(1, 1);
        if (type != ldtInteger && type != ldtReal) {
            result.setErrorIdArgs4(
                columnTypeMessage, MsgArg::fromInt(1),
                MsgArg::fromString(list->getPath().value_or("").c_str()),
                MsgArg::fromString(List::dataTypeName(type)),
                MsgArg::fromString(List::dataTypeName(percentages ? ldtReal : ldtInteger)));
            return true;
        }
        if (percentages) {
            const FlowStrategy::Percentages values = toPercentages(*list);
            setPercentages(listSide, &values, true);
        } else {
            const FlowStrategy::Sequence values = toSequence(*list);
            setSequence(listSide, &values, true);
        }
        result.setVoid();
        return true;
    }
    case getAttributeList:
    case setAttributeList: {
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorIdString(BlockingList::noTableMessage, getName());
            return true;
        }
        // A table of unit names and successors, or of attribute names, values and successors.
        const bool byName = exit_.kind() == FlowStrategy::byUnitName;
        // The layout follows the exit strategy alone, for reading and setting alike. A table read
        // under one strategy therefore does not fit after a change to or from byUnitName.
        const std::int32_t last = byName ? 2 : 3;
        result.setVoid();
        if (id == getAttributeList) {
            table->makeOwn(List::formatPart);
            table->makeOwn(List::contentsPart);
            fillAttributeTable(*table, last);
            return true;
        }
        // Checks the first row of the name and successor columns. With three columns, the type of
        // the value column in the middle is not tested here.
        for (auto [column, expected] : {std::pair{1, ldtString}, std::pair{last, ldtInteger}}) {
            const std::uint8_t type = table->cellFormatType(column, 1);
            if (type != expected) {
                result.setErrorIdArgs4(columnTypeMessage, MsgArg::fromInt(column),
                                       MsgArg::fromString(table->getPath().value_or("").c_str()),
                                       MsgArg::fromString(List::dataTypeName(type)),
                                       MsgArg::fromString(List::dataTypeName(expected)));
                return true;
            }
        }
        // The rows are gathered in a local list after both checks have passed, so a table of the
        // wrong type leaves the present attributes as they are.
        MUAttributeList rows;
        rows.assignFromTable(*table, last);
        setAttributeTable(rows);
        return true;
    }
    case fwBlockList:
        blocking_.answerMember(request, getName());
        return true;
    case FlowCtrlMember::unblock: {
        // The argument may hold no object or one that is not a Node; both are reported as a wrong
        // first argument.
        NwObj* object = request.arguments[0]->getObjectInContext();
        if (!object || !object->isKindOf(Node::Class())) {
            result.setInvalidArgValueError("unblock", 1);
            return true;
        }
        double* begin = nullptr;
        BlockedByList* waits = object->blockedByList(begin);
        result.setVoid();
        // An object that waits for nothing is no error: the call returns void and moves nothing.
        if (!waits || waits->empty())
            return true;
        EventCtl* controller = getEventCtl();
        // Done before moveOn, which may change the count. With three blocked entries a further
        // unblocking is scheduled, with a single one it is not. A pending one is not scheduled
        // twice, and without an event controller there is nothing to schedule it on.
        if (!unblockPending_ && blocking_.count() > 1 && controller)
            scheduleUnblock(*controller, true);
        object->moveOn(controller, this, true);
        return true;
    }
    case blockingStarttime:
        // Needs no branch for writing, as its rows in the member table are not marked writable.
        result.setTime(blockBegin_);
        return true;
    case entryAutoFormat:
    case exitAutoFormat:
        // Kept for the outdated names only: reading always gives true and an assignment is
        // accepted without effect. The ownership of -1 differs from the 0 and 1 used elsewhere, as
        // no stored setting lies behind it.
        if (!write) {
            result.setBoolean(true);
            request.ownership = -1;
        }
        return true;
    default:
        return false;
    }
}
