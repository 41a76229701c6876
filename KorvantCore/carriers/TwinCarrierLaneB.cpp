// Lane B's locks, controls and exit block list at the two-place carrier, the station's member
// table, and the carrier's block in the model file.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/LaneBPage.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>

namespace TwinCarrierMember {
// The ids from entranceCtrl to timeUntilEntranceOpen must stay one unbroken range, because
// memberTable() walks it to hide the lane members at the station. Notifications add an id to the
// class number shifted left by 16, so ids must fit in 16 bits.
enum Id : std::int32_t {
    entranceLocked = 1,
    exitLocked = 2,
    entranceCtrl = 3,
    exitCtrl = 4,
    pullCtrl = 5,
    entranceCtrlFront = 6,
    entranceCtrlRear = 7,
    exitCtrlFront = 8,
    exitCtrlRear = 9,
    exitCtrlOnce = 10,
    contentsList = 11,
    fwBlockList = 12,
    exitBlockList = 13,
    entranceFree = 14,
    exitFree = 15,
    unblock = 16,
    entranceOpen = 17,
    timeUntilEntranceOpen = 18,
    length = 19,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(entranceLocked, "EntranceLocked", english, dtBoolean).writable(),
    member(entranceLocked, "EingangGesperrt", german, dtBoolean).writable(),
    member(exitLocked, "ExitLocked", english, dtBoolean).writable(),
    member(exitLocked, "AusgangGesperrt", german, dtBoolean).writable(),
    member(entranceCtrl, "EntranceCtrl", english, dtMethod).writable(),
    member(entranceCtrl, "EinSt", german, dtMethod).writable(),
    member(exitCtrl, "ExitCtrl", english, dtMethod).writable(),
    member(exitCtrl, "AusSt", german, dtMethod).writable(),
    member(pullCtrl, "PullCtrl", english, dtMethod).writable(),
    member(pullCtrl, "ZiehenSt", german, dtMethod).writable(),
    member(entranceCtrlFront, "EntranceCtrlFront", english, dtBoolean).writable(),
    member(entranceCtrlFront, "EinStBug", german, dtBoolean).writable(),
    member(entranceCtrlRear, "EntranceCtrlRear", english, dtBoolean).writable(),
    member(entranceCtrlRear, "EinStHeck", german, dtBoolean).writable(),
    member(exitCtrlFront, "ExitCtrlFront", english, dtBoolean).writable(),
    member(exitCtrlFront, "AusStBug", german, dtBoolean).writable(),
    member(exitCtrlRear, "ExitCtrlRear", english, dtBoolean).writable(),
    member(exitCtrlRear, "AusStHeck", german, dtBoolean).writable(),
    member(exitCtrlOnce, "ExitCtrlOnce", english, dtBoolean).writable(),
    member(exitCtrlOnce, "AusStEinmal", german, dtBoolean).writable(),
    member(contentsList, "contentsList", english, dtVoid).method().args({dtList}, -1).help("[Contents:table]"),
    member(contentsList, "inhaltsliste", german, dtVoid).method().args({dtList}, -1).help("[Inhalt:table]"),
    member(fwBlockList, "fwBlockList", english, dtVoid).method().args({dtList}, -1).help("[ForwardBlockingList:table]"),
    member(fwBlockList, "vBlockierliste", german, dtVoid).method().args({dtList}, -1).help("[Vorwärtsblockierliste:table]"),
    member(exitBlockList, "exitBlockList", english, dtVoid).method().args({dtList}, -1).help("[ExitBlockingList:table]"),
    member(exitBlockList, "ausgangsBlockierliste", german, dtVoid).method().args({dtList}, -1).help("[Ausgangsblockierliste:table]"),
    member(entranceFree, "EntranceFree", english, dtBoolean),
    member(entranceFree, "FreierEingang", german, dtBoolean),
    member(entranceFree, "freeEntry", outdated, dtBoolean).help("FreierEingang"),
    member(exitFree, "ExitFree", english, dtBoolean),
    member(exitFree, "FreierAusgang", german, dtBoolean),
    member(unblock, "unblock", english, dtVoid).method().args({dtObject}, 1).help("(Object:object)"),
    member(unblock, "entblockieren", german, dtVoid).method().args({dtObject}, 1).help("(Objekt:object)"),
    member(entranceOpen, "EntranceOpen", english, dtBoolean),
    member(entranceOpen, "EingangOffen", german, dtBoolean),
    member(entranceOpen, "entryOpen", outdated, dtBoolean).help("EingangOffen"),
    member(timeUntilEntranceOpen, "TimeUntilEntranceOpen", english, dtReal),
    member(timeUntilEntranceOpen, "ZeitBisEingangOffen", german, dtReal),
    member(length, "Length", outdated, dtLength).writable().help("Length"),
    member(length, "Laenge", outdated, dtLength).writable().help("Laenge"),
    endOfRows(TwinCarrier::members),
};
// clang-format on
} // namespace TwinCarrierMember

