/*
 * Connects to the shared block, exchanges values with it and passes settings down to derived
 * couplings. activate opens the block and its mutex, matches the directory against the items,
 * delivers all inputs once and only then joins the shared timer. From then on exchange takes the
 * mutex, delivers changed inputs, runs the methods they queued and writes pending outputs. block_,
 * mutex_ and data_ belong together: block_ alone decides isConnected, and deactivate clears all
 * three. Delivered methods may disconnect the coupling, so code that runs them holds its own
 * references and checks the state again afterwards.
 */
#include "KorvantCore/comm/NwSimbrookInterface.h"

#include "KorvantCore/comm/SimbrookDirectory.h"
#include "KorvantCore/comm/SimbrookExchangeTimers.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/sharedmemory/NamedMutex.h"
#include "platform/sharedmemory/SharedMemoryBlock.h"
#include "platform/ui/DeviceContext.h"

#include <chrono>
#include <cstdio>

XQHRuntimeClass NwSimbrookInterface::myXQHRuntimeClass = {
    &NwIcon::myXQHRuntimeClass, 0, 0, "NwSimbrookInterface", sizeof(NwSimbrookInterface)};

std::int32_t NwSimbrookInterface::classNumber = 0;
// Creates an object without a template, so the constructor takes its first branch and the mode
// alone decides about icon and own settings.
const ClassFactory::Registration NwSimbrookInterface::factory = {
    "NwSimbrookInterface", "NwSimbrookInterface",
    [](int mode) -> NwObj* { return new NwSimbrookInterface(nullptr, mode); }};

namespace {

// "The % '%' specified in the object '%' does not exist."
constexpr std::uint32_t controlMissingMessage = 8583;
// Fills the first '%' of the message above, giving "The changed-value control '...' specified in
// the object '...' does not exist."
constexpr const char* controlKindText = "changed-value control";

// Replaces the first '%' by the detail; a text without one comes back unchanged. With
// cannotAccessText the result reads, for example, "Cannot access shared memory. (the data area
// lies outside the block)".
std::string withDetail(const char* text, const std::string& detail) {
    std::string message = text;
    const auto mark = message.find('%');
    if (mark != std::string::npos)
        message.replace(mark, 1, detail);
    return message;
}

} // namespace

// With a template, both settings are copied in every mode, and the mode decides who owns them: a
// new class owns both, a duplicate takes over the template's flags, and any other mode inherits
// both. The connection is not copied, so the new object starts disconnected.
NwSimbrookInterface::NwSimbrookInterface(NwSimbrookInterface* templateObject, int mode)
    : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode == modeCopy) {
            ownFlags_ = 0;
        } else {
            selectIconByNameId(iconNameId);
            ownFlags_ = ownName | ownInterval;
        }
        return;
    }
    sharedMemoryName_ = templateObject->sharedMemoryName_;
    updateInterval_ = templateObject->updateInterval_;
    if (mode == modeNewClass)
        ownFlags_ = ownName | ownInterval;
    else if (mode == modeDuplicate)
        ownFlags_ = templateObject->ownFlags_;
    else
        ownFlags_ = 0;
    // Each item is copied into an object of its own, so later changes to an item do not touch the
    // template's.
    for (const auto& item : templateObject->items_)
        items_.push_back(std::make_unique<SimbrookItem>(*item));
}

NwSimbrookInterface::~NwSimbrookInterface() {
    // While connected, the object has joined the shared timers and is registered with EventCtl.
    // deactivate ends both before the object goes.
    if (isConnected())
        deactivate();
    SimbrookItemTables::forget(*this);
}

const XQHRuntimeClass* NwSimbrookInterface::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwSimbrookInterface::cloneObject(int mode) {
    return new NwSimbrookInterface(this, mode);
}

std::size_t NwSimbrookInterface::memUsage() const {
    // Only an own name is counted: one of 12 bytes adds 24, an inherited one adds nothing.
    return NwIcon::memUsage() + (ownFlags_ & ownName ? 2 * sharedMemoryName_.size() : 0);
}

void NwSimbrookInterface::simReset(EventCtl& controller) {
    // Restarts the statistics, so statisticsLine is empty until the next completed exchange. The
    // connection is not touched here.
    accessCount_ = 0;
    accessMilliseconds_ = 0;
    NwIcon::simReset(controller);
}

// Null when there is no origin or the origin is of another class. Callers take null as having
// nothing to inherit from.
NwSimbrookInterface* NwSimbrookInterface::originCoupling() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwSimbrookInterface*>(from) : nullptr;
}

