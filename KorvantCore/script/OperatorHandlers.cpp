// The handlers of the operators: arithmetic, comparisons, the logical instructions, assignments
// and compound assignments. The rules by operand kind live in ValueArithmetic, ValueAssignment
// and the comparisons of TransientObject; a handler takes its operands from the value stack or
// its operand cells, puts the result where the left operand was and raises what the rules
// refuse. Comparisons push the two shared booleans, so they allocate nothing.
#include "KorvantCore/infoflow/SequenceArithmetic.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/ExtentCallSiteCache.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/IntegerLocalStore.h"
#include "KorvantCore/script/MemberReference.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitWarning.h"
#include "KorvantCore/script/ValueArithmetic.h"
#include "KorvantCore/script/ValueAssignment.h"
#include "KorvantCore/util/PathVar.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {
namespace operatorHandlers {

using T = TransientObject;
using Cell = ByteCode::Cell;
using Operation = ValueArithmetic::Operation;
using Outcome = ValueArithmetic::Outcome;
using Statics = MethodLanguageStatics;

constexpr std::uint32_t incompatible = 8048;
constexpr std::uint32_t notAssignable = 8049;
constexpr std::uint32_t forgetsOnlyReferences = 8072;
constexpr std::uint32_t voidOnlyForObjects = 8091;
constexpr std::uint32_t logicalNeedsBooleans = 8113;
constexpr std::uint32_t divisionByZero = 8195;
constexpr std::uint32_t typeMismatch = 9169;
constexpr std::uint32_t notNumeric = 9736;

const T* boolean(bool value) {
    return value ? &Statics::trueValue : &Statics::falseValue;
}

T* shared(bool value) {
    return const_cast<T*>(boolean(value));
}

// The outcome of an operation whose result stands at `position`: warnings are reported, errors
// raised; the two errors that replace the operand make the result void first.
void finish(CallFrame& frame, const Outcome& outcome, T& result) {
    if (outcome.warning)
        UnitWarning::report(frame, outcome.warning);
    if (!outcome.error)
        return;
    if (outcome.error == divisionByZero || outcome.error == typeMismatch)
        result.setVoid();
    frame.raiseError(outcome.error);
}

// The record for a plain number or a joined text in place of the left operand (the top): the
// operand's own record when the statement made it, else a new one.
T& plainResultInPlaceOfTop(CallFrame& frame) {
    if (T* left = frame.recentTemporaryOnTop())
        return *left;
    return frame.temporaryInPlaceOfTop();
}

// Sum, difference or product of plain numbers without a record of their own: true when done.
bool applyPlain(CallFrame& frame, Operation operation, const T& left, const T& right) {
    if (operation > ValueArithmetic::multiply || !PlainNumbers::arePlain(left, right))
        return false;
    PlainNumbers::apply(operation, left, right, frame.numberRecordInPlaceOfTop(&right));
    return true;
}

// The variable that the store after a join takes the join into, when that is the join's left
// operand itself (s := s + t); else null.
T* leftStoredInto(CallFrame& frame, const T& left) {
    const Cell* pc = frame.pc();
    if (ByteCode::opcodeOf(*pc) != static_cast<int>(Opcode::StoreLocal))
        return nullptr;
    T* target = frame.slot(ByteCode::lowOf(pc[1]));
    return target == &left ? target : nullptr;
}

// Two texts joined: true when done. A text the statement made grows in place, and so does a
// variable's text that the join is stored back into, which ends the store as well: a loop that
// appends to a text copies each part once.
bool joinTexts(CallFrame& frame, const T& left, const T& right) {
    if (left.getKind() != T::kindString || right.getKind() != T::kindString)
        return false;
    if (T* joined = frame.recentTemporaryOnTop()) {
        joined->setConcatenation(left, right);
        return true;
    }
    if (T* target = leftStoredInto(frame, left)) {
        target->setConcatenation(*target, right);
        frame.values().pop();
        frame.setPc(frame.pc() + 2);
        return true;
    }
    frame.temporaryInPlaceOfTop().setConcatenation(left, right);
    return true;
}

// Arithmetic: a b -> r.
template <Operation operation> void binary(CallFrame& frame) {
    const T* right = frame.values().pop();
    const T* left = frame.values().top();
    if (applyPlain(frame, operation, *left, *right))
        return;
    if (operation == ValueArithmetic::add && joinTexts(frame, *left, *right))
        return;
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, ValueArithmetic::apply(operation, *left, *right, result), result);
}

