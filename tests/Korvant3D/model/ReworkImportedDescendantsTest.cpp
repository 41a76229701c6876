/*
 * Builds a small imported cell of mixed classes, runs `reworkImportedDescendants` on it and
 * compares the tree before and after. The objects below the cell are replaced by stationary
 * objects in the same order and at the same depth, while the cell itself stays. The fixture gives
 * positions and a state display values that differ from the expected results, so that what is kept
 * and what is reset can be told apart.
 */
#include "Korvant3D/model/ReworkImportedDescendants.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "tests/Korvant3D/model/TreeBuilders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TreeBuilders;

// Unchecked cast; it holds for objects with an `Attribute_Coordinate` at the position index.
Attribute_Coordinate& reworkedPosition(GraphObject& object) {
    return *static_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute));
}

Attr<StateSettings>& reworkedStates(GraphObject& object) {
    return *static_cast<Attr<StateSettings>*>(
        object.attribute(GraphObject::stateSettingsAttribute));
}

// The names of the children in order, each with its class, one level down.
std::string classesOfChildren(const GraphObject& object) {
    // A blank goes before each entry but the first, giving for example "Frame:Network
    // Lamp:StationaryObject"; an object without children gives an empty text.
    std::string text;
    for (const GraphObject* child = object.firstChild(); child; child = child->nextSibling())
        text += std::string(text.empty() ? "" : " ") + child->getName() + ":" +
                child->getMetaClass()->name;
    return text;
}

// An imported cell holding a frame (with a table and a unit), a lamp showing states and a
// connector.
class ImportedCell : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        cell = stationary3D(root, "Cell", nullptr);
        frame = Network3D::createNetworkObject(cell, nullptr, 4);
        frame->setName("Frame");
        reworkedPosition(*frame).set({1, 2, 3});
        stationary3D(frame, "Table", nullptr);
        GraphObject::create<MovableObject>(frame, nullptr, 4)->setName("Part");
        GraphObject* lamp = stationary3D(cell, "Lamp", nullptr);
        // The settings are copied, changed and set as a whole. Type 1 makes the 0 expected after
        // the rework a real change.
        StateSettings shown = reworkedStates(*lamp).value();
        shown.type = 1;
        reworkedStates(*lamp).set(shown);
        Connector3D* link = Connector3D::createConnector(cell, nullptr, 4);
        link->setName("Link");
        // Not zero, so that the loss of the connector's position becomes visible, whereas the
        // frame has to keep its 1, 2, 3.
        reworkedPosition(*link).set({7, 8, 9});
    }
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
        // Also catches replaced objects that were taken out of the tree but not deleted.
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    GraphObject* cell = nullptr;
    GraphObject* frame = nullptr;
};

TEST_F(ImportedCell, EveryDescendantBecomesAStationaryObjectInItsPlaceWithItsSettings) {
    // Fixes the starting classes, so the stationary objects found later are known to come from the
    // rework.
    ASSERT_EQ(classesOfChildren(*cell), "Frame:Network Lamp:StationaryObject Link:Connector");
    cell->reworkImportedDescendants();
    EXPECT_STREQ(cell->getMetaClass()->name, "StationaryObject") << "the import itself stays";
    EXPECT_EQ(classesOfChildren(*cell), "Frame:StationaryObject Lamp:StationaryObject "
                                        "Link:StationaryObject");
    // Fetched again from the cell, because an object of another class now stands in the place of
    // the one `frame` points to.
    GraphObject* newFrame = cell->firstChild();
    // The frame's children moved to its replacement in their old order and were converted as well,
    // so the rework reaches deeper than one level.
    EXPECT_EQ(classesOfChildren(*newFrame), "Table:StationaryObject Part:StationaryObject");
    EXPECT_EQ(reworkedPosition(*newFrame).value(), (DCoordinate3d{1, 2, 3}));
    GraphObject* lamp = newFrame->nextSibling();
    EXPECT_EQ(reworkedStates(*lamp).value().type, 0) << "no state display is kept";
    EXPECT_EQ(reworkedPosition(*cell->lastChild()).value(), (DCoordinate3d{0, 0, 0}))
        << "a connector's stand-in stands at its parent's origin";
}

} // namespace
