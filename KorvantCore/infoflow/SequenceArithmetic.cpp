#include "KorvantCore/infoflow/SequenceArithmetic.h"

#include "KorvantCore/script/TransientObject.h"

bool SequenceArithmetic::isSequenceOperand(const TransientObject& value) {
    const std::uint8_t kind = value.getKind();
    return kind == TransientObject::kindTimeSequence || kind == TransientObject::kindObject;
}

std::uint32_t SequenceArithmetic::combine(const TransientObject& left, const TransientObject& right,
                                          TimeSequence::Operation operation,
                                          TransientObject& result) {
    const bool leftFirst = isSequenceOperand(left);
    const TransientObject& sequenceOperand = leftFirst ? left : right;
    const TransientObject& other = leftFirst ? right : left;
    const TimeSequence* sequence = TimeSequence::of(sequenceOperand);
    if (!sequence)
        return isSequenceOperand(other) ? incompatibleMessage : typeMismatchMessage;
    const TimeSequence* otherSequence = TimeSequence::of(other);
    if (!otherSequence && isSequenceOperand(other))
        return incompatibleMessage;
    if (otherSequence && !TimeSequence::operandTypesAllowed(sequence->valueType(),
                                                            otherSequence->valueType(), operation))
        return typeMismatchMessage;
    TransientObject refusal;
    if (!otherSequence && !sequence->checkOperand(refusal, "", other, operation))
        return refusal.getErrorNumber();
    auto* copy = static_cast<TimeSequence*>(sequence->clone(List::copyMode));
    const int outcome = otherSequence ? copy->combineWith(*otherSequence, operation)
                                      : copy->combineWithValue(other, operation);
    if (outcome < 0) {
        copy->deleteNow();
        return TimeSequence::divisionByZeroMessage;
    }
    result.setTimeSequence(copy, true);
    return 0;
}

std::uint32_t SequenceArithmetic::negate(const TransientObject& operand, TransientObject& result) {
    const TransientObject none;
    return combine(operand, none, TimeSequence::opNot, result);
}
