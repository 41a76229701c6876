// Recording the active 3D view, or the program's main window, into the engine's AVI recorder
// while the simulation runs: started, resumed, paused, finished and cancelled from the facade
// and the 3D window's commands, and fed one frame per frame interval the core asks for.
// Whenever a recording stops or pauses the core is told that no video is recorded.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string>

class KORVANT_3D_API VideoRecording {
public:
    // The recorder records the active view's window (the active view becomes the followed one)
    // or the main window, as its settings say, starting or resuming at the active controller's
    // simulation time (the real time without one); a non-empty path becomes the file. A new
    // recording with the title flag starts with a title card naming the shown frame. Nothing
    // without a window; a recording that cannot start says why.
    static void start(const std::u16string& path, bool withTitle);
    // A running recording pauses.
    static void pause();
    // The followed view forgotten; recording or paused, the file is closed, with the saved
    // message when asked for (the write failure's message when it could not be completed).
    static void finish(bool tellSaved);
    // As finishing, with the cancelled message, and the file goes.
    static void cancel();
    static bool recording();
    // One frame at the time: the followed view's pixels, or the recorded window's content. A
    // followed view that has closed, a full file and a failed write end the recording, each
    // with its message.
    static void writeFrame(double time);

private:
    static void tellCoreStopped();
};
