/*
 * Models a network station that joins parts to a main part. The settings and the part list are
 * kept here, while the units themselves are held by the PE_Assembly element reached through
 * assemblyElement(). The part list is a table whose columns follow partListMode_, and the row
 * helpers turn it into required counts by predecessor or by name. own_ has a bit for each setting
 * the station owns; a change runs down through derived stations that lack the bit. Arriving units
 * pass canAcceptUnit and then insertUnit, which treat the main part and the other parts
 * differently. Loading first stores raw values and own bits, and afterLoad brings them into range
 * before the table is shared with the origin.
 */
#include "KorvantCore/blocks/NwAssembler.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwAssemblerMembers.h"
#include "KorvantCore/blocks/TableColumns.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

XQHRuntimeClass NwAssembler::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwAssembler",
                                                  sizeof(NwAssembler)};
// Creates the station without a template, so mode alone decides whether the constructor sets up a
// complete station or leaves it bare for modeCopy.
const ClassFactory::Registration NwAssembler::factory = {
    "NwAssembler", "NwAssembler",
    [](int mode) -> NwObj* { return new NwAssembler(nullptr, mode); }};
std::int32_t NwAssembler::classNumber = 0;

namespace {

// The columns of the table by part-list mode.
constexpr TableColumn predecessorColumns[] = {{"Predecessor", "Vorgänger", ldtInteger, 10},
                                              {"Number", "Anzahl", ldtInteger, 10}};
// The name stands in column 1 here but in column 2 of the layout with main parts. nameColumn() and
// numberColumn() hard-code these positions and must change together with the arrays.
constexpr TableColumn nameColumns[] = {{"MU Name", "BE-Name", ldtString, 19},
                                       {"Number", "Anzahl", ldtInteger, 10}};
constexpr TableColumn mainPartColumns[] = {{"Main MU", "Hauptteil", ldtString, 19},
                                           {"MU Name", "BE-Name", ldtString, 19},
                                           {"Number", "Anzahl", ldtInteger, 10}};

// Modes without a table, and unknown values, give an empty span. The arrays have static storage,
// so a returned span stays valid after the call.
std::span<const TableColumn> columnsOf(std::int32_t mode) {
    switch (mode) {
    case NwAssembler::byPredecessor:
        return predecessorColumns;
    case NwAssembler::byName:
        return nameColumns;
    case NwAssembler::byMainPartAndName:
        return mainPartColumns;
    default:
        return {};
    }
}

std::string textOf(std::uint32_t message, const char* name) {
    return ResMessage::loadUtf8With1(message, MsgArg::fromString(name)).formatUtf8();
}

// Gives null both for a null object and for an object of another class, so results of origin() and
// derivativeAt() can be passed in unchecked.
NwAssembler* assemblerOf(NwObj* object) {
    return object && object->isKindOf(NwAssembler::Class()) ? static_cast<NwAssembler*>(object)
                                                            : nullptr;
}

} // namespace

// With a template the values are copied and mode decides who owns them; without one, a station
// that is not a modeCopy gets own settings, an empty table and its element.
NwAssembler::NwAssembler(NwAssembler* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        // A new class owns everything. A duplicate keeps the template's bits, so if the template
        // owned just the exiting unit, the duplicate does too. Any other mode starts with no bits,
        // and later changes of the origin reach this station through handDown.
        own_ = mode == modeNewClass    ? std::uint8_t{ownAll}
               : mode == modeDuplicate ? templateObject->own_
                                       : std::uint8_t{0};
        assemblyMode_ = templateObject->assemblyMode_;
        partListMode_ = templateObject->partListMode_;
        mainPart_ = templateObject->mainPart_;
        exitingUnit_ = templateObject->exitingUnit_;
        orderSequence_ = templateObject->orderSequence_;
        newUnit_ = templateObject->newUnit_;
        table_.takeFrom(templateObject->table_);
        return;
    }
    // A copy without a template stops here: no own bits are set, no table is started and no
    // element is built.
    if (mode == modeCopy)
        return;
    own_ = ownAll;
    table_.startEmpty(columnsOf(partListMode_));
    // The element is built into the station together with its carrier frame, under the class name
    // from ClassKeywords. assemblyElement() looks it up again by class instead of keeping a
    // pointer.
    BlockFrame::buildStation(*this, std::make_unique<PE_Assembly>(nullptr), 1,
                             ClassKeywords::assemblyName);
}

NwAssembler::~NwAssembler() = default;

const XQHRuntimeClass* NwAssembler::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwAssembler::cloneObject(int mode) {
    return new NwAssembler(this, mode);
}

