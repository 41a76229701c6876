/*
 * Keeps a sorter's settings, hands them on to the sorters derived from it, and records what the
 * sorter waits for. Each setting has a bit in own_; a setter sets the bit and propagates the value
 * to derived sorters whose bit is clear. Assignments by member name go through the setters and
 * then, where units must be sorted anew, through resort to the sorter element. When the first unit
 * is blocked, noteBlockedBy enters the sorter with the blocker, and moveOn later restarts the unit
 * and ends the wait. Reading a file fills the fields directly, and afterLoad completes them.
 */
#include "KorvantCore/blocks/Sorter.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>

XQHRuntimeClass Sorter::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Sorter",
                                             sizeof(Sorter)};
const ClassFactory::Registration Sorter::factory = {
    "Sorter", "Sorter", [](int mode) -> NwObj* { return new Sorter(nullptr, mode); }};
std::int32_t Sorter::classNumber = 0;

namespace SorterMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(Sorter::rowOrder, "Order", english, dtString).writable(),
    member(Sorter::rowOrder, "Ordnung", german, dtString).writable(),
    member(Sorter::rowTimeOfSort, "TimeOfSort", english, dtString).writable(),
    member(Sorter::rowTimeOfSort, "Sortierzeitpunkt", german, dtString).writable(),
    member(Sorter::rowSortCriterion, "SortCriterion", english, dtString).writable(),
    member(Sorter::rowSortCriterion, "Sortierkriterium", german, dtString).writable(),
    member(Sorter::rowSortProperty, "SortProperty", english, dtString).writable(),
    member(Sorter::rowSortProperty, "Sortiereigenschaft", german, dtString).writable(),
    member(Sorter::rowCustSortAttr, "CustSortAttr", english, dtString).writable(),
    member(Sorter::rowCustSortAttr, "FreiesSortierAttribut", german, dtString).writable(),
    member(Sorter::rowSortMethod, "SortMethod", english, dtMethod).writable(),
    member(Sorter::rowSortMethod, "Sortiermethode", german, dtMethod).writable(),
    member(Sorter::rowSort, "sort", english, dtVoid).method(),
    member(Sorter::rowSort, "sortieren", german, dtVoid).method(),
    member(Sorter::rowBlockingStarttime, "BlockingStarttime", english, dtTime).in(categorySimulation),
    member(Sorter::rowBlockingStarttime, "BlockierStartzeit", german, dtTime).in(categorySimulation),
    member(Sorter::rowAutoFormat, "AutoFormat", outdated, dtBoolean),
    endOfRows(Sorter::members),
};
// clang-format on
} // namespace SorterMember

// The English and the German name of a member carry the same row id, so accessOwnMember handles
// each member once, whatever name the script used.
constinit MemberTable Sorter::members("Sorter", SorterMember::rows);

