// The identifier scene the visibility simplifier builds from a render list, and the shapes it
// rebuilds from the pixel counts of the identifiers, without drawing.
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "platform/jt/JtBasePtrPropAtom.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtSimpLib.h"
#include "platform/jt/JtXform.h"
#include "tests/platform/jt/TranslationMatrix.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Mode = JtVisibilitySimplifier::CullMode;
using Position = std::array<float, 3>;

// Opens the identifier scene and the rebuilding to the tests.
class OpenSimplifier : public JtVisibilitySimplifier {
public:
    using JtVisibilitySimplifier::_colorize;
    using JtVisibilitySimplifier::_simplify;
    void setRenderList(JtRef<JtRenderList> list) { _renderList = std::move(list); }
};

// One strip of n vertices, vertex i at (i, i % 2, 0): a triangle strip or a line strip.
JtRef<JtTriStripSet> stripShape(int n, bool lines) {
    auto shape = makeJtRef<JtTriStripSet>();
    // The mesh has to be exchanged before the vertices go in, since they are added to whichever
    // mesh the shape holds at that point.
    if (lines)
        shape->setMesh(makeJtRef<JtLineStripTopoMesh>());
    JtTopoMesh& mesh = shape->mesh();
    const auto writing = mesh.lockWrite();
    std::vector<std::int32_t> strip;
    for (int i = 0; i < n; ++i) {
        JtTopoMesh::Vertex vertex;
        // The alternating y keeps three successive vertices off one line, so each triangle has an
        // area. The x equal to i lets a test read a vertex's input index back from its position.
        vertex.position = {static_cast<float>(i), static_cast<float>(i % 2), 0};
        strip.push_back(mesh.addVertex(writing, vertex));
    }
    mesh.addPrimitive(writing, strip);
    return shape;
}

// A copy of the input shape, as the run's copy of a scene marks it.
JtRef<JtTriStripSet> copyOf(JtTriStripSet& input) {
    auto copy = jtClone(input);
    // _colorize refuses a listed shape that lacks this link to its input, which
    // AListedShapeWithoutItsInputOrNoListFails checks with a bare stripShape.
    copy->addProp(Jt::jtPropOrig(), makeJtRef<JtBasePtrPropAtom>(&input));
    return copy;
}

// Positions are collected through the primitive's indices, in drawing order, so a comparison shows
// the winding and does not depend on how the mesh numbers its vertices.
std::vector<Position> positions(const JtTopoMesh& mesh, int primitive) {
    std::vector<Position> found;
    for (std::int32_t index : mesh.primitive(primitive))
        found.push_back(mesh.vertex(index).position);
    return found;
}

// The key atom is made anew on each call, so the property is found by the key's text and not by
// its address. The result is null when the property is absent or of another class; the isA check
// has to come before the cast.
JtNode* cloneTarget(const JtNode& node) {
    const auto key = makeJtRef<JtStringPropAtom>(JtString(u"JT_CLONE"));
    JtPropAtom* value = node.propValue(key.get());
    return value && value->isA(JtBasePtrPropAtom::classType())
               ? static_cast<JtNode*>(static_cast<JtBasePtrPropAtom*>(value)->value())
               : nullptr;
}

class JtVisibilitySimplifierColorizeTest : public ::testing::Test {
protected:
    void SetUp() override { JtErrorState::setKeepErrors(true); }
    // The error state is static and outlives the fixture, so a kept error is taken out and keeping
    // is switched off before the next test.
    void TearDown() override {
        JtErrorState::takeLastError();
        JtErrorState::setKeepErrors(false);
    }

