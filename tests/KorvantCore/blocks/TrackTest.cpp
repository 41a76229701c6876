// The track's destination lists: owned or inherited, written only when owned, and searched for
// a destination among the tracks after the track.
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The tests set a destination list the way a model does, by assigning the name of a table node to
// FWDestList or BWDestList, and then check it from three sides: the list object itself, the answer
// to a request, and the written text. Tables are named by text, so the node has to be placed in
// the frame before its name is assigned.
class TrackTest : public ModelTest {
protected:
    // A failed write is recorded as a test failure without stopping, so the text is returned
    // either way.
    static std::string textOf(NwObj& object) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(object.writeTo(writer)); });
    }
    // A node in the frame whose carrier is a table holding the object in its first cell.
    TestNode* tableNaming(const char* name, NwObj* held) {
        // The held object must already have a path, since getPath() is dereferenced below.
        auto* node = new TestNode(name);
        place(node, name);
        auto table = std::make_unique<Table>(nullptr, List::copyMode);
        // The column is set to hold objects before the cell is filled with an object path.
        table->setColumnDataType(1, ldtObject);
        TransientObject cell;
        cell.setPathFromText(held->getPath()->c_str());
        EXPECT_TRUE(table->setCell(1, 1, cell, false));
        // The table is moved into the node here, so it has to be filled before this line.
        node->setCarrier(std::move(table));
        return node;
    }
};

TEST_F(TrackTest, ANewTrackOwnsBothListsEmptyAndWritesThemVoid) {
    auto* track = add<NW_Way>("Track");
    EXPECT_TRUE(track->forwardList().isOwn());
    EXPECT_TRUE(track->backwardList().isOwn());
    EXPECT_EQ(track->forwardList().path(), nullptr);
    EXPECT_EQ(track->backwardList().path(), nullptr);
    const std::string text = textOf(*track);
    EXPECT_NE(text.find("BWDestList Void\n"), std::string::npos) << text;
    EXPECT_NE(text.find("FWDestList Void\n"), std::string::npos) << text;
}

// The answer is the number of the connector, not the count of qualifying neighbours.
TEST_F(TrackTest, TheSuccessorNumberIsThatOfTheFirstTrackListingTheDestination) {
    auto* track = add<NW_Way>("Track");
    auto* destination = add<NW_Way>("Destination");
    NW_Way* next[3] = {add<NW_Way>("First"), add<NW_Way>("Second"), add<NW_Way>("Third")};
    // Connecting in this order numbers the successors 1, 2 and 3.
    for (NW_Way* successor : next)
        connect(track, successor);
    tableNaming("Elsewhere", track);
    tableNaming("Targets", destination);
    // First lists the track itself, which is not the destination sought. Second lists the
    // destination, but only in its backward list, which does not count when going forward. Third
    // is the first match, so the answer is 3, while a count of matches would give 1.
    Request("FWDestList").text("Elsewhere").assign(*next[0]);
    Request("BWDestList").text("Targets").assign(*next[1]);
    Request("FWDestList").text("Targets").assign(*next[2]);
    EXPECT_EQ(Request("getDestSucc").object(destination).call(*track).getInteger(), 3);
    // Going backwards only the predecessors count; the track has none.
    EXPECT_EQ(Request("getDestPred").object(destination).call(*track).getKind(),
              TransientObject::kindVoid);
}

TEST_F(TrackTest, AnEmptyTextRemovesTheListButKeepsItOwn) {
    auto* track = add<NW_Way>("Track");
    tableNaming("Targets", track);
    Request("FWDestList").text("Targets").assign(*track);
    // Without a path here, the null check after the empty text would prove nothing.
    ASSERT_NE(track->forwardList().path(), nullptr);
    EXPECT_EQ(Request("FWDestList").call(*track).getObjectIfObject(), frame->findChild("Targets"));
    Request("FWDestList").text("").assign(*track);
    EXPECT_EQ(track->forwardList().path(), nullptr);
    EXPECT_TRUE(track->forwardList().isOwn());
    // An own list without a path is still written, as Void; an inherited one leaves no line at
    // all.
    EXPECT_NE(textOf(*track).find("FWDestList Void\n"), std::string::npos);
}

TEST_F(TrackTest, ADerivedTrackSharesItsClassListsUntilItSetsOne) {
    auto* track = add<NW_Way>("Track");
    tableNaming("Targets", track);
    tableNaming("Others", track);
    Request("FWDestList").text("Targets").assign(*track);
    auto* derived = static_cast<NW_Way*>(track->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_FALSE(derived->forwardList().isOwn());
    // The pointers are compared, so this holds only while both tracks use the very same path, not
    // equal copies.
    EXPECT_EQ(derived->forwardList().path(), track->forwardList().path());
    EXPECT_EQ(textOf(*derived).find("FWDestList"), std::string::npos);

    // Set after the derived track was made, so a copy taken at cloning would miss it.
    Request("BWDestList").text("Targets").assign(*track);
    EXPECT_EQ(derived->backwardList().path(), track->backwardList().path()) << "follows its class";

    // From here the forward lists are separate: the class keeps Targets while the derived track
    // answers Others, even once the class list is emptied.
    Request("FWDestList").text("Others").assign(*derived);
    EXPECT_TRUE(derived->forwardList().isOwn());
    EXPECT_NE(derived->forwardList().path(), track->forwardList().path());
    EXPECT_EQ(Request("FWDestList").call(*track).getObjectIfObject(), frame->findChild("Targets"));
    Request("FWDestList").text("").assign(*track);
    EXPECT_EQ(Request("FWDestList").call(*derived).getObjectIfObject(), frame->findChild("Others"))
        << "an own list no longer follows";
}

} // namespace
