#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtString.h"
#include "tests/Korvant3D/scene/OpenTestViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

template <class Kind> Kind& setting(GraphObject& object, int index) {
    return *static_cast<Kind*>(object.attribute(index));
}

// A station in a frame of the root, with a default group and a group "Frame", the frame's
// content holding the station; one view open on the root, one on the station.
class AttributeReactions : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station->setName("Station");
        inside = GraphObject::create<StationaryObject>(station, nullptr, 4);
        inside->setName("Inside");
        getOrCreateGraphicGroup(*station->sceneNode(), JtString());
        getOrCreateGraphicGroup(*station->sceneNode(), JtString::fromUtf8("Frame"));
        onRoot.clearRedrawRequests();
        onStation.clearRedrawRequests();
    }
    void TearDown() override { root->deleteObject(); }

    KvGraphic& group(const char* name) {
        return *findGraphicGroup(*station->sceneNode(), JtString::fromUtf8(name));
    }
    std::uint32_t contentMask() { return getContent(*station->sceneNode())->travMask(); }
    bool redrawn() const { return onRoot.redrawRequested() && onStation.redrawRequested(); }

    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
    GraphObject* inside = nullptr;
    OptView onRoot{2, nullptr};
    OptView onStation{4, nullptr};
};

TEST_F(AttributeReactions, EachChangedSettingReachesTheSceneNode) {
    onRoot.setObject(root);
    onStation.setObject(station);
    const OpenTestViews views{&onRoot, &onStation};
    struct Case {
        const char* setting;
        std::function<void()> change;
        std::function<bool()> shown;
        bool redraws;
    };
    const Case cases[] = {
        {"Internal",
         [&] { setting<Attribute_Bool>(*station, GraphObject::internalAttribute).set(true); },
         [&] {
             // Hidden in the view opened on the station; the view on its parent shows it.
             const std::uint32_t mask = station->sceneNode()->travMask();
             return (mask & onStation.maskBit()) == 0 && (mask & onRoot.maskBit()) != 0;
         },
         true},
        {"VisibleGraphics",
         [&] {
             setting<AttrStringArray>(*station, GraphObject::visibleGraphicsAttribute)
                 .set(Names{"Frame"});
         },
         [&] {
             return group("Frame").hasGraphicFlag(KvGraphic::visible) &&
                    !getDefaultGraphicGroup(*station->sceneNode())
                         ->hasGraphicFlag(KvGraphic::visible);
         },
         true},
        {"InternalGraphics",
         [&] {
             setting<AttrStringArray>(*station, GraphObject::internalGraphicsAttribute)
                 .set(Names{"Frame"});
         },
         [&] { return group("Frame").hasGraphicFlag(KvGraphic::internal); }, true},
        {"LockedGraphics",
         [&] {
             setting<AttrStringArray>(*station, GraphObject::lockedGraphicsAttribute)
                 .set(Names{"Frame"});
         },
         [&] { return group("Frame").hasGraphicFlag(KvGraphic::locked); }, false},
        {"ShowContent",
         [&] { setting<Attribute_Bool>(*station, GraphObject::showContentAttribute).set(false); },
         [&] {
             // The view opened on the station shows its content all the same.
             return (contentMask() & onRoot.maskBit()) == 0 &&
                    (contentMask() & onStation.maskBit()) != 0;
         },
         true},
        {"AutoGraphicsActive",
         [&] {
             setting<Attribute_Bool>(*station, GraphObject::autoGraphicsActiveAttribute).set(true);
         },
         [&] {
             return getDefaultGraphicGroup(*station->sceneNode())
                 ->hasGraphicFlag(KvGraphic::generated);
         },
         false},
    };
    for (const Case& c : cases) {
        onRoot.clearRedrawRequests();
        onStation.clearRedrawRequests();
        c.change();
        EXPECT_TRUE(c.shown()) << c.setting;
        EXPECT_EQ(redrawn(), c.redraws) << c.setting;
    }
}

