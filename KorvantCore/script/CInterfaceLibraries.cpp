/*
 * Keeps the table of loaded libraries and runs functions found in them. A number leads through
 * functionOf to an address; the arguments are then converted, packed into a call record on the
 * stack and handed with a small runner to GuardedCall::run, which gives a fault back as a value.
 * deliverMessage takes the same way but starts from a library's handle. The mutex covers the table
 * and the symbol lookup and is released before a library's function runs, so that function may
 * come back here.
 */
#include "KorvantCore/script/CInterfaceLibraries.h"

#include "KorvantCore/script/CInterface.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/dynlib/GuardedCall.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace fs = std::filesystem;

namespace {
namespace libraryCalls {

using T = TransientObject;

constexpr std::uint32_t externalErrorMessage = 8156;
constexpr std::uint32_t notLoadedMessage = 8179;
constexpr std::uint32_t previousVersionMessage = 8779;
// A library that exports this name is refused by load, whatever else it exports.
constexpr const char* previousGenerationExport = "tolvaneFunctionCall";
constexpr const char* plainKindsText = "integer|bool|string";
// The text buffer a library may fill for a string result, its last byte the end.
constexpr std::size_t resultTextSize = 1088;
// Tied to the four parameters of PlainFunction and the four words runPlainCall passes: a change
// here needs both changed as well.
constexpr std::int32_t mostPlainArguments = 4;

using UFFunction = void (*)(UFVal* result, UFVal* arguments);
using PlainFunction = std::uint64_t (*)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t);

// What runUFCall needs, behind the single context pointer that GuardedCall::run passes on. It only
// points at the records, which stay with callUFFunction until the answer is converted.
struct UFCall {
    UFFunction function;
    UFVal* result;
    UFVal* arguments;
};

// The words not filled by an argument stay 0 and are passed all the same. The answer is read only
// after a run without a fault.
struct PlainCall {
    PlainFunction function;
    std::uint64_t words[mostPlainArguments];
    std::uint64_t answer;
};

void runUFCall(void* context) {
    auto* call = static_cast<UFCall*>(context);
    call->function(call->result, call->arguments);
}

void runPlainCall(void* context) {
    auto* call = static_cast<PlainCall*>(context);
    call->answer = call->function(call->words[0], call->words[1], call->words[2], call->words[3]);
}

constexpr const char* messageCallbackName = "MessageCallback";
using MessageCallback = void (*)(std::uint64_t parameter);

struct MessageCall {
    MessageCallback function;
    std::uint64_t parameter;
};

void runMessageCall(void* context) {
    auto* call = static_cast<MessageCall*>(context);
    call->function(call->parameter);
}

// 8156 with the fault's name, status code and address, as "%.200S (0x%X, 0x%p)" gives them.
void setFaultError(T& result, const char* function, const GuardedCall::Fault& fault) {
    // The name is cut at 200 bytes; the rest takes at most 33 (8 digits of code, 16 of address,
    // the signs between), so 234 with the end byte fit.
    char text[300];
    std::snprintf(text, sizeof text, "%.200s (0x%X, 0x%016" PRIXPTR ")", fault.name, fault.code,
                  reinterpret_cast<std::uintptr_t>(fault.address));
    result.setErrorIdArgs2(externalErrorMessage, MsgArg::fromString(function),
                           MsgArg::fromString(text));
}

} // namespace libraryCalls
} // namespace

CInterfaceLibraries::CInterfaceLibraries() : owner_(std::this_thread::get_id()) {}

CInterfaceLibraries& CInterfaceLibraries::instance() {
    // Built at the first call, and the constructor notes the thread that made it: the first call
    // must come from the thread that is to own the core.
    static CInterfaceLibraries libraries;
    return libraries;
}

bool CInterfaceLibraries::isOwnerThread() const {
    return std::this_thread::get_id() == owner_;
}

std::int32_t CInterfaceLibraries::takeNumber() {
    std::lock_guard lock(mutex_);
    // The first call gives 2, the next 3. Number 1 is never given out here, as loadExternal uses
    // it.
    return nextNumber_++;
}

