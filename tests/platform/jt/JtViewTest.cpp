/*
 * Checks what a view sends to its render context when it redraws: which shapes, in which order,
 * and with which matrices, materials, textures and lights. The fixture hangs a scene root in a
 * model context, configures the view, binds a recording context to channel 0 and places the eye. A
 * test then builds a small graph, redraws and reads the record. The record grows from one redraw
 * to the next, so tests that redraw more than once clear the lists they compare. Thresholds set on
 * the view are followed by `updateCulling` before the redraw that relies on them.
 */
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBasicView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/platform/jt/RecordingRenderContext.h"

#include <gtest/gtest.h>

namespace {

using WorldMatrix = JtSquareMatrix<double, 4>;

// A new matrix is the identity, so only the translation in the fourth row has to be filled in.
WorldMatrix moved(double x, double y, double z) {
    WorldMatrix matrix;
    matrix(3, 0) = x;
    matrix(3, 1) = y;
    matrix(3, 2) = z;
    return matrix;
}

JtRef<JtMaterial> paint(const JtMaterial::Color& diffuse) {
    auto made = makeJtRef<JtMaterial>();
    made->setDiffuseColor(diffuse);
    return made;
}

// A unit box placed by a transform, with a material.
JtRef<JtTriStripSet> placedBox(const WorldMatrix& placement, const JtMaterial::Color& diffuse) {
    auto box = boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    box->appendAttribute(makeJtRef<JtXform>(placement));
    box->appendAttribute(paint(diffuse));
    return box;
}

// An alpha of 1 makes these paints opaque; the tests of transparency use 0.5 instead.
const JtMaterial::Color redPaint{1, 0, 0, 1};
const JtMaterial::Color greenPaint{0, 1, 0, 1};
const JtMaterial::Color bluePaint{0, 0, 1, 1};

// A view configured as usual, looking from (0, 0, 15) at the origin, on a recording context.
class JtViewTest : public testing::Test {
protected:
    void SetUp() override {
        context_->addLogicalSceneGraph(root_);
        // Configuring comes before the eye is placed, because `lookFrom` needs the viewing
        // platform and viewpoint that exist only after it.
        ASSERT_TRUE(configurator_->configure(*view_));
        view_->bindModelContext(context_);
        ASSERT_TRUE(view_->bindRenderContext(0, rc_, -1));
        lookFrom({0, 0, 15});
    }

    // Can be called again between redraws to move the eye; the target stays at the origin.
    void lookFrom(const JtViewpoint::Vec3& eye) {
        JtViewpoint& point = *view_->viewingPlatform()->viewpoint();
        point.setUpVecLock(true);
        point.setLookFrom(eye);
        point.setLookAt({0, 0, 0});
    }

    // The meshes drawn by one redraw, in order.
    std::vector<const JtTopoMesh*> drawnMeshes() {
        // Only the draws are cleared here; recorded clears, swaps and lights go on adding up. The
        // pointers returned are valid only while the shapes keep their meshes.
        rc_->draws.clear();
        EXPECT_TRUE(view_->redraw());
        std::vector<const JtTopoMesh*> meshes;
        for (const auto& draw : rc_->draws)
            meshes.push_back(draw.mesh);
        return meshes;
    }

