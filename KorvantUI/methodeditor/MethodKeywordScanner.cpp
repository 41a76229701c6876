/*
 * Reads the document into one cache of text, keywords and comments, which the queries renew first
 * when a change of document or syntax has marked it stale. One scan function serves both the full
 * pass and the partial passes of keywordsIn. Row functions look for line ends, and the
 * logical-line functions step from row to row by asking continuesRowBefore. Only
 * getNextKeywordInLine keeps a state of its own between calls, so a forward or backward scan has
 * to come before a continuing one.
 */
#include "KorvantUI/methodeditor/MethodKeywordScanner.h"

#include "KorvantUI/methodeditor/CMethodEditCtrlOutlineParser.h"
#include "KorvantUI/methodeditor/MethodKeywordIndex.h"

#include <QTextDocument>

#include <algorithm>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A backslash ends a word too: it escapes the next character or continues the row.
bool endsWord(QChar c) {
    // The scanner relies on the backslash being tested apart from the outline parser's delimiters.
    return c == u'\\' || CMethodEditCtrlOutlineParser::isDelimiter(c.unicode());
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool opensOperand(QChar c) {
    // White space counts as well, so an operator standing alone before a blank is taken for a
    // binary one.
    return c == u'(' || c.isLetterOrNumber() || c.isSpace();
}

} // namespace

MethodKeywordScanner::MethodKeywordScanner(const QTextDocument& document) : document_(document) {
    // The handler only marks the cache; the text is read at the next query, so many edits in a row
    // cost one scan.
    changed_ =
        QObject::connect(&document, &QTextDocument::contentsChanged, [this] { stale_ = true; });
}

MethodKeywordScanner::~MethodKeywordScanner() {
    // The lambda holds `this` and the connection has no receiver object to end it, so a document
    // that outlives the scanner would call into freed memory.
    QObject::disconnect(changed_);
}

void MethodKeywordScanner::setNewSyntax(bool newSyntax) {
    // The syntax decides whether "//" opens a comment, so the cached comments and keywords hold
    // for one syntax only.
    if (newSyntax != newSyntax_)
        stale_ = true;
    newSyntax_ = newSyntax;
}

void MethodKeywordScanner::refresh() const {
    if (!stale_)
        return;
    stale_ = false;
    text_ = document_.toPlainText();
    keywords_.clear();
    comments_.clear();
    // This pass hands over a comment list, so scan does not ask commentAt, which reads the very
    // list being filled.
    scan(0, static_cast<int>(text_.size()), keywords_, &comments_);
}

const QString& MethodKeywordScanner::text() const {
    refresh();
    return text_;
}

const std::vector<MethodKeywordScanner::Span>& MethodKeywordScanner::keywords() const {
    refresh();
    return keywords_;
}

QStringView MethodKeywordScanner::wordAt(Span span) const {
    // The view points into the cached text and is valid only until a later query renews it.
    return QStringView(text()).mid(span.start, span.end - span.start);
}

