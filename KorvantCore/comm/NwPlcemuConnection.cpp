// Connecting a PLC emulator coupling to its virtual PLC instance and disconnecting it: the
// library, the instance and its operating state, the tag list against which the items are
// resolved, their first values and bindings, and the registration with the event controller.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuClock.h"
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/comm/PlcemuRuntime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

// activate ended without a further message (the user gave up waiting).
constexpr std::int32_t endedQuietly = 2;
// With this code the text that connect left in failure is shown; other codes are turned into text
// by PlcemuRuntime.
constexpr std::int32_t failedWithText = 1;
// Counted in pauses of 100 ms, so 150 make about 15 seconds before the question is asked.
// bringIntoState also shows the notice when its counter stands at exactly this number.
constexpr int interactiveWaits = 150;
constexpr int requestWaits = 255;
constexpr const char* longPowerOnText =
    "Powering on the virtual PLC instance takes a long time.\nDo you want to keep waiting?";

void sleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// While the instance is slow to come up, the status bar says so until the wait ends.
class PowerOnNotice {
public:
    PowerOnNotice() = default;
    PowerOnNotice(const PowerOnNotice&) = delete;
    PowerOnNotice& operator=(const PowerOnNotice&) = delete;
    // Runs on each way out of the scope that holds the notice, early returns included, and leaves
    // the status bar alone if nothing was shown.
    ~PowerOnNotice() {
        if (shown_)
            setText(u"");
    }
    // May be called in each pass of a waiting loop; the text is set the first time.
    void show() {
        if (!shown_)
            setText(u"Powering on the virtual PLC instance ...");
        shown_ = true;
    }

private:
    // Without an installed shell there is no status bar and the call does nothing.
    static void setText(const char16_t* text) {
        if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
            shell->SetStatusText(text);
    }
    bool shown_ = false;
};

} // namespace

// The reports of one connection: the first is shown, the later ones go to the console.
struct NwPlcemu::ConnectionReports {
    // Null for an interactive connection, whose first report then goes to a message box.
    MemberAccess* request;
    bool first = true;
    // Set by resolveItems when an item gets another type than it had; connect then updates the
    // types in the items table.
    bool typesChanged = false;

    // Keeps a connection with many faulty items from opening one box per item or overwriting the
    // error already in the result of the request.
    void add(const std::string& text) {
        if (!first) {
            consoleWriteLine(text.c_str(), consoleDebug);
            return;
        }
        first = false;
        if (request)
            request->result->setError(text.c_str());
        else
            showMessageUtf8(text.c_str(), buttonsOk, iconError);
    }
};

// Returns true when connected, also if the connection existed before. On failure it undoes what
// connect had acquired, so a later attempt starts from the disconnected state.
bool NwPlcemu::activate(MemberAccess* request) {
    if (instance_)
        return true;
    std::string failure;
    const std::int32_t code = connect(request, failure);
    if (code == 0)
        return true;
    // The instance goes before the remote connection, because a remote manager may have created
    // it.
    releaseInstance();
    // A failed connection gives back the remote connection it opened, so that failures do not
    // fill the remote table.
    releaseRemote();
    // The message is already out here: either the user declined to wait, or bringIntoState put the
    // error into the result.
    if (code == endedQuietly)
        return false;
    const std::string text = "Connecting to ‘Plcemu Advanced’ failed:\n" +
                             (code == failedWithText ? failure : PlcemuRuntime::errorText(code));
    if (request)
        request->result->setError(text.c_str());
    else
        showMessageUtf8(text.c_str(), buttonsOk, iconError);
    return false;
}

