/*
 * Reads and writes text files in a chosen code page, with UTF-8 or wide text on the caller's side.
 * The constructor only stores path and mode; open() must succeed before anything is read or
 * written. The write methods follow the requested code page and hand the text to each other when
 * it needs the other form, while the read methods follow the code page reported by the opening.
 * Line ends may be rewritten in either direction. A failed stream call returns false and leaves a
 * code in lastError_.
 */
#include "KorvantCore/util/TextFileWriter.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/EncodedTextFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t chunkSize = 4096;

template <typename Unit> bool hasLineEnd(const Unit* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == Unit('\r') || text[i] == Unit('\n'))
            return true;
    return false;
}

} // namespace

TextFileWriter::TextFileWriter(const char16_t* path, const char16_t* mode, int codePage)
    : path_(path), requestedCodePage_(static_cast<std::uint16_t>(codePage)) {
    path_.terminate();
    std::size_t length = mode ? std::char_traits<char16_t>::length(mode) : 0;
    // A constructor has no result, so a mode that is too long is only noted here; open() then
    // fails with EINVAL.
    modeTooLong_ = length > maxModeLength;
    if (!modeTooLong_ && mode)
        std::memcpy(mode_, mode, length * sizeof(char16_t));
}

TextFileWriter::~TextFileWriter() {
    close();
}

bool TextFileWriter::open() {
    if (file_)
        return false;
    if (modeTooLong_) {
        lastError_ = EINVAL;
        return false;
    }
    int actual = 0;
    file_ = openEncodedTextFile(path_.getData(), mode_, requestedCodePage_, &actual);
    if (!file_) {
        lastError_ = errno;
        return false;
    }
    actualCodePage_ = static_cast<std::uint16_t>(actual);
    // For a mode beginning with "r" the code page reported by the opening counts, for the other
    // modes the requested one.
    encodingKind_ = encodingKindOf(mode_[0] == u'r' ? actualCodePage_ : requestedCodePage_);
    return true;
}

bool TextFileWriter::close() {
    actualCodePage_ = 0;
    if (!file_)
        return false;
    bool closed = std::fclose(file_) == 0;
    // fclose ends the stream even when it fails, for instance on writing out the last buffered
    // bytes, so the pointer is dropped in both cases.
    file_ = nullptr;
    if (!closed)
        lastError_ = errno;
    return closed;
}

bool TextFileWriter::flush() {
    if (!file_)
        return false;
    if (std::fflush(file_) == 0)
        return true;
    lastError_ = errno;
    return false;
}

bool TextFileWriter::writeBytes(const void* data, std::size_t size) {
    if (size == 0 || std::fwrite(data, 1, size, file_) == size)
        return true;
    lastError_ = std::ferror(file_);
    return false;
}

// For a text with line ends: a CR alone becomes CR LF; CR LF and LF alone pass when the text has
// a CR, else each LF becomes CR LF. The stream is flushed at the end.
template <typename Unit>
bool TextFileWriter::writeWithLineEnds(const Unit* text, std::size_t length) {
    static constexpr Unit crLf[] = {Unit('\r'), Unit('\n')};
    // Judged over the whole text: "a\nb" becomes "a\r\nb", but in "a\rb\n" only the CR is
    // replaced, giving "a\r\nb\n".
    bool hasCr = std::char_traits<Unit>::find(text, length, Unit('\r')) != nullptr;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        bool loneCr = text[i] == Unit('\r') && (i + 1 == length || text[i + 1] != Unit('\n'));
        bool plainLf = text[i] == Unit('\n') && !hasCr;
        if (!loneCr && !plainLf)
            continue;
        if (!writeBytes(text + pieceStart, (i - pieceStart) * sizeof(Unit)) ||
            !writeBytes(crLf, sizeof crLf))
            return false;
        pieceStart = i + 1;
    }
    if (!writeBytes(text + pieceStart, (length - pieceStart) * sizeof(Unit)))
        return false;
    // A full disk shows only when the buffer goes out.
    return flush();
}

bool TextFileWriter::writeUtf8(const char* text) {
    lastError_ = 0;
    if (!file_)
        return false;
    if (!text)
        text = "";
    // The two write methods cannot call each other endlessly: this one goes to writeWide only for
    // 1200, and writeWide comes back only for other code pages.
    if (requestedCodePage_ == 1200)
        return writeWide(BaseDLL::ConvertToUnicode(text), true);
    if (requestedCodePage_ != 65001)
        text = BaseDLL::ConvertUtf8ToAnsi(text);
    std::size_t length = std::strlen(text);
    if (!hasLineEnd(text, length))
        return writeBytes(text, length);
    return writeWithLineEnds(text, length);
}

// `normalise` counts only for 1200, since the way through writeUtf8 adjusts line ends regardless.
bool TextFileWriter::writeWide(const char16_t* text, bool normalise) {
    if (requestedCodePage_ != 1200)
        return writeUtf8(BaseDLL::ConvertToUtf8(text));
    lastError_ = 0;
    if (!file_)
        return false;
    if (!text)
        text = u"";
    std::size_t length = std::char_traits<char16_t>::length(text);
    bool lineEnds = hasLineEnd(text, length);
    if (lineEnds && normalise)
        return writeWithLineEnds(text, length);
    if (!writeBytes(text, length * sizeof(char16_t)))
        return false;
    return !lineEnds || flush();
}

