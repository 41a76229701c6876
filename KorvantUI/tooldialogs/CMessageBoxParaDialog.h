// "MessageBox Settings": the message, the buttons and the symbol of a message box, which the
// method editor writes as the arguments of the message box function.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

class KORVANT_UI_API CMessageBoxParaDialog : public QDialog {
public:
    static constexpr int templateId = 3311;
    static constexpr int messageId = 3364;
    // The codes the function takes when nothing is chosen.
    static constexpr int okButtons = 1;
    static constexpr int noSymbol = 0;

    explicit CMessageBoxParaDialog(QWidget* parent = nullptr);

    // In and out: the radios show the codes (an unknown code as OK and no symbol), OK reads them
    // back with the message.
    std::u16string message;
    int buttons = okButtons;
    int symbol = noSymbol;

    int DoModal();

    QLineEdit& messageEdit() const { return *message_; }
    // The radio of a buttons or symbol code; null for a code without one.
    QRadioButton* buttonsRadio(int code) const;
    QRadioButton* symbolRadio(int code) const;

private:
    QLineEdit* message_;
    QButtonGroup* buttons_;
    QButtonGroup* symbols_;
};
