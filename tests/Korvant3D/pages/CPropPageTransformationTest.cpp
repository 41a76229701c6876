// The transformation page: what it shows and hides by the object's kind, the rules by which it
// reads an axis and scale factors, what a commit writes or takes from the origin again, the
// live preview and Cancel, and the transform of a picked node.
#include "Korvant3D/pages/CPropPageTransformation.h"

#include "Korvant3D/dialogs/DlgAddRotation.h"
#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TransformationPage = CPropPageTransformation;

class CPropPageTransformationTest : public PageTestFixture {
protected:
    template <class Kind> static Kind& setting(GraphObject* of, int index) {
        return *static_cast<Kind*>(of->attribute(index));
    }
    static Attribute_Coordinate& position(GraphObject* of) {
        return setting<Attribute_Coordinate>(of, GraphObject::positionAttribute);
    }
    static Attribute_Coordinate& scale(GraphObject* of) {
        return setting<Attribute_Coordinate>(of, GraphObject::scaleAttribute);
    }
    static Attribute_Rotation& rotation(GraphObject* of) {
        return setting<Attribute_Rotation>(of, GraphObject::rotationAttribute);
    }
    static Attribute_Int& mirror(GraphObject* of) {
        return setting<Attribute_Int>(of, GraphObject::mirrorAttribute);
    }
    static Attribute_Bool& scaleAutomatically(GraphObject* of) {
        return setting<Attribute_Bool>(of, MovableObject::scaleAutomaticallyAttribute);
    }
    static void type(CNumEdit& edit, const char* text) { edit.setText(QString::fromLatin1(text)); }
};

TEST_F(CPropPageTransformationTest, AStationShowsItsPlacementInEveryGroup) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    position(station).set({1.5, -2, 3});
    rotation(station).set({{1, 0, 0}, 0.5});
    mirror(station).set(mirrorY);
    scale(station).set({2, 2, 2});
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Transformation"));
    EXPECT_EQ(page->positionEdit(0).GetValue(), 1.5);
    EXPECT_EQ(page->positionEdit(1).GetValue(), -2);
    EXPECT_EQ(page->positionEdit(2).GetValue(), 3);
    EXPECT_NEAR(page->angleEdit().GetValue(), 0.5 * 57.29577951308232, 1e-9);
    EXPECT_EQ(page->axisEdit(0).GetValue(), 1);
    EXPECT_TRUE(page->button(5502)->isChecked());
    EXPECT_FALSE(page->button(5501)->isChecked());
    EXPECT_TRUE(page->button(TransformationPage::uniformId)->isChecked());
    EXPECT_TRUE(page->scaleEdit(1).isHidden()) << "one factor remains with Uniform";
    EXPECT_TRUE(page->positionGroup().GetChangeFlag());
    EXPECT_FALSE(page->isModified()) << "loading changes nothing";
    EXPECT_TRUE(page->scaleAutomatically().isHidden()) << "moving units only";
    EXPECT_FALSE(page->button(TransformationPage::addRotationId)->isHidden())
        << "not linked to the core";
}

TEST_F(CPropPageTransformationTest, AZeroAxisAndZeroFactorsCommitAsTheDefaults) {
    struct Case {
        const char* name;
        const char* factors[3];
        bool uniform;
        DCoordinate3d stored;
    };
    for (const Case& c : {Case{"each factor", {"0", "2", "0"}, false, {1, 2, 1}},
                          Case{"uniform", {"0", "2", "3"}, true, {1, 1, 1}},
                          Case{"negative kept", {"-2", "0.5", "4"}, false, {-2, 0.5, 4}}}) {
        SCOPED_TRACE(c.name);
        GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        scale(station).set({1, 5, 1});
        TransformationPage* page = openPage<TransformationPage>(station);
        ASSERT_NE(page, nullptr);
        for (int axis = 0; axis < 3; ++axis)
            type(page->axisEdit(axis), "0");
        type(page->angleEdit(), "30");
        page->button(TransformationPage::uniformId)->setChecked(c.uniform);
        for (int axis = 0; axis < 3; ++axis)
            type(page->scaleEdit(axis), c.factors[axis]);
        page->CommitValues();
        const AxisRotation& stored = rotation(station).value();
        EXPECT_EQ(stored.axis, (DCoordinate3d{0, 0, -1}));
        EXPECT_NEAR(stored.angle, 30 * 0.017453292519943295, 1e-12);
        EXPECT_EQ(page->axisEdit(2).GetValue(), -1) << "the page shows the axis it stored";
        EXPECT_EQ(scale(station).value(), c.stored);
        cancel();
    }
}