namespace {

// By value from 1.
constexpr MemberValueName orderNames[] = {{"Ascending", "Aufsteigend"},
                                          {"Descending", "Absteigend"}};
constexpr MemberValueName timingNames[] = {{"OnEntrance", "BeimEintritt"},
                                           {"OnSort", "BeimSortieren"}};
// Method stands third and so has the value 3, which is byMethod. Reordering the names would make
// the same script text set another criterion.
constexpr MemberValueName criterionNames[] = {
    {"EntryTime", "Eintrittszeit"}, {"Property", "Eigenschaft"}, {"Method", "Methode"}};

// The code is what property_ holds, while a file holds the keyword. A null alternative is skipped
// in the search by name.
struct PropertyName {
    std::int32_t code;
    const char* keyword;
    const char* alternative[2];
};

// The property codes, their file keywords (which also name them) and fixed alternative names.
constexpr PropertyName propertyNames[] = {
    {101, "attrLength", {"Laenge", nullptr}},
    {102, "attrBookPoint", {nullptr, nullptr}},
    {103, "attrCapacity", {"Kapazitaet", nullptr}},
    {104, "attrSpeed", {nullptr, nullptr}},
    {201, "attrProd", {nullptr, nullptr}},
    {202, "attrTransp", {nullptr, nullptr}},
    {203, "attrStore", {nullptr, nullptr}},
    {204, "attrWait", {nullptr, nullptr}},
    {205, "attrWork", {nullptr, nullptr}},
    {206, "attrFault", {"Stoerungszeit", nullptr}},
    {207, "attrPause", {nullptr, nullptr}},
    {208, "attrSetUp", {"Ruestzeit", nullptr}},
    {301, "attrEntries", {"Eingaenge", nullptr}},
    {302, "attrExits", {"Ausgaenge", nullptr}},
    {303, "attrContents", {nullptr, nullptr}},
    {304, "attrPreCont", {nullptr, nullptr}},
    {305, "attrMaxCont", {nullptr, nullptr}},
    {306, "attrMinCont", {nullptr, nullptr}},
    {308, "attrRelOccu", {"Rel. Beleg.", "Rel. Occu."}},
    {401, "attrOcc", {nullptr, nullptr}},
    {402, "attrEmpty", {nullptr, nullptr}},
    {403, "attrHome", {nullptr, nullptr}},
    {501, "attrBatCharge", {"Bat.-Ladung", "Bat. Charge"}},
    {502, "attrBatCharges", {"Bat.-Ladungen", "Bat. Charge Count"}},
    {503, "attrBatChargeT", {"Bat.-Ladungszeit", "Bat. Charge Time"}},
    {504, "attrBatCap", {"Bat.-Kapazitaet", "Bat. Capacity"}},
    {505, "attrBatRes", {"Bat.-Reserve", "Bat. Reserve"}},
    {506, "attrBatLoad", {"Bat.-Ladestrom", "Bat. Charge Current"}},
    {507, "attrBatBasCons", {"Bat.-Basisverbrauch", "Bat. Basic Consumption"}},
    {508, "attrBatDrvCons", {"Bat.-Fahrverbrauch", "Bat. Driving Consumption"}},
    {600, "attrFree", {"Cust. Attr.", "Freies Attribut"}},
};

// The deleter is PathVar::destroy because the path comes from PathVar's own create functions. A
// null argument gives a new path without content, not a null pointer.
std::shared_ptr<PathVar> ownPath(const PathVar* from) {
    return std::shared_ptr<PathVar>(from ? PathVar::createCopy(*from) : PathVar::create(),
                                    PathVar::destroy);
}

} // namespace

Sorter::Sorter(Sorter* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject) {
        order_ = templateObject->order_;
        timeOfSort_ = templateObject->timeOfSort_;
        criterion_ = templateObject->criterion_;
        property_ = templateObject->property_;
        customAttribute_ = templateObject->customAttribute_;
        // The values are copied in every mode, but the flags decide whether they stay: a new class
        // owns all of them, a duplicate owns what its template owns, and any other copy owns none
        // and so follows later changes of its origin.
        own_ = mode == modeNewClass ? ownAll : mode == modeDuplicate ? templateObject->own_ : 0;
        return;
    }
    if (mode == modeCopy) {
        // The flags start clear so that readOwnKey can set just those whose keys the file
        // contains; the default ownAll would hide which settings are inherited.
        own_ = 0;
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(*this, std::make_unique<PE_Sorter>(nullptr),
                                                      4, ClassKeywords::sorterName);
    station.setResourceType(UnitStatistics::transport, true);
    selectIconByNameId(iconNameId);
}

const XQHRuntimeClass* Sorter::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Sorter::cloneObject(int mode) {
    return new Sorter(this, mode);
}

// Looks the element up at each call and checks its class before the cast. Callers must expect
// null; resort and moveOn then leave the sorting out.
PE_Sorter* Sorter::element() const {
    MatCarrier* station = MatCarrier::carrierOf(const_cast<Sorter*>(this));
    ProdElement* held = station ? station->getElement() : nullptr;
    return held && held->isKindOf(PE_Sorter::Class()) ? static_cast<PE_Sorter*>(held) : nullptr;
}

