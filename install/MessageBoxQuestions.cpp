#include "install/MessageBoxQuestions.h"

#include "install/InstallTexts.h"
#include "platform/ui/FolderDialogWindow.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/UiApplication.h"

#include <QString>

#include <cstdio>

namespace {

QString qtText(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether a box reaches someone who can answer it; where none does (a run without a screen)
// the question is answered Cancel and its text goes to standard error.
bool someoneAnswers(std::u16string_view text) {
    if (UiApplication::ensure() && UiApplication::reachesScreen())
        return true;
    std::fprintf(stderr, "%s\n", qtText(text).toLocal8Bit().constData());
    return false;
}

} // namespace

int MessageBoxQuestions::ask(std::u16string_view text, std::uint32_t style) {
    if (!someoneAnswers(text))
        return MessageBoxWindow::idCancel;
    return MessageBoxWindow::show(InstallTexts::caption, text, style, u"", nullptr);
}

std::optional<std::filesystem::path> MessageBoxQuestions::chooseFolder(std::u16string_view title) {
    if (!someoneAnswers(title))
        return std::nullopt;
    std::optional<std::string> chosen = FolderDialogWindow::choose(qtText(title).toStdString(), "");
    if (!chosen)
        return std::nullopt;
    return std::filesystem::path(*chosen);
}