// The size of Node is taken off before the full size is added, as the full object already contains
// its Node part and would otherwise be counted twice.
std::size_t NwAssembler::memUsage() const {
    return Node::memUsage() - sizeof(Node) + sizeof(NwAssembler) + table_.memUsage();
}

// The cast relies on the lookup asking for PE_Assembly::Class(). Callers test the result for null
// before they use it.
PE_Assembly* NwAssembler::assemblyElement() const {
    return static_cast<PE_Assembly*>(BlockFrame::stationElement(*this, PE_Assembly::Class()));
}

// The table

InheritableTable* NwAssembler::tableOf(NwObj* block) {
    NwAssembler* station = assemblerOf(block);
    return station ? &station->table_ : nullptr;
}

void NwAssembler::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    table_.copyMemberValuesFrom(source, fromSource, columnsOf(partListMode_));
    // The table was copied in the line above by table_ itself, so its row is taken out of the list
    // before Node copies the remaining members. Otherwise the generic copy would handle it a
    // second time.
    members.removeById(NwAssembler::members, rowAssemblyList);
    Node::copyMemberValuesFrom(source, members, fromSource);
}

// A mode of 0 stands for the station's current mode. The leading :: in the body is needed, as the
// plain name would find this member instead of the free function.
void NwAssembler::setUpTableColumns(Table& table, std::int32_t mode) const {
    ::setUpTableColumns(table, columnsOf(mode == 0 ? partListMode_ : mode));
}

// Gives 0 without a table, so loops from 1 to rowCount() do not run and the cell readers, which
// use table_ unchecked, are not reached.
std::int32_t NwAssembler::rowCount() const {
    return table_ ? table_->lastUsedRow() : 0;
}

// Meaningful for the two modes that list names. In byPredecessor mode column 1 holds the
// predecessor's number instead.
std::int32_t NwAssembler::nameColumn() const {
    return partListMode_ == byMainPartAndName ? 2 : 1;
}

std::int32_t NwAssembler::numberColumn() const {
    return partListMode_ == byMainPartAndName ? 3 : 2;
}

// A cell that holds no integer counts as 1, so a row with just a name asks for one part. Negative
// numbers are passed on as they are; requiredPartCount() raises them to 0 itself.
std::int32_t NwAssembler::numberAt(std::int32_t row) const {
    TransientObject cell;
    table_->getCell(numberColumn(), row, cell);
    return cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : 1;
}

// Gives no value for a cell that is not a string. findMainPartRows() depends on this to tell a row
// that continues a group from one that starts a new group.
std::optional<std::string> NwAssembler::textAt(std::int32_t column, std::int32_t row) const {
    TransientObject cell;
    table_->getCell(column, row, cell);
    if (cell.getKind() != TransientObject::kindString)
        return std::nullopt;
    return std::string(cell.getString());
}

// When the new unit leaves, the main part is looked for as part 1 first, and mainUnit() serves
// when there is no such part. The result is null without an element or a main unit.
const char* NwAssembler::mainPartName() const {
    const PE_Assembly* element = assemblyElement();
    if (!element)
        return nullptr;
    const MatToken* main = exitingUnit_ == newUnitLeaves ? element->partAt(1) : nullptr;
    if (!main)
        main = element->mainUnit();
    return main ? main->getName() : nullptr;
}

// Finds the group of rows for the current main part. A text in column 1 starts a group and rows
// without text continue it. With "A" in row 1, "*" in row 3, "B" in row 5 and six rows, main part
// A gives rows 1 to 2, B gives 5 to 6, and C falls back to the "*" group, rows 3 to 4.
bool NwAssembler::findMainPartRows(std::int32_t& first, std::int32_t& last) const {
    const char* name = mainPartName();
    if (!name || !table_)
        return false;
    const std::int32_t rows = rowCount();
    bool open = false;
    std::int32_t anyFirst = 0;
    std::int32_t anyLast = 0;
    for (std::int32_t i = 1; i <= rows; ++i) {
        const std::optional<std::string> text = textAt(1, i);
        if (!text)
            continue;
        // This test comes before the ones for "*" and for the name, so whatever text follows
        // closes the group that was found.
        if (open) {
            last = i - 1;
            return true;
        }
        // The "*" group is just remembered and the search goes on, so a group with the matching
        // name wins even when it stands further down.
        if (*text == "*") {
            if (!anyFirst)
                anyFirst = i;
            continue;
        }
        if (compareNamesNoCase(text->c_str(), name) == 0) {
            first = i;
            open = true;
        } else if (anyFirst && !anyLast) {
            anyLast = i - 1;
        }
    }
    // The group reaches the end of the table, so last is not written here. The caller must have
    // set it to the last row beforehand, as rowsInUse() does.
    if (open)
        return true;
    if (!anyFirst)
        return false;
    first = anyFirst;
    last = anyLast ? anyLast : rows;
    return true;
}

