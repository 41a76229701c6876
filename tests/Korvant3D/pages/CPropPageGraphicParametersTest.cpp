// The parameter pages of a picked graphic: the extent of any graphic, the creation parameters
// of a generated one shown, checked and generated again only when they changed, and how the
// graphic stands in a worker's way.
#include "Korvant3D/pages/CPropPageGraphicParameters.h"

#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CPropPageBoxParameters.h"
#include "Korvant3D/pages/CPropPageExclusionAreaParameters.h"
#include "Korvant3D/pages/CPropPageFactoryWallsParameters.h"
#include "Korvant3D/pages/CPropPageFenceParameters.h"
#include "Korvant3D/pages/CPropPageRackParameters.h"
#include "Korvant3D/pages/CPropPageStairsParameters.h"
#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

// The parameters stored on the node, when they are of the kind.
template <class Kind> JtRef<Kind> storedAs(const JtNode& node) {
    // The stored parameters are looked up and cast at run time, so a node without parameters and
    // one with parameters of another kind both give null. Callers check for null before they read
    // the result.
    const JtRef<GraphicCreationParameters> stored = getGraphicCreationParameters(node);
    return JtRef<Kind>(dynamic_cast<Kind*>(stored.get()));
}

// Each test hangs one graphic or more under the "Tool" group of a stationary object and opens a
// page on the dialog that holds its path. The pages are locals of the test body, while the dialog
// belongs to the fixture, so a page must be made after its host and is gone before TearDown runs.
class CPropPageGraphicParametersTest : public PageFixture {
protected:
    // The base goes first because the object is created under root, which is not set here. The
    // "default" group is made but not kept, as the graphics go only into "Tool".
    void SetUp() override {
        PageFixture::SetUp();
        initPropertyKeys();
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        KvObject& node = *object->sceneNode();
        getOrCreateGraphicGroup(node, JtString(u"default"));
        tool = getOrCreateGraphicGroup(node, JtString(u"Tool"));
    }
    // The dialog holds a path of nodes in the object's scene, so it is released before the base
    // takes its own set-up down.
    void TearDown() override {
        nodeHost.reset();
        PageFixture::TearDown();
    }

