/*
 * Works out, from the keywords and parentheses of a logical line, which earlier row it lines up
 * with and how many columns the lines after it move, and turns that into white space in the
 * document. calculate yields the pair (reference, delta), with handleOpener adding columns and
 * handleCloser searching back for the matching opener. buildIndentionString combines the pair for
 * a single row and the row after it, reformat carries it from line to line over a range. Each
 * calculation overwrites lineBegin_, lineEnd_ and lineKeywords_, which keywordBefore, whenPasses
 * and handleCloser read, so these helpers are meaningful only for the line calculated last.
 */
#include "KorvantUI/methodeditor/MethodIndentation.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <span>
#include <string_view>

namespace {

using Words = std::span<const std::u16string_view>;

bool same(QStringView text, std::u16string_view word) {
    return text.compare(QStringView(word.data(), static_cast<qsizetype>(word.size())),
                        Qt::CaseInsensitive) == 0;
}

// A word that moves the lines after it to the right. An amount other than 0 counts only in the old
// syntax, see amountOf.
struct Opener {
    std::u16string_view word;
    // Columns; 0: one level.
    int amount;
};

} // namespace

// A word that ends what an earlier word began. A word can stand in both tables of a syntax: "else"
// ends the branch before it and opens its own.
struct MethodIndentation::Closer {
    std::u16string_view word;
    // The openers it lines up with.
    Words matches;

    bool matched(QStringView text) const {
        return std::any_of(matches.begin(), matches.end(),
                           [text](std::u16string_view m) { return same(text, m); });
    }
};

// The tables are searched from the top and the first row with the word wins, ignoring case; a null
// result means that the word plays no such part in this syntax.
struct MethodIndentation::Syntax {
    bool newSyntax;
    std::span<const Opener> openers;
    std::span<const Closer> closers;

    const Opener* opener(QStringView word) const {
        for (const Opener& row : openers)
            if (same(word, row.word))
                return &row;
        return nullptr;
    }
    const Closer* closer(QStringView word) const {
        for (const Closer& row : closers)
            if (same(word, row.word))
                return &row;
        return nullptr;
    }
    // A closer that waits on the stack for its own opener; the new syntax's "then" looks on its
    // own line only.
    const Closer* pendingCloser(QStringView word) const {
        return newSyntax && same(word, u"then") ? nullptr : closer(word);
    }
};