// Settings

void NwSimbrookInterface::setSharedMemoryName(const std::string& name, MemberAccess* request) {
    // Set before the comparison, so assigning the name already in use still turns an inherited
    // name into an own one, without a reconnect.
    ownFlags_ |= ownName;
    if (name == sharedMemoryName_)
        return;
    // Has to be stored before reconnect, because openSharedMemory opens the block by this member.
    sharedMemoryName_ = name;
    reconnect(request);
}

void NwSimbrookInterface::reconnect(MemberAccess* request) {
    if (!isConnected())
        return;
    // Needed first, because activate returns at once while connected. If the new block cannot be
    // opened, the coupling stays disconnected.
    deactivate();
    activate(request);
}

void NwSimbrookInterface::setUpdateInterval(std::int32_t interval) {
    ownFlags_ |= ownInterval;
    updateInterval_ = interval;
}

void NwSimbrookInterface::applySettings(const std::string& name, bool nameInherited,
                                        std::int32_t interval, bool intervalInherited) {
    NwSimbrookInterface* from = originCoupling();
    // Inheriting takes effect only when there is an origin. Without one, the given name is used
    // and marked as own, even if nameInherited is true; the interval below follows the same rule.
    const std::string newName = nameInherited && from ? from->sharedMemoryName_ : name;
    if (nameInherited && from)
        ownFlags_ &= ~ownName;
    else
        ownFlags_ |= ownName;
    // A changed name ends the connection and does not start a new one, unlike setSharedMemoryName.
    if (newName != sharedMemoryName_) {
        sharedMemoryName_ = newName;
        if (isConnected())
            deactivate();
    }
    if (intervalInherited && from) {
        updateInterval_ = from->updateInterval_;
        ownFlags_ &= ~ownInterval;
    } else {
        updateInterval_ = interval;
        ownFlags_ |= ownInterval;
    }
}

void NwSimbrookInterface::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwSimbrookInterface::passOnToDerivatives() {
    // Each derived coupling is updated before it passes on its own values, so a change travels
    // down level by level. One that owns its name keeps it and hands that name to its own
    // derivatives. The recursion runs even where nothing changed.
    forEachDerivativeOf<NwSimbrookInterface>([this](NwSimbrookInterface& derived) {
        if (!(derived.ownFlags_ & ownInterval))
            derived.updateInterval_ = updateInterval_;
        if (!(derived.ownFlags_ & ownName) && derived.sharedMemoryName_ != sharedMemoryName_) {
            derived.sharedMemoryName_ = sharedMemoryName_;
            derived.reconnect(nullptr);
        }
        derived.passOnToDerivatives();
    });
}

void NwSimbrookInterface::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    NwSimbrookInterface* from = originCoupling();
    // Without an origin nothing can be inherited, so whatever flags are present, both settings
    // become own.
    if (!from) {
        ownFlags_ = ownName | ownInterval;
        return;
    }
    if (!(ownFlags_ & ownName))
        sharedMemoryName_ = from->sharedMemoryName_;
    if (!(ownFlags_ & ownInterval))
        updateInterval_ = from->updateInterval_;
}

void NwSimbrookInterface::notifyAttributeObservers(int phase) {
    if (pendingActivation_) {
        // Cleared before activate, so a failed connection is not tried again at the next
        // notification.
        pendingActivation_ = false;
        activate(nullptr);
    }
    NwIcon::notifyAttributeObservers(phase);
}

// Items

void NwSimbrookInterface::clearItems() {
    // The exchange stops before the items it works on are destroyed.
    if (isConnected())
        deactivate();
    items_.clear();
}

// Null is looked up as the empty alias. If several items share an alias, the first in list order
// is found.
SimbrookItem* NwSimbrookInterface::findItemByAlias(const char* alias) const {
    const ZYQ_TableString name(alias ? alias : "");
    for (const auto& item : items_)
        if (item->alias == name)
            return item.get();
    return nullptr;
}

// Unlike the alias search, this one ignores case. Directory entries are matched to items through
// it, and the first match wins.
SimbrookItem* NwSimbrookInterface::findItemByName(const char* name) const {
    for (const auto& item : items_)
        if (compareNamesNoCase(item->name.c_str(), name) == 0)
            return item.get();
    return nullptr;
}

// Connection