// Moves through the text once, taking comments, strings, escapes and delimiters in that order
// before it reads a word. Spans are half open and come out in ascending order without overlap,
// which the binary searches over them depend on.
void MethodKeywordScanner::scan(int from, int to, std::vector<Span>& keywordsFound,
                                std::vector<Comment>* commentsFound) const {
    const QString& t = text_;
    const int size = static_cast<int>(t.size());
    // The old syntax has one line marker, so the second entry repeats the first and "//" stays
    // ordinary text.
    const QStringView lineMarkers[] = {u"--", newSyntax_ ? u"//" : u"--"};
    const MethodKeywordIndex& index = MethodKeywordIndex::instance();
    int at = from;
    // A partial scan may begin inside a block comment opened rows earlier, and only the cached
    // comments can tell. A comment that starts exactly at `from` is left to the loop.
    if (commentsFound == nullptr)
        if (const Comment* inside = commentAt(from); inside && inside->start < from)
            at = inside->end;
    while (at < to) {
        const QStringView rest = QStringView(t).mid(at);
        if (rest.startsWith(u"/*")) {
            const qsizetype close = t.indexOf(QStringLiteral("*/"), at + 2);
            const int end = close < 0 ? size : static_cast<int>(close) + 2;
            if (commentsFound)
                commentsFound->push_back({at, end, false});
            at = end;
            continue;
        }
        if (rest.startsWith(lineMarkers[0]) || rest.startsWith(lineMarkers[1])) {
            const qsizetype lineEnd = t.indexOf(u'\n', at);
            const int end = lineEnd < 0 ? size : static_cast<int>(lineEnd);
            if (commentsFound)
                commentsFound->push_back({at, end, true});
            // The line end stays outside the comment, so an offset on it is not in the comment.
            at = end;
            continue;
        }
        const QChar c = t[at];
        if (c == u'"') {
            ++at;
            // A backslash takes the next unit with it, so an escaped quote does not close the
            // string. That step can pass the end of the text, hence the check of `at` afterwards.
            while (at < size && t[at] != u'"' && t[at] != u'\n')
                at += t[at] == u'\\' ? 2 : 1;
            if (at < size && t[at] == u'"')
                ++at;
            continue;
        }
        if (c == u'\\' && at + 1 < size && QStringView(u"-/*").contains(t[at + 1])) {
            at += 2;
            continue;
        }
        if (endsWord(c)) {
            ++at;
            continue;
        }
        const int start = at;
        while (at < to && !endsWord(t[at]))
            ++at;
        // A word right behind a dot, as in "x.end", names a member and is not reported even if the
        // index holds it.
        const bool member = start > 0 && t[start - 1] == u'.';
        if (!member && index.contains(QStringView(t).mid(start, at - start)))
            keywordsFound.push_back({start, at});
    }
}

const MethodKeywordScanner::Comment* MethodKeywordScanner::commentAt(int offset) const {
    refresh();
    // Finds the first comment ending after the offset; it covers the offset only if it also starts
    // at or before it. For a comment at 5 to 9, offset 8 is inside and 9 is not.
    const auto after = std::partition_point(comments_.begin(), comments_.end(),
                                            [offset](const Comment& c) { return c.end <= offset; });
    return after != comments_.end() && after->start <= offset ? &*after : nullptr;
}

bool MethodKeywordScanner::inBlockComment(int offset) const {
    const Comment* found = commentAt(offset);
    // An offset at the opening slash still counts as outside, since text inserted there would
    // stand before the comment.
    return found && !found->line && found->start < offset;
}

int MethodKeywordScanner::rowStart(int offset) const {
    const QString& t = text();
    offset = std::clamp(offset, 0, static_cast<int>(t.size()));
    // A line end belongs to the row it closes: in "ab\ncd" offset 2 gives 0 and offset 3 gives 3.
    // Offset 0 is handled apart because a start index of -1 makes lastIndexOf search from the end.
    return offset == 0 ? 0 : static_cast<int>(t.lastIndexOf(u'\n', offset - 1)) + 1;
}

int MethodKeywordScanner::rowEnd(int offset) const {
    const QString& t = text();
    offset = std::clamp(offset, 0, static_cast<int>(t.size()));
    const qsizetype end = t.indexOf(u'\n', offset);
    return end < 0 ? static_cast<int>(t.size()) : static_cast<int>(end);
}

int MethodKeywordScanner::firstNonBlank(int offset) const {
    const QString& t = text();
    int at = rowStart(offset);
    const int end = rowEnd(at);
    while (at < end && isBlank(t[at]))
        ++at;
    return at;
}

bool MethodKeywordScanner::endsWith(int offset, QChar last) const {
    const QString& t = text();
    const int start = rowStart(offset);
    int end = rowEnd(start);
    // Trailing white space is ignored, so a backslash followed by blanks still ends the row; a
    // blank row ends with nothing.
    while (end > start && t[end - 1].isSpace())
        --end;
    return end > start && t[end - 1] == last;
}

