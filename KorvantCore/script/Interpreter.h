// The interpreter: runs compiled method code and decides when each call made from outside
// running code runs. Every chain that starts independently runs on a level of its own above the
// level it was queued on. A call queued on the running chain's level interrupts it: the call runs
// to its end first, then the interrupted chain goes on with its next instruction. Calls queued
// on a level run last queued first; controls of objects being created, deleted or connected keep
// their own places; calls for after the running chain go to the level below it. A call made
// during a deletion keeps the object whose deletion started: a deletion control that answered
// false refuses the deletion, and the last such call finishes it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/DebuggerSwitches.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class EventCtl;
class EventRecord;
struct ExecutionLevel;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class IntpBufferList;
class IntpBufferListEntry;
struct MemberAccess;
class Method;

class KORVANT_CORE_API Interpreter {
public:
    using Arguments = std::vector<TransientObject*>;
    // Arguments that the frame copies into its own list: a caller with them at hand, such as a
    // sensor queueing its control, needs no list of its own.
    using ArgumentView = std::span<TransientObject* const>;

    // Whether a method execution stands halted in the debugger, and why.
    enum class Halt {
        none,
        halted,  // at a breakpoint or a step
        byError, // at a run-time error
    };

    // Queue operations; each frame takes over its arguments and counts as a live chain. Those
    // that check the limit give the frame error 8572 once the live chains exceed it: the frame
    // stays queued and is reported instead of run when its turn comes.
    // Pushed on the running chain's level, interrupting it.
    static CallFrame* queueCall(MethodCore& method, TolvaneObject* self,
                                TolvaneObject* trigger = nullptr);
    static CallFrame* queueCallWithArgs(MethodCore& method, TolvaneObject* self,
                                        TolvaneObject* trigger, ArgumentView arguments);
    // At the bottom of the running chain's level: after everything queued there.
    static CallFrame* queueCallWithArgsFirst(MethodCore& method, TolvaneObject* self,
                                             TolvaneObject* trigger, ArgumentView arguments);
    // Pushed on the level below the running chain: runs once that chain has ended.
    static CallFrame* queueCallWithArgsAfterChain(MethodCore& method, TolvaneObject* self,
                                                  TolvaneObject* trigger, ArgumentView arguments);
    // At the bottom of the level below the running chain.
    static CallFrame* queueCallLast(MethodCore& method, TolvaneObject* self,
                                    TolvaneObject* trigger = nullptr);
    static CallFrame* queueCallWithArgsLast(MethodCore& method, TolvaneObject* self,
                                            TolvaneObject* trigger, Arguments arguments);
    // Controls, not counted against the limit. A new object's ConstructorCtrl goes to the
    // bottom of the running chain's level.
    static CallFrame* queueConstructorControl(MethodCore& method, TolvaneObject* object,
                                              Arguments arguments);
    // DestructorCtrl or PermitDeleteCtrl: the frame keeps the object whose deletion started.
    // A connector's control goes above the deletion controls at the bottom, any other to the
    // bottom.
    static CallFrame* queueDeletionControl(MethodCore& method, TolvaneObject* object);
    // ConnectCtrl: below the constructor controls at the top; during a deletion it keeps the
    // object whose deletion started.
    static CallFrame* queueConnectControl(MethodCore& method, TolvaneObject* object,
                                          TolvaneObject* other, Arguments arguments);
    // The queue operation of the form.
    static CallFrame* queueControl(CallFrame::Form form, MethodCore& method, TolvaneObject* self,
                                   TolvaneObject* trigger, Arguments arguments);

    // Chains queued, running or started and not ended; the limit is 10000 unless set.
    static std::int32_t liveChains();
    static std::int32_t callChainLimit();
    static void setCallChainLimit(std::int32_t limit);
    // Whether work may be queued: set by the queue operations, cleared when nothing is found.
    static bool executionPending();

    // The calls queued on all levels, the base level's first, each level's from the bottom.
    static std::size_t pendingCount();
    static CallFrame* pendingAt(std::size_t index);

    // The end of a call with the method's result: the frame leaves the queue and is freed. A
    // deletion call that answered false refuses the deletion of its root; the root is no longer
    // busy with it, and the last such call finishes the root's deletion.
    static void finishCall(CallFrame* frame, const TransientObject& result);
    // Drops every queued call without running it; deletions go on as if the calls had ended.
    static void discardPending();
    // The same for the queued calls of one method, whose core goes away. Parked chains that run
    // it end too, but for a sleeping method called by another: that one goes on after the call.
    static void discardCallsOf(const MethodCore& method);

