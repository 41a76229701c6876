// A method that deletes its own object, or the frame holding it, while it is the root of its call
// chain: the chain's head keeps what was deleted until the frame has given up its activation, so
// the method's core outlives every frame that runs it.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

class PendingDeletionRunTest : public TimedRunTest {
protected:
    enum class Root { queued, scheduled, exitControl };

    void SetUp() override {
        TimedRunTest::SetUp();
        // One part, held by the place for 10 seconds before it asks to leave.
        station = addSourcePlaceDrain("Station", 1, 10);
    }

    // Runs the model with "m", in the frame "Holder", started from the root: queued as the model's
    // opening queues its "autoexec" methods, called by a "methcall" event at 5, or the station's
    // exit control.
    Lines runFrom(Root root, TestMethod& m) {
        std::vector<TestMethod*> started;
        if (root == Root::queued)
            started.push_back(&m);
        if (root == Root::scheduled)
            started.push_back(methodInFrame("starter", "Holder.&m.methcall(5)\n"));
        if (root == Root::exitControl) {
            PathVar control;
            control.assignText("Holder.m");
            static_cast<SingleCarrier*>(station->getCarrier())
                ->setControl(MatCarrier::Control::exit, &control, true);
        }
        return runWith(100, started);
    }

    Place* station = nullptr;
};

TEST_F(PendingDeletionRunTest, AChainRootDeletingItsOwnObjectEndsBeforeItsCoreGoes) {
    struct Case {
        Root root;
        const char* deletion;
        Lines expected;
    };
    // Deleting the method itself keeps it for its chain, which goes on to its end; deleting the
    // frame holding it ends the method at once.
    const Case cases[] = {
        {Root::queued, "self.deleteObject", Lines{"m @0", "after @0"}},
        {Root::queued, "self.~.deleteObject", Lines{"m @0"}},
        {Root::scheduled, "self.deleteObject", Lines{"m @5", "after @5"}},
        {Root::scheduled, "self.~.deleteObject", Lines{"m @5"}},
        {Root::exitControl, "self.deleteObject", Lines{"m @10", "after @10"}},
        {Root::exitControl, "self.~.deleteObject", Lines{"m @10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deletion);
        auto* holder = add<Network>("Holder");
        TestMethod* m = method(holder, "m");
        m->core().setSource(
            (std::string("print \"m\"\n") + c.deletion + "\nprint \"after\"\n").c_str());
        EXPECT_EQ(runFrom(c.root, *m), c.expected);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        if (NwObj* left = frame->findChild("Holder")) {
            EXPECT_EQ(static_cast<Network*>(left)->findChild("m"), nullptr);
            left->destroyNow();
        }
        if (NwObj* starter = frame->findChild("starter"))
            starter->destroyNow();
        // The part the exit control kept waits on the station through a reset.
        frame->deleteMovables();
    }
}

// A method that deletes the controller running it: the run ends, and its lines, read once the
// controller is gone, carry no time.
TEST_F(PendingDeletionRunTest, AMethodDeletingTheControllerEndsTheRun) {
    TestMethod* m = methodInFrame("m", "print \"m\"\n.Model.EventController.deleteObject\n"
                                       "print \"after\"\n");
    EXPECT_EQ(runWith(100, {m}), (Lines{"m @-", "after @-"}));
    EXPECT_EQ(frame->findChild("EventController"), nullptr);
    EXPECT_EQ(controller, nullptr);
}

} // namespace
