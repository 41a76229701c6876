// The one message box of the core. Every box the core shows ends in showMessage, which also
// knows the mode without boxes (option "nomessagebox"): the text then goes to the console and
// the automation client, and a fixed default answer comes back at once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Answers; a set of buttons is the sum of the answers it offers.
enum MessageAnswer : int {
    answerOk = 1,
    answerCancel = 2,
    answerIgnore = 4, // also Continue
    answerRetry = 8,  // also Try Again
    answerYes = 16,
    answerNo = 32,
    answerAbort = 64,
};

// The sets of buttons in use.
enum MessageButtons : int {
    buttonsOk = 1,
    buttonsOkCancel = 3,
    buttonsRetryCancel = 10,
    buttonsCancelTryContinue = 14,
    buttonsYesNo = 48,
    buttonsYesNoCancel = 50,
    buttonsAbortRetryIgnore = 76,
    // Flags that choose the answer when boxes are off.
    answerYesWithoutBoxes = 0x10000,
    answerOkWithoutBoxes = 0x20000,
};

// Icons; any other value shows none.
enum MessageIcon : int {
    iconError = 1,
    iconQuestion = 2,
    iconInformation = 3,
    iconWarning = 4,
};

// Shows the text (cut to 15999 characters) with the buttons and the icon and answers the
// button pressed. A check-box text number other than 0 and a state add a check box that
// starts from the state and writes its final setting back.
KORVANT_CORE_API int showMessage(const char16_t* text, int buttons, int icon,
                                 std::uint32_t checkBoxTextNumber = 0, bool* checkState = nullptr);
// showMessage with the text of a number.
KORVANT_CORE_API int showMessageId(std::uint32_t number, int buttons, int icon);
// An error box with OK: the text, or the text of the number when the text is null.
KORVANT_CORE_API int showMessageText(const char* text, std::uint32_t number);
// showMessage with a UTF-8 text.
KORVANT_CORE_API int showMessageUtf8(const char* text, int buttons, int icon);
// The modal box of the user interface with the caption "Quandrel Korvant", in the numbers of
// the system's message boxes: a style in, the identifier of the button pressed out.
KORVANT_CORE_API int showMessageBox(const char16_t* text, std::uint32_t style,
                                    const char16_t* checkBoxText, bool* checkState);