    // With the default matrix the shape itself ends up as a child of the group; with a translation
    // it is placed under a JtInstance, as the tests below see.
    void list(const JtRef<JtTriStripSet>& shape,
              const JtSquareMatrix<double, 4>& world = JtSquareMatrix<double, 4>()) {
        list_->append({JtRef<const JtShape>(shape.get()), world, nullptr, nullptr});
    }
    // The list is handed over on each call because some tests put a new one into list_ between
    // calls. The results come back through group_, counter_ and copied_.
    bool colorize() {
        simplifier_->setRenderList(list_);
        return simplifier_->_colorize(*group_, counter_, copied_);
    }

    JtRef<OpenSimplifier> simplifier_ = makeJtRef<OpenSimplifier>();
    JtRef<JtRenderList> list_ = makeJtRef<JtRenderList>();
    JtRef<JtGroup> group_ = makeJtRef<JtGroup>();
    int counter_ = 0;
    std::vector<JtRef<JtShape>> copied_;
};

TEST_F(JtVisibilitySimplifierColorizeTest, EachModeHandsOutItsIdentifiersForAStrip) {
    const struct {
        const char* name;
        bool lines;
        int vertices;
        Mode mode;
        // In triangle mode a strip of n vertices takes n - 2 identifiers and a line n - 1, hence 3
        // for both 5 and 4 vertices. The coarser modes take one for the whole strip.
        int identifiers;
    } cases[] = {
        {"triangles of a strip of 5", false, 5, Mode::JT_VISCULL_TRIANGLE, 3},
        {"a strip of 5 as one primitive", false, 5, Mode::JT_VISCULL_PRIMITIVE, 1},
        {"a strip of 5 in its face group", false, 5, Mode::JT_VISCULL_FACEGROUP, 1},
        {"a strip of 5 in its shape", false, 5, Mode::JT_VISCULL_SHAPE, 1},
        {"segments of a line of 4", true, 4, Mode::JT_VISCULL_TRIANGLE, 3},
        {"a line of 4 as one primitive", true, 4, Mode::JT_VISCULL_PRIMITIVE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = stripShape(c.vertices, c.lines);
        auto listed = copyOf(*input);
        // The fixture lives through all the cases, so without a new list the shape of the previous
        // case would be counted again.
        list_ = makeJtRef<JtRenderList>();
        group_ = makeJtRef<JtGroup>();
        list(listed);
        simplifier_->setCullMode(c.mode);
        ASSERT_TRUE(colorize());
        // Identifiers start at 10 and the counter ends one past the last: three triangles use 10,
        // 11 and 12 and leave 13.
        EXPECT_EQ(counter_ - 10, c.identifiers);
        ASSERT_EQ(group_->numChildren(), 1);
        ASSERT_TRUE(group_->child(0)->isA(JtTriStripSet::classType()));
        const auto& drawn = static_cast<JtTriStripSet&>(*group_->child(0));
        EXPECT_EQ(drawn.mesh().isA(JtLineStripTopoMesh::classType()), c.lines);
        EXPECT_EQ(cloneTarget(drawn), listed.get());
        EXPECT_TRUE(copied_.empty());
    }
}

TEST_F(JtVisibilitySimplifierColorizeTest, EveryOtherTriangleTurnsAndEachHasItsColour) {
    auto input = stripShape(5, false);
    list(copyOf(*input));
    ASSERT_TRUE(colorize());
    const JtTopoMesh& drawn = static_cast<JtTriStripSet&>(*group_->child(0)).mesh();
    ASSERT_EQ(drawn.numPrimitives(), 3);
    const JtTopoMesh& source = input->mesh();
    // Triangle 1 of a strip covers vertices 1, 2, 3 but winds the opposite way to triangle 0.
    // Drawn by itself it needs its first two vertices exchanged, giving 2, 1, 3.
    EXPECT_EQ(positions(drawn, 1),
              (std::vector<Position>{source.vertex(2).position, source.vertex(1).position,
                                     source.vertex(3).position}));
    // The identifier is stored as the vertex colour. Input vertex 2 belongs to all three triangles
    // and so needs a copy for each of the colours 10, 11 and 12; sharing it would mix the
    // identifiers.
    for (int t = 0; t < 3; ++t)
        for (std::int32_t index : drawn.primitive(t))
            EXPECT_EQ(drawn.vertex(index).color, static_cast<std::uint32_t>(10 + t));
}

TEST_F(JtVisibilitySimplifierColorizeTest, AnEmptyListGivesNoIdentifiers) {
    // A value other than 10 shows that _colorize sets the counter itself, even with nothing to
    // draw.
    counter_ = 99;
    ASSERT_TRUE(colorize());
    EXPECT_EQ(counter_, 10);
    EXPECT_EQ(group_->numChildren(), 0);
}

TEST_F(JtVisibilitySimplifierColorizeTest, AListedShapeWithoutItsInputOrNoListFails) {
    // The call bypasses colorize(), which would set a list first.
    EXPECT_FALSE(simplifier_->_colorize(*group_, counter_, copied_));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "_renderList");
    list(stripShape(3, false));
    EXPECT_FALSE(colorize());
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "pBPAtom != 0");
}

