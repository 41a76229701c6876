// Starting the current model's 3D side: the engine is loaded once, the model made in it and
// bound, its stored 3D part read or, without one, the 3D part made from the model, and the
// model's event controllers registered for the animation.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;

class KORVANT_CORE_API View3DStarter {
public:
    static constexpr std::uint32_t newerLibrariesQuestion = 8557;

    // Whether to cancel the start: libraries of the model whose 3D part the catalogue has only
    // in newer versions are better updated first, and the user may open the library manager
    // at its libraries instead of starting.
    static bool checkLibrariesBeforeStart3D();
    // True when the 3D side runs afterwards, also when it ran already (then nothing is done).
    // Without a path the model's file is read, when it has one. `checkConsistency` repairs the
    // 3D part read whatever the file's version; `quiet` has the engine read without asking.
    // With `openWindow` a 3D part made from the model opens a 3D window on the frame of the
    // last open frame window. A failure says so on the console and leaves the model in 2D.
    static bool start(const char16_t* path, bool checkConsistency, bool quiet, bool openWindow);
    // The 3D part of the whole model: every object of the folders, ordered so that templates
    // come before their copies and what a frame holds before the frame, gets its 3D object in
    // its location's, placed and turned as in the core, and what a frame holds follows it;
    // objects no longer shown in 3D lose theirs. Libraries made in 3D without a 3D file are
    // named, on the console when `quiet`, else in a message box. Then the engine reworks the
    // model and places the units afresh. `full` shows the progress.
    static void updateModel(bool full, bool quiet);
    // The same for one object with its connectors and the objects derived from it that are no
    // classes; for a class, for everything derived from it.
    static void updateObject(NwObj* object);
    // The repair of a 3D part read from a file of an older version: the settings it lacks, and
    // the placement the core's objects give it where the file placed it apart; with `force`
    // whatever the version.
    static void check3DConsistency(NwObj* object, bool force);
    // The frame windows open now are drawn again.
    static void redrawFrameWindows();
};
