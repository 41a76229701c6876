/*
 * Checks picking through a view: a world point is projected to the pixel where the view draws it,
 * a ray is cast through that pixel, and the nodes hit come back nearest first with their paths.
 * The fixture builds a fresh view, scene root and recording context for each test, and each test
 * runs with a perspective and an orthographic camera. `hitsAt` leaves its result in the shared
 * query, so a test can go on to read paths, points and distances from it. Picks follow the scene
 * graph as it stands, so boxes added after the last redraw are hit as well.
 */
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPathKey.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtPickPolicyFilter.h"
#include "platform/jt/JtRayPickQuery.h"
#include "platform/jt/JtXform.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/platform/jt/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// A unit box about the point.
JtRef<JtTriStripSet> boxAt(double x, double y, double z) {
    auto box = boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    // A new matrix is the identity and points are row vectors, so the translation goes into the
    // fourth row.
    JtSquareMatrix<double, 4> placement;
    placement(3, 0) = x;
    placement(3, 1) = y;
    placement(3, 2) = z;
    box->appendAttribute(makeJtRef<JtXform>(placement));
    return box;
}

// Refuses one node.
class RefuseOne : public JtPickPolicyFilter {
public:
    explicit RefuseOne(const JtNode* refused) : refused_(refused) {}
    bool filter(JtNode* node, std::uint64_t) override { return node != refused_; }

private:
    // Only the address is compared; the filter does not keep the node alive.
    const JtNode* refused_;
};

enum class CameraKind { perspective, orthographic };

// A view configured as usual on a 64 x 48 context, looking from (0, 0, 15) at the origin
// through either kind of camera.
class JtViewPickTest : public testing::TestWithParam<CameraKind> {
protected:
    void SetUp() override {
        context_->addLogicalSceneGraph(root_);
        // In the perspective case nothing is bound here, and the platform used further down is
        // there only once the view is configured. The orthographic camera is bound before that and
        // brings its own viewpoint; 64 / 48 is the aspect of the context.
        if (GetParam() == CameraKind::orthographic) {
            auto camera = makeJtRef<JtOrthographicPinholeCamera>();
            ASSERT_TRUE(camera->setOrthographic(0, 8, 64.0f / 48.0f));
            camera->setViewpoint(makeJtRef<JtViewpoint>());
            ASSERT_TRUE(view_->bindViewingPlatform(camera));
        }
        ASSERT_TRUE(configurator_->configure(*view_));
        view_->bindModelContext(context_);
        ASSERT_TRUE(view_->bindRenderContext(0, rc_, -1));
        JtViewpoint& point = *view_->viewingPlatform()->viewpoint();
        point.setUpVecLock(true);
        point.setLookFrom({0, 0, 15});
        point.setLookAt({0, 0, 0});
        ASSERT_TRUE(view_->redraw());
    }

    // The pixel, from the top left, where the view draws the world point.
    std::array<double, 2> pixelOf(float x, float y, float z) const {
        JtSquareMatrix<float, 4> view;
        JtSquareMatrix<float, 4> projection;
        EXPECT_TRUE(view_->getViewMatrices(0, view, projection));
        // The row vector passes through the view matrix first and the projection second. Dividing
        // by the fourth component gives -1 to 1 across the image, and y is turned round because
        // pixel rows count from the top. The origin gives 0 and 0, which is pixel (32, 24) on the
        // 64 x 48 context.
        const auto clip = view.mult(projection).multVecLeft({x, y, z, 1});
        return {(clip[0] / clip[3] + 1) / 2 * rc_->width(),
                (1 - clip[1] / clip[3]) / 2 * rc_->height()};
    }

    // The nodes hit at the pixel where the point is drawn, nearest first.
    std::vector<const JtNode*> hitsAt(float x, float y, float z) {
        const auto [px, py] = pixelOf(x, y, z);
        // Each pick replaces the hits of the one before, so the query can be used again without
        // being cleared.
        EXPECT_TRUE(view_->pick(0, px, py, query_));
        std::vector<const JtNode*> nodes;
        for (const auto& hit : query_.hits())
            nodes.push_back(hit.node.get());
        return nodes;
    }