namespace {

using Closer = MethodIndentation::Closer;

constexpr Opener newOpeners[] = {{u"else", 0},  {u"if", 0},   {u"elseif", 0},
                                 {u"while", 0}, {u"for", 0},  {u"then", 0},
                                 {u"when", 0},  {u"case", 0}, {u"repeat", 0}};
constexpr std::u16string_view newElse[] = {u"if", u"elseif", u"when", u"case"};
constexpr std::u16string_view newElseif[] = {u"if", u"elseif"};
// "switch" is no opener, so amountOf gives 0 for it: an "end" on the same line takes nothing off,
// but one that starts a later line still lines up with the "switch".
constexpr std::u16string_view newEnd[] = {u"while", u"if", u"else", u"elseif", u"case", u"switch"};
constexpr std::u16string_view newNext[] = {u"for"};
constexpr std::u16string_view newThen[] = {u"when"};
constexpr std::u16string_view newUntil[] = {u"repeat"};
constexpr std::u16string_view newCase[] = {u"case", u"switch"};
const Closer newClosers[] = {
    {u"else", newElse}, {u"elseif", newElseif}, {u"end", newEnd},   {u"next", newNext},
    {u"then", newThen}, {u"until", newUntil},   {u"case", newCase},
};

// The fixed amounts are the length of the word and one blank, so that the further rows of a
// condition line up with its start: 6 for "while ", 3 for "if ". The "then" or "loop" that ends
// the condition takes them off again and leaves its own level.
constexpr Opener oldOpeners[] = {{u"do", 0},   {u"else", 0},   {u"from", 0},  {u"is", 0},
                                 {u"loop", 0}, {u"then", 0},   {u"when", 0},  {u"repeat", 0},
                                 {u"if", 3},   {u"elseif", 7}, {u"while", 6}, {u"for", 4}};
constexpr std::u16string_view oldDo[] = {u"is"};
constexpr std::u16string_view oldElse[] = {u"then", u"elseif"};
constexpr std::u16string_view oldElseif[] = {u"then"};
constexpr std::u16string_view oldEnd[] = {u"do", u"loop", u"then", u"else", u"elseif", u"inspect"};
constexpr std::u16string_view oldNext[] = {u"loop"};
// "until" is itself a closer, so a "loop" that meets an "until" inside a row goes on searching for
// the "from" or "repeat" in front of it.
constexpr std::u16string_view oldLoop[] = {u"until", u"while", u"for"};
constexpr std::u16string_view oldThen[] = {u"if", u"elseif", u"when"};
constexpr std::u16string_view oldUntil[] = {u"from", u"repeat"};
constexpr std::u16string_view oldWhen[] = {u"inspect", u"then"};
const Closer oldClosers[] = {
    {u"do", oldDo},     {u"else", oldElse},   {u"elseif", oldElseif},
    {u"end", oldEnd},   {u"next", oldNext},   {u"loop", oldLoop},
    {u"then", oldThen}, {u"until", oldUntil}, {u"when", oldWhen},
};

// The flag has to agree with the tables beside it: it decides in amountOf whether fixed columns
// count, and how "then", "else" and "when" are treated.
const MethodIndentation::Syntax newSyntaxTables{true, newOpeners, newClosers};
const MethodIndentation::Syntax oldSyntaxTables{false, oldOpeners, oldClosers};

// The columns of the old syntax's parameter list: its first and last row, and those between.
constexpr int parameterListColumn = 4;

} // namespace

// Only a reference to the document is kept, so the document has to outlive this object.
MethodIndentation::MethodIndentation(QTextDocument& document)
    : document_(document), scanner_(document) {}

// At least 1, because getLineIndents divides by it.
void MethodIndentation::setIndentSize(int size) {
    indentSize_ = std::max(size, 1);
}

// At least 1, because the rounding and the tab stops divide by it.
void MethodIndentation::setTabSize(int size) {
    tabSize_ = std::max(size, 1);
    // The kept indentation counted its tabs in the former size.
    indentionColumns_ = -1;
}

// The tab stop at or before the column: with tabs of 4, 7 gives 4 and 8 stays 8. Negative columns
// become 0 first, as the remainder of a negative number would be negative too.
int MethodIndentation::roundDown(int columns) const {
    columns = std::max(columns, 0);
    return columns - columns % tabSize_;
}

int MethodIndentation::getLineIndentChars(int offset) const {
    return scanner_.firstNonBlank(offset) - scanner_.rowStart(offset);
}

// A tab goes to the next multiple of the tab size, however many blanks precede it: with tabs of 4,
// a blank and a tab give 4 columns, not 5.
int MethodIndentation::getLineIndentColumns(int offset) const {
    const QString& text = scanner_.text();
    int columns = 0;
    for (int at = scanner_.rowStart(offset), end = scanner_.firstNonBlank(offset); at < end; ++at)
        columns = text[at] == u'\t' ? (columns / tabSize_ + 1) * tabSize_ : columns + 1;
    return columns;
}

// Whole levels only: 7 columns with a step of 4 are one level.
int MethodIndentation::getLineIndents(int offset) const {
    return getLineIndentColumns(offset) / indentSize_;
}

// The calculation

void MethodIndentation::calcIndentLevel(int end, int& reference, int& delta) {
    calculate(end, oldSyntaxTables, reference, delta);
}

void MethodIndentation::calcIndentLevelV2(int end, int& reference, int& delta) {
    if (!scanner_.newSyntax()) {
        calcIndentLevel(end, reference, delta);
        return;
    }
    calculate(end, newSyntaxTables, reference, delta);
}