bool MethodKeywordScanner::startsLikeContinuation(int offset) const {
    const QString& t = text();
    const int at = firstNonBlank(offset);
    const int end = rowEnd(at);
    if (at >= end)
        return false;
    // Beyond the row's end a space is supplied, so an operator or word that ends the row passes
    // the tests below as if a blank followed.
    const auto charAt = [&](int i) { return i < end ? t[i] : QChar(u' '); };
    const QChar first = t[at];
    const QChar second = charAt(at + 1);
    if (first == u'"' || first == u'(' || first == u')' || isDigit(first))
        return true;
    if (QStringView(u"*+-/<=>\\").contains(first) && opensOperand(second))
        return true;
    if (first == u'+' && second == u'"')
        return true;
    const QStringView pair = QStringView(t).mid(at, std::min(2, end - at));
    const QChar third = charAt(at + 2);
    if ((pair == u"/=" || pair == u"<=" || pair == u">=") && (opensOperand(third) || third == u'='))
        return true;
    if ((pair == u"==" || pair == u"\\\\") && opensOperand(third))
        return true;
    for (QStringView word : {QStringView(u"AND"), QStringView(u"OR"), QStringView(u"NOT")}) {
        const int after = at + static_cast<int>(word.size());
        if (after <= end &&
            QStringView(t).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            // The next character must end the word, so "and (" continues a row and "android" does
            // not.
            const QChar next = charAt(after);
            if (next.isSpace() || next.isPunct() || next.isSymbol())
                return true;
        }
    }
    return false;
}

bool MethodKeywordScanner::continuesRowBefore(int offset) const {
    const int start = rowStart(offset);
    if (start == 0)
        return false;
    // This is the line end of the previous row, which the row functions count to that row.
    const int before = start - 1;
    if (endsWith(before, u'\\'))
        return true;
    // A blank row ends nothing that a later row could continue.
    if (newSyntax_ || firstNonBlank(before) == rowEnd(before) || endsWith(before, u';'))
        return false;
    return startsLikeContinuation(start);
}

int MethodKeywordScanner::getBeginOfContinuedLine(int offset, bool* continued) const {
    int start = rowStart(offset);
    bool followed = false;
    // Each step moves to an earlier row, and the first row never continues another, so the loop
    // ends.
    while (continuesRowBefore(start)) {
        start = rowStart(start - 1);
        followed = true;
    }
    if (continued)
        *continued = followed;
    return start;
}

int MethodKeywordScanner::getEndOfContinuedLine(int offset, bool* continued) const {
    const int size = static_cast<int>(text().size());
    int end = rowEnd(offset);
    bool followed = false;
    // The unit behind a line end is the start of the next row; on the last row `end` equals the
    // size and there is none.
    while (end < size && continuesRowBefore(end + 1)) {
        end = rowEnd(end + 1);
        followed = true;
    }
    if (continued)
        *continued = followed;
    return end;
}

int MethodKeywordScanner::getLineCountOfContinuedLine(int offset) const {
    return getLineCount(getBeginOfContinuedLine(offset), getEndOfContinuedLine(offset)) + 1;
}

int MethodKeywordScanner::getLineCount(int from, int to) const {
    if (from > to)
        std::swap(from, to);
    // Both ends are widened to whole logical lines, so two offsets in one logical line of three
    // rows give 2, not 0.
    const int begin = getBeginOfContinuedLine(from);
    const int end = getEndOfContinuedLine(to);
    return static_cast<int>(QStringView(text()).mid(begin, end - begin).count(u'\n'));
}

bool MethodKeywordScanner::isEmptyLine(int offset, bool commentsCount) const {
    return isEmptyLine(offset, commentsCount ? LineComments::anywhere : LineComments::leading);
}

