/*
 * Finds the collapsible blocks of a method text in one forward pass. nextLexeme yields openers,
 * closers and complete blocks; parse pairs openers with closers on a stack, sorts the result by
 * start and then has replacementOf build each block's collapsed text, with one HeaderWords index
 * serving the whole call. The type numbers in lexemes and blocks are indexes into the block types
 * of the current syntax, so they have meaning only together with that syntax.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlOutlineParser.h"

#include "KorvantBase/MethodSyntaxTables.h"

#include <algorithm>
#include <utility>

namespace {

// Underscore, digits and the dollar sign are not in the list and so continue a word: end_1 does
// not contain the word end.
constexpr std::u16string_view delimiters = u" ,./?<>;:\"'{[}]~`%^&*()-+=!@#\n\t\r";
constexpr char16_t lineEnd = u'\n';

// Folds A to Z only; other characters, accented letters included, must match exactly.
char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// An escape sequence (backslash with backslash or double quote) starts at the position.
bool escapeAt(std::u16string_view text, std::size_t at) {
    return text[at] == u'\\' && at + 1 < text.size() &&
           (text[at + 1] == u'\\' || text[at + 1] == u'"');
}

// The word matches at the position: letters without case, the rest exactly; a word that ends
// in a letter or begins with one stands alone between delimiters.
bool matchesAt(std::u16string_view text, std::size_t at, std::u16string_view word) {
    // Keeps the comparison below inside the text. The word itself must not be empty, as its first
    // and last characters are read further down.
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (folded(text[at + i]) != folded(word[i]))
            return false;
    const bool singleSymbol = word.size() == 1 && !isLetter(word[0]);
    if (singleSymbol)
        return true;
    const bool wordLike = isLetter(word.front());
    if (!wordLike)
        return true;
    // Rejects a word that is the tail of a longer one: the if in "elif" follows an l, which is no
    // delimiter.
    if (at > 0 && !CMethodEditCtrlOutlineParser::isDelimiter(text[at - 1]))
        return false;
    const std::size_t after = at + word.size();
    // A word that itself ends in a delimiter needs nothing special behind it; otherwise the text
    // must end there or go on with a delimiter.
    return CMethodEditCtrlOutlineParser::isDelimiter(word.back()) || after == text.size() ||
           CMethodEditCtrlOutlineParser::isDelimiter(text[after]);
}

std::u16string squeezed(std::u16string_view text) {
    std::u16string out;
    bool blank = false;
    for (char16_t c : text) {
        const bool white = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        if (white) {
            // A gap is only remembered here and written before the next visible character, so
            // blanks at both ends vanish: "  a \n b " becomes "a b".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

// Where the words that end a block's header stand in the text, each list in text order, found
// once for the whole text so that every block looks its word up instead of searching for it.
class CMethodEditCtrlOutlineParser::HeaderWords {
public:
    // Keeps a view, not a copy, so the text must outlive this object. The words passed in are kept
    // as views too; the callers use literals.
    explicit HeaderWords(std::u16string_view text) : text_(text) {}

    // The first place of the word (or of its capitalised form) in [from, to) that does not
    // follow a "«"; npos when none.
    std::size_t find(std::u16string_view word, std::u16string_view capitalised, std::size_t from,
                     std::size_t to) {
        // The first form is tried over the whole range before the second: with "Then" at 10 and
        // "then" at 30, both in range, the result is 30.
        for (std::u16string_view each : {word, capitalised}) {
            const std::vector<std::size_t>& places = placesOf(each);
            auto at = std::lower_bound(places.begin(), places.end(), from);
            if (at != places.end() && *at < to)
                return *at;
        }
        return std::u16string_view::npos;
    }
    // The first semicolon at or after the position; npos when none.
    std::size_t semicolonFrom(std::size_t from) {
        const std::vector<std::size_t>& places = placesOf(u";");
        auto at = std::lower_bound(places.begin(), places.end(), from);
        return at == places.end() ? std::u16string_view::npos : *at;
    }

private:
    // The reference holds only until the next call with a new word, since adding an entry can move
    // the others. The two callers finish with one list before asking for another.
    const std::vector<std::size_t>& placesOf(std::u16string_view word) {
        for (const auto& [known, places] : places_)
            if (known == word)
                return places;
        // Matches directly behind a « are left out, except for the semicolon. The places are
        // collected in ascending order, which the binary searches need, and a word without any is
        // stored with an empty list, so it is not searched for again.
        std::vector<std::size_t> places;
        for (std::size_t at = text_.find(word); at != std::u16string_view::npos;
             at = text_.find(word, at + word.size()))
            if (at == 0 || text_[at - 1] != u'\u00AB' || word == u";")
                places.push_back(at);
        places_.emplace_back(word, std::move(places));
        return places_.back().second;
    }

    std::u16string_view text_;
    std::vector<std::pair<std::u16string_view, std::vector<std::size_t>>> places_;
};

bool CMethodEditCtrlOutlineParser::isDelimiter(char16_t c) {
    return delimiters.find(c) != std::u16string_view::npos;
}

// Affects the next parse only; blocks returned earlier keep type indexes of the syntax they were
// parsed with.
void CMethodEditCtrlOutlineParser::setSyntax(bool newSyntax) {
    newSyntax_ = newSyntax;
}

// At each position the types are tried in table order and the first match wins. A nested type
// yields its opener and closer as separate lexemes, while any other type is consumed up to its
// closer, which hides keywords inside strings and comments. `from` moves behind the lexeme found,
// so repeated calls walk through the text.
bool CMethodEditCtrlOutlineParser::nextLexeme(std::u16string_view text, std::size_t& from,
                                              Lexeme& found) const {
    const auto types = MethodSyntax::blockTypes(newSyntax_);
    for (std::size_t at = from; at < text.size(); ++at) {
        // Escapes count outside strings as well: a backslash with a quote behind it opens no
        // string.
        if (escapeAt(text, at)) {
            ++at;
            continue;
        }
        for (std::size_t index = 0; index < types.size(); ++index) {
            const MethodSyntax::BlockType& type = types[index];
            const std::u16string_view opener = type.opener;
            const std::u16string_view closer = type.closer;
            const int typeIndex = static_cast<int>(index);
            if (type.nested) {
                if (matchesAt(text, at, opener)) {
                    found = {Kind::opener, at, at + opener.size(), typeIndex};
                    from = found.end;
                    return true;
                }
                if (matchesAt(text, at, closer)) {
                    found = {Kind::closer, at, at + closer.size(), typeIndex};
                    from = found.end;
                    return true;
                }
                continue;
            }
            if (!matchesAt(text, at, opener))
                continue;
            std::size_t end = std::u16string_view::npos;
            for (std::size_t look = at + opener.size(); look < text.size(); ++look) {
                if (escapeAt(text, look)) {
                    ++look;
                    continue;
                }
                if (closer == u"\n" ? text[look] == lineEnd
                                    : text.compare(look, closer.size(), closer) == 0) {
                    // A line-end closer stays outside the block: with the line end at 12 the block
                    // ends at 12, while a two-character closer at 12 gives 14.
                    end = closer == u"\n" ? look : look + closer.size();
                    break;
                }
            }
            if (end == std::u16string_view::npos) {
                // An unterminated string or line comment is no block; a comment runs on.
                if (type.ignore && closer != u"\n")
                    continue;
                // Also reached by a line-end type on the last line, where no line end follows: it
                // ends with the text.
                end = text.size();
            }
            found = {Kind::complete, at, end, typeIndex};
            from = end;
            return true;
        }
    }
    // Leaves the position at the end, so a further call returns false at once.
    from = text.size();
    return false;
}

std::vector<CMethodEditCtrlOutlineParser::Block>
CMethodEditCtrlOutlineParser::parse(std::u16string_view text) const {
    const auto types = MethodSyntax::blockTypes(newSyntax_);
    std::vector<Block> blocks;
    std::vector<Lexeme> openers;
    std::size_t from = 0;
    Lexeme lexeme{};
    while (nextLexeme(text, from, lexeme)) {
        if (lexeme.kind == Kind::complete) {
            // Ignored types matter only because nextLexeme steps over their content; they give no
            // block. The depth is the number of openers open at this point.
            if (!types[lexeme.type].ignore)
                blocks.push_back(
                    {lexeme.start, lexeme.end, lexeme.type, {}, static_cast<int>(openers.size())});
            continue;
        }
        if (lexeme.kind == Kind::opener) {
            openers.push_back(lexeme);
            continue;
        }
        // A closer ends the innermost opener when that opener's type shares the closer.
        if (openers.empty())
            continue;
        const Lexeme& innermost = openers.back();
        // Several types may share one closer, and the lexeme then carries the first of them in the
        // table, so the closers' texts are compared and not the type indexes. A closer that does
        // not fit is dropped and the opener stays open.
        if (std::u16string_view(types[innermost.type].closer) !=
            std::u16string_view(types[lexeme.type].closer))
            continue;
        openers.pop_back();
        blocks.push_back(
            {innermost.start, lexeme.end, innermost.type, {}, static_cast<int>(openers.size())});
    }
    // Blocks are added when their closer is met, inner before outer: one from 10 to 20 comes
    // before the one from 0 to 50 that holds it. Sorting by start puts the outer one first.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    HeaderWords words(text);
    for (Block& block : blocks)
        block.replacement = replacementOf(text, block, words);
    return blocks;
}

std::u16string CMethodEditCtrlOutlineParser::replacementOf(std::u16string_view text,
                                                           const Block& block,
                                                           HeaderWords& words) const {
    const MethodSyntax::BlockType& type = MethodSyntax::blockTypes(newSyntax_)[block.type];
    const std::u16string_view replacement = type.replacement;
    // The question mark in a replacement is the place for the block's header; a replacement
    // without one is used as it stands.
    const std::size_t mark = replacement.find(u'?');
    if (mark == std::u16string_view::npos)
        return std::u16string(replacement);
    const std::u16string_view opener = type.opener;
    const std::size_t headerStart = block.start + opener.size();
    // When no line end follows, find gives npos, which min turns into the length of the text.
    const std::size_t lineStop = std::min(text.find(lineEnd, headerStart), text.size());
    std::size_t headerEnd = std::u16string_view::npos;
    // Compares the table's opener, not the text's own spelling, so an IF in the text takes this
    // branch too.
    if (opener == u"if") {
        headerEnd = words.find(u"then", u"Then", headerStart, block.end);
        // Adds the length of "then" to keep the word in the header. For "if x > 0 then" at 0 the
        // header starts at 2, "then" stands at 9 and the end is 13, which gives "x > 0 then".
        if (headerEnd != std::u16string_view::npos)
            headerEnd += 4;
    } else if (opener == u"for" || opener == u"from" || opener == u"while") {
        headerEnd = words.find(u"loop", u"Loop", headerStart, block.end);
        if (headerEnd != std::u16string_view::npos)
            headerEnd += 4;
    } else if (opener == u"repeat") {
        // Here the condition stands at the end of the loop, so the header is what follows "until"
        // up to the next semicolon: "until i > 9;" gives "i > 9". Without a semicolon the header
        // is empty; without "until" the first line is used below.
        std::size_t until = words.find(u"until", u"Until", headerStart, block.end);
        if (until != std::u16string_view::npos) {
            const std::size_t after = until + 5;
            const std::size_t semicolon = words.semicolonFrom(after);
            const std::u16string_view header = semicolon == std::u16string_view::npos
                                                   ? u""
                                                   : text.substr(after, semicolon - after);
            return std::u16string(replacement.substr(0, mark)) + squeezed(header) +
                   std::u16string(replacement.substr(mark + 1));
        }
    }
    // Other openers, and headers whose closing word was not found, use the rest of the opener's
    // line.
    if (headerEnd == std::u16string_view::npos)
        headerEnd = lineStop;
    if (headerEnd > block.end)
        return std::u16string(replacement);
    return std::u16string(replacement.substr(0, mark)) +
           squeezed(text.substr(headerStart, headerEnd - headerStart)) +
           std::u16string(replacement.substr(mark + 1));
}
