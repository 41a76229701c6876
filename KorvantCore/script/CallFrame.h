// One call of a method: the method's core, the objects that "?" and "@" yield, and, once it
// runs, the activation record the interpreter works on: program counter, value stack (result,
// parameters, locals, then the operands of the running statement), the values the running
// statement created, its caller and callee, and the error that stopped it. A call queued while
// an object is being deleted also holds the object whose deletion started: that object stays
// busy until the call has ended.
//
// Frames are pooled (CallFramePool): a frame that ends keeps the room of its stacks and the
// records of its parameters and locals for the next call, so that calls allocate nothing once
// the pool has grown.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/PendingDeletion.h"
#include "KorvantCore/script/ValueStack.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct CallAnswer;
class CallShape;
class IntpBufferListEntry;
struct DispatchStep;
class ListVar;
class MethodCore;
class NwObj;
class ObjFileReader;
class ObjLink;
class Object;
class TolvaneObject;
class TransientObject;
class TypeSpecTable;
class ZYQ_TableStringEntry;
struct MemberAccess;

class KORVANT_CORE_API CallFrame : public BaseDLL::FastNewDelete {
public:
    // Which queue operation a caller outside running code wants (see Interpreter).
    enum class Form {
        ordinary,    // pushed: runs before the calls queued earlier
        first,       // at the bottom: runs after the calls queued earlier
        constructor, // ConstructorCtrl of a new object
        deletion,    // DestructorCtrl or PermitDeleteCtrl of an object being deleted
        connect,     // ConnectCtrl of two objects
    };
    // What the frame runs: a method, a formula, or a method compiled from a text and run at once.
    enum Kind : std::int8_t { kindText = -1, kindMethod = 0, kindFormula = 1 };
    // How it was called: queued (0), as the constructor control of a new object (1), as the
    // deletion control of an object being deleted, reporting whether it may go (2), or
    // synchronously, with a native caller waiting for the result (3).
    enum Mode : std::uint8_t {
        modeOrdinary = 0,
        modeConstructor = 1,
        modeDeletion = 2,
        modeSynchronous = 3,
    };

    static constexpr std::uint32_t controlErrorMessage = 8450;
    // The size of a value record (TransientObject::recordSize), for the inline address tests.
    static constexpr std::size_t recordBytes = 32;

