// Syntax-controlled indentation of a method text: how far a logical line moves the lines after
// it (its openers and closers in the tables of its syntax, the values of "when", unclosed
// parentheses), the indentation of the present and the next line at an offset, and the
// reformatting of a range of lines. Works on the document alone, so a window is not needed.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/methodeditor/MethodKeywordScanner.h"

#include <QString>

#include <vector>

class QTextDocument;

class KORVANT_UI_API MethodIndentation {
public:
    // What buildIndentionString produced.
    enum IndentLine : int { currentSet = 1, nextSet = 2 };

    // The opener and closer tables of a syntax, data beside the calculation.
    struct Closer;
    struct Syntax;

    explicit MethodIndentation(QTextDocument& document);

    void setNewSyntax(bool newSyntax) { scanner_.setNewSyntax(newSyntax); }
    // The step of one level, and the columns of a tab.
    void setIndentSize(int size);
    void setTabSize(int size);
    // On: an indentation is written as tabs and the rest as blanks; off: blanks only.
    void setKeepTabs(bool keepTabs) { keepTabs_ = keepTabs; }

    MethodKeywordScanner& scanner() { return scanner_; }
    const MethodKeywordScanner& scanner() const { return scanner_; }

    // The blanks and tabs that start the offset's row; the column of its first other character
    // (tabs reach the next tab stop); that column in levels.
    int getLineIndentChars(int offset) const;
    int getLineIndentColumns(int offset) const;
    int getLineIndents(int offset) const;

    // The logical line that ends at `end`: the start of the row whose indentation it takes
    // (-1: none), and by how many columns the lines after it move. Old syntax, and the syntax
    // shown (the old one handed on).
    void calcIndentLevel(int end, int& reference, int& delta);
    void calcIndentLevelV2(int end, int& reference, int& delta);

    // An indentation of the columns; the text stays valid until the next call.
    const QString& createIndention(int columns);
    // The indentation of the offset's row and of a row begun at the offset: flags of
    // IndentLine. With `keepEmpty` an empty line keeps its own indentation.
    int buildIndentionString(int offset, bool keepEmpty, QString& current, QString& next);
    // The leading white space of the offset's row replaced by the indentation when their
    // lengths differ: the change in length.
    int applyIndention(int offset, const QString& indention);
    // The text a line break typed at the offset inserts: the line end and the indentation of
    // the row it begins. The offset's row may be indented anew first; the offset follows it.
    QString insertNewLineString(int& offset);
    // The offset's row indented anew, unless it continues a statement: the change in length.
    int reindentRow(int offset);
    // The lines from the logical line of `start` to the row of `last` indented anew, as one
    // step of the document's undo: the change in length.
    int reformat(int start, int last);

private:
    using Span = MethodKeywordScanner::Span;

    void calculate(int end, const Syntax& syntax, int& reference, int& delta);
    void handleOpener(const Syntax& syntax, std::size_t at, int& delta, int& lastAmount);
    void handleWhen(Span when, Span word, bool isElse, int amount, int& delta, int& lastAmount);
    // Searches back from the closer at `at` for its opener.
    void handleCloser(const Syntax& syntax, std::size_t at, const Closer& own, int& reference,
                      int& delta, int lastAmount);
    int parenthesesDelta(int end) const;
    // The value after a "when" is a number, a string or a placeholder followed by "," or "then".
    bool whenPasses(const Span& when) const;
    // The nearest keyword before the position, the line being calculated cut at its end.
    const Span* keywordBefore(int position) const;
    bool isWord(const Span* span, QStringView word) const;
    bool firstWordOfRow(const Span& span) const;
    int amountOf(const Syntax& syntax, QStringView word) const;
    int roundDown(int columns) const;
    // The start of the nearest logical line before `begin` that is not empty; -1 when none.
    int previousLine(int begin, MethodKeywordScanner::LineComments allowed) const;

    QTextDocument& document_;
    MethodKeywordScanner scanner_;
    int indentSize_ = 4;
    int tabSize_ = 4;
    bool keepTabs_ = true;
    // The logical line being calculated and its keywords.
    int lineBegin_ = 0;
    int lineEnd_ = 0;
    std::vector<Span> lineKeywords_;
    std::vector<const Closer*> pending_;
    QString indention_;
    int indentionColumns_ = -1;
    bool indentionTabs_ = true;
};
