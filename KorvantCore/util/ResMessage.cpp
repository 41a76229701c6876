/*
 * Turns numbered texts into messages that are shown, printed or raised as errors. Building takes
 * the next entry of a shared ring, copies the table's text into it and notes the argument slots;
 * the add calls append further slots to the same entry. Formatting switches the text area to the
 * wanted form, fills the arguments in and returns a pointer, which the box, console and
 * error-report methods pass on. Copies of a message share one entry, so a message kept too long
 * shows a later one's text.
 */
#include "KorvantCore/util/ResMessage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/script/ErrorCountdown.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MessageFormat.h"
#include "KorvantCore/util/StringTable.h"

#include <cerrno>
#include <cstring>
#include <string>

// One text area serves both forms, so a conversion overwrites the form it started from, and isUtf8
// must change with it.
struct ResMessage::Entry {
    // The arguments not yet used; a null reference ends the list.
    MsgArgSlot* arguments[maxArguments];
    bool isUtf8; // which form the text area holds
    union {
        char16_t wide[textCapacity];
        char utf8[textCapacity * 2];
    } text;
};

namespace {

using Entry = ResMessage::Entry;

Entry ring[ResMessage::ringSize];
int nextEntry = 0;

// Tick counts of the last error box shown outside a run, one for each form of reportError.
std::uint32_t lastErrorBoxWide = 0;
std::uint32_t lastErrorBoxUtf8 = 0;
constexpr std::uint32_t errorBoxInterval = 100; // ms
constexpr std::uint32_t stopRunQuestionMessage = 8602;

// Hands out entries in turn: after index 4 comes (4 + 1) % 5 = 0, the oldest message. Its argument
// references are cleared here, but its text stays until the caller loads a new one.
Entry& takeEntry() {
    Entry& entry = ring[nextEntry];
    nextEntry = (nextEntry + 1) % ResMessage::ringSize;
    std::fill(std::begin(entry.arguments), std::end(entry.arguments), nullptr);
    return entry;
}

void loadWide(Entry& entry, std::uint32_t number) {
    std::u16string missing;
    const std::u16string* text = StringTable::find(number);
    if (!text) {
        std::string placeholder = "[missing text " + std::to_string(number) + "]";
        missing.assign(placeholder.begin(), placeholder.end());
        text = &missing;
    }
    std::size_t length = std::min<std::size_t>(text->size(), ResMessage::textCapacity - 1);
    // A character of two units is either kept whole or left out.
    if (length > 0 && length < text->size() && ((*text)[length - 1] & 0xFC00) == 0xD800)
        --length;
    std::memcpy(entry.text.wide, text->data(), length * sizeof(char16_t));
    entry.text.wide[length] = 0;
    entry.isUtf8 = false;
}

// The text area's wide text becomes its UTF-8 form, cut to 1023 bytes at a character boundary.
void makeUtf8(Entry& entry) {
    if (entry.isUtf8)
        return;
    // The converter's result lies outside the entry, so the shared text area can be overwritten
    // from it. 511 units may need up to 1533 bytes, three for each, hence the cut.
    const char* converted = BaseDLL::ConvertToUtf8(entry.text.wide);
    std::size_t length = std::min(std::strlen(converted), sizeof entry.text.utf8 - 1);
    while (length > 0 && (converted[length] & 0xC0) == 0x80)
        --length;
    std::memcpy(entry.text.utf8, converted, length);
    entry.text.utf8[length] = 0;
    entry.isUtf8 = true;
}

void makeWide(Entry& entry) {
    if (!entry.isUtf8)
        return;
    const char16_t* converted = BaseDLL::ConvertToUnicode(entry.text.utf8);
    std::u16string copy(converted ? converted : u"");
    // The UTF-8 form can hold more characters than the wide one: 600 ASCII bytes are cut to 511
    // units.
    std::size_t length = std::min<std::size_t>(copy.size(), ResMessage::textCapacity - 1);
    if (length > 0 && length < copy.size() && (copy[length - 1] & 0xFC00) == 0xD800)
        --length;
    std::memcpy(entry.text.wide, copy.data(), length * sizeof(char16_t));
    entry.text.wide[length] = 0;
    entry.isUtf8 = false;
}

} // namespace

// Common path of the load functions. `count` must not exceed maxArguments, as the loop does not
// check it. The entry keeps references to the argument slots, not copies of the values.
ResMessage ResMessage::build(std::uint32_t number, bool utf8, const MsgArg* arguments, int count) {
    Entry& entry = takeEntry();
    loadWide(entry, number);
    if (utf8)
        makeUtf8(entry);
    for (int i = 0; i < count; ++i)
        entry.arguments[i] = arguments[i].getSlot();
    return ResMessage(entry);
}

