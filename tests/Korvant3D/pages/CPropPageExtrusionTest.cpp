// The extrusion page of an extrusion object: the conveyor type it recognises with its measures,
// the groups each type shows and the repairs a pick makes, the live preview that a broken
// setting keeps from writing, Cancel, commit by the change flags, and the segment grid of a
// user-defined configuration.
#include "Korvant3D/pages/CPropPageExtrusion.h"

#include "Korvant3D/dialogs/DlgCreateExtrusionConfiguration.h"
#include "Korvant3D/dialogs/DlgEditProfile.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CPropPageFreeMaterial.h"
#include "Korvant3D/pages/ConfigGridCtrl.h"
#include "Korvant3D/pages/ConveyorConfigurationRecognizer.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Page = CPropPageExtrusion;

// The object inherits its configuration from the class. Tests shape the class's configuration
// before the page opens, then check both the controls and what the live preview writes to the
// object.
class CPropPageExtrusionTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        extrusionClass = ExtrusionObject::createExtrusionClassFromScratch(root);
        extrusion = ExtrusionObject::createExtrusionObject(root, extrusionClass, 0);
    }
    void TearDown() override {
        // The base tears down while message boxes are still off. The switch is shared by the whole
        // program, so it is set back for later tests.
        PageTestFixture::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // The cast is unchecked and holds only for an extrusion object or its class, whose attribute
    // at this index is the configuration.
    static AttrIndexedExtrusionConfig& configuration(GraphObject* of) {
        return *static_cast<AttrIndexedExtrusionConfig*>(
            of->attribute(ExtrusionObject::extConfigurationAttribute));
    }
    static Attribute_Real& width(GraphObject* of) {
        return *static_cast<Attribute_Real*>(of->attribute(ExtrusionObject::widthAttribute));
    }
    // The class's configuration built as the type from the settings.
    void buildClassAs(ConveyorType type, const ConveyorSettings& settings) {
        // The builder fills both containers through the references it is given. Only the segments
        // are stored in the class; the materials are dropped.
        ExtrusionConfigurationList segments;
        ComponentMaterials materials;
        ConveyorConfigurationBuilder(segments, materials).build(type, settings, false);
        configuration(extrusionClass).set(segments);
    }
    // Telling the type from the segments alone lets a test check what was written without
    // comparing every segment. The recognised settings and materials are thrown away.
    static ConveyorType typeOf(const ExtrusionConfigurationList& segments) {
        ConveyorSettings settings;
        ComponentMaterials materials;
        return ConveyorConfigurationRecognizer(segments).recognise(settings, materials);
    }
    // Chooses the type in the box's list, as the user does.
    static void pick(Page& page, ConveyorType type) {
        // The index is the enum's value, so the entries of the box must stand in the order of
        // ConveyorType. Setting the index from code does not emit activated, which Qt keeps for
        // the user's choices, so the signal is emitted by hand.
        QComboBox* box = page.combo(Page::typeId);
        box->setCurrentIndex(static_cast<int>(type));
        Q_EMIT box->activated(static_cast<int>(type));
    }
    // Selecting all first lets the keys replace the old text. The keys arrive one by one, so 0.08
    // passes through 0, 0. and 0.0 on its way.
    static void type(CNumEdit& edit, const char* text) {
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
    }

    GraphObject* extrusionClass = nullptr;
    GraphObject* extrusion = nullptr;
};

// Answers the next modal dialog of the kind, once it shows.
template <class Dialog> void answerDialog(std::function<void(Dialog&)> answer) {
    // Queue the answer before the click that opens the dialog: the click returns only when the
    // dialog has closed, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [answer] {
        // The list also holds hidden windows, so a dialog counts only when it is visible. The
        // first match is answered and the search ends.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = dynamic_cast<Dialog*>(window); shown && shown->isVisible()) {
                answer(*shown);
                return;
            }
        // There is no second try: if no such dialog shows when the timer fires, the test fails
        // here.
        ADD_FAILURE() << "no dialog";
    });
}

