// The main program without windows: the Qt application (offscreen unless a platform is asked
// for), the core's shell services with the output window on the standard output, and the
// program's loop driving the simulation pump. It stands in for the main window: a close request
// ends the core and the loop, and so does having nothing left to do when the loop would wait
// (no work, nothing posted), since without a user nothing could start more; the exit code is 0
// unless a step of the run failed (its code is in the README).
#pragma once

#include "KorvantCore/api/IFrameWindowViewers.h"

#include <memory>

class AppLoop;
class QApplication;

class HeadlessHost : public IFrameWindowViewers {
public:
    // Takes Qt's own options ("-platform offscreen") out of the arguments.
    HeadlessHost(int& argc, char** argv);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Attaches and starts the core, runs the loop, detaches; the process's exit code.
    int run();

    // The output window: the text straight to file descriptor 1, never through std::cout,
    // which the core routes back into this window.
    void WriteToOutputA(const char* text, bool lineEnd) override;
    void WriteToOutput(const char16_t* text, bool lineEnd) override;
    void RequestClose() override;

private:
    // Nothing is left that could act, and no command server waits for peers: the core is ended.
    static void endWhenNothingIsLeft();

    int argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<AppLoop> loop_;
};