bool MethodKeywordScanner::isEmptyLine(int offset, LineComments allowed) const {
    const QString& t = text();
    const int begin = getBeginOfContinuedLine(offset);
    const int end = getEndOfContinuedLine(offset);
    for (int at = begin; at < end; ++at) {
        const QChar c = t[at];
        if (c.isSpace())
            continue;
        // A backslash is passed over only as the last unit of its row; anywhere else it makes the
        // line non-empty.
        if (c == u'\\' && (at + 1 >= end || t[at + 1] == u'\n'))
            continue;
        const Comment* found = commentAt(at);
        if (!found || found->start > at)
            return false;
        if (found->line) {
            const bool leading = firstNonBlank(at) == found->start;
            const bool firstColumn = rowStart(at) == found->start;
            // With `anywhere` both branches yield false, so a line comment is never a reason to
            // refuse.
            if (allowed == LineComments::firstColumn ? !firstColumn
                                                     : allowed == LineComments::leading && !leading)
                return false;
        }
        // The loop's increment then lands on the first unit behind the comment, which may already
        // lie past the logical line.
        at = found->end - 1;
    }
    return true;
}

MethodKeywordScanner::KeywordStyle MethodKeywordScanner::getNextSegment(int offset,
                                                                        int& length) const {
    const QString& t = text();
    const int size = static_cast<int>(t.size());
    if (offset < 0 || offset >= size) {
        length = 0;
        return pastEnd;
    }
    KeywordStyle style = plainText;
    int end = size;
    if (const Comment* found = commentAt(offset); found && found->start <= offset) {
        style = comment;
        end = found->end;
    } else {
        const auto next = std::partition_point(keywords_.begin(), keywords_.end(),
                                               [offset](const Span& k) { return k.end <= offset; });
        if (next != keywords_.end() && next->start <= offset) {
            style = keyword;
            end = next->end;
        } else {
            if (next != keywords_.end())
                end = next->start;
            // Plain text, strings included, runs to the nearer of the next keyword and the next
            // comment. With a keyword at 2 to 5, offset 0 and length -1 give plain text of length
            // 2.
            const auto comment =
                std::partition_point(comments_.begin(), comments_.end(),
                                     [offset](const Comment& c) { return c.start <= offset; });
            if (comment != comments_.end())
                end = std::min(end, comment->start);
        }
    }
    length = length < 0 ? end - offset : std::min(length, end - offset);
    return style;
}

void MethodKeywordScanner::keywordsIn(int from, int to, std::vector<Span>& found) const {
    refresh();
    found.clear();
    const int size = static_cast<int>(text_.size());
    to = std::clamp(to, 0, size);
    from = std::clamp(from, 0, to);
    // Strings and comments are told from the row's start on.
    const int start = rowStart(from);
    scan(start, to, found, nullptr);
    // Scanning from the row start also yields keywords before `from`; one that straddles `from` is
    // dropped with them.
    std::erase_if(found, [from](const Span& k) { return k.start < from; });
}

QStringView MethodKeywordScanner::getNextKeywordInLine(int& position, int limit,
                                                       SearchDirection direction) {
    // A new scan collects all its keywords at once, and continuing calls hand them out one by one
    // without reading `position`. They count on the text being unchanged since the scan began.
    if (direction == forwardScan) {
        keywordsIn(position, limit < 0 ? getEndOfContinuedLine(position) : limit, scanned_);
        next_ = 0;
        backward_ = false;
    } else if (direction != continueScan) {
        // A backward scan ignores `limit`: it covers the logical line up to `position` and is read
        // from its last keyword to its first.
        keywordsIn(getBeginOfContinuedLine(position), position, scanned_);
        next_ = 0;
        backward_ = true;
    }
    if (next_ >= scanned_.size())
        return {};
    const Span found = scanned_[backward_ ? scanned_.size() - 1 - next_ : next_];
    ++next_;
    position = found.start;
    return wordAt(found);
}

int MethodKeywordScanner::getPreviousKeywordInText(QStringView word, int offset) const {
    const std::vector<Span>& all = keywords();
    // A keyword that ends exactly at the offset counts as before it; one that reaches beyond does
    // not.
    const auto after = std::partition_point(all.begin(), all.end(),
                                            [offset](const Span& k) { return k.end <= offset; });
    if (after == all.begin())
        return -1;
    const Span before = *std::prev(after);
    return wordAt(before).compare(word, Qt::CaseInsensitive) == 0 ? before.start : -1;
}
