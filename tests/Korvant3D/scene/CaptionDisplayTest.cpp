/*
 * Exercises the captions at a scene node: a name caption and an optional pair of label captions,
 * one below the name and one in its place. Which of them a view shows is held in each caption's
 * traversal mask, where a view owns one bit, so many checks read masks instead of drawing
 * anything. The fixture supplies two stations under one root, and captions are reached through the
 * caption group of a station's scene node. Further tests cover the sharing of text between
 * captions, the texture a caption keeps for its text, and the placing of the group by the caption
 * settings.
 */
#include "Korvant3D/scene/CaptionDisplay.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtXform.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/scene/OpenTestViews.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The view under test is just this bit of the mask; no view object is needed for it.
constexpr std::uint32_t viewBit = 0x4;

// A position without a caption counts as not shown, so callers need not check for the label pair
// first.
bool shownInView(const KvCaptionGroup& group, int position) {
    const KvCaption* caption = captionAt(group, position);
    return caption && (caption->travMask() & viewBit) != 0;
}

// The stations are siblings under the root, so one can serve as source and the other as target of
// copied labels. TearDown deletes through the root alone.
class CaptionDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    }
    void TearDown() override { root->deleteObject(); }

    // Creates the group on first use, and it then already holds the name caption. Later calls for
    // the same object reach the same group.
    KvCaptionGroup& captionsOf(GraphObject* object) {
        KvCaptionGroup* group = getOrCreateCaptionGroup(*object->sceneNode());
        EXPECT_NE(group, nullptr);
        return *group;
    }

    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
    GraphObject* other = nullptr;
};

TEST_F(CaptionDisplay, LabelCaptionsComeAsAPairTheFirstBelowTheName) {
    KvCaptionGroup& group = captionsOf(station);
    ASSERT_EQ(group.numChildren(), 1); // the name caption
    EXPECT_FALSE(hasLabelCaptions(group));
    addLabelCaptions(group);
    ASSERT_EQ(group.numChildren(), 3);
    ASSERT_TRUE(hasLabelCaptions(group));
    const KvCaption* belowName = captionAt(group, labelBelowNamePosition);
    ASSERT_EQ(belowName->numAttributes(), 1);
    ASSERT_TRUE(belowName->attribute(0)->isA(JtXform::classType()));
    // The cast relies on the isA check above, which ends the test if the attribute is no
    // transform. The translation stands in the last row of the matrix, so -0.7 in its second place
    // moves the caption down along y.
    const JtXform::Matrix& moved = static_cast<JtXform&>(*belowName->attribute(0)).matrix();
    EXPECT_EQ(moved, JtXform::Matrix(JtXform::Matrix::Elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                                                               0, -0.7, 0, 1}));
    // The caption in the name's place needs no offset and so carries no transform.
    EXPECT_EQ(captionAt(group, labelInNamePlacePosition)->numAttributes(), 0);

    removeLabelCaptions(group);
    EXPECT_EQ(group.numChildren(), 1);
    EXPECT_FALSE(hasLabelCaptions(group));
    EXPECT_NE(captionAt(group, nameCaptionPosition), nullptr);
}

// A choice of names and labels for one view, and which of the three captions that view must then
// show.
struct VisibilityCase {
    bool names;
    bool labels;
    std::vector<bool> shown; // name, label below the name, label in the name's place
};

// The label exists twice so that each view can choose its place by mask bits alone; at most one of
// the two shows in a view.
TEST_F(CaptionDisplay, ALabelStandsBelowTheNameOrInItsPlace) {
    KvCaptionGroup& group = captionsOf(station);
    addLabelCaptions(group);
    const std::vector<VisibilityCase> cases{
        {true, true, {true, true, false}},
        {false, true, {false, false, true}},
        {true, false, {true, false, false}},
        {false, false, {false, false, false}},
    };
    // The cases run one after another on the same group, so each call must clear the bits left by
    // the case before as well as set its own.
    for (const VisibilityCase& c : cases) {
        applyCaptionVisibilityInView(group, viewBit, c.names, c.labels);
        for (int position = 0; position < 3; ++position)
            EXPECT_EQ(shownInView(group, position), c.shown[std::size_t(position)])
                << "names " << c.names << " labels " << c.labels << " position " << position;
    }
}

