/*
 * Looks up numbered texts, fills their placeholders and hands them to a message box or the status
 * bar. show, notify and status get their wording from text(), so a number without a text gives
 * them an empty message, not a failure.
 */
#include "Korvant3D/dialogs/DialogMessage.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/util/MessageBox.h"

QString DialogMessage::caption(std::uint32_t number) {
    return QString::fromStdU16String(EngineStrings::text(number));
}

std::string DialogMessage::text(std::uint32_t number, std::initializer_list<const char*> texts) {
    const std::u16string* message = EngineStrings::find(number);
    return message ? PlaceholderMessage::fill(BaseDLL::toUtf8String(*message), texts)
                   : std::string();
}

int DialogMessage::show(std::uint32_t number, std::initializer_list<const char*> texts, int buttons,
                        int icon) {
    // The temporary string lives until the call returns, so its pointer is valid while the box is
    // open.
    return showMessageUtf8(text(number, texts).c_str(), buttons, icon);
}

void DialogMessage::notify(std::uint32_t number, std::initializer_list<const char*> texts) {
    show(number, texts, buttonsOk, iconInformation);
}

void DialogMessage::status(std::uint32_t number, std::initializer_list<const char*> texts) {
    // Without an installed shell the text is not even built.
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->SetStatusText(BaseDLL::toUnicodeString(text(number, texts).c_str()).c_str());
}