// Outside byMainPartAndName the whole table is in use; an empty table gives rows 1 to 0, which
// loops skip. No value means that no group applies, for instance because no main part is present.
std::optional<NwAssembler::Rows> NwAssembler::rowsInUse() const {
    if (partListMode_ != byMainPartAndName)
        return Rows{1, rowCount()};
    Rows rows{0, rowCount()};
    if (!findMainPartRows(rows.first, rows.last))
        return std::nullopt;
    return rows;
}

// Without a table each predecessor except the main part's supplies one part, so three predecessors
// require 2. With a table the numbers are summed: 2, an empty cell and -1 make 2 + 1 + 0 = 3. The
// result -1 stands for a requirement that cannot be told because no rows apply.
std::int32_t NwAssembler::requiredPartCount() const {
    if (partListMode_ == noTable)
        return predecessors().count() - 1;
    const std::optional<Rows> rows =
        partListMode_ == byPredecessor ? std::optional<Rows>(Rows{1, rowCount()}) : rowsInUse();
    if (!rows)
        return -1;
    std::int32_t total = 0;
    for (std::int32_t row = rows->first; row <= rows->last; ++row)
        total += std::max(numberAt(row), 0);
    return total;
}

// Positions count from 1. In the modes that list names the predecessor plays no part and the
// result is 0.
std::int32_t NwAssembler::partsFromPredecessor(std::int32_t position) const {
    if (partListMode_ == noTable)
        return position == mainPart_ ? 0 : 1;
    if (partListMode_ != byPredecessor || !table_)
        return 0;
    // Searching from the bottom lets the last row win: with rows (2, 1) and (2, 4), position 2
    // gives 4.
    for (std::int32_t row = rowCount(); row >= 1; --row) {
        TransientObject cell;
        table_->getCell(1, row, cell);
        if (cell.getKind() == TransientObject::kindInteger && cell.getInteger() == position)
            return numberAt(row);
    }
    return 0;
}

// Callers must keep two results apart: 0 means the name is not wanted, while -1 means that no rows
// apply to the present main part. Names are compared without regard to case, and the first
// matching row counts.
std::int32_t NwAssembler::partsOfName(const char* name) const {
    if (partListMode_ != byName && partListMode_ != byMainPartAndName)
        return 0;
    const std::optional<Rows> rows = rowsInUse();
    if (!rows)
        return -1;
    for (std::int32_t row = rows->first; row <= rows->last; ++row)
        if (const std::optional<std::string> text = textAt(nameColumn(), row);
            text && compareNamesNoCase(text->c_str(), name) == 0)
            return numberAt(row);
    return 0;
}

// k counts from 1 within the rows in use, up to partRowCount(). With rows 3 to 4 and k = 2, row 4
// is read; if it asks for 3 parts and 2 are held, missing becomes 1. Use missing just when a name
// is returned.
std::optional<std::string> NwAssembler::missingPartName(std::int32_t k,
                                                        std::int32_t& missing) const {
    const std::optional<Rows> rows = rowsInUse();
    const std::int32_t row = rows ? rows->first + k - 1 : 0;
    if (!rows || k < 1 || row > rows->last)
        return std::nullopt;
    std::optional<std::string> name = textAt(nameColumn(), row);
    if (!name)
        return std::nullopt;
    const PE_Assembly* element = assemblyElement();
    std::int32_t held = 0;
    // In newUnitLeaves mode part 1 is the main part, as in mainPartName(), so counting starts at 2
    // to keep it from passing for an added part.
    for (std::int32_t n = exitingUnit_ == newUnitLeaves ? 2 : 1;
         element && n <= element->partCount(); ++n)
        if (const MatToken* part = element->partAt(n);
            part && compareNamesNoCase(part->getName(), name->c_str()) == 0)
            ++held;
    missing = numberAt(row) - held;
    if (missing <= 0)
        return std::nullopt;
    return name;
}

// The empty range 1 to 0 gives 0, the same as no applicable rows.
std::int32_t NwAssembler::partRowCount() const {
    const std::optional<Rows> rows = rowsInUse();
    return rows ? std::max(rows->last - rows->first + 1, 0) : 0;
}

// Gives 0 for a unit that lies in no element or whose element has no station node. The const_cast
// is needed because the lookup is not a const method.
std::int32_t NwAssembler::predecessorPositionOf(const MatToken& unit) const {
    ProdElement* element = unit.element();
    Node* holder = element ? element->stationNode() : nullptr;
    return holder ? const_cast<NwAssembler*>(this)->indexOfPredecessorFrom(holder) : 0;
}