    JtRef<Jt::ModelContext> context_ = makeJtRef<Jt::ModelContext>();
    JtRef<JtGroup> root_ = makeJtRef<JtGroup>();
    JtRef<JtAsyncView> view_ = makeJtRef<JtAsyncView>();
    JtRef<Jt::BasicViewConfigurator> configurator_ = makeJtRef<Jt::BasicViewConfigurator>();
    JtRef<RecordingRenderContext> rc_ = makeJtRef<RecordingRenderContext>();
    JtRayPickQuery query_;
};

TEST_P(JtViewPickTest, APickWhereABoxIsDrawnHitsItWithItsPath) {
    auto group = makeJtRef<JtGroup>();
    auto box = boxAt(2, 1, 0);
    ASSERT_TRUE(root_->appendChild(group));
    ASSERT_TRUE(group->appendChild(box));
    ASSERT_TRUE(view_->redraw());
    // Aims at the middle of the front face: the box reaches from z -0.5 to 0.5, hence the 0.5
    // expected of the hit point.
    ASSERT_EQ(hitsAt(2, 1, 0.5f), (std::vector<const JtNode*>{box.get()}));
    const JtRayPickQuery::Hit& hit = query_.hits()[0];
    ASSERT_EQ(hit.path.length(), 3);
    EXPECT_EQ(hit.path.node(0), root_.get());
    EXPECT_EQ(hit.path.node(1), group.get());
    EXPECT_NEAR(hit.point[2], 0.5, 1e-4);
    // The path the key names is the path of the hit.
    JtPath rebuilt;
    ASSERT_TRUE(rebuilt.setPath(hit.node.get(), hit.pathKey));
    EXPECT_TRUE(rebuilt.compare(hit.path));
    // Beside the box, nothing.
    EXPECT_TRUE(hitsAt(-2, -1, 0.5f).empty());
}

TEST_P(JtViewPickTest, BoxesBehindEachOtherAreHitNearestFirst) {
    // The back box is added first, so hits in plain scene order would come out the wrong way
    // round. Seen from z 15, the front faces lie at z 0.5 and -2.5.
    auto back = boxAt(0, 0, -3);
    auto front = boxAt(0, 0, 0);
    ASSERT_TRUE(root_->appendChild(back));
    ASSERT_TRUE(root_->appendChild(front));
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{front.get(), back.get()}));
    EXPECT_LT(query_.hits()[0].distance, query_.hits()[1].distance);
}

TEST_P(JtViewPickTest, OnlyNodesWithTheViewsBitAndThoseTheFilterTakesAreHit) {
    auto back = boxAt(0, 0, -3);
    auto front = boxAt(0, 0, 0);
    ASSERT_TRUE(root_->appendChild(back));
    ASSERT_TRUE(root_->appendChild(front));
    configurator_->strategy()->setTravMask(4);
    // Mask 5 shares bit 4 with the strategy and mask 1 does not, so the ray passes the front box
    // and reaches the back one.
    back->setTravMask(4 | 1);
    front->setTravMask(1);
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{back.get()}));

    front->setTravMask(4);
    RefuseOne refuseFront(front.get());
    view_->setPickPolicyFilter(&refuseFront);
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{back.get()}));
    // The view was handed the address of a local filter, so it is taken away before that object
    // goes out of scope.
    view_->setPickPolicyFilter(nullptr);
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{front.get(), back.get()}));

    // A strategy of two bits draws only the nodes holding both, and only those are hit.
    configurator_->strategy()->setTravMask(4 | 1);
    // 7 holds both bits of 5, while the front box still has mask 4, lacks bit 1 and is left out.
    back->setTravMask(4 | 1 | 2);
    ASSERT_TRUE(view_->redraw());
    const JtRenderList* drawn = view_->getChannelRenderList(0);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->numEntries(), 1);
    EXPECT_EQ(drawn->entry(0).shape.get(), back.get());
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{back.get()}));
}

