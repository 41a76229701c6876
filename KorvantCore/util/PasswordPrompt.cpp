#include "KorvantCore/util/PasswordPrompt.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/PasswordWindow.h"

std::optional<std::string> PasswordPrompt::ask(const char* caption, bool define, const char* preset,
                                               const char* note) {
    if (CommandLineOptions::noMessageBox())
        return std::nullopt;
    std::u16string title = BaseDLL::ConvertToUnicode(caption ? caption : "");
    std::u16string mismatch = ResMessage::load(mismatchMessage).formatWide();
    std::u16string noteText = BaseDLL::ConvertToUnicode(note ? note : "");
    return PasswordWindow::ask(title, define, mismatch, preset ? preset : "", noteText);
}
