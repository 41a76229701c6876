// The second pass of a compilation: the first-pass cell list becomes the finished code in one
// left-to-right sweep that checks assignments and comparisons against the declared types, folds
// constant arithmetic, fuses frequent sequences, drops jumps that lead nowhere and builds the
// line table; then jump targets become cell addresses and case-table targets offsets.
#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CaseTable.h"
#include "KorvantCore/script/CodeList.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/JumpTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/script/ValueArithmetic.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

// As a 32-bit number an opcode compares directly with the low half of a cell, and as a constant
// expression it can be a case label next to the list's own markers.
constexpr std::int32_t op(Opcode opcode) {
    return static_cast<std::int32_t>(opcode);
}

// Message numbers. Those passed to error() end the pass and leave the code cleared;
// fractionForInteger is only a warning, and unitsDiffer is one or the other depending on the
// compiler's mode.
constexpr std::uint32_t incompatibleAssignment = 8048;
constexpr std::uint32_t relationalOnlyNumeric = 8159;
constexpr std::uint32_t comparedIncompatible = 8160;
constexpr std::uint32_t divisionByZero = 8195;
constexpr std::uint32_t illegalDataType = 8467;
constexpr std::uint32_t unitsDiffer = 8769;
constexpr std::uint32_t fractionForInteger = 8863;
constexpr std::uint32_t syntaxError = 8908;
constexpr std::uint32_t typeMismatch = 9169;
constexpr std::uint32_t forgetNeedsAny = 9172;
constexpr std::uint32_t arithmeticNeedsNumbers = 9736;

// An "any" slot is declared to hold values of changing kinds; the inferred kind stands for a type
// not known here, such as that of slot 0 when no result type is declared.
constexpr std::uint8_t kindAny = T::kindAny;
constexpr std::uint8_t kindInferred = T::kindNone;

bool isIntegral(double value) {
    return std::isfinite(value) && value == std::floor(value) && value >= -2147483648.0 &&
           value <= 2147483647.0;
}

