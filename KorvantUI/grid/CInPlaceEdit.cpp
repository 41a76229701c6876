#include "KorvantUI/grid/CInPlaceEdit.h"

#include "KorvantUI/framework/FilteredEditMenu.h"
#include "KorvantUI/framework/FilteredTextInput.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridCharSet.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMouseClick = 1;
constexpr int kBackspace = 0x08;
constexpr int kTab = 0x09;
constexpr int kReturn = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kDownArrow = 0x28;

// Keys that leave the editor for the next cell, with their codes.
int LeavingKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    default:
        return 0;
    }
}

bool HeldWithAltAlone(const QKeyEvent& event) {
    return (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier);
}

// A character held with Alt alone, which the window's menus and mnemonics go by.
bool IsSystemCharacter(const QKeyEvent& event) {
    return HeldWithAltAlone(event) && event.key() >= Qt::Key_Space && event.key() < Qt::Key_Escape;
}

bool IsTab(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

} // namespace

CInPlaceEdit::CInPlaceEdit(CGridCtrl& grid, const Placement& placement, const std::wstring& text,
                           int firstKey)
    : QLineEdit(grid.viewport()), grid_(grid), placement_(placement), initialText_(text),
      exitOnArrows_(firstKey != kMouseClick) {
    setFrame(true);
    setGeometry(placement.rect);
    setFont(grid.font());
    setAlignment((placement.format & GridFormat::Right)    ? Qt::AlignRight
                 : (placement.format & GridFormat::Centre) ? Qt::AlignHCenter
                                                           : Qt::AlignLeft);
    if (placement.charSet == GridCharSet::Digits)
        setInputMethodHints(Qt::ImhDigitsOnly);
    setText(QString::fromStdWString(text));
    show();
    setFocus();
    StartWith(firstKey);
}

void CInPlaceEdit::StartWith(int firstKey) {
    if (firstKey == kTab || (firstKey >= kSpace && firstKey <= kDownArrow)) {
        selectAll();
    } else if (firstKey == kMouseClick || firstKey == kReturn) {
        end(false);
    } else if (firstKey == kBackspace) {
        end(false);
        TypeCharacter(kBackspace);
    } else {
        selectAll();
        TypeCharacter(static_cast<wchar_t>(firstKey));
    }
}

void CInPlaceEdit::TypeCharacter(wchar_t character) {
    if (InsertAsTyped(character))
        ReportChange();
}

bool CInPlaceEdit::InsertAsTyped(wchar_t character) {
    const std::wstring current = text().toStdWString();
    const std::optional<wchar_t> accepted = GridCharSet::Accepted(
        placement_.charSet, character, current, static_cast<std::size_t>(cursorPosition()));
    if (!accepted)
        return false;
    if (*accepted == kBackspace)
        backspace();
    else if (*accepted >= kSpace)
        insert(QString::fromWCharArray(&*accepted, 1));
    return true;
}

template <typename Edit> void CInPlaceEdit::ReportingChange(const Edit& edit) {
    const QString before = text();
    edit();
    if (text() != before)
        ReportChange();
}

void CInPlaceEdit::PasteAsTyped(const QString& pasted) {
    ReportingChange([&] {
        if (TakesEveryCharacter()) {
            insert(pasted);
            return;
        }
        for (const QChar character : pasted)
            if (character.unicode() >= kSpace)
                InsertAsTyped(static_cast<wchar_t>(character.unicode()));
    });
}

void CInPlaceEdit::PasteClipboard() {
    if (TakesEveryCharacter())
        ReportingChange([this] { paste(); });
    else
        PasteAsTyped(QGuiApplication::clipboard()->text());
}

bool CInPlaceEdit::TakesEveryCharacter() const {
    return placement_.charSet == GridCharSet::All;
}

void CInPlaceEdit::ReportChange() {
    grid_.OnInPlaceEditChanged(placement_.row, placement_.col, text().toStdWString());
    GrowToText();
}

void CInPlaceEdit::GrowToText() {
    const int wanted = QFontMetrics(font()).horizontalAdvance(text() + QStringLiteral("  "));
    if (wanted <= width())
        return;
    const int right = std::min(x() + wanted, grid_.viewport()->width());
    if (right > x() + width())
        resize(right - x(), height());
}