void negate(CallFrame& frame) {
    const T* operand = frame.values().top();
    if (operand->getKind() == T::kindInteger) {
        std::int32_t value = operand->getInteger();
        plainResultInPlaceOfTop(frame).setInteger(PlainNumbers::wrappedDifference(0, value));
        return;
    }
    if (operand->getKind() == T::kindReal) {
        double value = operand->getNumber();
        plainResultInPlaceOfTop(frame).setNumber(T::kindReal, -value);
        return;
    }
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, ValueArithmetic::negate(*operand, result), result);
}

// The right operand is a local slot: a -> r.
template <Operation operation> void withLocal(CallFrame& frame) {
    const T* right = frame.slot(ByteCode::lowOf(frame.nextCell()));
    const T* left = frame.values().top();
    if (applyPlain(frame, operation, *left, *right))
        return;
    T& result = frame.temporaryInPlaceOfTop();
    Outcome outcome = ValueArithmetic::apply(operation, *left, *right, result);
    // The added local is a number: what the sum cannot combine is a mismatch of kinds.
    if (operation == ValueArithmetic::add && outcome.error == notNumeric)
        outcome.error = typeMismatch;
    finish(frame, outcome, result);
}

void addConstant(CallFrame& frame) {
    T constant;
    constant.setInteger(ByteCode::lowOf(frame.nextCell()));
    const T* left = frame.values().top();
    if (applyPlain(frame, ValueArithmetic::add, *left, constant))
        return;
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, ValueArithmetic::apply(ValueArithmetic::add, *left, constant, result), result);
}

void multiplyConstant(CallFrame& frame) {
    std::int32_t factor = ByteCode::lowOf(frame.nextCell());
    const T* left = frame.values().top();
    T constant;
    constant.setInteger(factor);
    if (applyPlain(frame, ValueArithmetic::multiply, *left, constant))
        return;
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, ValueArithmetic::multiplyByConstant(*left, factor, result), result);
}

void divideConstant(CallFrame& frame) {
    std::int32_t divisor = ByteCode::lowOf(frame.nextCell());
    const T* left = frame.values().top();
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, ValueArithmetic::divideByConstant(*left, divisor, result), result);
}

// Element-wise and/or of time sequences: a new sequence.
template <TimeSequence::Operation operation> void sequenceLogic(CallFrame& frame) {
    const T* right = frame.values().pop();
    const T* left = frame.values().top();
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, {SequenceArithmetic::combine(*left, *right, operation, result), 0}, result);
}

// A path compares as the object it names from the frame's location, or as void.
const T& named(const T& value, NwObj* location, T& scratch) {
    if (value.getKind() != T::kindPathVar)
        return value;
    scratch.setObjectFromPath(value.getPathVar(), location);
    return scratch;
}

bool less(const T& a, const T& b) {
    return a.lessThan(b);
}
bool lessOrEqual(const T& a, const T& b) {
    return !a.greaterThan(b);
}
bool greater(const T& a, const T& b) {
    return a.greaterThan(b);
}
bool greaterOrEqual(const T& a, const T& b) {
    return !a.lessThan(b);
}
bool equal(const T& a, const T& b) {
    return a.equals(b);
}
bool notEqual(const T& a, const T& b) {
    return !a.equals(b);
}
bool fuzzyEqual(const T& a, const T& b) {
    return a.fuzzyEquals(b);
}
bool fuzzyLessOrEqual(const T& a, const T& b) {
    return a.fuzzyLessOrEqual(b);
}
bool fuzzyGreaterOrEqual(const T& a, const T& b) {
    return a.fuzzyGreaterOrEqual(b);
}

// Whether two texts are the same bytes, as strcmp finds them: the first two bytes, which decide
// most tests of short texts (a cell's mark, a state's name), without a call into the C library.
bool sameText(const char* a, const char* b) {
    if (a[0] != b[0])
        return false;
    if (a[0] == 0)
        return true;
    if (a[1] != b[1])
        return false;
    return a[1] == 0 || std::strcmp(a + 2, b + 2) == 0;
}

// Comparisons: a b -> boolean; two integers compare at once, and two texts as equal or unequal,
// as equals compares them. The predicates raise what they cannot compare.
template <bool (*predicate)(const T&, const T&), template <class> class Compare>
void comparison(CallFrame& frame) {
    const T* top = frame.values().top();
    T*& below = frame.values().fromTop(1);
    if (top->getKind() == T::kindInteger && below->getKind() == T::kindInteger) {
        below = shared(Compare<std::int32_t>()(below->getInteger(), top->getInteger()));
        frame.values().pop();
        return;
    }
    if constexpr (predicate == &equal || predicate == &notEqual) {
        if (top->getKind() == T::kindString && below->getKind() == T::kindString) {
            below = shared(Compare<bool>()(sameText(below->getString(), top->getString()), true));
            frame.values().pop();
            return;
        }
    }
    T rightObject;
    T leftObject;
    const T& right = named(*frame.values().pop(), frame.location(), rightObject);
    T*& left = frame.values().top();
    left = shared(predicate(named(*left, frame.location(), leftObject), right));
}

