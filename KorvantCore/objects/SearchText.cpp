#include "KorvantCore/objects/SearchText.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>
#include <string_view>

namespace {

// The start of the character after the one at `position`, as the name functions count bytes.
const char* nextCharacter(const char* position) {
    const auto lead = static_cast<unsigned char>(*position);
    const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    for (int step = 0; step < length && *position; ++step)
        ++position;
    return position;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// No name character stands right before `start` (within `text`) or at `end`.
bool standsAlone(const char* text, const char* start, const char* end) {
    if (start != text) {
        const char* before = start - 1;
        while (before != text && isContinuation(*before))
            --before;
        if (isNameCharAt(before))
            return false;
    }
    return !*end || !isNameCharAt(end);
}

// Where `wanted` starts at `position` with letter case folded, the end of the match there;
// null when it does not.
const char* foldedMatchAt(const char* position, const char* wanted) {
    while (*wanted) {
        if (!*position || foldedCodePointAt(position) != foldedCodePointAt(wanted))
            return nullptr;
        position = nextCharacter(position);
        wanted = nextCharacter(wanted);
    }
    return position;
}

} // namespace

SearchText::SearchText(std::string text, const Options& options)
    : text_(std::move(text)), options_(options) {
    if (!options_.regularExpression)
        return;
    std::u16string pattern = BaseDLL::toUnicodeString(text_.c_str());
    BaseDLL::PerlToECMAScript(pattern.data());
    pattern_ = std::make_unique<TextPattern>(pattern, !options_.matchCase);
}

SearchText::~SearchText() = default;

bool SearchText::valid() const {
    return !pattern_ || pattern_->valid();
}

TextPattern::Failure SearchText::failure() const {
    return pattern_ ? pattern_->failure() : TextPattern::Failure::none;
}

bool SearchText::matches(const char* text) {
    if (!text || !*text || text_.empty())
        return false;
    if (pattern_)
        return pattern_->valid() && pattern_->contains(BaseDLL::toUnicodeString(text));
    return occursLiterally(text);
}

bool SearchText::occursLiterally(const char* text) const {
    if (options_.matchCase && !options_.wholeWord)
        return std::strstr(text, text_.c_str()) != nullptr;
    // A candidate that fails the whole-word rule is left at its first character.
    for (const char* start = text; *start; start = nextCharacter(start)) {
        const char* end = nullptr;
        if (options_.matchCase)
            end = std::strncmp(start, text_.c_str(), text_.size()) == 0 ? start + text_.size()
                                                                        : nullptr;
        else
            end = foldedMatchAt(start, text_.c_str());
        if (end && (!options_.wholeWord || standsAlone(text, start, end)))
            return true;
    }
    return false;
}
