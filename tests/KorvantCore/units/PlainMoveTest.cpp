/*
 * Runs one small model with plain moves switched off and again with them on, and requires the same
 * trace, statistics and observer messages from both. The fixture builds a source that feeds a
 * machine connected to itself, each test may change a setting, and the comparison then runs both
 * ways on that model. A counter of plain moves shows whether the short way was really taken. The
 * switch and the counter are shared by the whole process, so the fixture restores the one and
 * takes differences of the other.
 */
#include "KorvantCore/units/PlainMove.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef NDEBUG

namespace {

// The hold model: parts fed at once into a machine of one place more than parts, which is its
// own successor; each part works a uniformly drawn time and enters the machine again.
class PlainMoveTest : public ModelTest {
protected:
    static constexpr std::int32_t parts = 4;
    static constexpr double end = 200;

    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        station = add<Machine>("Station");
        connect(source, station);
        connect(station, station);
        source->path().assignObject(part);
        source->setNumber(parts);
        // With no time between them, the parts all arrive at the start, and from then on the only
        // entries are the machine's moves to itself.
        source->interval().setConstant(0);
        std::string error;
        // Five places for four parts leave one free, which a part needs to move to while it still
        // occupies its own place.
        ASSERT_TRUE(grid().setDimensions(parts + 1, 1, error)) << error;
        ASSERT_EQ(grid().procTime().setKindAndParameters(2, "0, 20"), 0);
    }
    void TearDown() override {
        // The setting outlives the model, so without this a test would leave its last choice to
        // the tests after it.
        EventCtl::setPlainMovesEnabled(plainBefore);
        ModelTest::TearDown();
    }
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*station->getCarrier()); }
    // The parameter source is the method's text and hides the fixture's source node of the same
    // name.
    Method* method(const char* name, const char* source) {
        auto* made = add<Method>(name);
        made->core().setSource(source);
        return made;
    }
    void setControl(MatCarrier::Control which, Method* control) {
        PathVar path;
        path.assignObject(control);
        grid().setControl(which, &path, true);
    }

    // What a user sees of a run: its trace and the station's statistics.
    struct Outcome {
        std::vector<std::string> trace;
        std::vector<std::string> statistics;
        std::vector<std::string> told;
        std::uint64_t plainMoves = 0;
    };
    // A run from an empty model with parts numbered from 1, as the first.
    Outcome runWithPlainMoves(bool plain) {
        // Parts left over or numbers that went on from the last run would change the trace by
        // themselves, so both runs start empty and with a renewed class.
        frame->deleteMovables();
        renewPartClass();
        // Renewing replaces the class, so the source has to be pointed at the new one before it
        // makes parts.
        source->path().assignObject(part);
        EventCtl::setPlainMovesEnabled(plain);
        stateWatch.told.clear();
        const std::uint64_t before = PlainMove::madeMoves();
        Outcome outcome;
        outcome.trace = run(end);
        // The counter runs on over all runs; only the growth during this one belongs to the
        // outcome.
        outcome.plainMoves = PlainMove::madeMoves() - before;
        outcome.told = stateWatch.told;
        // Builds one print line for each name, such as "print .Model.Station.StatNumIn", and reads
        // them after the run has ended, so the outcome holds the final values as text.
        std::string report;
        for (const char* member : stationStatistics)
            report += std::string("print .Model.Station.") + member + "\n";
        report += "print .Model.Station.MU(1).StatWorkTimePortion\n";
        outcome.statistics = runText(report);
        return outcome;
    }
    // Runs the model the general way and the short way; both must show the same.
    Outcome runBothWaysAndCompare() {
        const Outcome general = runWithPlainMoves(false);
        const Outcome plain = runWithPlainMoves(true);
        // Shows that the switch really turned the short way off. Otherwise the comparison could
        // set the short way against itself and pass.
        EXPECT_EQ(general.plainMoves, 0u);
        EXPECT_EQ(plain.trace, general.trace);
        EXPECT_EQ(plain.statistics, general.statistics);
        EXPECT_EQ(plain.told, general.told);
        return plain;
    }

    static constexpr const char* stationStatistics[] = {
        "StatNumIn",         "StatNumOut",
        "StatMaxNumMU",      "StatMinNumMU",
        "StatWorkingCount",  "StatWorkingTime",
        "StatWaitingCount",  "StatWaitingTime",
        "StatBlockingCount", "StatBlockingTime",
        "StatEmptyCount",    "StatEmptyTime",
        "StatSetupCount",    "StatRelativeOccupation"};

    // Outlives the model, which tells it when it goes.
    RecordingObserver stateWatch;
    NwSource* source = nullptr;
    Machine* station = nullptr;
    // Read when the fixture is constructed, before a run changes it, and kept through the extra
    // TearDown and SetUp calls within a test.
    const bool plainBefore = EventCtl::plainMovesEnabled();
};

