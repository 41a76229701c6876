// A copy of a model's frame, made by a method with "duplicate" or "derive", is started at once:
// it runs as the frame it was copied from does, without a reset first.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Lines = TimedRunTest::Lines;

// The sample model's frame: a part a minute, 50 seconds at the station, the drain's count
// printed at the end, here after an hour.
class FrameCopyRunTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        auto* source = add<NwSource>("Source");
        auto* station = add<Place>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(60);
        static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(50);
        controller->setEnd(3600);
        // A method of the core's class, which the copies copy with its name.
        auto* endSim = add<Method>("endsim");
        endSim->core().setSource("print self.~.name, \" deleted \", Drain.StatDeleted\n");
    }

    // The lines without the time of the first frame's controller, which the copy does not move.
    static Lines withoutTimes(Lines lines) {
        for (std::string& line : lines)
            line.erase(line.rfind(" @"));
        return lines;
    }
};

TEST_F(FrameCopyRunTest, ACopyStartedAtOnceRunsAsItsOriginal) {
    ASSERT_EQ(withoutTimes(runWith(3600, {})), Lines{"Model deleted 60"});
    for (const char* copy : {"duplicate", "derive"}) {
        SCOPED_TRACE(copy);
        TestMethod* starter = method(root, "starter");
        starter->core().setSource(
            (std::string("var f: object := .Model.") + copy + "\nf.EventController.start\n")
                .c_str());
        Interpreter::queueCall(starter->core(), starter);
        EXPECT_EQ(withoutTimes(pumpAll()), Lines{"Model1 deleted 60"});
        starter->destroyNow();
        if (NwObj* made = root->findChild("Model1"))
            made->destroyNow();
    }
}

} // namespace
