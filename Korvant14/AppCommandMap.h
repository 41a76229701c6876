// The application's commands that belong to no document window: each runs one call of the
// core's facade, and its enable and check rules ask the core. They live as the main window's
// actions named by their numbers, so the ribbon's elements share them; the rules run in the
// loop's idle pass, never per event. The ribbon's generic commands and quick steps are passed
// to its own handlers.
#pragma once

class CMainFrame;
class QAction;

#include <utility>
#include <vector>

class AppCommandMap {
public:
    struct Command;

    // Takes the frame's actions of the map's commands (making those it lacks).
    void attach(CMainFrame& frame);
    void detach();
    // Every command's state from its rules, then the ribbon's generic commands.
    void update();

private:
    CMainFrame* frame_ = nullptr;
    std::vector<std::pair<QAction*, const Command*>> actions_;
};
