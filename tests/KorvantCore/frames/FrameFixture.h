// Frames for the tests: class frames in the root folder, nodes, controllers and connectors
// placed in them the way the editor places them, and frames derived from others.
#pragma once

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

class FrameTest : public ObjectModelTest {
protected:
    // A new class frame, inserted into the location (a folder or a frame).
    static Network* frame(NwObj* location, const char* name);
    // A copy of the frame in the mode, placed in the location.
    static Network* copy(Network* origin, int mode, NwObj* location, const char* name);
    static TestNode* node(Network* frame, const char* name);
    // A controller inserted into the frame; null when the frame refuses it.
    static EventCtl* controller(Network* frame);
    static NwArc* connect(Network* frame, BaseNode* source, BaseNode* target, const char* name);
    // The child of the frame whose origin is the object.
    static NwObj* derivedIn(Network* frame, NwObj* origin);
    // The walks of the event controller until nothing is left to do.
    static void pump();
};
