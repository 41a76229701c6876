// A frame whose method's code is replaced while it stands in it moves onto the new code.
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CodePositionMap.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/StatementMove.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/script/TypeSpecTable.h"

#include <deque>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

// Values that frames still point at after their owner went: constants of a replaced code and
// variables removed while an operand still names them. They live as long as the process.
std::deque<T>& keptValues() {
    static std::deque<T> kept;
    return kept;
}

T& keep(T& value) {
    T& kept = keptValues().emplace_back();
    kept.takeOver(value);
    return kept;
}

std::uint8_t kindClass(std::uint8_t kind) {
    if (kind == T::kindPathVar)
        return T::kindObject;
    if (kind == T::kindDetachedListVar)
        return T::kindListVar;
    return kind;
}

bool fits(const T& value, const TypeSpec& record) {
    return record.kind == T::kindAny || kindClass(value.getKind()) == kindClass(record.kind);
}

bool isConstantOf(const ByteCode& code, const T* value) {
    for (std::size_t i = 0; i < code.cellCount(); ++i)
        if (code.cellKinds()[i] == ByteCode::cellValue &&
            ByteCode::pointerOf<T>(code.cells()[i]) == value)
            return true;
    return false;
}

bool equalConstants(const T& a, const T& b) {
    return a.getKind() == b.getKind() && T::isEqual(a, b);
}

// The constant of the code equal to the value, from the last; null when there is none.
T* equalConstantIn(const ByteCode& code, const T& value) {
    for (std::size_t i = code.cellCount(); i-- > 0;) {
        std::uint8_t kind = code.cellKinds()[i];
        if (kind != ByteCode::cellValue && kind != ByteCode::cellBuiltinValue)
            continue;
        T* constant = ByteCode::pointerOf<T>(code.cells()[i]);
        if (equalConstants(*constant, value))
            return constant;
    }
    return nullptr;
}

} // namespace

CallFrame::Relocation CallFrame::relocate(const ByteCode& former, const ByteCode& edited,
                                          const ByteCode* lastGood) {
    if (!followsEdit(edited))
        return Relocation::untouched;
    const ByteCode* from = &former;
    std::size_t cell = 0;
    if (!former.isShared() && codeEnd_ == former.cellsEnd() && pc_ >= former.cells()) {
        cell = static_cast<std::size_t>(pc_ - former.cells());
    } else if (former.isShared() && parkedCell_ >= 0 &&
               pc_ == ByteCode::sharedCode(ByteCode::Shared::failed)) {
        if (edited.isShared())
            return Relocation::untouched;
        // Without the code it parked from, the frame starts over.
        from = lastGood;
        cell = lastGood ? static_cast<std::size_t>(parkedCell_) : 0;
    } else {
        return Relocation::untouched;
    }
    if (edited.isShared()) {
        if (method_->hasSyntaxError()) {
            keepConstants(*from, nullptr);
            park(static_cast<std::int64_t>(cell));
            return Relocation::parked;
        }
        releaseOperands();
        Cell* compile = ByteCode::sharedCode(ByteCode::Shared::uncompiled);
        setCode(compile, compile + 2);
        parkedCell_ = -1;
        return Relocation::moved;
    }
    if (from && failed_) {
        // Stopped on an error: the failed statement runs again.
        cell = CodePositionMap::statementStartAt(*from, cell);
        trimToLoopsAt(*from, cell);
        clearError();
    }
    std::int64_t target = 0;
    bool fellBack = !from;
    if (from) {
        CodePositionMap map(*from, edited);
        if (suspendedEntry_) {
            target = map.sameWait(cell);
            if (target < 0)
                return Relocation::ended;
        } else {
            target = map.byContent(cell);
            if (target < 0 && callee_)
                return Relocation::kept;
            if (target < 0) {
                target = static_cast<std::int64_t>(map.fallback(cell));
                fellBack = true;
            }
        }
    }
    if (const TypeSpec* type = method_->resultType()) {
        if (!fits(*values_[0], *type))
            resetResult();
    } else {
        dropResult();
    }
    std::uint32_t parameters = adjustSlots(1, paramCount_, method_->parameters(), true);
    std::uint32_t locals = adjustSlots(1 + parameters, localCount_, method_->locals(), false);
    if (parameters != paramCount_ || locals != localCount_)
        takeValuesOutOfRecords();
    paramCount_ = parameters;
    localCount_ = locals;
    countsChanged();
    laidOutLayout_ = noLayout;
    if (fellBack)
        trimToLoopsAt(edited, static_cast<std::size_t>(target));
    if (from)
        keepConstants(*from, &edited);
    setCode(edited.cells() + target, edited.cellsEnd());
    if (suspendedEntry_ && suspendedEntry_->timeoutTarget && pc_ + 3 < codeEnd_)
        suspendedEntry_->timeoutTarget = ByteCode::pointerOf<Cell>(pc_[3]);
    parkedCell_ = -1;
    return Relocation::moved;
}

bool CallFrame::followsEdit(const ByteCode& edited) const {
    return method_->code() == &edited;
}

void CallFrame::moveToCopy(const ByteCode& former, const ByteCode& copy) {
    const std::int64_t cell = parkedCell_ >= 0 ? parkedCell_ : pc_ - former.cells();
    keepConstants(former, &copy);
    setCode(copy.cells() + cell, copy.cellsEnd());
    parkedCell_ = -1;
}