// Settings

void Sorter::setOrder(std::int32_t value) {
    own_ |= ownOrder;
    // The value is applied here first, then down the tree. A derived sorter that owns the setting
    // stops the descent: if A has the derivative B, which owns its order, and B has the derivative
    // C, a new order in A changes neither B nor C.
    propagate(ownOrder, [value](Sorter& sorter) { sorter.order_ = value; });
}

void Sorter::setTimeOfSort(std::int32_t value) {
    own_ |= ownTiming;
    propagate(ownTiming, [value](Sorter& sorter) { sorter.timeOfSort_ = value; });
}

void Sorter::setSortCriterion(std::int32_t value) {
    own_ |= ownCriterion;
    propagate(ownCriterion, [value](Sorter& sorter) { sorter.criterion_ = value; });
}

void Sorter::setSortProperty(std::int32_t code) {
    own_ |= ownProperty;
    propagate(ownProperty, [code](Sorter& sorter) { sorter.property_ = code; });
}

void Sorter::setCustomAttribute(const char* name) {
    own_ |= ownAttribute;
    // The table string is made once, and each sorter reached gets a copy of that same string.
    const ZYQ_TableString interned(name);
    propagate(ownAttribute, [&](Sorter& sorter) { sorter.customAttribute_ = interned; });
}

void Sorter::setSortMethod(const PathVar& path) {
    // An own path that is not void is overwritten in place, so sorters that already share the
    // pointer see the new method at once.
    if ((own_ & ownMethod) && method_ && !method_->isVoid()) {
        *method_ = path;
    } else {
        own_ |= ownMethod;
        // An inherited path belongs to the origin as well. Writing through it would change the
        // origin's method, so the sorter gets a path of its own.
        method_ = ownPath(&path);
    }
    const std::shared_ptr<PathVar> shared = method_;
    propagate(ownMethod, [&](Sorter& sorter) {
        if (&sorter != this)
            sorter.method_ = shared;
    });
}

TransientObject* Sorter::callSortMethod(MatToken& unit, bool& found) {
    // The path is resolved anew for each call; no resolved method is kept between calls.
    MethodCore* core = method_ ? method_->resolveMethod(location(), this) : nullptr;
    found = core != nullptr;
    if (!core)
        return nullptr;
    return Interpreter::runUntilReturn(Interpreter::pushSynchronousCall(*core, this, &unit));
}

void Sorter::resort(bool evaluate, bool sort) {
    // Without an element this does nothing, yet a setting stored before the call stays in place.
    if (PE_Sorter* sorter = element())
        sorter->sortUnits(getEventCtl(), evaluate, sort, false, nullptr, true);
}

// Keywords match without regard to case, alternatives only exactly: "attrlength" and "Laenge" both
// give 101, but "laenge" gives 0.
std::int32_t Sorter::propertyCodeByName(const char* name) {
    if (!name)
        return 0;
    for (const PropertyName& property : propertyNames) {
        if (compareNamesNoCase(name, property.keyword) == 0)
            return property.code;
        for (const char* alternative : property.alternative)
            if (alternative && std::strcmp(name, alternative) == 0)
                return property.code;
    }
    return 0;
}

// For a code that is not in the table the result is an empty text, never null. writeTo uses the
// result as the key in the file.
const char* Sorter::propertyName(std::int32_t code) {
    for (const PropertyName& property : propertyNames)
        if (property.code == code)
            return property.keyword;
    return "";
}

Sorter::~Sorter() {
    // The sorter was entered with its blockers through addBlocked, so the list is cleared by way
    // of notifyAndClear before the sorter goes, not just dropped.
    blockedBy_.notifyAndClear(*this);
}

void Sorter::simReset(EventCtl& controller) {
    Node::simReset(controller);
    blockedBy_.notifyAndClear(*this);
    // The value -1 stands for no wait, since 0 is a possible simulation time.
    blockingStart_ = -1;
}

