// The installer's one window, in English or German: a banner, the change log, a progress bar
// of one step per copied file and "Finish", enabled once the copy is done. Only "Finish" ends
// it; the window has no close box and Escape does nothing.
#pragma once

#include "install/CopyProgress.h"

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class InstallWindow : public QDialog, public CopyProgress {
public:
    static constexpr int progressSteps = 93;

    // The change log in the system's 8-bit code page.
    InstallWindow(bool german, const std::string& changeLog);

    void fileStarted() override;
    void folderDone() override;

    // The copy is done: "Finish" is enabled and takes the focus, the progress bar goes and the
    // banner says that the installation is complete.
    void showCompleted();
    // Runs until "Finish" is clicked.
    void waitForFinish();
    bool finished() const { return finished_; }

    QLabel* copyingBanner() const { return copyingBanner_; }
    QLabel* completedBanner() const { return completedBanner_; }
    QPlainTextEdit* changeLogField() const { return changeLog_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* finishButton() const { return finish_; }

    void reject() override;

private:
    QLabel* copyingBanner_;
    QLabel* completedBanner_;
    QPlainTextEdit* changeLog_;
    QProgressBar* progress_;
    QPushButton* finish_;
    bool finished_ = false;
};
