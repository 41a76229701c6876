#include "KorvantCore/blocks/NwSource.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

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

} // namespace