void NwSimbrookInterface::reportError(const char* text, MemberAccess* request) const {
    if (request && request->result)
        request->result->setError(text);
    else
        showMessageUtf8(text, buttonsOk, iconError);
}

void NwSimbrookInterface::openSharedMemory(MemberAccess* request) {
    auto block = std::make_shared<SharedMemoryBlock>();
    if (!block->open(sharedMemoryName_)) {
        reportError(cannotFindText, request);
        return;
    }
    if (!block->map()) {
        reportError(
            withDetail(cannotAccessText, SharedMemoryBlock::errorText(block->error())).c_str(),
            request);
        return;
    }
    SimbrookDirectory::Header header;
    if (!SimbrookDirectory::readHeader(block->data(), block->size(), header)) {
        reportError(withDetail(cannotAccessText, "the block is smaller than its header").c_str(),
                    request);
        return;
    }
    // An offset equal to the block size is accepted and means an empty data area: in a block of
    // 4096 bytes, 4096 passes and 4097 is refused.
    if (header.dataOffset < 0 || static_cast<std::size_t>(header.dataOffset) > block->size()) {
        reportError(withDetail(cannotAccessText, "the data area lies outside the block").c_str(),
                    request);
        return;
    }
    // Up to here a failure leaves the members as they were. From here on block_ is set, so
    // isConnected is true even if the mutex fails below. Callers must therefore check mutex_ or
    // drop the block again, as activate and readDirectory do.
    block_ = std::move(block);
    data_ = block_->data() + header.dataOffset;
    invalidateIcon();
    // Only a warning: opening goes on with the newer version.
    if (header.version > SimbrookDirectory::newestVersion)
        showMessageUtf8(tooNewText, buttonsOk, iconWarning);
    field10_ = header.field10;
    cycle_ = header.cycle;
    mutexNameLength_ = header.mutexNameLength;
    if (mutexNameLength_ == 0)
        return;
    auto mutex = std::make_shared<NamedMutex>();
    if (mutexNameLength_ > SimbrookDirectory::longestMutexName) {
        reportError(withDetail(cannotAccessText, "the mutex name is longer than 199 bytes").c_str(),
                    request);
        return;
    }
    if (!mutex->open(SimbrookDirectory::mutexName(block_->data(), header))) {
        reportError(
            withDetail(cannotAccessText, SharedMemoryBlock::errorText(mutex->error())).c_str(),
            request);
        return;
    }
    mutex_ = std::move(mutex);
}

// Connects completely or not at all: each failure after the opening ends in deactivate. The timer
// is joined last, so no timed exchange sees items that have not been matched.
void NwSimbrookInterface::activate(MemberAccess* request) {
    if (isConnected())
        return;
    // A method reaches another program only where the model may reach the computer.
    if (request && Interpreter::refuseComputerAccess(*request))
        return;
    openSharedMemory(request);
    // Without its mutex the block cannot be exchanged with: the coupling does not connect.
    if (!block_ || mutexNameLength_ == 0 || !mutex_) {
        deactivate();
        return;
    }
    std::vector<SimbrookDirectory::Entry> entries;
    SimbrookDirectory::Header header;
    SimbrookDirectory::readHeader(block_->data(), block_->size(), header);
    bool matches = SimbrookDirectory::readEntries(block_->data(), block_->size(), header, entries);
    // Offsets of an earlier connection say nothing about this block.
    for (const auto& item : items_)
        item->offset = -1;
    // Each entry needs an item of the same name with the same direction, a fitting type and a
    // value inside the block. The first entry that fails ends the matching.
    for (const auto& entry : entries) {
        SimbrookItem* item = findItemByName(entry.name.c_str());
        if (!matches || !item || item->input != entry.input || !item->fitsCode(entry.typeCode) ||
            !entry.inBlock) {
            matches = false;
            break;
        }
        item->takeEntry(entry.offset, entry.input, entry.typeCode);
    }
    // The check in the other direction: an item that no entry claimed still has offset -1. With
    // entries A and B and items A, B and C, item C causes the mismatch. So does a second item of
    // the same name, since findItemByName returns the first.
    for (const auto& item : items_)
        matches = matches && item->offset >= 0;
    if (!matches) {
        reportError(mismatchText, request);
        deactivate();
        return;
    }
    // Makes the first timed exchange look at the inputs again unless the block's counter is itself
    // 0.
    deliveredCycle_ = 0;
    pushAllInputs();
    if (!isConnected())
        return; // a method run by the first delivery disconnected
    SimbrookExchangeTimers::join(*this, updateInterval_);
    EventCtl::registerCoupledObject(*this, getEventCtl());
}