// A local against a constant cell of the local's representation: the integer in the low half
// for an integer, the boolean byte for a boolean, else the bits of a double.
template <template <class> class Compare> bool compareWithConstant(const T& local, Cell constant) {
    if (local.getKind() == T::kindInteger)
        return Compare<std::int32_t>()(local.getInteger(), ByteCode::lowOf(constant));
    if (local.getKind() == T::kindBoolean)
        return Compare<bool>()(local.getBoolean(), (constant & 0xFF) != 0);
    return Compare<double>()(local.getNumber(), std::bit_cast<double>(constant));
}

template <template <class> class Compare> void localWithConstant(CallFrame& frame) {
    const T* local = frame.slot(ByteCode::lowOf(frame.nextCell()));
    frame.values().push(shared(compareWithConstant<Compare>(*local, frame.nextCell())));
}

// Two locals: integers as integers, booleans by their byte, anything else as doubles.
template <template <class> class Compare> bool compareLocals(const T& left, const T& right) {
    if (left.getKind() == T::kindInteger && right.getKind() == T::kindInteger)
        return Compare<std::int32_t>()(left.getInteger(), right.getInteger());
    if (left.getKind() == T::kindBoolean)
        return Compare<bool>()(left.getBoolean(), right.getBoolean());
    return Compare<double>()(left.numericValue(), right.numericValue());
}

template <template <class> class Compare> void localWithLocal(CallFrame& frame) {
    Cell slots = frame.nextCell();
    frame.values().push(shared(compareLocals<Compare>(*frame.slot(ByteCode::lowOf(slots)),
                                                      *frame.slot(ByteCode::highOf(slots)))));
}

// The operands of the fused comparisons: a local and a constant (slot, constant, jump and its
// target), two locals (both slots in one cell, jump and its target), or a local and a table's
// extent read from a local (slot, the extent read's cells, the comparison, jump and its target).
// Each gives the outcome; false when the operands need the compiled sequence.
struct LocalAndConstant {
    static constexpr int cells = 4;
    template <template <class> class Compare>
    static bool outcome(CallFrame& frame, Cell* pc, bool& result) {
        result = compareWithConstant<Compare>(*frame.slot(ByteCode::lowOf(pc[0])), pc[1]);
        return true;
    }
};
struct TwoLocals {
    static constexpr int cells = 3;
    template <template <class> class Compare>
    static bool outcome(CallFrame& frame, Cell* pc, bool& result) {
        result = compareLocals<Compare>(*frame.slot(ByteCode::lowOf(pc[0])),
                                        *frame.slot(ByteCode::highOf(pc[0])));
        return true;
    }
};
// An integer local against the count; any other local or list as compiled.
struct LocalAndExtent {
    static constexpr int cells = FusedInstructions::extentJumpOperandCells;
    template <template <class> class Compare>
    static bool outcome(CallFrame& frame, Cell* pc, bool& result) {
        const T& local = *frame.slot(ByteCode::lowOf(pc[0]));
        std::int32_t count = 0;
        if (local.getKind() != T::kindInteger ||
            !ExtentCallSiteCache::countOf(pc, *frame.slot(ByteCode::lowOf(pc[2])),
                                          ByteCode::pointerOf<const ZYQ_TableStringEntry>(pc[5]),
                                          count))
            return false;
        result = Compare<std::int32_t>()(local.getInteger(), count);
        return true;
    }
};

DispatchStep copyLocalReturn(CallFrame& frame, Cell* pc);

// Fused: the comparison of a local (with a constant, a local or a table's extent), then the
// conditional jump on its outcome (which cannot fail, the outcome being a boolean), running the
// statement end where the code goes on and a store into a local that follows it (see
// IntegerLocalStore), a return of a local (`if n < 2 then return n`) or a fused call. The store,
// the return and the call are tail calls written here: behind an inlined function's return the
// compiler makes none. The return hands its value to the caller's next instruction, which takes no
// further step but for a value kept for the call behind it, whose own return ends at the
// combination after that call (see ReturnedValue): the steps nest no deeper than that, and a
// recursion that descends through these calls comes back to the dispatch loop at each such
// combination.
template <class Operands, template <class> class Compare, bool sense>
DispatchStep localJump(CallFrame& frame, Cell* pc) {
    constexpr int cells = Operands::cells;
    bool outcome = false;
    if (!Operands::template outcome<Compare>(frame, pc, outcome))
        return OpcodeTable::stepAsCompiled(frame, pc);
    Cell* target = outcome == sense ? ByteCode::pointerOf<Cell>(pc[cells - 1]) : pc + cells;
    Cell* landing = frame.landingPastStatementEnd(target);
    if (IntegerLocalStore::Runner runner = IntegerLocalStore::runnerBehindJump(target, landing))
        return IntegerLocalStore::runStep(frame, landing, runner);
    if (landing == target)
        return {&frame, landing};
    // Fused steps all run, or none: this one runs.
    auto number = static_cast<std::uint8_t>(*landing);
    if (number == FusedInstructions::copyLocalReturn)
        return copyLocalReturn(frame, landing + 1);
    // A call behind the test (`return f(n - 1) + f(n - 2)`) starts at once.
    if (number == FusedInstructions::callWithLocal ||
        number == FusedInstructions::callWithLocalConstantSum)
        if (OpcodeTable::Step step = OpcodeTable::interpreterSteps()[number])
            return step(frame, landing + 1);
    return {&frame, landing};
}