TEST_P(JtViewPickTest, APickAtAPixelReachesHalfAPixelAboutIt) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
    };
    // One image is wider than high, the other higher than wide. Half a pixel is 0.5 / 48 of the
    // image height in the first and 0.5 / 64 in the second.
    for (const Case& c : {Case{64, 48}, Case{48, 64}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_TRUE(rc_->setSize(c.width, c.height));
        ASSERT_TRUE(view_->pick(0, c.width / 2.0, c.height / 2.0, query_));
        // Where the rays through the pixel's centre and through its upper edge leave the near
        // plane.
        const JtViewingPlatform& camera = *view_->viewingPlatform();
        JtViewingPlatform::Point centre;
        JtViewingPlatform::Point edge;
        JtViewingPlatform::Point direction;
        ASSERT_TRUE(camera.rayThrough(0, 0.5, 0.5, centre, direction));
        ASSERT_TRUE(camera.rayThrough(0, 0.5, 0.5 + 0.5 / c.height, edge, direction));
        const double halfPixel =
            std::hypot(edge[0] - centre[0], edge[1] - centre[1], edge[2] - centre[2]);
        EXPECT_NEAR(query_.ray().toleranceRadius(), halfPixel, halfPixel * 1e-3);
    }
}

TEST_P(JtViewPickTest, APickOfEveryLogicalSceneGraphIsOneListNearestFirst) {
    auto second = makeJtRef<JtGroup>();
    ASSERT_TRUE(context_->addLogicalSceneGraph(second));
    // The nearer box hangs in the graph that was added last, so joining the hits graph by graph
    // without sorting them would put the back box first.
    auto back = boxAt(0, 0, -3);
    auto front = boxAt(0, 0, 0);
    ASSERT_TRUE(root_->appendChild(back));
    ASSERT_TRUE(second->appendChild(front));
    EXPECT_EQ(hitsAt(0, 0, 0), (std::vector<const JtNode*>{front.get(), back.get()}));
}

TEST_P(JtViewPickTest, APickWithoutWhatItNeedsFailsWithNoHits) {
    ASSERT_TRUE(root_->appendChild(boxAt(0, 0, 0)));
    const auto [px, py] = pixelOf(0, 0, 0);
    // A pick that succeeds fills the query first, so the empty lists below show that a failing
    // pick drops the old hits.
    ASSERT_TRUE(view_->pick(0, px, py, query_));
    ASSERT_FALSE(query_.hits().empty());
    // A channel without a context.
    EXPECT_FALSE(view_->pick(1, px, py, query_));
    EXPECT_TRUE(query_.hits().empty());
    // No model context.
    ASSERT_TRUE(view_->pick(0, px, py, query_));
    view_->bindModelContext(nullptr);
    EXPECT_FALSE(view_->pick(0, px, py, query_));
    EXPECT_TRUE(query_.hits().empty());
}

TEST_P(JtViewPickTest, AnEmptySceneIsPickedWithNoHits) {
    ASSERT_TRUE(root_->appendChild(boxAt(0, 0, 0)));
    const auto [px, py] = pixelOf(0, 0, 0);
    ASSERT_TRUE(view_->pick(0, px, py, query_));
    ASSERT_FALSE(query_.hits().empty());
    // A model context without graphs is a scene with nothing in it and can be picked, unlike
    // having no context at all.
    view_->bindModelContext(makeJtRef<Jt::ModelContext>());
    EXPECT_TRUE(view_->pick(0, px, py, query_));
    EXPECT_TRUE(query_.hits().empty());
    // A query without a ray still fails.
    query_.setRay({0, 0, 0}, {0, 0, 0});
    // This overload takes the ray from the query itself, while the pixel overload puts one there.
    // A direction of length zero does not count as a ray.
    EXPECT_FALSE(view_->pick(query_));
}

INSTANTIATE_TEST_SUITE_P(BothCameras, JtViewPickTest,
                         testing::Values(CameraKind::perspective, CameraKind::orthographic),
                         [](const testing::TestParamInfo<CameraKind>& info) {
                             // The returned text becomes the end of the test's name, where
                             // GoogleTest takes only letters, digits and underscores.
                             return std::string(info.param == CameraKind::perspective
                                                    ? "Perspective"
                                                    : "Orthographic");
                         });

} // namespace
