// The "Editor" page of the preferences: the method editor's style switches, tab size, font and
// template folder. A font chosen here shows in the method editors at once; Cancel takes the
// preview back.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

class KORVANT_UI_API CPredestEditor : public QWidget {
public:
    // The style switches, in this order.
    enum Style {
        indentation,
        highlightLine,
        lineNumbers,
        outlining,
        completionTooltip,
        typeInfo,
        wholeWord,
        matchCase,
        regularExpressions,
        restartSearch,
        styleCount,
    };

    CPredestEditor();
    // Undoes a font preview that was not applied.
    ~CPredestEditor() override;

    // Selects the entry of the size (none when the list has no such size) and the bold box.
    // The first call also fixes the font to go back to.
    void setEditorFont(bool bold, int size);
    // The font shown becomes the one to keep (OK).
    void ApplyFontChanges();
    bool fontBold() const { return current_.bold; }
    int fontSize() const { return current_.size; }

    std::array<QCheckBox*, styleCount> style;
    QLineEdit* tabSize;
    QComboBox* font; // "Consolas <size>", the size as item data
    QCheckBox* bold;
    QLineEdit* templateDirectory;

private:
    struct Font {
        bool bold = false;
        int size = 0; // 0: none set yet
        bool operator==(const Font&) const = default;
    };

    void fontChanged();

    Font applied_;
    Font current_;
};