void Sorter::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    // The wait itself goes on, as the list is not cleared. A sorter blocked since 40 and reset at
    // 100 shows 100 from then on.
    blockingStart_ = blockedBy_.empty() ? -1 : controller.now();
}

// Waiting

void Sorter::noteBlockedBy(TolvaneObject* blocker, const MatToken& unit) {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (!blocker || (station && station->hasFlag(MatCarrier::exitLocked))) {
        blockedBy_.notifyAndClear(*this);
        return;
    }
    const EventCtl* controller = getEventCtl();
    blockingStart_ = controller ? controller->now() : 0;
    // A node is replaced by the waiting place that its carrier has for this unit. This must come
    // before the check below, which has to ask the list of the object the sorter is really entered
    // with.
    if (blocker->isKindOf(Node::Class()))
        if (MatCarrier* carrier = MatCarrier::carrierOf(static_cast<Node*>(blocker)))
            blocker = TwinCarrier::waitingPlaceFor(unit, *carrier);
    const BlockingList* waiting = blocker->blockingList();
    // A second entry with the same blocker is avoided here; only the start time above has been
    // renewed.
    if (waiting && waiting->contains(this))
        return;
    // The object that addBlocked returns is the one to remember, and it need not be the blocker
    // passed in. On null nothing is remembered.
    if (TolvaneObject* recorded = blocker->addBlocked(this);
        recorded && !blockedBy_.contains(recorded))
        blockedBy_.append(recorded);
}

BlockedByList* Sorter::blockedByList(double*& blockBegin) {
    // The caller gets the addresses of the fields, so whatever it writes through them changes this
    // sorter's wait directly.
    blockBegin = &blockingStart_;
    return &blockedBy_;
}

void Sorter::moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) {
    // Released by a blocker's event, the first unit moves before the blocker's next turn, as a
    // unit released so does: a last place goes to the one it was kept for. The releaser sends
    // the step, so that it takes the unit it let in.
    if (PE_Sorter* sorter = element())
        sorter->sortUnits(controller, false, false, true, releaser, fromEvent);
    // The wait ends after the sort, whose keys see it still; the first unit's step is only
    // queued, so a unit finding the same blocker again waits for it anew.
    blockedBy_.notifyAndClear(*this);
    blockingStart_ = -1;
}

// Members