// Void, a path that names nothing from the frame's location, a list variable without a list.
bool isVoidLike(const T& value, NwObj* location) {
    switch (value.getKind()) {
    case T::kindVoid:
        return true;
    case T::kindPathVar:
        return !value.getPathVar() || !value.getPathVar()->resolveObject(location);
    case T::kindListVar:
    case T::kindDetachedListVar:
        return !value.getPointer();
    default:
        return false;
    }
}

void testVoid(CallFrame& frame) {
    bool wantsVoid = ByteCode::lowOf(frame.nextCell()) == 0;
    T*& top = frame.values().top();
    top = shared(isVoidLike(*top, frame.location()) == wantsVoid);
}

// Short-circuit and/or: the deciding boolean stays and the jump skips the right operand.
template <bool decides> void shortCircuit(CallFrame& frame) {
    Cell target = frame.nextCell();
    const T* condition = frame.values().pop();
    if (condition->getKind() != T::kindBoolean) {
        frame.raiseError(logicalNeedsBooleans);
        return;
    }
    if (condition->getBoolean() != decides)
        return;
    frame.values().push(shared(decides));
    frame.setPc(ByteCode::pointerOf<Cell>(target));
}

void checkBoolean(CallFrame& frame) {
    if (frame.values().top()->getKind() != T::kindBoolean)
        frame.raiseError(logicalNeedsBooleans);
}

// A boolean turns; a sequence, or an object or path that holds one, gives a new sequence of the
// negated values.
void logicalNot(CallFrame& frame) {
    T*& top = frame.values().top();
    if (top->getKind() == T::kindBoolean) {
        top = shared(!top->getBoolean());
        return;
    }
    T scratch;
    const T& operand = named(*top, frame.location(), scratch);
    if (!TimeSequence::of(operand)) {
        frame.raiseError(logicalNeedsBooleans);
        return;
    }
    T& result = frame.temporaryInPlaceOfTop();
    finish(frame, {SequenceArithmetic::negate(operand, result), 0}, result);
}

// Assignments. A variable's own record, pushed by its name, is marked assignable; constants and
// results are not.

// The kinds whose value the target record holds itself and converts on assignment.
bool holdsOwnValue(std::uint8_t kind) {
    return kind <= T::kindDateTime || kind == T::kindBoolean || kind == T::kindString ||
           kind == T::kindVoid || kind == T::kindAny;
}

void report(CallFrame& frame, const Outcome& outcome) {
    if (outcome.warning)
        UnitWarning::report(frame, outcome.warning);
    if (outcome.error)
        frame.raiseError(outcome.error);
}

// The array an element reference writes into; null when its array takes no value (raised).
T* assignableArray(CallFrame& frame, const T& reference) {
    T* array = reference.accessedArray();
    if (array->isVariable())
        return array;
    frame.raiseError(notAssignable);
    return nullptr;
}

std::int32_t elementPosition(const T& reference) {
    return static_cast<std::int32_t>(reference.elementSelector());
}

// An element changed in an array read from a member goes back through the member's own write,
// so that its checks, propagation and observers run; a refused change raises nothing more.
void storeChangedElement(CallFrame& frame, const T& reference, T& array, const Outcome& outcome) {
    report(frame, outcome);
    if (!outcome.error)
        if (const T* member = reference.elementMember())
            MemberReference::writeElement(frame, *member, array, elementPosition(reference));
}