// For "if a then" in the old syntax with a step of 4, "if" adds 3, "then" adds 4 and, as the
// closer of "if", takes the 3 off again: delta is 4. Keywords behind `end` don't count, so a line
// broken in the middle is judged by the part before the break.
void MethodIndentation::calculate(int end, const Syntax& syntax, int& reference, int& delta) {
    reference = -1;
    delta = 0;
    end = std::clamp(end, 0, static_cast<int>(scanner_.text().size()));
    lineBegin_ = scanner_.getBeginOfContinuedLine(end);
    lineEnd_ = end;
    scanner_.keywordsIn(lineBegin_, lineEnd_, lineKeywords_);
    // What the latest opener added; handleCloser needs it to take back exactly that when the
    // search passes through an opener on the same line.
    int lastAmount = 0;
    for (std::size_t at = 0; at < lineKeywords_.size(); ++at) {
        const QStringView word = scanner_.wordAt(lineKeywords_[at]);
        // The opener goes first: a word that is both adds its own amount before its closer part
        // looks for the word it ends.
        if (syntax.opener(word))
            handleOpener(syntax, at, delta, lastAmount);
        if (const Closer* closer = syntax.closer(word))
            handleCloser(syntax, at, *closer, reference, delta, lastAmount);
    }
    delta += parenthesesDelta(end);
}

// Words that are no openers, such as "inspect" or "until" in the old syntax, give 0, so that
// handleCloser can subtract the result for whatever word it has matched.
int MethodIndentation::amountOf(const Syntax& syntax, QStringView word) const {
    const Opener* opener = syntax.opener(word);
    if (!opener)
        return 0;
    return syntax.newSyntax || opener->amount == 0 ? indentSize_ : opener->amount;
}

// Both lists are searched by halving, which relies on the keywords being in text order. The result
// points into one of these lists and is null at the start of the text, a case isWord accepts.
const MethodKeywordScanner::Span* MethodIndentation::keywordBefore(int position) const {
    const auto before = [position](const Span& k) { return k.end <= position; };
    if (position > lineBegin_) {
        const auto local = std::partition_point(lineKeywords_.begin(), lineKeywords_.end(), before);
        if (local != lineKeywords_.begin())
            return &*std::prev(local);
        // Nothing precedes the position on the line itself, so the search goes on among the
        // keywords that end before the line.
        position = lineBegin_;
    }
    const std::vector<Span>& all = scanner_.keywords();
    const auto earlier = std::partition_point(
        all.begin(), all.end(), [position](const Span& k) { return k.end <= position; });
    return earlier == all.begin() ? nullptr : &*std::prev(earlier);
}

bool MethodIndentation::isWord(const Span* span, QStringView word) const {
    return span && scanner_.wordAt(*span).compare(word, Qt::CaseInsensitive) == 0;
}

bool MethodIndentation::firstWordOfRow(const Span& span) const {
    return scanner_.firstNonBlank(span.start) == span.start;
}

// Decides whether a "when" indents by a level or by the place of its words. "when 12 then" and
// "when 1, 2 then" pass, the latter at its first comma; "when x then" does not, because the scan
// stops at the x.
bool MethodIndentation::whenPasses(const Span& when) const {
    const QString& text = scanner_.text();
    const int size = static_cast<int>(text.size());
    // Behind the four letters of "when".
    int at = when.start + 4;
    const auto skipSpace = [&] {
        while (at < size && text[at].isSpace())
            ++at;
    };
    skipSpace();
    if (at < size && text[at] == u'\u00AB')
        return true;
    if (at < size && text[at] == u'"') {
        // A string without a closing quote runs to the end of the text, so neither "," nor "then"
        // can follow and the value doesn't pass.
        const qsizetype close = text.indexOf(u'"', at + 1);
        at = close < 0 ? size : static_cast<int>(close) + 1;
    } else {
        while (at < size && (text[at].isDigit() || text[at] == u'-' || text[at] == u'.'))
            ++at;
    }
    skipSpace();
    // The value runs beyond the part of the line being calculated, so what follows it must not
    // count.
    if (at > lineEnd_)
        return false;
    return (at < size && text[at] == u',') ||
           QStringView(text).mid(at, 4).compare(u"then", Qt::CaseInsensitive) == 0;
}

