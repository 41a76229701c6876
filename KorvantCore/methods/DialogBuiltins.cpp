#include "KorvantCore/methods/DialogBuiltins.h"

#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/ui/PromptWindow.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {
namespace dialog {

using T = TransientObject;

constexpr int knownButtonSets[] = {
    buttonsOk,    buttonsOkCancel,    buttonsRetryCancel,     buttonsCancelTryContinue,
    buttonsYesNo, buttonsYesNoCancel, buttonsAbortRetryIgnore};
// The method's icon codes 1 to 4, as the message box numbers them.
constexpr int iconOfCode[] = {0, iconError, iconQuestion, iconWarning, iconInformation};
constexpr int iconCodes = 10;
constexpr std::int32_t mostMessageTexts = 75;
constexpr std::int32_t mostPromptTexts = 100;

// The texts joined by the separator; none, with 8044 in the result, when one is no text.
std::optional<std::string> joinedTexts(T& result, BuiltinArguments a, const char* separator) {
    std::string joined;
    for (std::int32_t i = 0; i < a.count; ++i) {
        if (a[i].getKind() != T::kindString) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "string");
            return std::nullopt;
        }
        if (i > 0)
            joined += separator;
        joined += a[i].getString();
    }
    return joined;
}

// A set the box does not know shows OK alone, and so answers OK.
int buttonSet(std::int32_t buttons) {
    bool known = std::find(std::begin(knownButtonSets), std::end(knownButtonSets), buttons) !=
                 std::end(knownButtonSets);
    return known ? buttons : buttonsOk;
}

int iconOf(std::int32_t code) {
    int reduced = code % iconCodes;
    return reduced > 0 && reduced < static_cast<int>(std::size(iconOfCode)) ? iconOfCode[reduced]
                                                                            : 0;
}

void callMessageBox(T& result, BuiltinArguments a) {
    int buttons = a.count > 1 ? buttonSet(BuiltinArgument::integer(a[1])) : buttonsOk;
    int icon = a.count > 2 ? iconOf(BuiltinArgument::integer(a[2])) : 0;
    result.setInteger(showMessageUtf8(a[0].getString(), buttons, icon));
}

void callPromptMessage(T& result, BuiltinArguments a) {
    std::optional<std::string> text = joinedTexts(result, a, "\n");
    if (!text)
        return;
    showMessageUtf8(text->c_str(), buttonsOk, iconInformation);
    result.setVoid();
}

// Without boxes, and when cancelled, the entered text is empty.
void callPrompt(T& result, BuiltinArguments a) {
    std::optional<std::string> text = joinedTexts(result, a, "\r\n");
    if (!text)
        return;
    std::optional<std::string> entered;
    if (!CommandLineOptions::noMessageBox())
        entered = PromptWindow::ask(*text);
    result.setString(entered.value_or("").c_str());
}

using namespace BuiltinRows;

constexpr std::uint8_t messageBoxKinds[] = {kString, kReal, kReal, endOfKinds};
constexpr std::uint8_t textKinds[] = {kAny, endOfKinds};

// clang-format off
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callMessageBox, "messageBox", both, kInteger, 1, 3, messageBoxKinds).describe("Shows a text with a set of buttons and an icon; answers the button pressed."),
    builtinVar(callPromptMessage, "promptMessage", both, kVoid, 0, mostMessageTexts, textKinds).describe("Shows the texts, one a line, with OK."),
    builtinVar(callPrompt, "prompt", both, kString, 0, mostPromptTexts, textKinds).describe("Asks the user for a text under the texts; empty when cancelled."),
};
// clang-format on

} // namespace dialog
} // namespace

constinit const std::span<const BuiltinVarRow> DialogBuiltins::rowsVar{dialog::varArgumentRows};