// Settings

bool NwAssembler::holdsMainPart(bool unlessWaiting) const {
    // With unlessWaiting set, a main part whose carrier is flagged waitForAction does not count,
    // which leaves room for changes from a waiting action. Without a carrier the main part counts
    // in either case.
    if (const PE_Assembly* element = assemblyElement(); element && element->mainUnit()) {
        const MatCarrier* station = element->carrier();
        if (!unlessWaiting || !station || !station->hasFlag(MatCarrier::waitForAction))
            return true;
    }
    // Derived stations are asked as well, since a change here may be handed down to them. The
    // search does not look at own bits, so a derived station that owns the setting can also cause
    // a refusal.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (const NwAssembler* derived = assemblerOf(derivativeAt(i));
            derived && derived->holdsMainPart(unlessWaiting))
            return true;
    return false;
}

std::string NwAssembler::refusal() const {
    return textOf(changeRefusedMessage, getName());
}

// Applies the change here unconditionally and then to derived stations without the bit. A derived
// station that owns the setting shields everything below it: in a chain A, B, C where B owns it, a
// change at A leaves C alone too.
template <class Apply> void NwAssembler::handDown(std::uint8_t flag, const Apply& apply) {
    apply(*this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwAssembler* derived = assemblerOf(derivativeAt(i)); derived && !(derived->own_ & flag))
            derived->handDown(flag, apply);
}

std::optional<std::string> NwAssembler::setAssemblyMode(std::int32_t value) {
    // Set before the comparison, so assigning the present value still makes the setting own, and a
    // later change at the origin passes this station by.
    own_ |= ownAssemblyMode;
    if (value == assemblyMode_)
        return std::nullopt;
    if (holdsMainPart(true))
        return refusal();
    handDown(ownAssemblyMode, [value](NwAssembler& station) { station.assemblyMode_ = value; });
    return std::nullopt;
}

std::optional<std::string> NwAssembler::setOrderSequence(std::int32_t value) {
    own_ |= ownOrderSequence;
    if (value == orderSequence_)
        return std::nullopt;
    if (holdsMainPart(true))
        return refusal();
    handDown(ownOrderSequence, [value](NwAssembler& station) { station.orderSequence_ = value; });
    return std::nullopt;
}

std::optional<std::string> NwAssembler::setExitingUnit(std::int32_t value) {
    own_ |= ownExitingUnit;
    if (value == exitingUnit_)
        return std::nullopt;
    // Stricter than for the assembly mode: a waiting main part also blocks the change.
    // exitingUnit_ decides whether added parts count from 1 or from 2, so changing it with a main
    // part present would shift the counts.
    if (holdsMainPart(false))
        return refusal();
    handDown(ownExitingUnit, [value](NwAssembler& station) { station.exitingUnit_ = value; });
    return std::nullopt;
}

std::optional<std::string> NwAssembler::setNewUnit(const PathVar& path) {
    if (newUnit_ == path) {
        own_ |= ownNewUnit;
        return std::nullopt;
    }
    if (holdsMainPart(false))
        return refusal();
    own_ |= ownNewUnit;
    // Capturing path by reference is enough, as handDown runs to its end before this method
    // returns.
    handDown(ownNewUnit, [&path](NwAssembler& station) { station.newUnit_ = path; });
    return std::nullopt;
}

std::optional<std::string> NwAssembler::setPartListMode(std::int32_t value) {
    // Must come before partListMode_ changes, because the table is made own with the columns of
    // the mode it was filled under. The new layout is applied at the end.
    table_.makeOwn(columnsOf(partListMode_));
    if (value == partListMode_)
        return std::nullopt;
    if (holdsMainPart(true))
        return refusal();
    handDown(ownPartListMode, [value](NwAssembler& station) { station.partListMode_ = value; });
    setUpTableColumns(*table_.get(), value);
    return std::nullopt;
}

// Unlike the other setters this one does not refuse. A returned text is a warning, and the value
// has been set by then.
std::optional<std::string> NwAssembler::setMainPartPredecessor(std::int32_t value) {
    own_ |= ownMainPart;
    handDown(ownMainPart, [value](NwAssembler& station) { station.mainPart_ = value; });
    // The main part should not also be listed as an added part. With a row (2, 3) in the table,
    // making predecessor 2 the main part's source draws the warning.
    if (partListMode_ == byPredecessor && partsFromPredecessor(value) != 0)
        return textOf(mainPartInTableWarning, getName());
    return std::nullopt;
}