TEST_F(CaptionDisplay, OtherViewsKeepTheirBits) {
    KvCaptionGroup& group = captionsOf(station);
    KvCaption* name = captionAt(group, nameCaptionPosition);
    // Two other views already show the name. Adding bit 0x4 gives 0x7, and taking bit 0x1 away
    // then leaves 0x6.
    name->setTravMask(0x3);
    applyCaptionVisibilityInView(group, viewBit, true, false);
    EXPECT_EQ(name->travMask(), 0x7u);
    applyCaptionVisibilityInView(group, 0x1, false, false);
    EXPECT_EQ(name->travMask(), 0x6u);
}

TEST_F(CaptionDisplay, CopiedLabelsShareTheSourcesTextAndNoLabelsRemoveTheTargets) {
    KvCaptionGroup& source = captionsOf(station);
    addLabelCaptions(source);
    // An empty group stands in for the text; the captions hold it as a child, and its identity is
    // all the test looks at.
    JtRef<JtNode> text(new JtGroup);
    captionAt(source, labelBelowNamePosition)->appendChild(text);
    captionAt(source, labelInNamePlacePosition)->appendChild(text);

    copyLabelsFrom(*other->sceneNode(), *station->sceneNode());
    KvCaptionGroup* target = getCaptionGroup(*other->sceneNode());
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(hasLabelCaptions(*target));
    for (int position : {labelBelowNamePosition, labelInNamePlacePosition}) {
        ASSERT_EQ(captionAt(*target, position)->numChildren(), 1);
        // The same node, not an equal copy, must hang under the target's caption.
        EXPECT_EQ(captionAt(*target, position)->child(0), text.get());
    }

    // Copying from a source without labels must take the target's labels away, not leave the old
    // ones standing.
    removeLabelCaptions(source);
    copyLabelsFrom(*other->sceneNode(), *station->sceneNode());
    EXPECT_FALSE(hasLabelCaptions(*target));
}

TEST_F(CaptionDisplay, ACaptionTextIsABoardOnTheCaptionsOwnTextureReplacedByTheNextText) {
    ASSERT_TRUE(UiApplication::ensure());
    KvCaption& name = *captionAt(captionsOf(station), nameCaptionPosition);
    setCaptionText(name, QStringLiteral("Press"), nameCaptionColour);
    ASSERT_EQ(name.numChildren(), 1);
    ASSERT_TRUE(name.textCache());
    const JtTexImage* texture = name.textCache().get();
    const JtNode* board = name.child(0);
    // The second text has two lines, so that the new board can be told by its height as well as by
    // its identity.
    setCaptionText(name, QStringLiteral("Press\nBusy"), nameCaptionColour);
    ASSERT_EQ(name.numChildren(), 1) << "the text replaces the one before";
    EXPECT_NE(name.child(0), board);
    EXPECT_EQ(name.textCache().get(), texture) << "on the same texture";
    const JtBBox top = shapeMesh(*static_cast<const JtGroup&>(*name.child(0)).child(0)).bounds();
    // The height comes to 4 * 2 * 0.2 - 0.1 = 1.5. The translation below is half the width to the
    // right and 0.75 down, which puts the board's top-left corner at the caption's origin.
    EXPECT_NEAR(top.max[1] - top.min[1], 4 * 2 * 0.2 - 0.1, 1e-6) << "two lines of four units";
    expectNear(partTranslation(*name.child(0)), {(top.max[0] - top.min[0]) / 2, -0.75, 0.005},
               1e-6);
}

TEST_F(CaptionDisplay, ACopiedCaptionSharesTheTextButTakesItsOwnTextureForANewOne) {
    ASSERT_TRUE(UiApplication::ensure());
    KvCaption& name = *captionAt(captionsOf(station), nameCaptionPosition);
    setCaptionText(name, QStringLiteral("Press"), nameCaptionColour);
    const int width = name.textCache()->width();
    const JtRef<KvCaption> copy(static_cast<KvCaption*>(name._virtualClone().get()));
    // A copy that kept the texture would overwrite the original's picture with its next text, so
    // it starts without one and gets its own when its text is set.
    EXPECT_FALSE(copy->textCache());
    setCaptionText(*copy, QStringLiteral("A much longer name"), nameCaptionColour);
    EXPECT_NE(copy->textCache().get(), name.textCache().get());
    EXPECT_EQ(name.textCache()->width(), width) << "the original keeps its picture";
}