constinit MemberTable TwinCarrier::members("TwinCarrier", TwinCarrierMember::rows);

namespace {

using LaneBFlag = TwinCarrier::LaneBFlag;
using LaneBOwnBit = TwinCarrier::LaneBOwnBit;
using LaneBControl = TwinCarrier::LaneBControl;

// Lane B's switches: their member, their key in the carrier's block and their own bit.
struct LaneBSwitch {
    std::int32_t member;
    // Written and compared literally in the model file, so a changed keyword no longer matches
    // models saved with the old one.
    const char* keyword;
    LaneBFlag flag;
    // Kept apart from the value bit so that "own and off" differs from "inherited and off": for
    // the entrance lock, 0x80 is own and off, 0x81 own and on, 0x01 inherited and on.
    LaneBOwnBit own;
};
// Searched by flag, member id or keyword. A switch without a row here could be neither set, saved
// nor shown in the dialog.
constexpr LaneBSwitch laneBSwitches[] = {
    {TwinCarrierMember::entranceLocked, "entryShutB", TwinCarrier::entryShutB,
     TwinCarrier::ownEntryShutB},
    {TwinCarrierMember::exitLocked, "exitShutB", TwinCarrier::exitShutB, TwinCarrier::ownExitShutB},
    {TwinCarrierMember::entranceCtrlFront, "entryBeginB", TwinCarrier::entryBeginB,
     TwinCarrier::ownEntryBeginB},
    {TwinCarrierMember::entranceCtrlRear, "entryEndB", TwinCarrier::entryEndB,
     TwinCarrier::ownEntryEndB},
    {TwinCarrierMember::exitCtrlFront, "exitBeginB", TwinCarrier::exitBeginB,
     TwinCarrier::ownExitBeginB},
    {TwinCarrierMember::exitCtrlRear, "exitEndB", TwinCarrier::exitEndB, TwinCarrier::ownExitEndB},
    {TwinCarrierMember::exitCtrlOnce, "exitControlOnceB", TwinCarrier::exitControlOnceB,
     TwinCarrier::ownExitControlOnceB},
};

// Lane B's controls: their member, key and own bit.
struct LaneBControlRow {
    std::int32_t member;
    const char* keyword;
    LaneBControl control;
    LaneBOwnBit own;
};
// Indexed directly by LaneBControl in setLaneBControl() and applyLaneBControl(), so the rows must
// keep the order of that enum: entrance, exit, pull.
constexpr LaneBControlRow laneBControlRows[] = {
    {TwinCarrierMember::entranceCtrl, "ctrlEntryB", LaneBControl::entrance,
     TwinCarrier::ownCtrlEntryB},
    {TwinCarrierMember::exitCtrl, "ctrlExitB", LaneBControl::exit, TwinCarrier::ownCtrlExitB},
    {TwinCarrierMember::pullCtrl, "ctrlPullB", LaneBControl::pull, TwinCarrier::ownCtrlPullB},
};

constexpr const char* laneBExitListKey = "blkListExB";
// Reported when the value assigned to a lane B control cannot be stored as a path.
constexpr std::uint32_t incompatibleAssignment = 8048;

} // namespace

// Lane B's settings

void TwinCarrier::setLaneBFlag(LaneBFlag flag, bool on) {
    for (const LaneBSwitch& row : laneBSwitches) {
        if (row.flag != flag)
            continue;
        // The own bit is set even if the value stays the same. With the entrance lock inherited as
        // on (0x01), setting it on gives 0x81 and no change handling runs, as the carriers that
        // follow this one see no new value.
        laneBFlags_ |= row.own;
        if (laneBFlag(flag) != on)
            toggleLaneBFlag(flag);
        return;
    }
}

