// The block "Interpreter" of a model file: the parked chains ("Suspended", "Sleeping"), the
// levels ("ContextStack"), whether work was pending ("Running") and the watch expressions. On
// reading, the wake-up events the controllers read find their chains again and the frames that
// wait for a condition watch it again; what cannot be bound is reported once the model is read
// (8499), and chains of another file version are dropped (8500).
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/ExecutionLevel.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/HaltsAside.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/SleepTimers.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/script/WatchList.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Cell = ByteCode::Cell;

namespace StateKey {
enum : std::int32_t {
    dash = 1,
    expressionsForMethod,
    interpreter,
    contextStack,
    suspended,
    sleeping,
    interrupted,
    running,
    errorFormulaStop,
    expressions,
    platform32,
};
} // namespace StateKey

constexpr std::uint32_t chainsNotLoaded = 8499;
constexpr std::uint32_t chainsOfOlderVersion = 8500;
constexpr std::uint32_t cannotRearmSuspended = 8130;
constexpr int sleepAfterLoad = 100; // milliseconds

// How the last block read ended.
enum LoadState : int {
    loadedNothingSpecial = 0,
    loadedRunning = 1,
    loadFailed = -1,
    loadedOtherVersion = -2,
};

int loadState = loadedNothingSpecial;
// The root of the last level read that had one: its chain goes on once the model is read.
CallFrame* chainToReopen = nullptr;
bool stopOnFormulaErrors = false;

// A wake-up event that a controller read, waiting for the chain it wakes.
struct LoadedWakeup {
    EventRecord* record;
    EventCtl* controller;
    std::uint64_t rootNumber;
};

std::vector<LoadedWakeup>& loadedWakeups() {
    static std::vector<LoadedWakeup> wakeups;
    return wakeups;
}

// The sleeping entries read, with the saved number of their controller (0 for none).
struct SleepingRead {
    IntpBufferListEntry* entry;
    std::uint64_t controllerNumber;
};

std::vector<SleepingRead>& sleepingRead() {
    static std::vector<SleepingRead> entries;
    return entries;
}

// Suspended entries whose frames stood woken in a level's queue when saved: they watch
// nothing until they have checked their condition again.
std::vector<IntpBufferListEntry*>& wokenRead() {
    static std::vector<IntpBufferListEntry*> entries;
    return entries;
}

void debugText(const char* text) {
    consoleWrite(text, consolePrint);
}

CallFrame* savedFrame(std::uint64_t number) {
    auto* frame = static_cast<CallFrame*>(
        ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::frame));
    if (!frame && number != 0)
        reportMissingRelocation(number);
    return frame;
}

// The wake-up read for the chain of the root; it leaves the list.
EventRecord* claimWakeup(const CallFrame* root, EventCtl*& controller) {
    std::vector<LoadedWakeup>& wakeups = loadedWakeups();
    for (std::size_t i = wakeups.size(); i-- > 0;) {
        if (savedFrame(wakeups[i].rootNumber) != root)
            continue;
        EventRecord* record = wakeups[i].record;
        controller = wakeups[i].controller;
        wakeups[i] = wakeups.back();
        wakeups.pop_back();
        return record;
    }
    return nullptr;
}

// Binds the claimed event to the entry and puts it back into its controller's list.
bool bindWakeup(IntpBufferListEntry& entry, EventRecord* record, EventCtl& controller) {
    record->resolveLoadedLinks();
    record->parameter.pointer = &entry;
    if (!controller.insertReadEvent(record))
        return false;
    entry.timeout = record;
    return true;
}

bool synchronousChainRuns() {
    for (std::size_t i = 0; i < Interpreter::levelCount(); ++i) {
        const ExecutionLevel& level = Interpreter::levelAt(i);
        if (level.root && level.root->mode() == CallFrame::modeSynchronous)
            return true;
        for (const CallFrame* queued : level.queued)
            if (queued->mode() == CallFrame::modeSynchronous)
                return true;
    }
    return false;
}

void writeParkedList(ObjFileWriter& writer, const char* keyword, const IntpBufferList& list,
                     bool withController) {
    if (!list.head())
        return;
    writer.beginBlock(keyword);
    for (const IntpBufferListEntry* entry = list.head(); entry; entry = entry->next) {
        if (withController && entry->controller) {
            writer.writeKeyword("Ectl");
            writer.writeObjectRef(entry->controller);
        }
        Interpreter::writeCallChain(writer, entry->root);
    }
    writer.endBlock();
}