// The material dialog gives a material of the colour and ends with OK.
void chooseColour(std::uint32_t colour) {
    // Like answerDialog, this only queues the answer, so call it before the action that opens the
    // material dialog.
    answerDialog<DlgSingleProperty>([colour](DlgSingleProperty& dialog) {
        auto* material = dynamic_cast<CPropPageFreeMaterial*>(dialog.singlePage());
        ASSERT_NE(material, nullptr);
        material->controls().group().SetCheckBox(true);
        material->controls().colorButton(0)->UpdateColor(colour);
        dialog.OnOK();
    });
}

std::uint32_t diffuseOf(const JtMaterial* material) {
    NodeMaterialRecord record;
    readJtMaterial(material, record);
    return record.diffuse;
}

// These measures obey the page's rules, with a leg diameter of 0.06 well below the distance of
// 1.5. Three lanes are enough for the lane markers to show.
ConveyorSettings trackSettings() {
    ConveyorSettings settings;
    settings.legs.present = true;
    settings.legs.kind = LegSettings::square;
    settings.legs.diameter = 0.06;
    settings.legs.multiplicity = LegSettings::equidistant;
    settings.legs.distance = 1.5;
    settings.lanes.count = 3;
    settings.lanes.height = 0.05;
    return settings;
}

// The settings make a full round: the builder turns them into segments, the page recognises the
// type and measures from those segments, and the controls show the numbers put in.
TEST_F(CPropPageExtrusionTest, ABuiltTrackIsShownAsATrackWithItsMeasures) {
    buildClassAs(ConveyorType::track, trackSettings());
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Appearance"));
    EXPECT_EQ(page->GetTabColor(), 0xCD5F3Au);
    EXPECT_EQ(page->conveyorType(), ConveyorType::track);
    EXPECT_EQ(page->combo(Page::typeId)->currentText(), QStringLiteral("Track"));
    EXPECT_EQ(page->combo(Page::legTypeId)->currentText(), QStringLiteral("Square"));
    EXPECT_EQ(page->combo(Page::legMultiplicityId)->currentText(), QStringLiteral("Equidistant"));
    EXPECT_DOUBLE_EQ(page->numEdit(Page::legDistanceId)->GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::laneCountId)->GetValue(), 3);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::laneHeightId)->GetValue(), 0.05);
    EXPECT_TRUE(page->numEdit(Page::legDistanceId)->isVisibleTo(page));
    EXPECT_TRUE(page->numEdit(Page::laneCountId)->isVisibleTo(page));
    EXPECT_TRUE(page->materialButton(Page::markerMaterialId)->isVisibleTo(page))
        << "markers with three lanes";
    EXPECT_FALSE(page->numEdit(Page::frameHeightId)->isVisibleTo(page)) << "a track has no frame";
    EXPECT_FALSE(page->grid().isVisibleTo(page));
    EXPECT_FALSE(page->configuration().GetChangeFlag()) << "the class's configuration";
}

// One foreign profile in the first segment is enough for the whole configuration to count as
// user-defined, although the other segments still fit a track.
TEST_F(CPropPageExtrusionTest, AConfigurationOffTheRulesShowsItsSegmentsInTheGrid) {
    ConveyorSettings settings = trackSettings();
    buildClassAs(ConveyorType::track, settings);
    // This is a copy of the class's list, so the change takes effect only when it is set back
    // below.
    ExtrusionConfigurationList segments = configuration(extrusionClass).value();
    segments.front().profile = ExtrusionConfiguration::rectangleProfile(0.06, 0.06, {-0.45, 0});
    configuration(extrusionClass).set(segments);
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->conveyorType(), ConveyorType::userDefined);
    EXPECT_TRUE(page->grid().isVisibleTo(page));
    // The header takes row 0, so the grid has one row more than there are segments, and row 1
    // shows the first of them.
    EXPECT_EQ(page->grid().GetRowCount(), 1 + static_cast<int>(segments.size()));
    EXPECT_EQ(page->grid().GetItemText(1, ConfigGridCtrl::nameColumn), L"Legs_1");
    EXPECT_FALSE(page->numEdit(Page::laneHeightId)->isVisibleTo(page));
}

