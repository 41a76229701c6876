/*
 * Turns a switch value of the wrong kind into a raised error; the 0 returned is no offset, so
 * callers check for failure first.
 */
#include "KorvantCore/script/JumpTable.h"

#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

constexpr std::uint32_t illegalTypeMessage = 8467;

} // namespace

std::int32_t JumpTable::refuse(const char* expected) {
    Interpreter::raiseMessage(
        ResMessage::loadUtf8With1(illegalTypeMessage, MsgArg::fromString(expected)).formatUtf8());
    return 0;
}
