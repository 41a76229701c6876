#include "KorvantCore/methods/ClipboardBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/DdeClient.h"
#include "KorvantCore/comm/DdeServer.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace clipboard {

using T = TransientObject;

// "Incompatible types in %, argument %: expecting % or %."
constexpr std::uint32_t eitherKindMessage = 8174;
constexpr const char* requestFailedText = "DDE request failed with error code ";

void callCopyTextToClipboard(T& result, BuiltinArguments a) {
    ClipboardProvider::current().setText(BaseDLL::toUnicodeString(a[0].getString()));
    result.setVoid();
}

void callGetTextFromClipboard(T& result, BuiltinArguments) {
    const std::optional<std::u16string> text = ClipboardProvider::current().text();
    result.setString(text ? BaseDLL::toUtf8String(*text).c_str() : "");
}

NwObj* runningLocation() {
    CallFrame* frame = Interpreter::currentFrame();
    return frame && frame->location() ? frame->location() : NwObjFolder::rootFolder();
}

// Connectors go first, each group in the order given, as the copy of a selection wants them.
void callCopyObjectsToClipboard(T& result, BuiltinArguments a) {
    const T& given = a[0];
    std::vector<NwObj*> objects;
    switch (given.getKind()) {
    case T::kindVoid:
        result.setVoid();
        return;
    case T::kindArray:
        given.getObjectVector(objects, runningLocation());
        std::erase(objects, nullptr);
        break;
    default:
        if (NwObj* object = given.getObjectIfObject()) {
            objects.push_back(object);
            break;
        }
        result.setErrorIdArgs4(
            eitherKindMessage, MsgArg::fromString(Interpreter::currentFunctionName()),
            MsgArg::fromInt(1), MsgArg::fromString("object"), MsgArg::fromString("array"));
        return;
    }
    std::stable_partition(objects.begin(), objects.end(),
                          [](const NwObj* object) { return object->isKindOf(NwArc::Class()); });
    FrameClipboard::copyObjects(objects, nullptr);
    result.setVoid();
}

// The built-ins convert their integer arguments as the interpreter hands them over. Without
// the exchange service, publishing answers false and a conversation -1, as a model expects when
// the service does not run (the start-up said so on the console).
void callInitDDE(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    result.setBoolean(DdeServer::ddeRegisterServiceName(a[0].getString()));
}

void callCloseDDE(T& result, BuiltinArguments) {
    DdeServer::ddeUnregisterServiceName();
    result.setVoid();
}

void callDDEconnect(T& result, BuiltinArguments a) {
    result.setInteger(DdeClient::ddeConnect(a[0].getString(), a[1].getString()));
}

void callDDErequest(T& result, BuiltinArguments a) {
    result.setVoid();
    if (const std::int32_t code =
            DdeClient::ddeRequest(a[0].getInteger(), a[1].getString(), result))
        result.setError((requestFailedText + std::to_string(code) + ".").c_str());
}

void callDDEexecute(T& result, BuiltinArguments a) {
    result.setInteger(
        DdeClient::ddeExecute(a[0].getInteger(), a[1].getString(), a[2].getInteger()));
}

void callDDEpoke(T& result, BuiltinArguments a) {
    result.setInteger(DdeClient::ddePoke(a[0].getInteger(), a[1].getString(), a[2].getString(),
                                         a[3].getInteger()));
}

void callDDEadvise(T& result, BuiltinArguments a) {
    result.setInteger(DdeClient::ddeAdvise(a[0].getInteger(), a[1].getString(), a[2].getString()));
}

void callDDEunadvise(T& result, BuiltinArguments a) {
    result.setBoolean(DdeClient::ddeUnadvise(a[0].getInteger()));
}

void callDDEdisconnect(T& result, BuiltinArguments a) {
    result.setBoolean(DdeClient::ddeDisconnect(a[0].getInteger()));
}

void callDDEdisconnectAll(T& result, BuiltinArguments) {
    DdeClient::ddeDisconnectAll();
    result.setVoid();
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callGetTextFromClipboard, "getTextFromClipboard", both, kString).describe("The clipboard's text; the empty text when it holds none."),
    builtin(callCloseDDE, "closeDDE", both, kVoid).describe("Withdraws the name of the dynamic data exchange service."),
    builtin(callDDEdisconnectAll, "DDEdisconnectAll", both, kVoid).describe("Ends every dynamic data exchange conversation."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callCopyTextToClipboard, "copyTextToClipboard", both, kVoid, {kString}).describe("Puts the text on the clipboard."),
    builtin(callCopyObjectsToClipboard, "copyObjectsToClipboard", both, kVoid, {kAny}).describe("Copies an object, or the objects and paths of an array, to the clipboard, as a copy of a selection does."),
    builtin(callInitDDE, "initDDE", both, kBoolean, {kString}).describe("Publishes the dynamic data exchange service under a name; not supported on this system."),
    builtin(callDDEdisconnect, "DDEdisconnect", both, kBoolean, {kInteger}).describe("Ends a dynamic data exchange conversation."),
    builtin(callDDEunadvise, "DDEunadvise", both, kBoolean, {kInteger}).describe("Ends a dynamic data exchange advise loop."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callDDEconnect, "DDEconnect", both, kInteger, {kString, kString}).describe("Starts a dynamic data exchange conversation; not supported on this system."),
    builtin(callDDErequest, "DDErequest", both, kString, {kInteger, kString}).describe("An item's data through a dynamic data exchange conversation."),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callDDEexecute, "DDEexecute", both, kInteger, {kInteger, kString, kInteger}).describe("Sends a command through a dynamic data exchange conversation."),
    builtin(callDDEadvise, "DDEadvise", both, kInteger, {kInteger, kString, kString}).describe("Calls a method whenever an item of a dynamic data exchange conversation changes."),
};
constinit const BuiltinRow<4> fourArgumentRows[] = {
    builtin(callDDEpoke, "DDEpoke", both, kInteger, {kInteger, kString, kString, kInteger}).describe("Sends data to an item through a dynamic data exchange conversation."),
};
// clang-format on

} // namespace clipboard
} // namespace

constinit const std::span<const BuiltinRow<0>> ClipboardBuiltins::rows0{clipboard::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> ClipboardBuiltins::rows1{clipboard::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> ClipboardBuiltins::rows2{clipboard::twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> ClipboardBuiltins::rows3{
    clipboard::threeArgumentRows};
constinit const std::span<const BuiltinRow<4>> ClipboardBuiltins::rows4{
    clipboard::fourArgumentRows};
