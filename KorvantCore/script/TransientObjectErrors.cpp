// Error values: a failed built-in or member turns its result into an error value holding the
// message text; the interpreter raises it as the running method's error.
#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Turns a value into an error value: the kind becomes kindError, the payload an owned copy of the
// message text, and small_ the message number. The setters all end in setError(const char*), many
// of them by way of setErrorId() or the helpers that take MsgArg arguments, which load a message,
// fill it in and format it. The specific setters choose the message and the order of its
// arguments. getErrorNumber() and getErrorText() read the result back.
constexpr std::uint32_t paramCountMessage = 8040;
constexpr std::uint32_t paramAtMostMessage = 8041;
constexpr std::uint32_t paramAtLeastMessage = 8042;
constexpr std::uint32_t argTypeMessage = 8044;
constexpr std::uint32_t incompatibleAssignMessage = 8048;
constexpr std::uint32_t notAssignableMessage = 8049;
constexpr std::uint32_t illegalAssignMessage = 8050;
constexpr std::uint32_t eitherTypeMessage = 8174;
constexpr std::uint32_t fileOpenMessage = 8369;
constexpr std::uint32_t paramAtLeastPlainMessage = 8451;
constexpr std::uint32_t indexOutOfRangeMessage = 8478;
constexpr std::uint32_t invalidArgMessage = 8523;
constexpr std::uint32_t wrongDataTypeMessage = 8541;
constexpr std::uint32_t argOutOfRangeMessage = 8635;
constexpr std::uint32_t unknownIdentifierMessage = 9174;
constexpr std::uint32_t paramCountPlainMessage = 9206;
constexpr std::uint32_t computerAccessMessage = 9679;
constexpr std::uint32_t accessProhibitedMessage = 9811;
constexpr std::uint32_t libraryProhibitedMessage = 9812;

// A missing name becomes an empty text, so the message can still be built.
const char* nameText(const ZYQ_TableStringEntry* name) {
    return name ? name->getText() : "";
}

const char* passedTypeName(const TransientObject* value) {
    return value ? value->typeName() : "<none>";
}

} // namespace

// The text is duplicated before setOwnedText() runs, so it may point into the very value that is
// being overwritten. A small_ of 0 stands for an error without a message number; otherwise a
// former integer value could be read as one.
void TransientObject::setError(const char* text) {
    setOwnedText(kindError, BaseDLL::FastStrDup1(text ? text : ""));
    small_ = 0;
}

void TransientObject::setError(std::uint32_t message, const char* text) {
    // The number must be stored after the text, because setError(const char*) resets small_ to 0.
    setError(text);
    small_ = static_cast<std::int32_t>(message);
}

void TransientObject::setErrorW(const char16_t* text) {
    setError(text ? BaseDLL::ConvertToUtf8(text) : "");
}

// Only the formatted text of the message is kept, not its number, so getErrorNumber() returns 0
// afterwards. The same holds for setErrorMessageW().
void TransientObject::setErrorMessage(ResMessage& message) {
    setError(message.formatUtf8());
}

void TransientObject::setErrorMessageW(ResMessage& message) {
    setErrorW(message.formatWide());
}

void TransientObject::setErrorId(std::uint32_t id) {
    setError(id, ResMessage::loadUtf8(id).formatUtf8());
}

void TransientObject::setErrorIdString(std::uint32_t id, const char* text) {
    setErrorIdArg(id, MsgArg::fromString(text ? text : ""));
}

// The argument is UTF-16, so the message is formatted wide and converted to UTF-8 as a whole. The
// temporaries belong to one expression and live until setError() has copied the text.
void TransientObject::setErrorIdWString(std::uint32_t id, const char16_t* text) {
    setError(
        id, BaseDLL::ConvertToUtf8(
                ResMessage::loadWith1(id, MsgArg::fromWideString(text ? text : u"")).formatWide()));
}

void TransientObject::setErrorIdObject(std::uint32_t id, const TolvaneObject* object) {
    setErrorIdArg(id, MsgArg::fromObjectName(object));
}

void TransientObject::setErrorIdName(std::uint32_t id, const ZYQ_TableStringEntry* name) {
    setErrorIdArg(id, MsgArg::fromString(nameText(name)));
}

void TransientObject::setErrorIdArg(std::uint32_t id, MsgArg a) {
    setError(id, ResMessage::loadUtf8With1(id, a).formatUtf8());
}

void TransientObject::setErrorIdArgs2(std::uint32_t id, MsgArg a, MsgArg b) {
    setError(id, ResMessage::loadUtf8With2(id, a, b).formatUtf8());
}

// The arguments must come in the order the message expects. They all have the type MsgArg, so the
// compiler does not notice two that are swapped.
void TransientObject::setErrorIdArgs3(std::uint32_t id, MsgArg a, MsgArg b, MsgArg c) {
    setError(id, ResMessage::loadUtf8With3(id, a, b, c).formatUtf8());
}

void TransientObject::setErrorIdArgs4(std::uint32_t id, MsgArg a, MsgArg b, MsgArg c, MsgArg d) {
    setError(id, ResMessage::loadUtf8With4(id, a, b, c, d).formatUtf8());
}