// Returns 0 or the code of the first step that failed. It cleans up nothing itself: instance_ and
// remoteHeld_ record what has been acquired, and activate releases it from there.
std::int32_t NwPlcemu::connect(MemberAccess* request, std::string& failure) {
    // Checked first, so that a refused interval costs neither loading the library nor a remote
    // connection.
    if (const std::int32_t code = PlcemuCouplings::admitInterval(interval_, failure); code != 0)
        return code;
    if (!PlcemuRuntime::isLoaded())
        if (const std::int32_t code = PlcemuRuntime::load(PlcemuRuntime::coreFolder()); code != 0)
            return code;
    PlcemuRuntimeManager& root = *PlcemuRuntime::root();
    PlcemuRemoteManager* manager = nullptr;
    // An address of 0 stands for the local runtime; manager then stays null and the root manager
    // serves the calls below.
    if (remote_.address != 0) {
        consoleWriteLine("Remote connect...", consoleDebug);
        std::int32_t code = 0;
        manager = PlcemuCouplings::connectRemote(remote_, code);
        if (!manager)
            return code;
        // Set after success alone, so that releaseRemote gives back just what this coupling took.
        remoteHeld_ = true;
    }
    const std::uint32_t count = manager ? manager->instanceCount() : root.instanceCount();
    std::optional<std::int32_t> id;
    // Stops at the first instance with the wanted name; a further one of the same name is not
    // considered.
    for (std::uint32_t i = 0; i < count && !id; ++i) {
        PlcemuInstanceInfo info{};
        const std::int32_t code =
            manager ? manager->instanceInfo(i, &info) : root.instanceInfo(i, &info);
        if (code < 0)
            return code;
        // Ends the name within its array, so that the comparison cannot read beyond it.
        info.name[std::size(info.name) - 1] = 0;
        if (instanceName_ == info.name)
            id = info.id;
    }
    if (!id) {
        failure = messageWith("A virtual PLC instance with the name '%' was not found.",
                              BaseDLL::toUtf8String(instanceName_.c_str()));
        return failedWithText;
    }
    consoleWriteLine("Connect to Plcemu Advanced instance...", consoleDebug);
    PlcemuInstance* made = nullptr;
    const std::int32_t created =
        manager ? manager->createInstance(*id, &made) : root.createInstance(*id, &made);
    // A call that succeeds without delivering an object also counts as a failure, under a code of
    // its own.
    if (created < 0 || !made)
        return created < 0 ? created : PlcemuApi::codeLoadingFailed;
    // Stored before the remaining steps, since activate can destroy the instance after a later
    // failure through this member alone.
    instance_ = made;
    consoleWriteLine("Set operating state...", consoleDebug);
    if (std::int32_t code = 0; !bringIntoState(request, code))
        return code;
    consoleWriteLine("Retrieve item infos...", consoleDebug);
    // 15 is 1 + 2 + 4 + 8, the four area sets that importItems asks for one by one.
    std::int32_t code = instance_->updateTagList(15, false);
    // Too many tags do not end the connection: the list is fetched again in restricted form, and
    // the items are resolved against what that yields.
    if (code == PlcemuApi::codeNotEnoughMemory) {
        reportTagListRestricted(15, !request);
    } else if (code < 0) {
        return code;
    }
    ConnectionReports reports{request};
    // Fails as a whole when the tag list is empty or unreadable. A single item that is missing or
    // cannot be read becomes a report, and the connection goes on.
    if (code = resolveItems(reports); code != 0)
        return code;
    if (reports.typesChanged)
        refreshItemTypes();
    // From here on no step can return a failure. Registration and enter therefore need no undoing
    // in activate; deactivate reverses them.
    EventCtl* controller = getEventCtl();
    EventCtl::registerPlcemuCoupling(*this, controller, PlcemuCouplings::lockStep());
    takeTimeReference();
    PlcemuCouplings::enter(*this);
    invalidateIcon();
    return 0;
}

// Does more than report: it repeats the update with the restriction switched on, and the outcome
// decides which text is given. Callers rely on this to have a usable tag list afterwards. With
// show false the text goes to the console.
void NwPlcemu::reportTagListRestricted(std::uint32_t areas, bool show) {
    const bool restricted = instance_->updateTagList(areas, true) >= 0;
    const bool german = modelLanguage == memberGerman;
    const char* text = restricted ? (german ? "Die Einträge wurden auf jene begrenzt, die als "
                                              "„HMI visible“ markiert sind."
                                            : "The items were restricted to the ones tagged "
                                              "“HMI visible”.")
                                  : (german ? "Zu viele Variablen in der virtuellen PLC."
                                            : "Too many variables in the virtual PLC.");
    if (show)
        showMessageUtf8(text, buttonsOk, iconInformation);
    else
        consoleWriteLine(text, consoleDebug);
}