// v ref ->: the value converted to the target's kind.
void assign(CallFrame& frame) {
    T* target = frame.values().pop();
    T* value = frame.values().pop();
    if (target->getKind() == T::kindNone) {
        frame.values().push(value);
        return;
    }
    if (holdsOwnValue(target->getKind()) && !target->isVariable()) {
        frame.raiseError(notAssignable);
        return;
    }
    // A path names its object from the frame's location.
    T named;
    if (value->getKind() == T::kindPathVar) {
        named.setObjectFromPath(value->getPathVar(), frame.location());
        value = &named;
    }
    if (target->getKind() == T::kindNameAccess || target->getKind() == T::kindListAccess) {
        MemberReference::write(frame, *target, *value);
        return;
    }
    if (target->getKind() == T::kindMethod) {
        // A method takes values only into its members.
        if (target->accessName())
            MemberReference::write(frame, *target, *value);
        else
            frame.raiseError(incompatible);
        return;
    }
    if (target->getKind() == T::kindElementAccess) {
        if (T* array = assignableArray(frame, *target))
            storeChangedElement(frame, *target, *array,
                                ValueAssignment::storeElement(*array, elementPosition(*target),
                                                              *value, frame.location()));
        return;
    }
    report(frame, ValueAssignment::store(*target, *value, ValueAssignment::Form::assignment,
                                         frame.location()));
}

// What a variable or reference forgets when it is set to void (a cell is cleared); false: the
// target cannot refer to nothing. References to variable objects are not built yet.
bool forget(CallFrame& frame, T& target) {
    switch (target.getKind()) {
    case T::kindPathVar:
        ValueAssignment::store(target, Statics::voidValue, ValueAssignment::Form::assignment,
                               nullptr);
        return true;
    case T::kindNameAccess:
    case T::kindListAccess:
        MemberReference::write(frame, target, Statics::voidValue);
        return true;
    case T::kindListVar:
    case T::kindDetachedListVar:
        // The list forgets the variable.
        ValueAssignment::store(target, Statics::voidValue, ValueAssignment::Form::assignment,
                               nullptr);
        return true;
    case T::kindVoid:
        return true;
    default:
        return false;
    }
}

// ref ->: an any variable becomes void as well.
void assignVoid(CallFrame& frame) {
    T* target = frame.values().pop();
    if (target->getKind() == T::kindAny) {
        target->setVoid();
        return;
    }
    if (!forget(frame, *target))
        frame.raiseError(voidOnlyForObjects);
}

// ref -> void.
void forgetTarget(CallFrame& frame) {
    T*& top = frame.values().top();
    if (!forget(frame, *top)) {
        frame.raiseError(forgetsOnlyReferences);
        return;
    }
    top = &Statics::voidValue;
}

// v -> into a local slot.
void storeLocal(CallFrame& frame) {
    T* target = frame.slot(ByteCode::lowOf(frame.nextCell()));
    T* value = frame.values().pop();
    if (PlainNumbers::store(*target, *value) || target->takeTextOf(*value))
        return;
    if (target == &Statics::voidValue) {
        frame.raiseError(incompatible);
        return;
    }
    report(frame,
           ValueAssignment::store(*target, *value, ValueAssignment::Form::local, frame.location()));
}

// One pair cell: the constant, then the slot of an integer or boolean local.
void storeIntegerConstant(CallFrame& frame) {
    Cell pair = frame.nextCell();
    T* local = frame.slot(ByteCode::highOf(pair));
    if (local->getKind() == T::kindBoolean)
        local->setBoolean(ByteCode::lowOf(pair) != 0);
    else
        local->setInteger(ByteCode::lowOf(pair));
}

void storeConstant(CallFrame& frame) {
    const T* constant = ByteCode::pointerOf<T>(frame.nextCell());
    ValueAssignment::storeConstant(*frame.slot(ByteCode::lowOf(frame.nextCell())), *constant);
}

// One pair cell: the source slot, then the target slot.
void copyLocal(CallFrame& frame) {
    Cell pair = frame.nextCell();
    if (PlainNumbers::store(*frame.slot(ByteCode::highOf(pair)),
                            *frame.slot(ByteCode::lowOf(pair))))
        return;
    report(frame, ValueAssignment::copyLocal(*frame.slot(ByteCode::highOf(pair)),
                                             *frame.slot(ByteCode::lowOf(pair)), frame.location()));
}

// A fused return of the plain number that the result record holds, from the step at `pc`. Out
// of line, so that the steps' calls of it and its call of the end are jumps: a call behind an
// inlined function's return is none.
[[gnu::noinline]] DispatchStep returnNumber(CallFrame& frame, const T& result, Cell* pc) {
    if (!frame.returnsInDispatch())
        return frame.returnFromStep(pc);
    // The frame goes back to the pool on the way.
    CallFrame& caller = *frame.caller();
    return ReturnedValue::numberEndOf(caller)(caller, caller.pc(), frame, result);
}