TEST_F(PlainMoveTest, EverySteadyMoveOfTheHoldModelTakesTheShortWay) {
    const Outcome plain = runBothWaysAndCompare();
    // Every entry after the source's is a move from a place of the grid to another.
    const std::vector<std::string> entries = runText("print .Model.Station.StatNumIn - 4\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::to_string(plain.plainMoves), entries.front());
    EXPECT_GT(plain.plainMoves, 10u) << "the parts cycle";
}

TEST_F(PlainMoveTest, AMoveThatIsNotPlainTakesTheGeneralWayWithTheSameResults) {
    struct Case {
        const char* setting;
        std::function<void()> apply;
        bool shortWay; // some moves still take the short way
    };
    // The lambdas look up the station when they are applied, not when the table is built, so they
    // reach the new model that SetUp makes between cases.
    const Case cases[] = {
        {"a single part, whose end of work the station books as blocking for no time",
         [&] {
             source->setNumber(1);
             std::string error;
             ASSERT_TRUE(grid().setDimensions(2, 1, error)) << error;
         },
         true},
        {"observers of the station's state, told at each end of work",
         [&] {
             ASSERT_NE(stateWatch.watch(grid(), "ResWorking"), nullptr);
             ASSERT_NE(stateWatch.watch(grid(), "ResWaiting"), nullptr);
         },
         true},
        {"an exit control",
         [&] { setControl(MatCarrier::Control::exit, method("Leave", "@.move(1)\n")); }, false},
        {"an Unblock Control",
         [&] { setControl(MatCarrier::Control::pull, method("Pull", "print ?.name\n")); }, false},
        {"an entrance control, which the short way runs as the general way does",
         [&] { setControl(MatCarrier::Control::entry, method("Enter", "print @.name\n")); }, true},
        {"a random exit strategy",
         [&] { grid().exitStrategy()->setKind(MatCarrierSelection::random); }, false},
        {"a locked exit",
         [&] { grid().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true); }, false},
        {"no free place but the unit's own",
         [&] {
             // Four places for four parts: the grid is full, and no part finds another place to
             // move to.
             std::string error;
             ASSERT_TRUE(grid().setDimensions(parts, 1, error)) << error;
         },
         false},
        {"a second successor, a drain, which the parts leave to",
         [&] { connect(station, add<Drain>("Drain")); }, false},
        {"a recovery time", [&] { grid().relaxTime().setConstant(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        c.apply();
        const Outcome plain = runBothWaysAndCompare();
        // Equal results alone would not show which way was taken; the count tells whether the
        // setting ruled the short way out.
        EXPECT_EQ(plain.plainMoves > 0, c.shortWay);
        // Settings would pile up from case to case, so each gets a new model. The calls stay
        // balanced: the last SetUp here is matched by the TearDown that GoogleTest runs after the
        // test.
        TearDown();
        SetUp();
    }
}

} // namespace

#endif
