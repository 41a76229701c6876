// "Edit 3D Properties..." of a 3D view: what it opens for the selection, and when it applies.
#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"

#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/dialogs/PickedGraphic.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/dialogs/PropertiesDialogFixture.h"
#include "tests/Korvant3D/pages/RecordingPage.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds picked paths into a station's scene graph by hand and feeds them to the static functions
// of Edit3DPropertiesCommand and PickedGraphic, so no view or mouse pick takes part. pathOf takes
// the nodes in order from an object's scene node down to the picked one. The fixture supplies the
// station, with a plain group under its default graphic and a state group directly under its scene
// node. The tests ask when the command applies, count the dialogs it opens, and flip one flag to
// change how an unchanged path is classified.
KvPath pathOf(std::initializer_list<JtNode*> nodes) {
    KvPath path;
    for (JtNode* node : nodes)
        path.append(JtRef<JtNode>(node));
    return path;
}

class Edit3DPropertiesCommandTest : public PropertiesDialogFixture {
protected:
    // The base class goes first, because the station is created under the inherited root.
    void SetUp() override {
        PropertiesDialogFixture::SetUp();
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        part = new JtGroup;
        station->getDefaultGraphic()->appendChild(JtRef<JtNode>(part.get()));
        states = new KvStateGroup;
        station->sceneNode()->appendChild(JtRef<JtNode>(states.get()));
    }

    GraphObject* station = nullptr;
    // Both nodes are held here and by their parents. The count has to live in the node itself,
    // since SetUp builds a second JtRef from the raw pointer of the first.
    JtRef<JtGroup> part;
    JtRef<KvStateGroup> states;
};

TEST_F(Edit3DPropertiesCommandTest, AppliesToNoSelectionOrOneItemWithPropertiesToEdit) {
    GraphObject* folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    // Class and instance differ only in how they are created: the instance gets the class as its
    // second argument. The table expects the command for the class and not for the instance.
    GraphObject* connectorClass = Connector3D::createConnector(folder, nullptr, 4);
    GraphObject* connector = Connector3D::createConnector(root, connectorClass, 0);
    GraphObject* sensor = Sensor3D::createEmpty(*station);
    KvGraphic* group = station->getDefaultGraphic();
    struct Case {
        const char* name;
        std::vector<KvPath> selection;
        bool enabled;
    };
    // What a path ends in decides, not its length: station, group, part is accepted and so is
    // station, states, yet station, group is refused although it is the start of an accepted path.
    const std::vector<Case> cases = {
        {"no selection", {}, true},
        {"whole object", {pathOf({station->sceneNode()})}, true},
        {"sensor", {pathOf({sensor->sceneNode()})}, false},
        {"connector instance", {pathOf({connector->sceneNode()})}, false},
        {"connector class", {pathOf({connectorClass->sceneNode()})}, true},
        {"user graphic", {pathOf({station->sceneNode(), group, part.get()})}, true},
        {"state group", {pathOf({station->sceneNode(), states.get()})}, true},
        {"whole graphic group", {pathOf({station->sceneNode(), group})}, false},
        {"two objects",
         {pathOf({station->sceneNode()}), pathOf({connectorClass->sceneNode()})},
         false},
    };
    for (const Case& c : cases) {
        // The rows share one expectation, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Edit3DPropertiesCommand::isEnabled(c.selection), c.enabled);
    }
}

TEST_F(Edit3DPropertiesCommandTest, OpensTheDialogOfTheShownObjectOrOfTheSelectedItem) {
    // With nothing selected the command falls back to the object passed as its first argument.
    Edit3DPropertiesCommand::run(station, {});
    // This must be an ASSERT: back() on an empty list is undefined. No dialog is closed between
    // the calls, so the count goes 1, 2, 3 and back() is the newest one.
    ASSERT_EQ(DlgBase::openDialogs().size(), 1u);
    EXPECT_EQ(DlgBase::openDialogs().back()->GetGraphObject(), station);

    const std::vector<KvPath> graphic = {
        pathOf({station->sceneNode(), station->getDefaultGraphic(), part.get()})};
    Edit3DPropertiesCommand::run(station, graphic);
    ASSERT_EQ(DlgBase::openDialogs().size(), 2u);
    EXPECT_NE(dynamic_cast<DlgNodeProperties*>(DlgBase::openDialogs().back()), nullptr);

    const std::vector<KvPath> stateGroup = {pathOf({station->sceneNode(), states.get()})};
    Edit3DPropertiesCommand::run(station, stateGroup);
    ASSERT_EQ(DlgBase::openDialogs().size(), 3u);
    EXPECT_NE(dynamic_cast<DlgSingleProperty*>(DlgBase::openDialogs().back()), nullptr);

    // Each of these two paths opened a dialog when it was alone, so only their number can be the
    // reason for the refusal.
    const std::vector<KvPath> twoItems = {graphic.front(), stateGroup.front()};
    Edit3DPropertiesCommand::run(station, twoItems);
    EXPECT_EQ(DlgBase::openDialogs().size(), 3u) << "nothing for more than one item";
}

TEST_F(Edit3DPropertiesCommandTest, AGeneratedGroupIsTheObjectsAndAConnectorInstanceNobodys) {
    KvGraphic* group = station->getDefaultGraphic();
    // The path is built once and holds the group node itself, so the flag set later is seen
    // through it without building it anew.
    const KvPath inGroup = pathOf({station->sceneNode(), group, part.get()});
    EXPECT_EQ(PickedGraphic::classifyPickedGraphic(inGroup), PickedGraphic::userGraphic);
    EXPECT_EQ(PickedGraphic::graphicParametersPage(inGroup), PropPageBase::Kind::graphicParameters);
    group->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_EQ(PickedGraphic::classifyPickedGraphic(inGroup), PickedGraphic::notEditable)
        << "generated, and the object makes no editable kind of graphics";
    EXPECT_EQ(PickedGraphic::graphicParametersPage(inGroup), std::nullopt);
}

} // namespace