// Polls the operating state and takes one step towards the target per pass, until the target is
// reached. On false, code holds either a negative runtime code or endedQuietly.
bool NwPlcemu::bringIntoState(MemberAccess* request, std::int32_t& code) {
    EventCtl* controller = getEventCtl();
    // In lock step with an initialized controller the instance has to wait for the simulation, so
    // it is brought to a halt; otherwise it runs freely.
    const bool halted = PlcemuCouplings::lockStep() && controller && controller->isInitialized();
    const std::int32_t target = halted ? PlcemuApi::stateHalted : PlcemuApi::stateRunning;
    int waits = request ? requestWaits : interactiveWaits;
    PowerOnNotice notice;
    for (std::int32_t state = instance_->operatingState(); state != target;
         state = instance_->operatingState()) {
        // The comparisons rely on the order of the state numbers: below stateStarting the instance
        // is powered on, at stateStarting the loop just waits, above it the synchronization is
        // set.
        if (state < PlcemuApi::stateStarting) {
            code = instance_->powerOn(0);
        } else if (state > PlcemuApi::stateStarting) {
            // Set before run, so that a stopped instance starts out in the wanted mode. An
            // instance that is running or halted contrary to the target changes over through this
            // call alone.
            instance_->setSynchronized(target == PlcemuApi::stateHalted);
            code = state == PlcemuApi::stateStopped ? instance_->run() : 0;
        }
        // A timeout means that the step is still under way; the next poll shows how far it has
        // come.
        if (code < 0 && code != PlcemuApi::codeTimeout)
            return false;
        code = 0;
        // An interactive connection begins with this count, so its notice appears in the first
        // pass; a request reaches it later.
        if (waits == interactiveWaits)
            notice.show();
        if (waits-- > 0) {
            sleepMilliseconds(100);
            continue;
        }
        // A request is not held up by a question box; it ends with an error in its result.
        if (request) {
            request->result->setError(longPowerOnText);
            code = endedQuietly;
            return false;
        }
        if (showMessageUtf8(longPowerOnText, buttonsYesNo, iconQuestion) != answerYes) {
            code = endedQuietly;
            return false;
        }
        // Consent buys another 15 seconds, after which the question returns.
        waits = interactiveWaits;
    }
    return true;
}