// Flips the bit blindly, so callers must first check that the value really differs. The two locks
// have their own handling, which also reaches the derived carriers; the other switches only need
// to be passed down.
void TwinCarrier::toggleLaneBFlag(LaneBFlag flag) {
    laneBFlags_ ^= flag;
    if (flag == entryShutB)
        laneBEntranceLockChanged();
    else if (flag == exitShutB)
        laneBExitLockChanged();
    else
        propagateLaneBSettings();
}

// A slot holds either a PathVar this carrier owns or a pointer borrowed from the origin, and only
// the own bit tells which. Each branch therefore tests the bit before it destroys or overwrites
// anything.
void TwinCarrier::setLaneBControl(LaneBControl which, const PathVar* path) {
    const LaneBOwnBit bit = laneBControlRows[static_cast<int>(which)].own;
    PathVar*& slot = controlSlot(which);
    // A void path counts as no control. The carrier then owns an empty slot, which hides a control
    // of the origin instead of following it.
    if (path && path->isVoid())
        path = nullptr;
    if (!path) {
        if (ownsLaneB(bit))
            PathVar::destroy(slot);
        slot = nullptr;
    } else if (ownsLaneB(bit) && slot) {
        // Overwriting in place keeps the pointer valid that derived carriers have borrowed.
        slot->copyFrom(path);
    } else {
        // The slot is borrowed or empty here. A new copy leaves the origin's control untouched,
        // and nothing may be destroyed.
        slot = PathVar::createCopy(*path);
    }
    // Set only after the branches above, which need the previous ownership. Set earlier, a
    // borrowed control would be destroyed or overwritten as if it were own.
    laneBFlags_ |= bit;
    // Derived carriers that follow this control may still point to the one just destroyed or
    // replaced; this gives them the current pointer.
    propagateLaneBSettings();
}

// Destroys only the own controls and merely forgets the borrowed ones. The own bits stay set,
// which is why setLaneBControl() also tests the slot for null before it copies into it.
void TwinCarrier::freeOwnLaneBControls() {
    for (const LaneBControlRow& row : laneBControlRows)
        if (ownsLaneB(row.own))
            PathVar::destroy(controlSlot(row.control));
    laneBControls_ = {};
}

// Takes only what is not own. With flags 0x82 (entrance lock own and off, exit lock inherited and
// on) and an origin at 0x01, the entrance lock stays off and the exit lock goes off, leaving 0x80.
// Locks change silently here: observers are told and units started only by the lock handlers.
void TwinCarrier::takeLaneBSettingsFrom(const TwinCarrier& origin) {
    for (const LaneBSwitch& row : laneBSwitches)
        if (!ownsLaneB(row.own))
            laneBFlags_ = (laneBFlags_ & ~row.flag) | (origin.laneBFlags_ & row.flag);
    // The pointer is borrowed, not copied, so the origin must pass its settings on whenever it
    // replaces or destroys a control.
    for (const LaneBControlRow& row : laneBControlRows)
        if (!ownsLaneB(row.own))
            controlSlot(row.control) = origin.laneBControls_[static_cast<int>(row.control)];
}

void TwinCarrier::propagateLaneBSettings() {
    forEachDerivedCarrier([&](MatCarrier& derived) {
        // The exact class test makes the cast below valid. A derived carrier of another class is
        // passed over, and the walk does not go on beneath it.
        if (derived.getClass() != Class())
            return;
        auto& twin = static_cast<TwinCarrier&>(derived);
        // The derived carrier must be up to date before it passes its settings on, since the next
        // level reads from it and not from this carrier.
        twin.takeLaneBSettingsFrom(*this);
        twin.propagateLaneBSettings();
    });
}

LaneBPage::~LaneBPage() = default;

void TwinCarrier::applyLaneBControl(LaneBControl which, const std::string& text, bool own,
                                    const TwinCarrier* origin) {
    // Without an origin there is nothing to follow, so the value becomes own whatever the page's
    // mark says.
    if (own || !origin) {
        PathVar control;
        control.assignText(text.c_str());
        setLaneBControl(which, &control);
        return;
    }
    const LaneBOwnBit bit = laneBControlRows[static_cast<int>(which)].own;
    // The own control must go while its bit is still set; once the bit is cleared, the slot counts
    // as borrowed and nobody would free it.
    if (ownsLaneB(bit))
        PathVar::destroy(controlSlot(which));
    laneBFlags_ &= ~bit;
    controlSlot(which) = origin->laneBControls_[static_cast<int>(which)];
    propagateLaneBSettings();
}

