// A message built from a string-table text and up to four arguments: a reference to one entry of
// a ring of 5, each holding four argument references and a text area of 512 wide characters
// (or 1024 bytes in the UTF-8 form). Building a message takes the ring's next entry, so a
// message stays valid until 5 further entries have been taken; the text loaders take entries
// too. Messages are built, shown and dropped at once, on the user-interface thread only.
//
// Placeholders: "%" takes the next unused argument, "%1" to "%4" a given one (later bare ones
// continue behind it), "%%" is a percent sign. Each argument is used once; a placeholder
// without an argument stays in the text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/MsgArg.h"

#include <cstdint>

class ZYQ_TableString;

class KORVANT_CORE_API ResMessage {
public:
    static constexpr int ringSize = 5;
    static constexpr int maxArguments = 4;
    static constexpr int textCapacity = 512; // wide characters; 1024 bytes in the UTF-8 form

    struct Entry;

    static ResMessage load(std::uint32_t number);
    static ResMessage loadWith1(std::uint32_t number, MsgArg first);
    static ResMessage loadWith2(std::uint32_t number, MsgArg first, MsgArg second);
    static ResMessage loadWith3(std::uint32_t number, MsgArg first, MsgArg second, MsgArg third);
    static ResMessage loadUtf8(std::uint32_t number);
    static ResMessage loadUtf8With1(std::uint32_t number, MsgArg first);
    static ResMessage loadUtf8With2(std::uint32_t number, MsgArg first, MsgArg second);
    static ResMessage loadUtf8With3(std::uint32_t number, MsgArg first, MsgArg second,
                                    MsgArg third);
    static ResMessage loadUtf8With4(std::uint32_t number, MsgArg first, MsgArg second, MsgArg third,
                                    MsgArg fourth);

    // Each takes an argument slot and puts it at the first free place; with all four places
    // taken the argument is dropped.
    ResMessage addString(const char* text);
    ResMessage addWideString(const char16_t* text);
    // `length` bytes from `start`, copied; the caller's text is left as it is.
    ResMessage addCharRange(const char* start, std::int64_t length);
    ResMessage addTableString(const ZYQ_TableString& name);
    // A null pointer adds an argument without text.
    ResMessage addTableStringRef(const ZYQ_TableString* name);
    ResMessage addInt(std::int32_t number);
    ResMessage addUnsigned(std::uint32_t number);
    ResMessage addDouble(double number);
    // The fully formatted text of another message.
    ResMessage addMessageUtf8(ResMessage other);
    ResMessage addMessage(ResMessage other);
    ResMessage addResourceString(std::uint32_t number);
    // Two arguments: the text, then the C library's text of errno, which is read first.
    ResMessage addLastErrorText(const char16_t* text);

    // Fill in the arguments and answer the text; a text that outgrows the text area moves to
    // the heap block of an argument slot and lives until that slot is taken again.
    const char* formatUtf8();
    const char16_t* formatWide();

    // OK and the error icon; the answer.
    int showError();
    int showErrorUtf8();
    // Yes and No and the question icon; true for Yes.
    bool askYesNo();
    bool askYesNoUtf8();
    // A set of buttons and an icon (MessageBox.h); the answer.
    int showBox(int buttons, int icon);
    int showBoxUtf8(int buttons, int icon);
    // A run-time error. Outside a run a box with OK, at most one each 100 ms; during a run or
    // while a method executes the question whether to stop (8602): true when the user chose to
    // stop.
    bool reportError();
    bool reportErrorUtf8();
    // Retry and Cancel with the error icon: true for Retry; otherwise the text fails the
    // executing method.
    bool askRetry();
    // The formatted text as a console line under the category bits.
    void print(std::uint32_t categories);
    void printUtf8(std::uint32_t categories);
    // With a null out-pointer as showErrorUtf8, answering null; else stores the formatted
    // text through it and answers it.
    const char* takeTextOrShowUtf8(const char** text);

    Entry* getEntry() const { return entry_; }

private:
    explicit ResMessage(Entry& entry) : entry_(&entry) {}

    static ResMessage build(std::uint32_t number, bool utf8, const MsgArg* arguments, int count);
    ResMessage addArgument(MsgArg argument);

    Entry* entry_;
};

// The text of a number in a message entry's text area (at most 511 characters); a number
// without text gives "[missing text N]".
KORVANT_CORE_API const char16_t* loadResourceStringW(std::uint32_t number);
// The same in UTF-8, at most 1023 bytes.
KORVANT_CORE_API const char* loadResourceStringUtf8(std::uint32_t number);
// The UTF-8 text in the base library's rotating conversion buffers.
KORVANT_CORE_API const char* loadResourceStringAsUtf8(std::uint32_t number);