    // A free frame for the pool: stacks with their first room, nothing attached.
    CallFrame();
    // A frame attached to a queued call with its arguments.
    CallFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
              std::vector<TransientObject*> arguments, TolvaneObject* deletionRoot);
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    // Ends what the frame still holds (see release).
    ~CallFrame();

    // Attaches a free frame to a call of the core: links "?" and "@", counts the activation. A
    // deletion call links the deletion root and raises its busy count.
    void attach(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
                TolvaneObject* deletionRoot);
    // Attaches a free frame to a call from the caller's code, linked below the caller. "?" is the
    // calling method's object, held plainly, without a counted link: the calling frame outlives
    // the call. "@" is read through the frame up the chain that holds the counted link (the
    // caller or one above it), which outlives the call too.
    inline void attachCall(MethodCore& method, CallFrame& caller);
    // The same at the depth the caller's plus one gives, worked out already.
    inline void attachCallAt(MethodCore& method, CallFrame& caller, std::int32_t depth);
    // The arguments of a queued call (pooled values), taken over until the call starts. They go
    // into the frame's own list, which a pooled frame keeps from call to call.
    void queueArguments(std::span<TransientObject* const> arguments) {
        arguments_.assign(arguments.begin(), arguments.end());
        holdsMore_ = true;
    }
    // The queued arguments, handed to the binding when the call starts; the binding gives the
    // emptied list back for the next call's.
    std::vector<TransientObject*> takeArguments() { return std::move(arguments_); }
    void giveBackArgumentList(std::vector<TransientObject*> list) {
        if (!arguments_.empty())
            return;
        list.clear();
        arguments_ = std::move(list);
    }
    // Releases the links, the queued arguments, the values the frame owns (operands, locals,
    // by-value parameters; the result is the ending loop's) and the activation; the frame is
    // free again. Nothing for a free frame.
    void release();
    // Whether the frame holds nothing release frees but the records of the slots a plain entry
    // laid out (see enterPlainCall): no operands, temporaries, locals added since, links of its
    // own, wait state, queued arguments, deletion or error. Inline: every return from a plain
    // call asks.
    bool releasesPlainly() const { return keepsOnlyPlainSlots() && temporaries_.empty(); }
    // The same for a frame whose temporaries were asked already.
    bool keepsOnlyPlainSlots() const { return values_.count() == plainSlots_ && !holdsMore_; }
    // release for such a frame, whose slot records own nothing, and the frame goes back to the
    // pool. Null, or the method when its last activation ended so and left codes to free: the
    // caller frees them (MethodCore::freeRetiredCodes). Inline always (CallFrameReturn.h): every
    // plain return ends with it, and the compiler's own choice there changes with the files it
    // is built with.
    inline MethodCore* releasePlainlyToPool();
    // release, and the frame goes back to the pool.
    void releaseToPool();
    bool attached() const { return method_ != nullptr; }

    MethodCore& method() const { return *method_; }
    // "?": null once the object is gone.
    TolvaneObject* self() const;
    // "@".
    TolvaneObject* trigger() const;
    // "?" and "@" named by the caller instead of those of the call: the frame holds counted
    // links to them (none for null).
    void setLinks(TolvaneObject* self, TolvaneObject* trigger);
    // A "?" held plainly becomes a counted link, which reads null once its object is gone.
    void holdSelf();
    // The frame's activation moves to another core (its method goes); the code it stands in is
    // the caller's to keep.
    void moveActivationTo(MethodCore& core);
    // What the frame keeps alive beyond its deletion: a deletion call the object whose deletion
    // started; its end gives the uses up.
    PendingDeletion& pendingDeletion() { return pendingDeletion_; }
    // The same as a saved frame gives it ("D1" or, `many`, "Dn" read).
    void readPendingDeletion(ObjFileReader& reader, bool many) {
        pendingDeletion_.readFrom(reader, many);
        holdsMore_ = true;
    }
    Form form() const { return form_; }
    // The arguments of a queued call that has not started yet.
    const std::vector<TransientObject*>& arguments() const { return arguments_; }

    // Error state
    bool failed() const { return failed_; }
    // What every resume point asks: a frame at its code's end is left to the main loop to return,
    // never dispatched past that end.
    bool runnable() const { return !failed_ && !returned(); }
    const std::string& errorText() const { return errorText_; }
    // Stops the call with its error: the text replaces the error text, and a running frame
    // leaves the dispatch loop after the instruction that failed.
    void fail(const char* text);
    // The same with a message of the string table.
    void raiseError(std::uint32_t id);
    // Runs the member of an array value that the request names, with paths resolved from the
    // frame's location; the value or the error goes into the request's result. False when the
    // name is no member of arrays.
    bool accessArrayMember(TransientObject& array, MemberAccess& request);
    void clearError();

    // Reports the call's error as the failure of a control: "Error in %: %" with the control's
    // name. Answers the report's result (true when the user chose to stop).
    bool reportControlError(int controlIndex) const;

    // Running
    // Points the frame at the core's code (the compile stub when it is not compiled yet), finds
    // "current", and fills the result slot: a fresh value of the declared result type, else the
    // shared void value. The stacks start empty, with a record of the frame's own for each
    // parameter and local the core declares.
    void enterCode();
    // A call from the caller's code of a core whose calls are plain (see CallShape), set up in
    // one piece: a frame of the pool attached below the caller (as attachCall), its own records
    // of the slots started as the shape's with the arguments converted into those of the
    // parameters, the code entered past its first plain statement end, and the frame current; a
    // call beyond the depth limit is current and failed instead. Null, with the pool as it was,
    // when the call is not plain: no shape, a calling formula, the profiler on, or arguments
    // not all bound so (their count, or one that the general binding converts otherwise or
    // refuses). The debugger's switches are the caller's to rule out.
    static CallFrame* enterPlainCall(CallFrame& caller, MethodCore& method,
                                     TransientObject* const* arguments, std::uint32_t count);
    // A call from the caller's code with one plain number argument, the same as enterPlainCall
    // for a plain core (Interpreter::enterGeneralCall otherwise): the value, or the
    // value plus the integer, whose sum goes straight into the parameter's record. The call
    // site's answer, which found the core, keeps the core's shape when the call is plain.
    static inline void callWithArgument(CallAnswer& answer, CallFrame& caller, MethodCore& method,
                                        TransientObject& argument);
    static inline void callWithSum(CallAnswer& answer, CallFrame& caller, MethodCore& method,
                                   const TransientObject& value, std::int32_t addend);
    // The same on their straight path only, which calls no function: a shape that the site's
    // answer keeps from a call before (see rememberedShape), a pooled frame with room
    // enough that last entered code of the same owner under the current child index stamp, a
    // call within the depth limit, and an argument (or an integer local plus the integer in the
    // low half of the instruction's cell, read only for the binding) that goes into the
    // parameter's record as it stands. The callee, now running; null, with nothing changed,
    // otherwise: the caller then makes the call by callWithArgument or callWithSum. Without a
    // call on the way, an instruction that starts a call this way saves few registers.
    static inline CallFrame* callStraightWithArgument(const CallAnswer& answer, CallFrame& caller,
                                                      MethodCore& method,
                                                      const TransientObject& argument);
    static inline CallFrame* callStraightWithSum(const CallAnswer& answer, CallFrame& caller,
                                                 MethodCore& method, const TransientObject& value,
                                                 const ByteCode::Cell& addend);
    // Gives the result slot a fresh value of the declared result type (void without one).
    void resetResult();
    // The result for whoever takes it over, in a pooled record (the shared void value for none);
    // the slot becomes void.
    TransientObject* takeResult();
    // Releases the result; the slot becomes void.
    void dropResult();
    // Appends a fresh value of its declared type for each local of the core that the frame has
    // no slot for yet.
    void addLocals();
    // The frame's own record for the next slot, owning nothing, or null when the frame has none
    // for it (the core declared more since the code was entered). The frame releases it in place.
    TransientObject* nextOwnRecord();

    ByteCode::Cell nextCell() { return *pc_++; }
    ByteCode::Cell* pc() const { return pc_; }
    void setPc(ByteCode::Cell* pc) { pc_ = pc; }
    ByteCode::Cell* codeEnd() const { return codeEnd_; }
    void setCode(ByteCode::Cell* start, ByteCode::Cell* end) {
        pc_ = start;
        codeEnd_ = end;
    }
    // Only a frame the main loop ends is marked: a plain return gives its frame back unmarked.
    bool returned() const { return pc_ == codeEnd_; }
    // Ends the frame's code: a called frame returns to its caller, another one is ended by the
    // main loop when the handler returns. The handler touches the frame no more.
    void finishCode();
    // A return: the statement's values are released and the code ends.
    void returnFromCode();
    // returnFromCode for an instruction the dispatch loop runs on this frame that called nothing
    // on its way (the frame is current, the run flag set): when its statement left no temporaries
    // (other values go with the general release) and nothing holds plain returns back, the
    // caller gets the value at once (ReturnedValue::returnTo) without asking what the dispatch
    // loop already knows. Inline (CallFrameReturn.h): every fused return ends with it.
    inline void returnInDispatch();
    // Whether such a return goes to the caller at once: then the caller is current, and a fused
    // return that stored the plain number it returns into the result record hands it on from
    // there by ReturnedValue::numberEndOf, called in the step itself (a call behind an inlined
    // function's return is no jump). Inline (CallFrameReturn.h).
    inline bool returnsInDispatch();
    // returnFromCode from a dispatch step at `pc`, which the frame does not hold yet: answers
    // the frame on the run and where it goes on.
    inline DispatchStep returnFromStep(ByteCode::Cell* pc);
    // Runs the statement end at the program counter at once when it is a plain one (a
    // breakpoint's stays for the dispatch loop): fused instructions save its dispatch. Meant for
    // landings whose statement may well have left values, released here: a jump's target, a
    // loop's end.
    void passStatementEnd() {
        if (atPlainStatementEnd()) {
            ++pc_;
            releaseTemporaries();
        }
    }
    // Moves the program counter to `target`, past the statement end there when it is a plain one
    // whose statement left nothing to release (the dispatch loop runs any other): a fused jump
    // saves that dispatch, and the jump makes no call. Meant for the fused comparisons, loop
    // steps and stores, whose statements leave nothing, and for the store of a returned value,
    // whose statement may have left values: their handlers stay free of calls. Answers whether
    // it passed the end, after which nothing is left to release.
    bool jumpPastStatementEnd(ByteCode::Cell* target) {
        ByteCode::Cell* landing = landingPastStatementEnd(target);
        pc_ = landing;
        return landing != target;
    }
    // The same for a dispatch step, which keeps the program counter itself: answers where it
    // goes on.
    ByteCode::Cell* landingPastStatementEnd(ByteCode::Cell* target) {
        bool pass = isPlainStatementEnd(target) && temporaries_.empty();
        if (pass)
            calleesInUse_ = 0;
        return pass ? target + 1 : target;
    }
    // Whether the program counter is at a statement end without a breakpoint.
    bool atPlainStatementEnd() const { return isPlainStatementEnd(pc_); }
    static bool isPlainStatementEnd(const ByteCode::Cell* cell) {
        return static_cast<std::uint8_t>(*cell) == static_cast<std::uint8_t>(Opcode::EndStatement);
    }

    ValueStack& values() { return values_; }
    // The next parameter slot; a by-reference parameter's value stays its owner's unless the
    // binding made it (a temporary).
    void pushParameter(TransientObject* value, bool byReference) {
        values_.push(value);
        byReference_.push_back(byReference ? 1 : 0);
    }
    // Whether the parameter slot was bound by reference.
    bool passedByReference(std::uint32_t slot) const {
        return slot >= 1 && slot - 1 < byReference_.size() && byReference_[slot - 1] != 0;
    }
    // The next local slot, with a value read from a model file.
    void pushLocal(TransientObject* value) {
        values_.push(value);
        ++localCount_;
        countsChanged();
        laidOutLayout_ = noLayout;
    }
    // The frame as model files number it: by its address, as the event of its chain's wake-up
    // refers to it.
    const Object* savedIdentity() const { return reinterpret_cast<const Object*>(this); }
    // Cuts the stack to the result slot: the parameters pushed so far are forgotten, not freed.
    void cutToResult() {
        values_.cutTo(1);
        byReference_.clear();
        laidOutLayout_ = noLayout;
    }
    // Frees the parameters the frame owns and cuts the stack to the result slot.
    void releaseParameters();
    ValueStack& temporaries() { return temporaries_; }
    // Makes the list of a list-typed argument on demand: when the entry holds void or the
    // variable's own value, the variable gets a new empty list (the cell a column is letting go
    // of it from as the list's cursor) and, for void, a new list value of it, one of the
    // temporaries, goes into the entry. False, nothing changed, otherwise.
    static bool createListFor(CallFrame& frame, ListVar& variable, TransientObject*& entry);
    // Pushes a value that the running statement created; its end releases it.
    // Pushes a value that a member or a cell answered, taking it over: void as the shared void
    // and a plain number or a shared text in the frame's own operand record (pushOwnOperand),
    // which leave nothing to release, anything else in a temporary. Answers the value pushed.
    TransientObject* pushAnswer(TransientObject& answer);
    void pushTemporary(TransientObject* value) {
        values_.push(value);
        temporaries_.push(value);
    }
    // Releases the values the running statement created.
    void releaseTemporaries() {
        calleesInUse_ = 0;
        if (!temporaries_.empty())
            temporaries_.releaseDownTo(0);
    }
    // A value of the frame's own for the method an argument list of the running statement
    // calls: the frame keeps these records from call to call, so that calls from code allocate
    // no callee value. The call gives its callee back; the statement's end takes all back.
    TransientObject* takeCalleeRecord() {
        if (calleesInUse_ == callees_.size())
            addCalleeRecord();
        return callees_[calleesInUse_++];
    }
    void giveBackCallee(const TransientObject* callee) {
        if (calleesInUse_ > 0 && callees_[calleesInUse_ - 1] == callee)
            --calleesInUse_;
    }
    // Releases the temporaries and the loop values and cuts the stack to result, parameters and
    // locals.
    void releaseOperands() { releaseOperandsAbove(operandBase()); }
    // The same, keeping the first `count` values of the stack (the outer loops' values).
    void releaseOperandsAbove(std::uint32_t count);
    TransientObject* result() const { return values_[0]; }
    // The local slot of an operand: 0 result, 1 to paramCount parameters, then the locals.
    TransientObject* slot(std::int32_t index) { return values_[static_cast<std::uint32_t>(index)]; }
    std::uint32_t paramCount() const { return paramCount_; }
    void setParamCount(std::uint32_t count) {
        paramCount_ = count;
        countsChanged();
        laidOutLayout_ = noLayout;
    }
    std::uint32_t localCount() const { return localCount_; }
    // The first operand position above result, parameters and locals. Kept with the counts: the
    // returns that keep or combine plain numbers ask at every call.
    std::uint32_t operandBase() const {
        assert(operandBase_ == paramCount_ + localCount_ + 1);
        return operandBase_;
    }
    // Pushes a copy of the plain number (integer or real), or of another value that owns
    // nothing, in the frame's own record for the operand position the stack takes next. The
    // operand reads as a constant: no statement end, loop or release gives it back, and its
    // position keeps it until it is popped. False, with nothing pushed, when the frame has no
    // record there or its value stack has no room left. Inline (CallFrameReturn.h): a returned
    // value that waits for the next call's takes it.
    inline bool pushOwnOperand(const TransientObject& value);
    // The same record pushed for a plain number written into it once pushed (it owns nothing);
    // null, with nothing pushed, where pushOwnOperand would refuse.
    inline TransientObject* pushOwnOperandRecord();
    // The frame's own record for the top's position, taking the top's place, for a plain number
    // that replaces the top (as pushOwnOperand would push it there); null, with nothing changed,
    // where the frame has no record there or the record is `keep` (null keeps none).
    inline TransientObject* ownOperandInPlaceOfTop(const TransientObject* keep);
    // A new temporary record in place of the top, for an operation's result.
    inline TransientObject& temporaryInPlaceOfTop();
    // The top when the running statement made it as one of its two newest temporaries, so that
    // a chain of operations on results allocates nothing; else null.
    inline TransientObject* recentTemporaryOnTop();
    // The record for a plain number that replaces the top: the top's own when the statement
    // made it, else the frame's own operand record of the top's position (unless that is
    // `keep`), which nothing has to give back, else a new temporary.
    inline TransientObject& numberRecordInPlaceOfTop(const TransientObject* keep);
    // A plain-number answer of a member or a cell that the next instruction, an addition, adds
    // to a plain number on top of the stack: the sum takes the top's place as the addition
    // leaves it, without the answer's push and the addition's dispatch; a store of the sum into
    // a local that takes it as it is, and a plain statement end behind that, go with it. False,
    // with nothing done, for any other answer, operand or instruction.
    bool addAnswerToTop(const TransientObject& answer);
    // The same for an integer answer read at once, which has no record. Forced inline
    // (CallFrameReturn.h): a loop reading a list's entries or a table's cells asks at every read,
    // and a call would cost the read more than the addition does.
    inline bool addIntegerToTop(std::int32_t answer);
    // Whether the value is one that pushOwnOperand pushed. Inline: a combination asks.
    bool ownsOperand(const TransientObject* value) const {
        return ownsRecord(value) &&
               recordOffset(value) >= std::uintptr_t{operandBase()} * recordBytes;
    }

    // "current": the frame or folder the method lies in.
    NwObj* location() const { return location_; }
    // A text run by a method resolves its names where the calling method does.
    void setLocation(NwObj* location) { location_ = location; }
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    std::int32_t depth() const { return depth_; }
    CallFrame* caller() const { return caller_; }
    CallFrame* callee() const { return callee_; }
    // The frame its chain started with, and the frame the chain runs in now.
    const CallFrame* chainRoot() const {
        const CallFrame* frame = this;
        while (frame->caller_)
            frame = frame->caller_;
        return frame;
    }
    CallFrame* chainRoot() { return const_cast<CallFrame*>(std::as_const(*this).chainRoot()); }
    CallFrame* innermost() {
        CallFrame* frame = this;
        while (frame->callee_)
            frame = frame->callee_;
        return frame;
    }
    // Links the frame below the calling one, one level deeper.
    inline void linkCaller(CallFrame* caller);
    // The same at the depth the caller's plus one gives, worked out already.
    inline void linkCallerAt(CallFrame* caller, std::int32_t depth);
    void unlinkCallee() { callee_ = nullptr; }

    // Waiting in a waituntil: the frame's entry on the suspended list (kept while it parks
    // again) and the attributes whose change wakes it.
    IntpBufferListEntry* suspendedEntry() const { return suspendedEntry_; }
    void setSuspendedEntry(IntpBufferListEntry* entry) {
        suspendedEntry_ = entry;
        holdsMore_ = holdsMore_ || entry;
    }
    // Registers the suspended entry as observer of the object's attribute.
    void watch(TolvaneObject& object, ZYQ_TableStringEntry* attribute);
    // Unregisters every observer of the frame.
    void unregisterObservers();
    bool watches() const { return !watched_.empty(); }

    // What became of a frame whose code was replaced (relocate).
    enum class Relocation {
        untouched, // it does not run the replaced code
        moved,     // it goes on at the corresponding position of the new code
        parked,    // the new source does not compile: it stops with that error when run
        kept,      // a calling frame found nowhere in the new code: it finishes on the former
        ended,     // it waits in a `waituntil` the new code no longer has: its chain has to end
    };
    // The frame's method was compiled anew from a changed source while the frame stood in its
    // code: the frame moves onto the edited code at the position that corresponds to where it
    // stood in the former one, its parameters and locals brought in line with the new
    // declarations, the constants of the former code on its stack kept. Where the edited source
    // does not compile, the frame is parked instead and moves back into the code when it
    // compiles again, from its position in `lastGood` (the last code that compiled; null when
    // it is not kept). Not for a frame that runs an instruction right now.
    Relocation relocate(const ByteCode& former, const ByteCode& edited, const ByteCode* lastGood);
    // Whether the frame's core (its own or one whose code it inherits) now has `edited` as its
    // code: only such a frame follows the edit. A frame of another core may stand on the same
    // shared code, parked or not compiled yet.
    bool followsEdit(const ByteCode& edited) const;
    // A kept frame goes on at the same position of a copy of the code it ran (`former`, the
    // last code that compiled for a parked frame).
    void moveToCopy(const ByteCode& former, const ByteCode& copy);
    // The position of a parked frame in the last code that compiled; -1 for a frame not parked.
    std::int64_t parkedCell() const { return parkedCell_; }
    // The method of a chain's first frame goes with the model that the frame closes: the frame
    // goes on alone, as a text run at the root folder without "?", on a copy of the code it
    // stands in that the keeper holds, and the activation becomes the keeper's. Refused (false)
    // for a frame called by another, one a native caller waits for, a formula or text, and a
    // method held by an attribute; a frame the keeper runs as a text already stays so (true).
    bool detachForModelClose(MethodCore& keeper);
    // Whether detachForModelClose would detach the frame, or find it detached already.
    bool detachableForModelClose(const MethodCore& keeper) const;

    // The pool's link while the frame is free.
    CallFrame* nextFree() const { return nextFree_; }
    void setNextFree(CallFrame* next) { nextFree_ = next; }
    // Where the pool keeps the link of a free frame, which is poisoned with the frame.
    CallFrame** nextFreeSlot() { return &nextFree_; }

