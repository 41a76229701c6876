/*
 * Scans a line from left to right for path candidates and returns the one around the column. Each
 * candidate is measured in full before the column is compared, and the scan then resumes behind
 * it.
 */
#include "Korvant14/ConsolePathLink.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number of the digits from `from` on; 0 without digits.
int digitsFrom(const QString& line, qsizetype from) {
    int number = 0;
    for (qsizetype i = from; i < line.size() && isDigit(line[i]); ++i)
        number = number * 10 + (line[i].unicode() - u'0');
    return number;
}

// The number of the digits that end just before the first colon from `from` on; 0 without.
int digitsBeforeColon(const QString& line, qsizetype from) {
    const qsizetype colon = line.indexOf(u':', from);
    if (colon < 0)
        return 0;
    qsizetype first = colon;
    while (first > from && isDigit(line[first - 1]))
        --first;
    return digitsFrom(line, first);
}

} // namespace

std::optional<ConsolePathLink::Link> ConsolePathLink::at(const QString& line, int column) {
    for (qsizetype start = line.indexOf(u'.'); start >= 0; start = line.indexOf(u'.', start + 1)) {
        if (start + 1 >= line.size() || line[start + 1] < u'A')
            continue;
        Link link = candidateAt(line, start);
        const qsizetype end = start + link.path.size();
        if (column > start && column < end)
            return link;
        // Resumes at the candidate's end, so the full stops inside a path don't start shorter
        // paths.
        start = end - 1;
    }
    return std::nullopt;
}

ConsolePathLink::Link ConsolePathLink::candidateAt(const QString& line, qsizetype start) {
    for (qsizetype i = start + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        // Must come before the test against '-', since '(' is also below it and would take the
        // other line number rule.
        if (c == u'(')
            return {line.mid(start, i - start), digitsFrom(line, i + 1)};
        if (c < u'-')
            return {line.mid(start, i - start), digitsBeforeColon(line, i)};
        if (c == u':') {
            qsizetype end = i + 1;
            while (end < line.size() && isDigit(line[end]))
                ++end;
            return {line.mid(start, (end > i + 1 ? end : i) - start), 0};
        }
    }
    return {line.mid(start), 0};
}