    JtRef<Jt::ModelContext> context_ = makeJtRef<Jt::ModelContext>();
    JtRef<JtGroup> root_ = makeJtRef<JtGroup>();
    JtRef<JtAsyncView> view_ = makeJtRef<JtAsyncView>();
    JtRef<Jt::BasicViewConfigurator> configurator_ = makeJtRef<Jt::BasicViewConfigurator>();
    JtRef<RecordingRenderContext> rc_ = makeJtRef<RecordingRenderContext>();
};

TEST_F(JtViewTest, DrawsEachShapeWithItsWorldMatrixAndMaterialInSceneOrder) {
    auto group = makeJtRef<JtGroup>();
    // The group's shift of (0, 1, 0) adds to each box's own: (-2, 0, 0) becomes (-2, 1, 0) and (2,
    // 0, 0) becomes (2, 1, 0).
    group->appendAttribute(makeJtRef<JtXform>(moved(0, 1, 0)));
    auto left = placedBox(moved(-2, 0, 0), redPaint);
    auto right = placedBox(moved(2, 0, 0), greenPaint);
    group->appendChild(left);
    group->appendChild(right);
    root_->appendChild(group);
    rc_->setBackgroundColor(bluePaint);

    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->clears.size(), 1u);
    // Colour and depth are cleared together in one call, with the context's own background colour.
    EXPECT_EQ(rc_->clears[0].first, JT_BUFFER_COLOR | JT_BUFFER_DEPTH);
    EXPECT_EQ(rc_->clears[0].second, bluePaint);
    EXPECT_EQ(rc_->viewStarts, 1);
    EXPECT_EQ(rc_->swaps, 1);
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_EQ(rc_->draws[0].mesh, &left->mesh());
    EXPECT_EQ(rc_->draws[0].model, moved(-2, 1, 0));
    EXPECT_EQ(rc_->draws[0].diffuse, redPaint);
    EXPECT_EQ(rc_->draws[1].mesh, &right->mesh());
    EXPECT_EQ(rc_->draws[1].model, moved(2, 1, 0));
    EXPECT_EQ(rc_->draws[1].diffuse, greenPaint);
    EXPECT_FALSE(rc_->draws[0].lit);
    // The camera's matrices reached the context.
    JtSquareMatrix<float, 4> view;
    JtSquareMatrix<float, 4> projection;
    ASSERT_TRUE(view_->getViewMatrices(0, view, projection));
    EXPECT_EQ(rc_->viewMatrix(), view);
    EXPECT_EQ(rc_->projectionMatrix(), projection);
    // The view matrix carries the world in front of an eye at its origin, so an eye at z 15 shows
    // up as -15 in the translation row.
    EXPECT_FLOAT_EQ(view(3, 2), -15);
    ASSERT_NE(view_->getChannelRenderList(0), nullptr);
    EXPECT_EQ(view_->getChannelRenderList(0)->numEntries(), 2);
}

TEST_F(JtViewTest, AShapesTextureImageIsLaidOnItAndTheNextShapeWithoutOneIsUntextured) {
    auto textured = placedBox(moved(-2, 0, 0), redPaint);
    auto picture = makeJtRef<JtTexImage>();
    // A 1 x 1 image takes three bytes, one each for red, green and blue.
    const std::array<std::uint8_t, 3> rgb{1, 2, 3};
    picture->setSize(1, 1);
    picture->setPixels(rgb);
    textured->appendAttribute(picture);
    auto plain = placedBox(moved(2, 0, 0), greenPaint);
    root_->appendChild(textured);
    root_->appendChild(plain);
    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_EQ(rc_->draws[0].texture, picture.get());
    EXPECT_EQ(rc_->draws[1].texture, nullptr);
    // With the plain box gone, the textured one is drawn last, and no later shape can take its
    // texture off the unit. The view has to do so itself at the end.
    root_->removeChild(plain.get());
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(rc_->textureOnFirstUnit(), nullptr) << "what is drawn after the scene";
}

TEST_F(JtViewTest, DrawsTheStripsOfALineMeshAsLines) {
    auto lines = makeJtRef<JtTriStripSet>();
    // The shape is a triangle strip set by type but holds a line mesh, so the way it is drawn must
    // follow the mesh and not the shape.
    lines->setMesh(makeJtRef<JtLineStripTopoMesh>());
    {
        // The inner block ends the life of the lock object before the redraw reads the mesh.
        const auto writing = lines->mesh().lockWrite();
        // `addVertex` returns the index of the new vertex. A braced list is evaluated from left to
        // right, so the strip is 0, 1.
        const std::array<std::int32_t, 2> strip{lines->mesh().addVertex(writing, {}),
                                                lines->mesh().addVertex(writing, {{1, 1, 0}})};
        ASSERT_TRUE(lines->mesh().addPrimitive(writing, strip));
    }
    root_->appendChild(lines);
    root_->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    // The recorded modes tell the two kinds apart: 3 for the line strip, 5 for the triangle strips
    // of the box.
    EXPECT_EQ(rc_->draws[0].primitive, 3);
    EXPECT_EQ(rc_->draws[1].primitive, 5);
}

