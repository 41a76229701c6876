// A part held on a grid that is its own successor begins its work again as it moves to another
// place, and its place may count that only as it lets the part go, when nothing can read the
// grid's counts in between. Each model here has something that could read them there: an
// observer of the part, of the station or of a place, a set-up after every part, a processing
// importer whose worker goes to the other part. What is read must be the station's true state.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grid_reentry_readers_test {

class GridReentryReadersTest;

struct Case {
    const char* label;
    void (GridReentryReadersTest::*build)();
    // What shows that the model does what it is for: a station member, and the least it is
    // at the end.
    const char* figure;
    double atLeast;
};

// Reads the station's state whenever it is told of a change of what it watches.
class StateReader : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override { read(); }
    void watch(TolvaneObject& subject, const char* member) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        TolvaneObject* taken = subject.addObserver(entry, this, name.getEntry());
        ASSERT_NE(taken, nullptr) << member;
        subjects.push_back(taken);
    }

    std::function<void()> read;
    std::vector<TolvaneObject*> subjects;
};

class GridReentryReadersTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // The general way makes every move: a short way would pass by the place's count.
    void SetUp() override {
        ModelTest::SetUp();
        EventCtl::setPlainMovesEnabled(false);
    }
    void TearDown() override {
        EventCtl::setPlainMovesEnabled(plainMoves);
        for (TolvaneObject* subject : reader.subjects)
            subject->removeObserver(&reader, 0);
        ModelTest::TearDown();
    }

    // The parts fed at once into a machine of the places that is its own successor, each held
    // a time drawn from [1, 10] s.
    void hold(std::int32_t parts, std::int32_t places) {
        station = add<Machine>("Station");
        connect(addSource("Source", 0, parts), station);
        connect(station, station);
        std::string error;
        ASSERT_TRUE(grid().setDimensions(places, 1, error)) << error;
        ASSERT_EQ(grid().procTime().setKindAndParameters(2, "1, 10"), 0);
    }
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*station->getCarrier()); }
    Piece* onePart() const {
        Piece* found = nullptr;
        grid().forEachUnit([&found](MatToken& unit) {
            found = static_cast<Piece*>(&unit);
            return false;
        });
        return found;
    }
    bool member(NwObj& object, const char* name) { return Request(name).call(object).getBoolean(); }
    // The one part's station works while the part is in process, its work not ended and the
    // part not waiting, whenever the reader is told while the part is on the grid.
    void readWhileThePartIsOnTheGrid() {
        reader.read = [this] {
            Piece* part = onePart();
            if (!part)
                return;
            const bool inProcess = part->finishedTime() == -1 && !member(*part, "Waiting");
            EXPECT_EQ(member(*station, "ResWorking"), inProcess) << controller->absoluteTime();
            readsInProcess += inProcess;
        };
    }

    // One part on a grid of two places: each of its moves goes to the other place.
    void partObserved() {
        hold(1, 2);
        readWhileThePartIsOnTheGrid();
        watchAfterTheEntry = [this] { reader.watch(*onePart(), "Finished"); };
    }
    void stationObserved() {
        hold(1, 2);
        readWhileThePartIsOnTheGrid();
        watchAfterTheEntry = [this] { reader.watch(*station, "NumMU"); };
    }
    void placesObserved() {
        hold(1, 2);
        readWhileThePartIsOnTheGrid();
        watchAfterTheEntry = [this] {
            for (std::int32_t x = 1; x <= 2; ++x)
                reader.watch(*grid().placeAt(x, 1), "NumMUParts");
        };
    }
    // The grid sets up for no time after every part: the set-up ends as the part leaves, and
    // books the station's state.
    void setUpAfterEveryPart() {
        hold(1, 2);
        grid().prepTime().setConstant(0);
        grid().setSetUpAfterParts(1, true);
        grid().setSetUpAfterPartsMode(true);
    }
    // Two parts on a grid of three places share one worker: as a part leaves, the worker goes
    // to the other part, which starts its work and books the station's state.
    void processingImporter() {
        hold(2, 3);
        add<NwBroker>("Broker");
        auto* worker = add<NwExporter>("Worker");
        ASSERT_EQ(worker->exporter()->setServices({"Working"}), 0u);
        ASSERT_EQ(worker->exporter()->setBrokerPath("Broker"), 0u);
        station->setImporterSwitch(Node::importerActive, true);
        ImpPlace& importer = *station->importers()->processingImporter();
        ServiceAlternative need;
        need.addService("Working", 1);
        importer.setServiceSets({need}, true);
        importer.setBrokerPath("Broker", true);
    }

    const bool plainMoves = EventCtl::plainMovesEnabled();
    Machine* station = nullptr;
    StateReader reader;
    std::function<void()> watchAfterTheEntry;
    int readsInProcess = 0;
};

TEST_P(GridReentryReadersTest, WhatIsReadAsAPartMovesToAnotherPlaceIsTheStationsTrueState) {
    (this->*GetParam().build)();
    run(1);
    ASSERT_NE(onePart(), nullptr);
    if (watchAfterTheEntry)
        watchAfterTheEntry();
    const std::vector<std::string> trace = runOn(300);
    EXPECT_GT(trace.size(), 40u);
    // Told at the part's moves, while it is in process.
    if (reader.read) {
        EXPECT_GT(readsInProcess, 20);
    }
    EXPECT_GE(Request(GetParam().figure).call(*station).numericValue(), GetParam().atLeast);
}

INSTANTIATE_TEST_SUITE_P(
    Models, GridReentryReadersTest,
    testing::Values(
        Case{"PartObserved", &GridReentryReadersTest::partObserved, "StatNumIn", 40},
        Case{"StationObserved", &GridReentryReadersTest::stationObserved, "StatNumIn", 40},
        Case{"PlacesObserved", &GridReentryReadersTest::placesObserved, "StatNumIn", 40},
        Case{"SetUpAfterEveryPart", &GridReentryReadersTest::setUpAfterEveryPart, "StatNumIn", 40},
        Case{"ProcessingImporter", &GridReentryReadersTest::processingImporter, "StatNumIn", 40}),
    ParamName<&Case::label>());

} // namespace grid_reentry_readers_test
