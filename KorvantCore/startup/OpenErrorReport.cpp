/*
 * Turns the ways an open can go wrong into one message and one kind of failure. openStatus picks
 * both from the stream's status and hands them to fail, which notes the kind and then shows the
 * message or stores it in the caller's string. The first error wins in both the string and the
 * kind, and fail's false goes straight back to the caller.
 */
#include "KorvantCore/startup/OpenErrorReport.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

bool OpenErrorReport::fail(ResMessage message, Failure failure) {
    noteFailure(failure);
    // Without a string each message is shown; with one, a string that already holds text is left
    // alone and nothing is shown.
    if (!text_)
        message.showErrorUtf8();
    else if (text_->empty())
        *text_ = message.formatUtf8();
    return false;
}

// The value none counts as not yet set: after notFound, a later damaged changes nothing.
void OpenErrorReport::noteFailure(Failure failure) {
    if (failure_ && *failure_ == Failure::none)
        *failure_ = failure;
}

MsgArg OpenErrorReport::pathArgument(const fs::path& path) {
    return MsgArg::fromString(path.string().c_str());
}

bool OpenErrorReport::openStatus(int status, const fs::path& path, const CompressedStream& stream) {
    switch (status) {
    case CompressedStream::opened:
        return true;
    case CompressedStream::notKeywordText:
        return fail(ResMessage::loadUtf8With1(ModelOpen::notAModelMessage, pathArgument(path)));
    case CompressedStream::entryMissing:
        return fail(
            ResMessage::loadUtf8With1(ModelOpen::noModelInformationMessage, pathArgument(path)));
    case CompressedStream::pathInvalid:
    case CompressedStream::fileMissing:
        return fail(ResMessage::loadUtf8With1(ModelOpen::fileNotFoundMessage, pathArgument(path)),
                    Failure::notFound);
    case CompressedStream::newerEncryption: {
        const auto [major, minor] = ObjFileReader::formatVersion(stream.refusedVersion());
        const std::string text = ObjFileReader::productVersionText(major, minor);
        return fail(ResMessage::loadUtf8With1(ModelOpen::newerVersionMessage,
                                              MsgArg::fromString(text.c_str())));
    }
    // No call to fail here: the text stays as it was and the kind is not touched.
    case CompressedStream::passwordRefused:
        return false;
    case CompressedStream::accessDenied: {
        std::string reason = std::generic_category().message(EACCES);
        return fail(ResMessage::loadUtf8With2(ModelOpen::cannotOpenMessage, pathArgument(path),
                                              MsgArg::fromString(reason.c_str())),
                    Failure::unreadable);
    }
    // A status without a case of its own gets the system's text for EIO and fail's default kind,
    // damaged.
    default: {
        std::string reason = std::generic_category().message(EIO);
        return fail(ResMessage::loadUtf8With2(ModelOpen::cannotOpenMessage, pathArgument(path),
                                              MsgArg::fromString(reason.c_str())));
    }
    }
}
