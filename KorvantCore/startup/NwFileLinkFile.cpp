// The file link's keyword block, with the bytes of an embedded file as letter pairs.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReportLostEmbeddedData.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/TemporaryFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

namespace NwFileLinkKeyword {
enum Id : std::int32_t {
    filename = 1,
    persistData,
};

constinit const KeywordRow rows[] = {
    {filename, "filename"},
    {persistData, "persistData"},
    {0, nullptr},
};
} // namespace NwFileLinkKeyword

// Each byte as two letters 'A' + nibble, the high nibble first.
constexpr char nibbleLetter(unsigned value) {
    return static_cast<char>('A' + (value & 0x0F));
}

bool isNibbleLetter(char c) {
    return c >= 'A' && c <= 'P';
}

// Letters hold no braces: the block ends at the next "}".
void skipToBlockEnd(ObjFileReader& reader) {
    for (char c = reader.peekByte(); c && c != '}'; c = reader.peekByte())
        reader.skipBytes(1);
    reader.skipBytes(1);
}

using File = TemporaryFiles::File;

} // namespace

constinit KeywordTable NwFileLink::keywords("NwFileLink", NwFileLinkKeyword::rows);

bool NwFileLink::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwFileLink");
    if (!NwIcon::writeTo(writer))
        return false;
    if (ownName_) {
        writer.writeKeyword("filename");
        const std::u16string wide = BaseDLL::toUnicodeString(fileName_.c_str());
        writer.writeWideString(wide.c_str());
    }
    if (embed_ && !fileName_.empty())
        writeEmbeddedData(writer);
    writer.endBlock();
    return true;
}

void NwFileLink::writeEmbeddedData(ObjFileWriter& writer) {
    while (isOpenedProcessRunning()) {
        const int answer =
            ResMessage::loadUtf8With1(fileInUseQuestion, MsgArg::fromString(fileName_.c_str()))
                .showBoxUtf8(buttonsRetryCancel, iconQuestion);
        if (answer != answerRetry)
            break;
    }
    File file(std::fopen(fileName_.c_str(), "rb"));
    if (!file) {
        const char* name = getName();
        ResMessage::loadUtf8With2(embeddedDataLostMessage, MsgArg::fromString(name ? name : ""),
                                  MsgArg::fromString(fileName_.c_str()))
            .showBoxUtf8(buttonsOk, iconWarning);
        return;
    }
    writer.beginBlock("persistData");
    std::array<unsigned char, 4096> portion{};
    std::array<char, 2 * bytesPerLine + 1> line{};
    std::size_t inLine = 0;
    line[0] = '\n';
    while (const std::size_t read = std::fread(portion.data(), 1, portion.size(), file.get())) {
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

int NwFileLink::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwFileLink::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case NwFileLinkKeyword::filename: {
        const char16_t* wide = reader.readWideString();
        takeName(wide ? BaseDLL::toUtf8String(wide) : std::string(), true);
        break;
    }
    case NwFileLinkKeyword::persistData:
        readEmbeddedData(reader);
        break;
    }
    return true;
}

void NwFileLink::readEmbeddedData(ObjFileReader& reader) {
    auto [temporary, file] =
        TemporaryFiles::createOpen(temporaryPrefix, fs::path(fileName_).extension().string());
    if (!file) {
        ReportLostEmbeddedData::add(*this, errno);
        skipToBlockEnd(reader);
        return;
    }
    // Letter pairs over any number of lines up to "}"; the keyword took the opening brace.
    std::array<unsigned char, 4096> portion{};
    std::size_t filled = 0;
    bool damaged = false;
    char high = 0;
    for (char c = reader.peekByte();; c = reader.peekByte()) {
        if (!c || c == '}') {
            damaged = !c || high;
            reader.skipBytes(1);
            break;
        }
        reader.skipBytes(1);
        if (c == '\n' || c == '\r')
            continue;
        if (!isNibbleLetter(c)) {
            damaged = true;
            skipToBlockEnd(reader);
            break;
        }
        if (!high) {
            high = c;
            continue;
        }
        portion[filled++] = static_cast<unsigned char>((high - 'A') * 16 + (c - 'A'));
        high = 0;
        if (filled == portion.size()) {
            damaged = std::fwrite(portion.data(), 1, filled, file.get()) != filled;
            filled = 0;
            if (damaged) {
                skipToBlockEnd(reader);
                break;
            }
        }
    }
    const int writeError = errno;
    const bool written = !damaged && std::fwrite(portion.data(), 1, filled, file.get()) == filled &&
                         std::fclose(file.release()) == 0;
    if (!written) {
        file.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        ReportLostEmbeddedData::add(*this, damaged ? 0 : writeError);
        return;
    }
    takeName(temporary.string(), true);
    embed_ = true;
    temporary_ = true;
    registerTemporaryFile();
}