bool TextFileWriter::readAll(SmallBuffer& text, bool keepCrLf) {
    text.assign(nullptr);
    if (!file_)
        return false;
    std::string content;
    // The spare bytes take the odd byte carried in front of a full read, or the terminating zero
    // behind one. The alignment allows the bytes to be read as UTF-16 units.
    alignas(char16_t) char chunk[chunkSize + 2];
    std::u16string pending; // UTF-16 units whose character continues in the next chunk
    std::size_t oddByte = 0;
    for (;;) {
        std::size_t count = std::fread(chunk + oddByte, 1, chunkSize, file_) + oddByte;
        if (std::ferror(file_)) {
            lastError_ = errno;
            text.assign(nullptr);
            return false;
        }
        if (count == 0)
            break;
        if (actualCodePage_ == 1200) {
            // A unit split between chunks, or a character of two units, waits for the rest.
            std::u16string units = pending;
            // With a carried byte and a full read, count is 4097: 2048 units are taken, the last
            // byte moves to chunk[0], and the next read continues at chunk + 1.
            std::size_t whole = count / 2;
            units.append(reinterpret_cast<const char16_t*>(chunk), whole);
            pending.clear();
            // At the end of the file no second unit can follow, so a lone first one is converted
            // as it stands.
            if (!units.empty() && (units.back() & 0xFC00) == 0xD800 && !std::feof(file_)) {
                pending = units.back();
                units.pop_back();
            }
            oddByte = count % 2;
            if (oddByte)
                chunk[0] = chunk[count - 1];
            const char* converted = BaseDLL::ConvertToUtf8(units.c_str());
            content += converted ? converted : "";
        } else {
            chunk[count] = 0;
            // UTF-8 bytes are appended unconverted, so a character split between two chunks is
            // whole again in `content`.
            content += actualCodePage_ == 65001 ? chunk : BaseDLL::ConvertAnsiToUtf8(chunk);
        }
        if (std::feof(file_))
            break;
    }

    std::string result;
    // Without keepCrLf every CR is dropped, so "a\r\nb" becomes "a\nb" and a lone CR vanishes.
    // With it, a text that has at least one CR LF stays unchanged; otherwise each CR, or each LF
    // if there is no CR, becomes CR LF.
    if (!keepCrLf) {
        for (char c : content)
            if (c != '\r')
                result += c;
    } else if (content.find("\r\n") != std::string::npos) {
        result = std::move(content);
    } else {
        bool hasCr = content.find('\r') != std::string::npos;
        for (char c : content) {
            if (!hasCr && c == '\n')
                result += '\r';
            result += c;
            if (hasCr && c == '\r')
                result += '\n';
        }
    }
    text.append(result.data(), result.size());
    text.terminate();
    return true;
}

// The line keeps its LF. The end of the file is no failure: the result is true with an empty line,
// which differs from a blank line in the file, as that one still holds its LF. False means that no
// file is open or that reading failed.
bool TextFileWriter::readLine(WideBuffer& line) {
    line.assign(nullptr);
    if (!file_)
        return false;
    if (actualCodePage_ == 1200) {
        char16_t unit;
        while (std::fread(&unit, sizeof unit, 1, file_) == 1) {
            line.append(unit);
            if (unit == u'\n')
                break;
        }
    } else if (actualCodePage_ == 65001) {
        for (int lead; (lead = std::fgetc(file_)) != EOF;) {
            if (lead < 0x80) {
                line.append(static_cast<char16_t>(lead));
                if (lead == '\n')
                    break;
                continue;
            }
            // The sequence goes to the base library's decoder, which gives a character beyond
            // the 16-bit range as a surrogate pair, U+FFFD for a broken sequence and nothing for
            // a stray continuation byte. A byte that cannot continue the sequence is left for
            // the next character, so that a line end is never taken into one.
            char sequence[5] = {static_cast<char>(lead)};
            const int length = lead < 0xC0   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF8 ? 4
                                             : 1;
            int next = 0;
            for (int k = 1; k < length; ++k) {
                next = std::fgetc(file_);
                // For the bytes E2 82 0A the loop stops at 0A; the two bytes before it are decoded
                // as a broken sequence, and 0A is put back to end the line on the next turn.
                if (next == EOF || (next & 0xC0) != 0x80)
                    break;
                sequence[k] = static_cast<char>(next);
            }
            if (next == EOF)
                break; // a sequence cut by the end of the file is dropped
            if (length > 1 && (next & 0xC0) != 0x80)
                std::ungetc(next, file_);
            line.append(BaseDLL::ConvertToUnicode(sequence));
        }
    } else {
        SmallBuffer bytes;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            bytes.append(static_cast<char>(c));
            if (c == '\n')
                break;
        }
        // The bytes of a line are converted together, so a character of several bytes reaches the
        // converter whole.
        line.append(BaseDLL::ConvertAnsiToUnicode(bytes.terminate()));
    }
    line.terminate();
    if (std::ferror(file_)) {
        lastError_ = errno;
        return false;
    }
    return true;
}