bool Sorter::accessMember(MemberAccess& request) {
    // The table finds the row id for the requested name and passes it to accessOwnMember; the
    // node's members are reached through the second function.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// Returns true on every path, also after a refusal, because the request counts as handled; an
// error is reported through the result.
bool Sorter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // The method comes before the test of the mode, so it needs no case in either switch. It both
    // evaluates the keys and sorts.
    if (id == rowSort) {
        resort(true, true);
        return true;
    }
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowOrder:
            result.setString(MemberValueNames::nameOf(orderNames, order_));
            break;
        case rowTimeOfSort:
            result.setString(MemberValueNames::nameOf(timingNames, timeOfSort_));
            break;
        case rowSortCriterion:
            result.setString(MemberValueNames::nameOf(criterionNames, criterion_));
            break;
        case rowSortProperty:
            result.setString(propertyName(property_));
            break;
        case rowCustSortAttr:
            result.setString(customAttribute_.getEntry() ? customAttribute_.getText() : "");
            break;
        case rowSortMethod:
            result.setObjectFromPath(method_.get(), location());
            request.ownership = (own_ & ownMethod) ? 1 : 0;
            break;
        // No setting stands behind this member: it reads as true, and readOwnKey drops the value
        // that a file gives for it.
        case rowAutoFormat:
            result.setBoolean(true);
            request.ownership = -1;
            break;
        // Only rowBlockingStarttime gets here. A new readable row needs its own case above, or it
        // would return this time.
        default:
            result.setNumber(TransientObject::kindTime, blockingStart_);
            break;
        }
        return true;
    }
    if (id == rowSortMethod) {
        setSortMethod(PathVar::fromValue(*request.assigned));
        // Must be read before setSortCriterion overwrites the criterion. The keys are evaluated
        // anew when the sorter did not sort by method until now.
        const bool changed = criterion_ != byMethod;
        setSortCriterion(byMethod);
        resort(changed, false);
        return true;
    }
    // The sort method is dealt with above this test; the remaining settings take a plain value,
    // without arguments or a further part after the name.
    if (request.rest || (request.arguments && request.argumentCount)) {
        result.setErrorId(notAssignableMessage);
        return true;
    }
    // A value that is not a string becomes null. For SortProperty this gives code 0 and for
    // CustSortAttr it is tested directly, so both refuse it.
    const char* text = request.assigned->getKind() == TransientObject::kindString
                           ? request.assigned->getString()
                           : nullptr;
    auto refuse = [&] {
        result.setErrorId(CommonMessages::outOfRange);
        return true;
    };
    switch (id) {
    case rowOrder: {
        const std::int32_t value = MemberValueNames::valueOf(orderNames, text);
        if (!value)
            return refuse();
        // Compared before the setter stores the value. Assigning the value already in force still
        // makes the setting the sorter's own, but starts no sort.
        const bool changed = value != order_;
        setOrder(value);
        if (changed)
            resort(false, true);
        return true;
    }
    case rowTimeOfSort: {
        const std::int32_t value = MemberValueNames::valueOf(timingNames, text);
        if (!value)
            return refuse();
        // No resort follows, unlike after a change of the other settings: the timing says when
        // keys are evaluated, not what they are.
        setTimeOfSort(value);
        return true;
    }
    case rowSortCriterion: {
        const std::int32_t value = MemberValueNames::valueOf(criterionNames, text);
        if (!value)
            return refuse();
        const bool changed = value != criterion_;
        setSortCriterion(value);
        if (changed)
            resort(true, false);
        return true;
    }
    case rowSortProperty: {
        const std::int32_t code = propertyCodeByName(text);
        if (!code)
            return refuse();
        // Assigning a property also selects sorting by property, so both count as a change. With
        // property 101 and the criterion EntryTime, assigning "attrLength" keeps the code but
        // changes the criterion from 1 to 2, and the keys are evaluated.
        const bool changed = code != property_ || criterion_ != byProperty;
        setSortProperty(code);
        setSortCriterion(byProperty);
        if (changed)
            resort(true, false);
        return true;
    }
    case rowCustSortAttr: {
        if (!text)
            return refuse();
        // All three settings that the assignment touches are compared before any setter runs. The
        // entry is tested before the text, so strcmp never works on a missing name; the comparison
        // is case-sensitive.
        const bool changed = property_ != userAttributeProperty || criterion_ != byProperty ||
                             !customAttribute_.getEntry() ||
                             std::strcmp(customAttribute_.getText(), text) != 0;
        setCustomAttribute(text);
        setSortProperty(userAttributeProperty);
        setSortCriterion(byProperty);
        if (changed)
            resort(true, false);
        return true;
    }
    // AutoFormat and BlockingStarttime have no assignment, so nothing is changed for them here.
    default:
        return true;
    }
}

int Sorter::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::unique_ptr<MemberList> Sorter::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool Sorter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// File

