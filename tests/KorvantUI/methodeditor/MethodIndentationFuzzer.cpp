// Fuzz target of syntax-controlled indentation: any text in either syntax is reformatted and
// given line breaks; neither may change anything but the white space that starts a row, and the
// scanner's segments must cover the text. The first byte picks the syntax (bit 0) and whether
// tabs are kept (bit 1). The replay program (tests/support/FuzzReplay.cpp) runs saved and
// mutated inputs through it.
#include "KorvantUI/methodeditor/MethodIndentation.h"
#include "platform/ui/UiApplication.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The rows without the white space they start with.
QStringList rowsWithoutIndentation(const QString& text) {
    QStringList rows = text.split(u'\n');
    for (QString& row : rows) {
        qsizetype at = 0;
        while (at < row.size() && (row[at] == u' ' || row[at] == u'\t'))
            ++at;
        row.remove(0, at);
    }
    return rows;
}

void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s:\n%s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UiApplication::ensure();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1,
                                           static_cast<qsizetype>(size - 1));
    QTextDocument document;
    document.setPlainText(text);
    MethodIndentation indentation(document);
    indentation.setNewSyntax((data[0] & 1) != 0);
    indentation.setKeepTabs((data[0] & 2) != 0);
    const QString before = document.toPlainText();
    const int length = static_cast<int>(before.size());

    const MethodKeywordScanner& scanner = indentation.scanner();
    for (int offset = 0; offset < length;) {
        int segment = -1;
        if (scanner.getNextSegment(offset, segment) == MethodKeywordScanner::pastEnd ||
            segment <= 0)
            fail("a segment inside the text is empty", before);
        offset += segment;
    }

    const int change = indentation.reformat(0, length);
    const QString after = document.toPlainText();
    if (after.size() != before.size() + change)
        fail("reformatting reported another change in length", before);
    if (rowsWithoutIndentation(after) != rowsWithoutIndentation(before))
        fail("reformatting changed more than indentation", before);

    // A line break at a few places: the row's own text stays, the break brings white space.
    for (int offset : {static_cast<int>(after.size()), static_cast<int>(after.size()) / 2, 1}) {
        const QString present = document.toPlainText();
        int at = std::min(offset, static_cast<int>(present.size()));
        const QString inserted = indentation.insertNewLineString(at);
        if (!inserted.startsWith(u'\n') || !inserted.mid(1).trimmed().isEmpty())
            fail("a line break brought more than white space", present);
        if (at < 0 || at > document.characterCount() - 1 ||
            rowsWithoutIndentation(document.toPlainText()) != rowsWithoutIndentation(present))
            fail("indenting the present row changed more than indentation", present);
    }
    return 0;
}