TEST_F(JtVisibilitySimplifierColorizeTest, AShapeListedTwiceIsColouredOnceAndPlacedTwice) {
    auto input = stripShape(5, false);
    auto listed = copyOf(*input);
    list(listed, translationMatrix(1, 0, 0));
    list(listed, translationMatrix(0, 2, 0));
    ASSERT_TRUE(colorize());
    // Two entries of one shape take 3 identifiers, not 6. Both placements draw the same colours,
    // so the pixels of either count towards the same triangle.
    EXPECT_EQ(counter_ - 10, 3);
    ASSERT_EQ(group_->numChildren(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(group_->child(i)->isA(JtInstance::classType()));
        const auto& instance = static_cast<JtInstance&>(*group_->child(i));
        ASSERT_EQ(instance.numChildren(), 1);
        EXPECT_EQ(cloneTarget(*instance.child(0)), listed.get());
        EXPECT_EQ(instance.transformsProduct(),
                  i == 0 ? translationMatrix(1, 0, 0) : translationMatrix(0, 2, 0));
    }
    // Both instances hold the very same node, not two equal copies.
    EXPECT_EQ(static_cast<JtInstance&>(*group_->child(0)).child(0),
              static_cast<JtInstance&>(*group_->child(1)).child(0));
}

TEST_F(JtVisibilitySimplifierColorizeTest, PartsWithMoreHitsThanTheThresholdSurviveAsStrips) {
    // Vertex indices of the rebuilt strips, by the vertices of the input strip they copy.
    using Strips = std::vector<std::vector<int>>;
    const struct {
        const char* name;
        bool lines;
        int threshold;
        // One count per identifier, with index 0 standing for identifier 10. A part survives only
        // when its count exceeds the threshold: at threshold 5, a count of 5 is dropped and 6 is
        // kept.
        std::vector<int> hits;
        // A strip cannot begin at an odd triangle without reversing its winding. A run over
        // triangles 1 to 3 therefore gives triangle 1 alone, turned to 2, 1, 3, and then the strip
        // 2, 3, 4, 5 from the even triangle 2. Line segments have no winding: segments 1 and 2
        // join to 1, 2, 3 directly.
        Strips strips;
    } cases[] = {
        {"only the second triangle, turned", false, 5, {5, 6, 0, 0}, {{2, 1, 3}}},
        {"nothing seen", false, 0, {0, 0, 0, 0}, {}},
        {"a run from an even triangle", false, 0, {1, 1, 1, 0}, {{0, 1, 2, 3, 4}}},
        {"a run from an odd triangle", false, 0, {0, 1, 1, 1}, {{2, 1, 3}, {2, 3, 4, 5}}},
        {"two runs", false, 0, {1, 0, 1, 1}, {{0, 1, 2}, {2, 3, 4, 5}}},
        {"segments", true, 0, {0, 1, 1, 0, 1}, {{1, 2, 3}, {4, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = stripShape(6, c.lines);
        list_ = makeJtRef<JtRenderList>();
        group_ = makeJtRef<JtGroup>();
        list(copyOf(*input));
        ASSERT_TRUE(simplifier_->setThreshold(c.threshold));
        ASSERT_TRUE(colorize());
        // Six vertices make 4 triangles or 5 segments, and the hits of each case have to match
        // that number.
        ASSERT_EQ(counter_ - 10, static_cast<int>(c.hits.size()));
        ASSERT_TRUE(simplifier_->_simplify(c.hits, *group_));
        // The group still holds the coloured shape when _simplify starts. The single child
        // afterwards shows that the rebuilt shape takes its place and is not added beside it.
        ASSERT_EQ(group_->numChildren(), 1);
        const JtTopoMesh& rebuilt = static_cast<JtTriStripSet&>(*group_->child(0)).mesh();
        EXPECT_EQ(rebuilt.isA(JtLineStripTopoMesh::classType()), c.lines);
        Strips strips;
        for (int k = 0; k < rebuilt.numPrimitives(); ++k) {
            strips.emplace_back();
            // Vertex i of the input lies at x = i.
            for (const Position& at : positions(rebuilt, k))
                strips.back().push_back(static_cast<int>(at[0]));
        }
        EXPECT_EQ(strips, c.strips);
        // A shape of which nothing was seen stays in the group with an empty mesh.
        if (c.strips.empty())
            EXPECT_EQ(rebuilt.numVertices(), 0);
    }
}

TEST_F(JtVisibilitySimplifierColorizeTest, ShapesSharingAMeshShareItsCopyInShapeMode) {
    auto first = stripShape(4, false);
    auto second = jtClone(*first);
    // The test depends on jtClone sharing the mesh between the two shapes, so this is checked
    // before anything is built on it.
    ASSERT_EQ(&first->mesh(), &second->mesh());
    list(copyOf(*first));
    list(copyOf(*second));
    simplifier_->setCullMode(Mode::JT_VISCULL_SHAPE);
    ASSERT_TRUE(colorize());
    // Shape mode gives each of the two shapes one identifier, so two counts cover the list and
    // both shapes survive.
    ASSERT_TRUE(simplifier_->_simplify({1, 1}, *group_));
    ASSERT_EQ(group_->numChildren(), 2);
    const JtTopoMesh& kept = static_cast<JtTriStripSet&>(*group_->child(0)).mesh();
    EXPECT_EQ(&kept, &static_cast<JtTriStripSet&>(*group_->child(1)).mesh());
    // The shared result is a copy: the input's own mesh must not end up in the output.
    EXPECT_NE(&kept, &first->mesh());
    EXPECT_EQ(kept.numPrimitives(), 1);
}

TEST_F(JtVisibilitySimplifierColorizeTest, AShapeInstancedThreeTimesIsRebuiltOnce) {
    auto input = stripShape(4, false);
    auto listed = copyOf(*input);
    for (double x : {0.0, 1.0, 2.0})
        list(listed, translationMatrix(x, 0, 0));
    ASSERT_TRUE(colorize());
    // Three placements of one strip of 4 still have only its two triangles as identifiers, so two
    // counts are enough.
    ASSERT_TRUE(simplifier_->_simplify({1, 1}, *group_));
    ASSERT_EQ(group_->numChildren(), 1);
    // The coloured scene had an entry for each placement; the rebuilt one holds the shape once,
    // directly under the group.
    ASSERT_TRUE(group_->child(0)->isA(JtTriStripSet::classType()));
    EXPECT_EQ(cloneTarget(*group_->child(0)), listed.get());
    // Both triangles form one strip again and share its 4 vertices; separate triangles would need
    // 6.
    EXPECT_EQ(static_cast<JtTriStripSet&>(*group_->child(0)).mesh().numVertices(), 4);
}

} // namespace