bool CallFrame::detachableForModelClose(const MethodCore& keeper) const {
    if (method_ == &keeper)
        return kind_ == kindText;
    return !caller_ && mode_ != modeSynchronous && kind_ == kindMethod &&
           !method_->heldByAttribute();
}

bool CallFrame::detachForModelClose(MethodCore& keeper) {
    if (!detachableForModelClose(keeper))
        return false;
    if (method_ == &keeper)
        return true;
    // Copied before the activation moves: the last one to go frees the codes kept for frames.
    if (const ByteCode* former = method_->codeEndingAt(codeEnd_)) {
        auto* copy = new ByteCode;
        copy->copyFrom(*former);
        keeper.keepRetiredCode(copy);
        moveToCopy(*former, *copy);
    }
    moveActivationTo(keeper);
    setLinks(nullptr, nullptr);
    kind_ = kindText;
    location_ = NwObjFolder::rootFolder();
    return true;
}

void CallFrame::park(std::int64_t cell) {
    clearError();
    parkedCell_ = cell;
    Cell* failed = ByteCode::sharedCode(ByteCode::Shared::failed);
    setCode(failed, failed + 2);
    // A time limit that comes first reports the error too.
    if (suspendedEntry_ && suspendedEntry_->timeoutTarget)
        suspendedEntry_->timeoutTarget = failed;
}

std::uint32_t CallFrame::adjustSlots(std::uint32_t first, std::uint32_t have,
                                     const TypeSpecTable& table, bool parameters) {
    const std::uint32_t want = table.count();
    for (std::uint32_t k = 0; k < want; ++k) {
        const std::uint32_t slot = first + k;
        const TypeSpec& record = table[k];
        T* fresh = nullptr;
        if (k >= have || (have < want && !fits(*values_[slot], record))) {
            insertSlot(slot, T::newLocalFromDecl(record.asDeclaration()), parameters);
            ++have;
            continue;
        }
        while (have > want && !fits(*values_[slot], record)) {
            removeSlot(slot, parameters);
            --have;
        }
        if (fits(*values_[slot], record))
            continue;
        fresh = T::newLocalFromDecl(record.asDeclaration());
        removeSlot(slot, parameters);
        insertSlot(slot, fresh, parameters);
    }
    while (have > want) {
        removeSlot(first + want, parameters);
        --have;
    }
    return want;
}

void CallFrame::insertSlot(std::uint32_t slot, T* value, bool parameter) {
    values_.push(value);
    for (std::uint32_t i = values_.count() - 1; i > slot; --i)
        values_[i] = values_[i - 1];
    values_[slot] = value;
    if (parameter && slot - 1 <= byReference_.size())
        byReference_.insert(byReference_.begin() + (slot - 1), 0);
    holdsMore_ = true;
}

void CallFrame::removeSlot(std::uint32_t slot, bool parameter) {
    T* value = values_[slot];
    for (std::uint32_t i = slot; i + 1 < values_.count(); ++i)
        values_[i] = values_[i + 1];
    values_.cutTo(values_.count() - 1);
    bool callers = false;
    if (parameter && slot - 1 < byReference_.size()) {
        callers =
            byReference_[slot - 1] && !ownsRecord(value) && value->storage() != T::storageTemporary;
        byReference_.erase(byReference_.begin() + (slot - 1));
    }
    holdsMore_ = true;
    if (callers)
        return;
    // An operand of the running statement may still name the variable.
    T* kept = nullptr;
    for (std::uint32_t i = slot; i < values_.count(); ++i)
        if (values_[i] == value) {
            if (!kept)
                kept = &keep(*value);
            values_[i] = kept;
        }
    releaseSlotValue(value);
}

void CallFrame::takeValuesOutOfRecords() {
    const std::uint32_t slots = operandBase();
    for (std::uint32_t i = 0; i < values_.count(); ++i) {
        T* value = values_[i];
        if (!ownsRecord(value) || recordOffset(value) == std::uintptr_t{i} * recordBytes)
            continue;
        T* moved = nullptr;
        if (i < slots) {
            moved = T::allocate();
            moved->takeOver(*value);
        } else {
            moved = &keep(*value);
        }
        for (std::uint32_t j = i; j < values_.count(); ++j)
            if (values_[j] == value)
                values_[j] = moved;
    }
    plainSlots_ = 0;
    forgetLayout();
}

void CallFrame::keepConstants(const ByteCode& former, const ByteCode* edited) {
    if (former.isShared())
        return;
    for (std::uint32_t i = operandBase(); i < values_.count(); ++i) {
        T* value = values_[i];
        if (value->storage() != T::storageConstant || ownsRecord(value) ||
            !isConstantOf(former, value))
            continue;
        T* same = nullptr;
        for (T& kept : keptValues())
            if (equalConstants(kept, *value)) {
                same = &kept;
                break;
            }
        if (!same && edited)
            same = equalConstantIn(*edited, *value);
        if (!same) {
            same = &keptValues().emplace_back();
            same->initCopy(*value);
            same->setStorage(T::storageConstant);
        }
        for (std::uint32_t j = i; j < values_.count(); ++j)
            if (values_[j] == value)
                values_[j] = same;
    }
}

void CallFrame::trimToLoopsAt(const ByteCode& code, std::size_t cell) {
    releaseOperandsAbove(operandBase() + StatementMove::loopValueCount(code, cell));
}
