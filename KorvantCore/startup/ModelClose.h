// Closing the one open model: the question before closing, the model's own "onclosemodel"
// methods, the immediate part that tears the model down and leaves an empty root folder, and
// the deferred end, which waits until no method executes (a close may start inside a method).
// Also the core's share of the program's exit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ModelClose {
public:
    static constexpr std::uint32_t saveQuestion = 8432;
    static constexpr const char* onCloseMethodName = "onclosemodel";

    // The close a user or a caller starts. True when the model is closed now; false when the
    // user cancelled, the save before closing failed, or the root's "onclosemodel" method
    // decides (it closes the model itself).
    static bool askCloseModel();
    // The question of askCloseModel alone: true when the model may close now (nothing is
    // open, or the user did not cancel and a save asked for succeeded).
    static bool confirmClose();
    // Closes at once without questions; nothing without a model.
    static void closeModel();
    // Queues the root folder's own "onclosemodel" with the close kind (true when the program
    // ends); false when the root has none.
    static bool runOnCloseModel(bool programEnds);
    // Calls, at once, every "onclosemodel" (any letter case) in the folders under the root,
    // at any depth; the root's own is not among them.
    static void runOnCloseModelInLibraries(bool programEnds);
    // The deferred end: the model state returns to empty once no method executes. The pump's
    // housekeeping and the next open call it while a close is pending.
    static void finishCloseModel();
    static bool closePending();

    // Called by closeModel before the model is torn down (the owner's windows, dialogs).
    using CloseHandler = void (*)();
    static void addCloseHandler(CloseHandler handler);
    static void removeCloseHandler(CloseHandler handler);

    // The core's share of the exit: no idle work runs after it, the objects of the model are
    // released from their program-wide links, the watchers of hanging methods end, the log
    // file is closed and the hidden window ends the main program's message loop.
    static void shutDownCore();
};