TEST_F(JtViewTest, LeavesOutNodesWhoseMaskLacksTheStrategysBit) {
    // Set after configuring and still in force at the next redraw, since the strategy's mask is
    // read when the scene is drawn.
    view_->strategy()->setTravMask(0x4);
    auto shown = placedBox(moved(-1, 0, 0), redPaint);
    auto hidden = placedBox(moved(1, 0, 0), greenPaint);
    auto hiddenGroup = makeJtRef<JtGroup>();
    hiddenGroup->appendChild(placedBox(moved(0, 1, 0), greenPaint));
    shown->setTravMask(0x4 | 0x1);
    hidden->setTravMask(0x1);
    // 3 and 4 share no bit, so the whole group is skipped, including its box, whose own mask was
    // left alone.
    hiddenGroup->setTravMask(0x3);
    root_->appendChild(shown);
    root_->appendChild(hidden);
    root_->appendChild(hiddenGroup);
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&shown->mesh()});
}

TEST_F(JtViewTest, CullsBoxesOutsideTheFrustum) {
    auto inside = placedBox(moved(0, 0, 0), redPaint);
    auto aside = placedBox(moved(100, 0, 0), greenPaint);
    // The eye is at z 15 and looks towards negative z, so a box at z 30 lies behind it.
    auto behind = placedBox(moved(0, 0, 30), greenPaint);
    root_->appendChild(inside);
    root_->appendChild(aside);
    root_->appendChild(behind);
    // The cull agent would leave out what covers nothing of the image as well.
    ASSERT_TRUE(view_->setScreenCoverageThreshold(0));
    ASSERT_TRUE(configurator_->updateCulling(*view_));
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&inside->mesh()});
    // Without the frustum agent all three are drawn.
    view_->strategy()->removeAgent(configurator_->frustumCullAgent());
    EXPECT_EQ(drawnMeshes().size(), 3u);
}

TEST_F(JtViewTest, CullsWhatCoversTooLittleOfTheImageOrIsTooSmall) {
    auto large = placedBox(moved(0, 0, 0), redPaint);
    // One hundredth of the unit box in each direction, so it covers about 1/10000 of that box's
    // share of the image: roughly 7e-7, well below 1e-5.
    auto tiny = boxShape({0, 0, 0}, {0.01f, 0.01f, 0.01f});
    root_->appendChild(large);
    root_->appendChild(tiny);
    // The configured threshold of 1e-5 leaves the tiny box out already.
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&large->mesh()});
    ASSERT_TRUE(view_->setScreenCoverageThreshold(0));
    ASSERT_TRUE(configurator_->updateCulling(*view_));
    EXPECT_EQ(drawnMeshes().size(), 2u);

    // The unit box covers about a twelfth of the image's height, some 1/150 of its area.
    ASSERT_TRUE(view_->setScreenCoverageThreshold(0.001f));
    ASSERT_TRUE(configurator_->updateCulling(*view_));
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&large->mesh()});
    ASSERT_TRUE(view_->setScreenCoverageThreshold(0.5f));
    ASSERT_TRUE(configurator_->updateCulling(*view_));
    EXPECT_TRUE(drawnMeshes().empty());

    // Coverage is switched off so that only the size in world units decides: 0.01 falls below 0.1,
    // while the unit box is well above it.
    ASSERT_TRUE(view_->setScreenCoverageThreshold(0));
    ASSERT_TRUE(view_->setWCSBBoxSizeThreshold(0.1));
    ASSERT_TRUE(configurator_->updateCulling(*view_));
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&large->mesh()});
    // The threshold is a share of the image, and 2 would be more than the whole of it.
    EXPECT_FALSE(view_->setScreenCoverageThreshold(2));
}

