/*
 * Carries the core's editor commands over to the Qt control and to the frame around it. Most calls
 * go straight to the control; title, status text, size, activation and closing go to the frame,
 * which is searched for on each call and may be absent. The object belongs to nobody else: it
 * deletes itself when the control is destroyed, after telling the editor, unless release has cut
 * that tie before.
 */
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "platform/ui/QtText.h"

#include <QString>
#include <QTextBlock>

#include <algorithm>
#include <utility>

MethodEditCtrlWindow::MethodEditCtrlWindow(CMethodEditCtrl& control) : control_(control) {
    QObject::connect(&control, &QObject::destroyed, [this] {
        // Qt sends destroyed from the QObject destructor, when the control's own part is already
        // gone, so nothing here may use control_. The editor is cleared before it is told, so it
        // can't be told twice.
        if (MethodEdit* editor = std::exchange(editor_, nullptr))
            editor->windowClosed();
        // Must stay last, since no member may be touched after it.
        delete this;
    });
}

std::optional<std::pair<int, int>> MethodEditCtrlWindow::normalSize() const {
    const CMethodEditCtrlFrame* host = frame();
    if (!host)
        return std::nullopt;
    // A maximized or minimized frame reports the size it would return to, so that the size taken
    // is not that of the whole screen or of an icon.
    const QSize size =
        host->isMaximized() || host->isMinimized() ? host->normalGeometry().size() : host->size();
    return std::pair{size.width(), size.height()};
}

// Climbs the parents from the control and returns the nearest frame; null when the control sits in
// none, which callers have to expect.
CMethodEditCtrlFrame* MethodEditCtrlWindow::frame() const {
    for (QWidget* at = control_.parentWidget(); at; at = at->parentWidget())
        if (auto* found = dynamic_cast<CMethodEditCtrlFrame*>(at))
            return found;
    return nullptr;
}

void MethodEditCtrlWindow::initialize(int tabSize) {
    control_.Initialize(control_.font(), tabSize, false);
}

void MethodEditCtrlWindow::resetSettings(int tabSize) {
    CMethodEditCtrl::ResetSessionSettings();
    control_.SetTabSize(tabSize);
}

void MethodEditCtrlWindow::setDisplayContent(const char* text, bool newSyntax) {
    control_.setDisplayContent(text, newSyntax);
}

void MethodEditCtrlWindow::replaceText(const char* text) {
    // Through a cursor, unlike SetText, so that the change stays to be applied or undone.
    QTextCursor all(control_.document());
    // A new cursor stands at the start with nothing selected. Without this selection the text
    // would be put in front of the old one instead of replacing it.
    all.select(QTextCursor::Document);
    all.insertText(QString::fromUtf8(text));
}

// Gives nothing when the caret is in a string. For the split itself, a negative caret counts as 0,
// the start of the text.
std::optional<MethodEditWindow::ObjectPath> MethodEditCtrlWindow::objectPathAt(int caret,
                                                                               bool) const {
    // The control reads its text in the syntax it shows.
    if (control_.hasString(caret))
        return std::nullopt;
    ObjectPath split;
    control_.parseObjectPath(split.path, split.name, std::max(caret, 0));
    return split;
}

std::string MethodEditCtrlWindow::displayContent() {
    return control_.getDisplayContent();
}

std::u16string MethodEditCtrlWindow::plainText() const {
    return fromQString(control_.toPlainText());
}

int MethodEditCtrlWindow::caretIndex() const {
    return control_.textCursor().position();
}

bool MethodEditCtrlWindow::isChanged() const {
    return control_.IsChanged();
}

bool MethodEditCtrlWindow::wasSyntaxChanged() const {
    return control_.WasSyntaxChanged();
}

void MethodEditCtrlWindow::toggleSyntaxWasChanged(bool newSyntax) {
    control_.ToggleSyntaxWasChanged(newSyntax);
}

void MethodEditCtrlWindow::appliedChanges() {
    control_.AppliedChanges();
}

