#include "KorvantCore/script/MemberReference.h"

#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitWarning.h"
#include "KorvantCore/util/ResMessage.h"

namespace {
namespace memberRules {

using T = TransientObject;

constexpr std::uint32_t unknownIdentifier = 9174;

// Asks the referenced object for its member, reading into `result` or writing `assigned`.
// False after raising the failure.
bool access(CallFrame& frame, const T& reference, T& result, const T* assigned) {
    MemberAccess request;
    request.mode = assigned ? MemberAccess::assignment : 0;
    request.result = &result;
    request.assigned = assigned;
    request.name = reference.accessName();
    auto* object = static_cast<TolvaneObject*>(reference.getPointer());
    if (!object || !object->accessMember(request)) {
        MemberReference::raiseUnknown(frame, request.name);
        return false;
    }
    if (result.getKind() == T::kindError) {
        frame.fail(result.getErrorText());
        return false;
    }
    return true;
}

} // namespace memberRules
} // namespace

void MemberReference::write(CallFrame& frame, const TransientObject& reference,
                            const TransientObject& value) {
    TransientObject result;
    memberRules::access(frame, reference, result, &value);
}

void MemberReference::combine(CallFrame& frame, const TransientObject& reference,
                              ValueArithmetic::Operation operation,
                              const TransientObject& operand) {
    if (operand.getKind() == TransientObject::kindError) {
        frame.fail(operand.getErrorText());
        return;
    }
    TransientObject current;
    if (!memberRules::access(frame, reference, current, nullptr))
        return;
    ValueArithmetic::Outcome outcome = ValueArithmetic::combineInto(operation, current, operand);
    if (outcome.warning)
        UnitWarning::report(frame, outcome.warning);
    if (outcome.error) {
        frame.raiseError(outcome.error);
        return;
    }
    TransientObject result;
    memberRules::access(frame, reference, result, &current);
}

void MemberReference::raiseUnknown(CallFrame& frame, const ZYQ_TableStringEntry* name) {
    frame.fail(ResMessage::loadUtf8With1(memberRules::unknownIdentifier,
                                         MsgArg::fromString(name ? name->getText() : ""))
                   .formatUtf8());
}