    // The graphic as a child of "Tool", with the parameters it was made from, and its dialog.
    DlgObjProperties& graphicHost(const JtRef<JtNode>& graphic,
                                  const GraphicCreationParameters* parameters) {
        // Null leaves the graphic without creation parameters, which is how a test gets a graphic
        // that was not generated.
        if (parameters)
            setGraphicCreationParameters(*graphic, parameters);
        // Nothing here takes earlier graphics out again, so a test that calls this repeatedly
        // collects siblings under "Tool". The path below tells which of them is picked.
        tool->appendChild(graphic);
        KvPath path;
        // The path runs from the object's node through the group to the graphic. The order
        // matters, because picked() takes the last entry as the graphic.
        path.append(JtRef<JtNode>(object->sceneNode()));
        path.append(JtRef<JtNode>(tool));
        path.append(graphic);
        nodeHost = std::make_unique<DlgNodeProperties>(DlgObjProperties::objectMenuId);
        nodeHost->SetScenePath(path);
        return *nodeHost;
    }
    // The size is given as width, depth and height, so {2, 1, 0.5} shows as 2, 1 and 0.5 in the
    // fields of the box page.
    DlgObjProperties& boxHost(const std::array<double, 3>& size) {
        const JtRef<BoxCreationParameters> box(new BoxCreationParameters(size));
        return graphicHost(JtRef<JtNode>(box->createGraphic().get()), box.get());
    }
    // The node is read from the host's path at each call and not remembered, so after a commit it
    // is the node the path ends in by then.
    JtNode* picked() const { return nodeHost->scenePath().last(); }
    // ASSERT_NE needs a function that returns void and leaves only this helper. When the field is
    // missing the failure is recorded, but the test itself runs on.
    static void setText(QWidget& page, int id, const char* text) {
        auto* edit = dynamic_cast<QLineEdit*>(DialogTemplates::findControl(page, id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
    // A missing field gives a text no field would show, so the comparison in the test fails with a
    // readable reason and no null pointer is followed.
    static QString text(QWidget& page, int id) {
        auto* edit = dynamic_cast<QLineEdit*>(DialogTemplates::findControl(page, id));
        return edit ? edit->text() : QString("no edit");
    }

    GraphObject* object = nullptr;
    KvGraphic* tool = nullptr;
    std::unique_ptr<DlgNodeProperties> nodeHost;
};

using B = CPropPageBoxParameters;

TEST_F(CPropPageGraphicParametersTest, AnyGraphicShowsTheExtentOfItsBox) {
    // The box is centred across its width: a width of 2 runs from -2/2 = -1 to 2/2 = 1. The extent
    // is written with four decimals, unlike the creation parameters on the box page, where 0.5
    // stays "0.5".
    CPropPageGraphicParameters page(boxHost({2, 1, 0.5}));
    setUp(page);
    EXPECT_EQ(page.windowTitle(), "Graphic Settings");
    EXPECT_EQ(text(page, 5595), "2.0000");
    EXPECT_EQ(text(page, 5597), "1.0000");
    EXPECT_EQ(text(page, 5599), "0.5000");
    EXPECT_EQ(text(page, 5604), "-1.0000");
    EXPECT_EQ(text(page, 5606), "1.0000");
    EXPECT_EQ(text(page, 5612), "0.0000");
    auto* size = dynamic_cast<QLineEdit*>(DialogTemplates::findControl(page, 5595));
    // The extent is measured from the graphic, so it can be read here but not typed.
    EXPECT_TRUE(size->isReadOnly());
    // QRect::right() is left + width - 1, the last column inside the rectangle. Adding 1 gives the
    // true edge: a group at 10 that is 200 wide has right() 209 and needs a page 210 wide.
    EXPECT_EQ(page.GetMinimumSize().width(),
              DialogTemplates::findControl(page, CPropPageGraphicParameters::dimensionsGroupId)
                      ->geometry()
                      .right() +
                  1);
}

TEST_F(CPropPageGraphicParametersTest, ABoxIsShownAndGeneratedAgainOnlyWhenItChanged) {
    CPropPageBoxParameters page(boxHost({2, 1, 0.5}));
    setUp(page);
    EXPECT_EQ(text(page, B::widthId), "2");
    EXPECT_EQ(text(page, B::depthId), "1");
    EXPECT_EQ(text(page, B::heightId), "0.5");
    ASSERT_NE(page.currentParameters(), nullptr);
    JtNode* before = picked();
    // The box is copied by value, so it still holds the old extent when it is compared after the
    // commit.
    const JtBBox unchanged = before->bBoxRaw();

    // Nothing was typed, so the commit has to leave the same node in the path with the same
    // extent.
    page.CommitValues();
    EXPECT_EQ(picked(), before);
    EXPECT_EQ(picked()->bBoxRaw().max, unchanged.max);

    // Only the width is typed; depth and height must come through from the old parameters. The
    // upper end in x moves from 2/2 = 1 to 4/2 = 2, which shows that the shape was made anew and
    // not just its parameters stored.
    setText(page, B::widthId, "4");
    page.CommitValues();
    const JtRef<BoxCreationParameters> box = storedAs<BoxCreationParameters>(*picked());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->measurements(), (std::array<double, 3>{4, 1, 0.5}));
    EXPECT_DOUBLE_EQ(picked()->bBoxRaw().max[0], 2) << "generated again";
}

TEST_F(CPropPageGraphicParametersTest, MeasurementsAreCheckedByTheKindsRules) {
    // Parameters and page are given as functions because every case needs fresh ones, and a page
    // can only be built once its host exists. A case counts as accepted when the stored parameters
    // differ from the given ones and no message appears.
    struct Case {
        const char* what;
        std::function<JtRef<GraphicCreationParameters>()> parameters;
        std::function<std::unique_ptr<CPropPageGraphicParameters>(DlgObjProperties&)> page;
        std::vector<std::pair<int, const char*>> typed;
        bool accepted;
    };
    // The first flag switches the mesh on and the second leaves the panes off.
    const auto fence = [] {
        return JtRef<GraphicCreationParameters>(
            new FenceCreationParameters({3, 2, 1}, true, false, {}, {}, {}, {}));
    };
    const auto walls = [] {
        return JtRef<GraphicCreationParameters>(
            new FactoryWallsCreationParameters({10, 8, 4, 0.2}, {}, {}, {}));
    };
    const auto fencePage = [](DlgObjProperties& host) {
        return std::unique_ptr<CPropPageGraphicParameters>(new CPropPageFenceParameters(host));
    };
    const auto wallPage = [](DlgObjProperties& host) {
        return std::unique_ptr<CPropPageGraphicParameters>(
            new CPropPageFactoryWallsParameters(host));
    };
    using F = CPropPageFenceParameters;
    using W = CPropPageFactoryWallsParameters;
    // One ground measurement may be zero, since a fence of 0 by 2 still runs along one side, but
    // with both at zero nothing is left. Height and wall thickness have no such exception. An
    // accepted case must type at least one value that differs from the given ones, or the
    // comparison below would take it for refused.
    const Case cases[] = {
        {"a fence along one side", fence, fencePage, {{F::widthId, "0"}, {F::depthId, "2"}}, true},
        {"a fence of no ground", fence, fencePage, {{F::widthId, "0"}, {F::depthId, "0"}}, false},
        {"a fence of no height", fence, fencePage, {{F::heightId, "0"}}, false},
        {"walls along one side", walls, wallPage, {{W::depthId, "0"}}, true},
        {"walls of no thickness", walls, wallPage, {{W::thicknessId, "0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JtRef<GraphicCreationParameters> given = c.parameters();
        // An empty group is enough as the graphic, because the page takes its values from the
        // stored parameters and not from the shape.
        JtRef<JtNode> graphic(new JtGroup);
        const auto page = c.page(graphicHost(graphic, given.get()));
        setUp(*page);
        for (const auto& [id, typed] : c.typed)
            setText(*page, id, typed);
        // Clearing just before the commit makes sure that a message found afterwards comes from
        // this commit.
        console.output.clear();
        page->CommitValues();
        std::u16string stored;
        // The written texts are compared, so the check is on the content and not on which object
        // holds it. In the first case a width of 3 becomes 0 while the depth stays 2, and the
        // texts differ.
        getGraphicCreationParameters(*picked())->writeText(stored);
        std::u16string old;
        given->writeText(old);
        EXPECT_EQ(stored != old, c.accepted);
        EXPECT_EQ(console.output.find("Enter positive measurements.") != std::string::npos,
                  !c.accepted);
    }
}

TEST_F(CPropPageGraphicParametersTest, ABoxOfNoSizeIsRefusedWithItsMessage) {
    // One measurement at a time is set to zero while the other two stay valid. For a box any
    // single zero is refused, unlike the ground of a fence.
    for (int id : {B::widthId, B::depthId, B::heightId}) {
        SCOPED_TRACE(id);
        CPropPageBoxParameters page(boxHost({2, 1, 0.5}));
        setUp(page);
        setText(page, id, "0");
        console.output.clear();
        page.CommitValues();
        EXPECT_NE(console.output.find("Enter positive measurements."), std::string::npos);
        const auto box = storedAs<BoxCreationParameters>(*picked());
        ASSERT_NE(box, nullptr);
        // A refused commit must leave all three measurements as they were, including those that
        // were valid.
        EXPECT_EQ(box->measurements(), (std::array<double, 3>{2, 1, 0.5}));
    }
}

TEST_F(CPropPageGraphicParametersTest, ARackCountsItsBoardsAsTheUserDoes) {
    using R = CPropPageRackParameters;
    // The stored count is one lower than the count shown: a stored 1 shows as 2, and a typed 3 is
    // stored as 2. The last argument asks for the least structure, which is entry 1 of the list;
    // entry 0 switches it off.
    const JtRef<RackCreationParameters> rack(
        new RackCreationParameters({2.7, 1.1, 2}, 3, 1, std::nullopt, std::nullopt, true));
    CPropPageRackParameters page(graphicHost(JtRef<JtNode>(new JtGroup), rack.get()));
    setUp(page);
    EXPECT_EQ(text(page, R::boardCountId), "2");
    EXPECT_EQ(text(page, R::boardDepthId), "1.1");
    auto* optimize = dynamic_cast<QComboBox*>(DialogTemplates::findControl(page, R::optimizeForId));
    ASSERT_NE(optimize, nullptr);
    EXPECT_EQ(optimize->count(), 2);
    EXPECT_EQ(optimize->currentIndex(), 1);
    setText(page, R::boardCountId, "3");
    optimize->setCurrentIndex(0);
    page.CommitValues();
    auto stored = storedAs<RackCreationParameters>(*picked());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->boardCount(), 2u);
    EXPECT_FALSE(stored->minStructure());
    // Zero passes as a number but would be stored as 0 - 1, so it has to be refused before the
    // conversion.
    setText(page, R::boardCountId, "0");
    console.output.clear();
    page.CommitValues();
    EXPECT_NE(console.output.find("Enter positive measurements."), std::string::npos);
}

TEST_F(CPropPageGraphicParametersTest, AFencesMeshAndPanesShowTheirMaterialsWhileSwitchedOn) {
    using F = CPropPageFenceParameters;
    const JtRef<FenceCreationParameters> fence(
        new FenceCreationParameters({3, 2, 1}, true, false, {}, {}, {}, {}));
    CPropPageFenceParameters page(graphicHost(JtRef<JtNode>(new JtGroup), fence.get()));
    setUp(page);
    // Qt reports a child as visible only while its parents are shown too. Without this call every
    // isVisible() below would be false.
    page.show();
    const auto shown = [&page](int id) {
        return DialogTemplates::findControl(page, id)->isVisible();
    };
    EXPECT_TRUE(page.meshBox()->isChecked());
    EXPECT_TRUE(shown(F::meshMaterialId));
    EXPECT_FALSE(shown(F::paneMaterialId));
    EXPECT_FALSE(shown(F::paneMaterialLabelId));
    // The click has to hide button and label at once, before anything is committed. The stored
    // fence is read on both sides of the commit to tell the display from the stored state.
    page.meshBox()->click();
    EXPECT_FALSE(shown(F::meshMaterialId));
    EXPECT_FALSE(shown(F::meshMaterialLabelId));
    auto stored = storedAs<FenceCreationParameters>(*picked());
    EXPECT_TRUE(stored->mesh()) << "only apply changes the fence";
    page.CommitValues();
    stored = storedAs<FenceCreationParameters>(*picked());
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->mesh());
}

TEST_F(CPropPageGraphicParametersTest, AMaterialOnAButtonGoesIntoTheParameters) {
    using S = CPropPageStairsParameters;
    MaterialParameters tread;
    // A distinct diffuse colour makes the material recognisable when it turns up in the other part
    // of the stairs.
    tread.diffuse = 0x123456;
    tread.ambient = 0;
    tread.specular = 0;
    tread.emissive = 0;
    tread.shininess = 0.5;
    // The stairs start with a material for the treads only. An absent material appears as a null
    // material on its button.
    const JtRef<StairsCreationParameters> stairs(
        new StairsCreationParameters({1, 0.2}, std::nullopt, tread));
    CPropPageStairsParameters page(graphicHost(JtRef<JtNode>(new JtGroup), stairs.get()));
    setUp(page);
    auto* carrier =
        dynamic_cast<CMaterialButton*>(DialogTemplates::findControl(page, S::carrierMaterialId));
    auto* treads =
        dynamic_cast<CMaterialButton*>(DialogTemplates::findControl(page, S::treadMaterialId));
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(treads, nullptr);
    EXPECT_EQ(carrier->material(), nullptr);
    ASSERT_NE(treads->material(), nullptr);
    // The order matters: the carrier takes the material while the treads' button still has it. The
    // other way round it would be given null.
    carrier->setMaterial(treads->material());
    treads->setMaterial(nullptr);
    page.CommitValues();
    auto stored = storedAs<StairsCreationParameters>(*picked());
    ASSERT_NE(stored, nullptr);
    // The optional is asserted first, because reading the colour of an empty one is undefined.
    ASSERT_TRUE(stored->stringerMaterial().has_value());
    EXPECT_EQ(stored->stringerMaterial()->diffuse, 0x123456u);
    EXPECT_FALSE(stored->treadMaterial().has_value());
}

TEST_F(CPropPageGraphicParametersTest, ABarredAreaKeepsItsDesignAndHasNoObstacleSetting) {
    using E = CPropPageExclusionAreaParameters;
    // The design letter goes with the place in the list: 'C' selects entry 2, and choosing entry 0
    // stores 'A'.
    const JtRef<ExclusionAreaCreationParameters> area(
        new ExclusionAreaCreationParameters({2, 3}, u'C'));
    CPropPageExclusionAreaParameters page(
        graphicHost(JtRef<JtNode>(area->createGraphic().get()), area.get()));
    setUp(page);
    // This kind of page has no obstacle list at all, so code that handles any parameter page must
    // expect null here.
    EXPECT_EQ(page.obstacleList(), nullptr);
    auto* design = dynamic_cast<QComboBox*>(DialogTemplates::findControl(page, E::designId));
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->itemText(2), "Rectangular with hatching");
    EXPECT_EQ(design->currentIndex(), 2);
    design->setCurrentIndex(0);
    page.CommitValues();
    auto stored = storedAs<ExclusionAreaCreationParameters>(*picked());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->design(), u'A');
}

TEST_F(CPropPageGraphicParametersTest, TheObstacleSettingIsTheGraphicsOwnOrNone) {
    CPropPageGraphicParameters page(graphicHost(JtRef<JtNode>(new JtGroup), nullptr));
    setUp(page);
    EXPECT_EQ(page.obstacleListNumber(), CPropPageGraphicParameters::graphicObstacleList);
    QComboBox& list = *page.obstacleList();
    // The last entry stands for no setting of the graphic's own, while entry 1 is stored as
    // obstacle class 1.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentIndex(), 2) << "none of its own";
    list.setCurrentIndex(1);
    page.CommitValues();
    EXPECT_EQ(getObstacleClass(*picked()), 1);
    list.setCurrentIndex(2);
    page.CommitValues();
    // The property itself is looked up, because choosing the last entry has to remove it. A stored
    // 2 would fail this check.
    const JtStringPropAtom key(JtString(u"KV_OBSTACLE_FOR_WORKER"));
    EXPECT_EQ(picked()->propValue(&key), nullptr);

    // The list offered depends on the kind of page: the stairs and the box each have another one
    // than the plain graphic above.
    const JtRef<StairsCreationParameters> stairs(
        new StairsCreationParameters({1, 0.2}, std::nullopt, std::nullopt));
    CPropPageStairsParameters stairsPage(graphicHost(JtRef<JtNode>(new JtGroup), stairs.get()));
    setUp(stairsPage);
    EXPECT_EQ(stairsPage.obstacleListNumber(), CPropPageGraphicParameters::stairsObstacleList);
    CPropPageBoxParameters boxPage(boxHost({1, 1, 1}));
    setUp(boxPage);
    EXPECT_EQ(boxPage.obstacleListNumber(), CPropPageGraphicParameters::shapeObstacleList);
}

} // namespace
