/*
 * Binds the script function sendSMTPMail to SmtpMail::send: one table row states its name and
 * kinds, and the handler turns the outcome of the sending into a Boolean or a script error.
 */
#include "KorvantCore/methods/MailBuiltins.h"

#include "KorvantCore/methods/SmtpMail.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"

namespace {
namespace mail {

using T = TransientObject;

constexpr std::uint32_t invalidValueMessage = 8523;
constexpr std::int32_t receiverArgument = 2;

void callSendSMTPMail(T& result, BuiltinArguments a) {
    // Asked before the arguments are read, so a refused call does not get as far as
    // SmtpMail::send.
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    SmtpMail::Outcome outcome =
        SmtpMail::send({a[0].getString(), a[1].getString(), a[2].getString(), a[3].getString()});
    // An invalid receiver raises a script error; the other outcomes that are not accepted come
    // back as plain false.
    if (outcome == SmtpMail::Outcome::invalidReceiver) {
        result.setErrorIdArgs2(invalidValueMessage,
                               MsgArg::fromString(Interpreter::currentFunctionName()),
                               MsgArg::fromInt(receiverArgument));
        return;
    }
    result.setBoolean(outcome == SmtpMail::Outcome::accepted);
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<4> fourArgumentRows[] = {
    builtin(callSendSMTPMail, "sendSMTPMail", both, kBoolean, {kString, kString, kString, kString}).describe("Sends a plain-text mail through an SMTP server; whether the server accepted it."),
};
// clang-format on

} // namespace mail
} // namespace

constinit const std::span<const BuiltinRow<4>> MailBuiltins::rows4{mail::fourArgumentRows};