// The path is UTF-16, so this message too is formatted wide and converted at the end. A null path
// is shown as an empty one.
void TransientObject::setFileOpenError(const char16_t* path) {
    setError(
        fileOpenMessage,
        BaseDLL::ConvertToUtf8(
            ResMessage::load(fileOpenMessage).addLastErrorText(path ? path : u"").formatWide()));
}

void TransientObject::setArgTypeError(const char* name, std::int32_t argument,
                                      const char* typeText) {
    setErrorIdArgs3(argTypeMessage, MsgArg::fromString(name ? name : ""), MsgArg::fromInt(argument),
                    MsgArg::fromString(typeText ? typeText : ""));
}

void TransientObject::setArgTypeErrorCode(const char* name, std::int32_t argument,
                                          std::uint8_t code) {
    setArgTypeError(name, argument, dataTypeName(code));
}

void TransientObject::setArgTypeErrorFor(const ZYQ_TableStringEntry* name, std::int32_t argument,
                                         std::uint8_t code) {
    setArgTypeError(nameText(name), argument, dataTypeName(code));
}

// The name is that of the interpreter's current function, so this has to run while the function
// that refused the argument is still the current one.
void TransientObject::setCurrentArgTypeError(std::int32_t argument, std::uint8_t code) {
    setArgTypeError(Interpreter::currentFunctionName(), argument, dataTypeName(code));
}

// Here the type is a value kind, looked up in kindTypeNames, while the neighbouring setters pass a
// data type code to dataTypeName(). The test against kindCount keeps the index inside the table; a
// kind beyond it gives an empty type name.
void TransientObject::setArgKindError(std::int32_t argument, std::uint8_t kind) {
    setArgTypeError(Interpreter::currentFunctionName(), argument,
                    kind < kindCount ? kindTypeNames[kind] : "");
}

void TransientObject::setArgEitherTypeError(const ZYQ_TableStringEntry* name, std::int32_t argument,
                                            std::uint8_t first, std::uint8_t second) {
    setErrorIdArgs4(eitherTypeMessage, MsgArg::fromString(nameText(name)),
                    MsgArg::fromInt(argument), MsgArg::fromString(dataTypeName(first)),
                    MsgArg::fromString(dataTypeName(second)));
}

// The argument number is fixed at 1, so this fits only a check of the first argument.
void TransientObject::setCurrentEitherTypeError(std::uint8_t first, std::uint8_t second) {
    setErrorIdArgs4(eitherTypeMessage, MsgArg::fromString(Interpreter::currentFunctionName()),
                    MsgArg::fromInt(1), MsgArg::fromString(dataTypeName(first)),
                    MsgArg::fromString(dataTypeName(second)));
}

// The message gets the name, then the type that was passed, then the type that was wanted.
// setWrongDataTypeErrorFor() differs only in taking the name from an object.
void TransientObject::setWrongDataTypeError(const ZYQ_TableStringEntry* name,
                                            const TransientObject* value, std::uint8_t code) {
    setErrorIdArgs3(wrongDataTypeMessage, MsgArg::fromString(nameText(name)),
                    MsgArg::fromString(passedTypeName(value)),
                    MsgArg::fromString(dataTypeName(code)));
}

void TransientObject::setWrongDataTypeErrorFor(const TolvaneObject* object,
                                               const TransientObject* value, std::uint8_t code) {
    setErrorIdArgs3(wrongDataTypeMessage, MsgArg::fromObjectName(object),
                    MsgArg::fromString(passedTypeName(value)),
                    MsgArg::fromString(dataTypeName(code)));
}

void TransientObject::setParamCountError(const char* name, std::int32_t passed,
                                         std::int32_t expected) {
    // The sign of expected selects the message: 2 reports paramCountMessage with 2, and -2 reports
    // paramAtMostMessage, also with 2.
    setErrorIdArgs3(expected < 0 ? paramAtMostMessage : paramCountMessage,
                    MsgArg::fromString(name ? name : ""), MsgArg::fromInt(passed),
                    MsgArg::fromInt(expected < 0 ? -expected : expected));
}

void TransientObject::setTooFewParamsError(const char* name, std::int32_t passed,
                                           std::int32_t expected) {
    // expected goes into the message unchanged; a negative number has no special meaning here or
    // in setParamCountErrorForCall().
    setErrorIdArgs3(paramAtLeastMessage, MsgArg::fromString(name ? name : ""),
                    MsgArg::fromInt(passed), MsgArg::fromInt(expected));
}

void TransientObject::setParamCountErrorForCall(const TolvaneObject* callee, std::int32_t passed,
                                                std::int32_t expected) {
    setErrorIdArgs3(paramCountMessage, MsgArg::fromObjectName(callee), MsgArg::fromInt(passed),
                    MsgArg::fromInt(expected));
}