// Can be called in any state, including a half-opened one, and activate uses it that way. data_
// points into the block and is cleared with it. A running exchange keeps block and mutex alive
// through its own references.
void NwSimbrookInterface::deactivate() {
    mutex_.reset();
    const bool wasMapped = block_ != nullptr;
    block_.reset();
    data_ = nullptr;
    if (wasMapped)
        invalidateIcon();
    SimbrookExchangeTimers::leave(*this);
    EventCtl::unregisterCoupledObject(*this);
}

void NwSimbrookInterface::releaseConnection() {
    if (isConnected())
        deactivate();
}

void NwSimbrookInterface::readDirectory() {
    // Opened only to read the directory: the block goes again, the exchange does not start.
    struct OpenedHere {
        NwSimbrookInterface& coupling;
        bool opened;
        ~OpenedHere() {
            if (!opened)
                return;
            coupling.mutex_.reset();
            coupling.block_.reset();
            coupling.data_ = nullptr;
        }
    } scope{*this, !isConnected()};
    // scope noted beforehand whether a connection existed. Its destructor runs on every return
    // below and drops just what was opened here, so an existing connection survives. No timer was
    // joined, so deactivate is not needed.
    if (scope.opened)
        openSharedMemory(nullptr);
    if (!block_ || mutexNameLength_ == 0)
        return;
    // Items that the directory does not list keep offset -1 and are skipped by the exchange.
    // Pending outputs are dropped as well.
    for (const auto& item : items_) {
        item->offset = -1;
        item->pendingWrite = false;
    }
    SimbrookDirectory::Header header;
    SimbrookDirectory::readHeader(block_->data(), block_->size(), header);
    std::vector<SimbrookDirectory::Entry> entries;
    SimbrookDirectory::readEntries(block_->data(), block_->size(), header, entries);
    for (const auto& entry : entries) {
        SimbrookItem* item = findItemByName(entry.name.c_str());
        // The new item gets its name before the next entry is looked up. A later entry whose name
        // differs only in case therefore lands on the same item and replaces what it took.
        if (!item) {
            items_.push_back(std::make_unique<SimbrookItem>());
            item = items_.back().get();
            item->name = entry.name;
        }
        item->takeEntry(entry.offset, entry.input, entry.typeCode);
        // An entry whose value lies outside the block is never read or written.
        if (!entry.inBlock)
            item->offset = -1;
    }
}

// Exchange

bool NwSimbrookInterface::lockSharedMemory() {
    // Needs mutex_ to be set, which the callers check. When every wait times out, the caller is
    // held up for about 10 times 500 milliseconds, or 5 seconds. After true the caller must
    // release the mutex.
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        const NamedMutex::Wait wait = mutex_->wait(lockWaitMilliseconds);
        if (wait == NamedMutex::Wait::acquired)
            return true;
        // A holder that ended left half-written values: this wait fails, and the mutex goes
        // back so that the next wait, here or in the other program, can have it.
        if (wait == NamedMutex::Wait::abandoned)
            mutex_->release();
    }
    const std::string line = getPath().value_or(getName()) + ": " + cannotLockText;
    consoleWriteLine(line.c_str(), consoleMessage);
    return false;
}

void NwSimbrookInterface::deliver(const SimbrookItem& item, const TransientObject& value) {
    NwObj* target = item.control.resolveObject(location());
    MethodCore* method = nullptr;
    // Classes are compared exactly, so an object of a class derived from NwData or Method does not
    // count as one. A variable gets the value at once, while a method is queued. The path is tried
    // as a method name only when it leads to no object.
    if (target && target->getClass() == NwData::Class()) {
        static_cast<NwData*>(target)->assignValue(value);
        return;
    }
    if (target && target->getClass() == Method::Class())
        method = &static_cast<Method*>(target)->core();
    else if (!target)
        method = item.control.resolveMethod(location(), this);
    if (!method) {
        const std::string path = item.control.getPath().value_or("");
        const std::string self = getPath().value_or(getName());
        ResMessage::loadUtf8With3(controlMissingMessage, MsgArg::fromString(controlKindText),
                                  MsgArg::fromString(path.c_str()),
                                  MsgArg::fromString(self.c_str()))
            .reportErrorUtf8();
        return;
    }
    TransientObject* alias = TransientObject::allocate();
    alias->setString(item.alias.getText());
    // The call runs later, while the caller reuses its value for the next item, so the queue needs
    // a copy of its own.
    TransientObject* copy = TransientObject::allocate();
    copy->assign(value);
    TransientObject* const arguments[] = {alias, copy};
    Interpreter::queueCallWithArgs(*method, this, nullptr, arguments);
}