bool CInPlaceEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keys that end the edit are the editor's, not its window's shortcuts; with Alt
        // alone they stay the window's. The editor swallows system characters, so that no
        // mnemonic of the dialog runs while a cell is edited.
        if (event->type() == QEvent::ShortcutOverride &&
            (EndingKey(*key) || IsSystemCharacter(*key))) {
            event->accept();
            return true;
        }
        // Tab ends the edit instead of moving the focus along the dialog.
        if (event->type() == QEvent::KeyPress && EndingKey(*key) == kTab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

int CInPlaceEdit::EndingKey(const QKeyEvent& event) const {
    // Held with Alt alone a key is the window's, for its menus, and the edit stays open.
    if (HeldWithAltAlone(event))
        return 0;
    const int key = event.key();
    if (const int leaving = LeavingKey(key);
        leaving && (exitOnArrows_ || (event.modifiers() & Qt::ControlModifier)))
        return leaving;
    if (IsTab(event) && !(event.modifiers() & Qt::ControlModifier))
        return kTab;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return kReturn;
    if (key == Qt::Key_Escape)
        return kEscape;
    return 0;
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (const int ending = EndingKey(*event)) {
        Qt::KeyboardModifiers modifiers = event->modifiers();
        if (event->key() == Qt::Key_Backtab)
            modifiers |= Qt::ShiftModifier;
        if (ending == kEscape) {
            setText(QString::fromStdWString(initialText_));
            grid_.OnCancelInPlaceEdit(placement_.row, placement_.col);
        }
        LeaveWith(ending, modifiers);
        return;
    }
    if (IsSystemCharacter(*event)) {
        event->accept();
        return;
    }
    // As on the grid, a Tab with Ctrl is the window's: a tab widget around turns its page.
    if (IsTab(*event)) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteClipboard();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).unicode() >= kSpace && TypesCharacter(event->modifiers())) {
        for (const QChar character : typed)
            TypeCharacter(static_cast<wchar_t>(character.unicode()));
        return;
    }
    // The field's own keys, Backspace and Delete and with Ctrl such as cut and undo: reported
    // when they change the text. A key the field does nothing with ends here too: the grid
    // behind takes none of an open edit's keys.
    ReportingChange([this, event] { QLineEdit::keyPressEvent(event); });
    event->accept();
}

void CInPlaceEdit::LeaveWith(int key, Qt::KeyboardModifiers modifiers) {
    lastKey_ = key;
    lastModifiers_ = modifiers;
    // The grid takes the focus before the edit ends: an editor it then opens in the next cell
    // keeps the focus.
    grid_.setFocus();
    EndEdit();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!menuShown_)
        EndEdit();
}

void CInPlaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu takes the focus while it shows; its commands act on the open edit.
    const QPointer<CInPlaceEdit> alive(this);
    const QPointer<QMenu> menu = FilteredEditMenu::create(*this, [this] { PasteClipboard(); });
    menuShown_ = true;
    menu->exec(event->globalPos());
    if (!alive)
        return;
    menuShown_ = false;
    delete menu;
    // Closed by a click elsewhere in the window, the menu leaves the focus there.
    if (window()->focusWidget() != this)
        EndEdit();
}

void CInPlaceEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Nothing to filter: the field's own middle-button paste, which first hands a click on the
    // text being composed to the input method.
    if (TakesEveryCharacter()) {
        ReportingChange([this, event] { QLineEdit::mouseReleaseEvent(event); });
        return;
    }
    if (!FilteredTextInput::pasteSelection(*this, *event,
                                           [this](const QString& given) { PasteAsTyped(given); }))
        QLineEdit::mouseReleaseEvent(event);
}

void CInPlaceEdit::inputMethodEvent(QInputMethodEvent* event) {
    FilteredTextInput::deliverInputMethod(
        *this, *event, [this](QInputMethodEvent& part) { QLineEdit::inputMethodEvent(&part); },
        [this](const QString& given) { PasteAsTyped(given); });
}

void CInPlaceEdit::EndEdit() {
    if (ended_)
        return;
    ended_ = true;
    hide();
    deleteLater();
    grid_.OnEndInPlaceEdit(placement_.row, placement_.col, text().toStdWString(), lastKey_,
                           lastModifiers_);
}

void CInPlaceEdit::Abandon() {
    ended_ = true;
    hide();
    deleteLater();
}
