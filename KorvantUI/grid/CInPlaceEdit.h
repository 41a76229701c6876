// The edit window a text cell is edited in, over the cell: it takes only the characters of the
// cell's character set, typed, pasted or committed by an input method, reports each change, and
// gives its text and the key that ended it back to the grid once. Its context menu leaves the edit
// open.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/CCellRange.h"

#include <QLineEdit>

#include <cstdint>
#include <string>

class CGridCtrl;

class KORVANT_UI_API CInPlaceEdit : public QLineEdit {
    Q_OBJECT

public:
    struct Placement {
        int row = 0;
        int col = 0;
        QRect rect;
        std::uint32_t format = 0;
        std::uint8_t charSet = 0;
    };
    // `firstKey` is what started the edit: 1 a mouse click, else a character or key code.
    CInPlaceEdit(CGridCtrl& grid, const Placement& placement, const std::wstring& text,
                 int firstKey);

    // A character as if typed: through the character set, then reported.
    void TypeCharacter(wchar_t character);
    // Pasted text as if its characters were typed one by one, control characters left out;
    // reported once when it changed the text.
    void PasteAsTyped(const QString& text);
    // The clipboard's text so; in a cell that takes every character the field's own paste,
    // which the field undoes as one step.
    void PasteClipboard();
    // Hands the text and the last key to the grid, once, and closes.
    void EndEdit();
    // The grid goes: close without reporting to it.
    void Abandon();
    bool Edits(int row, int col) const { return placement_.row == row && placement_.col == col; }
    bool EditsWithin(const CCellRange& cells) const {
        return placement_.row >= cells.minRow && placement_.row <= cells.maxRow &&
               placement_.col >= cells.minCol && placement_.col <= cells.maxCol;
    }
    // Whether a key held so types its character: Ctrl makes it a command, unless Alt comes with
    // it, as AltGr does.
    static bool TypesCharacter(Qt::KeyboardModifiers modifiers) {
        return !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier);
    }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void StartWith(int firstKey);
    // Through the character set; false when the set drops the character.
    bool InsertAsTyped(wchar_t character);
    void ReportChange();
    // Runs an edit of the text and reports once when it changed the text.
    template <typename Edit> void ReportingChange(const Edit& edit);
    bool TakesEveryCharacter() const;
    // The code of the last key a key ends the edit with; 0 for a key that does not end it.
    int EndingKey(const QKeyEvent& event) const;
    void LeaveWith(int key, Qt::KeyboardModifiers modifiers);
    void GrowToText();

    CGridCtrl& grid_;
    Placement placement_;
    std::wstring initialText_;
    int lastKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
    bool exitOnArrows_;
    bool ended_ = false;
    bool menuShown_ = false;
};