// Giving up ownership can change the value. An own entrance lock that is on (0x81) becomes 0x01
// when the own bit is cleared; if the origin's lock is off, it is then toggled to 0x00 and the
// lock's change handling runs.
void TwinCarrier::applyLaneBFlag(LaneBFlag flag, bool on, bool own, const TwinCarrier* origin) {
    if (own || !origin) {
        setLaneBFlag(flag, on);
        return;
    }
    for (const LaneBSwitch& row : laneBSwitches)
        if (row.flag == flag)
            laneBFlags_ &= ~row.own;
    if (laneBFlag(flag) != origin->laneBFlag(flag))
        toggleLaneBFlag(flag);
    else
        propagateLaneBSettings();
}

void TwinCarrier::onLaneBDialogEvent(int code, LaneBPage& page) {
    if (code == ObjectDialogWindows::dialogApply) {
        const NwObj* originNode = node().origin();
        // Null if the origin's carrier is not a two-lane one; every value of the page is then
        // applied as own.
        const auto* origin = dynamic_cast<const TwinCarrier*>(MatCarrier::carrierOf(originNode));
        // The controls come before the switches, so units set moving by a lock that opens in the
        // next loop find the new controls in place.
        for (const LaneBControlRow& row : laneBControlRows)
            applyLaneBControl(row.control, page.controlText(row.control),
                              page.controlOwn(row.control), origin);
        for (const LaneBSwitch& row : laneBSwitches)
            applyLaneBFlag(row.flag, page.switchOn(row.flag), page.switchOwn(row.flag), origin);
    }
    if (code != ObjectDialogWindows::dialogApply && code != ObjectDialogWindows::dialogFill)
        return;
    // Reached after applying as well as for filling, so the page then shows the values and own
    // marks that really resulted.
    for (const LaneBControlRow& row : laneBControlRows) {
        const PathVar* control = laneBControl(row.control);
        page.showControl(row.control, control ? control->getPath().value_or("") : "",
                         ownsLaneB(row.own));
    }
    // A front and rear share the own mark of either.
    const auto pairOwn = [this](LaneBFlag flag) {
        // With only ownEntryBeginB set, both the front and the rear switch of the entrance are
        // shown as own.
        if (flag == entryBeginB || flag == entryEndB)
            return ownsLaneB(ownEntryBeginB) || ownsLaneB(ownEntryEndB);
        if (flag == exitBeginB || flag == exitEndB)
            return ownsLaneB(ownExitBeginB) || ownsLaneB(ownExitEndB);
        return false;
    };
    for (const LaneBSwitch& row : laneBSwitches)
        page.showSwitch(row.flag, laneBFlag(row.flag), ownsLaneB(row.own) || pairOwn(row.flag));
}

bool TwinCarrier::showLaneBTable(LaneBList which) {
    auto* table = new Table(nullptr, List::copyMode);
    // Indexed by LaneBList, so the order must follow that enum.
    static constexpr const char* suffixes[] = {".B.contentsList", ".B.fwBlockList",
                                               ".B.exitBlockList"};
    const std::string path = node().getPath().value_or(std::string());
    // The table is named after the node's path, so a node at path P gives "P.B.fwBlockList" for
    // the forward blocking list. Without a path the name is the suffix alone.
    table->setName((path + suffixes[static_cast<int>(which)]).c_str());
    table->setEditMode(0); // read-only
    switch (which) {
    case LaneBList::contents:
        prepareUnitTable(*table);
        laneB().fillContentsList(*table, 1, 1);
        break;
    case LaneBList::forwardBlocking:
        prepareUnitTable(*table);
        // Without a blocking list the window still opens, with the prepared but unfilled table.
        if (BlockingList* blocked = laneB().blockingList())
            blocked->fillTable(*table);
        break;
    case LaneBList::exitBlocking:
        prepareUnitTable(*table);
        fillUnitTimeTable(*table, laneBExitBlocked_);
        break;
    }
    return ListEditor::openAlone(*table) != nullptr;
}

