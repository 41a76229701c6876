// Models in which a station that lets a part go wakes the part waiting first to enter it, and
// parts find the station taken. Each runs alike with plain moves and the general way: the whole
// model (statistics, states, icons and every unit) after every event, and the trace. A part
// waiting at a buffer's exit starts the short way, and a part refused there begins its wait the
// short way; any other takes the general way.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/units/PlainWait.h"
#include "KorvantCore/units/PlainWake.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelDump.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace buffer_wake_ways_test {

class BufferWakeWaysTest;

struct Case {
    const char* label;
    void (BufferWakeWaysTest::*build)();
    double end;
    // Whether the parts woken start the short way, and the parts refused wait the short way.
    bool plainWakes;
    bool plainWaits;
};

class BufferWakeWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    static SingleCarrier& single(NwObj* station) {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(station));
    }
    // The place the parts circle through.
    SingleCarrier& station() { return single(frame->findChild("Station")); }
    // Two parts: one works, the other waits alone in the buffer.
    void twoParts() { addCircleThroughBuffer(2, 0, 1); }
    // Twenty parts queue in the buffer: the one woken leaves parts behind it.
    void queue() { addCircleThroughBuffer(20, 0, 1); }
    // The parts take 3 s through the buffer: some are still under way when woken.
    void dwellTime() { addCircleThroughBuffer(5, 3, 1); }
    // The part shows its state with pictures of its own: each wake shows it operational.
    void partShowsItsState() {
        twoParts();
        for (const char* name : {"operational", "waiting"}) {
            IconTable::Icon picture;
            picture.name.assign(name);
            part->addIcon(picture);
        }
        part->setStatusWithIcons(true, true);
    }
    // The buffer does not accumulate: it stands as a whole while its front part waits.
    void notAccumulating() {
        Buffer* buffer = addCircleThroughBuffer(5, 0, 1);
        ASSERT_EQ(Request("Accumulating").boolean(false).assign(*buffer).getErrorNumber(), 0u);
    }
    // The buffer fails every 20 s for 5 s: a part woken meanwhile gets its move held.
    void failingBuffer() {
        Buffer* buffer = addCircleThroughBuffer(5, 0, 1);
        Failure& failure = single(buffer).failures().addDefaultFailure();
        failure.interval().setConstant(20);
        failure.duration().setConstant(5);
    }
    // The place fails every 20 s for 5 s: the parts it refuses meanwhile wait, and the one
    // woken at the repair starts into a station just running again.
    void failingStation() {
        addCircleThroughBuffer(5, 0, 1);
        Failure& failure = station().failures().addDefaultFailure();
        failure.interval().setConstant(20);
        failure.duration().setConstant(5);
    }
    // The place's entrance control deletes each part at its third visit, which the part counts
    // in a user attribute of its class: the place frees at once and wakes the part waiting
    // first in the buffer.
    void entranceControlDeletes() {
        addCircleThroughBuffer(20, 0, 1);
        NwObjRequest createVisits("createAttr");
        createVisits.text("visits").text("integer");
        ASSERT_TRUE(createVisits.call(*part));
        TestMethod* entering = method(frame, "Entering");
        entering->core().setSource(
            "@.visits := @.visits + 1\nif @.visits >= 3 then @.deleteObject end\n");
        PathVar control;
        control.assignObject(entering);
        station().setControl(MatCarrier::Control::entry, &control, true);
    }
    // A part a second waits at a place of 1 s for a place of 3 s, and then at the source.
    void placeBeforeAPlace() {
        auto* before = add<Place>("Before");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 1), before);
        connect(before, station);
        connect(station, add<Drain>("Drain"));
        single(before).procTime().setConstant(1);
        single(station).procTime().setConstant(3);
    }
    // A part a second fills a buffer of two before a place of 3 s and then waits at the
    // source: the buffer's front leaving for the place makes room for it.
    void bufferBeforeAPlace() {
        auto* buffer = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 1), buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        ASSERT_TRUE(single(buffer).changeCapacity(2, true, refusal)) << refusal;
        single(buffer).procTime().setConstant(0);
        single(station).procTime().setConstant(3);
    }
    // A part a second queues on a line for a place of 2 s.
    void lineBeforeAPlace() { addLineBeforeAPlace(10, 2); }
};

TEST_P(BufferWakeWaysTest, RunsAlikeAfterEveryEventWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    // The model after each event, for the general way [0] and the plain way [1]; units named
    // by their number in the run, counted from the reset that starts it.
    std::vector<std::vector<std::string>> dumps[2];
    std::unique_ptr<UnitNumbering> numbering;
    const std::uint64_t before = PlainWake::count();
    const std::uint64_t waitsBefore = PlainWait::count();
    std::uint64_t generalWakes = 0;
    std::uint64_t generalWaits = 0;
    runBothWays(
        GetParam().end,
        [&] {
            Interpreter::runPending();
            dumps[EventCtl::plainMovesEnabled() ? 1 : 0].push_back(
                ModelDump::of(*root, *numbering));
        },
        [&] {
            // The general way runs first.
            generalWakes = PlainWake::count() - before;
            generalWaits = PlainWait::count() - waitsBefore;
            reset();
            numbering = std::make_unique<UnitNumbering>(*root);
        });
    EXPECT_EQ(generalWakes, 0u) << "a wake took the short way with plain moves off";
    EXPECT_EQ(PlainWake::count() > before, GetParam().plainWakes);
    EXPECT_EQ(generalWaits, 0u) << "a refused part waited the short way with plain moves off";
    EXPECT_EQ(PlainWait::count() > waitsBefore, GetParam().plainWaits);
    ASSERT_GT(dumps[0].size(), 100u) << "the model stands nearly still";
    ASSERT_EQ(dumps[0].size(), dumps[1].size());
    for (std::size_t i = 0; i < dumps[0].size(); ++i) {
        const auto difference = ModelDump::firstDifference(dumps[0][i], dumps[1][i]);
        ASSERT_FALSE(difference) << "after event " << i << ": " << *difference;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, BufferWakeWaysTest,
    testing::Values(
        Case{"TwoParts", &BufferWakeWaysTest::twoParts, 300, true, true},
        Case{"Queue", &BufferWakeWaysTest::queue, 300, true, true},
        Case{"PartShowsItsState", &BufferWakeWaysTest::partShowsItsState, 300, true, true},
        Case{"DwellTime", &BufferWakeWaysTest::dwellTime, 300, true, true},
        Case{"NotAccumulating", &BufferWakeWaysTest::notAccumulating, 300, true, true},
        Case{"FailingBuffer", &BufferWakeWaysTest::failingBuffer, 300, true, true},
        Case{"FailingStation", &BufferWakeWaysTest::failingStation, 300, true, true},
        Case{"EntranceControlDeletes", &BufferWakeWaysTest::entranceControlDeletes, 300, true,
             true},
        Case{"PlaceBeforeAPlace", &BufferWakeWaysTest::placeBeforeAPlace, 300, false, false},
        Case{"BufferBeforeAPlace", &BufferWakeWaysTest::bufferBeforeAPlace, 300, true, true},
        Case{"LineBeforeAPlace", &BufferWakeWaysTest::lineBeforeAPlace, 300, false, false}),
    ParamName<&Case::label>());

} // namespace buffer_wake_ways_test