void NwSimbrookInterface::runQueuedCalls() {
    if (Interpreter::executionPending())
        Interpreter::runPending();
}

// Reads each item that has an offset, changed or not, but delivers only inputs with a control.
// This gives the controls their starting values.
void NwSimbrookInterface::pushAllInputs() {
    if (!data_ || !mutex_ || !lockSharedMemory())
        return;
    // The queued methods may call deactivate, which empties mutex_ and block_. These references
    // keep both alive until the release at the end.
    const std::shared_ptr<NamedMutex> held = mutex_;
    const std::shared_ptr<SharedMemoryBlock> block = block_;
    TransientObject value;
    for (const auto& item : items_) {
        if (item->offset < 0)
            continue;
        item->readFromMemory(data_, value);
        if (item->input && !item->control.isVoid())
            deliver(*item, value);
    }
    runQueuedCalls();
    held->release();
}

void NwSimbrookInterface::exchange() {
    if (!data_ || !mutex_)
        return;
    // Taken before the lock, so time spent waiting for the mutex counts as access time. A cycle
    // that fails to lock is not counted at all.
    const auto start = std::chrono::steady_clock::now();
    if (!lockSharedMemory())
        return;
    const std::shared_ptr<NamedMutex> held = mutex_;
    const std::shared_ptr<SharedMemoryBlock> block = block_;
    cycle_ = SimbrookDirectory::cycle(block->data());
    // An unchanged counter skips the inputs, but outputs are still written. Comparing for
    // inequality also handles the wrap of the 16-bit counter from 65535 to 0.
    if (cycle_ != deliveredCycle_) {
        TransientObject value;
        for (const auto& item : items_)
            if (item->input && !item->control.isVoid() && item->offset >= 0 &&
                item->readFromMemory(data_, value))
                deliver(*item, value);
        // Set before the methods run: if one of them reconnects, activate resets it to 0, and an
        // assignment afterwards would overwrite that.
        deliveredCycle_ = cycle_;
        runQueuedCalls();
    }
    // The methods run may have disconnected: the outputs then stay in the caches.
    if (block_ == block)
        for (const auto& item : items_)
            if (!item->input && item->offset >= 0 && item->pendingWrite)
                item->writeToMemory(data_);
    // Released through held, because after the methods ran mutex_ may be empty or belong to a new
    // connection. The other program has to wait for the mutex while those methods run.
    held->release();
    ++accessCount_;
    accessMilliseconds_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string NwSimbrookInterface::statisticsLine() const {
    // Also keeps the division below from dividing by zero. Four accesses taking 10 milliseconds in
    // total give "= 4, Time Per Access = 2.5ms".
    if (accessCount_ == 0)
        return {};
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%llu, Time Per Access = %g",
                  static_cast<unsigned long long>(accessCount_),
                  accessMilliseconds_ / static_cast<double>(accessCount_));
    return std::string(getName()) + ": Shared Memory Accesses = " + numbers + "ms";
}

bool NwSimbrookInterface::handleMenuCommand(std::int32_t command) {
    if (command == activateCommand) {
        // No request stands behind a menu command, so failures appear in boxes.
        activate(nullptr);
        return true;
    }
    if (command == deactivateCommand) {
        deactivate();
        return true;
    }
    return NwIcon::handleMenuCommand(command);
}

void NwSimbrookInterface::updateDisplay(const DrawRecord& record) {
    // The base class draws first, so that the mark lies on top of what it painted.
    NwIcon::updateDisplay(record);
    if (!record.dc || !isConnected())
        return;
    if (const auto rect = getIconRect(true))
        drawActiveMark(*record.dc, rect->left, rect->top, rect->right - rect->left);
}

void NwSimbrookInterface::drawActiveMark(DeviceContext& context, std::int32_t left,
                                         std::int32_t top, std::int32_t size) const {
    if (!isConnected())
        return;
    context.setPen(0, 1, 0x000000);
    context.setBrush(0x00FF00);
    // With left 100, top 50 and size 32 the circle fills the square from (132, 50) to (164, 82),
    // directly right of the icon.
    context.ellipse(left + size, top, left + 2 * size, top + size);
}
