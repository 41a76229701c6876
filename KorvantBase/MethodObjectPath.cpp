/*
 * Finds comments once, in the constructor, and answers later questions from that list. The
 * comments lie in text order, do not overlap, and run from their first offset to the one behind
 * their last. parse walks backward from the caret, and skipWhiteBackward consults the list so that
 * the walk does not enter a line comment above. The text is held as a view, so the caller's buffer
 * must outlive the object and stay unchanged.
 */
#include "KorvantBase/MethodObjectPath.h"

#include "KorvantBase/MethodSyntaxTables.h"

#include <algorithm>

namespace {

// Both lie above 127, so without this exception they would count as letters and a path would run
// through them.
constexpr char16_t guillemetOpen = u'\u00AB';
constexpr char16_t guillemetClose = u'\u00BB';

bool isAsciiWordCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

bool isWidePathCharacter(char16_t c) {
    return c > 127 && c != guillemetOpen && c != guillemetClose;
}

bool isPathBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool isPathWhite(char16_t c) {
    return isPathBlank(c) || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Folds ASCII letters only. The size test comes first because std::equal reads as many characters
// of word as text has.
bool sameWordIgnoringCase(std::u16string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char16_t a, char b) {
               return upperAscii(a) ==
                      upperAscii(static_cast<char16_t>(static_cast<unsigned char>(b)));
           });
}

constexpr std::string_view referenceWord = "ref";

// The kind of the colour group whose words are the editor's keywords.
constexpr int keywordGroupKind = 1;

} // namespace

// One forward scan in which a string or comment is taken whole before the next test. A "--" inside
// a string therefore starts no comment, and a quote inside a comment opens no string.
MethodObjectPath::MethodObjectPath(std::u16string_view text, bool newSyntax)
    : text_(text), newSyntax_(newSyntax) {
    const auto size = static_cast<int>(text.size());
    for (int at = 0; at < size;) {
        const char16_t c = text[static_cast<std::size_t>(at)];
        const char16_t next = at + 1 < size ? text[static_cast<std::size_t>(at) + 1] : u'\0';
        if (c == u'"') {
            // Strings end at their closing quote or at the line's end; their quotes and dashes
            // start no comment.
            ++at;
            // A backslash takes the character behind it along, so an escaped quote does not end
            // the string: in "a\"b" the scan goes from offset 2 to 4 and stops at the quote at 5.
            // The offset may pass the text's size here, which the loop tests allow for.
            while (at < size && text[static_cast<std::size_t>(at)] != u'"' &&
                   text[static_cast<std::size_t>(at)] != u'\n')
                at += text[static_cast<std::size_t>(at)] == u'\\' ? 2 : 1;
            ++at;
        } else if (c == u'/' && next == u'*') {
            const std::size_t close = text.find(u"*/", static_cast<std::size_t>(at) + 2);
            const int end = close == std::u16string_view::npos ? size : static_cast<int>(close) + 2;
            comments_.push_back({at, end, false});
            at = end;
        } else if ((c == u'-' && next == u'-') || (newSyntax && c == u'/' && next == u'/')) {
            // The line break itself stays outside the comment; skipWhiteBackward relies on this
            // when it looks one character before the break.
            const std::size_t lineEnd = text.find(u'\n', static_cast<std::size_t>(at));
            const int end = lineEnd == std::u16string_view::npos ? size : static_cast<int>(lineEnd);
            comments_.push_back({at, end, true});
            at = end;
        } else {
            ++at;
        }
    }
}

bool MethodObjectPath::isPathCharacter(char16_t c) {
    return isAsciiWordCharacter(c) || c == u'~' || c == u'&' || c == u':' || c == u'?' ||
           c == u'@' || isWidePathCharacter(c);
}

bool MethodObjectPath::isIdentifierCharacter(char16_t c) {
    return isAsciiWordCharacter(c) || isWidePathCharacter(c);
}

// The walk stops at offset 1 because each character is judged with the one before it. In x = "ab
// the offset 7 sees one quote and is in a string; once the string is closed, offset 8 sees two and
// is not.
bool MethodObjectPath::hasString(int offset) const {
    offset = std::min(offset, static_cast<int>(text_.size()));
    int quotes = 0;
    for (int at = offset - 1; at > 0; --at) {
        const char16_t c = text_[static_cast<std::size_t>(at)];
        const char16_t before = text_[static_cast<std::size_t>(at) - 1];
        if (c == u'\n' && before != u'\\')
            break;
        if (c == u'"' && before != u'\\')
            ++quotes;
    }
    return quotes == 1;
}

// The pointer leads into comments_, which the constructor alone fills.
const MethodObjectPath::Comment* MethodObjectPath::commentAt(int offset) const {
    const auto found = std::find_if(comments_.begin(), comments_.end(), [offset](const Comment& c) {
        return c.start <= offset && offset < c.end;
    });
    return found == comments_.end() ? nullptr : &*found;
}

// The flag is written in either case, and is false where there is no comment.
bool MethodObjectPath::hasComment(int offset, bool* isLineComment) const {
    const Comment* comment = commentAt(offset);
    if (isLineComment)
        *isLineComment = comment && comment->line;
    return comment != nullptr;
}

// Without a comment start and end keep their old values.
bool MethodObjectPath::getCommentRange(int offset, int& start, int& end) const {
    const Comment* comment = commentAt(offset);
    if (!comment)
        return false;
    start = comment->start;
    end = comment->end;
    return true;
}