// Expects the bit to be flipped already. Opening the lock gives units waiting for lane B a try at
// once; closing it only notifies. Without an event controller, or while the carrier is being
// destroyed, no unit is tried.
void TwinCarrier::laneBEntranceLockChanged() {
    if (!laneBFlag(entryShutB) && !hasFlag(beingDestroyed))
        if (EventCtl* controller = node().getEventCtl())
            laneB().tryPassOn(controller, false);
    notifyObservers((classNumber << 16) + TwinCarrierMember::entranceLocked);
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (derived.getClass() != Class())
            return;
        auto& twin = static_cast<TwinCarrier&>(derived);
        // A carrier that owns its lock, or already has the value, ends the walk on its branch;
        // carriers derived from it follow it, not this one.
        if (twin.ownsLaneB(ownEntryShutB) || twin.laneBFlag(entryShutB) == laneBFlag(entryShutB))
            return;
        // Flipping the bit directly keeps the lock inherited, where setLaneBFlag() would make it
        // own. The recursive call then serves that carrier's own waiting units, observers and
        // derived carriers.
        twin.laneBFlags_ ^= entryShutB;
        twin.laneBEntranceLockChanged();
    });
}

// Works like the entrance lock, but opening it starts the units in lane B's exit block list. The
// bit must be flipped before the call, because releaseLaneBExitBlockList() does nothing while it
// is set.
void TwinCarrier::laneBExitLockChanged() {
    if (!laneBFlag(exitShutB))
        if (EventCtl* controller = node().getEventCtl())
            releaseLaneBExitBlockList(*controller);
    notifyObservers((classNumber << 16) + TwinCarrierMember::exitLocked);
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (derived.getClass() != Class())
            return;
        auto& twin = static_cast<TwinCarrier&>(derived);
        if (twin.ownsLaneB(ownExitShutB) || twin.laneBFlag(exitShutB) == laneBFlag(exitShutB))
            return;
        twin.laneBFlags_ ^= exitShutB;
        twin.laneBExitLockChanged();
    });
}

// Lane B's exit block list

int TwinCarrier::addToLaneBExitBlockList(MatToken& unit) {
    // A unit is listed once and keeps its place. The result is its position counted from 0: a
    // third unit gives 2, and adding the second one again gives 1 and changes nothing.
    auto found = std::find(laneBExitBlocked_.begin(), laneBExitBlocked_.end(), &unit);
    if (found != laneBExitBlocked_.end())
        return static_cast<int>(found - laneBExitBlocked_.begin());
    laneBExitBlocked_.push_back(&unit);
    return static_cast<int>(laneBExitBlocked_.size()) - 1;
}

void TwinCarrier::removeFromLaneBExitBlockList(const MatToken& unit) {
    // A unit that is not listed is ignored; the others keep their order.
    auto found = std::find(laneBExitBlocked_.begin(), laneBExitBlocked_.end(), &unit);
    if (found != laneBExitBlocked_.end())
        laneBExitBlocked_.erase(found);
}

void TwinCarrier::releaseLaneBExitBlockList(EventCtl& controller) {
    // In these cases the list is kept as it is, so the units are still there for a later call.
    if (isOutOfService() || laneBExitBlocked_.empty() || laneBFlag(exitShutB))
        return;
    // A unit that leaves the list while it starts, or enters it again, does not shift the walk.
    std::vector<MatToken*> released;
    // Units that block again while starting go into the emptied member list, not into the one
    // being walked.
    released.swap(laneBExitBlocked_);
    for (MatToken* unit : released)
        unit->startMove(&controller, nullptr, false);
}

// Members

std::unique_ptr<MemberList> TwinCarrier::memberTable() {
    // The lane members are the lanes' to answer: not listed at the station. Its locks take the
    // place of the station's.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(MatCarrier::memberTable());
    // Covers ids 3 to 18 with two removals each. The locks (1 and 2) lie below the range and
    // remain listed.
    for (std::int32_t id = TwinCarrierMember::entranceCtrl;
         id <= TwinCarrierMember::timeUntilEntranceOpen; ++id) {
        // Its English and its German row.
        list->removeById(members, id);
        list->removeById(members, id);
    }
    return list;
}