// A return reached by a fused instruction ends the frame at once (fused instructions run only
// while the return holds its plain handler). `stored`: the slot the instruction stored a plain
// number into (-1 for none known); from the result's slot the value goes on as it is.
DispatchStep passReturnAt(CallFrame& frame, Cell* pc, std::int32_t stored) {
    if (static_cast<std::uint8_t>(*pc) != static_cast<std::uint8_t>(Opcode::Return))
        return {&frame, pc};
    if (stored == 0)
        return returnNumber(frame, *frame.result(), pc + 1);
    frame.setPc(pc + 1);
    frame.returnInDispatch();
    return DispatchStep::ofRunning();
}

void passReturn(CallFrame& frame, std::int32_t stored) {
    DispatchStep next = passReturnAt(frame, frame.pc(), stored);
    if (next.frame)
        next.frame->setPc(next.pc);
}

// The fused sums below when the operands are not all integers: plain numbers stored as the
// target takes them, anything else as compiled. Out of line, so that the integer path keeps a
// small frame.
void localArithmeticStoreOther(CallFrame& frame, Operation operation, bool constantOperand) {
    Cell* pc = frame.pc();
    T constant;
    if (constantOperand)
        constant.setInteger(ByteCode::lowOf(pc[2]));
    const T& right = constantOperand ? constant : *frame.slot(ByteCode::lowOf(pc[2]));
    T result;
    if (PlainNumbers::apply(operation, *frame.slot(ByteCode::lowOf(pc[0])), right, result) &&
        PlainNumbers::store(*frame.slot(ByteCode::lowOf(pc[4])), result)) {
        frame.jumpPastStatementEnd(pc + 5);
        passReturn(frame, ByteCode::lowOf(pc[4]));
        return;
    }
    OpcodeTable::runAsCompiled(frame);
}

// Fused: a local and a local or constant added or subtracted and stored into a local, when
// both are plain numbers and the target takes the result as it is; else as compiled.
template <Operation operation, bool constantOperand>
DispatchStep localArithmeticStore(CallFrame& frame, Cell* pc) {
    // Integers into an integer, the common case, without a record for the result.
    Cell* next =
        IntegerLocalStore::run<operation == ValueArithmetic::subtract, constantOperand>(frame, pc);
    if (!next) {
        frame.setPc(pc);
        localArithmeticStoreOther(frame, operation, constantOperand);
        return DispatchStep::ofRunning();
    }
    return passReturnAt(frame, frame.landingPastStatementEnd(next), ByteCode::lowOf(pc[4]));
}

// Fused: a local added to or subtracted from a local, when both hold integers and the target is
// a variable; else as compiled.
template <bool subtract> DispatchStep localCompoundAssign(CallFrame& frame, Cell* pc) {
    Cell* next = IntegerLocalStore::combine<subtract>(frame, pc);
    if (!next)
        return OpcodeTable::stepAsCompiled(frame, pc);
    return passReturnAt(frame, frame.landingPastStatementEnd(next), -1);
}

// Fused: a local plus a constant as the statement's new value, in the frame's own record for
// its operand position as the compiled addition leaves it (no temporary to give back).
DispatchStep localConstantSum(CallFrame& frame, Cell* pc) {
    const T& local = *frame.slot(ByteCode::lowOf(pc[0]));
    T constant;
    constant.setInteger(ByteCode::lowOf(pc[2]));
    if (!PlainNumbers::arePlain(local, constant))
        return OpcodeTable::stepAsCompiled(frame, pc);
    if (T* sum = frame.pushOwnOperandRecord()) {
        PlainNumbers::apply(ValueArithmetic::add, local, constant, *sum);
        return {&frame, pc + 3};
    }
    T* sum = T::allocate();
    PlainNumbers::apply(ValueArithmetic::add, local, constant, *sum);
    frame.pushTemporary(sum);
    return {&frame, pc + 3};
}

// Whether the value went into the result (or local) as it takes a plain number. One that owns
// something (no number) is left to the compiled store: these stores free nothing, and their
// handlers save no registers for it.
bool storedPlainly(T& target, const T& value) {
    return !target.ownsValue() && PlainNumbers::store(target, value);
}

// Fused: the result copied from a local or stored from the stack, then return (sequences that
// store into the result only): the result holds the plain number the caller gets.
DispatchStep copyLocalReturn(CallFrame& frame, Cell* pc) {
    Cell pair = pc[0];
    T& result = *frame.slot(ByteCode::highOf(pair));
    if (!storedPlainly(result, *frame.slot(ByteCode::lowOf(pair))))
        return OpcodeTable::stepAsCompiled(frame, pc);
    return returnNumber(frame, result, pc);
}

DispatchStep storeLocalReturn(CallFrame& frame, Cell* pc) {
    T& result = *frame.slot(ByteCode::lowOf(pc[0]));
    if (!storedPlainly(result, *frame.values().top()))
        return OpcodeTable::stepAsCompiled(frame, pc);
    frame.values().pop();
    return returnNumber(frame, result, pc);
}