TEST_F(CPropPageExtrusionTest, PickingABeltConveyorRepairsTheFrameAndPreviewsTheBelt) {
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->conveyorType(), ConveyorType::userDefined) << "the default configuration";
    // The field is hidden for a user-defined type but keeps its value, so the pick finds 0.6 and
    // has to repair it.
    page->numEdit(Page::frameWidthId)->SetValue(0.6);
    // The list is copied before the pick, because the preview writes to the object at once and
    // Cancel is measured against this state.
    const ExtrusionConfigurationList before = configuration(extrusion).value();
    pick(*page, ConveyorType::beltConveyor);
    // Half of the 1 m width is 0.5. As 0.6 exceeds it, the frame width falls back to 0.025 instead
    // of being cut to the limit.
    EXPECT_DOUBLE_EQ(page->numEdit(Page::frameWidthId)->GetValue(), 0.025)
        << "0.6 is more than half the object's 1 m";
    EXPECT_DOUBLE_EQ(page->numEdit(Page::laneCountId)->GetValue(), 1);
    EXPECT_EQ(page->combo(Page::legTypeId)->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(page->numEdit(Page::frameWidthId)->isVisibleTo(page));
    EXPECT_FALSE(page->numEdit(Page::laneCountId)->isVisibleTo(page)) << "one belt";
    EXPECT_FALSE(page->grid().isVisibleTo(page));
    EXPECT_TRUE(page->configuration().GetChangeFlag());
    EXPECT_NE(page->componentMaterials().find("Lanes"), page->componentMaterials().end())
        << "the belt's default material";
    EXPECT_EQ(typeOf(configuration(extrusion).value()), ConveyorType::beltConveyor)
        << "previewed at once";
    cancel();
    EXPECT_EQ(configuration(extrusion).value(), before);
    EXPECT_FALSE(configuration(extrusion).hasFlag(Attribute::owned));
}

// The pick repairs values left in the fields: 5 rails become 2 and the width of 0.7 becomes 0.05.
TEST_F(CPropPageExtrusionTest, PickingARailConveyorNarrowsWideBars) {
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    page->numEdit(Page::railWidthId)->SetValue(0.7);
    page->numEdit(Page::railCountId)->SetValue(5);
    pick(*page, ConveyorType::railConveyor);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::railCountId)->GetValue(), 2);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::railWidthId)->GetValue(), 0.05);
    EXPECT_FALSE(page->numEdit(Page::crossbarDistanceId)->isVisibleTo(page));
    // Switching the crossbars on shows their distance and, since none was set, fills in 0.2.
    QTest::mouseClick(page->button(Page::crossbarsId), Qt::LeftButton);
    EXPECT_TRUE(page->numEdit(Page::crossbarDistanceId)->isVisibleTo(page));
    EXPECT_DOUBLE_EQ(page->numEdit(Page::crossbarDistanceId)->GetValue(), 0.2) << "no distance yet";
    EXPECT_FALSE(page->numEdit(Page::frameWidthId)->isVisibleTo(page)) << "one plate";
    EXPECT_EQ(typeOf(configuration(extrusion).value()), ConveyorType::railConveyor);
}

// The pick sets one rail of width 1 and hides the width field, while the rail's material can still
// be chosen.
TEST_F(CPropPageExtrusionTest, ASuspensionTrackRepairsItsSettingsAndShowsOnlyTheBarsMaterial) {
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    pick(*page, ConveyorType::suspensionTrack);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::railCountId)->GetValue(), 1);
    EXPECT_DOUBLE_EQ(page->numEdit(Page::railWidthId)->GetValue(), 1);
    EXPECT_TRUE(page->materialButton(Page::railMaterialId)->isVisibleTo(page));
    EXPECT_FALSE(page->numEdit(Page::railWidthId)->isVisibleTo(page));
    EXPECT_FALSE(page->numEdit(Page::legDiameterId)->isVisibleTo(page));
    QComboBox* suspension = page->combo(Page::suspensionTypeId);
    // A key press counts as the user's own choice, so the box emits activated itself and needs no
    // signal by hand as in pick. One step down goes to Round.
    suspension->setFocus();
    QTest::keyClick(suspension, Qt::Key_Down);
    EXPECT_EQ(suspension->currentText(), QStringLiteral("Round"));
    // Choosing a kind of suspension also fills what was empty: the multiplicity becomes Single and
    // the ceiling height 5.
    EXPECT_EQ(page->combo(Page::suspensionMultiplicityId)->currentText(), QStringLiteral("Single"));
    EXPECT_DOUBLE_EQ(page->numEdit(Page::ceilingHeightId)->GetValue(), 5) << "empty before";
    EXPECT_TRUE(page->numEdit(Page::ceilingHeightId)->isVisibleTo(page));
    EXPECT_EQ(typeOf(configuration(extrusion).value()), ConveyorType::suspensionTrack);
}