// Matches the configured items with the tags of the instance by name, and sets area, address,
// type, first value and binding of each. Items keep their objects while being sorted, so the plain
// pointers in index_ stay valid.
std::int32_t NwPlcemu::resolveItems(ConnectionReports& reports) {
    const std::uint32_t count = instance_->tagCount();
    if (count == 0)
        return PlcemuApi::codeTagListEmpty;
    std::vector<PlcemuTagInfo> tags(count);
    std::uint32_t filled = 0;
    if (const std::int32_t code = instance_->tagInfos(count, tags.data(), &filled); code < 0)
        return code;
    // Entries that were not filled must not take part in the search.
    tags.resize(std::min(filled, count));
    for (PlcemuTagInfo& tag : tags)
        tag.name[std::size(tag.name) - 1] = 0;
    NwObj* frame = location();
    // Groups with items stand in front, so the first usedGroups_ are enough.
    for (std::size_t g = 0; g < usedGroups_; ++g) {
        PlcemuGroup& group = *groups_[g];
        group.countdown = static_cast<std::int32_t>(group.interval);
        const auto inGroup = [&](const std::string& text) {
            reports.add("Error in group '" + std::string(group.name.getText()) + "': " + text);
        };
        std::vector<std::unique_ptr<PlcemuItem>> ordered;
        for (auto& owned : group.items) {
            PlcemuItem& item = *owned;
            item.changed = false;
            // Bindings and type data of an earlier connection are dropped before the search, so
            // that an item no longer found does not keep them.
            item.releaseBinding();
            item.emulatorType = 0;
            item.acceptedKind = 0xFF;
            item.valueKind = 0xFF;
            const std::uint8_t previous = item.dataType;
            const PlcemuTagInfo* tag = nullptr;
            for (const PlcemuTagInfo& candidate : tags)
                if (candidate.area != 0 && item.identifier == candidate.name) {
                    tag = &candidate;
                    break;
                }
            const std::string identifier = BaseDLL::toUtf8String(item.identifier.c_str());
            if (!tag) {
                item.dataType = PlcemuItem::typeUnknown;
                item.area = PlcemuItem::areaNotFound;
                inGroup(messageWith("An item with the identifier '%' was not found.", identifier));
            } else {
                item.area = static_cast<std::uint8_t>(tag->area);
                item.offset = tag->offset;
                item.bit = tag->bit;
                item.emulatorType = tag->primitiveType;
                item.dataType = PlcemuItem::typeOfTag(*tag);
                // Numbers outside 2 to 12 are replaced by 10, which keeps the subtraction of 2 in
                // readInitialValue within 0 to 10.
                if (tag->primitiveType < 2 || tag->primitiveType > 12)
                    item.emulatorType = 10;
            }
            if (item.dataType != previous) {
                reports.typesChanged = true;
                // An item that had no type yet is not marked, or a first connection would colour
                // the whole table. typesChanged is set nevertheless, so that the types get filled
                // in.
                if (previous != PlcemuItem::typeUnknown)
                    item.mark = PlcemuItem::markTypeChanged;
            }
            if (item.dataType == PlcemuItem::typeUnsupported) {
                inGroup(messageWith("The data type of the item '%' is unrecognized or unsupported.",
                                    identifier));
            } else if (tag) {
                item.valueKind = PlcemuItem::valueKindOf(item.dataType);
                readInitialValue(item, reports);
                if (!item.modelAttribute.empty() && frame)
                    if (const std::optional<std::string> problem = item.bind(*frame))
                        reports.add(*problem);
            }
            // Items stay in ascending order of area within the group.
            auto at = ordered.end();
            // Insertion from the back with a strict comparison keeps items of equal area in their
            // order: areas 3, 1, 3, 1 become 1, 1, 3, 3. The original place survives in item.row.
            while (at != ordered.begin() && (*(at - 1))->area > item.area)
                --at;
            ordered.insert(at, std::move(owned));
        }
        // The old vector holds emptied pointers by now and is replaced as a whole.
        group.items = std::move(ordered);
    }
    return 0;
}

// Areas 1 to 3 are read by offset, the others by name. A failed read marks the item and is
// reported, but does not stop the connection.
void NwPlcemu::readInitialValue(PlcemuItem& item, ConnectionReports& reports) {
    item.value = 0;
    std::int32_t code = 0;
    if (item.area >= 1 && item.area <= 3) {
        if (item.dataType == PlcemuItem::typeBoolean) {
            code = instance_->readBit(item.area, item.offset, item.bit, &item.value);
        } else {
            std::uint8_t buffer[8] = {};
            code = instance_->readBytes(item.area, item.offset, PlcemuItem::sizeOf(item.dataType),
                                        buffer, &item.value);
        }
    } else {
        PlcemuNamedValue entry{};
        const std::size_t length = std::min<std::size_t>(item.identifier.size(), 299);
        // The entry was zeroed, so the copied characters, at most 299, are followed by zeros.
        std::copy_n(item.identifier.begin(), length, entry.name);
        entry.primitiveType = item.emulatorType;
        code = instance_->readByName(&entry, 1);
        const std::uint32_t size = item.emulatorType >= 2 && item.emulatorType <= 12
                                       ? PlcemuItem::sizeOf(item.emulatorType - 2)
                                       : 8;
        // Cuts away bytes beyond the type: size 2 gives the mask (1 << 16) - 1 = 0xFFFF. Size 8 is
        // taken apart, since shifting a 64-bit value by 64 is undefined.
        item.value = size == 8 ? entry.value : entry.value & ((std::uint64_t{1} << (8 * size)) - 1);
    }
    if (code < 0) {
        item.mark = PlcemuItem::markReadingFailed;
        reports.add("Reading the item '" + std::string(item.alias.getText()) + "' failed:\n" +
                    PlcemuRuntime::errorText(code));
    }
}

