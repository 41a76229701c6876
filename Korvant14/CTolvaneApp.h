// The program with its main window: the Qt application, the main frame handed to the core, the
// program's loop (whose idle passes bring the frame's commands up to date), the 16 recent
// files, the application's command map, the about box, and the saving of the window layout, which
// several running programs take in turn.
#pragma once

#include "Korvant14/AppCommandMap.h"
#include "Korvant14/RecentFileList.h"

#include <chrono>
#include <memory>
#include <string>

class AppLoop;
class CMainFrame;
class QApplication;

class CTolvaneApp {
public:
    static constexpr const char* applicationName = "Quandrel Korvant 14.0";
    static constexpr const char* registryKey = "Quandrel";
    // How long a layout waits for another program saving its own.
    static constexpr std::chrono::milliseconds saveStateWait{10000};
    // The main window could not be made.
    static constexpr int cannotStartExit = 1;

    CTolvaneApp(int& argc, char** argv);
    ~CTolvaneApp();
    CTolvaneApp(const CTolvaneApp&) = delete;
    CTolvaneApp& operator=(const CTolvaneApp&) = delete;

    // The running program; null when none is.
    static CTolvaneApp* instance();

    // InitInstance, then Run; the process's exit code.
    int exec();
    // The main window shown and the core started with the process's arguments.
    bool InitInstance();
    // The loop until the core ends it, then ExitInstance; the exit code.
    int Run();
    int ExitInstance();
    // The idle pass: the commands' states. False: nothing more to do until the next event.
    bool OnIdle(int pass);

    // A recent file: false when it did not open (its entry goes); a model that may not close
    // keeps its place and the entry.
    bool OpenDocumentFile(const std::u16string& path);
    // A file dropped on the main window opens as a model and joins the recent files.
    static void openDroppedFile(const std::u16string& path);
    // The main window's layout, unless another program has held the lock for saveStateWait;
    // false only when the layout could not be written.
    static bool SaveState(const CMainFrame& frame);
    void OnAppAbout();

    CMainFrame* mainFrame() const { return frame_.get(); }
    AppLoop& loop() const { return *loop_; }
    RecentFileList& recentFiles() { return recentFiles_; }

private:
    int argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<AppLoop> loop_;
    std::unique_ptr<CMainFrame> frame_;
    RecentFileList recentFiles_;
    AppCommandMap commands_;
    int exitCode_ = 0;
};