bool TwinCarrier::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // The other lane members are declined here, as the station cannot tell which lane is
            // meant; accessLaneBMember() answers the locks and controls for lane B.
            if (id != TwinCarrierMember::entranceLocked && id != TwinCarrierMember::exitLocked)
                return false;
            // The two lanes' locks can differ, so there is no single value to read. The error is
            // put in the result and the request counts as answered.
            if (request.mode != MemberAccess::assignment) {
                ResMessage message = ResMessage::loadUtf8With1(
                    writeOnlyMessage, MsgArg::fromString(request.name->getText()));
                request.result->setErrorMessage(message);
                return true;
            }
            const bool on = request.assigned->getBoolean();
            const bool entrance = id == TwinCarrierMember::entranceLocked;
            // Lane A uses the station's own lock, so this call covers lane A and setLaneBFlag()
            // below covers lane B. Each runs its own change handling.
            setFlagSetting(entrance ? FlagSetting::entranceLocked : FlagSetting::exitLocked, on,
                           true);
            setLaneBFlag(entrance ? entryShutB : exitShutB, on);
            return true;
        },
        [&] { return shiftLink().accessMember(request) || MatCarrier::accessMember(request); });
}

bool TwinCarrier::accessLaneBMember(MemberAccess& request) {
    // English and German names lead to the same id, so "EntranceCtrlFront" and "EinStBug" reach
    // the same switch below.
    const MemberRow* row = members.find(request.name);
    if (!row)
        return false;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    for (const LaneBSwitch& entry : laneBSwitches) {
        if (entry.member != row->id)
            continue;
        if (write) {
            setLaneBFlag(entry.flag, request.assigned->getBoolean());
        } else {
            result.setBoolean(laneBFlag(entry.flag));
            // Tells the caller whether the value is lane B's own (1) or follows the origin (0). A
            // write always makes it own.
            request.ownership = ownsLaneB(entry.own) ? 1 : 0;
        }
        return true;
    }
    for (const LaneBControlRow& entry : laneBControlRows) {
        if (entry.member != row->id)
            continue;
        if (write) {
            PathVar path;
            // If the value cannot be stored as a path, the control stays as it was and only the
            // error is set; the request still counts as answered.
            if (request.assigned->storeInPathVar(path))
                setLaneBControl(entry.control, &path);
            else
                result.setErrorId(incompatibleAssignment);
        } else {
            const PathVar* control = laneBControl(entry.control);
            // The path is resolved on each read, from the node's location; an unset control reads
            // as no object.
            result.setObject(control ? control->resolveObject(node().location()) : nullptr);
            request.ownership = ownsLaneB(entry.own) ? 1 : 0;
        }
        return true;
    }
    // Also reached by names that are in the table but are neither switch nor control, such as
    // "contentsList".
    return false;
}

// Asks the carrier's table, then the shift link, then the station. accessMember() and memberId()
// use the same order, so that all three agree on who answers a name.
int TwinCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        if (int kind = shiftLink().memberKind(name); kind != memberNone)
            return kind;
        return MatCarrier::memberKind(name);
    });
}

std::int32_t TwinCarrier::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        // An id of 0 means that the shift link does not know the name.
        if (std::int32_t id = shiftLink().memberId(name); id != 0)
            return id;
        return MatCarrier::memberId(name);
    });
}

// Persistence

void TwinCarrier::writeLaneBKeys(ObjFileWriter& writer) const {
    // Only own settings are saved. An inherited one has no key, so after loading its own bit is
    // still clear and it can follow the origin.
    for (const LaneBSwitch& row : laneBSwitches)
        if (ownsLaneB(row.own)) {
            writer.writeKeyword(row.keyword);
            writer.writeBool(laneBFlag(row.flag));
        }
    for (const LaneBControlRow& row : laneBControlRows)
        if (ownsLaneB(row.own)) {
            writer.writeKeyword(row.keyword);
            // An own but empty control is written too, as a null pointer; left out, it would come
            // back as inherited.
            PathVar::writeTo(laneBControl(row.control), writer);
        }
    // The units are saved as references in list order, and an empty list writes no key at all.
    if (!laneBExitBlocked_.empty()) {
        writer.writeKeyword(laneBExitListKey);
        for (const MatToken* unit : laneBExitBlocked_)
            writer.writeObjectRef(unit);
    }
}

