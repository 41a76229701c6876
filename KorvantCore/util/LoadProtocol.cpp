#include "KorvantCore/util/LoadProtocol.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/TemporaryFiles.h"
#include "platform/ui/DesktopBrowser.h"

#include <cstdio>

namespace {

bool isArmed = false;
TemporaryFiles::File stream;
std::filesystem::path protocolPath;

bool ensureOpen() {
    if (stream)
        return true;
    // A fixed name in a folder that others may write too: opened only as the user's own file.
    TemporaryFiles::OpenFile opened = TemporaryFiles::openOwn(LoadProtocol::fileName);
    if (!opened.file)
        return false;
    stream = std::move(opened.file);
    protocolPath = std::move(opened.path);
    std::fputs("\xEF\xBB\xBF", stream.get());
    return true;
}

// Ends the load; true when it wrote notes.
bool finish() {
    isArmed = false;
    if (!stream)
        return false;
    stream.reset();
    return true;
}

} // namespace

LoadProtocol::Load::Load(bool tellUser) : tellUser_(tellUser), inner_(isArmed) {
    isArmed = true;
}

LoadProtocol::Load::~Load() {
    if (inner_ || !finish() || !tellUser_)
        return;
    const std::string shown = protocolPath.string();
    ResMessage::loadUtf8With1(inconsistenciesMessage, MsgArg::fromString(shown.c_str()))
        .showBoxUtf8(buttonsOk, iconWarning);
    if (!CommandLineOptions::noMessageBox())
        DesktopBrowser::open(shown);
}

bool LoadProtocol::armed() {
    return isArmed;
}

void LoadProtocol::write(const char* text, bool lineEnd) {
    if (!isArmed || !text || (!*text && !lineEnd) || !ensureOpen())
        return;
    std::fputs(text, stream.get());
    if (lineEnd)
        std::fputc('\n', stream.get());
    std::fflush(stream.get());
}

void LoadProtocol::write(const char16_t* text, bool lineEnd) {
    if (isArmed && text)
        write(BaseDLL::ConvertToUtf8(text), lineEnd);
}

const std::filesystem::path& LoadProtocol::path() {
    return protocolPath;
}