bool Sorter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Sorter");
    // Only own settings are written. A missing key leaves the flag clear when the file is read,
    // and so the setting stays inherited.
    if (own_ & ownOrder) {
        writer.writeKeyword("sortmode");
        writer.writeSpacedInt(order_);
    }
    if (own_ & ownTiming) {
        writer.writeKeyword("timing");
        writer.writeSpacedInt(timeOfSort_);
    }
    if (own_ & ownCriterion) {
        writer.writeKeyword("parameter");
        writer.writeSpacedInt(criterion_);
    }
    // The keyword is the value here: property 104 is written as "attrSpeed" with nothing after it.
    if (own_ & ownProperty)
        writer.writeKeyword(propertyName(property_));
    if ((own_ & ownAttribute) && customAttribute_.getEntry() && *customAttribute_.getText()) {
        writer.writeKeyword("freeAttr");
        writer.writeString(customAttribute_.getText());
    }
    if ((own_ & ownMethod) && method_ && !method_->isVoid()) {
        writer.writeKeyword("method");
        PathVar::writeTo(method_.get(), writer);
    }
    // The node's part writes whom the sorter waits for, with the time it began to wait.
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Returns false for a foreign keyword without consuming it. A branch consumes the keyword only
// once it has matched, and must then also read the value that belongs to it.
bool Sorter::readOwnKey(const char* keyword, ObjFileReader& reader) {
    struct IntKey {
        const char* keyword;
        // The pointer to member lets one loop read three different fields; last is the highest
        // value of the setting's enum.
        std::int32_t Sorter::*field;
        std::uint8_t flag;
        std::int32_t last;
    };
    static constexpr IntKey intKeys[] = {
        {"sortmode", &Sorter::order_, ownOrder, descending},
        {"timing", &Sorter::timeOfSort_, ownTiming, onSort},
        {"parameter", &Sorter::criterion_, ownCriterion, byMethod},
    };
    for (const IntKey& key : intKeys)
        if (std::strcmp(keyword, key.keyword) == 0) {
            reader.consumeKeyword();
            this->*key.field = reader.readInt();
            // The file may hold any integer, so the value is checked against the enum's limit: 2
            // for "sortmode" and "timing", 3 for "parameter".
            BlockFrame::keepReadSettingInRange(*this, this->*key.field, key.last, 1, key.keyword);
            own_ |= key.flag;
            return true;
        }
    if (std::strcmp(keyword, "freeAttr") == 0) {
        reader.consumeKeyword();
        customAttribute_ = ZYQ_TableString(reader.readString());
        own_ |= ownAttribute;
        return true;
    }
    if (std::strcmp(keyword, "method") == 0) {
        reader.consumeKeyword();
        // The file's path is read into a new object, so a path shared with an origin is not
        // written to.
        method_ = ownPath(nullptr);
        method_->readFrom(reader);
        own_ |= ownMethod;
        return true;
    }
    if (std::strcmp(keyword, "autoFormat") == 0) {
        reader.consumeKeyword();
        // The value must be read although it is dropped, or the reader would take it for the next
        // keyword.
        reader.readBool();
        return true;
    }
    for (const PropertyName& property : propertyNames)
        if (std::strcmp(keyword, property.keyword) == 0) {
            reader.consumeKeyword();
            // No value is read after the keyword, matching writeTo. If a block held several
            // property keywords, the last one would count.
            property_ = property.code;
            own_ |= ownProperty;
            return true;
        }
    return false;
}

int Sorter::readFrom(ObjFileReader& reader) {
    // Kept in a field because the check in afterLoad needs the format when the reader is no longer
    // at hand.
    readFormat_ = reader.fileFormat();
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        // The blocked-by list gets the first try at each key; the sorter's settings are tried only
        // if it declines.
        return blockedBy_.readFrom(reader) || readOwnKey(keyword, reader);
    });
}

void Sorter::relocate() {
    Node::relocate();
    blockedBy_.relinkAfterLoad();
}

void Sorter::afterLoad(int phase) {
    Node::afterLoad(phase);
    // A blocker that does not list the sorter would never tell it that it went.
    blockedBy_.checkAfterLoad(*this, phase, readFormat_);
    // With no origin there is nothing to inherit from, so keys missing in the file leave the
    // defaults as own values. The path is created here because writeTo leaves a void method out,
    // and the sorter would otherwise have none.
    if (phase == 0 && !origin()) {
        own_ = ownAll;
        if (!method_)
            method_ = ownPath(nullptr);
    }
}