// Returns false without consuming anything if the key is not lane B's, so that readFrom() can
// offer it to the station next.
bool TwinCarrier::readLaneBKey(ObjFileReader& reader, const char* keyword) {
    for (const LaneBSwitch& row : laneBSwitches)
        if (std::strcmp(keyword, row.keyword) == 0) {
            reader.consumeKeyword();
            // The mere presence of the key makes the switch own: reading "entryShutB" into empty
            // flags gives 0x81 for true and 0x80 for false. The bits are set directly, so no lock
            // handling runs during loading.
            laneBFlags_ = (laneBFlags_ & ~row.flag) |
                          (reader.readBool() ? static_cast<std::uint32_t>(row.flag) : 0u) | row.own;
            return true;
        }
    for (const LaneBControlRow& row : laneBControlRows)
        if (std::strcmp(keyword, row.keyword) == 0) {
            reader.consumeKeyword();
            PathVar*& slot = controlSlot(row.control);
            // Frees an own control already in the slot, as when the key occurs twice; a borrowed
            // pointer is just replaced.
            if (ownsLaneB(row.own))
                PathVar::destroy(slot);
            slot = PathVar::readNew(reader);
            laneBFlags_ |= row.own;
            return true;
        }
    // Once numbers have been read, a second list is not taken as lane B's and the key is left to
    // the caller.
    if (std::strcmp(keyword, laneBExitListKey) == 0 && loadedLaneBExitBlocked_.empty()) {
        reader.consumeKeyword();
        // As many numbers as the line holds: nothing is sized from a count.
        while (!reader.atLineEnd())
            loadedLaneBExitBlocked_.push_back(reader.readHex64());
        return true;
    }
    return false;
}

bool TwinCarrier::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("twin_carr");
    writeKeys(writer);
    writeLaneBKeys(writer);
    // The lanes' blocks carry no mark of which lane they are. Lane A must come first, because
    // readFrom() assigns them by order alone.
    for (const auto& lane : lanes_)
        if (!lane->writeTo(writer))
            return false;
    writer.endBlock();
    return true;
}

int TwinCarrier::readFrom(ObjFileReader& reader) {
    std::size_t next = 0;
    while (const char* keyword = reader.nextBlockKeyword()) {
        // The first such block fills lane A and the second lane B; a third is no longer read into
        // a lane.
        if (std::strcmp(keyword, "pe_passivelane") == 0 && next < lanes_.size()) {
            // Lane A's block, then lane B's.
            reader.consumeKeyword();
            lanes_[next++]->readFrom(reader);
            continue;
        }
        if (readLaneBKey(reader, keyword) || readKey(reader))
            continue;
        // A key that neither lane B nor the station knows is skipped, and loading goes on with the
        // next one.
        reader.skipKeyword();
    }
    // 0 if the text ran out, otherwise 1.
    return reader.textEnded() ? 0 : 1;
}

void TwinCarrier::relocateCarrier() {
    MatCarrier::relocateCarrier();
    forEachLane([](PE_PassiveLane& lane) { lane.relocate(); });
    for (std::uint64_t number : loadedLaneBExitBlocked_) {
        // The range is checked on the full 64 bits before narrowing to int; otherwise a large
        // number could be cut down to one that belongs to another object.
        Object* found = number > 0 && number <= ObjFileReader::maxObjectNumber
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number))
                            : nullptr;
        // Numbers that lead to no object, or to one that is not a unit, are dropped, and the
        // remaining units keep their saved order.
        if (auto* unit = dynamic_cast<MatToken*>(found))
            laneBExitBlocked_.push_back(unit);
    }
    loadedLaneBExitBlocked_.clear();
}

void TwinCarrier::afterLoadCarrier(int phase) {
    // The count walks the units' segment chains, which are checked once every list is
    // relocated.
    SegmentChainCheck::runPending();
    // Lane B's unit count is not among the saved keys, so it is counted afresh from the lane in
    // each phase.
    laneBUnits_ = static_cast<std::uint32_t>(laneB().ownUnitCount());
    // The station counts the units of both lanes: 3 on lane A and 2 on lane B give 5. It is set
    // before the base class does its own work for the phase.
    if (phase == 0)
        setUnitCount(static_cast<std::uint32_t>(laneA().ownUnitCount()) + laneBUnits_);
    MatCarrier::afterLoadCarrier(phase);
    forEachLane([&](PE_PassiveLane& lane) {
        lane.afterLoad(phase);
        // Runs in phase 1 only, after the lane has finished its own work for that phase.
        if (phase == 1)
            lane.checkBlockingAfterLoad();
    });
}
