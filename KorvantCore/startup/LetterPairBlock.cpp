/*
 * Stores a file's bytes as letters in a keyword block and restores them, passing them through a
 * fixed buffer so that memory use does not grow with the file. Whatever the outcome, reading moves
 * past the closing brace or to the end of the text, so the caller can go on parsing behind the
 * block.
 */
#include "KorvantCore/startup/LetterPairBlock.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReportLostEmbeddedData.h"
#include "platform/paths/TemporaryFiles.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

namespace {

constexpr char nibbleLetter(unsigned value) {
    return static_cast<char>('A' + (value & 0x0F));
}

bool isNibbleLetter(char c) {
    return c >= 'A' && c <= 'P';
}

} // namespace

void LetterPairBlock::write(ObjFileWriter& writer, std::string_view keyword, std::FILE* file,
                            std::size_t bytesPerLine) {
    writer.beginBlock(keyword);
    std::array<unsigned char, 4096> portion{};
    std::vector<char> line(2 * bytesPerLine + 1);
    std::size_t inLine = 0;
    // The line break stays in slot 0 and pair n starts at 1 + 2n, so one call writes break and
    // letters together. bytesPerLine must be at least 1.
    line[0] = '\n';
    while (const std::size_t read = std::fread(portion.data(), 1, portion.size(), file)) {
        for (std::size_t i = 0; i < read; ++i) {
            line[1 + 2 * inLine] = nibbleLetter(portion[i] >> 4);
            line[2 + 2 * inLine] = nibbleLetter(portion[i]);
            if (++inLine == bytesPerLine) {
                writer.writeRaw(line.data(), 1 + 2 * inLine);
                inLine = 0;
            }
        }
    }
    if (inLine)
        writer.writeRaw(line.data(), 1 + 2 * inLine);
    writer.endBlock();
}

LetterPairBlock::Outcome LetterPairBlock::read(ObjFileReader& reader, std::FILE* file) {
    std::array<unsigned char, 4096> portion{};
    std::size_t filled = 0;
    char high = 0;
    auto flush = [&] {
        const bool written = std::fwrite(portion.data(), 1, filled, file) == filled;
        filled = 0;
        return written;
    };
    for (char c = reader.peekByte();; c = reader.peekByte()) {
        if (!c || c == '}') {
            reader.skipBytes(1);
            // A high letter still waiting here means an odd number of letters.
            if (!c || high)
                return Outcome::damaged;
            return flush() ? Outcome::complete : Outcome::writeFailed;
        }
        reader.skipBytes(1);
        // Line breaks may fall anywhere, even between the two letters of a pair.
        if (c == '\n' || c == '\r')
            continue;
        if (!isNibbleLetter(c)) {
            skip(reader);
            return Outcome::damaged;
        }
        if (!high) {
            high = c;
            continue;
        }
        // "BP" gives 1 * 16 + 15 = 31, the byte 0x1F that was written as those letters.
        portion[filled++] = static_cast<unsigned char>((high - 'A') * 16 + (c - 'A'));
        high = 0;
        if (filled == portion.size() && !flush()) {
            skip(reader);
            return Outcome::writeFailed;
        }
    }
}

std::filesystem::path LetterPairBlock::readIntoTemporaryFile(ObjFileReader& reader, NwObj& owner,
                                                             std::string_view prefix,
                                                             std::string_view extension) {
    auto [temporary, file] = TemporaryFiles::createOpen(prefix, extension);
    if (!file) {
        ReportLostEmbeddedData::add(owner, errno);
        skip(reader);
        return {};
    }
    const Outcome outcome = read(reader, file.get());
    const int writeError = errno;
    // Closing can fail while buffered bytes are written out, so it counts towards success.
    // release() gives up ownership first, which prevents a second close below.
    if (outcome == Outcome::complete && std::fclose(file.release()) == 0)
        return temporary;
    // Closed before the removal, because Windows generally refuses to delete an open file.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    // Damage is reported as 0, since no system error belongs to it.
    ReportLostEmbeddedData::add(owner, outcome == Outcome::damaged ? 0 : writeError);
    return {};
}

void LetterPairBlock::skip(ObjFileReader& reader) {
    // A zero byte counts as the end of the text and stops the loop when the brace is missing.
    for (char c = reader.peekByte(); c && c != '}'; c = reader.peekByte())
        reader.skipBytes(1);
    reader.skipBytes(1);
}
