/*
 * Builds the small models that the frame tests work on and runs them to their end. The builders
 * name an object before placing it, and report a refused insertion as a test failure, except for
 * the controller, where refusal is a valid result.
 */
#include "tests/KorvantCore/frames/FrameFixture.h"

#include "KorvantCore/events/EventCommandQueue.h"

#include <gtest/gtest.h>

Network* FrameTest::frame(NwObj* location, const char* name) {
    auto* made = new Network(nullptr, NwObj::modeDerive);
    made->setName(name, 4);
    EXPECT_TRUE(location->adopt(made, false)) << name;
    return made;
}

Network* FrameTest::copy(Network* origin, int mode, NwObj* location, const char* name) {
    auto* made = static_cast<Network*>(NwObj::cloneAndRepair(origin, mode));
    made->setName(name, 4);
    EXPECT_TRUE(location->adopt(made, false)) << name;
    return made;
}

TestNode* FrameTest::node(Network* frame, const char* name) {
    auto* made = new TestNode(name);
    EXPECT_TRUE(frame->insertChild(made, false)) << name;
    return made;
}

EventCtl* FrameTest::controller(Network* frame) {
    auto* made = new EventCtl(0);
    made->setName("EventController", 4);
    if (frame->insertChild(made, false))
        return made;
    // The refusing frame did not take the object, so it is destroyed here.
    made->destroyNow();
    return nullptr;
}

NwArc* FrameTest::connect(Network* frame, BaseNode* source, BaseNode* target, const char* name) {
    auto* arc = new NwArc(nullptr, NwObj::modeDerive);
    arc->setName(name, 4);
    arc->setEnds(source, target);
    // Uses the ends set just before, so the order matters.
    arc->attachToNodes();
    EXPECT_TRUE(frame->insertChild(arc, false)) << name;
    return arc;
}

NwObj* FrameTest::derivedIn(Network* frame, NwObj* origin) {
    for (std::int32_t i = 0; i < frame->childCount(); ++i)
        if (frame->childAt(i)->origin() == origin)
            return frame->childAt(i);
    return nullptr;
}

void FrameTest::pump() {
    // The limit turns a run that never finishes into a failure instead of a hang. Queued commands
    // are worked off before each event step.
    for (int units = 0; units < 100000; ++units) {
        if (executeNextCommand())
            continue;
        if (!EventCtl::active())
            return;
        eventStep();
    }
    FAIL() << "the run does not come to an end";
}