ResMessage ResMessage::load(std::uint32_t number) {
    return build(number, false, nullptr, 0);
}

ResMessage ResMessage::loadWith1(std::uint32_t number, MsgArg first) {
    return build(number, false, &first, 1);
}

ResMessage ResMessage::loadWith2(std::uint32_t number, MsgArg first, MsgArg second) {
    MsgArg arguments[] = {first, second};
    return build(number, false, arguments, 2);
}

ResMessage ResMessage::loadWith3(std::uint32_t number, MsgArg first, MsgArg second, MsgArg third) {
    MsgArg arguments[] = {first, second, third};
    return build(number, false, arguments, 3);
}

ResMessage ResMessage::loadUtf8(std::uint32_t number) {
    return build(number, true, nullptr, 0);
}

ResMessage ResMessage::loadUtf8With1(std::uint32_t number, MsgArg first) {
    return build(number, true, &first, 1);
}

ResMessage ResMessage::loadUtf8With2(std::uint32_t number, MsgArg first, MsgArg second) {
    MsgArg arguments[] = {first, second};
    return build(number, true, arguments, 2);
}

ResMessage ResMessage::loadUtf8With3(std::uint32_t number, MsgArg first, MsgArg second,
                                     MsgArg third) {
    MsgArg arguments[] = {first, second, third};
    return build(number, true, arguments, 3);
}

ResMessage ResMessage::loadUtf8With4(std::uint32_t number, MsgArg first, MsgArg second,
                                     MsgArg third, MsgArg fourth) {
    MsgArg arguments[] = {first, second, third, fourth};
    return build(number, true, arguments, 4);
}

// Returns a copy that refers to the same entry, so chained calls fill one message.
ResMessage ResMessage::addArgument(MsgArg argument) {
    for (MsgArgSlot*& place : entry_->arguments)
        if (!place) {
            place = argument.getSlot();
            return *this;
        }
    return *this;
}

ResMessage ResMessage::addString(const char* text) {
    return addArgument(MsgArg::fromString(text));
}

ResMessage ResMessage::addWideString(const char16_t* text) {
    return addArgument(MsgArg::fromWideString(text));
}