TEST_F(CPropPageTransformationTest, LiveEditsShowAtOnceAndCancelPutsEverythingBack) {
    GraphObject* stationClass = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, stationClass, 0);
    position(station).set({1, 2, 3});
    const AxisRotation turned{{0, 1, 0}, 0.25};
    rotation(station).set(turned);
    ASSERT_FALSE(scale(station).hasFlag(Attribute::owned));
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    QTest::keyClicks(&page->positionEdit(0), "5");
    EXPECT_EQ(position(station).value().x, 15) << "previewed while typing";
    EXPECT_TRUE(page->positionGroup().GetChangeFlag());
    page->button(5501)->click();
    EXPECT_EQ(mirror(station).value(), mirrorX);
    page->button(TransformationPage::uniformId)->click();
    type(page->scaleEdit(1), "3");
    EXPECT_EQ(scale(station).value(), (DCoordinate3d{1, 3, 1}));
    type(page->angleEdit(), "90");

    cancel();
    EXPECT_EQ(position(station).value(), (DCoordinate3d{1, 2, 3}));
    EXPECT_EQ(rotation(station).value(), turned);
    EXPECT_EQ(mirror(station).value(), 0);
    EXPECT_EQ(scale(station).value(), (DCoordinate3d{1, 1, 1}));
    EXPECT_FALSE(scale(station).hasFlag(Attribute::owned)) << "inherited again";
    EXPECT_TRUE(scale(station).sharesValueWith(scale(stationClass)));
}

TEST_F(CPropPageTransformationTest, AClearedGroupTakesTheOriginsValueAgain) {
    GraphObject* stationClass = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, stationClass, 0);
    position(stationClass).set({4, 4, 4});
    position(station).set({1, 1, 1});
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->positionGroup().GetChangeFlag());
    page->positionGroup().SetChangeFlag(false);
    ok();
    EXPECT_FALSE(position(station).hasFlag(Attribute::owned));
    EXPECT_EQ(position(station).value(), (DCoordinate3d{4, 4, 4}));
}

TEST_F(CPropPageTransformationTest, AFolderHasNoRotationMirrorOrScale) {
    GraphObject* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    TransformationPage* page = openPage<TransformationPage>(folder);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->rotationHidden());
    EXPECT_TRUE(page->mirrorHidden());
    EXPECT_TRUE(page->rotationGroup().isHidden());
    EXPECT_TRUE(page->mirrorGroup().isHidden());
    EXPECT_TRUE(page->scaleGroup().isHidden());
    EXPECT_TRUE(page->button(TransformationPage::addRotationId)->isHidden());
    EXPECT_FALSE(page->positionGroup().isHidden());
    const QRect group = page->positionGroup().geometry();
    EXPECT_EQ(page->GetMinimumSize(), QSize(group.right() + 1, group.bottom() + 1))
        << "the position group bounds the page";
}

TEST_F(CPropPageTransformationTest, AUnitScalingItselfGetsUnitScaleOrItsClasss) {
    GraphObject* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    GraphObject* unitClass = GraphObject::create<MovableObject>(folder, nullptr, 4);
    scale(unitClass).set({2, 2, 2});
    TransformationPage* page = openPage<TransformationPage>(unitClass);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->scaleAutomatically().isHidden());
    QTest::mouseClick(&page->scaleAutomatically().checkBox(), Qt::LeftButton);
    ASSERT_TRUE(page->scaleAutomatically().GetCheckBox());
    EXPECT_TRUE(page->scaleGroup().isHidden());
    EXPECT_EQ(scale(unitClass).value(), (DCoordinate3d{1, 1, 1})) << "previewed";
    ok();
    EXPECT_TRUE(scaleAutomatically(unitClass).value());
    EXPECT_EQ(scale(unitClass).value(), (DCoordinate3d{1, 1, 1}));

    scale(unitClass).set({3, 3, 3});
    scaleAutomatically(unitClass).set(false);
    GraphObject* unit = GraphObject::create<MovableObject>(folder, unitClass, 0);
    scale(unit).set({5, 5, 5});
    TransformationPage* instancePage = openPage<TransformationPage>(unit);
    ASSERT_NE(instancePage, nullptr);
    QTest::mouseClick(&instancePage->scaleAutomatically().checkBox(), Qt::LeftButton);
    ok();
    EXPECT_TRUE(scaleAutomatically(unit).value());
    EXPECT_FALSE(scale(unit).hasFlag(Attribute::owned)) << "an instance takes its class's";
    EXPECT_EQ(scale(unit).value(), (DCoordinate3d{3, 3, 3}));
}