TEST_F(JtViewTest, ARangeLODDrawsTheLevelForTheEyesDistance) {
    auto lod = makeJtRef<JtRangeLOD>();
    auto fine = placedBox(moved(0, 0, 0), redPaint);
    auto coarse = placedBox(moved(0, 0, 0), greenPaint);
    lod->appendChild(fine);
    lod->appendChild(coarse);
    // One range parts two levels: up to 20 the first child is drawn, beyond it the second. The eye
    // starts at a distance of 15 and then moves to 30.
    ASSERT_TRUE(lod->setRanges({20}));
    root_->appendChild(lod);
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&fine->mesh()});
    lookFrom({0, 0, 30});
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&coarse->mesh()});
    // A quality factor of 0 keeps the finest level at every distance.
    ASSERT_TRUE(configurator_->rangeLODAgent()->setLodQualityFactor(0));
    EXPECT_EQ(drawnMeshes(), std::vector<const JtTopoMesh*>{&fine->mesh()});
    // Two equal ranges are refused, as is a negative quality factor below.
    EXPECT_FALSE(lod->setRanges({5, 5}));
    EXPECT_FALSE(configurator_->rangeLODAgent()->setLodQualityFactor(-1));
}

TEST_F(JtViewTest, DrawsOpaqueShapesFirstAndBlendsTheTransparentOnesOverThem) {
    // The glass is added first and also stands nearer to the eye, so drawing in scene order would
    // put it before the solid box.
    auto glass = placedBox(moved(0, 0, 1), {0, 0, 1, 0.5f});
    auto solid = placedBox(moved(0, 0, 0), redPaint);
    root_->appendChild(glass);
    root_->appendChild(solid);
    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_EQ(rc_->draws[0].mesh, &solid->mesh());
    EXPECT_FALSE(rc_->draws[0].blended);
    EXPECT_TRUE(rc_->draws[0].depthWrites);
    EXPECT_EQ(rc_->draws[1].mesh, &glass->mesh());
    EXPECT_TRUE(rc_->draws[1].blended);
    // A transparent shape leaves the depth buffer as it is, so it cannot hide another transparent
    // shape drawn after it.
    EXPECT_FALSE(rc_->draws[1].depthWrites);

    // The plain view keeps the scene's order.
    auto plain = makeJtRef<Jt::BasicView>(context_);
    ASSERT_TRUE(makeJtRef<Jt::BasicViewConfigurator>()->configure(*plain));
    // Sharing the first view's platform gives the plain view the same eye, so only the order of
    // drawing differs.
    plain->bindViewingPlatform(view_->viewingPlatform());
    plain->bindRenderContext(0, rc_, -1);
    rc_->draws.clear();
    ASSERT_TRUE(plain->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_EQ(rc_->draws[0].mesh, &glass->mesh());
}

TEST_F(JtViewTest, AShapesOwnTransformIsAppliedBeforeThoseAboveIt) {
    // The group turns a quarter about z (x goes to y); the box sits two along x inside it.
    WorldMatrix quarterTurn;
    // With row vectors, row 0 is where x goes, (0, 1, 0), and row 1 is where y goes, (-1, 0, 0).
    quarterTurn(0, 0) = 0;
    quarterTurn(0, 1) = 1;
    quarterTurn(1, 0) = -1;
    quarterTurn(1, 1) = 0;
    auto group = makeJtRef<JtGroup>();
    group->appendAttribute(makeJtRef<JtXform>(quarterTurn));
    group->appendChild(placedBox(moved(2, 0, 0), redPaint));
    root_->appendChild(group);

    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 1u);
    // The box's matrix stands on the left and so acts first: its centre moves to (2, 0, 0) and is
    // then turned to (0, 2, 0). The other way round the centre would stay at (2, 0, 0).
    EXPECT_EQ(rc_->draws[0].model, moved(2, 0, 0).mult(quarterTurn));
    const WorldMatrix::Row centre = rc_->draws[0].model.multVecLeft({0, 0, 0, 1});
    EXPECT_EQ(centre, (WorldMatrix::Row{0, 2, 0, 1}));
}