// Offsets outside the text are clamped. The backward walk first leaves the text's end, where no
// character stands: in "ab" followed by two blanks it goes from 4 to 1, the offset of the b. It
// ends at 0 even if a blank stands there.
int MethodObjectPath::skipBlanks(int offset, bool forward) const {
    const auto size = static_cast<int>(text_.size());
    offset = std::clamp(offset, 0, size);
    if (forward) {
        while (offset < size && isPathWhite(text_[static_cast<std::size_t>(offset)]))
            ++offset;
        return offset;
    }
    // Each step back goes over one character, so at most offset steps are taken.
    while (offset > 0 && (offset == size || isPathWhite(text_[static_cast<std::size_t>(offset)])))
        --offset;
    return offset;
}

// Positions lie between characters, so the one examined is at position - 1. In "-- a", a line
// break and two blanks, the walk from 7 stops at 5: the character before the break, at 3, is in a
// line comment, and going on would take the comment's words for a part of the path.
int MethodObjectPath::skipWhiteBackward(int position, bool blanksOnly) const {
    while (position > 0) {
        const char16_t c = text_[static_cast<std::size_t>(position) - 1];
        if (blanksOnly ? !isPathBlank(c) : !isPathWhite(c))
            break;
        bool lineComment = false;
        if (c == u'\n' && position >= 2 && hasComment(position - 2, &lineComment) && lineComment)
            break;
        --position;
    }
    return position;
}

bool MethodObjectPath::isKeyword(std::u16string_view word) const {
    // The editor's keyword index: the statement words of either syntax. Operators, constants,
    // data types and the core's names are no keywords here and stay part of a path.
    for (const MethodSyntax::ColorGroup& group : MethodSyntax::colorGroups()) {
        if (group.kind != keywordGroupKind)
            continue;
        for (const MethodSyntax::Word& each : group.words)
            if (sameWordIgnoringCase(word, each.text))
                return true;
    }
    return false;
}

// Walks left over names, dots and parentheses until something else ends the path, then splits what
// was found. With the caret at the end of "x := .Models.Fr" it stops behind the "=", giving the
// path ".Models" and the name "Fr". Each further pass has consumed a dot or a parenthesis, so the
// loop ends.
MethodObjectPath::Split MethodObjectPath::parse(int caret) const {
    caret = std::clamp(caret, 0, static_cast<int>(text_.size()));
    const auto at = [this](int position) { return text_[static_cast<std::size_t>(position)]; };
    int position = caret;
    int start = 0;
    bool whiteBeforeDot = false;
    for (;;) {
        while (position > 0 && isPathCharacter(at(position - 1)))
            --position;
        const int reached = skipWhiteBackward(position, false);
        if (reached == 0) {
            start = 0;
            break;
        }
        const char16_t c = at(reached - 1);
        if (c == u'.') {
            // The old syntax crosses line breaks before a dot, the new one only blanks and tabs.
            // With "a" on one line and ".b" on the next, the old syntax gives the path "a", the
            // new one ".". The flag is set anew at each dot, so the leftmost one decides.
            position = skipWhiteBackward(reached - 1, newSyntax_);
            whiteBeforeDot = position < reached - 1;
            continue;
        }
        if (c == u'(') {
            // Only the reference "ref(" continues a path.
            const int word = skipWhiteBackward(reached - 1, false);
            const int length = static_cast<int>(referenceWord.size());
            // The word must stand alone: at the text's start, or behind white space or a dot. In
            // "xref(a" the path begins behind the parenthesis instead.
            if (word >= length &&
                sameWordIgnoringCase(text_.substr(static_cast<std::size_t>(word - length),
                                                  static_cast<std::size_t>(length)),
                                     referenceWord) &&
                (word == length || isPathWhite(at(word - length - 1)) ||
                 at(word - length - 1) == u'.')) {
                position = word;
                continue;
            }
            start = reached;
            break;
        }
        // Only the parenthesis is stepped over, and its content is walked like the rest:
        // "ref(a).b" gives the path "ref(a)" and the name "b".
        if (c == u')') {
            position = skipWhiteBackward(reached - 1, false);
            continue;
        }
        start = reached;
        break;
    }
    // White space is dropped below, so "return .Models.Fr" would become "return.Models.Fr". The
    // first word is cut off only if it is a keyword; in "self .ab" it stays and is the path.
    if (whiteBeforeDot) {
        // A statement's keyword before a path from the root folder is no part of it.
        int wordStart = start;
        while (wordStart < caret && isPathWhite(at(wordStart)))
            ++wordStart;
        int wordEnd = wordStart;
        while (wordEnd < caret && isPathCharacter(at(wordEnd)))
            ++wordEnd;
        if (isKeyword(text_.substr(static_cast<std::size_t>(wordStart),
                                   static_cast<std::size_t>(wordEnd - wordStart))))
            start = wordEnd;
    }
    std::u16string written;
    for (int i = start; i < caret; ++i)
        if (!isPathWhite(at(i)))
            written += at(i);
    Split split;
    // A dot at 0 has nothing before it, yet the path must not be empty, as that means no path:
    // ".ab" gives "." and "ab". A colon separates only where there is no dot.
    if (const std::size_t dot = written.rfind(u'.'); dot != std::u16string::npos) {
        split.path = dot == 0 ? std::u16string(u".") : written.substr(0, dot);
        split.name = written.substr(dot + 1);
    } else if (const std::size_t colon = written.rfind(u':'); colon != std::u16string::npos) {
        split.name = written.substr(colon + 1);
    } else {
        std::u16string_view name = written;
        // The size test keeps the index behind the word in range. "ref(ab" gives "ab", and nested
        // references are peeled one by one.
        while (name.size() > referenceWord.size() &&
               sameWordIgnoringCase(name.substr(0, referenceWord.size()), referenceWord) &&
               name[referenceWord.size()] == u'(')
            name.remove_prefix(referenceWord.size() + 1);
        split.name = name;
    }
    return split;
}