ResMessage ResMessage::addCharRange(const char* start, std::int64_t length) {
    if (!start)
        return addString(nullptr);
    // The copy supplies the terminating zero that the caller's range may lack. A negative length
    // counts as 0, and a zero byte inside the range ends the text.
    std::string range(start, static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
    return addString(range.c_str());
}

ResMessage ResMessage::addTableString(const ZYQ_TableString& name) {
    return addArgument(MsgArg::fromTableString(name));
}

ResMessage ResMessage::addTableStringRef(const ZYQ_TableString* name) {
    return addArgument(MsgArg::fromTableStringRef(name));
}

ResMessage ResMessage::addInt(std::int32_t number) {
    return addArgument(MsgArg::fromInt(number));
}

ResMessage ResMessage::addUnsigned(std::uint32_t number) {
    return addArgument(MsgArg::fromUnsigned(number));
}

ResMessage ResMessage::addDouble(double number) {
    return addArgument(MsgArg::fromDouble(number));
}

ResMessage ResMessage::addMessageUtf8(ResMessage other) {
    return addString(other.formatUtf8());
}

ResMessage ResMessage::addMessage(ResMessage other) {
    return addWideString(other.formatWide());
}

ResMessage ResMessage::addResourceString(std::uint32_t number) {
    // Loading takes a ring entry of its own. Four such calls use the four entries after this
    // message's, which therefore stays intact.
    return addWideString(loadResourceStringW(number));
}

ResMessage ResMessage::addLastErrorText(const char16_t* text) {
    // Saved before the next call, which may itself change errno.
    int error = errno;
    addWideString(text);
    return addString(std::strerror(error));
}

const char* ResMessage::formatUtf8() {
    // Must come before the fill, which is handed the UTF-8 member of the union.
    makeUtf8(*entry_);
    return fillInArguments(entry_->arguments, entry_->text.utf8, sizeof entry_->text.utf8);
}

const char16_t* ResMessage::formatWide() {
    makeWide(*entry_);
    return fillInArguments(entry_->arguments, entry_->text.wide, textCapacity);
}

int ResMessage::showError() {
    return showMessage(formatWide(), buttonsOk, iconError);
}

int ResMessage::showErrorUtf8() {
    return showMessageUtf8(formatUtf8(), buttonsOk, iconError);
}

bool ResMessage::askYesNo() {
    return showMessage(formatWide(), buttonsYesNo, iconQuestion) == answerYes;
}

bool ResMessage::askYesNoUtf8() {
    return showMessageUtf8(formatUtf8(), buttonsYesNo, iconQuestion) == answerYes;
}

int ResMessage::showBox(int buttons, int icon) {
    return showMessage(formatWide(), buttons, icon);
}

int ResMessage::showBoxUtf8(int buttons, int icon) {
    return showMessageUtf8(formatUtf8(), buttons, icon);
}

namespace {

// During a run or while a method executes the user decides whether the run stops: the text is
// asked with 8602. A yes fails the executing method with the text or, outside methods, stops
// the running controller. With message boxes off nobody answers: the run goes on by the fixed
// answer, and the program's exit code tells the batch job that the run had an error.
bool askToStopRun(const char* text, std::uint32_t& lastBox) {
    const char* question =
        ResMessage::loadUtf8With1(stopRunQuestionMessage, MsgArg::fromString(text)).formatUtf8();
    // Noted before the question is put, so the exit code does not depend on the answer.
    if (CommandLineOptions::noMessageBox())
        HiddenMessageWindow::noteFailure(ErrorCountdown::exitCode);
    if (showMessageUtf8(question, buttonsYesNo, iconError) != answerYes)
        return false;
    // Raises the bare error text, not the question built around it.
    Interpreter::raiseErrorText(text);
    // Taken after the answer, so an error reported within 100 ms of it, with the run already over,
    // opens no further box.
    lastBox = BaseDLL::TickSource::now();
    return true;
}

// Either condition is enough, so a method executing while no controller is active counts too.
bool runOrMethodGoing() {
    return EventCtl::active() || Interpreter::currentFrame();
}

} // namespace

// Outside a run a box, unless one was shown less than 100 ms ago.
bool ResMessage::reportError() {
    if (runOrMethodGoing()) {
        // A copy of its own is needed: askToStopRun builds another message, which takes a further
        // ring entry, and still uses this text after the box.
        std::string text = BaseDLL::ConvertToUtf8(formatWide());
        return askToStopRun(text.c_str(), lastErrorBoxWide);
    }
    // A gap of exactly 100 ms still holds the box back, 101 shows it. The result is false either
    // way.
    if (BaseDLL::TickSource::now() - lastErrorBoxWide > errorBoxInterval) {
        showError();
        // Read again because the box may have stood open for long; the interval runs from its
        // closing.
        lastErrorBoxWide = BaseDLL::TickSource::now();
    }
    return false;
}

bool ResMessage::reportErrorUtf8() {
    if (runOrMethodGoing()) {
        std::string text = formatUtf8();
        return askToStopRun(text.c_str(), lastErrorBoxUtf8);
    }
    // This form keeps its own time, so a box of the wide form does not hold this one back.
    if (BaseDLL::TickSource::now() - lastErrorBoxUtf8 > errorBoxInterval) {
        showErrorUtf8();
        lastErrorBoxUtf8 = BaseDLL::TickSource::now();
    }
    return false;
}

bool ResMessage::askRetry() {
    // Formatted once, so that the box and the failing method get the same text.
    const char* text = formatUtf8();
    if (showMessageUtf8(text, buttonsRetryCancel, iconError) == answerRetry)
        return true;
    Interpreter::raiseErrorText(text);
    return false;
}

void ResMessage::print(std::uint32_t categories) {
    consoleWriteLineW(formatWide(), categories);
}

void ResMessage::printUtf8(std::uint32_t categories) {
    consoleWriteLine(formatUtf8(), categories);
}

const char* ResMessage::takeTextOrShowUtf8(const char** text) {
    if (!text) {
        showErrorUtf8();
        return nullptr;
    }
    // The caller gets no copy: the pointer refers to the ring entry or to an argument slot's block
    // and lasts only until that is taken again.
    return *text = formatUtf8();
}

// Placeholders are left unfilled, and the pointer holds until five further entries have been
// taken.
const char16_t* loadResourceStringW(std::uint32_t number) {
    Entry& entry = takeEntry();
    loadWide(entry, number);
    return entry.text.wide;
}

const char* loadResourceStringUtf8(std::uint32_t number) {
    Entry& entry = takeEntry();
    loadWide(entry, number);
    makeUtf8(entry);
    return entry.text.utf8;
}

const char* loadResourceStringAsUtf8(std::uint32_t number) {
    return BaseDLL::ConvertToUtf8(loadResourceStringW(number));
}
