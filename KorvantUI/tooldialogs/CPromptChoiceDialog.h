// A choice among texts under a prompt that grows with its text: a drop-down list, the first
// text chosen when it opens. Part of the library's interface for callers outside the system.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class QComboBox;
class QPlainTextEdit;

class KORVANT_UI_API CPromptChoiceDialog : public CBaseDialog {
public:
    static constexpr int templateId = 3755;
    static constexpr int promptId = 2883;
    static constexpr int choiceId = 2886;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The texts end with a null pointer and stay the caller's while the dialog opens.
    CPromptChoiceDialog(QWidget* parent, const char16_t* const* texts);

    // Shown when the dialog opens.
    std::u16string prompt;
    // Once OK was pressed: the chosen text's index, from 0.
    int selected = 0;

    QPlainTextEdit& promptControl() const { return *prompt_; }
    QComboBox& choiceControl() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const char16_t* const* texts_;
    QPlainTextEdit* prompt_;
    bool filled_ = false;
};
