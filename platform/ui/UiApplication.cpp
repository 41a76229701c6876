#include "platform/ui/UiApplication.h"

#include "platform/ui/QtClipboard.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

bool screenPresumed = false;
// The desktop has one bell: the error sound rings it twice, far enough apart to be heard so,
// the warning sound twice slowly, to be told from the error.
constexpr int errorBellGapMs = 150;
constexpr int warningBellGapMs = 450;

} // namespace

bool UiApplication::ensure() {
    if (!QCoreApplication::instance()) {
        // Qt keeps references to both for the application's life.
        static int argc = 1;
        static char name[] = "Korvant";
        static char* argv[] = {name, nullptr};
        // Lives as long as the process: windows may be shown until the end.
        new QApplication(argc, argv);
    }
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (widgets) {
        // From the first application on, the libraries' clipboard is the desktop's.
        static QtClipboard clipboard;
        static const bool installed = (ClipboardProvider::install(&clipboard), true);
        (void)installed;
    }
    return widgets;
}

bool UiApplication::hasFonts() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool UiApplication::reachesScreen() {
    if (screenPresumed)
        return true;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

void UiApplication::presumeScreen(bool someoneAnswers) {
    screenPresumed = someoneAnswers;
}

void UiApplication::beep(UiSound sound) {
    if (SoundPlayer* player = SoundPlayer::installed()) {
        player->play(sound);
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(application))
        return;
    QApplication::beep();
    if (sound != UiSound::standard)
        QTimer::singleShot(sound == UiSound::error ? errorBellGapMs : warningBellGapMs, application,
                           [] { QApplication::beep(); });
}

void UiApplication::releaseMouseCapture() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (QWidget* holder = QWidget::mouseGrabber())
        holder->releaseMouse();
}
