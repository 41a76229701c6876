/*
 * Parses one bracketed placeholder out of plain text by character offsets. find walks back to the
 * opening bracket, then forward over the path, and records the range; fields later reads from
 * start again and splits at commas for options and iconName. The text isn't stored, so callers
 * must pass the one that find was given, unchanged.
 */
#include "KorvantUI/objectdialogs/pages/ReportPlaceholder.h"

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool isPathCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

} // namespace

std::optional<ReportPlaceholder> ReportPlaceholder::find(const QString& text, int position) {
    // The character right of the caret counts too; in an empty text open starts at -1 and nothing
    // is found.
    int open = std::min<int>(position, static_cast<int>(text.size()) - 1);
    while (open >= 0 && text[open] != u'[' && !isLineBreak(text[open]))
        --open;
    if (open < 0 || text[open] != u'[')
        return std::nullopt;
    ReportPlaceholder found;
    found.start = open;
    const bool bang = open + 1 < text.size() && text[open + 1] == u'!';
    int from = open + (bang ? 2 : 1);
    int past = from;
    // The first character is taken whatever it is, so a path may begin with one that
    // isPathCharacter refuses, such as a slash.
    if (past < text.size())
        ++past;
    while (past < text.size() && isPathCharacter(text[past]))
        ++past;
    found.path = text.mid(from, past - from);
    const int close = text.indexOf(u']', past);
    // For "[a.b, x]" the path is "a.b", start is 0 and end is 8, one past the closing bracket.
    found.end = close < 0 ? static_cast<int>(text.size()) : close + 1;
    found.image = bang && !found.path.isEmpty();
    return found;
}

QStringList ReportPlaceholder::fields(const QString& text) const {
    int from = start + 1;
    if (from < text.size() && text[from] == u'!')
        ++from;
    int to = from;
    while (to < text.size() && text[to] != u']' && !isLineBreak(text[to]))
        ++to;
    QStringList split = text.mid(from, to - from).split(u',');
    for (QString& field : split)
        field = field.trimmed();
    return split;
}

QStringList ReportPlaceholder::options(const QString& text, int skip) const {
    const QStringList all = fields(text);
    return skip < all.size() ? all.mid(skip) : QStringList();
}

QString ReportPlaceholder::iconName(const QString& text) const {
    const QStringList all = fields(text);
    if (all.size() < 2)
        return {};
    QString name = all[1];
    if (name.startsWith(u'"'))
        name.remove(0, 1);
    if (name.endsWith(u'"'))
        name.chop(1);
    return name;
}

bool ReportPlaceholder::isSelf() const {
    return path.compare(QStringLiteral("self"), Qt::CaseInsensitive) == 0;
}