void writeResumeQueue(ObjFileWriter& writer, const ResumeQueue& queue, const char* keyword) {
    for (const ResumeItem& item : queue.unread()) {
        writer.writeKeyword(keyword);
        // A frame parked on the suspended list is written there in full.
        if (item.frame->suspendedEntry()) {
            writer.writeObjectRef(item.root->savedIdentity());
            writer.writeObjectRef(item.frame->savedIdentity());
            writer.writeSpacedInt(item.priority);
        } else {
            writer.writeSpacedInt(0);
            Interpreter::writeCallChain(writer, item.root);
        }
    }
}

void writeLevel(ObjFileWriter& writer, const ExecutionLevel& level) {
    Interpreter::writeCallChain(writer, level.root);
    if (!level.queued.empty()) {
        writer.beginBlock("Scheduled");
        for (const CallFrame* frame : level.queued)
            Interpreter::writeFrameState(*frame, writer);
        writer.endBlock();
    }
    writeResumeQueue(writer, level.priority, "Reactivated");
    writeResumeQueue(writer, level.wakeups, "Awakening");
}

void writeWatchExpressions(ObjFileWriter& writer) {
    writer.beginBlock("Expressions");
    for (const std::string& text : WatchExpressions::global()) {
        writer.writeKeyword("-");
        writer.writeString(text.c_str());
    }
    writer.endBlock();
}

// The block of parked entries into the list, in the order of the file.
bool readParkedList(ObjFileReader& reader, bool suspended) {
    reader.consumeKeyword();
    std::vector<IntpBufferListEntry*> read;
    bool complete = true;
    while (reader.nextBlockKeyword()) {
        std::uint64_t controllerNumber = 0;
        if (!suspended && std::string_view(reader.peekKeyword()) == "Ectl") {
            reader.consumeKeyword();
            controllerNumber = reader.readHex64();
        }
        CallFrame* root = nullptr;
        if (!Interpreter::readCallChain(reader, root) || !root) {
            complete = false;
            reader.skipRestOfBlock();
            break;
        }
        IntpBufferListEntry* entry = IntpBufferListEntry::take(root, root->innermost());
        if (!suspended) {
            // Known at once: a model that is dropped unread ends the chain with its controller.
            entry->controller = dynamic_cast<EventCtl*>(
                controllerNumber <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                    ? ObjFileReader::lookupSavedObject(static_cast<int>(controllerNumber), true)
                    : nullptr);
            if (!entry->controller && controllerNumber != 0)
                reportMissingRelocation(controllerNumber);
            sleepingRead().push_back({entry, controllerNumber});
        }
        read.push_back(entry);
    }
    for (auto entry = read.rbegin(); entry != read.rend(); ++entry)
        Interpreter::adoptParked(*entry, suspended);
    return complete;
}

bool readResumeItem(ObjFileReader& reader, ResumeQueue& queue) {
    reader.consumeKeyword();
    const std::uint64_t rootNumber = reader.readHex64();
    ResumeItem item;
    if (rootNumber != 0) {
        item.root = savedFrame(rootNumber);
        item.frame = savedFrame(reader.readHex64());
        item.priority = reader.readInt();
        IntpBufferListEntry* entry = nullptr;
        for (IntpBufferListEntry* e = Interpreter::suspendedList().head(); e && item.frame;
             e = e->next)
            if (e->frame == item.frame)
                entry = e;
        if (!item.root || !entry)
            return false;
        wokenRead().push_back(entry);
    } else {
        if (!Interpreter::readCallChain(reader, item.root) || !item.root)
            return false;
        item.frame = item.root->innermost();
    }
    queue.append(item);
    Interpreter::countLiveChains(1);
    Interpreter::setExecutionPending();
    return true;
}

bool readLevel(ObjFileReader& reader, ExecutionLevel& level) {
    CallFrame* root = nullptr;
    if (!Interpreter::readCallChain(reader, root))
        return false;
    level.root = root;
    if (root) {
        Interpreter::countLiveChains(1);
        chainToReopen = root;
    }
    if (std::string_view(reader.peekKeyword()) == "Scheduled") {
        reader.consumeKeyword();
        while (reader.nextBlockKeyword()) {
            CallFrame* frame = Interpreter::readQueuedFrame(reader);
            if (!frame) {
                reader.skipRestOfBlock();
                return false;
            }
            level.queued.push_back(frame);
            Interpreter::countLiveChains(1);
            Interpreter::setExecutionPending();
        }
    }
    for (;;) {
        const std::string_view keyword = reader.peekKeyword();
        if (keyword == "Reactivated") {
            if (!readResumeItem(reader, level.priority))
                return false;
        } else if (keyword == "Awakening") {
            if (!readResumeItem(reader, level.wakeups))
                return false;
        } else {
            // Observer calls are not kept by this system: they run as queued calls.
            return keyword != "Obs";
        }
    }
}

