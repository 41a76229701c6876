/*
 * Every read or write of a referenced member or list cell goes through one MemberAccess request,
 * which the object, method core or list answers. A write differs from a read only in carrying an
 * assigned value. The request's outcome is then checked in one place: a member not found or an
 * error value in the result is raised on the frame. The table cell methods call the table directly
 * and share only the error check. Reading methods tell the caller of a failure by returning false,
 * writing ones only through the frame.
 */
#include "KorvantCore/script/MemberReference.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/MemberPath.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitWarning.h"
#include "KorvantCore/util/ResMessage.h"

namespace {
namespace memberRules {

using T = TransientObject;

constexpr std::uint32_t unknownIdentifier = 9174;

// False after raising the error value the access answered.
bool accepted(CallFrame& frame, const T& result) {
    // An error travels as an ordinary result value, so the kind has to be tested before the result
    // is used.
    if (result.getKind() == T::kindError) {
        frame.fail(result.getErrorText());
        return false;
    }
    return true;
}

// What the member access answered: false after raising an unknown member or the error value.
bool answered(CallFrame& frame, bool found, const MemberAccess& request) {
    // This test comes first: when nothing was found, the result is not looked at.
    if (!found) {
        MemberReference::raiseUnknown(frame, request.name);
        return false;
    }
    return accepted(frame, *request.result);
}

// Reads the cell into `result` in the read mode, or writes `assigned` into it.
bool accessCell(CallFrame& frame, List* list, T* const* indexes, std::int32_t count, T& result,
                const T* assigned, std::int32_t readMode) {
    MemberAccess request;
    // An assigned value decides the mode, so the read mode passed along with a write has no
    // effect.
    request.mode = assigned ? MemberAccess::assignment : readMode;
    request.result = &result;
    request.assigned = assigned;
    request.arguments = indexes;
    request.argumentCount = count;
    // A null list counts as not found and ends in the unknown identifier error.
    return answered(frame, list && list->accessMember(request), request);
}

// Asks the referenced object for its member, or the referenced list for its cell, reading into
// `result` in the read mode or writing `assigned`. False after raising the failure.
bool access(CallFrame& frame, const T& reference, T& result, const T* assigned,
            std::int32_t readMode, std::int32_t element = -1) {
    if (reference.getKind() == T::kindListAccess) {
        // There is room for two indexes, so a reference must not hold more.
        T* indexes[2] = {};
        for (std::int32_t i = 0; i < reference.listIndexCount(); ++i)
            indexes[i] = reference.listIndex(i);
        // The element position is not passed on: it has no effect on a list cell.
        return accessCell(frame, reference.accessedList(), indexes, reference.listIndexCount(),
                          result, assigned, readMode);
    }
    MemberAccess request;
    request.mode = assigned ? MemberAccess::assignment : readMode;
    request.result = &result;
    request.assigned = assigned;
    request.name = reference.accessName();
    request.element = element;
    // The text stays in a local until the request is answered, because the request holds only a
    // pointer.
    const MemberPath::Text rest(MemberPath::of(reference));
    request.rest = rest.get();
    bool found = false;
    if (reference.getKind() == T::kindMethod) {
        found = reference.getCore()->accessMember(request);
    } else {
        // Any kind other than a list access or a method is taken to hold an object pointer, so
        // callers must pass only such references. A null pointer is raised as an unknown
        // identifier.
        auto* object = static_cast<TolvaneObject*>(reference.getPointer());
        found = object && object->accessMember(request);
    }
    return answered(frame, found, request);
}

} // namespace memberRules
} // namespace

void MemberReference::write(CallFrame& frame, const TransientObject& reference,
                            const TransientObject& value) {
    // Serves only to receive an error value; it is dropped afterwards.
    TransientObject result;
    memberRules::access(frame, reference, result, &value, 0);
}