    // Parked methods. A parked frame does not count as a live chain until it is woken.
    // Parks the current frame on the sleeping list: its level goes, other work runs. Answers
    // the entry, which the caller gives its wake-up.
    static IntpBufferListEntry* parkForWakeup();
    // The entry's wake-up has come: its chain gets a level again and goes on from the parked
    // frame. Nothing for an entry no longer parked.
    static void resumeSleeping(IntpBufferListEntry* entry);
    // Ends the chains that sleep until a wake-up of the controller, which drops those events.
    static void discardSleeping(const EventCtl* controller);
    static std::size_t sleepingCount();
    // Parks the current frame on the suspended list until an attribute it watches changes (a
    // frame that parks again keeps its entry). Answers the entry, which the caller registers as
    // the observer.
    static IntpBufferListEntry* parkForCondition();
    // A watched attribute changed: the frame stops watching and is queued to re-check its
    // condition before anything else runs, interrupting the running chain.
    static void wakeSuspended(IntpBufferListEntry* entry);
    // The current frame found its condition true: it leaves the level and waits in the priority
    // queue of the level below, behind the frames of higher or equal priority.
    static void requeueWithPriority(std::int32_t priority);
    // The time limit of a waituntil has come first: the frame stops waiting, its waitExpired
    // becomes true and it goes on behind the statement.
    static void timeoutFired(IntpBufferListEntry* entry);
    // Ends the frame's waiting: observers unregistered, entry off the suspended list, its time
    // limit cancelled.
    static void dropWaitState(CallFrame& frame);
    // The user opens a frame suspended by its condition in the debugger: it leaves its wait
    // (observers, entry, time limit), its chain gets a level on top again and the frame stands
    // halted where it waits, an ordinary halted chain; going on checks the condition again and
    // waits anew while it does not hold.
    static void resumeHalted(IntpBufferListEntry& entry);
    // The halted frame, opened so and not gone on since, is woken instead: it checks its
    // condition once the run goes on.
    static void wakeHaltedFrame();
    // Ends the suspended chains; with a controller only those of methods it serves.
    static void discardSuspended(const EventCtl* controller);
    static std::size_t suspendedCount();
    // The level stack for the debugger's pages: the base level at 0, the running chain's on top.
    static std::size_t levelCount();
    static const ExecutionLevel& levelAt(std::size_t index);
    // The parked methods, newest first, for the debugger's pages.
    static const IntpBufferList& suspendedList();
    static const IntpBufferList& sleepingList();
    // How many methods may be parked at once on each list; 5000 unless set.
    static std::int32_t suspendedLimit();
    static void setSuspendedLimit(std::int32_t limit);

    // Where the debugger stops a method; toggled by the user interface's command ids.
    static DebuggerSwitches& debuggerSwitches();
    // Carries out a debugger command of the user interface; false for an id it does not know.
    static bool executeDebuggerCommand(std::int32_t command);
    // A method started at once by native code (a formula, the facade, the C interface) runs
    // somewhere on the execution stack: a halt then needs a modal debugger.
    static bool inProtectedExecution();

    static Halt halt();
    // The debugger halts the running call there.
    static void haltExecution(Halt kind);
    // Ends the execution halted in the debugger: its call is dropped unfinished. A chain a
    // native caller waits for ends at once instead, without running another statement, and the
    // caller gets its result back.
    static void endHaltedExecution();

    // Stops the current frame with the message of the string table; nothing when no frame is
    // current. While a comparison for other code runs, the text is kept as its pending error.
    static void raiseErrorId(std::uint32_t id);
    static void raiseMessage(const char* text);
    // An error that native code finds while a method runs: the running method fails with the
    // text; with none running, an active simulation run stops; otherwise nothing happens.
    static void raiseErrorText(const char* text);
    // A comparison made for code outside the interpreter: no method is current, and an error
    // raised meanwhile only becomes pending. Answers the frame to restore.
    static CallFrame* beginComparison();
    static bool comparisonErrorPending();
    // Frees the pending error and makes the saved frame current again.
    static void restoreCurrentFrame(CallFrame* saved);
    // The name of the built-in function being called; "<?>" when none is known.
    static const char* currentFunctionName();
    static void setCurrentFunctionName(const char* name);

