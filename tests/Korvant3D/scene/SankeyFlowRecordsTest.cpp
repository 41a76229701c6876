/*
 * Checks how flow records turn arrays of elements into band geometry and how long that geometry
 * lives. An element is seven floats: start x, y, z, end x, y, z and width. Adding stores them
 * under a diagram's address, showing builds one band per element once a view holds the geometry,
 * hiding masks it, and deleting detaches it from the view. The tests that go through the facade
 * work on the shared engine records instead of the fixture's and empty those themselves.
 */
#include "Korvant3D/scene/SankeyFlowRecords.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Point = std::array<float, 3>;

// Two distinct addresses stand in for the core's diagrams: the records only key by them.
alignas(8) char diagramStandIns[2][8];
NwObj* const firstDiagram = reinterpret_cast<NwObj*>(diagramStandIns[0]);
NwObj* const secondDiagram = reinterpret_cast<NwObj*>(diagramStandIns[1]);
constexpr std::uint32_t flowColor = 0x0000FF;

class SankeyFlows : public ::testing::Test {
protected:
    // Runs while view and instance still exist, so the records can detach their geometry from
    // them.
    void TearDown() override { records.deleteAllFlowRecords(); }

    // A group standing for a view's instance, so that the geometry may be built.
    JtGroup& placeInView(NwObj* diagram) {
        // Call this after addFlowRecord, which creates the record. The chain becomes view,
        // instance, geometry; the returned group is the record's own, so later calls on the
        // records show up in it.
        const SankeyFlowRecords::Record* record = records.find(diagram);
        EXPECT_NE(record, nullptr);
        instance->appendChild(JtRef<JtNode>(record->geometry.get()));
        view->appendChild(JtRef<JtNode>(instance.get()));
        return *record->geometry;
    }

    SankeyFlowRecords records;
    JtRef<JtGroup> view{new JtGroup};
    JtRef<JtGroup> instance{new JtGroup};
};

const JtTopoMesh& bandMesh(const JtGroup& geometry, int index) {
    // The cast is unchecked: index has to name a band that showFlowRecord has built.
    return static_cast<const JtTriStripSet&>(*geometry.child(index)).mesh();
}

void expectPoint(const Point& actual, const Point& expected, const char* what) {
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " component " << i;
}

TEST_F(SankeyFlows, EachElementBecomesABandOfItsWidthAlongIt) {
    // Along x from (1, 2, 3) to (5, 2, 3), 2 wide; along y from (0, 0, 0) to (0, 3, 1), 1 wide.
    const std::vector<float> lines{1, 2, 3, 5, 2, 3, 2, 0, 0, 0, 0, 3, 1, 1};
    // The count is in elements, not floats: 14 values make 2.
    records.addFlowRecord(firstDiagram, lines.data(), 2);
    JtGroup& geometry = placeInView(firstDiagram);
    ASSERT_TRUE(records.showFlowRecord(firstDiagram, flowColor));
    ASSERT_EQ(geometry.numChildren(), 2);

    const JtTopoMesh& alongX = bandMesh(geometry, 0);
    ASSERT_EQ(alongX.numVertices(), 4);
    ASSERT_EQ(alongX.numPrimitives(), 1);
    EXPECT_EQ(alongX.primitive(0).size(), 4u);
    // The side vector (s.y - e.y, e.x - s.x, 0) normalised is (0, 1, 0), times the half width.
    const std::array<Point, 4> xCorners{{{1, 1, 3}, {5, 1, 3}, {1, 3, 3}, {5, 3, 3}}};
    // The corners run start minus side, end minus side, start plus side, end plus side, so for a
    // width of 2 y is 2 - 1 and then 2 + 1.
    for (int i = 0; i < 4; ++i) {
        expectPoint(alongX.vertex(i).position, xCorners[std::size_t(i)], "position");
        // (second - first) × side = (4, 0, 0) × (0, 1, 0) points up.
        expectPoint(alongX.vertex(i).normal, {0, 0, 1}, "normal");
        EXPECT_EQ(alongX.vertex(i).color, SankeyFlowRecords::bandVertexColor);
    }

    const JtTopoMesh& alongY = bandMesh(geometry, 1);
    ASSERT_EQ(alongY.numVertices(), 4);
    // Side (-3, 0, 0) normalised, times 0.5; each end keeps its own z.
    const std::array<Point, 4> yCorners{{{0.5f, 0, 0}, {0.5f, 3, 1}, {-0.5f, 0, 0}, {-0.5f, 3, 1}}};
    for (int i = 0; i < 4; ++i)
        expectPoint(alongY.vertex(i).position, yCorners[std::size_t(i)], "position");
    // (0, 3, 1) × (-0.5, 0, 0) = (0, -0.5, 1.5), normalised.
    const float length = std::sqrt(0.25f + 2.25f);
    expectPoint(alongY.vertex(0).normal, {0, -0.5f / length, 1.5f / length}, "normal");
    EXPECT_EQ(geometry.travMask(), JtNode::allViews);
}