// Adds the amount of one opener to delta. "then", "else" and "when" need the keywords before them,
// because in a "when" branch the value decides how far the next rows move; the other openers
// simply add their amount.
void MethodIndentation::handleOpener(const Syntax& syntax, std::size_t at, int& delta,
                                     int& lastAmount) {
    const Span word = lineKeywords_[at];
    const QStringView text = scanner_.wordAt(word);
    const int amount = amountOf(syntax, text);
    const auto add = [&] {
        delta += amount;
        lastAmount = amount;
    };
    // In the new syntax a "then" without a "when" directly before it adds nothing: the "if" has
    // already added the level, so "if a then" still comes to one level.
    if (text.compare(u"then", Qt::CaseInsensitive) == 0) {
        const Span* before = keywordBefore(word.start);
        if (isWord(before, u"when"))
            handleWhen(*before, word, false, amount, delta, lastAmount);
        else if (!syntax.newSyntax)
            add();
        return;
    }
    if (text.compare(u"else", Qt::CaseInsensitive) == 0) {
        const Span* before = keywordBefore(word.start);
        // In the old syntax the "else" belongs to a "when" if the two keywords before it are
        // "when" and "then"; any other "else" is a plain opener.
        if (!syntax.newSyntax) {
            const Span* when = isWord(before, u"then") ? keywordBefore(before->start) : nullptr;
            if (isWord(when, u"when"))
                handleWhen(*when, word, true, amount, delta, lastAmount);
            else
                add();
            return;
        }
        if (!isWord(before, u"when")) {
            add();
            return;
        }
        // The else of a when that follows a further when belongs to that one.
        if (const Span* further = keywordBefore(before->start); isWord(further, u"when"))
            handleWhen(*further, word, true, amount, delta, lastAmount);
        return;
    }
    if (text.compare(u"when", Qt::CaseInsensitive) == 0) {
        handleWhen(word, word, false, amount, delta, lastAmount);
        return;
    }
    add();
}

// A passing value adds the amount; otherwise delta is replaced, not increased, which drops what
// earlier words of the line gave. For "when abc then" the "then" starts 9 characters behind the
// row's first word, so delta becomes 9. For an "else" it is the distance from its row to that of
// the "when".
void MethodIndentation::handleWhen(Span when, Span word, bool isElse, int amount, int& delta,
                                   int& lastAmount) {
    if (whenPasses(when)) {
        delta += amount;
        lastAmount = amount;
        return;
    }
    // A value that is no constant: the rows after it line up with it.
    if (isElse)
        delta = getLineIndentColumns(when.start) - getLineIndentColumns(word.start);
    else
        delta = word.start - scanner_.firstNonBlank(word.start);
    // These columns belong to no opener, so a closer that passes through the word must have
    // nothing to take back.
    lastAmount = 0;
}

