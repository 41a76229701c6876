// What indentation reads in a method text: its rows and logical lines (rows continued by a
// backslash, and in the old syntax by rows that start like the rest of an expression), its
// comments, and the keywords that stand outside strings and comments. Positions are UTF-16
// units of the document; the text is read anew after every change of the document.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QMetaObject>
#include <QString>
#include <QStringView>

#include <vector>

class QTextDocument;

class KORVANT_UI_API MethodKeywordScanner {
public:
    // The class of a segment of the text.
    enum KeywordStyle : int { pastEnd = 0, plainText = 1, keyword = 2, comment = 3 };
    // How getNextKeywordInLine scans: 1 a new forward scan, -1 a new backward one, 0 on.
    enum SearchDirection : int { continueScan = 0, forwardScan = 1, backwardScan = -1 };
    // Which line comments leave a line empty.
    enum class LineComments { anywhere, leading, firstColumn };
    struct Span {
        int start;
        int end;
    };

    explicit MethodKeywordScanner(const QTextDocument& document);
    ~MethodKeywordScanner();
    MethodKeywordScanner(const MethodKeywordScanner&) = delete;
    MethodKeywordScanner& operator=(const MethodKeywordScanner&) = delete;

    void setNewSyntax(bool newSyntax);
    bool newSyntax() const { return newSyntax_; }

    const QString& text() const;
    // The row of an offset: its first unit, the unit of its line end (or the text's end), and
    // its first unit that is no blank or tab (its end on a blank row).
    int rowStart(int offset) const;
    int rowEnd(int offset) const;
    int firstNonBlank(int offset) const;
    // Whether the row starts as the rest of an expression does (an operator, a digit, a
    // string, a parenthesis, AND, OR, NOT), whether or not it continues the row before.
    bool startsLikeContinuation(int offset) const;
    // Whether the row of the offset belongs to the logical line of the row before.
    bool continuesRowBefore(int offset) const;
    bool endsWith(int offset, QChar last) const;

    // The first unit of the first row, and the line end of the last row, of the offset's
    // logical line; `continued` tells whether a continuation was followed.
    int getBeginOfContinuedLine(int offset, bool* continued = nullptr) const;
    int getEndOfContinuedLine(int offset, bool* continued = nullptr) const;
    int getLineCountOfContinuedLine(int offset) const;
    // The line ends between the logical lines of two offsets.
    int getLineCount(int from, int to) const;
    // The logical line holds only white space, continuing backslashes and block comments, or a
    // line comment too when comments count or the comment starts the line.
    bool isEmptyLine(int offset, bool commentsCount) const;
    bool isEmptyLine(int offset, LineComments allowed) const;
    bool inBlockComment(int offset) const;

    // The class of the segment at the offset; `length` (negative: any) is cut to what is left of
    // the segment from the offset.
    KeywordStyle getNextSegment(int offset, int& length) const;
    // The next keyword of the logical line, its start in `position`; null at the end.
    QStringView getNextKeywordInLine(int& position, int limit, SearchDirection direction);
    // The start of the nearest keyword before the offset when it is the word, else -1.
    int getPreviousKeywordInText(QStringView word, int offset) const;

    // The keywords from `from` to `to`, a word there cut as if the text ended.
    void keywordsIn(int from, int to, std::vector<Span>& found) const;
    // Every keyword of the text in order.
    const std::vector<Span>& keywords() const;
    QStringView wordAt(Span span) const;

private:
    struct Comment {
        int start;
        int end;
        bool line;
    };
    void refresh() const;
    // Scans from a row start: the keywords and comments up to `to`.
    void scan(int from, int to, std::vector<Span>& keywordsFound,
              std::vector<Comment>* commentsFound) const;
    const Comment* commentAt(int offset) const;

    const QTextDocument& document_;
    QMetaObject::Connection changed_;
    bool newSyntax_ = true;
    mutable bool stale_ = true;
    mutable QString text_;
    mutable std::vector<Span> keywords_;
    mutable std::vector<Comment> comments_;
    // The scan of getNextKeywordInLine.
    std::vector<Span> scanned_;
    std::size_t next_ = 0;
    bool backward_ = false;
};