TEST_F(CPropPageTransformationTest, AUnitInAStationShowsItsWorldPlaceAndWritesNone) {
    GraphObject* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    GraphObject* unitClass = GraphObject::create<MovableObject>(folder, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    position(station).set({10, 20, 0});
    GraphObject* unit = GraphObject::create<MovableObject>(station, unitClass, 0);
    position(unit).set({1, 2, 3});
    const DCoordinate3d local = position(unit).value();
    TransformationPage* page = openPage<TransformationPage>(unit);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->positionEdit(0).isEnabled());
    EXPECT_EQ(page->positionEdit(0).GetValue(), 11);
    EXPECT_EQ(page->positionEdit(1).GetValue(), 22);
    EXPECT_TRUE(page->button(TransformationPage::connectPositionId)->isHidden());
    type(page->angleEdit(), "45");
    EXPECT_EQ(position(unit).value(), local) << "the preview leaves the place alone";
    ok();
    EXPECT_EQ(position(unit).value(), local);
}

TEST_F(CPropPageTransformationTest, TheConnectSwitchesOfABoundObjectCoupleItsSettings) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    auto* core = new NwObjFolder("Core", true);
    station->linkCoreObject(core, false);
    ASSERT_EQ(station->coreObject(), core);
    const bool positionCoupled = position(station).hasFlag(Attribute::connected);
    const bool rotationCoupled = rotation(station).hasFlag(Attribute::connected);
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    QAbstractButton* connectPosition = page->button(TransformationPage::connectPositionId);
    QAbstractButton* connectRotation = page->button(TransformationPage::connectRotationId);
    EXPECT_FALSE(connectPosition->isHidden());
    EXPECT_FALSE(connectRotation->isHidden());
    EXPECT_EQ(connectPosition->isChecked(), positionCoupled);
    EXPECT_EQ(connectRotation->isChecked(), rotationCoupled);
    EXPECT_TRUE(page->button(TransformationPage::addRotationId)->isHidden())
        << "in its place for a bound object";
    QTest::mouseClick(connectPosition, Qt::LeftButton);
    QTest::mouseClick(connectRotation, Qt::LeftButton);
    EXPECT_TRUE(page->positionGroup().GetChangeFlag());
    EXPECT_TRUE(page->rotationGroup().GetChangeFlag());
    ok();
    EXPECT_EQ(position(station).hasFlag(Attribute::connected), !positionCoupled);
    EXPECT_EQ(rotation(station).hasFlag(Attribute::connected), !rotationCoupled);
    station->deleteObject();
    core->destroyNow();
}

TEST_F(CPropPageTransformationTest, TheAxisButtonsSetAnAxisAndAZeroAxisDisablesAddRotation) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    struct Case {
        int button;
        DCoordinate3d axis;
    };
    for (const Case& c : {Case{5517, {1, 0, 0}}, Case{5518, {0, 1, 0}}, Case{5519, {0, 0, -1}}}) {
        page->button(c.button)->click();
        EXPECT_EQ((DCoordinate3d{page->axisEdit(0).GetValue(), page->axisEdit(1).GetValue(),
                                 page->axisEdit(2).GetValue()}),
                  c.axis);
    }
    for (int axis = 0; axis < 3; ++axis)
        type(page->axisEdit(axis), "0");
    EXPECT_FALSE(page->button(TransformationPage::addRotationId)->isEnabled());
    type(page->axisEdit(0), "1");
    EXPECT_TRUE(page->button(TransformationPage::addRotationId)->isEnabled());
}

TEST_F(CPropPageTransformationTest, AddRotationWritesTheComposedTurnIntoTheFields) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    TransformationPage* page = openPage<TransformationPage>(station);
    ASSERT_NE(page, nullptr);
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = dynamic_cast<DlgAddRotation*>(widget); found && found->isVisible()) {
                found->angleEdit().setText(QStringLiteral("90"));
                found->axisButton(0).setChecked(true);
                found->OnOK();
            }
    });
    page->button(TransformationPage::addRotationId)->click();
    const DCoordinate3d axis{page->axisEdit(0).GetValue(), page->axisEdit(1).GetValue(),
                             page->axisEdit(2).GetValue()};
    EXPECT_NEAR(std::abs(axis.x), 1, 1e-9);
    EXPECT_NEAR(page->angleEdit().GetValue() * axis.x, 90, 1e-9);
    EXPECT_NEAR(rotation(station).value().angle * rotation(station).value().axis.x,
                90 * 0.017453292519943295, 1e-9)
        << "previewed";
}