// Walks back over the keywords, first those of the line, then those before it, until one matches.
// An opener on an earlier line becomes the reference when the closer starts its line; otherwise
// its amount comes off delta, unless the search was retargeted. When nothing matches, reference
// stays as it was.
void MethodIndentation::handleCloser(const Syntax& syntax, std::size_t at, const Closer& own,
                                     int& reference, int& delta, int lastAmount) {
    const Span closer = lineKeywords_[at];
    const bool lineOnly =
        syntax.newSyntax && scanner_.wordAt(closer).compare(u"then", Qt::CaseInsensitive) == 0;
    const std::vector<Span>& all = scanner_.keywords();
    const auto earlier = std::partition_point(
        all.begin(), all.end(), [this](const Span& k) { return k.end <= lineBegin_; });
    std::size_t onLine = at;
    std::size_t before = lineOnly ? 0 : static_cast<std::size_t>(earlier - all.begin());
    const Closer* target = &own;
    bool retargeted = false;
    pending_.clear();
    while (onLine > 0 || before > 0) {
        const bool onL = onLine > 0;
        const Span word = onL ? lineKeywords_[--onLine] : all[--before];
        const QStringView text = scanner_.wordAt(word);
        // A reference, so that the assignment below replaces either the closer searched for or the
        // innermost waiting one. A push_back may invalidate it, which is why the loop goes
        // straight on after each.
        const Closer*& current = pending_.empty() ? target : pending_.back();
        // Closers met on the way belong to inner statements and wait on the stack. In "while a",
        // "if b then", "end", "end", each on its own row, the last "end" meets the inner one
        // first; that takes the "if", and only then is the "while" matched.
        if (!current->matched(text)) {
            if (const Closer* waiting = syntax.pendingCloser(text))
                pending_.push_back(waiting);
            continue;
        }
        // A then or else of a when whose value is no constant closes nothing.
        const Span* when = nullptr;
        if (text.compare(u"then", Qt::CaseInsensitive) == 0) {
            when = keywordBefore(word.start);
        } else if (text.compare(u"else", Qt::CaseInsensitive) == 0) {
            const Span* then = keywordBefore(word.start);
            when = isWord(then, u"then") ? keywordBefore(then->start) : nullptr;
        } else if (!syntax.newSyntax && text.compare(u"when", Qt::CaseInsensitive) == 0) {
            when = &word;
        }
        // Such rows follow the place of a value instead of a level, so the search ends with
        // reference and delta as they are.
        if (isWord(when, u"when") && !whenPasses(*when))
            return;
        const Closer* itself = syntax.closer(text);
        // A match inside a row is not where its statement starts, so the search goes on for the
        // word it closes in turn: an "end" that meets the "then" of "if a then" in the old syntax
        // goes on to the "if" and lines up with that.
        if (itself && !firstWordOfRow(word)) {
            current = itself;
            // In "if a then b end" of the old syntax delta is 4 when the "end" is reached, all of
            // it from "then". It comes off here, once, and since the search is now retargeted the
            // "if" takes off nothing more.
            if (!retargeted && onL && syntax.opener(text))
                delta -= lastAmount;
            retargeted = true;
            continue;
        }
        // The innermost waiting closer has found its opener. If that word is a closer too, as an
        // "else" at the start of its row, it waits for its own opener in its place.
        if (!pending_.empty()) {
            pending_.pop_back();
            if (const Closer* waiting = syntax.pendingCloser(text))
                pending_.push_back(waiting);
            continue;
        }
        if (!onL && closer.start == scanner_.firstNonBlank(lineBegin_))
            reference = word.start;
        else if (!retargeted)
            delta -= amountOf(syntax, text);
        return;
    }
}

// Looks at the first row of the logical line only. The difference counts as one level however
// large it is: "f(g(" moves the next line by one level, not two. Parentheses in strings and
// comments don't count.
int MethodIndentation::parenthesesDelta(int end) const {
    const QString& text = scanner_.text();
    const int rowEnd = scanner_.rowEnd(lineBegin_);
    const int limit = std::min(rowEnd, end);
    int open = 0;
    int close = 0;
    bool inString = false;
    for (int at = lineBegin_; at < limit; ++at) {
        const QChar c = text[at];
        // Tested before the string, so that an escaped quote doesn't end it. A backslash with only
        // white space behind it continues the row and ends the count; any other one hides the
        // character after it.
        if (c == u'\\') {
            if (QStringView(text).mid(at + 1, rowEnd - at - 1).trimmed().isEmpty())
                break;
            ++at;
            continue;
        }
        if (inString) {
            inString = c != u'"';
            continue;
        }
        const QStringView rest = QStringView(text).mid(at, 2);
        if (rest == u"--" || (scanner_.newSyntax() && rest == u"//"))
            break;
        if (c == u'"')
            inString = true;
        else if (c == u'(')
            ++open;
        else if (c == u')')
            ++close;
    }
    return open > close ? indentSize_ : close > open ? -indentSize_ : 0;
}