// A broken setting stops the preview but not the typing: the object keeps the last valid
// configuration until the fields make sense again.
TEST_F(CPropPageExtrusionTest, LegsNotThinnerThanTheirDistanceKeepThePreviewFromWriting) {
    buildClassAs(ConveyorType::track, trackSettings());
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    type(*page->numEdit(Page::laneHeightId), "0.08");
    // The copy holds the last valid state, so that it can be compared after the attribute has been
    // written again.
    const ExtrusionConfigurationList written = configuration(extrusion).value();
    ConveyorSettings settings;
    ComponentMaterials materials;
    ConveyorConfigurationRecognizer(written).recognise(settings, materials);
    EXPECT_DOUBLE_EQ(settings.lanes.height, 0.08) << "a valid change is written";
    // The single key 2 replaces the selected text, so no valid smaller diameter is previewed on
    // the way.
    type(*page->numEdit(Page::legDiameterId), "2");
    EXPECT_EQ(configuration(extrusion).value(), written) << "diameter 2 against distance 1.5";
    // 0.1 is below the distance of 1.5, so writing resumes.
    type(*page->numEdit(Page::legDiameterId), "0.1");
    EXPECT_NE(configuration(extrusion).value(), written);
}

// The fraction is cut off, not rounded, so 2.7 gives 2, and 0 is raised to 1. Markers need at
// least two lanes.
TEST_F(CPropPageExtrusionTest, TheLaneCountTakesItsWholePartAndShowsMarkersFromTwoLanes) {
    buildClassAs(ConveyorType::track, trackSettings());
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* typed;
        double count;
        bool markers;
    };
    // The cases share one page that starts with three lanes, so the marker button has to hide,
    // come back and hide again.
    for (const Case& c : {Case{"1", 1, false}, Case{"2.7", 2, true}, Case{"0", 1, false}}) {
        SCOPED_TRACE(c.typed);
        type(*page->numEdit(Page::laneCountId), c.typed);
        EXPECT_DOUBLE_EQ(page->numEdit(Page::laneCountId)->GetValue(), c.count);
        EXPECT_EQ(page->materialButton(Page::markerMaterialId)->isVisibleTo(page), c.markers);
    }
}

// Each change flag decides for its own attribute: the width is written because its flag is on, and
// the configuration returns to the class because its flag is off.
TEST_F(CPropPageExtrusionTest, CommitWritesByTheChangeFlags) {
    buildClassAs(ConveyorType::track, trackSettings());
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    page->width().field().setText(QStringLiteral("2"));
    // The flag is raised by hand, so the test does not depend on whether setText counts as an
    // edit.
    page->width().SetChangeFlag(true);
    type(*page->numEdit(Page::laneHeightId), "0.08");
    // The preview has already given the object its own configuration. This makes sure that OK has
    // something to drop.
    ASSERT_TRUE(configuration(extrusion).hasFlag(Attribute::owned));
    page->configuration().SetChangeFlag(false);
    ok();
    EXPECT_DOUBLE_EQ(width(extrusion).value(), 2);
    EXPECT_TRUE(width(extrusion).hasFlag(Attribute::owned));
    EXPECT_FALSE(configuration(extrusion).hasFlag(Attribute::owned))
        << "the configuration's flag was cleared";
    EXPECT_EQ(configuration(extrusion).value(), configuration(extrusionClass).value());
}

// The repair comes when editing ends, not while typing, since a 0 may be the start of 0.5.
TEST_F(CPropPageExtrusionTest, AWidthNotAboveZeroBecomesOne) {
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    page->width().field().setFocus();
    page->width().field().selectAll();
    // Real key presses are used because typing is what raises the change flag checked next.
    QTest::keyClicks(&page->width().field(), QStringLiteral("0"));
    ASSERT_TRUE(page->width().GetChangeFlag());
    // This signal stands for Enter or leaving the field. The text then becomes 1 and the raised
    // flag is left alone.
    Q_EMIT page->width().field().editingFinished();
    EXPECT_EQ(page->width().field().text(), QStringLiteral("1"));
    EXPECT_TRUE(page->width().GetChangeFlag()) << "kept";
}

