/*
 * Cuts the html element out of a page, or wraps the page in one, and can drop the first element
 * with a given id. It works directly on the text without building a tree: nextTag finds tags,
 * behind says where to go on after each, and elementEnd pairs start and end tags with a stack of
 * names. Tags hold views into the scanned text, so they are valid only while that text stays
 * unchanged. Names are compared without regard to ASCII case, id values exactly.
 */
#include "KorvantUI/framework/HtmlRootText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using Text = std::u16string_view;
constexpr std::size_t npos = Text::npos;

// Elements that have no end tag.
constexpr std::array<Text, 14> voidElements = {u"area",  u"base",   u"br",    u"col",  u"embed",
                                               u"hr",    u"img",    u"input", u"link", u"meta",
                                               u"param", u"source", u"track", u"wbr"};
// Elements whose content is text, never tags.
constexpr std::array<Text, 4> rawTextElements = {u"script", u"style", u"textarea", u"title"};

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameLetters(Text a, Text b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

bool isOneOf(Text name, const auto& names) {
    return std::any_of(names.begin(), names.end(),
                       [name](Text known) { return sameLetters(name, known); });
}

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool endsName(char16_t c) {
    return isSpace(c) || c == u'/' || c == u'>' || c == u'=';
}

struct Tag {
    std::size_t begin;
    std::size_t end; // behind the '>'
    Text name;
    bool closing;
    bool selfClosing;
    Text attributes; // between the name and the '>'
};

// The end of a tag whose '<' is at begin: behind its '>', quoted values skipped.
std::size_t tagEnd(Text page, std::size_t from) {
    // Holds the open quote character, so a '>' inside a value does not end the tag: in <a
    // title="x>y"> the second '>' does. A tag that is never closed runs to the end of the page.
    char16_t quote = 0;
    for (std::size_t i = from; i < page.size(); ++i) {
        const char16_t c = page[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return page.size();
}

// The first tag at or after from; comments, declarations and stray '<' are passed over.
std::optional<Tag> nextTag(Text page, std::size_t from) {
    for (std::size_t at = page.find(u'<', from); at != npos; at = page.find(u'<', at + 1)) {
        const Text rest = page.substr(at + 1);
        if (rest.starts_with(u"!--")) {
            const std::size_t close = page.find(u"-->", at + 4);
            // An unclosed comment swallows the rest of the page, so no further tag exists.
            if (close == npos)
                return std::nullopt;
            // Leaves at on the comment's '>', and the loop's search goes on one character later.
            at = close + 2;
            continue;
        }
        if (rest.starts_with(u'!') || rest.starts_with(u'?')) {
            at = tagEnd(page, at + 1) - 1;
            continue;
        }
        const bool closing = rest.starts_with(u'/');
        const std::size_t nameBegin = at + 1 + (closing ? 1 : 0);
        if (nameBegin >= page.size() || !isLetter(page[nameBegin]))
            continue;
        std::size_t nameEnd = nameBegin;
        while (nameEnd < page.size() && !endsName(page[nameEnd]))
            ++nameEnd;
        const std::size_t end = tagEnd(page, nameEnd);
        // Leaves the '>' out of the attributes; a tag cut off by the end of the page has none to
        // leave out.
        const std::size_t inside = page[end - 1] == u'>' ? end - 1 : end;
        Tag tag{at,
                end,
                page.substr(nameBegin, nameEnd - nameBegin),
                closing,
                inside > nameEnd && page[inside - 1] == u'/',
                page.substr(nameEnd, inside - nameEnd)};
        return tag;
    }
    return std::nullopt;
}

// Where scanning goes on behind a start tag: behind the content of a raw-text element.
std::size_t behind(Text page, const Tag& tag) {
    // Other tags need no skipping, so scanning goes on right after their '>'.
    if (tag.closing || tag.selfClosing || !isOneOf(tag.name, rawTextElements))
        return tag.end;
    for (std::size_t at = page.find(u"</", tag.end); at != npos; at = page.find(u"</", at + 2)) {
        const Text name = page.substr(at + 2, tag.name.size());
        const std::size_t after = at + 2 + tag.name.size();
        // The name must end here too, so </titles> does not close a title. In <title>a<b</title>
        // the answer is 10, the start of the end tag, so that nextTag reports that tag next and
        // elementEnd can match it.
        if (sameLetters(name, tag.name) && (after >= page.size() || endsName(page[after])))
            return at;
    }
    return page.size();
}

// The value of the tag's id attribute; none when it has no id.
std::optional<Text> idOf(const Tag& tag) {
    // Walks name and value pairs in order, so text that looks like an id inside another
    // attribute's quoted value is never taken for one.
    const Text a = tag.attributes;
    std::size_t i = 0;
    while (i < a.size()) {
        while (i < a.size() && (isSpace(a[i]) || a[i] == u'/'))
            ++i;
        const std::size_t nameBegin = i;
        while (i < a.size() && !endsName(a[i]))
            ++i;
        const Text name = a.substr(nameBegin, i - nameBegin);
        while (i < a.size() && isSpace(a[i]))
            ++i;
        Text value;
        if (i < a.size() && a[i] == u'=') {
            ++i;
            while (i < a.size() && isSpace(a[i]))
                ++i;
            if (i < a.size() && (a[i] == u'"' || a[i] == u'\'')) {
                const std::size_t close = a.find(a[i], i + 1);
                const std::size_t valueEnd = close == npos ? a.size() : close;
                value = a.substr(i + 1, valueEnd - i - 1);
                // May lie one past the end when the closing quote is missing; the loop conditions
                // test i first, so nothing is read there.
                i = valueEnd + 1;
            } else {
                const std::size_t valueBegin = i;
                while (i < a.size() && !isSpace(a[i]))
                    ++i;
                value = a.substr(valueBegin, i - valueBegin);
            }
        }
        if (sameLetters(name, u"id"))
            return value;
        // Guarantees progress. In x"a>b" the name stops at the '>', where the next pass finds an
        // empty name and would otherwise stay forever.
        if (name.empty())
            ++i;
    }
    return std::nullopt;
}

// Behind the element that the start tag opens: behind its end tag; without one, where an end
// tag closes an element around it, or at limit.
std::size_t elementEnd(Text page, const Tag& start, std::size_t limit) {
    if (start.selfClosing || isOneOf(start.name, voidElements))
        return start.end;
    std::vector<Text> inside; // the elements opened within, innermost last
    // Starting behind the start tag skips raw text, so tags written inside a script are not
    // counted as children.
    for (std::optional<Tag> tag = nextTag(page, behind(page, start)); tag && tag->begin < limit;
         tag = nextTag(page, behind(page, *tag))) {
        if (!tag->closing) {
            if (!tag->selfClosing && !isOneOf(tag->name, voidElements))
                inside.push_back(tag->name);
            continue;
        }
        auto opened = std::find_if(inside.rbegin(), inside.rend(),
                                   [&tag](Text name) { return sameLetters(name, tag->name); });
        if (opened != inside.rend()) {
            // Drops the matched element and everything opened within it that was never closed:
            // with div, p, b open, </p> leaves only div. The base of a reverse iterator lies one
            // past its element, hence std::prev.
            inside.erase(std::prev(opened.base()), inside.end());
            continue;
        }
        // No inner element matches, so the end tag is either the element's own and belongs to it,
        // or an outer one's and stays outside: for <p>a</div> the p ends before </div>.
        return sameLetters(tag->name, start.name) ? tag->end : tag->begin;
    }
    return limit;
}

} // namespace

std::u16string HtmlRootText::of(Text page, Text leftOutId) {
    // Tags before the root are passed over, raw text included, so an <html> written inside an
    // earlier script is not taken for the root.
    std::optional<Tag> root = nextTag(page, 0);
    while (root && (root->closing || !sameLetters(root->name, u"html")))
        root = nextTag(page, behind(page, *root));
    std::u16string text;
    if (root)
        text = page.substr(root->begin, elementEnd(page, *root, page.size()) - root->begin);
    else
        text.append(u"<html>").append(page).append(u"</html>");
    if (leftOutId.empty())
        return text;
    for (std::optional<Tag> tag = nextTag(text, 0); tag; tag = nextTag(text, behind(text, *tag))) {
        // A tag without an id gives an empty optional, which differs from every id, so it is
        // skipped.
        if (tag->closing || idOf(*tag) != leftOutId)
            continue;
        // The end is computed before the text changes. Afterwards the tag's views no longer fit
        // the text, so the loop must stop here, and only the first element with the id goes.
        text.erase(tag->begin, elementEnd(text, *tag, text.size()) - tag->begin);
        break;
    }
    return text;
}