// The indentation strings

const QString& MethodIndentation::createIndention(int columns) {
    columns = std::max(columns, 0);
    if (columns == indentionColumns_ && keepTabs_ == indentionTabs_)
        return indention_;
    indentionColumns_ = columns;
    indentionTabs_ = keepTabs_;
    const int tabs = keepTabs_ ? columns / tabSize_ : 0;
    const int blanks = keepTabs_ ? columns % tabSize_ : columns;
    const int length = tabs + blanks;
    // Room grows in steps of 128 characters, so that a slightly longer indentation rarely needs
    // new memory.
    if (indention_.capacity() < length)
        indention_.reserve((length / 128 + 1) * 128);
    indention_.resize(length);
    std::fill(indention_.begin(), indention_.begin() + tabs, u'\t');
    std::fill(indention_.begin() + tabs, indention_.end(), u' ');
    return indention_;
}

int MethodIndentation::previousLine(int begin, MethodKeywordScanner::LineComments allowed) const {
    while (begin > 0) {
        // One before the start of a line is the line break of the row above, hence a place in the
        // logical line before.
        begin = scanner_.getBeginOfContinuedLine(begin - 1);
        if (!scanner_.isEmptyLine(begin, allowed))
            return begin;
    }
    return -1;
}

// The base is, in this order, the row's own column for a continuation, the column of the opener it
// closes, or the line above with its delta. A row below "if a then" at column 4 gets 8 with a step
// of 4. The delta of the row itself only moves the next one.
int MethodIndentation::buildIndentionString(int offset, bool keepEmpty, QString& current,
                                            QString& next) {
    offset = std::clamp(offset, 0, static_cast<int>(scanner_.text().size()));
    int reference = -1;
    int delta = 0;
    calcIndentLevelV2(offset, reference, delta);
    // Kept now, because the calculation of the previous line below sets lineBegin_ anew.
    const int begin = lineBegin_;
    const bool continuation = scanner_.rowStart(offset) != begin;
    // A row that continues a statement keeps its own indentation.
    int indent = 0;
    if (continuation) {
        indent = getLineIndentColumns(offset);
    } else if (reference >= 0) {
        indent = getLineIndentColumns(reference);
    } else if (const int previous =
                   previousLine(begin, MethodKeywordScanner::LineComments::anywhere);
               previous >= 0) {
        int previousReference = -1;
        int previousDelta = 0;
        // The previous line may be a closer itself; then its opener's column counts, not the one
        // it stands at now.
        calcIndentLevelV2(scanner_.getEndOfContinuedLine(previous), previousReference,
                          previousDelta);
        indent = getLineIndentColumns(previousReference >= 0 ? previousReference : previous) +
                 previousDelta;
    }
    // Indentations go to the tab stop before them, except inside a block comment; a row that
    // continues a statement stays where it was put. What the line adds on top (one level, the
    // columns of an old condition, or those up to a value it lines up with) stays exact.
    const bool exact = scanner_.inBlockComment(offset);
    const auto rounded = [&](int columns) {
        return exact ? std::max(columns, 0) : roundDown(columns);
    };
    if (!continuation)
        indent = rounded(indent);
    const int nextIndent =
        std::max((continuation ? rounded(getLineIndentColumns(begin)) : indent) + delta, 0);
    // Comes after nextIndent is fixed, so that keeping an empty row's white space doesn't change
    // the row that follows.
    if (keepEmpty && scanner_.isEmptyLine(offset, false))
        indent = getLineIndentColumns(offset);
    // Copied, as the indentation of the next row goes into the same buffer.
    current = createIndention(indent);
    int flags = currentSet;
    next.clear();
    // Column 0 needs no white space, so `next` stays empty and its flag unset.
    if (nextIndent >= 1) {
        next = createIndention(nextIndent);
        flags |= nextSet;
    }
    return flags;
}