// Cancel takes back what the page itself previewed, but not a path set on the object from outside
// while the page was open.
TEST_F(CPropPageExtrusionTest, APathTheCoreChangedStaysTheObjectsOwnOnCancel) {
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->pathInherit(), nullptr);
    EXPECT_FALSE(page->pathInherit()->GetChangeFlag());
    auto* object = static_cast<ExtrusionObject*>(extrusion);
    const PolycurveData path = object->segments();
    // The same path is written back, so only the ownership changes. The flag therefore tells whose
    // path it is, not whether it differs from the class's.
    object->setSegments(path);
    Attribute* segments = extrusion->attribute(ExtrusionObject::extSegmentsAttribute);
    ASSERT_TRUE(segments->hasFlag(Attribute::owned));
    // The page learns of the new path through this static call, which takes the object and finds
    // the open page.
    Page::onPolycurveChanged(*extrusion);
    EXPECT_TRUE(page->pathInherit()->GetChangeFlag());
    cancel();
    EXPECT_TRUE(segments->hasFlag(Attribute::owned)) << "the core's path is kept";
}

// The chosen colour is followed to three places: the page's material map, the button, and the
// Lanes segment written to the object.
TEST_F(CPropPageExtrusionTest, AComponentsMaterialGoesIntoItsSegmentsAtOnce) {
    buildClassAs(ConveyorType::track, trackSettings());
    Page* page = openPage<Page>(extrusion);
    ASSERT_NE(page, nullptr);
    // The answer is queued first, because the click below does not return until the dialog is
    // closed.
    chooseColour(0x0000FF);
    QTest::mouseClick(page->materialButton(Page::laneMaterialId), Qt::LeftButton);
    ASSERT_NE(page->componentMaterials().find("Lanes"), page->componentMaterials().end());
    EXPECT_EQ(diffuseOf(page->componentMaterials().find("Lanes")->second.get()), 0x0000FFu);
    EXPECT_EQ(diffuseOf(page->materialButton(Page::laneMaterialId)->material()), 0x0000FFu);
    EXPECT_TRUE(page->configuration().GetChangeFlag());
    const ExtrusionConfigurationList& written = configuration(extrusion).value();
    // The search gives a negative index when the name is missing, so it is checked before the cast
    // to an unsigned type.
    const int lanes = findExtrusionConfiguration(written, "Lanes");
    ASSERT_GE(lanes, 0);
    EXPECT_EQ(Material::colourOf(written[static_cast<std::size_t>(lanes)].material.diffuse),
              0x0000FFu);
}

// The grid of a user-defined configuration of four named segments.
class ConfigGridTest : public CPropPageExtrusionTest {
protected:
    // The class gets its four segments before the page opens, so the page reads them as inherited.
    // Part0 stands in grid row 1 and Part3 in row 4. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        CPropPageExtrusionTest::SetUp();
        ExtrusionConfigurationList segments(4);
        for (std::size_t i = 0; i < segments.size(); ++i)
            segments[i].name = "Part" + std::to_string(i);
        configuration(extrusionClass).set(segments);
        page = openPage<Page>(extrusion);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->conveyorType(), ConveyorType::userDefined);
    }
    // The names are read from the page's segments, not from the object's attribute, so tests can
    // check the edit and its preview apart. A segment without a name gives an empty string.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const ExtrusionConfiguration& segment : page->segments())
            found.push_back(segment.name.value_or(""));
        return found;
    }
    bool deleteEnabled() const { return page->button(Page::deleteId)->isEnabled(); }

    Page* page = nullptr;
};

