/*
 * Saves one icon to a file of its own and loads one back, with a message for each way the loading
 * can fail. read() goes in stages, from opening the file through its start, version and keyword to
 * the icon itself, and leaves at the first failure with `error` filled; on success `error` is not
 * touched. Only an icon that was read whole is then fitted for use: its links are dropped and its
 * points brought inside the picture.
 */
#include "KorvantCore/graphics/IconFile.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace {

std::string withPath(std::uint32_t message, const std::filesystem::path& path) {
    const std::string name = path.string();
    return ResMessage::loadUtf8With1(message, MsgArg::fromString(name.c_str())).formatUtf8();
}

// Why a file that exists or not could not be opened, in the system's words.
std::string openFailure(int status, const std::filesystem::path& path) {
    // The stream's statuses are turned into errno values because the generic category has words
    // for those. A missing file and an invalid path share one reason, and any status not named
    // here reads as an input/output error.
    const int code =
        status == CompressedStream::fileMissing || status == CompressedStream::pathInvalid ? ENOENT
        : status == CompressedStream::accessDenied                                         ? EACCES
                                                                                           : EIO;
    const std::string name = path.string();
    const std::string reason = std::generic_category().message(code);
    return ResMessage::loadUtf8With2(IconFile::cannotOpenMessage, MsgArg::fromString(name.c_str()),
                                     MsgArg::fromString(reason.c_str()))
        .formatUtf8();
}

} // namespace

bool IconFile::write(const TolvaneImage& icon, const std::filesystem::path& path) {
    ObjFileWriter writer(magic);
    if (!writer.open(path, {})) {
        writer.close();
        return false;
    }
    icon.writeTo(writer);
    // The answer comes from close(), so the file counts as written only once it has been closed
    // without failure.
    return writer.close();
}

std::optional<TolvaneImage> IconFile::read(const std::filesystem::path& path, std::string& error) {
    ObjFileReader reader(magic);
    const int status = FileDataSource::open(reader.stream(), path);
    // Tested before the general failure, because here the contents are at fault and a system
    // reason for not opening would mislead.
    if (status == CompressedStream::notKeywordText) {
        error = withPath(unknownFormatMessage, path);
        return std::nullopt;
    }
    if (status != CompressedStream::opened) {
        error = openFailure(status, path);
        return std::nullopt;
    }
    if (reader.start() != 0) {
        error = withPath(unknownFormatMessage, path);
        return std::nullopt;
    }
    // The version is asked for only after start() has succeeded. The major number alone decides,
    // with 8 as the lowest accepted; the minor one only appears in the message.
    if (reader.majorVersion() < oldestMajorVersion) {
        error = ResMessage::loadUtf8With2(tooOldMessage, MsgArg::fromInt(reader.majorVersion()),
                                          MsgArg::fromInt(reader.minorVersion()))
                    .formatUtf8();
        return std::nullopt;
    }
    // The icon may stand in a list of one, as a model's icons do.
    const bool listed = std::string_view(reader.peekKeyword()) == "img_vec";
    // The list's count is read to get past it but not used: the first icon is taken, and
    // skipRestOfBlock() later passes over whatever follows it in the list.
    if (listed) {
        reader.consumeKeyword();
        reader.readIntOpenBlock();
    }
    if (std::string_view(reader.peekKeyword()) != "TolvaneImage") {
        consoleWrite("TolvaneImage expected.\n", consolePrint);
        error = withPath(unknownFormatMessage, path);
        return std::nullopt;
    }
    reader.consumeKeyword();
    TolvaneImage icon;
    icon.readFrom(reader);
    if (listed)
        reader.skipRestOfBlock();
    // The icon is all the text holds; one that breaks off or goes on is damaged.
    const bool damaged = reader.peekKeyword()[0] != '\0' ||
                         reader.status() != CompressedStream::ended ||
                         reader.formatError() != ObjFileReader::FormatError::none;
    // The reader is closed only after the damage test, which needs its position, status and format
    // error.
    reader.close();
    if (damaged) {
        error = ResMessage::loadUtf8(cannotReadMessage).formatUtf8();
        return std::nullopt;
    }
    // The editor draws on the picture, so an icon without one is of no use.
    if (!icon.bitmap) {
        error = withPath(unknownFormatMessage, path);
        return std::nullopt;
    }
    for (AniObject& structure : icon.structures) {
        // The linked objects belong to the model the icon was saved from, so each structure starts
        // with no object and the index -1.
        structure.setLink(nullptr, -1);
        structure.clampInto(icon.width, icon.height);
    }
    // The reference point must be a pixel of the picture: in an icon 32 wide, a refX of 40 becomes
    // 31.
    icon.refX = std::clamp(icon.refX, 0, icon.width - 1);
    icon.refY = std::clamp(icon.refY, 0, icon.height - 1);
    return icon;
}
