#include "KorvantCore/methods/ListFormula.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/CallFrame.h"

XQHRuntimeClass ListFormula::myXQHRuntimeClass = {&Formula::myXQHRuntimeClass, 0, 0, "ListFormula",
                                                  sizeof(ListFormula)};

namespace {

using T = TransientObject;

// The list formula whose frame runs now, innermost first through the saved ones.
const ListFormula* runningFormula = nullptr;

class RunningFormula {
public:
    explicit RunningFormula(const ListFormula& formula) : previous_(runningFormula) {
        runningFormula = &formula;
    }
    RunningFormula(const RunningFormula&) = delete;
    RunningFormula& operator=(const RunningFormula&) = delete;
    ~RunningFormula() { runningFormula = previous_; }

private:
    const ListFormula* previous_;
};

} // namespace

const XQHRuntimeClass* ListFormula::getClass() const {
    return &myXQHRuntimeClass;
}

ListFormula::ListFormula(const char* text, std::uint8_t dataType) : Formula(text, T::kindNone) {
    setResultDataType(dataType);
}

ListFormula::ListFormula(const ListFormula& other)
    : Formula(other), column_(other.column_), row_(other.row_),
      resultDataType_(other.resultDataType_) {}

ListFormula* ListFormula::copy() const {
    return new ListFormula(*this);
}

ListFormula* ListFormula::clone() const {
    return new ListFormula(*this);
}

std::uint8_t ListFormula::resultKindOf(std::uint8_t dataType) {
    switch (dataType) {
    case ldtBoolean:
        return T::kindBoolean;
    case ldtInteger:
        return T::kindInteger;
    case ldtReal:
    case ldtMoney:
        return T::kindReal;
    case ldtString:
        return T::kindString;
    case ldtObject:
        return T::kindPathVar;
    case ldtTime:
        return T::kindTime;
    case ldtDate:
        return T::kindDate;
    case ldtLength:
        return T::kindLength;
    case ldtWeight:
        return T::kindWeight;
    case ldtTrigger:
        return T::kindTrigger;
    case ldtDateTime:
        return T::kindDateTime;
    case ldtSpeed:
        return T::kindSpeed;
    case ldtSequence:
        return T::kindTimeSequence;
    case ldtAcceleration:
        return T::kindAcceleration;
    default:
        return T::kindNone;
    }
}

void ListFormula::setResultDataType(std::uint8_t dataType) {
    resultDataType_ = dataType;
    // A column of no known kind leaves the formula as it is.
    std::uint8_t kind = resultKindOf(dataType);
    if (kind != T::kindNone)
        setResultKind(kind);
}

bool ListFormula::evaluateCell(ListFormula& formula, List& list, TransientObject& result) {
    // The list guards against re-entry and keeps the result as the formula's last.
    RunningFormula running(formula);
    const T* value = formula.runForList(list);
    if (!value) {
        setEvaluationError(result);
        return false;
    }
    result.assign(*value);
    result.makeOwned();
    return true;
}

bool ListFormula::runningCell(const CallFrame& frame, std::int32_t& column, std::int32_t& row) {
    if (!runningFormula || frame.kind() != CallFrame::kindFormula ||
        !runningFormula->runsIn(frame.method()))
        return false;
    // The columns keep the row as its position from 0.
    column = runningFormula->column_;
    row = runningFormula->row_ + 1;
    return true;
}