fs::path CInterfaceLibraries::absolutePathOf(const std::string& path) {
    fs::path given = path;
    std::error_code error;
    // With the model in C:\models, "calc.dll" becomes C:\models\calc.dll, while "libs\calc.dll"
    // has a folder part and is taken from the current folder.
    if (!given.has_parent_path() && ModelState::hasPath() && !ModelState::path().empty())
        return fs::absolute(ModelState::path(), error).parent_path() / given;
    return fs::absolute(given, error);
}

std::int32_t CInterfaceLibraries::load(const std::string& path, std::int32_t number) {
    using namespace libraryCalls;
    std::string failure;
    void* library = DynamicLibrary::open(absolutePathOf(path).string(), failure);
    if (!library) {
        std::string line =
            std::string(Interpreter::currentFunctionName()) + "(\"" + path + "\"): " + failure;
        consoleWriteLine(line.c_str(), consoleMessage);
        return -1;
    }
    // Tested before the entry is made, so a refused library is closed at once and its number leads
    // nowhere.
    if (DynamicLibrary::symbol(library, previousGenerationExport)) {
        consoleWriteLine(loadResourceStringUtf8(previousVersionMessage), consoleMessage);
        DynamicLibrary::close(library);
        return -1;
    }
    std::lock_guard lock(mutex_);
    entries_.push_back({number, library});
    return number;
}

std::int32_t CInterfaceLibraries::loadExternal(const std::string& path) {
    // The answer is not looked at: -1 is usual here, when no library has number 1 yet.
    free(1);
    return load(path, 1);
}

std::int32_t CInterfaceLibraries::free(std::int32_t number) {
    std::lock_guard lock(mutex_);
    // Searched from the back, as libraryOf does, so that both mean the same entry when a number
    // occurs twice. Number 1 can, when loadExternal could not close the earlier library.
    auto entry = std::find_if(entries_.rbegin(), entries_.rend(),
                              [number](const Entry& e) { return e.number == number; });
    // Closed before the entry is erased: if the system refuses, the entry stays and its functions
    // can still be called.
    if (entry == entries_.rend() || !DynamicLibrary::close(entry->library))
        return -1;
    // A reverse iterator's base() lies one element behind it, so the step comes first: for the
    // last entry, base() is end() and next(entry).base() is that entry.
    entries_.erase(std::next(entry).base());
    return 0;
}

std::string CInterfaceLibraries::modulePath(std::int32_t number) {
    std::lock_guard lock(mutex_);
    return DynamicLibrary::path(libraryOf(number));
}

void CInterfaceLibraries::freeAll() {
    std::lock_guard lock(mutex_);
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        DynamicLibrary::close(entry->library);
    entries_.clear();
    nextNumber_ = firstNumber;
    CInterface::releaseArrays();
}

void* CInterfaceLibraries::libraryOf(std::int32_t number) const {
    auto entry = std::find_if(entries_.rbegin(), entries_.rend(),
                              [number](const Entry& e) { return e.number == number; });
    return entry == entries_.rend() ? nullptr : entry->library;
}

void* CInterfaceLibraries::functionOf(std::int32_t number, const char* function,
                                      TransientObject& result) const {
    using namespace libraryCalls;
    // Held over both steps, so that no other thread frees the library between finding it and
    // asking for its symbol.
    std::lock_guard lock(mutex_);
    void* library = libraryOf(number);
    if (!library) {
        result.setErrorId(notLoadedMessage);
        return nullptr;
    }
    void* address = DynamicLibrary::symbol(library, function);
    if (!address)
        result.setUnknownIdentifierError(function);
    return address;
}