// flag is a bit mask, and of its bits just the main part and the part list are handled here.
// Without an origin of this class nothing changes.
void NwAssembler::followOrigin(std::uint8_t flag) {
    const NwAssembler* from = assemblerOf(origin());
    if (!from)
        return;
    if (flag & ownMainPart) {
        own_ &= ~ownMainPart;
        const std::int32_t value = from->mainPart_;
        // The own bit of this station is already cleared, but handDown does not test it for the
        // station it starts at, so the origin's value arrives here and in the derived stations
        // that inherit it.
        handDown(ownMainPart, [value](NwAssembler& station) { station.mainPart_ = value; });
    }
    if (flag & ownPartListMode) {
        // The own table goes while it is still owned; the own bit goes with it.
        table_.followOrigin();
        const std::int32_t value = from->partListMode_;
        handDown(ownPartListMode, [value](NwAssembler& station) { station.partListMode_ = value; });
    }
}

void NwAssembler::warnAboutStores() const {
    for (std::int32_t i = predecessors().count(); i >= 1; --i)
        warnAboutStore(predecessors().at(i - 1), i);
}

void NwAssembler::assignTable(const List& cells) {
    if (!table_.assign(cells, columnsOf(partListMode_)))
        return;
    // Scheduled entries are checked against the new table first, before the station is set going
    // again, so that a unit the new list no longer wants is not delivered.
    revalidatePendingEntries();
    PE_Assembly* element = assemblyElement();
    MatCarrier* station = element ? element->carrier() : nullptr;
    EventCtl* controller = element ? element->eventController() : nullptr;
    if (!element || !station || !element->mainUnit())
        return;
    if (station->isEntranceOpen() && element->isEntranceOpen()) {
        MatToken* main = element->mainUnit();
        // A main part with a pending event that is not waiting already has its next step
        // scheduled, so it is not accepted a second time.
        if (main->pendingEvent() && !main->hasFlag(MatToken::waiting))
            return;
        if (station->isOutOfService())
            return;
        station->acceptUnit(controller, *main);
        return;
    }
    // Reached when the carrier or the element is closed to entry. The new list may already be
    // fulfilled by the parts held, so the element is asked to try to pass on.
    element->tryPassOn(controller, false);
}

void NwAssembler::revalidatePendingEntries() {
    PE_Assembly* element = assemblyElement();
    if (!element)
        return;
    // Arcs are stored from 0 but getPredecessor() counts from 1, hence i - 1 for the arc and i for
    // the node at its other end.
    for (std::int32_t i = predecessors().count(); i >= 1; --i) {
        NwArc* arc = predecessors().at(i - 1);
        MatCarrier* station = MatCarrier::carrierOf(getPredecessor(i));
        if (!station)
            continue;
        station->visitHeldUnits([&](MatToken& unit) {
            // Picks out units with a scheduled move step that was sent by this element and that
            // mayEnter() now turns down. Units with a remembered event are left alone.
            EventRecord* step = unit.pendingEvent();
            if (!step || unit.hasFlag(MatToken::rememberedEv) ||
                step->type != MatToken::moveStepEventType || !step->sender ||
                step->sender->getOLObject() != element || element->mayEnter(unit, arc, true))
                return;
            // The step no longer delivers the unit here.
            step->sender->forgetIt();
            step->sender = unit.element()->getObjLink();
        });
    }
}

// Connectors

NW_Store* NwAssembler::storeAt(std::int32_t i) {
    BaseNode* from = getPredecessor(i);
    return from && from->isKindOf(NW_Store::Class()) ? static_cast<NW_Store*>(from) : nullptr;
}

void NwAssembler::warnAboutStore(NwArc* arc, std::int32_t position) const {
    BaseNode* from = arc ? arc->getRealPredecessor() : nullptr;
    if (!from || !from->isKindOf(NW_Store::Class()))
        return;
    // The main part's predecessor is tested first, so an arc draws at most one message. The <=
    // compares mode numbers and therefore depends on the order in which the modes are numbered.
    if (position == mainPart_)
        ResMessage::loadUtf8With1(mainPartFromStoreWarning, MsgArg::fromString(getName()))
            .showErrorUtf8();
    else if (partListMode_ <= byPredecessor)
        ResMessage::loadUtf8With1(partsFromStoreWarning, MsgArg::fromString(getName()))
            .showErrorUtf8();
}

// The base class must list the arc first, as its position is not known before. The element keeps
// waiting times by predecessor position, and the new entry has to go in at the same place.
void NwAssembler::addPredecessorArc(NwArc* arc) {
    Node::addPredecessorArc(arc);
    const std::int32_t position = indexOfPredecessorArc(arc);
    warnAboutStore(arc, position);
    if (PE_Assembly* element = assemblyElement())
        element->insertWaitingTime(position);
}