// Only the leading white space is replaced, never the text behind it, so a caller can move its
// offsets by the returned difference, which is negative when the row gets shorter.
int MethodIndentation::applyIndention(int offset, const QString& indention) {
    const int start = scanner_.rowStart(offset);
    const int present = getLineIndentChars(start);
    if (present == indention.size())
        return 0;
    QTextCursor edit(&document_);
    edit.setPosition(start);
    edit.setPosition(start + present, QTextCursor::KeepAnchor);
    edit.insertText(indention);
    return static_cast<int>(indention.size()) - present;
}

QString MethodIndentation::insertNewLineString(int& offset) {
    offset = std::clamp(offset, 0, static_cast<int>(scanner_.text().size()));
    const int start = scanner_.rowStart(offset);
    // At the start of a row the break only pushes the row down, so neither row is indented.
    if (offset == start)
        return QStringLiteral("\n");
    // A statement continued on the next row keeps the row's own indentation.
    if (scanner_.newSyntax() && !scanner_.endsWith(offset, u';') &&
        scanner_.endsWith(offset, u'\\'))
        return u'\n' + scanner_.text().mid(start, getLineIndentChars(start));
    QString current;
    QString next;
    const int flags = buildIndentionString(offset, true, current, next);
    // Read before the row changes: it tells whether the offset stood in the text or in the white
    // space.
    const int firstNonBlank = scanner_.firstNonBlank(start);
    const int change = applyIndention(offset, current);
    // An offset in the text moves with it: when three blanks become one tab, offset 10 becomes 8.
    // One inside the old white space stays, but not beyond the end of the new.
    offset = offset >= firstNonBlank ? offset + change
                                     : std::min(offset, start + static_cast<int>(current.size()));
    return u'\n' + ((flags & nextSet) ? next : QString());
}

int MethodIndentation::reindentRow(int offset) {
    if (scanner_.continuesRowBefore(offset))
        return 0;
    QString current;
    QString next;
    // An empty row is not exempt here: it receives the calculated indentation too.
    buildIndentionString(offset, false, current, next);
    return applyIndention(offset, current);
}

// Reformatting