TEST_F(SankeyFlows, AnElementWithoutLengthGivesFourEqualVertices) {
    // Start and end are equal, so the side vector is (0, 0, 0). Dividing by its length would give
    // NaN; instead all four corners fall on the point despite the width of 1.
    const std::vector<float> lines{2, 2, 0, 2, 2, 0, 1};
    records.addFlowRecord(firstDiagram, lines.data(), 1);
    JtGroup& geometry = placeInView(firstDiagram);
    records.showFlowRecord(firstDiagram, flowColor);
    ASSERT_EQ(geometry.numChildren(), 1);
    const JtTopoMesh& band = bandMesh(geometry, 0);
    ASSERT_EQ(band.numVertices(), 4);
    for (int i = 0; i < 4; ++i) {
        expectPoint(band.vertex(i).position, {2, 2, 0}, "position");
        EXPECT_FALSE(std::isnan(band.vertex(i).normal[0]));
    }
}

TEST_F(SankeyFlows, NoGeometryIsBuiltBeforeAViewHoldsIt) {
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1};
    records.addFlowRecord(firstDiagram, lines.data(), 1);
    // Showing succeeds for a known diagram even while nothing can be built; the second call, after
    // placement, builds the band.
    ASSERT_TRUE(records.showFlowRecord(firstDiagram, flowColor));
    EXPECT_EQ(records.find(firstDiagram)->geometry->numChildren(), 0);
    JtGroup& geometry = placeInView(firstDiagram);
    records.showFlowRecord(firstDiagram, flowColor);
    EXPECT_EQ(geometry.numChildren(), 1);
}

TEST_F(SankeyFlows, NewElementsEmptyTheGeometryUntilItIsShownAgain) {
    const std::vector<float> one{0, 0, 0, 1, 0, 0, 1};
    const std::vector<float> two{0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1};
    records.addFlowRecord(firstDiagram, one.data(), 1);
    JtGroup& geometry = placeInView(firstDiagram);
    records.showFlowRecord(firstDiagram, flowColor);
    ASSERT_EQ(geometry.numChildren(), 1);
    // Adding under the same diagram replaces the elements but keeps the record and its group, so
    // the reference taken earlier still points at the geometry being checked.
    records.addFlowRecord(firstDiagram, two.data(), 2);
    EXPECT_EQ(records.records().size(), 1u);
    EXPECT_EQ(geometry.numChildren(), 0);
    records.showFlowRecord(firstDiagram, flowColor);
    EXPECT_EQ(geometry.numChildren(), 2);
}

TEST_F(SankeyFlows, AShownRecordMovesToTheNewestEndAndAHiddenOneIsKept) {
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1};
    records.addFlowRecord(firstDiagram, lines.data(), 1);
    records.addFlowRecord(secondDiagram, lines.data(), 1);
    EXPECT_EQ(records.records().back().diagram, secondDiagram);
    // The list goes from first, second to second, first, although the geometry is in no view yet.
    records.showFlowRecord(firstDiagram, flowColor);
    EXPECT_EQ(records.records().back().diagram, firstDiagram);
    EXPECT_EQ(records.records().front().diagram, secondDiagram);
    records.hideFlowRecord(firstDiagram);
    ASSERT_NE(records.find(firstDiagram), nullptr);
    EXPECT_EQ(records.find(firstDiagram)->geometry->travMask(), 0u);
    EXPECT_FALSE(records.showFlowRecord(nullptr, flowColor)); // no record: nothing happens
    records.hideFlowRecord(nullptr);
    records.deleteFlowRecord(nullptr);
    EXPECT_EQ(records.records().size(), 2u);
}