void NwAssembler::insertPredecessorArc(std::int32_t position, NwArc* arc) {
    // Asked before the insertion, because afterwards the arc is listed in any case. An arc that
    // was already there has its waiting time, and a second one would put the element's list out of
    // step with the predecessors.
    const bool listed = indexOfPredecessorArc(arc) != 0;
    Node::insertPredecessorArc(position, arc);
    if (PE_Assembly* element = assemblyElement(); element && !listed)
        element->insertWaitingTime(indexOfPredecessorArc(arc));
}

void NwAssembler::predecessorArcRemoved(NwArc* arc) {
    // The position is looked up before the base class deals with the removal, the reverse of the
    // order used for adding.
    if (PE_Assembly* element = assemblyElement())
        element->removeWaitingTime(indexOfPredecessorArc(arc));
    Node::predecessorArcRemoved(arc);
}

// Unit traffic

bool NwAssembler::canAcceptUnit(MatToken& unit, ProdElement* place, double position) {
    PE_Assembly* element = assemblyElement();
    // A null place leaves the choice to the station; any other place has to be this station's own
    // element.
    if (!element || (place && place != element))
        return false;
    auto* station = static_cast<SingleCarrier*>(getCarrier());
    // Where the unit comes from decides its role, not its name. From predecessor mainPart_ it is
    // the main part and the carrier decides; from elsewhere it is a part, and the element checks
    // whether it is wanted.
    if (predecessorPositionOf(unit) == mainPart_) {
        element->setWaitingToken(nullptr);
        return station->canTakeUnit(unit, element, position);
    }
    if (station->isOutOfService())
        return false;
    return station->mayPassOn(element->eventController(), element) && element->canEnter(unit);
}

bool NwAssembler::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    PE_Assembly* element = assemblyElement();
    if (!element || (place && place != element))
        return false;
    auto* station = static_cast<SingleCarrier*>(getCarrier());
    // Without a main unit, the arriving unit goes in through the carrier as the main part does.
    // transferByInsert takes this way even when a main unit is present.
    if (!element->mainUnit() || mode == MatToken::transferByInsert)
        return station->takeUnitIn(unit, element, position, mode);
    // The former holder has to let go before the unit enters here, unless it is this very element.
    if (ProdElement* former = unit.element(); former && former != element)
        former->release(unit);
    return element->enter(unit);
}

// Reset

void NwAssembler::simReset(EventCtl& controller) {
    Node::simReset(controller);
    checkRepeatedEntries();
}

// Compares the first column pairwise, so with 2, 3, 2 the first and third rows match. Empty cells
// are passed over as starting points, since in the layout with main parts they merely continue a
// group.
void NwAssembler::checkRepeatedEntries() const {
    if (!table_)
        return;
    const std::int32_t rows = rowCount();
    for (std::int32_t b = 1; b < rows; ++b) {
        TransientObject cell;
        table_->getCell(1, b, cell);
        if (cell.getKind() == TransientObject::kindVoid)
            continue;
        for (std::int32_t row = b + 1; row <= rows; ++row) {
            TransientObject other;
            table_->getCell(1, row, other);
            if (List::compareForSearch(cell, other) != 0)
                continue;
            // The reason is kept in a local string because the outer message takes it as a
            // character pointer, which has to stay valid until the message is shown. The search
            // ends after the first repetition.
            const std::string reason = ResMessage::loadUtf8(definedTwiceMessage).formatUtf8();
            ResMessage::loadUtf8With2(errorInMessage, MsgArg::fromString(getName()),
                                      MsgArg::fromString(reason.c_str()))
                .showErrorUtf8();
            return;
        }
    }
}

// Persistence

bool NwAssembler::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwAssembler");
    if (!Node::writeTo(writer))
        return false;
    auto writeInt = [&](const char* keyword, std::int32_t value) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    // Settings are written just where the own bit is set. A keyword that is absent sets no bit on
    // reading, so the setting stays inherited.
    if (own_ & ownAssemblyMode)
        writeInt("assemblymode", assemblyMode_);
    if (own_ & ownExitingUnit)
        writeInt("leavingmode", exitingUnit_);
    if (own_ & ownPartListMode) {
        writeInt("assemblyModeList", partListMode_);
        if (table_) {
            writer.writeKeyword("assemblytable");
            if (!table_->writeTo(writer))
                return false;
        }
    }
    if (own_ & ownMainPart)
        writeInt("predForMainpart", mainPart_);
    if (own_ & ownOrderSequence)
        writeInt("orderSequence", orderSequence_);
    if (own_ & ownNewUnit) {
        writer.writeKeyword("newMU");
        PathVar::writeTo(&newUnit_, writer);
    }
    writer.endBlock();
    return true;
}