    // The frame whose method runs now; null outside methods.
    static CallFrame* currentFrame();
    static void setCurrentFrame(CallFrame* frame);
    // Raised while a formula is evaluated or statements with side effects are forbidden: members
    // that change the model refuse then (8518).
    static bool statementsForbidden();
    static void setStatementsForbidden(bool forbidden);
    // The model setting "Prohibit access to the computer".
    static void setComputerAccessProhibited(bool prohibited);
    static bool isComputerAccessProhibited();
    // Before a member touches files or the computer: true, with the refusal (9679) in the
    // request's result, when the model prohibits it or no method runs; false otherwise. A chain
    // that closed its model is held to the prohibition in force when it closed it, and its
    // method to the library it came from.
    static bool refuseComputerAccess(MemberAccess& request);
    // The same for a built-in function, named by the running built-in's name.
    static bool refuseComputerAccessForBuiltin(TransientObject& result);
    // Saves the model into the file at the UTF-8 path for a method: only a loaded model, never
    // onto a folder or a read-only file; a file already there is replaced through a temporary,
    // the old one kept as the path + ".bak". False leaves the file as it was. Saved as halted,
    // the running methods halt in the debugger where they stood once the model is opened.
    static bool saveModelSafely(const char* path, bool asHalted);

    // Running code
    // Clears the run flag: the dispatch loop stops after the running handler.
    static void stopDispatch();
    static bool dispatching();
    // A frame of the core, set up for a call from outside running code: "?" and "@" linked,
    // arguments bound (taken over), locals made. Not queued yet.
    static CallFrame* newCallFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger,
                                   Arguments arguments);
    // The frame for a native caller that waits for the result: mode synchronous.
    static CallFrame* pushSynchronousCall(MethodCore& method, TolvaneObject* self,
                                          TolvaneObject* trigger, Arguments arguments = {});
    // Runs the synchronous frame's chain to its end. Answers the result, owned by the caller, or
    // null when it is void or the chain failed (its text is then lastSynchronousError). A halt
    // in the chain holds it in a modal debugger until the user goes on; a method halted below
    // stays halted meanwhile.
    static TransientObject* runUntilReturn(CallFrame* root);
    // Runs the queued work until nothing is left or the debugger halts: queued calls, then the
    // chains they interrupted. A run slice ended by the running method returns early, with work
    // still pending. Nothing runs while native code waits for a chain run at once.
    static void runPending();
    // Whether the queued work waits: while native code waits for a chain run at once, and while a
    // method halted in the debugger holds it back. Work queued on the halted method's own level
    // interrupts it instead: it runs, and the method halts again where it stood when its chain's
    // turn comes back.
    static bool queuedWorkWaits();
    // The running method's chain stops after the running instruction, and runPending returns to
    // its host, which handles its window messages and runs the chain on later. Inside a chain
    // run at once (a native caller waits for it) the chain only gives way to the calls queued.
    static void endRunSlice();
    // Both at once, with the arguments taken over.
    static TransientObject* executeSynchronously(MethodCore& method, TolvaneObject* self,
                                                 Arguments arguments = {});
    // A text handed to the system (the text commands of the interfaces, the start-up option
    // "e"): compiled in the scratch core and run at once to its end in a chain of its own, in
    // which names resolve from the root folder and "?" is none. Answers the result, owned by the
    // caller, or null: void, failed (lastSynchronousError), or not compiled (the compiler's
    // message is written to the console). A text run from within such a text nests.
    static TransientObject* executeText(const char* text);
    // What became of a text run at once.
    struct TextRun {
        TransientObject* result = nullptr; // owned by the caller
        bool compiled = false;
        bool failed = false; // compiled, and ended by a run-time error
    };
    // As executeText, for a text from a file: its compile message and its run-time errors name
    // the file (and the line).
    static TextRun runText(const char* text, const char* source);
    // The frame of a text run at once: kind text, synchronous, "current" the root folder.
    static CallFrame* newTextFrame(MethodCore& core);
    // Opens a chain of the method "execute" as the context of work started from outside; it
    // ends at its first instruction. Nothing when the running level's chain is one already.
    static void startAnonymousChain();
    // A frame whose waiting was taken away goes on: its chain is woken before anything else
    // runs on the running level, interrupting the running chain.
    static void resumeChainLater(CallFrame* frame);
    // The error text of the last synchronous chain that failed; cleared when one ends normally.
    static const std::string& lastSynchronousError();
    // Ends a frame that has no caller: its links, values and activation are released and it
    // goes back to the pool; the result stays with whoever takes it.
    static void releaseFrame(CallFrame* frame);

    // An object is destroyed: the chains interrupted inside a statement (those below the running
    // one) lose the references to it that their half-done statements hold; they go on with
    // void. Variables keep theirs (they read the object through links or not at all). Nearly
    // always no chain is interrupted, and an object that goes looks at nothing.
    static void voidReferencesTo(const TolvaneObject* object) {
        if (chainsInterrupted_)
            voidReferencesInInterruptedChains(object);
    }

    // A method's code was compiled anew from its changed source (`former` the code it had,
    // `edited` the new one, `lastGood` the last code that compiled, for frames parked on a
    // syntax error): every frame that stands in the former code, on the levels, in their wake-up
    // queues or parked, moves onto the edited code (CallFrame::relocate). A frame that waits in a
    // `waituntil` the edited code no longer has ends with its chain. Answers whether frames were
    // parked, and the core that has to keep the former code for a frame still on it: the one
    // running an instruction now. Calling frames found nowhere in the edited code go on on
    // copies of the former code, kept by their cores.
    struct CodeFollowed {
        bool parked = false;
        MethodCore* keepsFormer = nullptr;
        // Chains ended, with frames of other methods maybe.
        bool endedChains = false;
    };
    static CodeFollowed relocateFrames(const ByteCode& former, const ByteCode& edited,
                                       const ByteCode* lastGood);

    // Method objects take the places of others (a class replaced by a newer one of the same
    // contents): every frame that runs an old one's core goes on in its replacement's, at the
    // corresponding position of its code, as after an edit, and so does every frame of a core
    // that inherited an old one's code and now inherits its replacement's; "?" and "@" that
    // named an old object name its replacement. A frame running an instruction now stays where
    // it is; one that inherited the old code finishes its run on it, kept by its core.
    // The live frames are gone through once for all of them.
    struct ReplacedMethod {
        Method* old;
        Method* replacement;
    };
    static void replaceMethodObjects(std::span<const ReplacedMethod> replaced);

    // The core goes while frames of chains on the levels run it: each such frame and the frames
    // it called end at their next instruction, in the placeholder method "<DELETED>", which keeps
    // the core's code until they have ended; their callers go on after the call.
    static void detachDeletedCore(MethodCore& core);

    // Every running chain ends without running another statement (a native caller waiting for
    // one gets its result back), and the queued calls are dropped.
    static void terminateAll();
    // The same as the model closes: a chain detached from the model runs on.
    static void terminateModelChains();
    // The running method is to outlive the model it closes: its frame goes on alone in the
    // placeholder "<DELETED>" (CallFrame::detachForModelClose), with the computer access it
    // has now. Whether it is detached; true when no method runs.
    static bool detachRunningForModelClose();
    // Whether detachRunningForModelClose would succeed now.
    static bool runningDetachableForModelClose();
    // Whether the running chain is one detached from its model, which may open another model.
    static bool isDetachedChainRunning();
    // No work is queued any more: the model a detached chain closed may finish its close.
    static void clearExecutionPending();
    // The libraries' closing methods run, every chain ends as with terminateAll, no run goes
    // on, the model is left empty without a file and the main window is asked to close, which
    // it then does without asking to save.
    static void exitApplication();

    // A call made by running code: a frame of the core linked below the caller, "?" the calling
    // method's object ("?" of a calling formula), "@" the caller's, the arguments converted to
    // the parameters. The new frame becomes current; the dispatch loop goes on with it unless it
    // failed or the profiler books the run. Null when the call is refused: the caller is
    // stopped with the reason.
    static CallFrame* enterCall(CallFrame& caller, MethodCore& method,
                                TransientObject* const* arguments = nullptr,
                                std::uint32_t count = 0);
    // The same without trying the plain set-up first, for a caller that found the call not
    // plain already.
    static CallFrame* enterGeneralCall(CallFrame& caller, MethodCore& method,
                                       TransientObject* const* arguments, std::uint32_t count);
    // The frame's code has ended: a called frame returns to its caller at once, within the
    // dispatch loop, unless a PlainReturns reason stands (debugger variants or requests, the
    // profiler, an interrupt); otherwise the dispatch loop stops and the main loop ends the frame.
    static void codeFinished(CallFrame& frame);
    // "The maximum depth of calls was exceeded."
    static constexpr std::uint32_t callDepthExceeded = 8578;
    // The depth at which a call fails (callDepthExceeded); 5000 unless set.
    static std::int32_t callDepthLimit();
    static void setCallDepthLimit(std::int32_t limit);

    // The saved state: the block "Interpreter" of a model file, after "RandStreams", holds the
    // parked chains, the levels with their running and woken chains, and the watch
    // expressions; a model read so continues its methods where they stood. Nothing of a
    // synchronous chain is saved: a native caller waits for it.
    static void writeState(ObjFileWriter& writer);
    // Links to the grid places that values of saved frames refer to: a place held so is written
    // with the model even when empty, so that the reference finds it again when the model is
    // read. The writer lets go of them once the model is written.
    static std::vector<ObjLink*> collectAccessObjectLinks();
    // Reads the block when it comes next (`onlyObjects`: a file whose objects join the open
    // model, whose chains are not taken). Chains of another file version are dropped (8500 once
    // the model is read); a part that cannot be read drops the rest (8499).
    static void readState(ObjFileReader& reader, bool onlyObjects);
    // Once the whole model is read: reports what could not be read, or lets the chains go on.
    static void finishStateLoad();
    // After reading: the sleeping chains get their wake-up events again, the suspended frames
    // watch their conditions again (and their time limits' events come back).
    static void rebindSleepingAfterLoad();
    static void rearmSuspendedAfterLoad();
    // A wake-up event that a controller read, held until the chain it wakes is read; the number
    // is the one the file gives the chain's root frame.
    static void noteLoadedWakeup(EventRecord* record, EventCtl& controller,
                                 std::uint64_t rootNumber);
    // Frees the wake-ups read that no chain claimed.
    static void freeLoadedWakeups();
    // One frame ("Intp") and one chain ("CallChain", the frames from the root inwards).
    static void writeFrameState(const CallFrame& frame, ObjFileWriter& writer);
    // The frame read, linked below the caller; null when the block is none or names no method.
    static CallFrame* readFrameState(ObjFileReader& reader, CallFrame* caller);
    // A queued call that has not started: its arguments wait in it until it does.
    static CallFrame* readQueuedFrame(ObjFileReader& reader);
    static void writeCallChain(ObjFileWriter& writer, const CallFrame* root);
    // False when the chain cannot be read; `root` is null for an empty chain.
    static bool readCallChain(ObjFileReader& reader, CallFrame*& root);
    // Ends a chain that does not run, from its innermost frame outwards.
    static void discardChain(CallFrame* innermost);

    // What a saved state rebuilds: a parked entry linked at the head of its list, the top
    // level, a new level above it, and chains that count as live.
    static void adoptParked(IntpBufferListEntry* entry, bool suspendedList);
    static ExecutionLevel& topLevel();
    static void pushEmptyLevel();
    static void countLiveChains(std::int32_t count);
    static void setExecutionPending();

    // The levels of the running and the interrupted chains, where the interpreter runs.
    struct LevelStack;

