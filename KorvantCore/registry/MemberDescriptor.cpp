#include "KorvantCore/registry/MemberDescriptor.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitWarning.h"

namespace {

// A number of another physical unit than the parameter's is taken with a warning.
enum class Verdict { accepted, unexpectedUnit, rejected, repeatedRun };

// The test of one argument against the parameter code at its position. The codes no row uses as
// a parameter, 0 behind the listed ones and the repetition mark start a repeated run instead.
[[gnu::always_inline]] inline Verdict testArgument(const TransientObject& value,
                                                   std::uint8_t code) {
    using T = TransientObject;
    std::uint8_t kind = value.getKind();
    auto verdict = [](bool accepted) { return accepted ? Verdict::accepted : Verdict::rejected; };
    auto unit = [kind](std::uint8_t own) {
        if (kind == T::kindInteger || kind == T::kindReal || kind == own)
            return Verdict::accepted;
        return kind <= T::kindMagnitude ? Verdict::unexpectedUnit : Verdict::rejected;
    };
    switch (code) {
    case dtBoolean:
        return verdict(kind == T::kindBoolean);
    case dtInteger:
    case dtReal:
        return verdict(kind <= T::kindMagnitude);
    case dtString:
        return verdict(kind == T::kindString);
    case dtObject:
        return verdict(kind == T::kindObject || kind == T::kindPathVar || kind == T::kindVoid);
    case dtList:
        return verdict(value.isListValue());
    case dtTable:
        return verdict(value.isTableValue());
    case dtListRange:
        return verdict(kind == T::kindListRange);
    case dtDate:
    case dtDateTime:
        return verdict(kind == T::kindDate || kind == T::kindDateTime);
    case dtTimeOrDateTime:
        return verdict(kind <= T::kindDateTime);
    case dtMethod:
    case dtPath:
        return verdict(kind == T::kindString || kind == T::kindObject || kind == T::kindPathVar ||
                       kind == T::kindVoid);
    case dtObjectPath:
        return verdict(value.isObjectLike() || kind == T::kindString);
    case dtLength:
        return unit(T::kindLength);
    case dtWeight:
        return unit(T::kindWeight);
    case dtSpeed:
        return unit(T::kindSpeed);
    case dtAcceleration:
        return unit(T::kindAcceleration);
    case dtTime:
        return unit(T::kindTime);
    case dtTolvaneObj:
        return verdict(value.isObjectLike());
    case dtArray:
        return verdict(kind == T::kindArray);
    case dtAny:
        return Verdict::accepted;
    default:
        return Verdict::repeatedRun;
    }
}

std::uint8_t parameterAt(const MemberRow& row, std::int32_t position) {
    return position >= 1 && position <= MemberRow::parameterSlots ? row.parameterTypes[position - 1]
                                                                  : std::uint8_t{dtVoid};
}

// Inside a running method the method is told; elsewhere nobody asked for the warning.
void warnOfUnexpectedUnit() {
    if (CallFrame* frame = Interpreter::currentFrame())
        UnitWarning::warn(*frame, UnitWarning::argument);
}

bool rejectArgument(const MemberRow& row, const MemberAccess& request, std::int32_t argument,
                    std::uint8_t code) {
    request.result->setArgumentTypeError(row.name, argument, dataTypeName(code));
    return false;
}

// From argument i on, the repeated code r takes every argument but the last t, which the t codes
// behind r take.
bool checkRepeatedRun(const MemberRow& row, const MemberAccess& request, std::int32_t i) {
    std::uint8_t repeated = parameterAt(row, i + 1);
    std::int32_t trailing = 0;
    while (parameterAt(row, i + 2 + trailing) != dtVoid)
        ++trailing;
    if (trailing == 0 && repeated == dtAny)
        return true;
    std::int32_t count = request.argumentCount;
    for (std::int32_t a = i; a <= count - trailing; ++a) {
        const TransientObject& value = *request.arguments[a - 1];
        if (valueFitsDataType(value, repeated))
            continue;
        Verdict verdict = testArgument(value, repeated);
        if (verdict == Verdict::unexpectedUnit)
            warnOfUnexpectedUnit();
        else if (verdict == Verdict::rejected)
            return rejectArgument(row, request, a, repeated);
    }
    for (std::int32_t k = 0; k < trailing; ++k) {
        std::int32_t a = count - trailing + 1 + k;
        if (a < i)
            continue;
        std::uint8_t code = parameterAt(row, i + 2 + k);
        const TransientObject& value = *request.arguments[a - 1];
        Verdict verdict = testArgument(value, code);
        if (verdict == Verdict::unexpectedUnit)
            warnOfUnexpectedUnit();
        bool accepted = verdict == Verdict::repeatedRun ? valueFitsDataType(value, code)
                                                        : verdict != Verdict::rejected;
        if (!accepted)
            return rejectArgument(row, request, a, code);
    }
    return true;
}

} // namespace

bool MemberDescriptor::checkArguments(const MemberRow& row, const MemberAccess& request) {
    TransientObject& result = *request.result;
    if (row.notInThisVersion) {
        setNotInThisVersion(result, row.name);
        return false;
    }
    if (request.mode == MemberAccess::assignment) {
        if (!row.writable) {
            result.setNotAssignableError();
            return false;
        }
        if (!valueFitsDataType(*request.assigned, row.resultType)) {
            result.setAssignmentTypeError(row.name, dataTypeName(row.resultType));
            return false;
        }
        return true;
    }
    std::int32_t count = request.arguments ? request.argumentCount : 0;
    std::int32_t expected = row.argumentCount;
    if (count != expected) {
        if (count > -expected) {
            result.setCountError(row.name, count, expected);
            return false;
        }
        if (count < row.minimumCount) {
            result.setMinimumCountError(row.name, count, row.minimumCount);
            return false;
        }
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        std::uint8_t code = parameterAt(row, i);
        switch (testArgument(*request.arguments[i - 1], code)) {
        case Verdict::accepted:
            continue;
        case Verdict::unexpectedUnit:
            warnOfUnexpectedUnit();
            continue;
        case Verdict::rejected:
            return rejectArgument(row, request, i, code);
        case Verdict::repeatedRun:
            return checkRepeatedRun(row, request, i);
        }
    }
    return true;
}

bool MemberDescriptor::acceptsOneArgument(const MemberRow& row, const TransientObject& argument) {
    return row.argumentCount == 1 && !row.notInThisVersion &&
           testArgument(argument, parameterAt(row, 1)) == Verdict::accepted;
}

bool MemberDescriptor::judgesOneArgumentByKind(const MemberRow& row) {
    switch (parameterAt(row, 1)) {
    case dtList:
    case dtTable:
    case dtObjectPath:
    case dtTolvaneObj:
        return false;
    default:
        return true;
    }
}

void MemberDescriptor::setNotInThisVersion(TransientObject& result, const char* member) {
    result.setErrorIdString(notInThisVersionMessage, member);
}