TEST_F(AttributeReactions, ThePlacementSettingsRewriteTheNodesTransform) {
    struct Case {
        const char* setting;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"Position",
         [&] {
             setting<Attribute_Coordinate>(*station, GraphObject::positionAttribute)
                 .set(DCoordinate3d{1, 2, 3});
         }},
        {"Mirror", [&] { setting<Attribute_Int>(*station, GraphObject::mirrorAttribute).set(1); }},
        {"Rotation",
         [&] {
             setting<Attribute_Rotation>(*station, GraphObject::rotationAttribute)
                 .set(AxisRotation{{0, 0, 1}, std::numbers::pi / 2});
         }},
    };
    for (const Case& c : cases) {
        c.change();
        const GraphObject::Matrix4 transform = getNodeTransform(*station->sceneNode());
        const GraphObject::Matrix4& local = station->getLocalMatrix();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_DOUBLE_EQ(transform(i, j), local(i, j)) << c.setting << " " << i << j;
    }
    // All three together: moved, mirrored and turned.
    const GraphObject::Matrix4 transform = getNodeTransform(*station->sceneNode());
    EXPECT_DOUBLE_EQ(transform(3, 0), 1);
    EXPECT_DOUBLE_EQ(transform(3, 1), 2);
    EXPECT_DOUBLE_EQ(transform(3, 2), 3);
}

TEST_F(AttributeReactions, AnHeirStandsWhereItsClassPlacesIt) {
    auto& position = setting<Attribute_Coordinate>(*station, GraphObject::positionAttribute);
    position.set(DCoordinate3d{4, 0, 0});
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    heir->setName("Heir");
    EXPECT_DOUBLE_EQ(getNodeTransform(*heir->sceneNode())(3, 0), 4);
    position.set(DCoordinate3d{5, 0, 0});
    EXPECT_DOUBLE_EQ(getNodeTransform(*heir->sceneNode())(3, 0), 5);
    // Back in its parent's origin, the node has no transform at all.
    position.set(DCoordinate3d{0, 0, 0});
    EXPECT_EQ(findTransformAttribute(*heir->sceneNode(), NodeKey::PermanentTransform), nullptr);
}

TEST_F(AttributeReactions, AnHeirSharingTheChangedListTakesItsFlagsToo) {
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    heir->setName("Heir");
    setting<AttrStringArray>(*station, GraphObject::lockedGraphicsAttribute).set(Names{"Frame"});
    KvGraphic* heirs = findGraphicGroup(*heir->sceneNode(), JtString::fromUtf8("Frame"));
    ASSERT_NE(heirs, nullptr) << "the heir shows the class's groups";
    EXPECT_TRUE(heirs->hasGraphicFlag(KvGraphic::locked));
}

} // namespace

namespace {

// A changed Scale sizes the object's graphics and its free content, not its place.
TEST_F(AttributeReactions, AChangedScaleSizesTheGraphicsAndTheFreeContent) {
    setting<Attribute_Coordinate>(*inside, GraphObject::positionAttribute)
        .set(DCoordinate3d{1, 1, 1});
    setting<Attribute_Coordinate>(*station, GraphObject::positionAttribute)
        .set(DCoordinate3d{5, 0, 0});
    auto& scale = setting<Attribute_Coordinate>(*station, GraphObject::scaleAttribute);
    scale.set(DCoordinate3d{2, 3, 4});
    KvGraphic* defaultGroup = getDefaultGraphicGroup(*station->sceneNode());
    for (KvGraphic* group :
         {defaultGroup, &this->group("Frame"), getDefaultGraphicGroup(*inside->sceneNode())}) {
        const GraphObject::Matrix4 transform = getNodeTransform(*group);
        EXPECT_DOUBLE_EQ(transform(0, 0), 2);
        EXPECT_DOUBLE_EQ(transform(1, 1), 3);
        EXPECT_DOUBLE_EQ(transform(2, 2), 4);
        EXPECT_DOUBLE_EQ(transform(3, 0), 0);
    }
    // The content's free object stands where the scale takes its position; the station where
    // it stood.
    const GraphObject::Matrix4 inner = getNodeTransform(*inside->sceneNode());
    EXPECT_DOUBLE_EQ(inner(3, 0), 2);
    EXPECT_DOUBLE_EQ(inner(3, 1), 3);
    EXPECT_DOUBLE_EQ(inner(3, 2), 4);
    EXPECT_DOUBLE_EQ(getNodeTransform(*station->sceneNode())(3, 0), 5);

    scale.set(DCoordinate3d{1, 1, 1});
    EXPECT_EQ(findTransformAttribute(*defaultGroup, NodeKey::PermanentTransform), nullptr);
    EXPECT_DOUBLE_EQ(getNodeTransform(*inside->sceneNode())(3, 0), 1);
}

} // namespace
