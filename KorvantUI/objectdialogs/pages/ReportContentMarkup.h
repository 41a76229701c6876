// The edits by which a report description's editor inserts the description language's markup:
// headings, bold and italic runs, list items, indentation and special characters. Each acts
// on the selection, or on the lines the selection touches (the caret's line without one).
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>

class QPlainTextEdit;

class KORVANT_UI_API ReportContentMarkup {
public:
    static constexpr char16_t nonBreakingSpace = 0x00A0;
    static constexpr char16_t pageBreak = 0x21A1;
    static constexpr char16_t softHyphen = 0x00AD;
    static constexpr char16_t nonBreakingHyphen = 0x2011;
    static constexpr int maxHeadingLevel = 6;

    // In place of the selection.
    static void insert(QPlainTextEdit& editor, const QString& text);
    // Level 1 to 6 makes the lines headings of that level; the level they have already, or 0,
    // makes them plain lines again.
    static void setHeadingLevel(QPlainTextEdit& editor, int level);
    // The selection between two markers ("**" bold, "*" italic), spaced from the words around
    // it; with nothing selected the caret ends between the markers.
    static void enclose(QPlainTextEdit& editor, const QString& marker);
    // Lines that begin with the prefix ("1. ", "* ") lose it, the others get it.
    static void toggleLinePrefix(QPlainTextEdit& editor, const QString& prefix);
    // A tab more at the start of the lines.
    static void indent(QPlainTextEdit& editor);
    // From the start of the lines, the blanks up to and including the first tab, or up to four
    // spaces.
    static void outdent(QPlainTextEdit& editor);
};