TEST_F(JtViewTest, AFailedTransparentPassLeavesBlendingOffAndDepthWritesOn) {
    root_->appendChild(placedBox(moved(0, 0, 1), {0, 0, 1, 0.5f}));
    // The context records the blended draw but reports a failure, so the view has to leave the
    // transparent pass early.
    rc_->refuseBlendedDraws = true;
    EXPECT_FALSE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 1u);
    // The state of the pass is undone even when it fails; otherwise the next redraw would begin
    // with blending on and depth writes off.
    EXPECT_FALSE(rc_->blending());
    EXPECT_TRUE(rc_->writingDepth());
}

TEST_F(JtViewTest, LightsMaterialsAndVertexColoursComeDownTheGraph) {
    auto lights = makeJtRef<JtLightSet>();
    auto sun = makeJtRef<JtInfiniteLight>();
    sun->setDirection({0, 0, 1});
    lights->addLight(sun);
    auto lit = makeJtRef<JtGroup>();
    lit->appendAttribute(lights);
    auto forced = paint(bluePaint);
    // The force flag lets the group's blue win over the red material that the box has itself.
    // Overriding the vertex colours takes them out of what is sent, which is why field 3 is
    // missing from the first draw.
    forced->setForceFlag(true);
    forced->setOverrideVertexColors(true);
    lit->appendAttribute(forced);
    lit->appendChild(placedBox(moved(0, 0, 0), redPaint));
    // This box hangs beside the lit group, not in it, so neither the lights nor the forced
    // material reach it.
    auto unlit = boxShape({-1, -1, -1}, {1, 1, 1});
    root_->appendChild(lit);
    root_->appendChild(unlit);

    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_TRUE(rc_->draws[0].lit);
    EXPECT_EQ(rc_->draws[0].diffuse, bluePaint);
    EXPECT_FALSE(rc_->draws[0].fields.test(3));
    ASSERT_EQ(rc_->lights.size(), 1u);
    EXPECT_EQ(rc_->lights[0].index, 0);
    EXPECT_FLOAT_EQ(rc_->lights[0].direction[2], 1);
    // Without a material: the default one, the vertex colours and no light.
    EXPECT_FALSE(rc_->draws[1].lit);
    EXPECT_EQ(rc_->draws[1].diffuse, JtMaterial::Color({0.8f, 0.8f, 0.8f, 1}));
    EXPECT_TRUE(rc_->draws[1].fields.test(3));
}

TEST_F(JtViewTest, EachShapeIsLitByItsOwnLightSet) {
    // Two shapes of one list under different light sets, the first set again after them.
    const auto litBy = [](const JtInfiniteLight::Direction& direction) {
        auto lights = makeJtRef<JtLightSet>();
        auto sun = makeJtRef<JtInfiniteLight>();
        sun->setDirection(direction);
        lights->addLight(sun);
        auto group = makeJtRef<JtGroup>();
        group->appendAttribute(lights);
        return group;
    };
    auto first = litBy({0, 0, 1});
    first->appendChild(placedBox(moved(-2, 0, 0), redPaint));
    auto second = litBy({1, 0, 0});
    second->appendChild(placedBox(moved(2, 0, 0), greenPaint));
    root_->appendChild(first);
    root_->appendChild(second);
    // The same group hangs under the root twice, so its box is drawn twice: two parents make three
    // draws out of two boxes.
    root_->appendChild(first);

    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 3u);
    // One light is sent for each draw, because the set changes every time. The third draw needs
    // the first set again, as the second has replaced it in the context.
    ASSERT_EQ(rc_->lights.size(), 3u);
    for (std::size_t shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(shape);
        EXPECT_TRUE(rc_->draws[shape].lit);
        EXPECT_EQ(rc_->lights[shape].index, 0);
        // The middle shape is lit along x, component 0, and the other two along z, component 2.
        EXPECT_FLOAT_EQ(rc_->lights[shape].direction[shape == 1 ? 0 : 2], 1);
    }
}