private:
    // A plain call tests the depth limit and makes its frame current itself.
    friend class CallFrame;
    // A dispatch step reads the frame on the run as the loop's next.
    friend struct DispatchStep;

    // A sleeping chain loses the method of its frame `first`, which a method called: the frames
    // it called, to the innermost, end; it ends at once outside the method, and its caller goes
    // on after the call.
    static void returnWithoutMethod(CallFrame& first, CallFrame* innermost);
    // Every frame of the chains on the levels, in their wake-up queues and on the wait lists,
    // each once; and those of them that stand inside an instruction now.
    static std::vector<CallFrame*> liveFrames();
    static std::vector<CallFrame*> framesInFlight();
    // The frames, not in flight, that stand in the former code move onto the edited one; see
    // relocateFrames.
    static CodeFollowed followCode(const std::vector<CallFrame*>& frames, const ByteCode& former,
                                   const ByteCode& edited, const ByteCode* lastGood);
    // A frame block read as a running frame or, not `started`, as a queued call.
    static CallFrame* readFrame(ObjFileReader& reader, CallFrame* caller, bool started);

    static void voidReferencesInInterruptedChains(const TolvaneObject* object);
    // Whether a chain stands below the running one's level; the level stack keeps it.
    static bool chainsInterrupted_;
    // Hidden within the library, where a plain call reads it directly (see running_).
    [[gnu::visibility("hidden")]] static std::int32_t depthLimit_;
    // Hidden within the library: a call or return within running code makes another frame
    // current with one store, where an exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static CallFrame* running_;

    // Runs instructions of the current frame while the run flag is set.
    static void dispatch();
    // The same, booking the time to the running method for the profiler.
    static void dispatchProfiled();
    // The loop of runPending (no root) and of runUntilReturn: runs until the synchronous root
    // has ended and answers its result (null for void, or what a handler of its error gave).
    static TransientObject* runLoop(CallFrame* synchronousRoot);
};