template <template <class> class Compare> void setFusedComparisons(OpcodeTable& table, int offset) {
    using F = FusedInstructions;
    table.setFusedStep<&localJump<LocalAndConstant, Compare, false>>(
        static_cast<std::uint8_t>(F::localConstantJumpFirst + offset));
    table.setFusedStep<&localJump<LocalAndConstant, Compare, true>>(
        static_cast<std::uint8_t>(F::localConstantJumpFirst + 6 + offset));
    table.setFusedStep<&localJump<TwoLocals, Compare, false>>(
        static_cast<std::uint8_t>(F::localLocalJumpFirst + offset));
    table.setFusedStep<&localJump<TwoLocals, Compare, true>>(
        static_cast<std::uint8_t>(F::localLocalJumpFirst + 6 + offset));
    table.setFusedStep<&localJump<LocalAndExtent, Compare, false>>(
        static_cast<std::uint8_t>(F::localExtentJumpFirst + offset));
    table.setFusedStep<&localJump<LocalAndExtent, Compare, true>>(
        static_cast<std::uint8_t>(F::localExtentJumpFirst + 6 + offset));
}

void resetAnyLocal(CallFrame& frame) {
    frame.slot(ByteCode::lowOf(frame.nextCell()))->resetToKind(T::kindAny);
}

// Targets that combine their own value: numbers, dates, texts and arrays.
bool combinesOwnValue(std::uint8_t kind) {
    return kind <= T::kindDateTime || kind == T::kindString || kind == T::kindArray;
}

void combine(CallFrame& frame, Operation operation, T& target, const T& operand) {
    if (target.getKind() == T::kindNameAccess || target.getKind() == T::kindListAccess) {
        MemberReference::combine(frame, target, operation, operand);
        return;
    }
    // A method's member only adds.
    if (target.getKind() == T::kindMethod && target.accessName() &&
        operation == ValueArithmetic::add) {
        MemberReference::combine(frame, target, operation, operand);
        return;
    }
    if (target.getKind() == T::kindElementAccess) {
        if (T* array = assignableArray(frame, target))
            storeChangedElement(frame, target, *array,
                                ValueAssignment::combineElement(operation, *array,
                                                                elementPosition(target), operand));
        return;
    }
    if (!combinesOwnValue(target.getKind())) {
        frame.raiseError(notNumeric);
        return;
    }
    if (!target.isVariable()) {
        frame.raiseError(notAssignable);
        return;
    }
    report(frame, ValueArithmetic::combineInto(operation, target, operand));
}

// v ref ->.
template <Operation operation> void compoundAssign(CallFrame& frame) {
    T* target = frame.values().pop();
    T* operand = frame.values().pop();
    if (target->getKind() == T::kindNone) {
        frame.values().push(operand);
        return;
    }
    combine(frame, operation, *target, *operand);
}

void addConstantTo(CallFrame& frame, T& target, std::int32_t value) {
    T constant;
    constant.setInteger(value);
    combine(frame, ValueArithmetic::add, target, constant);
}

void addConstantAssign(CallFrame& frame) {
    std::int32_t value = ByteCode::lowOf(frame.nextCell());
    addConstantTo(frame, *frame.values().pop(), value);
}

// An integer local counted up by a constant. A by-reference parameter's record is its caller's
// variable, which the debugger may have given another value: that takes the constant as `+=`
// does.
void incrementLocal(CallFrame& frame) {
    Cell* pc = frame.pc();
    if (Cell* next = IntegerLocalStore::increment(frame, pc)) {
        frame.setPc(next);
        return;
    }
    frame.setPc(pc + 2);
    addConstantTo(frame, *frame.slot(ByteCode::lowOf(pc[0])), ByteCode::lowOf(pc[1]));
}

} // namespace operatorHandlers
} // namespace