// At least one segment has to remain, so the delete button is disabled as soon as the selection
// covers rows 1 to 4, which is all of them.
TEST_F(ConfigGridTest, TheRowsShowTheSegmentsAndDeleteNeverTakesTheLast) {
    ConfigGridCtrl& grid = page->grid();
    ASSERT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetItemText(0, ConfigGridCtrl::intervalColumn), L"Repetition Interval");
    EXPECT_EQ(grid.GetItemText(2, ConfigGridCtrl::nameColumn), L"Part1");
    // The cell shows the stored type plus one.
    EXPECT_EQ(grid.GetItemText(2, ConfigGridCtrl::typeColumn), L"3") << "type 2 is token 3";
    EXPECT_EQ(grid.GetItemText(2, ConfigGridCtrl::profileColumn), L"Edit...");
    EXPECT_TRUE(deleteEnabled()) << "the first row selected";
    grid.SetSelectedRange(1, 0, 4, ConfigGridCtrl::columnCount - 1, false, true);
    EXPECT_FALSE(deleteEnabled()) << "every row";
    grid.SetSelectedRange(2, 0, 2, 0, false, true);
    EXPECT_TRUE(deleteEnabled());
}

TEST_F(ConfigGridTest, DeletingRowsTwoAndFourRemovesTheirSegmentsAtOnce) {
    ConfigGridCtrl& grid = page->grid();
    // A range can cover only adjacent rows, so row 2 is selected as a range and row 4 is added
    // cell by cell. The or keeps the state bits that the cells already have.
    grid.SetSelectedRange(2, 0, 2, 0, false, true);
    for (int column = 0; column < ConfigGridCtrl::columnCount; ++column)
        grid.SetItemState(4, column, grid.GetItemState(4, column) | GridState::Selected);
    QTest::mouseClick(page->button(Page::deleteId), Qt::LeftButton);
    // Rows 2 and 4 hold Part1 and Part3. Both are taken by their rows before the deletion: once
    // Part1 is gone, Part3 moves up to row 3.
    EXPECT_EQ(names(), (std::vector<std::string>{"Part0", "Part2"}));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_TRUE(page->configuration().GetChangeFlag());
    EXPECT_EQ(configuration(extrusion).value().size(), 2u) << "previewed";
    cancel();
    EXPECT_EQ(configuration(extrusion).value().size(), 4u);
}

// PART2 in row 1 clashes with Part2 in row 3 despite the letter case. PART0 clashes only with the
// row itself, so it is accepted and stored in the new spelling.
TEST_F(ConfigGridTest, ANameOfAnotherSegmentInOtherLetterCaseIsRefused) {
    ConfigGridCtrl& grid = page->grid();
    EXPECT_FALSE(grid.ValidateEdit(1, ConfigGridCtrl::nameColumn, L"PART2"));
    EXPECT_EQ(names()[0], "Part0");
    EXPECT_TRUE(grid.ValidateEdit(1, ConfigGridCtrl::nameColumn, L"PART0")) << "its own";
    EXPECT_EQ(names()[0], "PART0");
    // The profile is edited through its dialog, so typed text is refused in that column.
    EXPECT_FALSE(grid.ValidateEdit(1, ConfigGridCtrl::profileColumn, L"x"));
}

// The group is held between 0 and 10, so 25 gives 10 and -3 gives 0. Text that is not a number
// gives an offset of 0.
TEST_F(ConfigGridTest, TheTypedColumnsAreReadBackWithTheGroupClamped) {
    ConfigGridCtrl& grid = page->grid();
    grid.SetItemText(1, ConfigGridCtrl::groupColumn, L"25");
    grid.SetItemText(2, ConfigGridCtrl::groupColumn, L"-3");
    grid.SetItemText(3, ConfigGridCtrl::typeColumn, L"");
    grid.SetItemText(4, ConfigGridCtrl::typeColumn, L"15");
    grid.SetItemText(4, ConfigGridCtrl::startOffsetColumn, L"-0.25");
    grid.SetItemText(4, ConfigGridCtrl::endOffsetColumn, L"abc");
    grid.SetItemText(4, ConfigGridCtrl::intervalColumn, L"1.5");
    // SetItemText only fills the cells. The accepted edit of this one cell leads to all the rows
    // being read back.
    ASSERT_TRUE(grid.ValidateEdit(4, ConfigGridCtrl::intervalColumn, L"1.5"));
    // Pending events get their turn before the attribute is read.
    QCoreApplication::processEvents();
    const ExtrusionConfigurationList& written = configuration(extrusion).value();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].graphicGroupId, 10);
    EXPECT_EQ(written[1].graphicGroupId, 0);
    // An empty type cell is stored as 0, while a filled one is stored as its number less one, so
    // 15 gives 14.
    EXPECT_EQ(written[2].configurationType, 0) << "no type chosen";
    EXPECT_EQ(written[3].configurationType, 14);
    EXPECT_DOUBLE_EQ(written[3].startOffset, -0.25);
    EXPECT_DOUBLE_EQ(written[3].endOffset, 0) << "not a number";
    EXPECT_DOUBLE_EQ(written[3].repetitionInterval, 1.5);
    EXPECT_TRUE(page->configuration().GetChangeFlag());
}