int MethodIndentation::reformat(int start, int last) {
    using LineComments = MethodKeywordScanner::LineComments;
    const int size = static_cast<int>(scanner_.text().size());
    start = std::clamp(start, 0, size);
    last = std::clamp(last, start, size);
    struct Row {
        int start;
        int indent;
        // The present indentation, taken before any row changes.
        int presentChars;
        int presentColumns;
        bool exact; // starts inside a block comment
    };
    std::vector<Row> rows;
    // A range that starts inside a continued line takes in that line from its first row.
    int row = scanner_.rowStart(scanner_.getBeginOfContinuedLine(start));
    const int lastRow = scanner_.rowStart(last);
    const auto present = [this](int at) { return getLineIndentColumns(at); };
    const auto assign = [&](int at, int indent) {
        rows.push_back({at, std::max(indent, 0), getLineIndentChars(at), present(at),
                        scanner_.inBlockComment(at)});
    };
    if (!scanner_.newSyntax()) {
        if (scanner_.inBlockComment(start)) {
            // A range that starts in a comment starts after it.
            int length = -1;
            scanner_.getNextSegment(start, length);
            row = scanner_.rowEnd(start + length) + 1;
        }
        const QString& text = scanner_.text();
        const int opening = scanner_.firstNonBlank(row);
        if (row <= lastRow && opening < size && text[opening] == u'(') {
            // The parameter list of a method: its rows at their own columns.
            for (bool head = true; row <= lastRow && row < size; head = false) {
                const int at = scanner_.firstNonBlank(row);
                const bool closes = at < size && text[at] == u')';
                // The row with the opening parenthesis and one that starts with ")" go to column
                // 0, the others to the list's column. The list ends with the first row that
                // contains a ")".
                assign(row, head || closes ? 0 : parameterListColumn);
                const int end = scanner_.rowEnd(row);
                const bool done = QStringView(text).mid(row, end - row).contains(u')');
                row = end + 1;
                if (done)
                    break;
            }
        }
    }
    // The first rows of the logical lines calculated so far, in order, with their new indents.
    std::vector<std::pair<int, int>> assigned;
    // The column the next line gets unless it closes something: the new indentation of the line
    // before plus its delta. It may turn negative and is limited where it is used.
    int running = 0;
    bool first = true;
    while (row <= lastRow && row <= size) {
        const int begin = row;
        const int end = scanner_.getEndOfContinuedLine(begin);
        const bool multiRow = end > scanner_.rowEnd(begin);
        // An empty line keeps its column, rounded to a tab stop, and leaves `running` alone, so
        // the line after it is indented as if the empty one weren't there. The first line is
        // always calculated, since `running` has no value to offer yet.
        if (!first && scanner_.isEmptyLine(begin, LineComments::firstColumn)) {
            assign(begin, roundDown(present(begin)));
        } else {
            int reference = -1;
            int delta = 0;
            calcIndentLevelV2(end, reference, delta);
            int indent = running;
            if (reference >= 0) {
                const int referenceRow = scanner_.rowStart(reference);
                indent = roundDown(present(referenceRow));
                // A closer lines up with the new place of an opener in the range.
                const auto moved = std::lower_bound(
                    assigned.begin(), assigned.end(), referenceRow,
                    [](const std::pair<int, int>& a, int row) { return a.first < row; });
                if (moved != assigned.end() && moved->first == referenceRow)
                    indent = moved->second;
            } else if (first) {
                // The first line has no calculated line above it: it keeps its rounded column if
                // the range starts behind its beginning, and otherwise builds on the nearest line
                // above the range.
                const int previous =
                    start > begin ? -1 : previousLine(begin, LineComments::firstColumn);
                if (start > begin)
                    indent = roundDown(present(begin));
                else if (previous < 0)
                    indent = 0;
                else {
                    int previousReference = -1;
                    int previousDelta = 0;
                    calcIndentLevelV2(scanner_.getEndOfContinuedLine(previous), previousReference,
                                      previousDelta);
                    const int base = scanner_.startsLikeContinuation(begin) ? begin : previous;
                    indent = roundDown(present(base)) + previousDelta;
                }
            }
            indent = std::max(indent, 0);
            if (multiRow)
                indent = roundDown(indent);
            assign(begin, indent);
            assigned.emplace_back(begin, indent);
            running = indent + delta;
            first = false;
        }
        row = end + 1;
    }
    // Applied from the last row up, so that the rows above keep their offsets meanwhile; the
    // text is not read again in between.
    QTextCursor step(&document_);
    // All edits up to endEditBlock form one step for undo.
    step.beginEditBlock();
    int change = 0;
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        // A row inside a block comment keeps the columns beyond its tab stop: at column 7 with
        // tabs of 4, 3 are added to the 4 it was assigned, so the comment's inner alignment stays.
        const int extra = at->exact ? at->presentColumns - roundDown(at->presentColumns) : 0;
        const QString& indention = createIndention(at->indent + extra);
        // White space of the same length is left as it is, without an edit.
        if (indention.size() == at->presentChars)
            continue;
        step.setPosition(at->start);
        step.setPosition(at->start + at->presentChars, QTextCursor::KeepAnchor);
        step.insertText(indention);
        change += static_cast<int>(indention.size()) - at->presentChars;
    }
    step.endEditBlock();
    return change;
}
