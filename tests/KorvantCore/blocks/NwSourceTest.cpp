#include "KorvantCore/blocks/NwSource.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class NwSourceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
    }

    // The times of the pending creation events, in list order.
    std::vector<double> pendingCreations() const {
        std::vector<double> times;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            if (!record.isDead() && record.type == SourceBase::creationEventType &&
                record.receiver->getOLObject() == source)
                times.push_back(record.time);
        });
        return times;
    }
    MatToken* unitOnSource() const {
        return static_cast<SingleCarrier*>(source->getCarrier())->getElement()->unitAt(0);
    }

    NwSource* source = nullptr;
};

TEST_F(NwSourceTest, SourceWithoutSuccessorMakesOneUnitAndKeepsIt) {
    run(600);
    EXPECT_EQ(log.created, (std::vector<double>{0}));
    EXPECT_EQ(source->createdCount(), 1);
    EXPECT_NE(unitOnSource(), nullptr);
    EXPECT_FALSE(source->isEventPending());
}

TEST_F(NwSourceTest, CreationWhileTheUnitIsHeldMakesAndSchedulesNothing) {
    run(600);
    // As the controller hands it over.
    EventRecord* creation =
        (new EventRecord)->init(0, SourceBase::creationEventType, *source, source);
    source->onEvent(*creation, *controller);
    creation->release();
    EXPECT_EQ(source->createdCount(), 1);
    EXPECT_EQ(log.created.size(), 1u);
    EXPECT_TRUE(pendingCreations().empty());
    EXPECT_FALSE(source->isEventPending());
}

TEST_F(NwSourceTest, NextCreationFollowsTheUnitsDeparture) {
    auto* next = add<Place>("Next");
    run(600);
    MatToken* unit = unitOnSource();
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(controller->absoluteTime(), 0) << "nothing to do after the first unit";
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByMove, next, -1, controller, error));
    EXPECT_EQ(pendingCreations(), (std::vector<double>{60}));
    EXPECT_TRUE(source->isEventPending());
}

TEST_F(NwSourceTest, ResetClearsTheCountAndLeavesNoCreationPending) {
    run(600);
    ASSERT_EQ(source->createdCount(), 1);
    reset();
    EXPECT_EQ(source->createdCount(), 0);
    EXPECT_FALSE(source->isEventPending());
    EXPECT_TRUE(pendingCreations().empty());
    EXPECT_EQ(source->admin().entryCount(), 0u);
}

// The station a source makes its parts on is its own carrier's, whichever way the carrier came:
// cloned from the class's, given up, or given back.
TEST_F(NwSourceTest, TheStationIsTheCarrierTheSourceHoldsNow) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->stationCarrier(), derived->getCarrier());
    EXPECT_NE(derived->stationCarrier(), source->stationCarrier());

    std::unique_ptr<TolvaneObject> station = source->releaseCarrier();
    EXPECT_EQ(source->stationCarrier(), nullptr);
    run(600);
    EXPECT_EQ(source->createdCount(), 0) << "without a station nothing is made";

    TolvaneObject* given = station.get();
    source->setCarrier(std::move(station));
    EXPECT_EQ(source->stationCarrier(), given);
}

TEST_F(NwSourceTest, BlockingIsAMemberWhichADerivedSourceFollowsUntilItIsWritten) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    Request fresh("Blocking");
    EXPECT_TRUE(fresh.call(*source).getBoolean());
    EXPECT_EQ(fresh.access().ownership, 1);

    Request off("Blockierend");
    EXPECT_EQ(off.boolean(false).assign(*source).getErrorNumber(), 0u);
    EXPECT_FALSE(source->blockingMode());
    Request inherited("Blocking");
    EXPECT_FALSE(inherited.call(*derived).getBoolean());
    EXPECT_EQ(inherited.access().ownership, 0);

    // Writing the value it has makes the setting the derived source's own.
    Request same("Blocking");
    EXPECT_EQ(same.boolean(false).assign(*derived).getErrorNumber(), 0u);
    EXPECT_TRUE(derived->ownsBlocking());
    Request on("Blocking");
    on.boolean(true).assign(*source);
    EXPECT_FALSE(derived->blockingMode());

    std::unique_ptr<MemberList> listed = source->memberTable();
    EXPECT_NE(listed->findByName("Blocking"), nullptr);
    ZYQ_TableString name("Blocking");
    EXPECT_FALSE(source->canAddUserAttribute(name.getEntry()));
}