int NwAssembler::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        const std::string_view key = keyword;
        // The own bit follows from the keyword being present. shift adapts older numbering, so a
        // stored 0 becomes 1. The value is not checked here; afterLoad does that.
        auto readSetting = [&](std::int32_t& value, std::uint8_t flag, std::int32_t shift) {
            reader.consumeKeyword();
            value = reader.readInt() + shift;
            own_ |= flag;
            return true;
        };
        if (key == "assemblymode")
            return readSetting(assemblyMode_, ownAssemblyMode, 0);
        if (key == "leavingmode")
            return readSetting(exitingUnit_, ownExitingUnit, 0);
        if (key == "predForMainpart")
            return readSetting(mainPart_, ownMainPart, 0);
        if (key == "orderSequence")
            return readSetting(orderSequence_, ownOrderSequence, 0);
        if (key == "assemblyModeList")
            return readSetting(partListMode_, ownPartListMode, 0);
        // An older keyword counted the modes from 0.
        if (key == "assembyPartlist")
            return readSetting(partListMode_, ownPartListMode, 1);
        if (key == "assemblytable") {
            reader.consumeKeyword();
            // The own bit is not set here. tableRead_ records that a table came from the file,
            // which lets afterLoad settle the mode and ownership once the origins can be
            // consulted.
            if (Table* read = Table::createFromStream(reader)) {
                table_.replace(read);
                tableRead_ = true;
            }
            return true;
        }
        if (key == "newMU") {
            reader.consumeKeyword();
            newUnit_.readReference(reader);
            own_ |= ownNewUnit;
            return true;
        }
        // The keyword has not been consumed at this point, so the block reader can still deal with
        // it.
        return false;
    });
}

void NwAssembler::relocate() {
    Node::relocate();
    if (own_ & ownNewUnit)
        newUnit_.relocate();
}

void NwAssembler::afterLoad(int phase) {
    Node::afterLoad(phase);
    // The settings are put right once, in phase 0, while the table's own afterLoad at the end runs
    // in every phase.
    if (phase == 0) {
        // Without an origin there is nothing to inherit from, so the station owns all settings,
        // including those its file did not mention.
        if (!origin())
            own_ = ownAll;
        // A value outside its range takes a new station's.
        BlockFrame::keepReadSettingInRange(*this, assemblyMode_, deleteParts, deleteParts,
                                           "assemblymode");
        BlockFrame::keepReadSettingInRange(*this, partListMode_, byMainPartAndName, noTable,
                                           "assemblyModeList");
        BlockFrame::keepReadSettingInRange(*this, exitingUnit_, newUnitLeaves, mainPartLeaves,
                                           "leavingmode");
        BlockFrame::keepReadSettingInRange(*this, orderSequence_, 3, 1, "orderSequence");
        if (tableRead_ && !(own_ & ownPartListMode)) {
            // Older files wrote the table without its mode: the nearest origin that owns it.
            for (NwObj* up = origin(); up; up = up->origin())
                if (NwAssembler* station = assemblerOf(up);
                    station && (station->own_ & ownPartListMode)) {
                    // The table that was read needs a mode with matching columns. If no origin
                    // owns one, the present mode is kept, and either way the station owns the list
                    // afterwards.
                    partListMode_ = station->partListMode_;
                    break;
                }
            own_ |= ownPartListMode;
        }
        // Comes after the range check and the search for a mode, as the columns of the empty table
        // depend on the final partListMode_.
        if (!table_ && (own_ & ownPartListMode))
            table_.startEmpty(columnsOf(partListMode_));
        table_.shareOrigin();
    }
    table_.afterLoad(phase);
}

// Members