void MemberReference::writeElement(CallFrame& frame, const TransientObject& reference,
                                   const TransientObject& array, std::int32_t position) {
    TransientObject result;
    // The whole array is the assigned value and the position goes beside it; a plain write leaves
    // that position at -1.
    memberRules::access(frame, reference, result, &array, 0, position);
}

bool MemberReference::read(CallFrame& frame, const TransientObject& reference,
                           TransientObject& result) {
    // For a reference, the integer is the access mode it was made with.
    return memberRules::access(frame, reference, result, nullptr, reference.getInteger());
}

bool MemberReference::readCurrent(CallFrame& frame, const TransientObject& reference,
                                  TransientObject& result) {
    // Mode 0 replaces the mode stored in the reference, which may be that of an assignment.
    return memberRules::access(frame, reference, result, nullptr, 0);
}

void MemberReference::combine(CallFrame& frame, const TransientObject& reference,
                              ValueArithmetic::Operation operation,
                              const TransientObject& operand) {
    // An error operand ends the operation before the target is asked for anything.
    if (operand.getKind() == TransientObject::kindError) {
        frame.fail(operand.getErrorText());
        return;
    }
    TransientObject current;
    // A cell is read so that its entry stays for the write.
    std::int32_t readMode =
        reference.getKind() == TransientObject::kindListAccess ? MemberAccess::readForUpdate : 0;
    if (!memberRules::access(frame, reference, current, nullptr, readMode))
        return;
    // The combination replaces the value in `current`: with 5 read and 3 to add, it holds 8, which
    // is then written back.
    ValueArithmetic::Outcome outcome = ValueArithmetic::combineInto(operation, current, operand);
    // A warning does not stop the assignment; it is reported even when an error follows.
    if (outcome.warning)
        UnitWarning::report(frame, outcome.warning);
    // Returning here, ahead of the write, is what keeps the target's old value.
    if (outcome.error) {
        frame.raiseError(outcome.error);
        return;
    }
    // The write needs a result of its own, since `current` is now the value being assigned.
    TransientObject result;
    memberRules::access(frame, reference, result, &current, 0);
}

bool MemberReference::readCell(CallFrame& frame, List& list, TransientObject* const* indexes,
                               std::int32_t count, std::int32_t mode, TransientObject& result) {
    return memberRules::accessCell(frame, &list, indexes, count, result, nullptr, mode);
}

void MemberReference::writeCell(CallFrame& frame, List& list, TransientObject* const* indexes,
                                std::int32_t count, const TransientObject& value) {
    TransientObject result;
    memberRules::accessCell(frame, &list, indexes, count, result, &value, 0);
}

bool MemberReference::readTableCell(CallFrame& frame, Table& table, std::int32_t column,
                                    std::int32_t row, std::int32_t mode, TransientObject& result) {
    // The table gives no found or not found answer, so a failure shows only as an error value in
    // the result.
    table.getCellForLanguage(result, column, row, Table::readsByDefault(mode));
    return memberRules::accepted(frame, result);
}

bool MemberReference::readAddressableTableCell(CallFrame& frame, Table& table, std::int32_t column,
                                               std::int32_t row, std::int32_t mode,
                                               TransientObject& result) {
    table.readResolvedCell(result, column, row, Table::readsByDefault(mode));
    return memberRules::accepted(frame, result);
}

void MemberReference::writeTableCell(CallFrame& frame, Table& table, std::int32_t column,
                                     std::int32_t row, const TransientObject& value) {
    TransientObject result;
    table.setCellByIndices(result, column, row, value);
    memberRules::accepted(frame, result);
}

void MemberReference::raiseUnknown(CallFrame& frame, const ZYQ_TableStringEntry* name) {
    // A null name is allowed and puts an empty text in the message.
    frame.fail(ResMessage::loadUtf8With1(memberRules::unknownIdentifier,
                                         MsgArg::fromString(name ? name->getText() : ""))
                   .formatUtf8());
}