// 32-bit wrap-around arithmetic, as the run time computes it.
std::int32_t wrap(std::int64_t value) {
    // Going through unsigned types keeps the low 32 bits: 2147483647 + 1 gives 2147483648, which
    // comes back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Rewrites the input arrays into the output arrays, looking back only at instructions already
// written. Constants, names and case tables are owned by exactly one cell at a time: first by an
// input cell, then by the output cell it was copied to, at last by the finished code. Jump
// operands stay input indexes during the sweep, and map_ translates them at the end. An object
// serves for one run.
class Resolver {
public:
    Resolver(CompilerState& state, const TypeSpec* resultType)
        : state_(state), resultType_(resultType) {}

    std::int32_t run(ByteCode& code);

private:
    // Carries nothing, because the message has been reported before it is thrown. run() catches it
    // and releases the cells.
    struct Failure {};

    void flatten();
    void sweep();
    void finish(ByteCode& code);

    // Messages for the line of the statement being rewritten.
    [[noreturn]] void error(std::uint32_t message);
    [[noreturn]] void errorText(const char* text);
    void warning(std::uint32_t message);

    std::int32_t opcodeAt(std::size_t a) const { return ByteCode::lowOf(out_[a]); }
    // The output index of the k-th instruction from the end; npos when there is none.
    // Instructions before a jump target are out of reach: control may arrive from elsewhere.
    std::size_t previous(std::size_t k = 0) const {
        // With instructions starting at 0, 2 and 4 and the barrier at 2, previous(0) is 4,
        // previous(1) is 2 and previous(2) is npos. Testing the size first keeps the unsigned
        // subtraction from wrapping.
        if (k >= starts_.size())
            return npos;
        std::size_t a = starts_[starts_.size() - 1 - k];
        return a >= barrier_ ? a : npos;
    }
    // An instruction out of reach simply does not match, so the rules can test a whole sequence
    // without checking each index for npos.
    bool previousIs(std::int32_t opcode, std::size_t k = 0) const {
        std::size_t a = previous(k);
        return a != npos && outKind_[a] == 0 && opcodeAt(a) == opcode;
    }
    // The constant of a push instruction at a, or null.
    const T* constantAt(std::size_t a, bool owned) const {
        // With owned set, built-in constants are refused. A caller that changes or recycles the
        // value must ask for an owned one, since a built-in constant does not belong to the code.
        if (a == npos || outKind_[a] != 0 || opcodeAt(a) != op(Opcode::PushConstant) ||
            a + 1 >= out_.size())
            return nullptr;
        if (outKind_[a + 1] == ByteCode::cellValue ||
            (!owned && outKind_[a + 1] == ByteCode::cellBuiltinValue))
            return ByteCode::pointerOf<T>(out_[a + 1]);
        return nullptr;
    }
    T* ownedConstantAt(std::size_t a) const { return const_cast<T*>(constantAt(a, true)); }
    // Meaningful only for instructions whose first operand is a slot, such as PushLocal, AddLocal
    // and the comparisons with a constant.
    std::int32_t slotAt(std::size_t a) const { return ByteCode::lowOf(out_[a + 1]); }
    std::uint8_t slotType(std::int32_t slot) const;
    void setSlotType(std::int32_t slot, std::uint8_t type);

    // Output building.
    void begin(std::int32_t opcode) {
        // starts_ receives the index before the opcode is appended. The operands follow through
        // operand(), which does not touch starts_, so that one entry stands for one whole
        // instruction.
        starts_.push_back(out_.size());
        out_.push_back(static_cast<Cell>(static_cast<std::uint32_t>(opcode)));
        outKind_.push_back(0);
    }
    void operand(std::uint8_t kind, Cell value) {
        out_.push_back(value);
        outKind_.push_back(kind);
    }
    // Drops the last instructions from the output, releasing what they own.
    void dropFrom(std::size_t a);
    // Copies the instruction at input b and its operands; the next input index.
    std::size_t copyInstruction(std::size_t b);
    // Operands are the unbroken run of typed cells behind an opcode. A plain mode cell ends that
    // run, so a member access counts as two instructions here: 32 alone, then its mode with the
    // name as operand. The rules that look back over accesses count on it.
    std::size_t operandEnd(std::size_t b) const {
        std::size_t e = b + 1;
        while (e < in_.size() && inKind_[e] != 0)
            ++e;
        return e;
    }
    // The input index a jump operand names.
    std::size_t targetOf(std::size_t a) const { return static_cast<std::size_t>(out_[a + 1]); }

    // The rules answer true when they have written the output themselves. On false they have left
    // it as it was, and the caller copies the instruction or writes the general form.
    bool foldConstants(std::int32_t opcode);
    bool arithmetic(std::int32_t opcode, std::size_t b);
    bool store(std::size_t b);
    bool storeConstant(std::int32_t d, const T& k, std::size_t valueStart, bool owned);
    bool copyCheck(std::int32_t s, std::int32_t d);
    bool compare(std::int32_t opcode);
    bool conditionalJump(std::int32_t opcode, std::size_t b);
    std::size_t jumpRule(std::int32_t opcode, std::size_t b);
    bool memberRule(std::size_t b, std::size_t& next);
    bool compoundAssign(std::int32_t opcode);
    bool nameTargetIncrement(std::int32_t sign);
    bool whenBranchStore(std::size_t target);
    bool startCounter(std::size_t b);
    std::uint8_t inferType() const;
    bool foldCall(std::int32_t opcode, const FuncSymbol& symbol, std::size_t b, std::size_t& next);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    CompilerState& state_;
    const TypeSpec* resultType_;
    // Index 0 is unused: the first cell of the list is at 1.
    std::vector<Cell> in_;
    std::vector<std::uint8_t> inKind_;
    std::vector<Cell> out_;
    std::vector<std::uint8_t> outKind_;
    // Ascending output indexes of the instructions, which previous() counts back through. Whatever
    // removes or moves output cells must keep this in step.
    std::vector<std::size_t> starts_;
    // For each input index the output index at which its code begins, filled as the sweep gets
    // there. An entry for a cell further on is not valid yet, so it is read during the sweep only
    // for backward targets.
    std::vector<std::int32_t> map_;
    std::vector<std::int64_t> lines_;
    std::int32_t lineCount_ = 0;
    // How many entries of lines_ have their start.
    std::size_t processedLines_ = 0;
    std::int32_t currentLine_ = 1;
    // Set at a statement boundary and cleared by a conditional jump. While it is set,
    // JumpEndStatement is written as a plain Jump.
    bool boundaryFlag_ = false;
    std::vector<bool> isTarget_;
    // The output index of the latest jump target; previous() does not go below it.
    std::size_t barrier_ = 0;
    std::size_t processed_ = 0; // input cells below this are consumed
    // The declaration being typed from its value (126) and what its further names copy.
    std::uint8_t inferredType_ = kindInferred;
    // True when the declaration's value was stored as an integer immediate, held in
    // inferredValue_, so that further names repeat the immediate instead of copying a slot.
    bool inferredConstant_ = false;
    std::int32_t inferredValue_ = 0;
};

// Slots are numbered in one row: 0 the result, then the parameters, then the locals. With two
// parameters and three locals, 1 and 2 are parameters, 3 to 5 locals, and 6 upwards the compiler's
// own slots, which count as integers.
std::uint8_t Resolver::slotType(std::int32_t slot) const {
    std::int32_t parameters = state_.parameterCount();
    std::int32_t locals = state_.localCount();
    if (slot == 0)
        return resultType_ ? resultType_->kind : kindInferred;
    if (slot >= 1 && slot <= parameters)
        return (*state_.parameters)[static_cast<std::uint32_t>(slot - 1)].kind;
    if (slot > parameters && slot <= parameters + locals)
        return (*state_.locals)[static_cast<std::uint32_t>(slot - parameters - 1)].kind;
    return T::kindInteger;
}

// Only a local's type can be changed; for any other slot the call does nothing.
void Resolver::setSlotType(std::int32_t slot, std::uint8_t type) {
    std::int32_t parameters = state_.parameterCount();
    if (slot > parameters && slot <= parameters + state_.localCount())
        (*state_.locals)[static_cast<std::uint32_t>(slot - parameters - 1)].kind = type;
}

// The line is set before reporting, so that the message belongs to the statement being rewritten.
// The throw leaves every rule at once, so a rule must not hold anything that only it could
// release.
void Resolver::errorText(const char* text) {
    state_.line = currentLine_;
    reportErrorText(text);
    throw Failure{};
}

void Resolver::error(std::uint32_t message) {
    errorText(ResMessage::loadUtf8(message).formatUtf8());
}

// Unlike error(), returns to the rule, and the sweep goes on.
void Resolver::warning(std::uint32_t message) {
    state_.line = currentLine_;
    reportCompileWarning(message);
}

// Turns the linked list into two parallel arrays and every reference to a cell into that cell's
// index. All cells are numbered before the first reference is read, because references may lead
// forwards as well as backwards.
void Resolver::flatten() {
    std::vector<CodeCell*> cells;
    for (CodeCell* cell = state_.code.head()->next; cell; cell = cell->next)
        cells.push_back(cell);
    std::size_t n = cells.size() + 1;
    in_.assign(n, 0);
    inKind_.assign(n, 0);
    // Each cell remembers its index where its back link was: the list is dropped afterwards.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->previous = reinterpret_cast<CodeCell*>(static_cast<std::uintptr_t>(i + 1));
    auto indexOf = [](const void* cell) {
        return static_cast<std::size_t>(
            reinterpret_cast<std::uintptr_t>(static_cast<const CodeCell*>(cell)->previous));
    };
    isTarget_.assign(n, false);
    for (std::size_t i = cells.size(); i-- > 0;) {
        CodeCell* cell = cells[i];
        Cell value = cell->value;
        std::uint8_t kind = cell->kind;
        // The kind becomes an address although the value is still an input index. finish() makes
        // it an output index, and a real address once the code has its cells.
        if (kind == ByteCode::cellReference) {
            value = indexOf(ByteCode::pointerOf<CodeCell>(value));
            kind = ByteCode::cellAddress;
            isTarget_[value] = true;
        } else if (kind == ByteCode::cellCaseTable) {
            // The branches' cells become indexes, and the build-time list is replaced by the table
            // built from it. From here on such a cell owns a JumpTable, which is what the cleanup
            // deletes.
            auto* branches = ByteCode::pointerOf<CaseBranchList>(value);
            for (std::size_t j = 0; j < branches->branches.size(); ++j)
                branches->branches[j].start =
                    static_cast<std::int32_t>(indexOf(branches->startCells[j]));
            branches->defaultTarget = static_cast<std::int32_t>(indexOf(branches->defaultCell));
            for (const CaseBranch& branch : branches->branches)
                isTarget_[static_cast<std::size_t>(branch.start)] = true;
            isTarget_[static_cast<std::size_t>(branches->defaultTarget)] = true;
            value = ByteCode::pointerCell(CaseTable::build(*branches));
            delete branches;
        }
        in_[i + 1] = value;
        inKind_[i + 1] = kind;
    }
    // The arrays now hold the constants, names and tables, and run() releases them from there on
    // failure; the list must give them up without freeing them.
    state_.code.forget();
    // The last marker or boundary carries the last line number in its high half, which is the
    // length of the line table. Without one the table is empty.
    for (std::size_t i = n; i-- > 1;) {
        if (inKind_[i] == 0 && (ByteCode::lowOf(in_[i]) == CodeList::lineMarker ||
                                ByteCode::lowOf(in_[i]) == op(Opcode::EndStatement))) {
            lineCount_ = ByteCode::highOf(in_[i]);
            break;
        }
    }
    if (lineCount_ < 0)
        lineCount_ = 0;
    lines_.assign(static_cast<std::size_t>(lineCount_), 0);
    // One entry more than there are input cells, so that an index just behind the last cell is
    // still inside the array.
    map_.assign(n + 1, 0);
}

// Frees by kind: owned constants are recycled, names lose one reference, case tables are deleted,
// and a built-in value is left alone. A rule that still needs a constant must shorten the arrays
// itself, as storeConstant does, or the value it kept would be gone.
void Resolver::dropFrom(std::size_t a) {
    for (std::size_t i = a; i < out_.size(); ++i) {
        if (outKind_[i] == ByteCode::cellValue)
            T::recycle(ByteCode::pointerOf<T>(out_[i]));
        else if (outKind_[i] == ByteCode::cellName)
            ByteCode::pointerOf<ZYQ_TableStringEntry>(out_[i])->release();
        else if (outKind_[i] == ByteCode::cellCaseTable)
            delete ByteCode::pointerOf<JumpTable>(out_[i]);
    }
    out_.resize(a);
    outKind_.resize(a);
    // Also forgets the removed instructions, so that previous() counts from the new end.
    while (!starts_.empty() && starts_.back() >= a)
        starts_.pop_back();
}

// Ownership moves with the cells. Moving processed_ behind them keeps run() from releasing the
// same values a second time from the input.
std::size_t Resolver::copyInstruction(std::size_t b) {
    std::size_t end = operandEnd(b);
    starts_.push_back(out_.size());
    for (std::size_t i = b; i < end; ++i) {
        out_.push_back(in_[i]);
        outKind_.push_back(inKind_[i]);
    }
    processed_ = end;
    return end;
}

// Two constants: 3 j, 3 k, op becomes 3 (j op k).
bool Resolver::foldConstants(std::int32_t opcode) {
    // Numbers fold only as integers and reals, so constants with units stay as they are; a text
    // folds with a following text or integer, and only for Add. Both constants must be owned,
    // since one is overwritten and the other recycled.
    std::size_t kAt = previous(0);
    std::size_t jAt = previous(1);
    T* k = ownedConstantAt(kAt);
    T* j = ownedConstantAt(jAt);
    if (!k || !j)
        return false;
    std::uint8_t jk = j->getKind();
    std::uint8_t kk = k->getKind();
    bool numbers =
        (jk == T::kindInteger || jk == T::kindReal) && (kk == T::kindInteger || kk == T::kindReal);
    bool texts = jk == T::kindString && (kk == T::kindString || kk == T::kindInteger) &&
                 opcode == op(Opcode::Add);
    if (!numbers && !texts)
        return false;
    // The opcodes of the six operators follow each other in the order of the operations.
    auto operation = static_cast<ValueArithmetic::Operation>(opcode - op(Opcode::Add));
    T folded;
    ValueArithmetic::Outcome outcome = ValueArithmetic::apply(operation, *j, *k, folded);
    // An operation that fails on its constants fails the compilation, with the message the
    // arithmetic gave.
    if (outcome.error)
        error(outcome.error);
    // The result takes the place of the left constant in its own cell, so only the right one's
    // instruction has to go.
    j->moveFrom(folded);
    dropFrom(kAt);
    return true;
}

// Tries the shorter forms for an operator whose operands are already written. The order matters:
// joining an earlier immediate and folding two constants come before the immediate forms, which
// would otherwise turn 2 + 3 into a push of 2 and an addition of 3.
bool Resolver::arithmetic(std::int32_t opcode, std::size_t b) {
    (void)b;
    if ((opcode == op(Opcode::Add) || opcode == op(Opcode::Subtract)) &&
        previousIs(op(Opcode::PushLocal))) {
        std::int32_t s = slotAt(previous());
        std::uint8_t type = slotType(s);
        if (type <= T::kindDateTime) {
            // The slot operand stays in place and only the opcode changes: 46 s, 4 becomes 66 s.
            out_[previous()] = static_cast<Cell>(
                opcode == op(Opcode::Add) ? op(Opcode::AddLocal) : op(Opcode::SubtractLocal));
            return true;
        }
    }
    if (opcode > op(Opcode::Modulo))
        return false;
    if (T* k = ownedConstantAt(previous())) {
        // After 68: the constant joins its immediate.
        bool integerK = k->getKind() == T::kindInteger;
        // x + 3 - 5 first gives 68 3, and the 5 then turns it into 68 -2. The sum is made in 64
        // bits, because negating the smallest integer would overflow 32, and then wrapped.
        if (previousIs(op(Opcode::AddConstant), 1) && integerK &&
            (opcode == op(Opcode::Add) || opcode == op(Opcode::Subtract))) {
            std::size_t at = previous(1);
            std::int64_t sum = ByteCode::lowOf(out_[at + 1]);
            sum += opcode == op(Opcode::Add) ? k->getInteger()
                                             : -static_cast<std::int64_t>(k->getInteger());
            out_[at + 1] = ByteCode::integerCell(wrap(sum));
            dropFrom(previous());
            return true;
        }
        if (foldConstants(opcode))
            return true;
        std::uint8_t kind = k->getKind();
        // A real or one of these unit kinds with a whole value counts as an integer immediate: 2.0
        // is written as 2.
        bool integral =
            kind == T::kindInteger || ((kind == T::kindReal || kind == T::kindLength ||
                                        kind == T::kindWeight || kind == T::kindSpeed) &&
                                       isIntegral(k->getNumber()));
        if (integral && opcode <= op(Opcode::Divide)) {
            std::int32_t value = kind == T::kindInteger ? k->getInteger()
                                                        : static_cast<std::int32_t>(k->getNumber());
            // Subtraction is written as adding the negated constant, and the smallest integer has
            // no 32-bit negative. The subtraction is then copied unchanged.
            if (opcode == op(Opcode::Subtract) && value == std::numeric_limits<std::int32_t>::min())
                return false;
            if (opcode == op(Opcode::Divide) && value == 0)
                error(divisionByZero);
            std::size_t at = previous();
            dropFrom(at);
            // The opcode test above lets through only the first four operators, so the default
            // case is Divide. IntegerDivide and Modulo have no immediate form here.
            switch (opcode) {
            case op(Opcode::Add):
                begin(op(Opcode::AddConstant));
                operand(ByteCode::cellInteger, ByteCode::integerCell(value));
                break;
            case op(Opcode::Subtract):
                begin(op(Opcode::AddConstant));
                operand(ByteCode::cellInteger, ByteCode::integerCell(-value));
                break;
            case op(Opcode::Multiply):
                begin(op(Opcode::MultiplyConstant));
                operand(ByteCode::cellInteger, ByteCode::integerCell(value));
                break;
            default:
                begin(op(Opcode::DivideConstant));
                operand(ByteCode::cellInteger, ByteCode::integerCell(value));
                break;
            }
            return true;
        }
        // A constant that does not fit an immediate changes places with the slot: s + 2.5 becomes
        // 3 2.5, 66 s. For s - 2.5 the constant is negated first, giving 3 -2.5, 66 s. With
        // Subtract this is done only for slot kinds below the date.
        if (!integral && kind <= T::kindMagnitude && previousIs(op(Opcode::PushLocal), 1) &&
            (opcode == op(Opcode::Add) ||
             (opcode == op(Opcode::Subtract) && slotType(slotAt(previous(1))) < T::kindDate))) {
            std::int32_t s = slotAt(previous(1));
            if (opcode == op(Opcode::Subtract))
                k->setNumber(static_cast<T::Kind>(kind), -k->getNumber());
            // 46 s, 3 k, op becomes 3 k', 66 s.
            std::size_t at = previous(1);
            // The constant's cell is saved and the arrays are cut by hand: dropFrom would recycle
            // the value that the new push goes on using. Two instructions go, hence the two pops.
            Cell value = out_[previous() + 1];
            out_.resize(at);
            outKind_.resize(at);
            starts_.pop_back();
            starts_.pop_back();
            begin(op(Opcode::PushConstant));
            operand(ByteCode::cellValue, value);
            begin(op(Opcode::AddLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(s));
            return true;
        }
        return false;
    }
    // Multiplication may swap its operands, so 3 * s is written like s * 3. Value and slot are
    // read before dropFrom recycles the constant.
    if (opcode == op(Opcode::Multiply) && previousIs(op(Opcode::PushLocal))) {
        const T* k = constantAt(previous(1), true);
        if (k && k->getKind() == T::kindInteger) {
            // 3 k, 46 s, 6 becomes 46 s, 69 k.
            std::int32_t value = k->getInteger();
            std::int32_t s = slotAt(previous());
            dropFrom(previous(1));
            begin(op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(s));
            begin(op(Opcode::MultiplyConstant));
            operand(ByteCode::cellInteger, ByteCode::integerCell(value));
            return true;
        }
    }
    return false;
}

// Decides whether a slot can be copied to another without looking at the value. True lets store()
// write CopyLocal, false leaves it the general store, and types that cannot go together end the
// pass. A source of any or unknown type is accepted.
bool Resolver::copyCheck(std::int32_t s, std::int32_t d) {
    std::uint8_t from = slotType(s);
    std::uint8_t to = slotType(d);
    if (from == kindAny || from == kindInferred)
        return true;
    bool units = to >= T::kindLength && to <= T::kindAcceleration;
    bool ok;
    // A number slot takes integers, reals and every unit kind, while a unit slot takes only
    // integers, reals and its own unit. Old syntax merely warns about two different units, for
    // instance a length copied to a speed.
    if (to == T::kindInteger || to == T::kindReal) {
        ok = from <= T::kindAcceleration;
    } else if (units) {
        if (from >= T::kindLength && from <= T::kindAcceleration && from != to) {
            if (state_.mode == CompilerState::modeOldSyntax) {
                warning(unitsDiffer);
                return true;
            }
            error(unitsDiffer);
        }
        ok = from == T::kindInteger || from == T::kindReal || from == to;
    } else if (to == T::kindDate || to == T::kindDateTime) {
        ok = from == T::kindDate || from == T::kindDateTime;
    } else if (to == T::kindBoolean || to == T::kindString) {
        ok = from == to;
    } else if (to == T::kindObject) {
        ok = from == T::kindString || from == T::kindObject;
    } else {
        return false;
    }
    if (!ok)
        error(incompatibleAssignment);
    return true;
}

// 3 k, 46 d, 10 by the type of d.
bool Resolver::storeConstant(std::int32_t d, const T& k, std::size_t valueStart, bool owned) {
    // Expects the constant's push to be the last instruction, the slot push being gone already.
    // Answers false for target types it does not decide, with the constant still in the output.
    std::uint8_t type = slotType(d);
    std::uint8_t kind = k.getKind();
    Cell valueCell = out_[valueStart + 1];
    std::uint8_t valueKind = outKind_[valueStart + 1];
    // Dropping the push recycles an owned constant, so the number is passed in by value and k must
    // not be read after the call. Storing 5 in slot 3 becomes 72 with the pair (5, 3).
    auto integerStore = [&](std::int32_t value) {
        dropFrom(valueStart);
        begin(op(Opcode::StoreIntegerConstant));
        operand(ByteCode::cellPair, ByteCode::pairCell(value, d));
        inferredConstant_ = true;
        inferredValue_ = value;
    };
    // Here the constant itself moves to the new instruction, so the arrays are cut without
    // releasing it. Its cell and kind were saved at the top.
    auto constantStore = [&]() {
        out_.resize(valueStart);
        outKind_.resize(valueStart);
        while (!starts_.empty() && starts_.back() >= valueStart)
            starts_.pop_back();
        begin(op(Opcode::StoreConstant));
        operand(valueKind, valueCell);
        operand(ByteCode::cellInteger, ByteCode::integerCell(d));
    };
    if (type == T::kindInteger) {
        if (kind > T::kindMagnitude)
            error(incompatibleAssignment);
        if (kind == T::kindInteger) {
            integerStore(k.getInteger());
            return true;
        }
        double number = k.getNumber();
        // The bounds lie one outside the integer range, because the fraction is cut off
        // afterwards: 2147483647.5 passes and is stored as 2147483647. Written as a negation, the
        // test also refuses a NaN.
        if (!(number > -2147483649.0 && number < 2147483648.0))
            error(incompatibleAssignment);
        if (number != std::trunc(number))
            warning(fractionForInteger);
        integerStore(static_cast<std::int32_t>(number));
        return true;
    }
    if (type == T::kindReal || (type >= T::kindLength && type <= T::kindAcceleration)) {
        // The integer becomes a real in the constant itself, so the run needs no conversion. Only
        // an owned constant may be changed like this.
        if (kind == T::kindInteger && owned) {
            T* value = ByteCode::pointerOf<T>(valueCell);
            value->setNumber(T::kindReal, value->getInteger());
        } else if (!(kind == type || kind == T::kindReal)) {
            error(incompatibleAssignment);
        }
        constantStore();
        return true;
    }
    if (type == T::kindBoolean) {
        if (kind != T::kindBoolean)
            error(incompatibleAssignment);
        integerStore(k.getBoolean() ? 1 : 0);
        return true;
    }
    if (type == T::kindString || type == T::kindObject) {
        if (kind != T::kindString)
            error(incompatibleAssignment);
        constantStore();
        return true;
    }
    return false;
}

// The output ends in the value and then PushLocal d; the input index is not used, which lets the
// when rule call this for a store further on. Once the target is a slot this always rewrites, from
// the most special form to plain StoreLocal.
bool Resolver::store(std::size_t) {
    if (!previousIs(op(Opcode::PushLocal)))
        return false;
    std::size_t target = previous();
    std::int32_t d = slotAt(target);
    if (const T* k = constantAt(previous(1), false)) {
        bool owned = outKind_[previous(1) + 1] == ByteCode::cellValue;
        // The slot push goes first, so that previous() now names the constant. Cutting it by hand
        // is enough, since a slot number owns nothing.
        out_.resize(target);
        outKind_.resize(target);
        starts_.pop_back();
        if (storeConstant(d, *k, previous(), owned))
            return true;
        begin(op(Opcode::StoreLocal));
        operand(ByteCode::cellInteger, ByteCode::integerCell(d));
        return true;
    }
    if (previousIs(op(Opcode::PushLocal), 1)) {
        std::int32_t s = slotAt(previous(1));
        // Assigning a slot to itself leaves no code at all.
        if (s == d) {
            dropFrom(previous(1));
            return true;
        }
        if (copyCheck(s, d)) {
            dropFrom(previous(1));
            begin(op(Opcode::CopyLocal));
            operand(ByteCode::cellPair, ByteCode::pairCell(s, d));
            return true;
        }
    }
    std::uint8_t type = slotType(d);
    // s := s + k and the like.
    if (previousIs(op(Opcode::AddConstant), 1) && previousIs(op(Opcode::PushLocal), 2) &&
        slotAt(previous(2)) == d && type <= T::kindDateTime) {
        std::int32_t k = ByteCode::lowOf(out_[previous(1) + 1]);
        dropFrom(previous(2));
        if (type == T::kindInteger) {
            begin(op(Opcode::IncrementLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(d));
            operand(ByteCode::cellInteger, ByteCode::integerCell(k));
        } else {
            begin(op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(d));
            begin(op(Opcode::AddConstantAssign));
            operand(ByteCode::cellInteger, ByteCode::integerCell(k));
        }
        return true;
    }
    // The same for the constant in front, as in s := 5 + s, which arrives as 3 5, 66 s, 46 s.
    if (previousIs(op(Opcode::AddLocal), 1) && slotAt(previous(1)) == d &&
        constantAt(previous(2), true) && type <= T::kindDateTime) {
        const T* k = constantAt(previous(2), true);
        if (k->getKind() > T::kindMagnitude)
            error(typeMismatch);
        // Taken before dropFrom, which recycles the constant.
        double value = k->numericValue();
        bool integral = k->getKind() == T::kindInteger || isIntegral(value);
        if (integral) {
            std::int32_t immediate = static_cast<std::int32_t>(value);
            dropFrom(previous(2));
            begin(type == T::kindInteger ? op(Opcode::IncrementLocal) : op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(d));
            if (type == T::kindInteger) {
                operand(ByteCode::cellInteger, ByteCode::integerCell(immediate));
            } else {
                begin(op(Opcode::AddConstantAssign));
                operand(ByteCode::cellInteger, ByteCode::integerCell(immediate));
            }
            return true;
        }
        if (type != T::kindInteger) {
            // 3 k, 66 d, 46 d, 10 becomes 3 k, 46 d, 90.
            dropFrom(previous(1));
            begin(op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(d));
            begin(op(Opcode::AddAssign));
            return true;
        }
    }
    // The general form: the push of the target turns into the store, keeping its slot operand, so
    // 46 d, 10 becomes 12 d.
    out_[target] = static_cast<Cell>(op(Opcode::StoreLocal));
    return true;
}

// Fuses a comparison of a slot with a constant or with another slot when the declared types allow
// it. Types that can never compare are reported here; on false the plain comparison stays and
// works on the pushed values.
bool Resolver::compare(std::int32_t opcode) {
    std::size_t last = previous();
    std::size_t before = previous(1);
    if (last == npos || before == npos)
        return false;
    bool constantFirst = false;
    std::size_t slotAtIndex;
    const T* k;
    if (previousIs(op(Opcode::PushLocal)) && (k = constantAt(before, false))) {
        constantFirst = true;
        slotAtIndex = last;
    } else if (previousIs(op(Opcode::PushLocal), 1) && (k = constantAt(last, false))) {
        slotAtIndex = before;
    } else if (previousIs(op(Opcode::PushLocal)) && previousIs(op(Opcode::PushLocal), 1)) {
        std::int32_t s = slotAt(before);
        std::int32_t t = slotAt(last);
        std::uint8_t a = slotType(s);
        std::uint8_t c = slotType(t);
        // Two slots fuse when both are numbers, with or without units, or when two booleans are
        // tested for equality only.
        bool numeric = a <= T::kindAcceleration && c <= T::kindAcceleration;
        bool booleans = a == T::kindBoolean && c == T::kindBoolean &&
                        (opcode == op(Opcode::Equal) || opcode == op(Opcode::NotEqual));
        if (!numeric && !booleans)
            return false;
        dropFrom(before);
        // The six comparisons have the same order in each group, so a fixed distance leads from
        // one to another: Less is 24, 24 + 57 = 81 is the slot with slot form, and 24 + 51 = 75
        // the slot with constant form.
        begin(opcode + 57);
        operand(ByteCode::cellPair, ByteCode::pairCell(s, t));
        return true;
    } else {
        return false;
    }
    std::int32_t s = slotAt(slotAtIndex);
    std::uint8_t type = slotType(s);
    std::uint8_t kind = k->getKind();
    Cell immediate;
    std::uint8_t immediateKind = ByteCode::cellInteger;
    if (type == T::kindInteger) {
        if (kind > T::kindMagnitude)
            error(comparedIncompatible);
        double value = k->numericValue();
        if (kind != T::kindInteger) {
            if (!(value > -2147483649.0 && value < 2147483648.0))
                error(CommonMessages::outOfRange);
            // An integer immediate cannot hold the fraction: comparing an integer slot with 2.5
            // warns and keeps the plain comparison, which sees the real.
            if (value != std::trunc(value)) {
                warning(fractionForInteger);
                return false;
            }
        }
        immediate = ByteCode::integerCell(static_cast<std::int32_t>(value));
    } else if (type <= T::kindAcceleration) {
        if (kind > T::kindMagnitude)
            error(comparedIncompatible);
        double value = k->numericValue();
        // For other numeric slots the cell holds the double's 64 bits. They are marked as a pair,
        // a kind that owns nothing and needs no rebasing when the code is copied.
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        immediate = bits;
        immediateKind = ByteCode::cellPair;
    } else if (type == T::kindBoolean) {
        if (kind != T::kindBoolean)
            error(comparedIncompatible);
        if (opcode != op(Opcode::Equal) && opcode != op(Opcode::NotEqual))
            error(relationalOnlyNumeric);
        immediate = ByteCode::integerCell(k->getBoolean() ? 1 : 0);
    } else if (type == T::kindString) {
        // A string slot has its constant's kind checked, but there is no fused form, so the plain
        // comparison is kept.
        if (kind != T::kindString)
            error(comparedIncompatible);
        return false;
    } else {
        return false;
    }
    if (constantFirst) {
        // The slot always comes first in the fused form, so a constant on the left turns the
        // comparison round: 5 < s becomes s > 5, which is 24 to 26 and then 77. Equality is the
        // same both ways.
        static constexpr std::int32_t swapped[] = {26, 27, 24, 25, 28, 29};
        opcode = swapped[opcode - op(Opcode::Less)];
    }
    dropFrom(before);
    begin(opcode + 51);
    operand(ByteCode::cellInteger, ByteCode::integerCell(s));
    operand(immediateKind, immediate);
    return true;
}

// Simplifies the condition just written, then writes the jump, drops it or makes it unconditional.
// It handles both cells itself in every case, so the caller just steps over them.
bool Resolver::conditionalJump(std::int32_t opcode, std::size_t b) {
    boundaryFlag_ = false;
    Cell target = in_[b + 1];
    // A negation is taken into the jump: Not followed by JumpIfFalse is JumpIfTrue.
    if (previousIs(op(Opcode::Not))) {
        dropFrom(previous());
        opcode =
            opcode == op(Opcode::JumpIfFalse) ? op(Opcode::JumpIfTrue) : op(Opcode::JumpIfFalse);
    }
    auto invert = [&]() {
        opcode =
            opcode == op(Opcode::JumpIfFalse) ? op(Opcode::JumpIfTrue) : op(Opcode::JumpIfFalse);
    };
    // b = true and b /= false on a boolean slot: the slot itself is the condition.
    if ((previousIs(op(Opcode::LocalEqualConstant)) ||
         previousIs(op(Opcode::LocalNotEqualConstant))) &&
        slotType(slotAt(previous())) == T::kindBoolean) {
        std::size_t at = previous();
        bool equal = opcodeAt(at) == op(Opcode::LocalEqualConstant);
        bool constant = ByteCode::lowOf(out_[at + 2]) != 0;
        // For b = false with JumpIfFalse, equal is true and constant is false, so the jump turns
        // into JumpIfTrue on b itself.
        if (equal != constant)
            invert();
        out_[at] = static_cast<Cell>(op(Opcode::PushLocal));
        // Opcode and slot operand stay and only the immediate behind them is cut. It owns nothing,
        // so there is nothing to release.
        out_.resize(at + 2);
        outKind_.resize(at + 2);
    }
    // A comparison with the static true or false.
    if (previousIs(op(Opcode::Equal)) || previousIs(op(Opcode::NotEqual))) {
        std::size_t at = previous(1);
        const T* k = at != npos && outKind_[at + 1] == ByteCode::cellBuiltinValue
                         ? constantAt(at, false)
                         : nullptr;
        if (k && k->getKind() == T::kindBoolean) {
            bool equal = opcodeAt(previous()) == op(Opcode::Equal);
            // x = true and x /= false leave x as the condition; x = false and x /= true reverse
            // the jump. dropFrom then removes the constant together with the comparison.
            if (equal != k->getBoolean())
                invert();
            dropFrom(at);
        }
    }
    if (const T* k = constantAt(previous(), false); k && k->getKind() == T::kindBoolean) {
        // A condition known now leaves either nothing or a plain jump: after true, JumpIfFalse is
        // never taken and vanishes, while JumpIfTrue becomes Jump.
        bool taken = k->getBoolean() == (opcode == op(Opcode::JumpIfTrue));
        std::size_t at = previous();
        dropFrom(at);
        processed_ = b + 2;
        if (!taken)
            return true;
        // A backward jump whose target maps to the place of the jump itself would run forever
        // without doing anything, and is reported. Only targets up to b are looked up, since later
        // ones are not mapped yet.
        if (static_cast<std::size_t>(target) <= b && map_[target] == static_cast<std::int32_t>(at))
            error(syntaxError);
        begin(op(Opcode::Jump));
        operand(ByteCode::cellAddress, target);
        return true;
    }
    begin(opcode);
    operand(ByteCode::cellAddress, target);
    processed_ = b + 2;
    return true;
}

// 55 and 56: the next input index to read.
// 3 k, a name access with its members, 90 becomes the access and 93 k.
bool Resolver::nameTargetIncrement(std::int32_t sign) {
    // Skips the member accesses from the end, two instructions each. For name.member, k ends at 2:
    // the name access is then previous(3) and the constant previous(4).
    std::size_t k = 0;
    // Each access is its opcode and its mode with the name.
    while (previousIs(op(Opcode::MemberOf), k + 1))
        k += 2;
    if (!(previousIs(op(Opcode::NameInLocation), k + 1) ||
          previousIs(op(Opcode::NameInTopFolder), k + 1)))
        return false;
    std::size_t constantAtIndex = previous(k + 2);
    const T* constant = constantAt(constantAtIndex, true);
    if (!constant)
        return false;
    double value = constant->numericValue();
    // The immediate must be a whole 32-bit number whose negative, if sign asks for it, also fits.
    if (constant->getKind() > T::kindMagnitude ||
        !(constant->getKind() == T::kindInteger || isIntegral(value)) ||
        (sign < 0 && value == -2147483648.0))
        return false;
    T::recycle(ByteCode::pointerOf<T>(out_[constantAtIndex + 1]));
    // The constant lies in front of an access that stays, so its two cells are cut out of the
    // middle after the value is recycled. No jump leads to the cells that move up: a target among
    // them would have put the constant behind the barrier.
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(constantAtIndex),
               out_.begin() + static_cast<std::ptrdiff_t>(constantAtIndex + 2));
    outKind_.erase(outKind_.begin() + static_cast<std::ptrdiff_t>(constantAtIndex),
                   outKind_.begin() + static_cast<std::ptrdiff_t>(constantAtIndex + 2));
    // The constant's own start is removed, and each later instruction now begins two cells
    // earlier.
    std::size_t position = starts_.size() - (k + 3);
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < starts_.size(); ++i)
        starts_[i] -= 2;
    begin(op(Opcode::AddConstantAssign));
    operand(ByteCode::cellInteger, ByteCode::integerCell(sign * static_cast<std::int32_t>(value)));
    return true;
}

// Answers the next input index to read. A jump may be merged into the conditional jump before it,
// dropped when it leads to the next instruction, or moved behind a store.
std::size_t Resolver::jumpRule(std::int32_t opcode, std::size_t b) {
    std::size_t target = static_cast<std::size_t>(in_[b + 1]);
    std::size_t next = b + 2;
    processed_ = next;
    // Cells that write no instruction. Statement boundaries are added only when the target is
    // itself one, because boundaries in a row are written as one.
    auto skippable = [&](std::size_t i, bool boundaries) {
        if (inKind_[i] != 0)
            return false;
        std::int32_t value = ByteCode::lowOf(in_[i]);
        return value == CodeList::lineMarker || value == CodeList::freeCell ||
               value == CodeList::joinLabel || (boundaries && value == op(Opcode::EndStatement));
    };
    if (opcode == op(Opcode::Jump)) {
        // A conditional jump that only skips this one is reversed and takes its target: 53 A, 55
        // B, A: becomes 54 B. If another jump leads to this one, the barrier hides the conditional
        // jump and both stay.
        if (previousIs(op(Opcode::JumpIfFalse)) || previousIs(op(Opcode::JumpIfTrue))) {
            std::size_t conditional = previous();
            std::size_t conditionalTarget = targetOf(conditional);
            std::size_t i = next;
            while (i < in_.size() && i != conditionalTarget && skippable(i, false))
                ++i;
            if (i == conditionalTarget) {
                out_[conditional] = static_cast<Cell>(
                    opcodeAt(conditional) == op(Opcode::JumpIfFalse) ? op(Opcode::JumpIfTrue)
                                                                     : op(Opcode::JumpIfFalse));
                out_[conditional + 1] = target;
                return next;
            }
        }
        // A forward jump with nothing but such cells up to its target has no effect and is not
        // written.
        if (target > b) {
            bool toBoundary = target < in_.size() && inKind_[target] == 0 &&
                              ByteCode::lowOf(in_[target]) == op(Opcode::EndStatement);
            std::size_t i = next;
            while (i < target && skippable(i, toBoundary))
                ++i;
            if (i == target)
                return next;
        }
    } else if (boundaryFlag_) {
        opcode = op(Opcode::Jump);
    }
    if (opcode == op(Opcode::Jump) && whenBranchStore(target))
        target += 4;
    if (target <= b && map_[target] == static_cast<std::int32_t>(out_.size()))
        error(syntaxError);
    begin(opcode);
    operand(ByteCode::cellAddress, target);
    return next;
}

// The first branch of a when expression assigned to a slot: the jump to the join label in front
// of 46 d, 10 stores the branch's constant or slot directly and jumps behind the store.
bool Resolver::whenBranchStore(std::size_t target) {
    // Looks ahead in the input for the label, the slot push and the assignment, with nothing in
    // between. Only a value that is a single constant or slot push is taken; on false nothing has
    // been changed.
    if (target + 3 >= in_.size() || inKind_[target] != 0 ||
        ByteCode::lowOf(in_[target]) != CodeList::joinLabel || inKind_[target + 1] != 0 ||
        ByteCode::lowOf(in_[target + 1]) != op(Opcode::PushLocal) || inKind_[target + 3] != 0 ||
        ByteCode::lowOf(in_[target + 3]) != op(Opcode::Assign))
        return false;
    bool value = constantAt(previous(), false) || previousIs(op(Opcode::PushLocal));
    if (!value)
        return false;
    std::int32_t d = ByteCode::lowOf(in_[target + 2]);
    // Writes the slot push here and lets store() shorten it by the ordinary rules, type checks
    // included. A branch value of 1 for an integer slot 2 becomes 72 with the pair (1, 2).
    begin(op(Opcode::PushLocal));
    operand(ByteCode::cellInteger, ByteCode::integerCell(d));
    store(target + 3);
    // The label was this jump's only target; the jump now lands behind the store.
    in_[target] = static_cast<Cell>(CodeList::freeCell);
    // As the label no longer raises the barrier, the value of the branch that runs into the store
    // can be joined with it too. The barrier moves behind the store, where the jump now arrives.
    isTarget_[target] = false;
    if (target + 4 < isTarget_.size())
        isTarget_[target + 4] = true;
    return true;
}

// 32 after current, basis or self, and .~; answers whether the rule applied.
bool Resolver::memberRule(std::size_t b, std::size_t& next) {
    // The member instruction is followed by its mode and then its name, two cells further on.
    // Anything else is copied as it is.
    if (b + 2 >= in_.size() || inKind_[b + 2] != ByteCode::cellName)
        return false;
    auto* name = ByteCode::pointerOf<ZYQ_TableStringEntry>(in_[b + 2]);
    const char* text = name->getText();
    bool location = std::strcmp(text, "~") == 0;
    // For forms that need no name: its reference is given back here, since no output cell takes it
    // over, and the sweep continues behind it.
    auto dropNameAndMode = [&]() {
        name->release();
        inKind_[b + 2] = 0;
        next = b + 3;
        processed_ = next;
    };
    if (previousIs(op(Opcode::PushCurrent))) {
        if (location) {
            out_[previous()] = static_cast<Cell>(op(Opcode::PushLocationOwner));
            dropNameAndMode();
        } else {
            // The push and the member access become one name access in the place of the push.
            // Reading goes on at the mode cell, which is copied with its name as the operands of
            // the new instruction.
            out_[previous()] = static_cast<Cell>(op(Opcode::NameInLocation));
            next = b + 1;
            processed_ = next;
        }
        return true;
    }
    if (previousIs(op(Opcode::PushTopFolder))) {
        out_[previous()] = static_cast<Cell>(op(Opcode::NameInTopFolder));
        next = b + 1;
        processed_ = next;
        return true;
    }
    if (previousIs(op(Opcode::PushSelfMethod)) &&
        (location || std::strcmp(text, "Location") == 0 || std::strcmp(text, "Standort") == 0)) {
        out_[previous()] = static_cast<Cell>(op(Opcode::PushSelf));
        dropNameAndMode();
        return true;
    }
    if (location) {
        // After any other expression the ~ becomes an instruction of its own that works on the
        // value already pushed.
        begin(op(Opcode::OwnerOf));
        dropNameAndMode();
        return true;
    }
    return false;
}

// Shortens adding to or subtracting from a target by a constant. For an integer slot, subtracting
// 3 arrives as 3 3, 46 s, 91 and becomes 71 s -3; for a real slot it becomes 46 s, 93 -3.
// MultiplyAssign has no such form.
bool Resolver::compoundAssign(std::int32_t opcode) {
    if (opcode == op(Opcode::MultiplyAssign))
        return false;
    std::int32_t sign = opcode == op(Opcode::AddAssign) ? 1 : -1;
    if (nameTargetIncrement(sign))
        return true;
    if (previousIs(op(Opcode::PushLocal))) {
        std::int32_t s = slotAt(previous());
        std::uint8_t type = slotType(s);
        // An array target is left to the general instruction. Other kinds beyond the string are
        // refused, except slots whose type is any or unknown.
        if (type == T::kindArray)
            return false;
        if (type > T::kindString && type != kindAny && type != kindInferred)
            error(arithmeticNeedsNumbers);
        const T* k = constantAt(previous(1), true);
        if (!k || type > T::kindDateTime)
            return false;
        double value = k->numericValue();
        if (k->getKind() > T::kindMagnitude ||
            !(k->getKind() == T::kindInteger || isIntegral(value)))
            return false;
        if (sign < 0 && value == -2147483648.0)
            return false;
        std::int32_t immediate = sign * static_cast<std::int32_t>(value);
        dropFrom(previous(1));
        if (type == T::kindInteger) {
            begin(op(Opcode::IncrementLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(s));
            operand(ByteCode::cellInteger, ByteCode::integerCell(immediate));
        } else {
            begin(op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(s));
            begin(op(Opcode::AddConstantAssign));
            operand(ByteCode::cellInteger, ByteCode::integerCell(immediate));
        }
        return true;
    }
    return false;
}

// The instruction's operand is an adjustment to the start value. With a constant both are added
// now: 5 with an adjustment of -1 becomes 98 4. The sum is made in 64 bits, so that leaving the
// integer range is noticed instead of wrapping.
bool Resolver::startCounter(std::size_t b) {
    std::int32_t adjustment = ByteCode::lowOf(in_[b + 1]);
    if (const T* k = constantAt(previous(), true)) {
        if (k->getKind() > T::kindMagnitude)
            error(incompatibleAssignment);
        double value = k->numericValue();
        if (!(value > -2147483649.0 && value < 2147483648.0))
            error(CommonMessages::outOfRange);
        if (value != std::trunc(value))
            warning(fractionForInteger);
        std::int64_t start = static_cast<std::int64_t>(value) + adjustment;
        if (start < std::numeric_limits<std::int32_t>::min() ||
            start > std::numeric_limits<std::int32_t>::max())
            error(CommonMessages::outOfRange);
        dropFrom(previous());
        begin(op(Opcode::PushIntegerBound));
        operand(ByteCode::cellInteger, ByteCode::integerCell(static_cast<std::int32_t>(start)));
        processed_ = b + 2;
        return true;
    }
    if (previousIs(op(Opcode::PushLocal))) {
        std::int32_t s = slotAt(previous());
        if (slotType(s) > T::kindMagnitude && slotType(s) != kindAny)
            error(incompatibleAssignment);
        // The value of an "any" slot has no known kind here, so the general instruction stays and
        // works on the pushed value.
        if (slotType(s) == kindAny)
            return false;
        dropFrom(previous());
        begin(op(Opcode::PushLocalBound));
        operand(ByteCode::cellInteger, ByteCode::integerCell(s));
        // The slot's value is known only at run time, so the adjustment goes along as a second
        // operand.
        operand(ByteCode::cellInteger, ByteCode::integerCell(adjustment));
        processed_ = b + 2;
        return true;
    }
    return false;
}

// A call of a built-in that may run at compile time, with constant arguments only (at most 4
// for a variable count): called now, through the run time's own call, its result a constant.
bool Resolver::foldCall(std::int32_t opcode, const FuncSymbol& symbol, std::size_t b,
                        std::size_t& next) {
    if (symbol.row().foldClass != foldConstant)
        return false;
    // The number of arguments is zero, fixed by the function, or the operand behind the symbol,
    // depending on the form of the call.
    std::int32_t count = opcode == op(Opcode::CallBuiltin) ? 0
                                                           : (opcode == op(Opcode::CallBuiltinFixed)
                                                                  ? symbol.arity()
                                                                  : ByteCode::lowOf(in_[b + 2]));
    if (count < 0 || count > 4)
        return false;
    TransientObject* arguments[4] = {};
    for (std::int32_t i = 0; i < count; ++i) {
        // The last argument was pushed last: of two, argument 0 is previous(1) and argument 1 is
        // previous(0). One that is not a constant ends the attempt before a result is allocated.
        const T* constant = constantAt(previous(static_cast<std::size_t>(count - 1 - i)), false);
        if (!constant)
            return false;
        arguments[i] = const_cast<T*>(constant);
    }
    T* result = T::allocate();
    // Messages name the function as they do when the call runs.
    Interpreter::setCurrentFunctionName(symbol.name());
    if (count == 0)
        symbol.row().function(*result, {});
    else
        symbol.callChecked(*result, {arguments, count});
    Interpreter::setCurrentFunctionName(nullptr);
    if (result->getKind() == T::kindError) {
        // The text is copied and the result recycled first, because errorText throws and nothing
        // later would release it.
        std::string text = result->getErrorText() ? result->getErrorText() : "";
        T::recycle(result);
        errorText(text.c_str());
    }
    result->setStorage(T::storageConstant);
    // Dropping from the first argument's push removes them all. It has to wait until after the
    // call, which reads these constants.
    if (count > 0)
        dropFrom(previous(static_cast<std::size_t>(count - 1)));
    begin(op(Opcode::PushConstant));
    operand(ByteCode::cellValue, ByteCode::pointerCell(result));
    next = operandEnd(b);
    processed_ = next;
    return true;
}

// Guesses a declaration's type from the instruction that ends its value, without running anything.
// Any doubt gives "any", also when a jump target lies between the value and the slot push, because
// the value may then have come from another branch.
std::uint8_t Resolver::inferType() const {
    // The value's last instruction is the one before the slot push.
    std::size_t at = previous(1);
    if (at == npos)
        return kindAny;
    std::int32_t opcode = opcodeAt(at);
    // The kind of a sum or difference: integer with real is real, a unit with a plain number keeps
    // the unit, two equal units stay, and two different ones give a real. Two strings stay a
    // string, and other mixtures are "any".
    auto promote = [&](std::uint8_t a, std::uint8_t c) -> std::uint8_t {
        if (a > T::kindMagnitude || c > T::kindMagnitude) {
            if (a == T::kindString && c == T::kindString)
                return T::kindString;
            return kindAny;
        }
        bool aUnit = a >= T::kindLength;
        bool cUnit = c >= T::kindLength;
        if (aUnit && cUnit)
            return a == c ? a : std::uint8_t{T::kindReal};
        if (aUnit || cUnit)
            return aUnit ? a : c;
        return a == T::kindReal || c == T::kindReal ? T::kindReal : T::kindInteger;
    };
    if (const T* k = constantAt(at, false))
        return k->getKind();
    switch (opcode) {
    case op(Opcode::PushLocal):
        return slotType(slotAt(at));
    case op(Opcode::CallBuiltin):
    case op(Opcode::CallBuiltinFixed):
    case op(Opcode::CallBuiltinVariable): {
        const auto* symbol = ByteCode::pointerOf<const FuncSymbol>(out_[at + 1]);
        std::int32_t kind = symbol->row().resultKind;
        return kind >= 0 && kind < T::kindCount ? static_cast<std::uint8_t>(kind) : kindAny;
    }
    case op(Opcode::AddConstant):
    case op(Opcode::MultiplyConstant):
    case op(Opcode::DivideConstant): {
        // The immediate instruction does not tell what it works on, so the operand's type is taken
        // from the push before it, if that is a slot.
        std::size_t before = previous(2);
        if (before != npos && opcodeAt(before) == op(Opcode::PushLocal)) {
            std::uint8_t type = slotType(slotAt(before));
            // An integer divided answers a real, whose fraction an integer local would drop.
            if (type == T::kindInteger && opcode == op(Opcode::DivideConstant))
                return T::kindReal;
            return type <= T::kindDateTime ? type : kindAny;
        }
        return kindAny;
    }
    case op(Opcode::AddLocal):
    case op(Opcode::SubtractLocal): {
        std::uint8_t local = slotType(slotAt(at));
        // One operand is the instruction's own slot, the other was pushed just before: 3 2.5, 66 i
        // with an integer i gives a real.
        std::size_t before = previous(2);
        std::uint8_t other = kindAny;
        if (const T* k = constantAt(before, false))
            other = k->getKind();
        else if (before != npos && opcodeAt(before) == op(Opcode::PushLocal))
            other = slotType(slotAt(before));
        return promote(other, local);
    }
    case op(Opcode::TestVoid):
    case op(Opcode::Not):
    case op(Opcode::CheckBoolean):
    case op(Opcode::SequenceAnd):
    case op(Opcode::SequenceOr):
        return T::kindBoolean;
    case op(Opcode::PushTopFolder):
    case op(Opcode::PushCurrent):
    case op(Opcode::PushRoot):
    case op(Opcode::PushRootFolder):
    case op(Opcode::PushSelf):
        return T::kindObject;
    default:
        // Tested as ranges, because each family of comparisons has consecutive numbers: 75 to 86,
        // 24 to 29 and 87 to 89.
        if ((opcode >= op(Opcode::LocalLessConstant) && opcode <= op(Opcode::LocalEqualLocal)) ||
            (opcode >= op(Opcode::Less) && opcode <= op(Opcode::Equal)) ||
            (opcode >= op(Opcode::FuzzyEqual) && opcode <= op(Opcode::FuzzyLessOrEqual)))
            return T::kindBoolean;
        return kindAny;
    }
}

// Reads the input once from left to right. Each case sets next to the first cell it has not used,
// and processed_ always matches what has left the input, so that a failure can release the rest.
void Resolver::sweep() {
    std::size_t b = 1;
    while (b < in_.size()) {
        if (inKind_[b] != 0) {
            // An operand without its instruction (a raw operand of 61): carried as it is.
            out_.push_back(in_[b]);
            outKind_.push_back(inKind_[b]);
            processed_ = ++b;
            continue;
        }
        // Recorded before the instruction is rewritten, so that a jump to it finds the start of
        // its new form. For a target the barrier is raised to the same place, and no rule can then
        // merge it with what comes before.
        map_[b] = static_cast<std::int32_t>(out_.size());
        if (isTarget_[b])
            barrier_ = out_.size();
        Cell cell = in_[b];
        std::int32_t value = ByteCode::lowOf(cell);
        std::size_t next = b + 1;
        processed_ = next;
        switch (value) {
        case CodeList::lineMarker:
        case op(Opcode::EndStatement): {
            std::int32_t line = ByteCode::highOf(cell);
            while (lineCount_ > 0 && line > 0 &&
                   static_cast<std::int32_t>(processedLines_) < line &&
                   processedLines_ < lines_.size())
                lines_[processedLines_++] = static_cast<std::int64_t>(out_.size());
            if (line > 0)
                currentLine_ = line;
            if (value == op(Opcode::EndStatement)) {
                // Boundaries in a row are one; a jump to a later one lands on the first.
                std::size_t last = starts_.empty() ? npos : starts_.back();
                if (last != npos && outKind_[last] == 0 &&
                    opcodeAt(last) == op(Opcode::EndStatement)) {
                    map_[b] = static_cast<std::int32_t>(last);
                } else {
                    begin(op(Opcode::EndStatement));
                }
                boundaryFlag_ = true;
            }
            break;
        }
        case CodeList::freeCell:
        case CodeList::joinLabel:
            break;
        case op(Opcode::Add):
        case op(Opcode::Subtract):
        case op(Opcode::Multiply):
        case op(Opcode::Divide):
        case op(Opcode::IntegerDivide):
        case op(Opcode::Modulo):
            if (!arithmetic(value, b))
                next = copyInstruction(b);
            break;
        case op(Opcode::Assign):
            if (!store(b))
                next = copyInstruction(b);
            break;
        case CodeList::inferDeclaration: {
            // The declared slot's push is the last instruction and its value lies before it. The
            // slot must have its type before store() runs, as store() chooses its form and its
            // checks by that type.
            std::int32_t d = slotAt(previous());
            std::uint8_t type = inferType();
            if (type == T::kindMagnitude)
                type = T::kindReal;
            // Kinds that a local does not take from its value are declared as "any" instead.
            if (type > T::kindObject || type == T::kindTimeSequence)
                type = kindAny;
            inferredType_ = type;
            inferredConstant_ = false;
            setSlotType(d, type);
            if (!store(b))
                begin(op(Opcode::Assign));
            break;
        }
        case CodeList::inferCopy: {
            std::int32_t s = ByteCode::lowOf(in_[b + 1]);
            std::int32_t d = ByteCode::highOf(in_[b + 1]);
            setSlotType(d, inferredType_);
            // A further name of the same declaration: with the value 5 for slots 1 and 2, the
            // second store is 72 with the pair (5, 2). Otherwise the first slot is copied.
            if (inferredConstant_) {
                begin(op(Opcode::StoreIntegerConstant));
                operand(ByteCode::cellPair, ByteCode::pairCell(inferredValue_, d));
            } else {
                begin(op(Opcode::CopyLocal));
                operand(ByteCode::cellPair, ByteCode::pairCell(s, d));
            }
            next = b + 2;
            processed_ = next;
            break;
        }
        case op(Opcode::Less):
        case op(Opcode::LessOrEqual):
        case op(Opcode::Greater):
        case op(Opcode::GreaterOrEqual):
        case op(Opcode::NotEqual):
        case op(Opcode::Equal):
            if (!compare(value))
                next = copyInstruction(b);
            break;
        case op(Opcode::MemberOf):
            if (!memberRule(b, next))
                next = copyInstruction(b);
            break;
        case op(Opcode::PushLocal): {
            std::int32_t slot = ByteCode::lowOf(in_[b + 1]);
            // Negative numbers are the compiler's own slots, which can be placed only now that the
            // locals are counted. They follow the locals: with two parameters and three locals, -1
            // becomes 6 and -2 becomes 7.
            if (slot < 0)
                slot = state_.parameterCount() + state_.localCount() + (~slot + 1);
            begin(op(Opcode::PushLocal));
            operand(ByteCode::cellInteger, ByteCode::integerCell(slot));
            next = b + 2;
            processed_ = next;
            break;
        }
        case op(Opcode::JumpIfFalse):
        case op(Opcode::JumpIfTrue):
            conditionalJump(value, b);
            next = b + 2;
            break;
        case op(Opcode::Jump):
        case op(Opcode::JumpEndStatement):
            next = jumpRule(value, b);
            break;
        case op(Opcode::RefOperator):
            if (b + 1 < in_.size() && inKind_[b + 1] == ByteCode::cellName &&
                previousIs(op(Opcode::MemberOf), 1)) {
                // 32, mode, 61, name becomes 61, 32, name.
                std::size_t access = previous(1);
                dropFrom(previous());
                out_[access] = static_cast<Cell>(op(Opcode::RefOperator));
                begin(op(Opcode::MemberOf));
                // The name cell is read next; having no instruction in front of it any more, it is
                // carried over and becomes the operand of the MemberOf just written.
                next = b + 1;
                processed_ = next;
            } else {
                next = copyInstruction(b);
            }
            break;
        case op(Opcode::AddAssign):
        case op(Opcode::SubtractAssign):
        case op(Opcode::MultiplyAssign):
            if (!compoundAssign(value))
                next = copyInstruction(b);
            break;
        case op(Opcode::StartCounter):
            if (!startCounter(b))
                next = copyInstruction(b);
            else
                next = b + 2;
            break;
        case op(Opcode::ContinueWithPriority):
            if (const T* k = constantAt(previous(), true)) {
                if (k->getKind() > T::kindMagnitude)
                    errorText(
                        ResMessage::loadUtf8With1(illegalDataType, MsgArg::fromString("integer"))
                            .formatUtf8());
                // Priority 1 has an instruction of its own without an operand. Its input is this
                // one cell, and next already points behind it.
                if (k->getKind() == T::kindInteger && k->getInteger() == 1) {
                    dropFrom(previous());
                    begin(op(Opcode::ContinueWithPriorityOne));
                    break;
                }
            }
            next = copyInstruction(b);
            break;
        case op(Opcode::ResetAnyLocal):
            if (slotType(ByteCode::lowOf(in_[b + 1])) != kindAny)
                error(forgetNeedsAny);
            next = copyInstruction(b);
            break;
        case op(Opcode::CallBuiltin):
        case op(Opcode::CallBuiltinFixed):
        case op(Opcode::CallBuiltinVariable): {
            const auto* symbol = ByteCode::pointerOf<const FuncSymbol>(in_[b + 1]);
            // Reported before folding, so that an outdated function is named even when its call
            // disappears from the code.
            if (symbol && symbol->row().language == builtinOutdated) {
                state_.line = currentLine_;
                reportDeprecatedFunction(symbol->name());
            }
            if (symbol && foldCall(value, *symbol, b, next))
                break;
            next = copyInstruction(b);
            break;
        }
        default:
            next = copyInstruction(b);
            break;
        }
        b = next;
    }
    // Lines without a marker begin at the end of the code.
    while (processedLines_ < lines_.size())
        lines_[processedLines_++] = static_cast<std::int64_t>(out_.size());
}

void Resolver::finish(ByteCode& code) {
    std::int32_t size = static_cast<std::int32_t>(out_.size());
    // An instruction may have been mapped to a place that later rewriting cut away. Limiting such
    // entries to the code's size keeps them inside or just behind it.
    for (std::size_t b = map_.size(); b-- > 0;)
        if (map_[b] > size)
            map_[b] = size;
    // Jump operands to output indexes, then along chains of unconditional jumps.
    for (std::size_t a = 0; a < out_.size(); ++a)
        if (outKind_[a] == ByteCode::cellAddress)
            out_[a] = static_cast<Cell>(map_[static_cast<std::size_t>(out_[a])]);
    // The final targets go into a copy, so that every chain is followed through operands that are
    // still plain output indexes.
    std::vector<Cell> cells = out_;
    for (std::size_t a = 0; a < out_.size(); ++a) {
        if (outKind_[a] != ByteCode::cellAddress)
            continue;
        std::size_t target = static_cast<std::size_t>(out_[a]);
        // A jump to an instruction that only jumps on takes the final target: from 4 to 10, where
        // 10 jumps to 20, becomes from 4 to 20. The hop limit ends a ring of jumps, and a jump to
        // itself is left alone.
        for (std::size_t hops = 0;
             hops < out_.size() && target < out_.size() && outKind_[target] == 0 &&
             ByteCode::lowOf(out_[target]) == op(Opcode::Jump) &&
             static_cast<std::size_t>(out_[target + 1]) != target;
             ++hops)
            target = static_cast<std::size_t>(out_[target + 1]);
        cells[a] = target;
    }
    for (std::size_t a = 0; a < out_.size(); ++a)
        if (outKind_[a] == ByteCode::cellCaseTable)
            ByteCode::pointerOf<JumpTable>(cells[a])->resolveTargets(map_.data(),
                                                                     static_cast<std::int32_t>(a));
    code.setCode(cells.data(), outKind_.data(), cells.size(), lines_.data(),
                 static_cast<std::int32_t>(lines_.size()));
    // Addresses point into the code's own cells.
    ByteCode::Cell* base = code.cells();
    // Only now can indexes become addresses, because the cells they point at are allocated by
    // setCode.
    for (std::size_t a = 0; a < cells.size(); ++a)
        if (outKind_[a] == ByteCode::cellAddress)
            base[a] = ByteCode::pointerCell(base + static_cast<std::size_t>(cells[a]));
    // The code owns the constants, names and tables now. The arrays are emptied without releasing
    // anything; dropFrom here would free what the code uses.
    out_.clear();
    outKind_.clear();
}

// flatten comes before the try block because it reports nothing. After a failure the owned values
// lie in two places, the output written so far and the input from processed_ on, and each is
// released from the one that holds it.
std::int32_t Resolver::run(ByteCode& code) {
    flatten();
    try {
        sweep();
    } catch (const Failure&) {
        dropFrom(0);
        for (std::size_t i = processed_; i < in_.size(); ++i) {
            if (inKind_[i] == ByteCode::cellValue)
                T::recycle(ByteCode::pointerOf<T>(in_[i]));
            else if (inKind_[i] == ByteCode::cellName)
                ByteCode::pointerOf<ZYQ_TableStringEntry>(in_[i])->release();
            else if (inKind_[i] == ByteCode::cellCaseTable)
                delete ByteCode::pointerOf<JumpTable>(in_[i]);
        }
        code.clear();
        return 1;
    }
    finish(code);
    return 0;
}

} // namespace

// The cells, declarations and mode come from the one shared compiler state. The list in it is used
// up by this call, so it cannot be resolved a second time.
std::int32_t ByteCode::resolvePass(const TypeSpec* resultType) {
    Resolver resolver(CompilerState::instance(), resultType);
    return resolver.run(*this);
}