// Picking a built type removes segments that do not belong to it. Going back to user-defined
// removes nothing, so the tube conveyor's segments stay and fill the grid.
TEST_F(ConfigGridTest, PickingUserDefinedKeepsEverySegment) {
    pick(*page, ConveyorType::tubeConveyor);
    EXPECT_TRUE(page->segments().empty() || typeOf(page->segments()) == ConveyorType::tubeConveyor)
        << "foreign segments went";
    pick(*page, ConveyorType::userDefined);
    EXPECT_EQ(page->grid().GetRowCount(), 1 + static_cast<int>(page->segments().size()));
    EXPECT_EQ(typeOf(page->segments()), ConveyorType::tubeConveyor);
}

TEST_F(ConfigGridTest, AddAppendsANamedSegmentAndAClickOnItsColourEditsItsMaterial) {
    // The dialog is answered by writing the name into its text field and ending with OK, all
    // queued before the click on Add.
    answerDialog<DlgCreateExtrusionConfiguration>([](DlgCreateExtrusionConfiguration& dialog) {
        auto* name = dialog.findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Cover"));
        dialog.OnOK();
    });
    QTest::mouseClick(page->button(Page::addId), Qt::LeftButton);
    // The new segment goes to the end, so with five segments it is in grid row 5.
    ASSERT_EQ(names().size(), 5u);
    EXPECT_EQ(names().back(), "Cover");
    ConfigGridCtrl& grid = page->grid();
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_EQ(configuration(extrusion).value().size(), 5u) << "previewed";
    // handleClick works on the selected cell, so the material cell of the new row has to be
    // selected first.
    grid.SetSelectedRange(5, ConfigGridCtrl::materialColumn, 5, ConfigGridCtrl::materialColumn,
                          false, true);
    chooseColour(0x00FF00);
    EXPECT_TRUE(grid.handleClick());
    EXPECT_EQ(Material::colourOf(page->segments().back().material.diffuse), 0x00FF00u);
    // The segment now has a material of its own, and the cell's background shows its colour.
    EXPECT_TRUE(page->segments().back().material.isOwn());
    EXPECT_EQ(grid.GetItemBkColour(5, ConfigGridCtrl::materialColumn), 0x00FF00u);
    EXPECT_EQ(Material::colourOf(configuration(extrusion).value().back().material.diffuse),
              0x00FF00u);
    grid.SetSelectedRange(5, ConfigGridCtrl::startOffsetColumn, 5,
                          ConfigGridCtrl::startOffsetColumn, false, true);
    // False tells that no dialog belongs to this column.
    EXPECT_FALSE(grid.handleClick()) << "a typed column";
}

TEST_F(ConfigGridTest, AClickOnTheProfileEditsTheSegmentsContour) {
    ConfigGridCtrl& grid = page->grid();
    // All four segments were made with the same profile, so this one copy also serves to check
    // that segment 0 was left alone.
    const ProfileContour before = page->segments()[1].profile;
    grid.SetSelectedRange(2, ConfigGridCtrl::profileColumn, 2, ConfigGridCtrl::profileColumn, false,
                          true);
    answerDialog<DlgEditProfile>([](DlgEditProfile& editor) {
        // Adding in the editor is enough to make the contour differ from the copy taken before.
        editor.onAdd();
        editor.OnOK();
    });
    EXPECT_TRUE(grid.handleClick());
    EXPECT_NE(page->segments()[1].profile, before);
    EXPECT_EQ(page->segments()[0].profile, before) << "only the selected segment";
    EXPECT_TRUE(page->configuration().GetChangeFlag());
    EXPECT_EQ(configuration(extrusion).value()[1].profile, page->segments()[1].profile)
        << "previewed";
}

} // namespace
