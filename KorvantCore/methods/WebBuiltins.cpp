#include "KorvantCore/methods/WebBuiltins.h"

#include "KorvantCore/script/Interpreter.h"
#include "platform/network/UrlReader.h"

#include <string>

namespace {
namespace web {

using T = TransientObject;

// The empty address reads nothing, yet like every address it needs access to the computer.
void callReadStringFromURL(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    const char* address = a[0].getString();
    if (!*address) {
        result.setString("");
        return;
    }
    UrlReader::Outcome outcome = UrlReader::read(address);
    if (!outcome.failure.empty()) {
        result.setError(outcome.failure.c_str());
        return;
    }
    result.setString(outcome.content.c_str());
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callReadStringFromURL, "readStringFromURL", both, kString, {kString}).describe("The text behind a web address, at most its first 300000 bytes."),
};
// clang-format on

} // namespace web
} // namespace

constinit const std::span<const BuiltinRow<1>> WebBuiltins::rows1{web::oneArgumentRows};
