// The appearance page of a store: the configuration shown and written back, the least sizes,
// width and height changing places with the form, automatic graphics switched against the class,
// and a dimension typed on a store that inherits its configuration.
#include "Korvant3D/pages/CPropPageStoreAppearance.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

using P = CPropPageStoreAppearance;

class CPropPageStoreAppearanceTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        type = Store::createStoreObject(root, nullptr, 4);
        store = Store::createStoreObject(root, type, 0);
        automatic(type).set(true);
    }
    static Attr<StoreConfigurationData>& configuration(GraphObject* of) {
        return static_cast<Attr<StoreConfigurationData>&>(
            *of->attribute(Store::autoStoreConfigAttribute));
    }
    static Attribute_Bool& automatic(GraphObject* of) {
        return static_cast<Attribute_Bool&>(
            *of->attribute(GraphObject::autoGraphicsActiveAttribute));
    }
    static void setDimensions(P& page, double width, double depth, double height) {
        const double values[] = {width, depth, height};
        for (int i = 0; i < 3; ++i)
            page.dimensionEdit(i)->setText(QString::number(values[i]));
    }
    static double shown(P& page, int index) { return page.dimensionEdit(index)->text().toDouble(); }

    GraphObject* type = nullptr;
    GraphObject* store = nullptr;
};

TEST_F(CPropPageStoreAppearanceTest, TheConfigurationIsShownAndWrittenBackAsItWas) {
    StoreConfigurationData record;
    record.storeType = '1';
    record.dimensions = {3, 1.5, 2.25};
    record.postMaterial = Material{0xFF102030, 0x00405060, 0x33708090, 0};
    configuration(store).set(record);
    P page(hostOf(store));
    setUp(page);
    EXPECT_TRUE(page.configuration().GetChangeFlag());
    EXPECT_FALSE(page.autoGraphics().GetChangeFlag());
    EXPECT_TRUE(page.autoGraphics().GetCheckBox());
    EXPECT_EQ(page.typeList()->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(shown(page, 0), 3);
    EXPECT_DOUBLE_EQ(shown(page, 1), 1.5);
    EXPECT_DOUBLE_EQ(shown(page, 2), 2.25);
    auto* unit = dynamic_cast<QLabel*>(DialogTemplates::findControl(page, P::widthUnitId));
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->text().isEmpty());
    ASSERT_NE(page.postButton()->material(), nullptr);
    NodeMaterialRecord post;
    readJtMaterial(page.postButton()->material(), post);
    EXPECT_EQ(post.diffuse, 0x102030u);

    page.CommitValues();
    EXPECT_EQ(configuration(store).value(), record);
}

TEST_F(CPropPageStoreAppearanceTest, DimensionsOfNothingAreStoredAsTheLeastSize) {
    struct Case {
        int typeIndex;
        DCoordinate3d stored;
    };
    for (const Case& c : {Case{0, {0.1, 0.1, 0}}, Case{1, {0.1, 0.1, 0.1}}}) {
        SCOPED_TRACE(c.typeIndex);
        P page(hostOf(store));
        setUp(page);
        page.typeList()->setCurrentIndex(c.typeIndex);
        setDimensions(page, 0, 0, 0);
        page.configuration().SetChangeFlag(true);
        page.CommitValues();
        EXPECT_EQ(configuration(store).value().dimensions, c.stored);
    }
}

TEST_F(CPropPageStoreAppearanceTest, ANewFormLetsWidthAndHeightChangePlaces) {
    struct Case {
        int fromIndex;
        int toIndex;
        double width, height;
        double newWidth, newHeight;
    };
    const Case cases[] = {
        {0, 1, 3, 0, 1, 3},     // a shelf of a flat store stands one unit wide
        {0, 1, 3, 0.5, 0.5, 3}, // a store high enough gives its height
        {1, 0, 2, 4, 4, 2},
        {1, 1, 2, 4, 2, 4}, // the same form changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromIndex << " to " << c.toIndex);
        StoreConfigurationData record;
        record.storeType = static_cast<char>('0' + c.fromIndex);
        record.dimensions = {c.width, 1, c.height};
        configuration(store).set(record);
        P page(hostOf(store));
        setUp(page);
        page.configuration().SetChangeFlag(false);
        page.typeList()->setCurrentIndex(c.toIndex);
        page.OnTypeSelected();
        EXPECT_DOUBLE_EQ(shown(page, 0), c.newWidth);
        EXPECT_DOUBLE_EQ(shown(page, 2), c.newHeight);
        EXPECT_EQ(page.configuration().GetChangeFlag(), c.fromIndex != c.toIndex);
    }
}

TEST_F(CPropPageStoreAppearanceTest, SwitchingAgainstTheClassGivesTheStoreGraphicsOfItsOwn) {
    automatic(type).set(false);
    Attribute& graphics = *store->attribute(GraphObject::graphicSettingsAttribute);
    ASSERT_FALSE(graphics.hasFlag(Attribute::owned));
    P page(hostOf(store));
    setUp(page);
    ASSERT_FALSE(page.autoGraphics().GetCheckBox());
    QTest::mouseClick(&page.autoGraphics().checkBox(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      QPoint(4, 4));
    ASSERT_TRUE(page.autoGraphics().GetCheckBox());
    EXPECT_TRUE(page.autoGraphics().GetChangeFlag());
    EXPECT_TRUE(page.typeList()->isEnabled());
    page.CommitValues();
    EXPECT_TRUE(graphics.hasFlag(Attribute::owned));
    EXPECT_TRUE(
        store->attribute(GraphObject::internalGraphicsAttribute)->hasFlag(Attribute::owned));
    EXPECT_TRUE(store->attribute(GraphObject::lockedGraphicsAttribute)->hasFlag(Attribute::owned));
    EXPECT_TRUE(automatic(store).value());
    EXPECT_FALSE(automatic(type).value()) << "the class stays as it was";
}

TEST_F(CPropPageStoreAppearanceTest, ADimensionTypedOnAnInheritingStoreBecomesItsOwn) {
    P page(hostOf(store));
    setUp(page);
    ASSERT_FALSE(page.configuration().GetChangeFlag());
    CBaseEdit& width = *page.dimensionEdit(0);
    width.selectAll();
    QTest::keyClicks(&width, "5");
    EXPECT_TRUE(page.configuration().GetChangeFlag());
    page.CommitValues();
    ASSERT_TRUE(configuration(store).hasFlag(Attribute::owned));
    EXPECT_DOUBLE_EQ(configuration(store).value().dimensions.x, 5);
    EXPECT_DOUBLE_EQ(configuration(type).value().dimensions.x, 2);
}

TEST_F(CPropPageStoreAppearanceTest, WithoutAutomaticGraphicsTheConfigurationStaysAsItIs) {
    automatic(type).set(false);
    P page(hostOf(store));
    setUp(page);
    EXPECT_FALSE(page.typeList()->isEnabled());
    page.configuration().SetChangeFlag(true);
    setDimensions(page, 7, 7, 7);
    page.CommitValues();
    EXPECT_FALSE(configuration(store).hasFlag(Attribute::owned));
    EXPECT_FALSE(automatic(store).hasFlag(Attribute::owned));
}

} // namespace
