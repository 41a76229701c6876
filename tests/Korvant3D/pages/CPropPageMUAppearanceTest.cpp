// The appearance page of a moving unit: the material shown and written back, the record of no
// material, transparency and shininess as bytes, the sliders beside their edits, and Copy and
// Paste between the pages of two units.
#include "Korvant3D/pages/CPropPageMUAppearance.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/MaterialClipboard.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// The unit shares the material of its class until a test or a page gives it its own, and the owned
// flag tells the two cases apart.
class CPropPageMUAppearanceTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // The clipboard is shared by all pages and outlives a test, so a material copied earlier
        // would otherwise enable Paste from the start.
        MaterialClipboard::appearance().clear();
        type = GraphObject::create<MovableObject>(root, nullptr, 4);
        unit = GraphObject::create<MovableObject>(root, type, 0);
    }
    static Attr<Material>& material(GraphObject* of) {
        return static_cast<Attr<Material>&>(
            *of->attribute(MovableObject::autographicMaterialAttribute));
    }
    // Setting the text by code does not emit editingFinished in Qt, so the signal is sent by hand
    // for the page to take the value over.
    static void typeInto(CNumEdit& edit, const char* text) {
        edit.setFocus();
        edit.setText(text);
        Q_EMIT edit.editingFinished();
    }

    GraphObject* type = nullptr;
    GraphObject* unit = nullptr;
};

TEST_F(CPropPageMUAppearanceTest, AUnitWithoutMaterialShowsTheDefaultsAndWritesNoMaterial) {
    // The record is set at the class, so the unit inherits having no material and its change flag
    // stays clear.
    material(type).set(Material::withoutMaterial());
    CPropPageMUAppearance page(hostOf(unit));
    setUp(page);
    MaterialControls& controls = page.controls();
    EXPECT_FALSE(controls.isActive());
    EXPECT_FALSE(controls.group().GetChangeFlag());
    EXPECT_EQ(controls.colorButton(0)->GetColor(), 0xCCCCCCu);
    EXPECT_EQ(controls.colorButton(1)->GetColor(), 0x292929u);
    EXPECT_EQ(controls.shininessEdit()->text(), "0.2");
    EXPECT_EQ(controls.shininessSlider()->value(), 20);
    EXPECT_FALSE(controls.colorButton(0)->isEnabled()) << "the material is off";

    // Only the change flag is set; the material itself stays off. The unit thus comes to own a
    // record that says it has none.
    controls.group().SetChangeFlag(true);
    page.CommitValues();
    ASSERT_TRUE(material(unit).hasFlag(Attribute::owned));
    const Material written = material(unit).value();
    EXPECT_EQ(written.diffuse, 0xFFCCCCCCu);
    EXPECT_EQ(written.ambient, 0xFF292929u);
    // The top byte holds the shininess: 0.2 of 255 is 51, which is 0x33. In the diffuse word that
    // byte is the opacity, 0xFF for no transparency.
    EXPECT_EQ(written.specular, 0x33000000u);
    EXPECT_EQ(written.emissive, 0u);
}

TEST_F(CPropPageMUAppearanceTest, TransparencyAndShininessBecomeTheirBytes) {
    struct Case {
        const char* transparency;
        const char* shininess;
        std::uint32_t opacity;
        std::uint32_t shine;
    };
    // Opacity runs against transparency. At 0.5 the product 127.5 counts as 127, so the shine is
    // 127 and the opacity 255 - 127 = 128; at 0.2 it is 51, giving 51 and 204.
    const Case cases[] = {
        {"1", "0", 0, 0},
        {"0.5", "0.5", 128, 127},
        {"0", "1", 255, 255},
        {"0.2", "0.2", 204, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparency);
        // Each case gets a new page, while the unit keeps the material written by the case before.
        CPropPageMUAppearance page(hostOf(unit));
        setUp(page);
        MaterialControls& controls = page.controls();
        controls.group().SetCheckBox(true);
        controls.group().SetChangeFlag(true);
        controls.transparencyEdit()->setText(c.transparency);
        controls.shininessEdit()->setText(c.shininess);
        page.CommitValues();
        EXPECT_EQ(material(unit).value().diffuse >> 24, c.opacity);
        EXPECT_EQ(material(unit).value().specular >> 24, c.shine);
        EXPECT_TRUE(material(unit).value().isOwn());
    }
}

TEST_F(CPropPageMUAppearanceTest, AnOwnMaterialIsShownAndWrittenBackAsItWas) {
    // Each value has a different top byte and colour, so a mixed-up field or a lost byte shows.
    const Material own{0xC0102030, 0x00405060, 0x66708090, 0x00A0B0C0};
    material(unit).set(own);
    CPropPageMUAppearance page(hostOf(unit));
    setUp(page);
    MaterialControls& controls = page.controls();
    EXPECT_TRUE(controls.isActive());
    EXPECT_TRUE(controls.group().GetChangeFlag());
    EXPECT_EQ(controls.colorButton(0)->reportedColor(), 0x102030u);
    EXPECT_EQ(controls.colorButton(3)->reportedColor(), 0xA0B0C0u);
    EXPECT_EQ(controls.transparencySlider()->value(), 24); // (255 - 0xC0) / 255
    EXPECT_EQ(controls.shininessSlider()->value(), 40);    // 0x66 / 255
    // The bytes must not be taken from the sliders: 24 stands for a transparency of 0.24, which
    // would give the opacity 194 and not the 192 of 0xC0.
    page.CommitValues();
    EXPECT_EQ(material(unit).value(), own);
    // The two words with a byte in front are also compared by themselves, so the check does not
    // depend on how Material compares.
    EXPECT_EQ(material(unit).value().diffuse, own.diffuse);
    EXPECT_EQ(material(unit).value().specular, own.specular);
}