void CInterfaceLibraries::callUFFunction(std::int32_t number, const char* function,
                                         TransientObject& result, BuiltinArguments arguments) {
    using namespace libraryCalls;
    void* address = functionOf(number, function, result);
    if (!address)
        return;
    // One record more than there are arguments: without arguments the library still gets a pointer
    // to a zeroed record.
    std::vector<UFVal> records(static_cast<std::size_t>(arguments.count) + 1, UFVal{});
    for (std::int32_t i = 0; i < arguments.count; ++i)
        CInterface::objToUFVal(arguments[i], records[static_cast<std::size_t>(i)]);
    std::vector<char> text(resultTextSize, '\0');
    UFVal answer{};
    // Set beforehand, so a function that leaves the answer alone gives void. A text result may be
    // written into the buffer the pointer offers, which must therefore outlive UFValToObj below.
    answer.type = UF_VOID;
    answer.value.pointer = text.data();
    UFCall call{reinterpret_cast<UFFunction>(address), &answer, records.data()};
    if (std::optional<GuardedCall::Fault> fault = GuardedCall::run(runUFCall, &call)) {
        setFaultError(result, function, *fault);
        return;
    }
    switch (answer.type) {
    // A code of 42 becomes the text "42" in message 8156, at the place where a fault's description
    // would stand.
    case UF_ERROR_CODE:
        result.setErrorIdArgs2(externalErrorMessage, MsgArg::fromString(function),
                               MsgArg::fromString(std::to_string(answer.value.integer).c_str()));
        return;
    case UF_ERROR_TEXT:
        result.setError(answer.value.text ? answer.value.text : "");
        return;
    default:
        CInterface::UFValToObj(answer, result);
        return;
    }
}

void CInterfaceLibraries::deliverMessage(void* library, std::uint64_t parameter) {
    using namespace libraryCalls;
    void* address = nullptr;
    {
        // The handle is only compared with the entries until it is found there, since the library
        // may have been freed before its message arrives.
        std::lock_guard lock(mutex_);
        const bool loaded =
            std::any_of(entries_.begin(), entries_.end(),
                        [library](const Entry& entry) { return entry.library == library; });
        if (loaded)
            address = DynamicLibrary::symbol(library, messageCallbackName);
    }
    if (!address)
        return;
    MessageCall call{reinterpret_cast<MessageCallback>(address), parameter};
    if (std::optional<GuardedCall::Fault> fault = GuardedCall::run(runMessageCall, &call)) {
        T error;
        setFaultError(error, messageCallbackName, *fault);
        consoleWriteLine(error.getErrorText(), consoleMessage);
    }
}

void CInterfaceLibraries::callPlainFunction(std::int32_t number, const char* function,
                                            TransientObject& result,
                                            const TransientObject& resultTemplate,
                                            BuiltinArguments arguments, std::int32_t firstNumber) {
    using namespace libraryCalls;
    void* address = functionOf(number, function, result);
    if (!address)
        return;
    PlainCall call{reinterpret_cast<PlainFunction>(address), {}, 0};
    for (std::int32_t i = 0; i < arguments.count && i < mostPlainArguments; ++i) {
        const TransientObject& argument = arguments[i];
        switch (argument.getKind()) {
        case T::kindInteger:
            // Widened with its sign: -1 fills all 64 bits, so a function that reads a 64-bit
            // integer sees -1 too.
            call.words[i] =
                static_cast<std::uint64_t>(static_cast<std::int64_t>(argument.getInteger()));
            break;
        case T::kindBoolean:
            call.words[i] = argument.getBoolean() ? 1 : 0;
            break;
        case T::kindString:
            call.words[i] = reinterpret_cast<std::uintptr_t>(argument.getString());
            break;
        default:
            // With firstNumber 3, a wrong second argument (i = 1) is reported as argument 4.
            result.setArgTypeError(Interpreter::currentFunctionName(), firstNumber + i,
                                   plainKindsText);
            return;
        }
    }
    // The template's kind is checked before the call, so a wrong one is reported without the
    // function having run. It stands right before the arguments, hence firstNumber - 1.
    std::uint8_t kind = resultTemplate.getKind();
    if (kind != T::kindInteger && kind != T::kindBoolean && kind != T::kindString) {
        result.setArgTypeError(Interpreter::currentFunctionName(), firstNumber - 1, plainKindsText);
        return;
    }
    if (std::optional<GuardedCall::Fault> fault = GuardedCall::run(runPlainCall, &call)) {
        setFaultError(result, function, *fault);
        return;
    }
    // Only the low 32 bits count for an integer: 0xFFFFFFFF gives -1, whatever the upper half
    // holds. A boolean tests the whole word, and a null text becomes an empty one.
    if (kind == T::kindInteger)
        result.setInteger(static_cast<std::int32_t>(call.answer & 0xFFFFFFFF));
    else if (kind == T::kindBoolean)
        result.setBoolean(call.answer != 0);
    else
        result.setString(call.answer ? reinterpret_cast<const char*>(call.answer) : "");
}
