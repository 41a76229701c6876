/*
 * Changes the editor's text through text cursors, in two ways. The heading, list and indentation
 * commands hand a small function to editMarkupLines, which calls it with the text of each touched
 * line and rewrites only that line's start. insert and enclose replace the selection itself. No
 * state is kept between calls: what a toggle has to take away is read back from the text.
 */
#include "KorvantUI/objectdialogs/pages/ReportContentMarkup.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

constexpr int markupOutdentSpaces = 4;

// Each line the selection touches, edited as one undo step; the edit answers how many
// characters to remove at the line start and what to put there.
struct MarkupLineEdit {
    // Must not exceed the line's length, or the removal would run into the next line.
    int removed;
    QString inserted;
};

void editMarkupLines(QPlainTextEdit& editor,
                     const std::function<MarkupLineEdit(const QString&)>& edit) {
    QTextCursor selection = editor.textCursor();
    QTextDocument& document = *editor.document();
    // The two ends are kept as block numbers because every edit shifts the positions behind it.
    // The numbers stay valid through the loop as long as no edit inserts a line break.
    const int first = document.findBlock(selection.selectionStart()).blockNumber();
    const int last = document.findBlock(selection.selectionEnd()).blockNumber();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (int number = first; number <= last; ++number) {
        const QTextBlock line = document.findBlockByNumber(number);
        const MarkupLineEdit change = edit(line.text());
        cursor.setPosition(line.position());
        cursor.setPosition(line.position() + change.removed, QTextCursor::KeepAnchor);
        // Replaces the characters selected just before; an empty insertion only deletes them.
        cursor.insertText(change.inserted);
    }
    cursor.endEditBlock();
}

} // namespace

void ReportContentMarkup::insert(QPlainTextEdit& editor, const QString& text) {
    editor.insertPlainText(text);
}

void ReportContentMarkup::setHeadingLevel(QPlainTextEdit& editor, int level) {
    editMarkupLines(editor, [level](const QString& line) {
        int hashes = 0;
        while (hashes < line.size() && line[hashes] == u'#')
            ++hashes;
        const bool spaced = hashes < line.size() && line[hashes] == u' ';
        // With level 3, "# Title" has one hash and a blank, so two characters go and "### " comes
        // in. With level 1 the counts match and the line becomes "Title".
        const int removed = hashes + (spaced ? 1 : 0);
        if (level == 0 || level == hashes)
            return MarkupLineEdit{removed, QString()};
        return MarkupLineEdit{removed, QString(level, u'#') + u' '};
    });
}

void ReportContentMarkup::enclose(QPlainTextEdit& editor, const QString& marker) {
    QTextCursor cursor = editor.textCursor();
    const QTextDocument& document = *editor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The document ends its lines with paragraph separators, which print nothing.
    const auto printable = [&document](int position) {
        const QChar c = document.characterAt(position);
        return c != QChar::ParagraphSeparator && c.isPrint();
    };
    const bool wordBefore =
        start > 0 && printable(start - 1) && document.characterAt(start - 1) != u' ';
    const bool printableAfter = printable(end);
    QString inner = cursor.selectedText();
    // One blank at either end of the selection moves outside the markers: selecting " bar " in
    // "foo bar baz" gives "foo **bar** baz" for the marker "**".
    if (inner.startsWith(u' '))
        inner.remove(0, 1);
    if (inner.endsWith(u' '))
        inner.chop(1);
    QString replacement;
    if (wordBefore)
        replacement += u' ';
    replacement += marker;
    // The caret belongs just behind the first marker. Between the letters of "ab" with the marker
    // "*", start is 1 and the replacement begins with a blank and a star, so the caret goes to 3
    // in "a ** b".
    const int caret = start + replacement.size();
    replacement += inner + marker;
    if (printableAfter)
        replacement += u' ';
    cursor.insertText(replacement);
    if (start == end) {
        cursor.setPosition(caret);
        editor.setTextCursor(cursor);
    }
}

void ReportContentMarkup::toggleLinePrefix(QPlainTextEdit& editor, const QString& prefix) {
    if (editor.document()->isEmpty()) {
        insert(editor, prefix);
        return;
    }
    editMarkupLines(editor, [&prefix](const QString& line) {
        return line.startsWith(prefix) ? MarkupLineEdit{static_cast<int>(prefix.size()), QString()}
                                       : MarkupLineEdit{0, prefix};
    });
}

void ReportContentMarkup::indent(QPlainTextEdit& editor) {
    editMarkupLines(editor, [](const QString&) { return MarkupLineEdit{0, QStringLiteral("\t")}; });
}

void ReportContentMarkup::outdent(QPlainTextEdit& editor) {
    if (editor.document()->isEmpty())
        return;
    editMarkupLines(editor, [](const QString& line) {
        int removed = 0;
        while (removed < line.size()) {
            if (line[removed] == u'\t')
                return MarkupLineEdit{removed + 1, QString()};
            // The tab test comes first, so four blanks and a tab lose all five characters, while
            // five blanks stop here at 4 and keep one.
            if (line[removed] != u' ' || removed == markupOutdentSpaces)
                break;
            ++removed;
        }
        return MarkupLineEdit{removed, QString()};
    });
}