TEST_F(CPropPageTransformationTest, ANodeDialogEditsThePickedNodesTransform) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    KvGraphic* graphic = getOrCreateGraphicGroup(*station->sceneNode(), JtString(u"Body"));
    auto part = JtRef<JtGroup>(new JtGroup);
    graphic->appendChild(JtRef<JtNode>(part.get()));
    setNodeTransform(*part,
                     makeScaledAxisAngleTransform({1, 2, 3}, {{0, 0, -1}, 0}, {2, 2, 2}, mirrorX));
    KvPath path;
    path.append(JtRef<JtNode>(station->sceneNode()));
    path.append(JtRef<JtNode>(graphic));
    path.append(JtRef<JtNode>(part.get()));
    auto* nodeDialog =
        static_cast<DlgNodeProperties*>(DlgObjProperties::openNodePropertiesDialog(path));
    ASSERT_NE(nodeDialog, nullptr);
    auto* page = nodeDialog->tabArea().findPage<TransformationPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(nodeDialog->tabArea().indexOf(page), 0);
    EXPECT_NEAR(page->positionEdit(0).GetValue(), 1, 1e-9);
    EXPECT_NEAR(page->scaleEdit(0).GetValue(), 2, 1e-9);
    EXPECT_TRUE(page->button(5501)->isChecked());
    EXPECT_TRUE(page->button(TransformationPage::connectPositionId)->isHidden());

    type(page->positionEdit(1), "5");
    nodeDialog->OnOK();
    deleteClosedDialogs();
    JtNode* edited = part.get();
    if (KvGraphic* own = findGraphicGroup(*station->sceneNode(), u"Body");
        own && own->numChildren())
        edited = own->child(0);
    const Matrix4d expected =
        makeScaledAxisAngleTransform({1, 5, 3}, {{0, 0, -1}, 0}, {2, 2, 2}, mirrorX);
    const Matrix4d stored = getNodeTransform(*edited);
    for (std::size_t element = 0; element < 16; ++element)
        EXPECT_NEAR(stored[element], expected[element], 1e-9) << element;
}

TEST_F(CPropPageTransformationTest, AStateGroupEditsThePlaceOfTheStateDisplayInUse) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    auto& states =
        *static_cast<Attr<StateSettings>*>(station->attribute(GraphObject::stateSettingsAttribute));
    StateSettings settings;
    ASSERT_TRUE(settings.setType(1));
    settings.positions[0] = {1, 2, 3};
    settings.scales[0] = {2, -3, 4};
    states.set(settings);
    auto group = JtRef<KvStateGroup>(new KvStateGroup);
    station->sceneNode()->appendChild(JtRef<JtNode>(group.get()));
    KvPath path;
    path.append(JtRef<JtNode>(station->sceneNode()));
    path.append(JtRef<JtNode>(group.get()));
    DlgObjProperties* single = DlgObjProperties::openNodePropertiesDialog(path);
    ASSERT_NE(single, nullptr);
    auto* page = single->tabArea().findPage<TransformationPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->rotationHidden());
    EXPECT_FALSE(page->mirrorHidden());
    EXPECT_EQ(page->mirrorGroup().x(), page->rotationGroup().x())
        << "the mirror and scale groups move into the rotation's place";
    EXPECT_EQ(page->positionEdit(2).GetValue(), 3);
    EXPECT_EQ(page->scaleEdit(1).GetValue(), 3);
    EXPECT_TRUE(page->button(5502)->isChecked()) << "a negative y scale mirrors";

    type(page->positionEdit(0), "5");
    EXPECT_EQ(states.value().positions[0], (DCoordinate3d{5, 2, 3})) << "previewed";
    EXPECT_EQ(states.value().scales[0], (DCoordinate3d{2, -3, 4}));
    single->OnCancel();
    deleteClosedDialogs();
    EXPECT_EQ(states.value().positions[0], (DCoordinate3d{1, 2, 3}));
    EXPECT_EQ(states.value().scales[0], (DCoordinate3d{2, -3, 4}));
}

} // namespace