bool NwAssembler::accessMember(MemberAccess& request) {
    // The first callback serves the station's own members by id, the second passes the request on
    // to Node.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

bool NwAssembler::accessModeMember(std::int32_t id, MemberAccess& request) {
    using namespace NwAssemblerMembers;
    TransientObject& result = *request.result;
    // In each of the conditional chains the last branch stands for rowOrderSequence. A further
    // mode member needs its own branch in all of them, or it would read and write the order
    // sequence.
    const std::span<const ValueName> names = id == rowAssemblyMode   ? assemblyModeNames()
                                             : id == rowExitingMU    ? exitingUnitNames()
                                             : id == rowPartListMode ? partListModeNames()
                                                                     : orderSequenceNames();
    const std::int32_t value = id == rowAssemblyMode   ? assemblyMode_
                               : id == rowExitingMU    ? exitingUnit_
                               : id == rowPartListMode ? partListMode_
                                                       : orderSequence_;
    const std::uint8_t flag = id == rowAssemblyMode   ? ownAssemblyMode
                              : id == rowExitingMU    ? ownExitingUnit
                              : id == rowPartListMode ? ownPartListMode
                                                      : ownOrderSequence;
    if (request.mode != MemberAccess::assignment) {
        result.setStringShared(MemberValueNames::nameOf(names, value));
        request.ownership = (own_ & flag) ? 1 : 0;
        return true;
    }
    if (request.rest) {
        result.setErrorId(notAssignableMessage);
        return true;
    }
    // A value that is not a string gives a null text, so a bare mode number is not taken as a
    // setting.
    const char* text = request.assigned->getKind() == TransientObject::kindString
                           ? request.assigned->getString()
                           : nullptr;
    std::int32_t chosen = MemberValueNames::valueOf(names, text);
    // 0 means that no name matched, so valid modes must be numbered from 1. For the part list,
    // "no" in any case is accepted as another name for noTable.
    if (!chosen && id == rowPartListMode && text && compareNamesNoCase(text, "no") == 0)
        chosen = noTable;
    if (!chosen) {
        result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    // The conditional evaluates a single branch, so just the setter for this id runs.
    const std::optional<std::string> refused = id == rowAssemblyMode   ? setAssemblyMode(chosen)
                                               : id == rowExitingMU    ? setExitingUnit(chosen)
                                               : id == rowPartListMode ? setPartListMode(chosen)
                                                                       : setOrderSequence(chosen);
    if (refused)
        result.setError(refused->c_str());
    return true;
}

bool NwAssembler::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assigning = request.mode == MemberAccess::assignment;
    PE_Assembly* element = assemblyElement();
    switch (id) {
    case rowAssemblyMode:
    case rowExitingMU:
    case rowPartListMode:
    case rowOrderSequence:
        return accessModeMember(id, request);
    case rowNewMU: {
        if (!assigning) {
            result.setObjectFromPath(&newUnit_, location());
            request.ownership = (own_ & ownNewUnit) ? 1 : 0;
            return true;
        }
        const PathVar path = PathVar::fromValue(*request.assigned);
        if (const std::optional<std::string> refused = setNewUnit(path))
            result.setError(refused->c_str());
        return true;
    }
    case rowAssemblyList: {
        if (!assigning) {
            if (table_)
                result.setList(table_.get());
            request.ownership = (own_ & ownPartListMode) ? 1 : 0;
            return true;
        }
        if (const List* cells = request.assigned->getList())
            assignTable(*cells);
        return true;
    }
    case rowMainMU: {
        if (!assigning) {
            result.setInteger(mainPart_);
            request.ownership = (own_ & ownMainPart) ? 1 : 0;
            return true;
        }
        const std::int32_t value = request.assigned->getInteger();
        // Predecessors count from 1. No upper limit is tested, so the number may lie beyond the
        // predecessors connected at present.
        if (value < 1) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        // The error set here carries the warning text; the new main part predecessor is already in
        // force.
        if (const std::optional<std::string> warning = setMainPartPredecessor(value))
            result.setError(warning->c_str());
        return true;
    }
    case rowMUsToBeDeleted: {
        // Has two forms: given a list, the parts are written into it and the result is true;
        // otherwise the parts are returned as an array of objects.
        List* given = request.argumentCount > 0 ? request.arguments[0]->getListForAccess(request, 0)
                                                : nullptr;
        if (given) {
            if (element)
                element->writePartsToTable(*given);
            result.setBoolean(true);
            return true;
        }
        std::vector<NwObj*> parts;
        for (std::int32_t n = 1; element && n <= element->partCount(); ++n)
            if (MatToken* part = element->partAt(n))
                parts.push_back(part);
        result.setObjectArray(parts.data(), static_cast<std::int32_t>(parts.size()));
        return true;
    }
    // The index counts from 1, as in the loop above. Without an element or a part at that index
    // the result is an error.
    case rowMUtoBeDeleted: {
        const std::int32_t n = request.arguments[0]->getInteger();
        MatToken* part = element ? element->partAt(n) : nullptr;
        if (part)
            result.setObject(part);
        else
            result.setErrorId(indexMessage);
        return true;
    }
    // The remaining member is the number of parts held, 0 without an element.
    default:
        result.setInteger(element ? element->partCount() : 0);
        return true;
    }
}

// The station's own names are searched first and Node is asked for the rest. memberId and
// canAddUserAttribute pass their fallback in the same way.
int NwAssembler::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwAssembler::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

std::unique_ptr<MemberList> NwAssembler::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwAssembler::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}