TEST_F(JtViewTest, LightsArePlacedInTheirCoordinateSystems) {
    // A head light, a lamp in the world and one carried by each model drawn.
    auto lights = makeJtRef<JtLightSet>();
    auto head = makeJtRef<JtInfiniteLight>();
    head->setCoordSystem(JT_COORDSYS_VPCS);
    // The lamp keeps the coordinate system a new light starts with, which is expected below to be
    // the world's.
    auto lamp = makeJtRef<JtPointLight>();
    auto carried = makeJtRef<JtPointLight>();
    carried->setCoordSystem(JT_COORDSYS_MCS);
    // The heads are converted to references to the base class, so the list has one element type;
    // it lives until the loop ends.
    for (const JtRef<JtLight>& light :
         {JtRef<JtLight>(head), JtRef<JtLight>(lamp), JtRef<JtLight>(carried)})
        lights->addLight(light);
    auto group = makeJtRef<JtGroup>();
    group->appendAttribute(lights);
    group->appendChild(placedBox(moved(-2, 0, 0), redPaint));
    group->appendChild(placedBox(moved(2, 0, 0), greenPaint));
    root_->appendChild(group);

    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    // Sent again for the second model, which carries its light elsewhere.
    ASSERT_EQ(rc_->lights.size(), 6u);
    for (int draw = 0; draw < 2; ++draw) {
        // Each draw is preceded by the full set of three lights, so draw 0 owns records 0 to 2 and
        // draw 1 owns records 3 to 5.
        const RecordingRenderContext::Light* sent = &rc_->lights[3 * draw];
        EXPECT_EQ(sent[0].placement, JT_COORDSYS_VPCS);
        EXPECT_FALSE(sent[0].model);
        EXPECT_EQ(sent[1].placement, JT_COORDSYS_WCS);
        EXPECT_FALSE(sent[1].model);
        EXPECT_EQ(sent[2].placement, JT_COORDSYS_MCS);
        ASSERT_TRUE(sent[2].model);
        // Only the light in model coordinates comes with a matrix, and it is that of the shape
        // about to be drawn.
        EXPECT_EQ(*sent[2].model, rc_->draws[draw].model);
    }

    // Without a light in the model's frame the set is sent once.
    lights->removeLight(carried.get());
    rc_->lights.clear();
    ASSERT_TRUE(view_->redraw());
    // The two lights left are placed the same for both boxes, so they are sent once and not 2 x 2
    // times.
    EXPECT_EQ(rc_->lights.size(), 2u);
}

TEST_F(JtViewTest, ADrawStyleWithLightingOffDrawsWhatLiesBelowItUnlit) {
    auto lights = makeJtRef<JtLightSet>();
    lights->addLight(makeJtRef<JtInfiniteLight>());
    auto unlit = makeJtRef<JtGroup>();
    auto style = makeJtRef<JtDrawStyle>();
    EXPECT_TRUE(style->lightingEnable());
    // Lighting is on in a new style, so it has to be turned off explicitly.
    ASSERT_TRUE(style->setLightingEnable(false));
    unlit->appendAttribute(style);
    unlit->appendAttribute(lights);
    auto lit = boxShape({-1, -1, -1}, {1, 1, 1});
    // The box has a light set of its own, which shows that the style above it wins even over
    // lights set nearer to the shape.
    lit->appendAttribute(lights);
    unlit->appendChild(lit);
    // The root's lights reach the second box, which lies outside the group with the style and is
    // lit.
    root_->appendAttribute(lights);
    root_->appendChild(unlit);
    root_->appendChild(boxShape({-1, -1, -1}, {1, 1, 1}));
    ASSERT_TRUE(view_->redraw());
    ASSERT_EQ(rc_->draws.size(), 2u);
    EXPECT_FALSE(rc_->draws[0].lit);
    EXPECT_TRUE(rc_->draws[1].lit);
}