// A source that holds no "Blocking" of its own, as one read from a file without the key, takes
// its class's when the class hands its settings down.
TEST_F(NwSourceTest, ASourceNotOwningBlockingTakesItsClasssInAPropagation) {
    auto* shell = new NwSource(nullptr, NwObj::modeCopy);
    place(shell, "Derived");
    shell->inheritFrom(source, true);
    ASSERT_FALSE(shell->blockingMode());
    ASSERT_TRUE(source->blockingMode());

    static_cast<NwObj*>(source)->propagateToDerivatives();
    EXPECT_TRUE(shell->blockingMode());
    EXPECT_FALSE(shell->ownsBlocking());
}

// The dialog's blocking and creation-table boxes: a source takes the box when it has no origin
// or the box was changed, else its class's state again, which it then no longer owns.
TEST_F(NwSourceTest, TheDialogsBoxesAreTheSourcesOwnOnlyWhenChangedOrWithoutAClass) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    source->setBlocking(false);
    source->setGenerationTableActive(true);
    derived->setBlocking(true);
    derived->setGenerationTableActive(false);
    struct Case {
        bool onClass;
        bool checked;
        bool changed;
        bool blocking;
        bool owned;
    };
    const Case cases[] = {
        {false, true, false, false, false},
        {false, true, true, true, true},
        {true, true, false, true, true},
    };
    for (const Case& c : cases) {
        NwSource& chosen = c.onClass ? *source : *derived;
        SCOPED_TRACE(chosen.getName());
        SCOPED_TRACE(c.changed);
        chosen.takeBlockingChoice(c.checked, c.changed);
        EXPECT_EQ(chosen.blockingMode(), c.blocking);
        EXPECT_EQ(chosen.ownsBlocking(), c.owned);
        chosen.takeGenerationTableChoice(!c.checked, c.changed);
        EXPECT_EQ(chosen.generationTable() != nullptr, !c.blocking);
        EXPECT_EQ(chosen.owns(SourceBase::ownGenerationTable), c.owned);
    }
}

// Three parts into a drain until 400 s for each kind of interval: how many the source made from
// 0 on, the bounds of the gaps between them, and whether the run reported a negative time. A
// NaN interval leaves no next time.
TEST_F(NwSourceTest, EachKindOfIntervalMakesThePartsAtTheTimesItGives) {
    connect(source, add<Drain>("Drain"));
    source->setNumber(3);
    struct Case {
        const char* name;
        void (*set)(DistributedTime&);
        std::size_t parts;
        double shortestGap;
        double longestGap;
        bool negative;
    };
    const Case cases[] = {
        {"zero", [](DistributedTime& t) { t.setConstant(0); }, 3, 0, 0, false},
        {"positive", [](DistributedTime& t) { t.setConstant(70); }, 3, 70, 70, false},
        {"negative", [](DistributedTime& t) { t.setConstant(-5); }, 3, 0, 0, true},
        {"NaN", [](DistributedTime& t) { t.setConstant(std::nan("")); }, 1, 0, 0, false},
        {"uniform", [](DistributedTime& t) { ASSERT_EQ(t.setKindAndParameters(2, "30, 90"), 0); },
         3, 30, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(source->interval());
        log.created.clear();
        console.output.clear();
        run(400);
        ASSERT_EQ(log.created.size(), c.parts);
        EXPECT_EQ(log.created[0], 0);
        for (std::size_t i = 1; i < c.parts; ++i) {
            EXPECT_GE(log.created[i] - log.created[i - 1], c.shortestGap) << i;
            EXPECT_LE(log.created[i] - log.created[i - 1], c.longestGap) << i;
        }
        if (c.shortestGap != c.longestGap) { // drawn anew for each part
            EXPECT_NE(log.created[1] - log.created[0], log.created[2] - log.created[1]);
        }
        EXPECT_EQ(console.output.find("A time specified has become negative.") != std::string::npos,
                  c.negative)
            << console.output;
    }
}

// The source draws its interval from a copy taken when its schedule was made; writing the
// member at 60 s makes a new schedule from the start at 0, whose passed times a blocking source
// makes up at once, and then the new constant spaces the parts.
TEST_F(NwSourceTest, AConstantIntervalWrittenDuringARunTakesEffect) {
    connect(source, add<Drain>("Drain"));
    bool written = false;
    run(200, [&] {
        if (written || controller->absoluteTime() < 60)
            return;
        written = true;
        EXPECT_EQ(Request("Interval").number(25).assign(*source).getErrorNumber(), 0u);
    });
    EXPECT_EQ(log.created, (std::vector<double>{0, 60, 60, 60, 60, 75, 100, 125, 150, 175}));
}

} // namespace
