/*
 * Colours a method text one line at a time: Qt calls highlightBlock, which first finishes a block
 * comment carried over from the line before, then looks at each position for a block row and,
 * where none starts, for a word to look up in wordGroups_. That table is built by loadWords from
 * the colour groups of the current syntax and from the core's word lists, which all highlighters
 * of the process share. Changing the syntax, the inherited state or the words therefore ends in a
 * rehighlight of the document.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlHighlighter.h"

#include "KorvantBase/MethodSyntaxTables.h"

#include <QMap>
#include <QStringList>

namespace {

using MethodSyntax::Syntaxes;

QColor toColor(MethodSyntax::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The core's lists of names by list number, filled by the first editor.
QMap<int, QStringList>& coreWords() {
    static QMap<int, QStringList> words;
    return words;
}

// The state Qt keeps for a line that ends inside a block comment. Other lines get 0, and Qt
// reports -1 as the state before the first line.
constexpr int insideBlockComment = 1;

bool usedBy(Syntaxes syntaxes, bool newSyntax) {
    return syntaxes & (newSyntax ? MethodSyntax::newOnly : MethodSyntax::oldOnly);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

CMethodEditCtrlHighlighter::CMethodEditCtrlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
    loadWords();
}

// Replaces the list of that number. Existing highlighters keep their wordGroups_ until
// reloadWords() or a change of syntax builds it again.
void CMethodEditCtrlHighlighter::addCoreWords(int coreList, const QStringList& words) {
    coreWords()[coreList] = words;
}

bool CMethodEditCtrlHighlighter::setSyntax(bool newSyntax) {
    // The constructor has already loaded the words, so asking a fresh highlighter for the new
    // syntax, its default, returns false without a rehighlight.
    if (loaded_ && newSyntax == newSyntax_)
        return false;
    newSyntax_ = newSyntax;
    loadWords();
    rehighlight();
    return true;
}

void CMethodEditCtrlHighlighter::setInherited(bool inherited) {
    if (inherited == inherited_)
        return;
    inherited_ = inherited;
    rehighlight();
}

void CMethodEditCtrlHighlighter::reloadWords() {
    loadWords();
    rehighlight();
}

void CMethodEditCtrlHighlighter::loadWords() {
    wordGroups_.clear();
    const auto groups = MethodSyntax::colorGroups();
    for (int index = 0; index < static_cast<int>(groups.size()); ++index) {
        const MethodSyntax::ColorGroup& group = groups[static_cast<std::size_t>(index)];
        // Table words are stored as written but looked up in upper case, so the table must hold
        // them in upper case. A table word found in two groups takes the later one.
        for (const MethodSyntax::Word& word : group.words)
            if (usedBy(word.syntaxes, newSyntax_))
                wordGroups_.insert(QString::fromLatin1(word.text), index);
        // List number 0 means the group has no core words, and a list not yet added counts as
        // empty. Core words only fill gaps: a word that already has a group keeps it.
        if (group.coreList != 0)
            for (const QString& word : coreWords().value(group.coreList))
                if (!wordGroups_.contains(word.toUpper()))
                    wordGroups_.insert(word.toUpper(), index);
    }
    loaded_ = true;
}

QColor CMethodEditCtrlHighlighter::wordColor(const QString& word) const {
    auto found = wordGroups_.find(word.toUpper());
    if (found == wordGroups_.end())
        return {};
    const MethodSyntax::ColorGroup& group =
        MethodSyntax::colorGroups()[static_cast<std::size_t>(found.value())];
    return toColor(inherited_ ? group.inherited : group.color);
}

void CMethodEditCtrlHighlighter::highlightBlock(const QString& text) {
    const qsizetype length = text.size();
    // The pale colour goes under the whole line first; the formats set further down replace it
    // where a row or word has its own.
    if (inherited_)
        setFormat(0, static_cast<int>(length), toColor(MethodSyntax::inheritedText));
    const auto rows = MethodSyntax::blockRows();
    // The first row must be the block comment, because a line that continues one is finished with
    // this row's closer and colour.
    const MethodSyntax::BlockRow& blockComment = rows.front();
    auto colourOf = [this](const MethodSyntax::BlockRow& row) {
        return toColor(inherited_ ? row.inherited : row.color);
    };
    setCurrentBlockState(0);
    qsizetype at = 0;
    if (previousBlockState() == insideBlockComment) {
        const qsizetype close = text.indexOf(QString::fromUtf16(blockComment.closer));
        // The closer counts as two characters: found at 5, it ends the comment at 7, where the
        // normal scan takes over.
        const qsizetype end = close < 0 ? length : close + 2;
        setFormat(0, static_cast<int>(end), colourOf(blockComment));
        if (close < 0) {
            setCurrentBlockState(insideBlockComment);
            return;
        }
        at = end;
    }
    while (at < length) {
        bool matched = false;
        // Rows are tried in table order and the first match wins. They come before words, so a
        // keyword inside a string or comment is never looked up.
        for (const MethodSyntax::BlockRow& row : rows) {
            if (!usedBy(row.syntaxes, newSyntax_))
                continue;
            const QString opener = QString::fromUtf16(row.opener);
            if (QStringView(text).mid(at, opener.size()) != opener)
                continue;
            qsizetype end = length;
            if (row.closer) {
                const QString closer = QString::fromUtf16(row.closer);
                qsizetype look = at + opener.size();
                qsizetype close = -1;
                for (; look < length; ++look) {
                    // An escaped backslash or quote is stepped over as a pair. In "a\"b" the quote
                    // at 3 is skipped and the one at 5 closes, giving an end of 6.
                    if (text[look] == u'\\' && look + 1 < length &&
                        (text[look + 1] == u'\\' || text[look + 1] == u'"')) {
                        ++look;
                        continue;
                    }
                    if (QStringView(text).mid(look, closer.size()) == closer) {
                        close = look;
                        break;
                    }
                }
                // Without a closer on this line the colour runs to the line's end; only a row that
                // spans lines hands the open state to the next line.
                if (close >= 0)
                    end = close + closer.size();
                else if (row.spansLines)
                    setCurrentBlockState(insideBlockComment);
            }
            setFormat(static_cast<int>(at), static_cast<int>(end - at), colourOf(row));
            at = end;
            matched = true;
            break;
        }
        if (matched)
            continue;
        const QChar c = text[at];
        if (c == u'&' && newSyntax_) {
            setFormat(static_cast<int>(at), 1, wordColor(QStringLiteral("&")));
            ++at;
            continue;
        }
        if (!isWordCharacter(c)) {
            ++at;
            continue;
        }
        // Takes the whole run of letters, digits and underscores, so end1 is looked up as one word
        // and not as end.
        qsizetype end = at;
        while (end < length && isWordCharacter(text[end]))
            ++end;
        // A member name such as obj.end is no keyword.
        const bool member = at > 0 && text[at - 1] == u'.';
        if (!member)
            if (QColor colour = wordColor(text.mid(at, end - at)); colour.isValid())
                setFormat(static_cast<int>(at), static_cast<int>(end - at), colour);
        at = end;
    }
}