TEST_F(SankeyFlows, ADeletedRecordTakesItsInstancesOutOfTheViews) {
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1};
    records.addFlowRecord(firstDiagram, lines.data(), 1);
    // This reference keeps the group alive past the deletion, so that its parent count can still
    // be read.
    JtRef<JtGroup> geometry(&placeInView(firstDiagram));
    records.deleteFlowRecord(firstDiagram);
    EXPECT_EQ(records.find(firstDiagram), nullptr);
    // Both links are cut: the instance leaves the view and the geometry leaves the instance.
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(instance->numChildren(), 0);
    EXPECT_EQ(geometry->numParents(), 0);
}

TEST_F(SankeyFlows, TheFacadeKeepsTheCoresDiagrams) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    // These records are shared by the whole program and TearDown does not touch them, so the test
    // has to end with them empty.
    SankeyFlowRecords& engine = SankeyFlowRecords::engineRecords();
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1};
    facade->showSankeyFlows(firstDiagram, 0x0000FF, nullptr, 0); // unknown: nothing
    EXPECT_EQ(engine.find(firstDiagram), nullptr);
    facade->showSankeyFlows(firstDiagram, 0x0000FF, lines.data(), 2);
    ASSERT_NE(engine.find(firstDiagram), nullptr);
    EXPECT_EQ(engine.find(firstDiagram)->elements.size(), 14u);
    facade->hideSankeyFlows(firstDiagram);
    EXPECT_EQ(engine.find(firstDiagram)->geometry->travMask(), 0u);
    // Null lines do not erase what was stored: a known diagram is unmasked, while an unknown one,
    // as above, gets no record.
    facade->showSankeyFlows(firstDiagram, 0x0000FF, nullptr, 0); // shown again with its lines
    EXPECT_EQ(engine.find(firstDiagram)->geometry->travMask(), JtNode::allViews);
    facade->deleteSankeyFlows(firstDiagram);
    EXPECT_EQ(engine.find(firstDiagram), nullptr);
    // A count of 1 covers the first 7 of the 14 floats. The first diagram's record is gone by now,
    // so one record remains.
    facade->showSankeyFlows(secondDiagram, 0x00FF00, lines.data(), 1);
    ASSERT_EQ(engine.records().size(), 1u);
    facade->terminate3D(); // the program's end takes every diagram with it
    EXPECT_TRUE(engine.records().empty());
}

TEST_F(SankeyFlows, AShownFlowTakesItsColourOverItsVertexGrey) {
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1};
    records.addFlowRecord(firstDiagram, lines.data(), 1);
    JtGroup& geometry = placeInView(firstDiagram);
    // The second round recolours a record that is already shown: its material must be replaced, as
    // an added one would make the count 2.
    for (std::uint32_t color : {flowColor, 0x00FF8000u}) {
        ASSERT_TRUE(records.showFlowRecord(firstDiagram, color));
        ASSERT_EQ(geometry.numAttributes(), 1) << "one colour at a time";
        ASSERT_TRUE(geometry.attribute(0)->isA(JtMaterial::classType()));
        const auto& material = static_cast<const JtMaterial&>(*geometry.attribute(0));
        EXPECT_EQ(material.diffuseColor(), colorToRgba(color, 0, 0));
        // The band vertices carry a fixed colour of their own, so without this flag the flow's
        // colour would not show over it.
        EXPECT_TRUE(material.overrideVertexColors());
    }
}

// The diagram's address has no link to the model created here; closing the model empties the
// shared records all the same.
TEST_F(SankeyFlows, ClosingTheModelTakesItsDiagramsAlong) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    facade->doDelayedInitialization();
    NwObjFolder* model = new NwObjFolder("Basis", true);
    bool layoutFlag = true;
    ASSERT_TRUE(facade->initializeModel(model, layoutFlag));
    const std::vector<float> lines{0, 0, 0, 1, 0, 0, 1};
    facade->showSankeyFlows(firstDiagram, flowColor, lines.data(), 1);
    // Exactly one record also shows that no earlier facade test left any behind.
    ASSERT_EQ(SankeyFlowRecords::engineRecords().records().size(), 1u);
    facade->close3D();
    EXPECT_TRUE(SankeyFlowRecords::engineRecords().records().empty())
        << "no record keeps the closed model's diagram";
    facade->terminate3D();
    // The model is destroyed last, after the engine has closed it and shut down.
    model->destroyNow();
}

} // namespace