private:
    // The own record of the operand position the stack takes next, pushed as it is; null, with
    // nothing pushed, where there is none or the stack has no room.
    inline TransientObject* takeOwnOperandRecord();
    // Records a frame keeps above its slots for operands of its own (pushOwnOperand).
    static constexpr std::uint32_t operandRecordCount = 4;

    ByteCode::Cell* pc_ = nullptr;
    ByteCode::Cell* codeEnd_ = nullptr;
    ValueStack values_;
    // The records of the result, the parameters and the locals, by slot: a slot whose value is
    // one of them is released in place.
    TransientObject* records_ = nullptr;
    std::uint32_t recordCount_ = 0;
    // After a plain entry: the slots from 0 whose values are the frame's records, which own
    // nothing but what the method put into them. A free frame may keep it: every entry sets it.
    std::uint32_t plainSlots_ = 0;
    // The first slots whose entries in the value stack still point at the frame's own records as
    // the last plain entry laid them out (a frame is mostly taken again by the same core): the
    // next plain entry with no more slots leaves them as they are.
    std::uint32_t laidOutSlots_ = 0;
    // The layout (CallShape::layout) the last plain entry gave the frame while it still holds
    // all of it: the entries of every slot, the counts, plainSlots_ and room enough for the
    // records and the stack. A plain entry of that layout then only copies the records.
    static constexpr std::uint64_t noLayout = ~std::uint64_t{0};
    std::uint64_t laidOutLayout_ = noLayout;
    ValueStack temporaries_;
    // Adjacent and in CallShape's order (parameterCount_, localCount_): a plain entry copies
    // both with one load and one store. Keep both classes' pairs so.
    std::uint32_t paramCount_ = 0;
    std::uint32_t localCount_ = 0;
    // operandBase(), set whenever the counts change.
    std::uint32_t operandBase_ = 1;
    void countsChanged() { operandBase_ = paramCount_ + localCount_ + 1; }
    NwObj* location_ = nullptr;
    // The location of the owner of the core the frame entered last, and what it was found for;
    // no owner when it may move without a change of children.
    const NwObj* locatedOwner_ = nullptr;
    std::uint64_t locatedStamp_ = 0;
    NwObj* ownerLocation_ = nullptr;
    Kind kind_ = kindMethod;
    Mode mode_ = modeOrdinary;
    bool failed_ = false;
    // Set when the frame gets anything but what a plain entry lays out (links of its own, wait
    // state, queued arguments, a deletion, an error); cleared when it is released.
    bool holdsMore_ = false;
    std::int32_t depth_ = 0;
    CallFrame* caller_ = nullptr;
    CallFrame* callee_ = nullptr;
    CallFrame* nextFree_ = nullptr;
    MethodCore* method_ = nullptr;
    ObjLink* self_ = nullptr;
    TolvaneObject* plainSelf_ = nullptr;
    ObjLink* trigger_ = nullptr;
    // The frame whose trigger_ is "@": this one, or for a call from code the caller's holder, so
    // that a plain entry copies it without a test.
    const CallFrame* triggerHolder_ = this;
    PendingDeletion pendingDeletion_;
    Form form_ = Form::ordinary;
    std::vector<TransientObject*> arguments_;
    // By parameter slot: whether it is passed by reference. Keeps its room across calls.
    std::vector<std::uint8_t> byReference_;
    std::string errorText_;
    IntpBufferListEntry* suspendedEntry_ = nullptr;
    std::int64_t parkedCell_ = -1;
    // The observed objects (links that read empty once they are gone) and their registrations.
    struct Watched {
        ObjLink* object;
        std::uint64_t registration;
    };
    std::vector<Watched> watched_;
    // The callee records, the first `calleesInUse_` of them taken by the running statement.
    std::vector<TransientObject*> callees_;
    std::size_t calleesInUse_ = 0;

    void addCalleeRecord();
    // Finds "current" of the owner's methods, remembering it when only a change of children
    // can move the owner.
    void locateOwner(NwObj& owner, std::uint64_t stamp);
    // Points the frame at the core's code with empty stacks and at least `slots` records.
    void startCode(std::uint32_t slots);
    // enterPlainCall with the binding of `count` arguments into the parameters' records. Straight
    // (see callStraightWithSum), null also where the full entry would look up, grow or fail.
    // The shape is the core's for the call (plainShape), or null for a call that is not plain.
    template <bool straight, typename Bind>
    static CallFrame* enterPlain(CallFrame& caller, MethodCore& method, const CallShape* shape,
                                 std::uint32_t count, Bind bind);
    // The straight entry's rest in the peeked frame, `laidOut` when it holds the shape's layout
    // (holdsLayoutOf): the frame, now running, or null with the frame left free.
    template <bool laidOut, typename Bind>
    inline CallFrame* enterStraight(CallFrame& caller, MethodCore& method, const CallShape& shape,
                                    std::int32_t depth, std::uint32_t known, Bind bind);
    // Whether a free frame about to be taken (peeked) has the records and value stack for the
    // shape's slots, and whether it last entered code of the core's owner under the current
    // child index stamp.
    inline bool hasRoomFor(const CallShape& shape) const;
    inline bool isLocatedFor(const MethodCore& method) const;
    // Whether the frame holds the shape's layout still (see laidOutLayout_); a checking build
    // looks at every entry.
    inline bool holdsLayoutOf(const CallShape& shape) const;
    // The frame no longer holds the entries a plain entry laid out.
    void forgetLayout() {
        laidOutSlots_ = 0;
        laidOutLayout_ = noLayout;
    }
    // The shape of a plain call of the core from the caller with `count` arguments; null when
    // the call is not plain.
    static inline const CallShape* plainShape(const CallFrame& caller, MethodCore& method,
                                              std::uint32_t count);
    // plainShape, kept in the answer of the site that found the core for the calls after it.
    static inline const CallShape* plainShapeAt(CallAnswer& answer, const CallFrame& caller,
                                                MethodCore& method, std::uint32_t count);
    // The shape that the site's answer keeps for the core it found while no core's code or
    // declarations changed (CallShape::fitStamp), for a call that is plain from the caller as
    // it was then; null otherwise, for plainShapeAt to find it again.
    static inline const CallShape* rememberedShape(const CallAnswer& answer,
                                                   const CallFrame& caller, MethodCore& method,
                                                   std::uint32_t count);
    // The code of the core, at the owner's location as found last.
    inline void enterLocatedCode(MethodCore& method);
    // The records of the shape's slots started as the shape's, in records there is room for,
    // the shape having at least `known` slots. Answers the records.
    inline TransientObject* copyPlainRecords(const CallShape& shape, std::uint32_t known);
    // The value stack's entries of the shape's slots pointed at the records, on a value stack
    // with room for them.
    inline void layOutPlainSlotsInPlace(const CallShape& shape);
    // The rest of a plain entry within the depth limit: past the first statement end, and
    // current.
    inline void startPlainRun();
    // At least `slots` records, and the operand records above them.
    inline void reserveRecords(std::uint32_t slots);
    [[gnu::cold]] [[gnu::noinline]] void growRecords(std::uint32_t slots);
    // "current" and the code of the attached core.
    inline void enterCodeOf(MethodCore& method);
    // The records of the shape's slots started as the shape's (at least `known` of them).
    // Answers the records.
    inline TransientObject* startPlainRecords(const CallShape& shape, std::uint32_t known);
    // The value stack's entries of the shape's slots pointed at the records.
    inline void layOutPlainSlots(const CallShape& shape);
    // A plain call beyond the depth limit: current, and failed.
    [[gnu::cold]] [[gnu::noinline]] void failTooDeep();
    // The general call (Interpreter::enterGeneralCall), for a call with one argument that is not
    // plain.
    [[gnu::cold]] [[gnu::noinline]] static void callGenerally(CallFrame& caller, MethodCore& method,
                                                              TransientObject* argument);
    [[gnu::cold]] [[gnu::noinline]] static void callGenerallyWithSum(CallFrame& caller,
                                                                     MethodCore& method,
                                                                     const TransientObject& value,
                                                                     std::int32_t addend);
    // A fresh value of the declared result type in the result's record, else the shared void.
    TransientObject* freshResult();
    // The value's distance in bytes from the frame's first record; beyond the records (or
    // before the first, wrapping round) for a value that is none of them.
    std::uintptr_t recordOffset(const TransientObject* value) const {
        return reinterpret_cast<std::uintptr_t>(value) - reinterpret_cast<std::uintptr_t>(records_);
    }
    bool ownsRecord(const TransientObject* value) const {
        return recordOffset(value) < std::uintptr_t{recordCount_} * recordBytes;
    }
    // Releases a parameter's or local's value that is no shared one.
    void releaseSlotValue(TransientObject* value);
    // relocate's parts. The slots from `first` (`have` of them) follow the table's records: a
    // slot of a differing kind gets a fresh value, missing ones are inserted, extra ones
    // removed; a slot whose kind no record takes is dropped, when there are more slots than
    // records, or one is inserted before it, when there are fewer. Answers the records' count.
    std::uint32_t adjustSlots(std::uint32_t first, std::uint32_t have, const TypeSpecTable& table,
                              bool parameters);
    void insertSlot(std::uint32_t slot, TransientObject* value, bool parameter);
    void removeSlot(std::uint32_t slot, bool parameter);
    // Once slots moved, no value of the stack may stay in a record of the frame's own at another
    // slot's place: those records are taken again by position.
    void takeValuesOutOfRecords();
    // The values on the stack above the slots that are constants of the former code point at the
    // same constants of the edited code (none: of no code), or at kept copies.
    void keepConstants(const ByteCode& former, const ByteCode* edited);
    // The stack cut to the slots and the values of the loops around the cell of the code.
    void trimToLoopsAt(const ByteCode& code, std::size_t cell);
    void park(std::int64_t cell);
};