// Lays down which emulator time corresponds to simulation time 0, so that the two clocks can be
// compared later.
void NwPlcemu::takeTimeReference() {
    PlcemuSystemTime clock{};
    instance_->systemTime(&clock);
    EventCtl* controller = getEventCtl();
    if (!controller) {
        reference = clock;
        referenceBase = 0;
        emulatorTime = 0;
        return;
    }
    const double now = controller->absoluteTime() - controller->timeBase();
    // With now at 2.5 the clock is moved by -2500. The cast drops fractions below one unit.
    reference = PlcemuClock::moved(clock, -static_cast<std::int64_t>(now * 1000));
    referenceBase = controller->timeBase();
    emulatorTime = now;
}

void NwPlcemu::releaseInstance() {
    if (instance_) {
        PlcemuRuntime::destroy(instance_);
        instance_ = nullptr;
    }
}

void NwPlcemu::releaseRemote() {
    // The flag makes a second call harmless and keeps a local coupling from releasing a connection
    // it did not open.
    if (remoteHeld_)
        PlcemuCouplings::releaseRemote(remote_);
    remoteHeld_ = false;
}

// Reverses connect and does nothing without an instance. The instance must still exist for the
// synchronization to be switched off, and it is destroyed before its remote connection is given
// back.
void NwPlcemu::deactivate() {
    if (!instance_)
        return;
    instance_->setSynchronized(false);
    valueTable_.reset();
    releaseInstance();
    for (const auto& group : groups_)
        for (const auto& item : group->items)
            item->releaseBinding();
    releaseRemote();
    PlcemuCouplings::leave(*this);
    EventCtl::unregisterCoupledObject(*this);
    invalidateIcon();
}

// Brings the instance back to the halted state within 200 polls, at most about 10 seconds of
// pauses. Return codes of the calls are not looked at; the next poll shows their effect.
bool NwPlcemu::waitForSyncHalt() {
    if (!instance_)
        return false;
    PowerOnNotice notice;
    for (int poll = 1; poll <= 200; ++poll) {
        const std::int32_t state = instance_->operatingState();
        if (state == PlcemuApi::stateHalted)
            return true;
        if (poll == 10)
            notice.show();
        instance_->setSynchronized(true);
        // The pause fits the state: 50 ms while powering on or starting, 15 ms after run, 5 ms for
        // an instance that merely has to reach its halt.
        if (state < PlcemuApi::stateStarting) {
            instance_->powerOn(0);
            sleepMilliseconds(50);
        } else if (state == PlcemuApi::stateStarting) {
            sleepMilliseconds(50);
        } else if (state == PlcemuApi::stateStopped) {
            instance_->run();
            sleepMilliseconds(15);
        } else {
            sleepMilliseconds(5);
        }
    }
    return false;
}

// Returns true if a retry brought the instance to its halt, false after Abort or Ignore. A retry
// that fails leads back to the same question.
bool NwPlcemu::askStoppedWorking() {
    const std::string text = "Korvant cannot access the virtual PLC \"" +
                             BaseDLL::toUtf8String(instanceName_.c_str()) +
                             "\" because it stopped working.";
    for (;;) {
        const int answer = showMessageUtf8(text.c_str(), buttonsAbortRetryIgnore, iconError);
        if (answer == answerRetry) {
            if (waitForSyncHalt())
                return true;
            continue;
        }
        // Abort fails the running method, or else stops the run.
        if (answer == answerAbort)
            Interpreter::raiseErrorText(text.c_str());
        return false;
    }
}
