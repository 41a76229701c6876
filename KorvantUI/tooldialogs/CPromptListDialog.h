// The choice a method asks for among the rows of a list: the prompt, as tall as its text, over
// the list's rows. With one selection the answer is the chosen row's number; with several the
// core writes the chosen rows' numbers into the list that receives them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class ObjLink;
class QListWidget;
class QPlainTextEdit;

class KORVANT_UI_API CPromptListDialog : public CBaseDialog {
public:
    static constexpr int singleTemplateId = 1549;
    static constexpr int severalTemplateId = 1550;
    static constexpr int promptId = 2884;
    static constexpr int listId = 2885;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The links stay the caller's. Without a receiving list one row is chosen.
    CPromptListDialog(QWidget* parent, ObjLink* list, ObjLink* chosenList = nullptr);

    // Shown when the dialog opens.
    std::u16string prompt;
    bool disableOk = false;
    // With one selection, once OK was pressed: the chosen row's number, 0 for none.
    int selection = 0;

    QPlainTextEdit& promptControl() const { return *prompt_; }
    QListWidget& listControl() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    ObjLink* list_;
    ObjLink* chosenList_;
    QPlainTextEdit* prompt_;
    bool filled_ = false;
};
