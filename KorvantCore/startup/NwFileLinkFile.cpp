// The file link's keyword block, with the bytes of an embedded file as letter pairs.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/LetterPairBlock.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/TemporaryFiles.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

namespace NwFileLinkKeyword {
// KeywordTable::find answers 0 for a keyword that it does not hold, so the ids must start at 1.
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

using File = TemporaryFiles::File;

} // namespace

constinit KeywordTable NwFileLink::keywords("NwFileLink", NwFileLinkKeyword::rows);

bool NwFileLink::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwFileLink");
    if (!NwIcon::writeTo(writer))
        return false;
    // The name goes out only when the link has its own, and it has to precede the data: on
    // reading, readEmbeddedData takes the temporary file's extension from the name known by then.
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
    // Retry asks about the process again; any other answer leaves the loop and goes on to open the
    // file even though the process still runs.
    while (isOpenedProcessRunning()) {
        const int answer =
            ResMessage::loadUtf8With1(fileInUseQuestion, MsgArg::fromString(fileName_.c_str()))
                .showBoxUtf8(buttonsRetryCancel, iconQuestion);
        if (answer != answerRetry)
            break;
    }
    File file(std::fopen(fileName_.c_str(), "rb"));
    // If the file cannot be opened, the user is told and no persistData keyword is written.
    // writeTo still closes its block and succeeds, so the link itself is saved without the
    // contents.
    if (!file) {
        const char* name = getName();
        ResMessage::loadUtf8With2(embeddedDataLostMessage, MsgArg::fromString(name ? name : ""),
                                  MsgArg::fromString(fileName_.c_str()))
            .showBoxUtf8(buttonsOk, iconWarning);
        return;
    }
    LetterPairBlock::write(writer, "persistData", file.get(), bytesPerLine);
}

int NwFileLink::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // readOwnKeyword returns false before it consumes anything, so the base class finds the
        // same keyword still pending in the reader.
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwFileLink::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // The keyword may be consumed only once it is known to belong here, since consuming it clears
    // the pending state that NwIcon relies on.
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

// fileName_ still holds the name read earlier from the block: contract.pdf gives the temporary
// file the extension .pdf. An empty path coming back leaves the name and both flags as they were;
// otherwise the link takes over the temporary path, and registerTemporaryFile runs last, when the
// name and the flags are set.
void NwFileLink::readEmbeddedData(ObjFileReader& reader) {
    const fs::path temporary = LetterPairBlock::readIntoTemporaryFile(
        reader, *this, temporaryPrefix, fs::path(fileName_).extension().string());
    if (temporary.empty())
        return;
    takeName(temporary.string(), true);
    embed_ = true;
    temporary_ = true;
    registerTemporaryFile();
}
