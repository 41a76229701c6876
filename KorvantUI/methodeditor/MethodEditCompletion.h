// Completion at the caret of a method editor (Auto Complete, Ctrl+Space): a statement keyword
// becomes its template, the colour function's arguments come from the colour dialog, and
// otherwise the core's entries for the path before the caret are offered, one inserted at
// once, several in the completion list. The control then holds the rest of the chosen name.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>

#include <string>
#include <string_view>

class CMethodEditCtrl;
class QWidget;

class KORVANT_UI_API MethodEditCompletion {
public:
    // The kinds of entries completion treats apart.
    static constexpr int objectKind = 10;
    static constexpr int keywordKind = 11;
    static constexpr int colorArgumentsKind = 13;
    static constexpr int messageBoxArgumentsKind = 14;
    // The core's texts the tips of the two argument dialogs show.
    static constexpr int pickColorMessage = 9196;
    static constexpr int messageBoxSettingsMessage = 8746;
    static constexpr QColor keywordTipColor{238, 213, 210};
    static constexpr QColor argumentTipColor{193, 255, 193};

    explicit MethodEditCompletion(CMethodEditCtrl& control);

    // True when something was inserted or the user decided; false when nothing is offered.
    bool invoke();

private:
    struct Arguments {
        int start = 0;
        int end = 0;
    };
    // The keyword before the anchor expanded into its statement's template.
    bool expandKeyword(int caret, int anchor);
    // The main window while the debugger shows a running method, else the foreground window.
    QWidget* argumentDialogParent() const;
    // Whether the function of the name opens its arguments with the "(" at the offset.
    bool callsFunction(int open, std::u16string_view function) const;
    // The argument dialog of the function whose "(" stands at the offset, pre-filled with the
    // arguments typed behind it: 1 when it gave the arguments' text, 0 when it was cancelled.
    int pickColor(int open, Arguments& typed, std::u16string& argumentText);
    int pickMessageBox(int open, Arguments& typed, std::u16string& argumentText);
    // The rest of the chosen name, and what follows it, goes in at the caret.
    bool insert(int kind, const std::u16string& name, const std::u16string& help, int parameters,
                int typed, const Arguments& replaced);

    CMethodEditCtrl& control_;
    std::u16string text_;
};