TEST_F(JtViewTest, DrawsNothingAndAnswersFalseWhenNothingCanBeDrawn) {
    root_->appendChild(placedBox(moved(0, 0, 0), redPaint));
    // No render context.
    auto bare = makeJtRef<JtAsyncView>(context_);
    EXPECT_FALSE(bare->redraw());
    // No camera.
    bare->bindRenderContext(0, rc_, -1);
    EXPECT_FALSE(bare->redraw());
    // A camera without a viewpoint.
    bare->bindViewingPlatform(makeJtRef<JtPerspectivePinholeCamera>());
    EXPECT_FALSE(bare->redraw());
    EXPECT_TRUE(rc_->draws.empty());
    // The context was bound for two of these attempts, yet a redraw that fails shows no image.
    EXPECT_EQ(rc_->swaps, 0);
    // A context that cannot draw.
    view_->bindRenderContext(0, makeJtRef<PlainRenderContext>(), -1);
    EXPECT_FALSE(view_->redraw());
    // Without a strategy or a model context only the background is drawn.
    view_->bindRenderContext(0, rc_, -1);
    // Only the strategy is taken away here; the model context stays bound. The single clear
    // counted below also shows that none of the failed redraws cleared this context.
    view_->bindStrategy(nullptr);
    EXPECT_TRUE(view_->redraw());
    EXPECT_TRUE(rc_->draws.empty());
    EXPECT_EQ(rc_->clears.size(), 1u);
}

TEST_F(JtViewTest, AContextOfSeveralChannelsDrawsEachAndShowsOnce) {
    root_->appendChild(placedBox(moved(0, 0, 0), redPaint));
    // The platform needs a second channel to give the second binding a camera view to draw.
    ASSERT_TRUE(view_->viewingPlatform()->setNumChannels(2));
    ASSERT_TRUE(view_->bindRenderContext(1, rc_, -1));
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(rc_->clears.size(), 2u);
    EXPECT_EQ(rc_->draws.size(), 2u);
    // Both channels draw into the same context, so the image is shown once, after the last of
    // them, and not once per channel.
    EXPECT_EQ(rc_->swaps, 1);
    EXPECT_EQ(view_->renderContext(1), rc_.get());
    EXPECT_EQ(view_->renderContext(2), nullptr);
    EXPECT_FALSE(view_->bindRenderContext(-1, rc_, -1));
}

TEST_F(JtViewTest, AChannelsBackgroundCornersReachItsContextWhenItIsDrawn) {
    const JtRenderContext::RampColors colors{
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}};
    // The ramp lists its corners in the reverse order of the view's call: north-east, north-west,
    // south-east, south-west. The colours follow the same order, so red is at the north-east and
    // white at the south-west.
    const JtRenderContext::RampCoords whole{{{1, 1}, {0, 1}, {1, 0}, {0, 0}}};
    ASSERT_TRUE(rc_->setBackgroundRamp(colors, whole, {}));
    // The left half of the ramp: south-west, south-east, north-west, north-east.
    ASSERT_TRUE(view_->setBackgroundNormCoord(0, {{{0, 0}, {0.5f, 0}, {0, 1}, {0.5f, 1}}}));
    JtRenderContext::RampColors keptColors{};
    JtRenderContext::RampCoords coords{};
    JtRenderContext::AttributeList attributes;
    rc_->getBackgroundRamp(keptColors, coords, attributes);
    // The view only keeps the corners for now; the context still has its old ones until the
    // channel is drawn.
    EXPECT_EQ(coords, whole);

    ASSERT_TRUE(view_->redraw());
    rc_->getBackgroundRamp(keptColors, coords, attributes);
    EXPECT_EQ(keptColors, colors);
    // The same four corners in the ramp's order: north-east (0.5, 1), north-west (0, 1),
    // south-east (0.5, 0), south-west (0, 0). The colours are left as they were.
    EXPECT_EQ(coords, (JtRenderContext::RampCoords{{{0.5f, 1}, {0, 1}, {0.5f, 0}, {0, 0}}}));
    // The grid's top row runs from the north-west corner to the north-east one.
    EXPECT_EQ(rc_->rampGridCoords()[1], (JtFixedVec<float, 2>{0.25f, 1}));
    EXPECT_FALSE(view_->setBackgroundNormCoord(-1, {}));
}

} // namespace
