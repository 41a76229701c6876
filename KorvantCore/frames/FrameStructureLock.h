// The structure lock of a frame: while a frame's structure is locked it refuses every change
// of what it holds (placing, removing, moving and renaming its objects) with one message that
// tells how to unlock it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Network;
class NwObj;

class KORVANT_CORE_API FrameStructureLock {
public:
    // The frame that holds the object directly, when its structure is locked; else null.
    static Network* lockingFrame(const NwObj& object);
    // Tells the user that the frame's structure is locked and how to unlock it.
    static void reportLocked();
};