void MethodEditCtrlWindow::discardedChanges() {
    control_.DiscardedChanges();
}

void MethodEditCtrlWindow::resetUndoStatus() {
    control_.resetUndoStatus();
}

// Null is passed on as null, because only a real text can be converted.
void MethodEditCtrlWindow::setDisplayMessage(const char* text) {
    if (text)
        control_.setDisplayMsg(BaseDLL::toUnicodeString(text).c_str());
    else
        control_.setDisplayMsg(nullptr);
}

void MethodEditCtrlWindow::flashErrorLine(int line) {
    control_.flashErrorLine(line);
}

void MethodEditCtrlWindow::setCaretLine(int line) {
    // Blocks count from 0: in a text of ten lines, 9 is the last and 10 gives an invalid block,
    // which leaves the caret where it is.
    const QTextBlock block = control_.document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    control_.setTextCursor(QTextCursor(block));
    control_.ensureCursorVisible();
}

void MethodEditCtrlWindow::addTemplateArgs(int offset) {
    control_.addTemplateArgs(offset);
}

bool MethodEditCtrlWindow::isEnabled(int attribute) const {
    return control_.attributes().isEnabled(attribute);
}

bool MethodEditCtrlWindow::isChecked(int attribute) const {
    return control_.attributes().isChecked(attribute);
}

// The attribute is changed first and the read-only state worked out after it; without the second
// step the control would go on with the old state. The same holds for check.
void MethodEditCtrlWindow::enable(int attribute, bool on) {
    control_.getAttributes().enable(attribute, on);
    control_.updateReadOnly();
}

void MethodEditCtrlWindow::check(int attribute, bool on) {
    control_.getAttributes().check(attribute, on);
    control_.updateReadOnly();
}

void MethodEditCtrlWindow::setDisabled(bool on) {
    control_.setDisabled(on);
}

void MethodEditCtrlWindow::setLocked(bool on) {
    control_.setLocked(on);
}

bool MethodEditCtrlWindow::isLocked() const {
    return control_.IsLocked();
}

void MethodEditCtrlWindow::showLineNumbers(bool on) {
    control_.SetLineNumbersMargin(on, CMethodEditCtrl::lineNumbersMargin);
}

void MethodEditCtrlWindow::showOutlining(bool on) {
    control_.SetOutlineMargin(on, CMethodEditCtrl::outlineMargin);
}

void MethodEditCtrlWindow::addBreakPoint(int line, bool instance) {
    control_.addBreakPoint(line, instance);
}

void MethodEditCtrlWindow::clearBreakPoints(bool instance) {
    control_.clearBreakPoints(instance);
}

std::string MethodEditCtrlWindow::title() const {
    const CMethodEditCtrlFrame* host = frame();
    return host ? host->frameTitle().toStdString() : std::string();
}

// Without a frame the title is dropped, and title then reads as empty.
void MethodEditCtrlWindow::setTitle(const std::string& title) {
    if (CMethodEditCtrlFrame* host = frame())
        host->setFrameTitle(QString::fromStdString(title));
}

void MethodEditCtrlWindow::setStatusText(const char* text) {
    CMethodEditCtrlFrame* host = frame();
    if (!host)
        return;
    if (text)
        host->setStatusBarText(BaseDLL::toUnicodeString(text).c_str());
    else
        host->setStatusBarText(nullptr);
}

// A minimized or maximized frame is first brought back to its normal size, then put in front. The
// control takes the focus even when it has no frame.
void MethodEditCtrlWindow::activate() {
    if (CMethodEditCtrlFrame* host = frame()) {
        host->showNormal();
        host->raise();
        host->activateWindow();
    }
    control_.setFocus();
}

void MethodEditCtrlWindow::release() {
    // Cleared before the frame closes, so that the control's end no longer calls back into the
    // editor that let the window go.
    editor_ = nullptr;
    if (CMethodEditCtrlFrame* host = frame())
        host->closeFrame();
}