bool readContextStack(ObjFileReader& reader) {
    reader.consumeKeyword();
    if (Interpreter::levelCount() > 1) {
        // A chain runs already: the saved levels are not taken.
        reader.skipRestOfBlock();
        return true;
    }
    // The first level is the base; each further one is read aside and pushed unless empty.
    bool base = true;
    while (reader.nextBlockKeyword()) {
        ExecutionLevel read;
        if (!readLevel(reader, base ? Interpreter::topLevel() : read)) {
            reader.skipRestOfBlock();
            return false;
        }
        if (base) {
            base = false;
            continue;
        }
        if (!read.root && !read.hasQueuedWork()) {
            debugText("Empty context skipped.\n");
            continue;
        }
        Interpreter::pushEmptyLevel();
        ExecutionLevel& top = Interpreter::topLevel();
        top.root = read.root;
        read.wakeups.moveUnreadTo(top.wakeups);
        read.priority.moveUnreadTo(top.priority);
        top.queued.swap(read.queued);
    }
    return true;
}

void readWatchExpressions(ObjFileReader& reader) {
    reader.consumeKeyword();
    NwObj* method = nullptr;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = MethodLanguageStatics::interpreterKeywords.find(keyword);
        if (id == StateKey::dash) {
            reader.consumeKeyword();
            const char* text = reader.readString();
            if (text && *text)
                WatchExpressions::add(text, method);
        } else if (id == StateKey::expressionsForMethod) {
            reader.consumeKeyword();
            const std::uint64_t number = reader.readHex64();
            auto* found = dynamic_cast<Method*>(
                number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                    ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                    : nullptr);
            if (found)
                method = found;
            else
                reportMissingRelocation(number);
        } else {
            reader.skipKeyword();
        }
    }
}

// A file of another version: its chains are not read, and when it held any the user is told.
void skipState(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = MethodLanguageStatics::interpreterKeywords.find(keyword);
        if (id == StateKey::suspended || id == StateKey::sleeping) {
            loadState = loadedOtherVersion;
        } else if (id == StateKey::contextStack) {
            reader.consumeKeyword();
            while (reader.nextBlockKeyword()) {
                // Only an empty chain is an empty level.
                if (std::string_view(reader.peekKeyword()) != "CallChain") {
                    loadState = loadedOtherVersion;
                    reader.skipValue();
                    continue;
                }
                reader.consumeKeyword();
                while (reader.nextBlockKeyword()) {
                    loadState = loadedOtherVersion;
                    reader.skipValue();
                }
            }
            continue;
        } else if (id == StateKey::errorFormulaStop) {
            stopOnFormulaErrors = true;
        } else if (id == StateKey::expressions) {
            readWatchExpressions(reader);
            continue;
        }
        reader.skipValue();
    }
}

// The instruction before the program counter, where a suspended frame's waituntil stands.
Cell* waitInstruction(CallFrame& frame) {
    const ByteCode& code = *frame.method().code();
    if (code.isShared() || frame.pc() <= code.cells() || frame.pc() > code.cellsEnd())
        return nullptr;
    const auto end = static_cast<std::size_t>(frame.pc() - code.cells());
    std::size_t at = 0;
    for (std::size_t next = code.nextInstruction(at); next < end; next = code.nextInstruction(at))
        at = next;
    if (code.nextInstruction(at) != end)
        return nullptr;
    const int opcode = ByteCode::opcodeOf(code.cells()[at]);
    return opcode == static_cast<int>(Opcode::WaitUntil) ||
                   opcode == static_cast<int>(Opcode::WaitUntilWithTimeout)
               ? code.cells() + at
               : nullptr;
}

