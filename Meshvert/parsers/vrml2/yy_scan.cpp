#include "Meshvert/parsers/vrml2/yy_scan.h"

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"

#include <algorithm>
#include <array>
#include <utility>

namespace meshvert {

namespace {

// A match that skips its text and scans on within the same call.
constexpr int kGoOn = -100;

bool isIdentifierStart(int c) {
    return c == 0x21 || (c >= 0x24 && c <= 0x26) || (c >= 0x28 && c <= 0x2A) || c == 0x2F ||
           (c >= 0x3A && c <= 0x5A) || (c >= 0x5E && c <= 0x7A) || c == 0x7C || c == 0x7E ||
           c == 0x7F;
}

bool isIdentifierRest(int c) {
    return c == 0x21 || (c >= 0x24 && c <= 0x26) || (c >= 0x28 && c <= 0x2B) || c == 0x2D ||
           (c >= 0x2F && c <= 0x5A) || (c >= 0x5E && c <= 0x7A) || c == 0x7C || c == 0x7E ||
           c == 0x7F;
}

bool isSeparator(int c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',';
}

// Rules that take any single character take none above 127.
bool isSingle(int c) {
    return c >= 0 && c < 0x80;
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(int c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::array<std::pair<std::string_view, int>, 12> kKeywords{{
    {"IS", kIs},
    {"DEF", kDef},
    {"USE", kUse},
    {"ROUTE", kRoute},
    {"TO", kTo},
    {"PROTO", kProto},
    {"EXTERNPROTO", kExternProto},
    {"Script", kScript},
    {"eventIn", kEventIn},
    {"eventOut", kEventOut},
    {"field", kField},
    {"exposedField", kExposedField},
}};

// How many numbers one value or element of a field type holds.
int numbersOf(int token) {
    switch (token) {
    case kSFVec2f:
    case kMFVec2f:
        return 2;
    case kSFVec3f:
    case kMFVec3f:
    case kSFColor:
    case kMFColor:
        return 3;
    case kSFRotation:
    case kMFRotation:
        return 4;
    default:
        return 1;
    }
}

} // namespace

yy_scan::yy_scan(VrmlParseContext& context, int size) : context_(context), size_(size) {
    buffer_.reserve(static_cast<std::size_t>(size) + 1);
}

int yy_scan::readChar() {
    return std::getc(input_);
}

void yy_scan::reportError(std::string_view message) {
    if (line_ != 0)
        std::fprintf(stderr, "%d: ", line_);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void yy_scan::echoChar(int character) {
    std::putc(character, output_);
}

void yy_scan::abort(std::string_view message) {
    reportError(message);
    aborted_ = true;
}

int yy_scan::peek(std::size_t index) {
    while (buffer_.size() <= index) {
        // The buffer holds the longest match and the one character that ends it.
        if (index > static_cast<std::size_t>(size_)) {
            overflow_ = true;
            return -1;
        }
        const int c = nextInput();
        if (c < 0)
            return -1;
        buffer_.push_back(static_cast<char>(c));
    }
    return static_cast<unsigned char>(buffer_[index]);
}

void yy_scan::dropToken() {
    if (tokenEnd_ == 0)
        return;
    line_ += static_cast<int>(std::count(buffer_.begin(), buffer_.begin() + tokenEnd_, '\n'));
    buffer_.erase(0, tokenEnd_);
    tokenEnd_ = 0;
}

void yy_scan::putBack(int character) {
    if (buffer_.size() >= static_cast<std::size_t>(size_)) {
        abort("Push-back buffer overflow");
        return;
    }
    buffer_.insert(buffer_.begin() + tokenEnd_, static_cast<char>(character));
    if (character == '\n')
        --line_;
}

std::string yy_scan::readNodeBody(bool keep) {
    dropToken();
    std::string body;
    bool closed = false;
    for (int depth = 1; !closed;) {
        int c = -1;
        if (!buffer_.empty()) {
            c = static_cast<unsigned char>(buffer_.front());
            buffer_.erase(0, 1);
        } else {
            c = nextInput();
        }
        if (c < 0 || aborted_)
            break;
        body.push_back(static_cast<char>(c));
        if (c == '\n' && !keep)
            ++line_;
        else if (c == '{')
            ++depth;
        else if (c == '}')
            closed = --depth == 0;
    }
    if (keep) {
        // Read again before anything not yet scanned, without a bound on its length.
        replay_ = body + buffer_ + replay_.substr(replayAt_);
        replayAt_ = 0;
        buffer_.clear();
    } else if (closed) {
        buffer_.insert(buffer_.begin(), '}');
    }
    return body;
}

int yy_scan::nextInput() {
    if (replayAt_ < replay_.size())
        return static_cast<unsigned char>(replay_[replayAt_++]);
    return readChar();
}

void yy_scan::offer(Match& best, int rule, std::size_t length) const {
    if (length > best.length)
        best = Match{rule, length};
}

std::size_t yy_scan::literal(std::size_t at, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (peek(at + i) != static_cast<unsigned char>(word[i]))
            return 0;
    return word.size();
}

std::size_t yy_scan::keywordOrIdentifier(int& token) {
    if (!isIdentifierStart(peek(0)))
        return 0;
    std::size_t length = 1;
    while (isIdentifierRest(peek(length)))
        ++length;
    const std::string_view text = std::string_view(buffer_).substr(0, length);
    for (const auto& [word, code] : kKeywords) {
        if (text == word) {
            token = code;
            return length;
        }
    }
    token = !context_.typeWordFlag() && text.starts_with("SFNode") ? kSFNode : kIdentifier;
    return length;
}

std::size_t yy_scan::separators(std::size_t at) {
    std::size_t i = at;
    for (;;) {
        const int c = peek(i);
        if (isSeparator(c)) {
            ++i;
        } else if (c == '#') {
            ++i;
            for (int d = peek(i); d >= 0 && d != '\n' && d < 0x80; d = peek(i))
                ++i;
        } else {
            break;
        }
    }
    return i - at;
}

std::size_t yy_scan::integer(std::size_t at) {
    std::size_t i = at;
    if (peek(i) == '-')
        ++i;
    if (peek(i) == '0' && (peek(i + 1) == 'x' || peek(i + 1) == 'X')) {
        i += 2;
        while (isHexDigit(peek(i)))
            ++i;
        return i - at;
    }
    const std::size_t digitsStart = i;
    while (isDigit(peek(i)))
        ++i;
    return i == digitsStart ? 0 : i - at;
}

std::size_t yy_scan::real(std::size_t at) {
    std::size_t i = at;
    if (peek(i) == '-')
        ++i;
    if (isDigit(peek(i))) {
        while (isDigit(peek(i)))
            ++i;
        if (peek(i) == '.')
            ++i;
    } else if (peek(i) == '.') {
        ++i;
    } else {
        return 0;
    }
    while (isDigit(peek(i)))
        ++i;
    if (peek(i) == 'e' || peek(i) == 'E') {
        std::size_t j = i + 1;
        if (peek(j) == '+' || peek(j) == '-')
            ++j;
        if (isDigit(peek(j))) {
            while (isDigit(peek(j)))
                ++j;
            i = j;
        }
    }
    return i - at;
}

std::size_t yy_scan::reals(std::size_t at, int count) {
    std::size_t i = at;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            const std::size_t gap = separators(i);
            if (gap == 0)
                return 0;
            i += gap;
        }
        const std::size_t number = real(i);
        if (number == 0)
            return 0;
        i += number;
    }
    return i - at;
}

std::size_t yy_scan::string(std::size_t at) {
    if (peek(at) != '"')
        return 0;
    // A quote after a backslash may close the string or belong to it: the longest text wins.
    std::size_t accepted = 0;
    for (std::size_t i = at + 1;; ++i) {
        const int c = peek(i);
        if (c < 0 || c >= 0x80)
            break;
        if (c == '"') {
            accepted = i + 1 - at;
            if (peek(i - 1) != '\\' || i - 1 == at)
                break;
        }
    }
    return accepted;
}

std::size_t yy_scan::imageHeader() {
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t number = integer(i);
        if (number == 0)
            return 0;
        i += number;
        const std::size_t gap = separators(i);
        if (gap == 0)
            return 0;
        i += gap;
    }
    return i;
}

std::size_t yy_scan::nullAfterSeparators() {
    const std::size_t gap = separators(0);
    return gap != 0 && literal(gap, "NULL") != 0 ? gap + 4 : 0;
}

int yy_scan::nextToken() {
    aborted_ = false;
    const int fieldType = context_.currentFieldType();
    bool pixels = false;
    for (;;) {
        dropToken();
        overflow_ = false;
        if (peek(0) < 0)
            return kEndOfInput;
        const bool nodeMode = !pixels && (fieldType == kSFNode || fieldType == kMFNode);
        if (!nodeMode && skipSeparators())
            continue;
        int result = kGoOn;
        if (pixels)
            result = scanPixels();
        else if (nodeMode)
            result = scanNode(fieldType);
        else if (fieldType == kMFInt32 || fieldType == kMFFloat || fieldType == kMFVec2f ||
                 fieldType == kMFVec3f || fieldType == kMFRotation || fieldType == kMFColor ||
                 fieldType == kMFString)
            result = scanMultiple(fieldType);
        else if (fieldType >= kSFInt32 && fieldType <= kMFVec2f)
            result = scanValue(fieldType, pixels);
        else
            result = scanInitial();
        if (aborted_)
            return kScannerAborted;
        if (tokenEnd_ == 0) {
            // No rule took the first character.
            echoChar(peek(0));
            tokenEnd_ = 1;
        }
        if (result != kGoOn)
            return result;
    }
}

bool yy_scan::skipSeparators() {
    // Separators are skipped wherever they start a match: no rule that starts with one is
    // longer or comes first. They are taken a character at a time, so that a long run of white
    // space and comments needs no room in the buffer.
    bool skipped = false;
    for (int c = peek(0); isSeparator(c) || c == '#'; c = peek(0)) {
        skipped = true;
        const bool comment = c == '#';
        dropCharacter();
        if (!comment)
            continue;
        for (int d = peek(0); d >= 0 && d != '\n' && d < 0x80; d = peek(0))
            dropCharacter();
    }
    return skipped;
}

void yy_scan::dropCharacter() {
    if (buffer_.front() == '\n')
        ++line_;
    buffer_.erase(0, 1);
}

bool yy_scan::overflowAborts() {
    // The matchers have read as far as their patterns reach; a buffer that overflowed on the
    // way aborts the call.
    if (overflow_)
        abort("Token buffer overflow");
    return aborted_;
}

int yy_scan::scanInitial() {
    enum { kWord, kCharacter };
    int word = kIdentifier;
    Match best;
    offer(best, kWord, keywordOrIdentifier(word));
    offer(best, kCharacter, isSingle(peek(0)) ? 1 : 0);
    if (overflowAborts())
        return kScannerAborted;
    tokenEnd_ = best.length;
    switch (best.rule) {
    case kWord:
        if (word == kIdentifier)
            context_.setIdentifierText(tokenText());
        return word;
    case kCharacter:
        return peek(0);
    default:
        return kGoOn;
    }
}

int yy_scan::scanValue(int token, bool& pixelsFollow) {
    enum { kValue, kIsWord, kCharacter };
    Match best;
    switch (token) {
    case kSFInt32:
        offer(best, kValue, integer(0));
        break;
    case kSFString:
        offer(best, kValue, string(0));
        break;
    case kSFBool:
        offer(best, kValue, std::max(literal(0, "TRUE"), literal(0, "FALSE")));
        break;
    case kSFImage:
        offer(best, kValue, imageHeader());
        break;
    default:
        offer(best, kValue, reals(0, numbersOf(token)));
        break;
    }
    offer(best, kIsWord, literal(0, "IS"));
    if (token != kSFTime && token != kSFVec2f)
        offer(best, kCharacter, isSingle(peek(0)) ? 1 : 0);
    if (overflowAborts())
        return kScannerAborted;
    tokenEnd_ = best.length;
    FieldValueText& value = context_.value();
    switch (best.rule) {
    case kValue:
        if (token == kSFBool) {
            value.setBoolValue(tokenText().front() == 'T');
        } else if (token == kSFString) {
            value.setStringValue(tokenText());
        } else if (token == kSFImage) {
            if (value.beginImageValue(tokenText()))
                return kSFImage;
            pixelsFollow = true;
            return kGoOn;
        } else {
            value.setNumberValue(tokenText());
        }
        return token;
    case kIsWord:
        context_.setCurrentFieldType(0);
        return kIs;
    case kCharacter:
        return peek(0);
    default:
        return kGoOn;
    }
}

int yy_scan::scanPixels() {
    enum { kPixel };
    Match best;
    offer(best, kPixel, integer(0));
    if (overflowAborts())
        return kScannerAborted;
    tokenEnd_ = best.length;
    if (best.rule == kPixel && context_.value().addPixel(tokenText()))
        return kSFImage;
    return kGoOn;
}

int yy_scan::scanMultiple(int token) {
    enum { kOpen, kIsWord, kClose, kElement, kCharacter };
    Match best;
    offer(best, kOpen, peek(0) == '[' ? 1 : 0);
    offer(best, kIsWord, literal(0, "IS"));
    offer(best, kClose, peek(0) == ']' ? 1 : 0);
    offer(best, kElement, token == kMFString ? string(0) : reals(0, numbersOf(token)));
    offer(best, kCharacter, isSingle(peek(0)) ? 1 : 0);
    if (overflowAborts())
        return kScannerAborted;
    tokenEnd_ = best.length;
    FieldValueText& value = context_.value();
    switch (best.rule) {
    case kOpen:
        value.openMultiValue();
        return kGoOn;
    case kIsWord:
        context_.setCurrentFieldType(0);
        return kIs;
    case kClose:
        value.closeMultiValue();
        return token;
    case kElement:
        if (token == kMFString)
            value.addStringElement(tokenText());
        else
            value.addElement(tokenText());
        if (value.bracketOpen())
            return kGoOn;
        value.clearMultiValue();
        return token;
    case kCharacter:
        return peek(0);
    default:
        return kGoOn;
    }
}

int yy_scan::scanNode(int token) {
    enum { kNullWord, kCharacter };
    Match best;
    if (token == kSFNode)
        offer(best, kNullWord, nullAfterSeparators());
    offer(best, kCharacter, isSingle(peek(0)) && peek(0) != '\n' ? 1 : 0);
    if (overflowAborts())
        return kScannerAborted;
    tokenEnd_ = best.length;
    if (best.rule == kNullWord)
        return kNull;
    if (best.rule != kCharacter)
        return kGoOn;
    // The node that follows is scanned in the initial mode.
    const int c = peek(0);
    context_.setCurrentFieldType(0);
    putBack(c);
    return aborted_ ? kScannerAborted : token;
}

} // namespace meshvert