void TransientObject::setParamChoiceError(std::int32_t passed, std::int32_t first,
                                          std::int32_t second) {
    // Counts of 1 and 3 give "1/3". Each count is reduced to its last digit, so both should lie
    // between 0 and 9. Three characters and the terminator fit into the buffer.
    char choice[8];
    std::snprintf(choice, sizeof choice, "%c/%c", static_cast<char>('0' + first % 10),
                  static_cast<char>('0' + second % 10));
    setErrorIdArgs3(paramCountMessage, MsgArg::fromString(Interpreter::currentFunctionName()),
                    MsgArg::fromInt(passed), MsgArg::fromString(choice));
}

void TransientObject::setParamCountErrorPlain(std::int32_t passed, std::int32_t expected) {
    // A negative count means a minimum here: -2 reports paramAtLeastPlainMessage with 2, whereas
    // setParamCountError() takes -2 as a maximum of 2.
    setErrorIdArgs2(expected < 0 ? paramAtLeastPlainMessage : paramCountPlainMessage,
                    MsgArg::fromInt(passed), MsgArg::fromInt(expected < 0 ? -expected : expected));
}

// The accepted counts are first and first + 2, so a first of 1 is shown as "1/3". The method does
// not test passed, and it returns true in every case. Two 32-bit numbers with slash and terminator
// need at most 24 characters, so the buffer suffices.
bool TransientObject::setParamPairError(std::int32_t passed, std::int32_t first) {
    char pair[32];
    std::snprintf(pair, sizeof pair, "%d/%d", first, first + 2);
    setErrorIdArgs2(paramCountPlainMessage, MsgArg::fromInt(passed), MsgArg::fromString(pair));
    return true;
}

// Only a null function falls back to the current function's name; an empty text is used as it is.
void TransientObject::setInvalidArgValueError(const char* function, std::int32_t argument) {
    setErrorIdArgs2(invalidArgMessage,
                    MsgArg::fromString(function ? function : Interpreter::currentFunctionName()),
                    MsgArg::fromInt(argument));
}

void TransientObject::setOutOfRangeError() {
    setErrorId(CommonMessages::outOfRange);
}

void TransientObject::setArgOutOfRangeError(std::int32_t argument) {
    setErrorIdArg(argOutOfRangeMessage, MsgArg::fromInt(argument));
}

void TransientObject::setIncompatibleAssignError() {
    setErrorId(incompatibleAssignMessage);
}

void TransientObject::setNotAssignableError() {
    setErrorId(notAssignableMessage);
}

void TransientObject::setIllegalAssignError(const char* name, std::uint8_t code) {
    setErrorIdArgs2(illegalAssignMessage, MsgArg::fromString(name ? name : ""),
                    MsgArg::fromString(dataTypeName(code)));
}

// Uses the same message as setIllegalAssignError(), but takes the type as finished text and not as
// a data type code.
void TransientObject::setAssignmentTypeError(const char* member, const char* expected) {
    setErrorIdArgs2(illegalAssignMessage, MsgArg::fromString(member ? member : ""),
                    MsgArg::fromString(expected ? expected : ""));
}

void TransientObject::setIndexOutOfRangeError() {
    setErrorId(indexOutOfRangeMessage);
}

// Of the request only the name is used, and a null name gives an empty text.
void TransientObject::setUnknownMemberError(const MemberAccess& request) {
    setErrorIdName(unknownIdentifierMessage, request.name);
}

void TransientObject::setUnknownIdentifierError(const char* text) {
    setErrorIdString(unknownIdentifierMessage, text);
}

// The message is built in two stages: the reason is formatted first as a text of its own and then
// becomes the second argument of the outer message.
void TransientObject::setComputerAccessError(const char* text, AccessRefusal reason,
                                             const char* library) {
    std::string why;
    if (reason == AccessRefusal::library) {
        why = ResMessage::loadUtf8With1(libraryProhibitedMessage,
                                        MsgArg::fromString(library ? library : ""))
                  .formatUtf8();
    } else {
        why = loadResourceStringUtf8(accessProhibitedMessage);
        // Refused for another reason than the setting: only the first sentence applies.
        std::size_t end = why.find(". ");
        // A text "Denied. Change it." has ". " at index 6, so it is cut to 7 characters,
        // "Denied.", and keeps its full stop. A text without ". " stays whole.
        if (reason == AccessRefusal::noMethod && end != std::string::npos)
            why.resize(end + 1);
    }
    setErrorIdArgs2(computerAccessMessage, MsgArg::fromString(text ? text : ""),
                    MsgArg::fromString(why.c_str()));
}

void TransientObject::setComputerAccessErrorHere(AccessRefusal reason, const char* library) {
    setComputerAccessError(Interpreter::currentFunctionName(), reason, library);
}

// A result of 0 has two meanings: the value is no error, or its error was set from text alone.
std::uint32_t TransientObject::getErrorNumber() const {
    return kind_ == kindError ? static_cast<std::uint32_t>(small_) : 0;
}

// The text still belongs to the value, so the pointer must not be freed by the caller or used once
// the value has been overwritten. Null means that the value is no error, because setError() stores
// an empty text for a null one.
const char* TransientObject::getErrorText() const {
    return kind_ == kindError ? static_cast<const char*>(payload_.pointer) : nullptr;
}
