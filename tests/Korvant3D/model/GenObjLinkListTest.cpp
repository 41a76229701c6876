/*
 * Checks that links to graph objects turn null when their object is deleted, and that the deletion
 * queue relies on this. Each test builds a small tree, links or queues some of its objects and
 * deletes them directly or through their parent.
 */
#include "Korvant3D/model/GenObjLinkList.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"

#include <gtest/gtest.h>

namespace {

class LinkLists : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station = GraphObject::create<StationaryObject>(line, nullptr, 4);
        buffer = GraphObject::create<StationaryObject>(root, nullptr, 4);
        // Counted when the whole tree stands, so that a later difference is exactly the number of
        // objects deleted.
        liveBefore = GraphObject::liveObjectCount();
    }
    void TearDown() override { root->deleteObject(); }

    GraphObject* root = nullptr;
    GraphObject* line = nullptr;
    GraphObject* station = nullptr;
    GraphObject* buffer = nullptr;
    int liveBefore = 0;
};

TEST_F(LinkLists, ALinkToADeletedObjectReadsNull) {
    GenObjLinkList links;
    EXPECT_EQ(links.add(line), 0);
    EXPECT_EQ(links.add(station), 1);
    EXPECT_EQ(links.object(1), station);
    line->deleteObject(); // takes its child with it
    EXPECT_EQ(links.object(0), nullptr);
    EXPECT_EQ(links.object(1), nullptr);
    // An index outside the list reads null too, just like a link whose object is gone.
    EXPECT_EQ(links.object(2), nullptr);
    EXPECT_EQ(links.object(-1), nullptr);
}

TEST_F(LinkLists, TheListHoldsTheObjectsItLinksWhileTheyLive) {
    GenObjLinkList links;
    links.add(line);
    links.add(buffer);
    EXPECT_TRUE(links.holds(line));
    EXPECT_TRUE(links.holds(buffer));
    EXPECT_FALSE(links.holds(station));
    EXPECT_FALSE(links.holds(nullptr));
    line->deleteObject();
    EXPECT_FALSE(links.holds(line));
    EXPECT_FALSE(links.holds(nullptr)) << "not even beside a link that reads null";
    EXPECT_TRUE(links.holds(buffer));
}

TEST_F(LinkLists, QueuedObjectsAreDeletedOnceAndThoseDeletedMeanwhileArePassedOver) {
    // The queue is shared, so positions are checked relative to the size it has at the start.
    const int before = deletionQueue().size();
    EXPECT_EQ(queueForDeletion(station), before);
    const int linePosition = queueForDeletion(line);
    EXPECT_EQ(linePosition, before + 1);
    queueForDeletion(buffer);
    EXPECT_EQ(deletionQueue().object(linePosition), line);
    buffer->deleteObject(); // gone before the reading ended
    // The line goes first and takes the station with it: its link must not be followed.
    deleteQueuedObjects();
    EXPECT_EQ(deletionQueue().size(), 0);
    // The three are line, station and buffer, each gone once although all were queued.
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 3);
    EXPECT_EQ(root->firstChild(), nullptr);
}

} // namespace