void installOperatorHandlers(OpcodeTable& table) {
    using namespace operatorHandlers;
    table.set(Opcode::Add, &binary<ValueArithmetic::add>);
    table.set(Opcode::Subtract, &binary<ValueArithmetic::subtract>);
    table.set(Opcode::Multiply, &binary<ValueArithmetic::multiply>);
    table.set(Opcode::Divide, &binary<ValueArithmetic::divide>);
    table.set(Opcode::IntegerDivide, &binary<ValueArithmetic::integerDivide>);
    table.set(Opcode::Modulo, &binary<ValueArithmetic::modulo>);
    table.set(Opcode::Negate, &negate);
    table.set(Opcode::AddLocal, &withLocal<ValueArithmetic::add>);
    table.set(Opcode::SubtractLocal, &withLocal<ValueArithmetic::subtract>);
    table.set(Opcode::AddConstant, &addConstant);
    table.set(Opcode::MultiplyConstant, &multiplyConstant);
    table.set(Opcode::DivideConstant, &divideConstant);
    table.set(Opcode::Less, &comparison<less, std::less>);
    table.set(Opcode::LessOrEqual, &comparison<lessOrEqual, std::less_equal>);
    table.set(Opcode::Greater, &comparison<greater, std::greater>);
    table.set(Opcode::GreaterOrEqual, &comparison<greaterOrEqual, std::greater_equal>);
    table.set(Opcode::NotEqual, &comparison<notEqual, std::not_equal_to>);
    table.set(Opcode::Equal, &comparison<equal, std::equal_to>);
    table.set(Opcode::FuzzyEqual, &comparison<fuzzyEqual, std::equal_to>);
    table.set(Opcode::FuzzyGreaterOrEqual, &comparison<fuzzyGreaterOrEqual, std::greater_equal>);
    table.set(Opcode::FuzzyLessOrEqual, &comparison<fuzzyLessOrEqual, std::less_equal>);
    table.set(Opcode::LocalLessConstant, &localWithConstant<std::less>);
    table.set(Opcode::LocalLessOrEqualConstant, &localWithConstant<std::less_equal>);
    table.set(Opcode::LocalGreaterConstant, &localWithConstant<std::greater>);
    table.set(Opcode::LocalGreaterOrEqualConstant, &localWithConstant<std::greater_equal>);
    table.set(Opcode::LocalNotEqualConstant, &localWithConstant<std::not_equal_to>);
    table.set(Opcode::LocalEqualConstant, &localWithConstant<std::equal_to>);
    table.set(Opcode::LocalLessLocal, &localWithLocal<std::less>);
    table.set(Opcode::LocalLessOrEqualLocal, &localWithLocal<std::less_equal>);
    table.set(Opcode::LocalGreaterLocal, &localWithLocal<std::greater>);
    table.set(Opcode::LocalGreaterOrEqualLocal, &localWithLocal<std::greater_equal>);
    table.set(Opcode::LocalNotEqualLocal, &localWithLocal<std::not_equal_to>);
    table.set(Opcode::LocalEqualLocal, &localWithLocal<std::equal_to>);
    table.set(Opcode::TestVoid, &testVoid);
    table.set(Opcode::AndThen, &shortCircuit<false>);
    table.set(Opcode::OrElse, &shortCircuit<true>);
    table.set(Opcode::CheckBoolean, &checkBoolean);
    table.set(Opcode::Not, &logicalNot);
    table.set(Opcode::SequenceAnd, &sequenceLogic<TimeSequence::opAnd>);
    table.set(Opcode::SequenceOr, &sequenceLogic<TimeSequence::opOr>);
    table.set(Opcode::Assign, &assign);
    table.set(Opcode::AssignVoid, &assignVoid);
    table.set(Opcode::StoreLocal, &storeLocal);
    table.set(Opcode::IncrementLocal, &incrementLocal);
    table.set(Opcode::StoreIntegerConstant, &storeIntegerConstant);
    table.set(Opcode::StoreConstant, &storeConstant);
    table.set(Opcode::CopyLocal, &copyLocal);
    table.set(Opcode::ResetAnyLocal, &resetAnyLocal);
    table.set(Opcode::Forget, &forgetTarget);
    table.set(Opcode::AddAssign, &compoundAssign<ValueArithmetic::add>);
    table.set(Opcode::SubtractAssign, &compoundAssign<ValueArithmetic::subtract>);
    table.set(Opcode::MultiplyAssign, &compoundAssign<ValueArithmetic::multiply>);
    table.set(Opcode::AddConstantAssign, &addConstantAssign);

    using F = FusedInstructions;
    table.setFusedStep<&localArithmeticStore<ValueArithmetic::add, false>>(F::localSumStore);
    table.setFusedStep<&localArithmeticStore<ValueArithmetic::subtract, false>>(
        F::localDifferenceStore);
    table.setFusedStep<&localArithmeticStore<ValueArithmetic::add, true>>(F::localConstantSumStore);
    table.setFusedStep<&localCompoundAssign<false>>(F::localAddAssign);
    table.setFusedStep<&localCompoundAssign<true>>(F::localSubtractAssign);
    table.setFusedStep<&localConstantSum>(F::localConstantSum);
    table.setFusedStep<&copyLocalReturn>(F::copyLocalReturn);
    table.setFusedStep<&storeLocalReturn>(F::storeLocalReturn);
    setFusedComparisons<std::less>(table, 0);
    setFusedComparisons<std::less_equal>(table, 1);
    setFusedComparisons<std::greater>(table, 2);
    setFusedComparisons<std::greater_equal>(table, 3);
    setFusedComparisons<std::not_equal_to>(table, 4);
    setFusedComparisons<std::equal_to>(table, 5);
}
