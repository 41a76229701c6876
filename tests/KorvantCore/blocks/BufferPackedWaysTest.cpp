// Parts circling a place through a buffer without a dwell time, where they stand packed at the
// exit from their entry on, run with plain moves and the general way: the whole model and the
// buffer's saved block (its account, its units with their gaps, its entrance) after every event,
// and the trace, agree; so do they from a model read while parts stand in the buffer. A dwell
// time set during the run spaces the parts, which then take the general way's steps, as do
// those of a buffer that does not accumulate.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/blocks/ModelDump.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace buffer_packed_ways_test {

class BufferPackedWaysTest;

struct Case {
    const char* label;
    void (BufferPackedWaysTest::*build)();
    // Set the buffer's dwell time to this at 40 s, and to 0 again at 80 s; none when negative.
    double dwellFor40s;
};

class BufferPackedWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    static SingleCarrier& single(NwObj* station) {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(station));
    }
    NwObj* buffer() { return frame->findChild("Buffer"); }
    PE_Buffer& element() { return static_cast<PE_Buffer&>(*single(buffer()).getElement()); }

    // Two parts: one works, the other waits alone in the buffer.
    void twoParts() { addCircleThroughBuffer(2, 0, 1); }
    // Six parts queue in the buffer: the one woken leaves parts behind it.
    void queue() { addCircleThroughBuffer(6, 0, 1); }
    // The buffer does not accumulate: it stands as a whole while its front part waits.
    void notAccumulating() {
        Buffer* made = addCircleThroughBuffer(6, 0, 1);
        ASSERT_EQ(Request("Accumulating").boolean(false).assign(*made).getErrorNumber(), 0u);
    }
    // The buffer fails every 20 s for 5 s: it books no waits of its parts meanwhile.
    void failingBuffer() {
        Buffer* made = addCircleThroughBuffer(6, 0, 1);
        Failure& failure = single(made).failures().addDefaultFailure();
        failure.interval().setConstant(20);
        failure.duration().setConstant(5);
    }

    // A part a second fills a buffer of four before a place of 3 s, which lets its parts go
    // to a drain; the buffer fails every 20 s for 5 s while the place goes on.
    void failingBufferBeforeAPlace() {
        auto* made = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 1), made);
        connect(made, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        ASSERT_TRUE(single(made).changeCapacity(4, true, refusal)) << refusal;
        single(made).procTime().setConstant(0);
        single(station).procTime().setConstant(3);
        Failure& failure = single(made).failures().addDefaultFailure();
        failure.interval().setConstant(20);
        failure.duration().setConstant(5);
    }

    void setDwell(double seconds) {
        ASSERT_EQ(Request("ProcTime")
                      .number(seconds, TransientObject::kindTime)
                      .assign(*buffer())
                      .getErrorNumber(),
                  0u);
    }

    // The buffer's block as a model file holds it: its movement account, its units from the
    // rear with their gaps, and its entrance. A unit's number in its class goes on from the
    // run before, so it is left out; the model's dump names the units by their number in the
    // run.
    std::string bufferBlock(const UnitNumbering& numbering) {
        KeywordTextFile file;
        const std::string text = numbering.inRun(
            file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(element().writeTo(writer)); }));
        return std::regex_replace(text, std::regex("\nNo [0-9]+\n"), "\n");
    }

    // Runs the model both ways from `start` (a reset where none is given) to 150 s, with the
    // case's dwell time set on the way, and compares the two after every event.
    void runAlike(const std::function<void()>& start = {}) {
        const double dwell = GetParam().dwellFor40s;
        std::vector<std::vector<std::string>> dumps[2];
        std::unique_ptr<UnitNumbering> numbering;
        int dwellSteps = 0;
        // The greatest gap seen: a dwell time set while parts stand in the buffer spaces them.
        double widest = 0;
        runBothWays(
            150,
            [&] {
                Interpreter::runPending();
                const double now = controller->absoluteTime();
                if (dwell >= 0 && dwellSteps == 0 && now >= 40) {
                    setDwell(dwell);
                    ++dwellSteps;
                } else if (dwell >= 0 && dwellSteps == 1 && now >= 80) {
                    setDwell(0);
                    ++dwellSteps;
                }
                for (int k = 0; k < element().unitCount(); ++k)
                    widest = std::max(widest, element().gapOf(*element().unitAt(k)));
                std::vector<std::string> lines = ModelDump::of(*root, *numbering);
                lines.push_back(bufferBlock(*numbering));
                dumps[EventCtl::plainMovesEnabled() ? 1 : 0].push_back(std::move(lines));
            },
            [&] {
                if (start)
                    start();
                else
                    reset();
                if (dwell >= 0)
                    setDwell(0);
                dwellSteps = 0;
                numbering = std::make_unique<UnitNumbering>(*root);
            });
        ASSERT_GT(dumps[0].size(), 50u) << "the model stands nearly still";
        ASSERT_EQ(dumps[0].size(), dumps[1].size());
        for (std::size_t i = 0; i < dumps[0].size(); ++i) {
            const auto difference = ModelDump::firstDifference(dumps[0][i], dumps[1][i]);
            ASSERT_FALSE(difference) << "after event " << i << ": " << *difference;
        }
        EXPECT_EQ(widest > 0, dwell > 0) << "the dwell time set spaces the parts in the buffer";
    }
};

TEST_P(BufferPackedWaysTest, RunsAlikeAfterEveryEventWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    runAlike();
}

// The model written at 20.5 s, while parts stand packed in the buffer, and read back: each way
// runs on from the text read, with the buffer's account of their waits as the file gives it.
TEST_P(BufferPackedWaysTest, RunsAlikeFromAModelReadWhilePartsStandInTheBuffer) {
    (this->*GetParam().build)();
    run(20.5);
    ASSERT_GT(element().unitCount(), 0);
    std::string text;
    reload([&](std::string& written) { text = written; });
    runAlike([&] { reload([&](std::string& read) { read = text; }); });
}

INSTANTIATE_TEST_SUITE_P(
    Models, BufferPackedWaysTest,
    testing::Values(
        Case{"TwoParts", &BufferPackedWaysTest::twoParts, -1},
        Case{"Queue", &BufferPackedWaysTest::queue, -1},
        Case{"QueueGivenADwellTime", &BufferPackedWaysTest::queue, 2},
        Case{"NotAccumulating", &BufferPackedWaysTest::notAccumulating, -1},
        Case{"NotAccumulatingGivenADwellTime", &BufferPackedWaysTest::notAccumulating, 2},
        Case{"FailingBuffer", &BufferPackedWaysTest::failingBuffer, -1},
        Case{"FailingBufferGivenADwellTime", &BufferPackedWaysTest::failingBuffer, 2},
        Case{"FailingBufferBeforeAPlace", &BufferPackedWaysTest::failingBufferBeforeAPlace, -1}),
    ParamName<&Case::label>());

} // namespace buffer_packed_ways_test
