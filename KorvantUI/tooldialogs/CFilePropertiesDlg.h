// "Properties": the five summary texts a model file carries, edited on copies that change only
// when the dialog is closed with OK.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class QLineEdit;
class QPlainTextEdit;

class KORVANT_UI_API CFilePropertiesDlg : public CBaseDialog {
public:
    struct Texts {
        std::u16string title;
        std::u16string subject;
        std::u16string author;
        std::u16string keywords;
        std::u16string comments;
    };

    CFilePropertiesDlg();

    // Shows the texts modally; on OK they take what the fields hold and the answer is true.
    bool edit(Texts& texts);

private:
    QLineEdit* title_;
    QLineEdit* subject_;
    QLineEdit* author_;
    QLineEdit* keywords_;
    QPlainTextEdit* comments_;
};