TEST_F(CaptionDisplay, ALabelTextMakesBothLabelCaptionsSharingOneBoardAndNoTextRemovesThem) {
    ASSERT_TRUE(UiApplication::ensure());
    KvCaptionGroup& group = captionsOf(station);
    setLabelText(*station->sceneNode(), u"Tool 7");
    ASSERT_TRUE(hasLabelCaptions(group));
    const KvCaption& belowName = *captionAt(group, labelBelowNamePosition);
    const KvCaption& inNamePlace = *captionAt(group, labelInNamePlacePosition);
    ASSERT_EQ(belowName.numChildren(), 1);
    // One board hangs under both captions, so a change of text builds it once.
    EXPECT_EQ(inNamePlace.child(0), belowName.child(0));
    const JtMaterial* frame =
        findUserMaterial(*static_cast<const JtGroup&>(*belowName.child(0)).child(1));
    ASSERT_NE(frame, nullptr);
    // Green is the middle byte of the colour, 0x5C = 92, so the component is 92 / 255, about 0.36.
    EXPECT_NEAR(frame->diffuseColor()[1], 0x5C / 255.0, 1e-6) << "the label colour 0x505C00";
    setLabelText(*station->sceneNode(), nullptr);
    EXPECT_FALSE(hasLabelCaptions(group));
    EXPECT_EQ(group.numChildren(), 1);
}

TEST_F(CaptionDisplay, NewCaptionsShowAsEachOpenViewShowsNamesAndLabels) {
    OptView both(0x2, root);
    OptView labelsOnly(0x4, root);
    labelsOnly.setCaptionsShown(false, true);
    // Both views are open before the caption group is made, because the new captions take their
    // mask bits from the open views.
    const OpenTestViews open{&both, &labelsOnly};
    KvCaptionGroup& group = captionsOf(station);
    const KvCaption* name = captionAt(group, nameCaptionPosition);
    // Masking with 0x6 looks at these two views alone. The name shows in view 0x2 only; further
    // down, the label stands below it there and takes its place in view 0x4.
    EXPECT_EQ(name->travMask() & 0x6, 0x2u);
    addLabelCaptions(group);
    EXPECT_EQ(captionAt(group, labelBelowNamePosition)->travMask() & 0x6, 0x2u);
    EXPECT_EQ(captionAt(group, labelInNamePlacePosition)->travMask() & 0x6, 0x4u);
}

TEST_F(CaptionDisplay, TheSettingsScaleTurnAndMoveTheCaptionsOnlyWhenTheyChange) {
    initPropertyKeys();
    auto* scale =
        dynamic_cast<Attribute_Coordinate*>(station->attribute(GraphObject::scaleAttribute));
    ASSERT_NE(scale, nullptr);
    // A world scale other than 1 shows which parts of the settings it affects: the position (1, 0,
    // 3) becomes (2, 0, 6), while the caption scale stays 0.5.
    scale->set(DCoordinate3d{2, 2, 2});
    KvObject& node = *station->sceneNode();
    CaptionSettings settings;
    settings.enabled = true;
    settings.position = {1, 0, 3};
    settings.rotation = {{0, 0, 1}, std::numbers::pi / 2};
    settings.scale = {0.5, 0.5, 0.5};
    updateCaptionGroup(node, settings);
    KvCaptionGroup* group = getCaptionGroup(node);
    ASSERT_NE(group, nullptr);
    const Matrix4d placed = getNodeTransform(*group);
    // A quarter turn about z takes x to y; the position is under the world scale.
    EXPECT_NEAR(placed(0, 0), 0, 1e-12);
    // Row 0 is where the caption's x axis goes: a quarter turn about z sends it to y, at the
    // length 0.5 of the caption scale.
    EXPECT_NEAR(placed(0, 1), 0.5, 1e-12);
    EXPECT_NEAR(placed(1, 0), -0.5, 1e-12);
    EXPECT_NEAR(placed(3, 0), 2, 1e-12);
    EXPECT_NEAR(placed(3, 2), 6, 1e-12);
    ASSERT_EQ(group->numAttributes(), 1);
    // The address is kept to show that a second update with equal settings does not put a new
    // transform in its place.
    const JtAttribute* transform = group->attribute(0);

    updateCaptionGroup(node, settings);
    ASSERT_EQ(group->numAttributes(), 1);
    EXPECT_EQ(group->attribute(0), transform) << "unchanged settings leave the transform";

    // Switching the captions off removes the group itself, not just its visibility.
    settings.enabled = false;
    updateCaptionGroup(node, settings);
    EXPECT_EQ(getCaptionGroup(node), nullptr);
}

} // namespace
