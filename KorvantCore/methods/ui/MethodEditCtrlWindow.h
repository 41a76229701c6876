// The method editor control with the window around it (the editor's frame) as its core side
// drives it. It lives as long as the control and tells the editor when the control goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodEditWindow.h"

class CMethodEditCtrl;
class CMethodEditCtrlFrame;
class MethodEdit;

class KORVANT_CORE_API MethodEditCtrlWindow final : public MethodEditWindow {
public:
    // Deletes itself with the control.
    explicit MethodEditCtrlWindow(CMethodEditCtrl& control);

    // The editor that drives the window, told when the control goes.
    void setEditor(MethodEdit* editor) { editor_ = editor; }

    void initialize(int tabSize) override;
    void resetSettings(int tabSize) override;
    void setDisplayContent(const char* text, bool newSyntax) override;
    std::string displayContent() override;
    void replaceText(const char* text) override;
    std::u16string plainText() const override;
    int caretIndex() const override;
    std::optional<ObjectPath> objectPathAt(int caret, bool oldSyntax) const override;
    bool isChanged() const override;
    bool wasSyntaxChanged() const override;
    void toggleSyntaxWasChanged(bool newSyntax) override;
    void appliedChanges() override;
    void discardedChanges() override;
    void resetUndoStatus() override;
    void setDisplayMessage(const char* text) override;
    void flashErrorLine(int line) override;
    void setCaretLine(int line) override;
    void addTemplateArgs(int offset) override;
    bool isEnabled(int attribute) const override;
    bool isChecked(int attribute) const override;
    void enable(int attribute, bool on) override;
    void check(int attribute, bool on) override;
    void setDisabled(bool on) override;
    void setLocked(bool on) override;
    bool isLocked() const override;
    void showLineNumbers(bool on) override;
    void showOutlining(bool on) override;
    void addBreakPoint(int line, bool instance) override;
    void clearBreakPoints(bool instance) override;
    std::string title() const override;
    void setTitle(const std::string& title) override;
    void setStatusText(const char* text) override;
    std::optional<std::pair<int, int>> normalSize() const override;
    void activate() override;
    void release() override;
    // The control the window drives, for the commands only the control knows.
    CMethodEditCtrl& control() const { return control_; }

private:
    CMethodEditCtrlFrame* frame() const;

    CMethodEditCtrl& control_;
    MethodEdit* editor_ = nullptr;
};
