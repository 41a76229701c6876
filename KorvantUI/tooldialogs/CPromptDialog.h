// The text entry a method asks for: a read-only prompt, as tall as its text, over one line to
// type in. OK only; Escape cancels. The caption is the title when one is given.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class QLineEdit;
class QPlainTextEdit;

class KORVANT_UI_API CPromptDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1386;
    static constexpr int promptId = 2883;
    static constexpr int inputId = 2886;
    static constexpr int okId = 1;

    explicit CPromptDialog(QWidget* parent = nullptr);

    // Shown when the dialog opens; the input is what the user typed once OK was pressed.
    std::u16string title;
    std::u16string prompt;
    std::u16string input;

    QPlainTextEdit& promptControl() const { return *prompt_; }
    QLineEdit& inputControl() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* prompt_;
    bool filled_ = false;
};
