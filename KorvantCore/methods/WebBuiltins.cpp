/*
 * Reads text from web addresses, opens addresses in the desktop's browser and shows pages or HTML
 * text in windows of the application. An address to be opened or shown is first resolved, then
 * admitted, and a refusal at either step ends the call with the result those steps left. Both
 * window functions meet in showInWindow, which tells HTML text from an address by its first
 * character. A window that can't be shown is an error for the method, while a browser that doesn't
 * start is not.
 */
#include "KorvantCore/methods/WebBuiltins.h"

#include "KorvantCore/methods/AddressAdmission.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/network/UrlReader.h"
#include "platform/ui/DesktopBrowser.h"
#include "platform/ui/HtmlWindow.h"

#include <string>

namespace {
namespace web {

using T = TransientObject;

// "Error in '%':\n%"
constexpr std::uint32_t failedCallMessage = 9679;
// A process whose application shows no widgets opens no window.
constexpr std::uint32_t noWindowMessage = 8785;
constexpr HtmlWindow::Placement mainWindowPlacement{0, 0, 350, 500};

// The empty address reads nothing, yet like every address it needs access to the computer.
void callReadStringFromURL(T& result, BuiltinArguments a) {
    // Comes before the test for an empty address, so a refusal is the same whatever the address
    // is.
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    const char* address = a[0].getString();
    if (!*address) {
        result.setString("");
        return;
    }
    UrlReader::Outcome outcome = UrlReader::read(address);
    // A failure text marks the read as failed; the content is then not returned, not even in part.
    if (!outcome.failure.empty()) {
        result.setError(outcome.failure.c_str());
        return;
    }
    result.setString(outcome.content.c_str());
}

// A start the desktop refuses is told on the console only; the method goes on.
void callOpenHTMLBrowser(T& result, BuiltinArguments a) {
    std::string address = a[0].getString();
    // Admission has to come second, so that it judges the address as it stands after resolving,
    // which is also the one opened below.
    if (!AddressAdmission::resolveCommandServerAddress(address, result) ||
        !AddressAdmission::admit(address, result))
        return;
    if (!DesktopBrowser::open(address)) {
        // For a call named openHTMLBrowser with the address a.html, the console shows "Error in
        // 'openHTMLBrowser (a.html)':" and 0 on the next line.
        const std::string call =
            std::string(Interpreter::currentFunctionName()) + " (" + address + ")";
        // The desktop gives no code for a refusal; 0 stands for it.
        ResMessage::loadUtf8With2(failedCallMessage, MsgArg::fromString(call.c_str()),
                                  MsgArg::fromInt(0))
            .printUtf8(consoleMessage);
    }
    result.setVoid();
}

// HTML text is shown as given; an address is checked as one the browser would open.
void showInWindow(T& result, std::string content, const std::string& title,
                  HtmlWindow::Placement placement) {
    // Only the very first character counts: "<p>Hi" is shown as text, while the same text after a
    // leading blank, or an empty string, takes the way of an address.
    if (content.starts_with('<')) {
        if (!HtmlWindow::showText(title, placement, content))
            result.setErrorId(noWindowMessage);
        return;
    }
    // The three checks run in this order and stop at the first refusal, so an address is neither
    // resolved nor admitted without access to the computer.
    if (Interpreter::refuseComputerAccessForBuiltin(result) ||
        !AddressAdmission::resolveCommandServerAddress(content, result) ||
        !AddressAdmission::admit(content, result))
        return;
    if (!HtmlWindow::showPage(title, placement, content))
        result.setErrorId(noWindowMessage);
}

// All six arguments are checked before a window is opened. The first two are tested as strings,
// the last four as integers, although the row declares those as kReal.
void callOpenHTMLWindow(T& result, BuiltinArguments a) {
    if (!BuiltinArgument::given(result, a, 0, T::kindString, "string") ||
        !BuiltinArgument::given(result, a, 1, T::kindString, "string"))
        return;
    std::int32_t edges[4];
    for (std::int32_t i = 2; i < 6; ++i) {
        if (!BuiltinArgument::isInteger(a[i])) {
            // The loop index counts from 0 and messages count from 1: a wrong third argument has i
            // = 2, is reported as 3 and would have filled edges[0].
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "integer");
            return;
        }
        edges[i - 2] = BuiltinArgument::integer(a[i]);
    }
    // Has to come before showInWindow, which writes to the result only on failure; set afterwards,
    // it would wipe out the error.
    result.setVoid();
    showInWindow(result, a[0].getString(), a[1].getString(),
                 {edges[0], edges[1], edges[2], edges[3]});
}

void callOpenURLInMainWindow(T& result, BuiltinArguments a) {
    result.setVoid();
    showInWindow(result, a[0].getString(), "Info", mainWindowPlacement);
}

// No window with that title is an ordinary answer of false, not an error.
void callCloseHTMLWindow(T& result, BuiltinArguments a) {
    result.setBoolean(HtmlWindow::closeByTitle(a[0].getString()));
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callReadStringFromURL, "readStringFromURL", both, kString, {kString}).describe("The text behind a web address, at most its first 300000 bytes."),
    builtin(callOpenHTMLBrowser, "openHTMLBrowser", english, kVoid, {kString}).describe("Opens a web address or a local HTML file in the user's browser."),
    builtin(callOpenHTMLBrowser, "öffneHTMLBrowser", german, kVoid, {kString}),
    builtin(callOpenHTMLBrowser, "oeffneHTMLBrowser", outdated, kVoid, {kString}),
    builtin(callOpenURLInMainWindow, "openURLInMainWindow", outdated, kVoid, {kString}).describe("Shows a web address or HTML text in a window titled \"Info\"."),
    builtin(callCloseHTMLWindow, "closeHTMLWindow", both, kBoolean, {kString}).describe("Closes the HTML window of that title; whether one was open."),
};
// Six kinds for exactly six arguments, since the row's least and greatest counts are both 6.
constexpr std::uint8_t htmlWindowKinds[] = {kString, kString, kReal, kReal, kReal, kReal, endOfKinds};
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callOpenHTMLWindow, "openHTMLWindow", both, kVoid, 6, 6, htmlWindowKinds).describe("Shows HTML text, or the page behind an address, in a window with a title at a place of the screen."),
};
// clang-format on

} // namespace web
} // namespace

constinit const std::span<const BuiltinRow<1>> WebBuiltins::rows1{web::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> WebBuiltins::rowsVar{web::varArgumentRows};
