#include "KorvantCore/util/MessageBox.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/KorscriptMessageEvent.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ModalWait.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/MessageBoxWindow.h"

#include <string>
#include <string_view>

namespace {

constexpr std::size_t maxBoxText = 15999;

int answerWithoutBoxes(int buttons) {
    if (buttons == buttonsOk || (buttons & answerOkWithoutBoxes))
        return answerOk;
    if (buttons & answerYesWithoutBoxes)
        return answerYes;
    if (!(buttons & answerNo))
        return (buttons & answerIgnore) ? answerIgnore : answerCancel;
    return answerNo;
}

std::uint32_t styleOf(int buttons, int icon) {
    std::uint32_t style = MessageBoxWindow::taskModal | MessageBoxWindow::setForeground;
    switch (buttons & 0xFFFF) {
    case buttonsOkCancel:
        style |= MessageBoxWindow::okCancel;
        break;
    case buttonsAbortRetryIgnore:
        style |= MessageBoxWindow::abortRetryIgnore;
        break;
    case buttonsYesNoCancel:
        style |= MessageBoxWindow::yesNoCancel;
        break;
    case buttonsYesNo:
        style |= MessageBoxWindow::yesNo;
        break;
    case buttonsRetryCancel:
        style |= MessageBoxWindow::retryCancel;
        break;
    case buttonsCancelTryContinue:
        style |= MessageBoxWindow::cancelTryContinue;
        break;
    default:
        style |= MessageBoxWindow::ok;
        break;
    }
    switch (icon) {
    case iconError:
        return style | MessageBoxWindow::iconStop;
    case iconQuestion:
        return style | MessageBoxWindow::iconQuestion;
    case iconInformation:
        return style | MessageBoxWindow::iconInformation;
    case iconWarning:
        return style | MessageBoxWindow::iconWarning;
    default:
        return style;
    }
}

int answerOfButton(int id) {
    switch (id) {
    case MessageBoxWindow::idOk:
        return answerOk;
    case MessageBoxWindow::idAbort:
        return answerAbort;
    case MessageBoxWindow::idRetry:
    case MessageBoxWindow::idTryAgain:
        return answerRetry;
    case MessageBoxWindow::idIgnore:
    case MessageBoxWindow::idContinue:
        return answerIgnore;
    case MessageBoxWindow::idYes:
        return answerYes;
    case MessageBoxWindow::idNo:
        return answerNo;
    default:
        return answerCancel;
    }
}

} // namespace

int showMessage(const char16_t* text, int buttons, int icon, std::uint32_t checkBoxTextNumber,
                bool* checkState) {
    // A copy: the text may lie in a rotating conversion buffer that the console reuses.
    std::u16string boxText(text ? text : u"");
    if (CommandLineOptions::noMessageBox()) {
        fireKorscriptMessageAndWrite(boxText.c_str(), consoleMessage);
        return answerWithoutBoxes(buttons);
    }
    if (boxText.size() > maxBoxText)
        boxText.resize(maxBoxText);
    ModalWait::prepare();
    std::u16string checkBoxText;
    if (checkBoxTextNumber != 0)
        checkBoxText = loadResourceStringW(checkBoxTextNumber);
    int id = showMessageBox(boxText.c_str(), styleOf(buttons, icon),
                            checkBoxText.empty() ? nullptr : checkBoxText.c_str(), checkState);
    return answerOfButton(id);
}

int showMessageId(std::uint32_t number, int buttons, int icon) {
    return showMessage(loadResourceStringW(number), buttons, icon);
}

int showMessageText(const char* text, std::uint32_t number) {
    if (!text)
        return showMessageId(number, buttonsOk, iconError);
    return showMessageUtf8(text, buttonsOk, iconError);
}

int showMessageUtf8(const char* text, int buttons, int icon) {
    return showMessage(BaseDLL::ConvertToUnicode(text), buttons, icon);
}

int showMessageBox(const char16_t* text, std::uint32_t style, const char16_t* checkBoxText,
                   bool* checkState) {
    return MessageBoxWindow::show(u"Quandrel Korvant", text ? text : u"", style,
                                  checkBoxText ? checkBoxText : u"", checkState);
}