// The frame watches its condition again, and a time limit's event is bound again.
bool rearmSuspended(CallFrame& frame, IntpBufferListEntry& entry) {
    Cell* instruction = waitInstruction(frame);
    if (!instruction)
        return false;
    Cell* behindPaths = frame.pc();
    frame.setPc(instruction + 1);
    const bool limited =
        ByteCode::opcodeOf(*instruction) == static_cast<int>(Opcode::WaitUntilWithTimeout);
    if (limited)
        frame.nextCell();
    WatchList& watched = WatchList::shared();
    if (!watched.watchPaths(frame) || watched.pairs().empty() || frame.pc() != behindPaths) {
        watched.clear();
        frame.setPc(instruction);
        return false;
    }
    entry.controller = frame.location() ? frame.location()->getEventCtl() : nullptr;
    watched.observeBy(frame);
    if (limited) {
        EventCtl* controller = nullptr;
        EventRecord* record = claimWakeup(entry.root, controller);
        if (record && bindWakeup(entry, record, *controller)) {
            entry.controller = controller;
            // As the instruction left it: behind the jump back to the condition.
            entry.timeoutTarget = ByteCode::pointerOf<Cell>(frame.pc()[3]);
        } else if (!record) {
            debugText("Missing MethWakeup event for timeout.\n");
        }
    }
    return true;
}

} // namespace

void Interpreter::noteLoadedWakeup(EventRecord* record, EventCtl& controller,
                                   std::uint64_t rootNumber) {
    loadedWakeups().push_back({record, &controller, rootNumber});
}

void Interpreter::freeLoadedWakeups() {
    for (const LoadedWakeup& wakeup : loadedWakeups()) {
        wakeup.record->resolveLoadedLinks();
        wakeup.record->discardAndFree();
    }
    loadedWakeups().clear();
}

void Interpreter::writeState(ObjFileWriter& writer) {
    writer.beginBlock("Interpreter");
    if (!synchronousChainRuns()) {
        writeParkedList(writer, "Suspended", suspendedList(), false);
        writeParkedList(writer, "Sleeping", sleepingList(), true);
        writer.beginBlock("ContextStack");
        for (std::size_t i = 0; i < levelCount(); ++i)
            writeLevel(writer, levelAt(i));
        writer.endBlock();
        if (executionPending() && halt() == Halt::none)
            writer.writeKeyword("Running");
    }
    if (stopOnFormulaErrors)
        writer.writeKeyword("ErrorFormulaStop");
    writeWatchExpressions(writer);
    writer.endBlock();
}

std::vector<ObjLink*> Interpreter::collectAccessObjectLinks() {
    std::vector<ObjLink*> links;
    for (CallFrame* frame : liveFrames()) {
        ValueStack& values = frame->values();
        for (std::uint32_t slot = values.count(); slot-- > 0;) {
            TransientObject* value = values[slot];
            if (value->getKind() != TransientObject::kindAccess || !value->getPointer())
                continue;
            auto* object = static_cast<TolvaneObject*>(value->getPointer());
            if (object->isKindOf(PE_Stack::Class()))
                links.push_back(object->getObjLink());
        }
    }
    return links;
}

void Interpreter::readState(ObjFileReader& reader, bool onlyObjects) {
    // Objects joining the open model leave its settings and its chains as they are.
    if (!onlyObjects) {
        stopOnFormulaErrors = false;
        loadState = loadedNothingSpecial;
        chainToReopen = nullptr;
        HaltsAside::forgetRead();
    }
    sleepingRead().clear();
    wokenRead().clear();
    if (std::string_view(reader.peekKeyword()) != "Interpreter") {
        freeLoadedWakeups();
        return;
    }
    reader.consumeKeyword();
    if (onlyObjects || reader.majorVersion() != 18 || reader.minorVersion() != 0) {
        skipState(reader);
        freeLoadedWakeups();
        return;
    }
    bool readable = true;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readable) {
            reader.skipValue();
            continue;
        }
        const std::int32_t id = MethodLanguageStatics::interpreterKeywords.find(keyword);
        switch (id) {
        case StateKey::contextStack:
            readable = readContextStack(reader);
            break;
        case StateKey::suspended:
        case StateKey::sleeping:
            readable = readParkedList(reader, id == StateKey::suspended);
            break;
        case StateKey::running:
            reader.consumeKeyword();
            loadState = loadedRunning;
            break;
        case StateKey::errorFormulaStop:
            reader.consumeKeyword();
            stopOnFormulaErrors = true;
            break;
        case StateKey::expressions:
            readWatchExpressions(reader);
            break;
        case StateKey::platform32:
            reader.skipValue();
            break;
        default:
            reader.skipKeyword();
            readable = false;
            break;
        }
    }
    // A block cut short loses what followed.
    if (!readable || reader.textEnded())
        loadState = loadFailed;
    rebindSleepingAfterLoad();
    if (suspendedCount() > 0)
        rearmSuspendedAfterLoad();
    if (!loadedWakeups().empty()) {
        debugText("There are orphaned MethWakeup events.\n");
        loadState = loadFailed;
    }
    freeLoadedWakeups();
}

