// A station's settings that decide whether a part may leave it the short way are kept as one
// answer (MatCarrier::leavesPlainly). Each of them changed during the run takes that answer
// back at once: from then on the parts leave the general way, and both ways run alike.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ExitSettingsTest;

struct Row {
    const char* name;
    // The station as the run begins.
    void (ExitSettingsTest::*before)();
    // The change during the run (on), and its undoing before each way's run.
    void (ExitSettingsTest::*change)(bool on);
};

// A part each second from "Source" into the place "Station", which works on it for 0.5 s and
// passes it on to "Drain".
class ExitSettingsTest : public ModelTest, public testing::WithParamInterface<Row> {
public:
    void SetUp() override {
        ModelTest::SetUp();
        station = addSourcePlaceDrain("Station", -1, 0.5);
        static_cast<NwSource*>(frame->findChild("Source"))->interval().setConstant(1);
    }
    SingleCarrier& carrier() const { return static_cast<SingleCarrier&>(*station->getCarrier()); }
    void setControl(MatCarrier::Control which, bool on, const char* name, const char* text) {
        if (!on) {
            carrier().setControl(which, nullptr, true);
            return;
        }
        auto* control = add<Method>(name);
        control->core().setSource(text);
        PathVar path;
        path.assignObject(control);
        carrier().setControl(which, &path, true);
    }
    // A second drain, "Second", not connected yet: its statistics start with the run's.
    void addSecond() { second = add<Drain>("Second"); }
    // The second drain connected as the station's second successor, or taken away again.
    void connectSecond(bool on) {
        if (on) {
            secondArc = connect(station, second);
        } else if (secondArc) {
            secondArc->destroyNow();
            secondArc = nullptr;
        }
    }

    void nothing() {}
    // The second successor from the start, which the strategy takes in turn without waiting
    // for it.
    void secondNotWaitedFor() {
        addSecond();
        connectSecond(true);
        carrier().exitStrategy()->setBlocking(false);
    }

    void exitControl(bool on) { setControl(MatCarrier::Control::exit, on, "Leave", "@.move\n"); }
    void unblockControl(bool on) {
        setControl(MatCarrier::Control::pull, on, "Pull", "print ?.name\n");
    }
    void exitLocked(bool on) {
        ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::exitLocked, on, true));
    }
    void exitHeldForRelease(bool on) { carrier().holdExitForRelease(on); }
    void randomStrategy(bool on) {
        carrier().exitStrategy()->setKind(on ? MatCarrierSelection::random
                                             : MatCarrierSelection::cyclic);
    }
    // With a second successor the blocking strategy waits for the one whose turn it is.
    void secondSuccessor(bool on) { connectSecond(on); }
    void waitingForTheSuccessor(bool on) { carrier().exitStrategy()->setBlocking(on); }
    void processingImporter(bool on) {
        carrier().ensureImporters();
        station->setImporterSwitch(Node::importerActive, on);
    }

    Place* station = nullptr;
    Drain* second = nullptr;
    NwArc* secondArc = nullptr;
};

TEST_P(ExitSettingsTest, ASettingChangedDuringTheRunSendsThePartsTheGeneralWayFromThenOn) {
    const Row& row = GetParam();
    (this->*row.before)();
    bool changed = false;
    const auto start = [&] {
        (this->*row.change)(false);
        reset();
        changed = false;
    };
    const auto watch = [&] {
        if (changed) {
            EXPECT_FALSE(carrier().leavesPlainly()) << controller->absoluteTime();
            return;
        }
        if (controller->absoluteTime() < 10.2)
            return;
        // Asked before, the answer is kept.
        ASSERT_TRUE(carrier().leavesPlainly());
        (this->*row.change)(true);
        changed = true;
        EXPECT_FALSE(carrier().leavesPlainly());
    };
    const ShortWays taken = proveShortWays(30, watch, start);
    EXPECT_GT(taken.fromSingle, 0u) << "parts left the station the short way before the change";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ExitSettingsTest,
    testing::Values(
        Row{"ExitControl", &ExitSettingsTest::nothing, &ExitSettingsTest::exitControl},
        Row{"UnblockControl", &ExitSettingsTest::nothing, &ExitSettingsTest::unblockControl},
        Row{"ExitLocked", &ExitSettingsTest::nothing, &ExitSettingsTest::exitLocked},
        Row{"ExitHeldForRelease", &ExitSettingsTest::nothing,
            &ExitSettingsTest::exitHeldForRelease},
        Row{"RandomStrategy", &ExitSettingsTest::nothing, &ExitSettingsTest::randomStrategy},
        Row{"SecondSuccessor", &ExitSettingsTest::addSecond, &ExitSettingsTest::secondSuccessor},
        Row{"WaitingForTheSuccessor", &ExitSettingsTest::secondNotWaitedFor,
            &ExitSettingsTest::waitingForTheSuccessor},
        Row{"ProcessingImporter", &ExitSettingsTest::nothing,
            &ExitSettingsTest::processingImporter}),
    ParamName<&Row::name>());

} // namespace
