/*
 * Turns a stdio stream into the tokens of a VRML 1.0 file. Characters come up through layers:
 * readFileChar serves given-back characters and then the buffer, and readChar puts the put-back
 * word and the header check in front of it. Token readers skip space first and give back the
 * character that stops them, which lets a caller try another reader after a failed one.
 * Identifiers and numbers share scratch_, so each reader resets it before use. Code that consumes
 * a newline must advance line_ itself, because readChar does not.
 */
#include "Meshvert/parsers/vrml1/QvReader.h"

#include "Meshvert/AsciiChars.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <limits>

namespace meshvert {

namespace {

struct HeaderRow {
    std::string_view prefix;
    float version;
};

// The first row is the one header that checkHeader accepts, by its index 0, so it must stay first.
// The other rows only supply a version for the caller.
constexpr std::array<HeaderRow, 2> headerTable{{
    {"#VRML V1.0 ascii", 1.0f},
    {"#VRML V2.0 utf8", 2.0f},
}};

constexpr std::size_t longestHeader = 255;
constexpr std::size_t longestIdentifier = 255;
constexpr std::size_t messageBufferSize = 10000;

// The C library's conversion in the C locale, whatever locale is in force: it takes a number
// beyond double to an infinity or a zero of its sign.
double convertInCLocale(const char* text) {
    // Created on the first call and kept, so later conversions do not build a locale again.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text, nullptr, cLocale);
}

} // namespace

QvReader::QvReader() = default;

// Buffered and given-back characters belong to the previous stream and are dropped, and the next
// read from the file checks the header again.
void QvReader::setFile(std::FILE* file) {
    file_ = file;
    bufferPos_ = bufferEnd_ = 0;
    unread_.clear();
    line_ = 1;
    version_ = 1.0f;
    headerRead_ = false;
    headerOk_ = true;
    pushBack_.clear();
    pushBackPos_ = -1;
}

bool QvReader::isIdentifierStart(char c) {
    return isAsciiLetter(c) || c == '_';
}

bool QvReader::isIdentifierChar(char c) {
    return isIdentifierStart(c) || isAsciiDigit(c);
}

bool QvReader::readFileChar(char& c) {
    // Given-back characters come out last in, first out, so a reader that gives back several must
    // do so in reverse order.
    if (!unread_.empty()) {
        c = unread_.back();
        unread_.pop_back();
        return true;
    }
    if (bufferPos_ == bufferEnd_) {
        bufferPos_ = 0;
        bufferEnd_ = file_ ? std::fread(buffer_.data(), 1, buffer_.size(), file_) : 0;
        // A null file and a failed read both look like the end of input. Both positions are 0
        // again, so a later call asks the stream once more.
        if (bufferEnd_ == 0) {
            c = noCharacter;
            return false;
        }
    }
    c = buffer_[bufferPos_++];
    return true;
}

bool QvReader::checkHeader() {
    // Set before anything is read, so the check runs once per file whatever its outcome.
    headerRead_ = true;
    char c;
    if (!readFileChar(c)) {
        headerOk_ = false;
        return false;
    }
    if (c != '#') {
        // Without a "#" the character may already be content, so it stays in the input, and
        // version_ keeps its 1.0.
        unreadChar(c);
        headerOk_ = false;
        return false;
    }
    std::string header(1, '#');
    while (readFileChar(c)) {
        if (c == '\n') {
            ++line_;
            break;
        }
        // Characters past the limit are dropped but still consumed, so content starts on the next
        // line however long this one is.
        if (c != '\r' && header.size() < longestHeader)
            header += c;
    }
    if (header.starts_with(headerTable[0].prefix)) {
        version_ = headerTable[0].version;
        return true;
    }
    // The check fails from here on, but the version is still recorded: 2.0 for a V2.0 header, 0
    // for an unknown "#" line.
    const auto row = std::find_if(headerTable.begin(), headerTable.end(),
                                  [&](const HeaderRow& r) { return header.starts_with(r.prefix); });
    version_ = row == headerTable.end() ? 0.0f : row->version;
    headerOk_ = false;
    return false;
}

// False comes back just once, from the call that makes the failed check. After that headerRead_
// lets reads through, and headerOk() keeps the verdict.
bool QvReader::runHeaderCheckOnce() {
    return headerRead_ || checkHeader();
}

bool QvReader::readChar(char& c) {
    // The put-back word goes first, ahead even of the header check. At its terminator the word is
    // dropped and the same call goes on with the file.
    if (pushBackPos_ >= 0) {
        c = pushBack_.c_str()[pushBackPos_];
        if (c != '\0') {
            ++pushBackPos_;
            return true;
        }
        pushBack_.clear();
        pushBackPos_ = -1;
    }
    if (!runHeaderCheckOnce()) {
        c = noCharacter;
        return false;
    }
    return readFileChar(c);
}

void QvReader::unreadChar(char c) {
    if (c == noCharacter)
        return;
    // Inside a put-back word the position steps back and c is not stored, so c must be the
    // character just read. After reading "a" and "b" of "abc", giving back "b" moves the position
    // from 2 to 1.
    if (pushBackPos_ > 0)
        --pushBackPos_;
    else
        unread_.push_back(c);
}

// Position 0 marks a word waiting to be read and -1 marks none. An empty word is dropped by the
// next readChar.
void QvReader::putBack(std::string_view word) {
    pushBack_.assign(word);
    pushBackPos_ = 0;
}

bool QvReader::skipSpace() {
    if (!runHeaderCheckOnce())
        return false;
    char c;
    while (readChar(c)) {
        if (isAsciiSpace(c)) {
            if (c == '\n')
                ++line_;
            continue;
        }
        if (c == '#') {
            bool endOfInput = true;
            while (readChar(c)) {
                if (c == '\n') {
                    endOfInput = false;
                    break;
                }
            }
            // A comment cut off by the end of input is reported, yet the skip still succeeds; the
            // next readChar then finds the end.
            if (endOfInput)
                reportReadError("EOF reached before end of comment");
            else
                ++line_;
            continue;
        }
        unreadChar(c);
        return true;
    }
    return true;
}

bool QvReader::readNonSpace(char& c) {
    // Set first, so that c holds no character even when the header check fails and nothing is
    // read.
    c = noCharacter;
    return skipSpace() && readChar(c);
}

bool QvReader::readIdentifier(QvAtom& name) {
    name = QvAtom();
    if (!skipSpace())
        return false;
    char c;
    if (!readChar(c))
        return true;
    if (!isIdentifierStart(c)) {
        unreadChar(c);
        return true;
    }
    scratch_.assign(1, c);
    while (readChar(c)) {
        if (!isIdentifierChar(c)) {
            unreadChar(c);
            break;
        }
        // Excess characters are read but not kept, so the next token starts after the whole
        // identifier. Two names that differ only past the limit become the same atom.
        if (scratch_.size() < longestIdentifier)
            scratch_ += c;
    }
    name = QvAtom::intern(scratch_);
    return true;
}

bool QvReader::readString(QvText& text) {
    if (!skipSpace())
        return false;
    text.clear();
    char c;
    if (!readChar(c))
        return false;
    // Gathered in pieces, so a string of any length costs few appends.
    char piece[256];
    std::size_t used = 0;
    const auto add = [&](char character) {
        piece[used++] = character;
        // Flushes at 255 characters, so used is below the array size whenever a character is
        // stored.
        if (used == sizeof piece - 1) {
            text.append(std::string_view(piece, used));
            used = 0;
        }
    };
    if (c == '"') {
        // The end of input closes the string as a quote does, and the text so far is returned as a
        // success.
        while (readChar(c) && c != '"') {
            if (c == '\\') {
                char next;
                if (readChar(next) && next == '"') {
                    add('"');
                    continue;
                }
                // Only \" is an escape. Before another character the backslash is kept and that
                // character is read again by the loop, which also counts it if it is a newline.
                unreadChar(next);
            } else if (c == '\n') {
                ++line_;
            }
            add(c);
        }
    } else {
        unreadChar(c);
        while (readChar(c)) {
            if (isAsciiSpace(c)) {
                // The white space goes back, so that a newline here is counted once, by the
                // skipSpace that consumes it.
                unreadChar(c);
                break;
            }
            add(c);
        }
    }
    text.append(std::string_view(piece, used));
    return true;
}

bool QvReader::readNameString(QvAtom& name) {
    QvText text;
    if (!readString(text))
        return false;
    name = QvAtom::intern(text.view());
    return true;
}

// Returns true even when it adds nothing, since the caller has already stored a first digit; the
// end of input simply ends the number.
bool QvReader::readDigits(std::string& text, bool hexadecimal) {
    char c;
    while (readChar(c)) {
        if (!(hexadecimal ? isAsciiHexDigit(c) : isAsciiDigit(c))) {
            unreadChar(c);
            break;
        }
        text += c;
    }
    return true;
}

// Leaves the text in scratch_ for the caller to convert. The prefix stays in it, because the
// conversion picks the base from it.
bool QvReader::readIntegerText(bool withSign) {
    scratch_.clear();
    if (!skipSpace())
        return false;
    char c;
    if (!readChar(c))
        return false;
    if (withSign && (c == '-' || c == '+')) {
        scratch_ += c;
        if (!readChar(c))
            return false;
    }
    if (!isAsciiDigit(c)) {
        unreadChar(c);
        return false;
    }
    scratch_ += c;
    if (c == '0') {
        char x;
        if (readChar(x)) {
            char digit;
            // "0x" counts as a prefix only if a hexadecimal digit follows. For "0xg" the "g" and
            // then the "x" go back, and the number read is 0, with "xg" left as the next input.
            if (x == 'x' && readChar(digit)) {
                if (isAsciiHexDigit(digit)) {
                    scratch_ += x;
                    scratch_ += digit;
                    return readDigits(scratch_, true);
                }
                unreadChar(digit);
            }
            unreadChar(x);
        }
    }
    return readDigits(scratch_, false);
}

bool QvReader::readInt(std::int32_t& value) {
    if (!readIntegerText(true))
        return false;
    // Converted as a 32-bit long would be: base from the prefix, clamped at the range's ends.
    const long long wide = std::strtoll(scratch_.c_str(), nullptr, 0);
    // "0x1F" gives 31, "010" gives 8 as an octal number, and "3000000000" gives 2147483647.
    value = static_cast<std::int32_t>(std::clamp<long long>(
        wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return true;
}

// No sign is accepted, so "-1" fails with the "-" given back. Values above 4294967295 are clamped
// to it.
bool QvReader::readUInt(std::uint32_t& value) {
    if (!readIntegerText(false))
        return false;
    const unsigned long long wide = std::strtoull(scratch_.c_str(), nullptr, 0);
    value = static_cast<std::uint32_t>(
        std::min<unsigned long long>(wide, std::numeric_limits<std::uint32_t>::max()));
    return true;
}

bool QvReader::readShort(std::int16_t& value) {
    std::int32_t wide;
    if (!readInt(wide))
        return false;
    // Cut to the low 16 bits, so 70000 is stored as 4464.
    value = static_cast<std::int16_t>(wide);
    return true;
}

bool QvReader::readFloat(float& value) {
    scratch_.clear();
    if (!skipSpace())
        return false;
    char c;
    // Turns the end of input into noCharacter, which ends each digit loop below and which
    // unreadChar ignores, so the end needs no case of its own.
    const auto next = [&] {
        if (!readChar(c))
            c = noCharacter;
    };
    next();
    if (c == '-' || c == '+') {
        scratch_ += c;
        next();
    }
    bool hasDigit = false;
    for (; isAsciiDigit(c); next()) {
        scratch_ += c;
        hasDigit = true;
    }
    if (c == '.') {
        scratch_ += c;
        for (next(); isAsciiDigit(c); next()) {
            scratch_ += c;
            hasDigit = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" fail.
    if (!hasDigit) {
        unreadChar(c);
        return false;
    }
    if (c == 'e' || c == 'E') {
        scratch_ += c;
        next();
        if (c == '-' || c == '+') {
            scratch_ += c;
            next();
        }
        // An exponent needs a digit, so "1e" fails. Only the character after it goes back; the
        // text gathered so far stays consumed.
        if (!isAsciiDigit(c)) {
            unreadChar(c);
            return false;
        }
        for (; isAsciiDigit(c); next())
            scratch_ += c;
    }
    unreadChar(c);
    // Independent of the locale's decimal point; from_chars takes no leading "+".
    const char* first = scratch_.data() + (scratch_[0] == '+' ? 1 : 0);
    double wide = 0.0;
    const auto result = std::from_chars(first, scratch_.data() + scratch_.size(), wide);
    // from_chars leaves wide untouched when out of range, so the C conversion supplies the limit:
    // infinity for "1e400", 0 for "1e-400".
    if (result.ec == std::errc::result_out_of_range)
        wide = convertInCLocale(scratch_.c_str());
    // Beyond float an infinity: narrowing such a value would be undefined.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(wide) > std::numeric_limits<float>::max())
        value = wide < 0 ? -infinity : infinity;
    else
        value = static_cast<float>(wide);
    return true;
}

// Starts at depth 1 because the caller has already read the opening brace. The end of input stops
// it as well, without a report.
void QvReader::skipToClosingBrace() {
    int depth = 1;
    char c;
    while (depth > 0 && readChar(c)) {
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
        else if (c == '\n')
            ++line_;
    }
}

bool QvReader::admitExpandedNodes(std::int64_t count) {
    // Subtracting from the bound keeps a huge count from overflowing a sum, and expandedNodes_
    // never passes the bound.
    if (count > mostExpandedNodes - expandedNodes_)
        return false;
    expandedNodes_ += count;
    return true;
}

void QvReader::addDefinition(QvAtom name, QvNode* node) {
    // Stored under name.key(), the same key that findDefinition looks up.
    definitions_.insert(name.key(), node);
}

QvNode* QvReader::findDefinition(QvAtom name) const {
    return definitions_.find(name.key());
}

void QvReader::reportReadError(const char* format, ...) {
    char message[messageBufferSize];
    va_list arguments;
    // vsnprintf cuts a longer message to the buffer and terminates it. The report changes no
    // reader state, so callers return their own failure.
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    char location[64];
    std::snprintf(location, sizeof location, "        Occurred at line %3d", line_);
    std::fprintf(stderr, "VRML read error: %s\n%s\n", message, location);
}

void QvReader::reportError(const char* location, const char* format, ...) {
    char message[messageBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "VRML error in %s: %s\n", location, message);
}

} // namespace meshvert