void Interpreter::rebindSleepingAfterLoad() {
    for (const SleepingRead& read : sleepingRead()) {
        IntpBufferListEntry& entry = *read.entry;
        if (read.controllerNumber == 0) {
            // A sleep on the wall clock goes on a moment after the model is read.
            SleepTimers::start(entry, sleepAfterLoad);
            continue;
        }
        EventCtl* controller = nullptr;
        EventRecord* record = claimWakeup(entry.root, controller);
        if (!record || !bindWakeup(entry, record, *controller)) {
            debugText("Missing MethWakeup event for wait-statement.\n");
            loadState = loadFailed;
            continue;
        }
        entry.controller = controller;
    }
    sleepingRead().clear();
}

void Interpreter::rearmSuspendedAfterLoad() {
    // Every object has been read: the paths that waiting frames hold in their variables must
    // name their objects before the conditions that start at them are watched again.
    PathVar::relocatePending();
    std::vector<IntpBufferListEntry*> failed;
    for (IntpBufferListEntry* entry = suspendedList().tail(); entry; entry = entry->previous) {
        CallFrame& frame = *entry->frame;
        frame.setSuspendedEntry(entry);
        const bool woken =
            std::find(wokenRead().begin(), wokenRead().end(), entry) != wokenRead().end();
        if (!woken && !rearmSuspended(frame, *entry))
            failed.push_back(entry);
    }
    wokenRead().clear();
    for (IntpBufferListEntry* entry : failed) {
        // The chain runs again to report that it cannot go on waiting.
        CallFrame* frame = entry->frame;
        dropWaitState(*frame);
        frame->raiseError(cannotRearmSuspended);
        resumeChainLater(frame);
    }
}

namespace {

// A chain saved while it stood halted in the debugger halts there again once it runs: its frame
// goes back before the statement end it halted behind, on the halt list.
void haltAgain(CallFrame& frame) {
    if (frame.kind() == CallFrame::kindFormula || frame.failed() || !frame.method().isCompiled())
        return;
    const ByteCode& code = *frame.method().code();
    ByteCode::Cell* pc = frame.pc();
    if (pc > code.cells() && pc <= code.cellsEnd() &&
        code.cellKinds()[pc - 1 - code.cells()] == ByteCode::cellPlain) {
        const int opcode = ByteCode::opcodeOf(pc[-1]);
        if (opcode >= static_cast<int>(Opcode::EndStatement) &&
            opcode <= static_cast<int>(Opcode::EndStatementAtBreakpoint))
            frame.setPc(pc - 1);
    }
    HaltPoints::add(frame);
}

} // namespace

void Interpreter::finishStateLoad() {
    const int state = loadState;
    CallFrame* reopen = chainToReopen;
    loadState = loadedNothingSpecial;
    chainToReopen = nullptr;
    if (state != loadedNothingSpecial && state != loadedRunning)
        HaltsAside::forgetRead();
    if (state == loadFailed) {
        ResMessage::loadUtf8(chainsNotLoaded).showErrorUtf8();
        // The run cannot go on without the chains: it has to start afresh.
        if (NwObjFolder* root = NwObjFolder::rootFolder())
            root->visitWith([](NwObj* object) {
                if (auto* controller = dynamic_cast<EventCtl*>(object))
                    controller->setFlag(EventCtl::flagNeedsReset, true);
                return true;
            });
        // Nothing read may run before that: neither the parked chains nor the queued calls.
        discardSuspended(nullptr);
        discardPending();
        return;
    }
    if (state == loadedOtherVersion) {
        ResMessage::loadUtf8(chainsOfOlderVersion).showBoxUtf8(buttonsOk, iconWarning);
        return;
    }
    // Methods halted aside halt again, whether the chain above them ran on or was halted too.
    if (CommandLineOptions::noMessageBox())
        HaltsAside::forgetRead();
    else
        HaltsAside::setAsideAsRead();
    if (!reopen)
        return;
    setExecutionPending();
    if (state != loadedRunning && !CommandLineOptions::noMessageBox())
        haltAgain(*reopen->innermost());
}