TEST_F(CPropPageMUAppearanceTest, EveryTransparencyAndShininessByteSurvivesLoadAndApply) {
    CPropPageMUAppearance page(hostOf(unit));
    setUp(page);
    // Neighbouring bytes differ by 1/255, about 0.004, so two decimals could not keep all 256
    // apart; the page has to hold the value more finely than its sliders do.
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const Material own{0x00102030 | (byte << 24), 0, byte << 24, 0};
        material(unit).set(own);
        // One page serves all values, so each load must fully replace what the load before it left
        // behind.
        page.LoadValues();
        page.CommitValues();
        EXPECT_EQ(material(unit).value().diffuse, own.diffuse);
        EXPECT_EQ(material(unit).value().specular, own.specular);
    }
}

TEST_F(CPropPageMUAppearanceTest, AClearedChangeFlagTakesTheClassMaterialAgain) {
    material(unit).set(Material{0xFF0000FF, 0, 0, 0});
    CPropPageMUAppearance page(hostOf(unit));
    setUp(page);
    page.controls().group().SetChangeFlag(false);
    page.CommitValues();
    EXPECT_FALSE(material(unit).hasFlag(Attribute::owned));
    // Not just equal but shared, so the unit follows later changes of the class's material.
    EXPECT_TRUE(material(unit).sharesValueWith(material(type)));
}

TEST_F(CPropPageMUAppearanceTest, SlidersAndEditsFollowEachOtherAndMakeTheMaterialOwn) {
    CPropPageMUAppearance page(hostOf(unit));
    setUp(page);
    MaterialControls& controls = page.controls();
    ASSERT_FALSE(controls.group().GetChangeFlag());
    typeInto(*controls.transparencyEdit(), "0.5");
    EXPECT_EQ(controls.transparencySlider()->value(), 50);
    EXPECT_TRUE(controls.group().GetChangeFlag());
    // Two decimals reach their own step, not the one below it.
    typeInto(*controls.shininessEdit(), "0.29");
    // In floating point 0.29 times 100 is slightly below 29, so cutting off the decimals would
    // land on 28; the page has to round.
    EXPECT_EQ(controls.shininessSlider()->value(), 29);
    controls.transparencySlider()->setValue(37);
    // setValue does not emit sliderReleased in Qt, so the end of the drag is signalled by hand.
    Q_EMIT controls.transparencySlider()->sliderReleased();
    EXPECT_EQ(controls.transparencyEdit()->text(), "0.37");
}

TEST_F(CPropPageMUAppearanceTest, AFractionOutsideZeroToOneWritesNothing) {
    // The unit has its own material, so the page loads with the change flag set and the commit
    // would write if the fraction were accepted.
    material(unit).set(Material{0xFF0000FF, 0, 0, 0});
    const Material before = material(unit).value();
    // One value above the range, one below, one that is no number and one empty text; all are
    // refused with the same message.
    for (const char* text : {"1.5", "-0.1", "x", ""}) {
        SCOPED_TRACE(text);
        CPropPageMUAppearance page(hostOf(unit));
        setUp(page);
        page.controls().transparencyEdit()->setText(text);
        // Cleared so that the message found below belongs to this commit.
        console.output.clear();
        page.CommitValues();
        EXPECT_EQ(material(unit).value(), before);
        EXPECT_NE(console.output.find("between 0 and 1"), std::string::npos);
    }
}

TEST_F(CPropPageMUAppearanceTest, AMaterialCopiedOnOneUnitIsPastedOnAnother) {
    GraphObject* other = GraphObject::create<MovableObject>(root, type, 0);
    material(unit).set(Material{0xFF112233, 0x00445566, 0x4D778899, 0x00000001});
    CPropPageMUAppearance source(hostOf(unit));
    setUp(source);
    // The second page needs a host with another object. The host is declared before its page and
    // so outlives it.
    DlgObjProperties otherHost(false, DlgObjProperties::objectMenuId);
    otherHost.SetGraphObject(other);
    CPropPageMUAppearance pasted(otherHost);
    setUp(pasted);
    EXPECT_FALSE(pasted.controls().pasteButton()->isEnabled()) << "nothing copied yet";

    QTest::mouseClick(source.controls().copyButton(), Qt::LeftButton);
    // Copying on one page does not reach the other by itself here; the other page looks at the
    // clipboard again when its host is activated.
    pasted.OnHostActivated();
    ASSERT_TRUE(pasted.controls().pasteButton()->isEnabled());
    QTest::mouseClick(pasted.controls().pasteButton(), Qt::LeftButton);
    EXPECT_TRUE(pasted.controls().isActive());
    EXPECT_EQ(pasted.controls().colorButton(0)->reportedColor(), 0x112233u);
    // The shininess byte 0x4D is 77, and 77 / 255 is about 0.302, so the slider stands at 30.
    EXPECT_EQ(pasted.controls().shininessSlider()->value(), 30);
    // The pasted material is applied even where the unit inherited its own.
    pasted.CommitValues();
    EXPECT_TRUE(material(other).hasFlag(Attribute::owned));
    EXPECT_EQ(material(other).value(), material(unit).value());
}

} // namespace
