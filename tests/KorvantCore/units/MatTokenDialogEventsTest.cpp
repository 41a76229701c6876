// A unit's dialog without its window: the dimensions page filled from the unit and applied back
// to it, each dimension and its booking point in the order that keeps the booking point within
// the unit, refusals reported while the other fields go on.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatTokenDialogPages.h"
#include "KorvantCore/units/MatTokenDimensionsPage.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/MatTokenVectorGraphicsPage.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Field = MatTokenDimensionsPage::Field;

// The dialog's fields are plain values that a test types as the user would; the size page is
// the dialog's own, the other pages and fields count only once a test gives them.
class RecordingDimensionsPage : public MatTokenDimensionsPage, public MatTokenDialogPages {
public:
    struct Entry {
        double value = 0;
        bool own = true;
    };
    double value(Field field) const override { return fields.at(field).value; }
    bool own(Field field) const override { return fields.at(field).own; }
    void show(Field field, double value, bool own) override { fields[field] = {value, own}; }
    void showAbsolute(Field field, const std::string& text) override { absolute[field] = text; }
    void showMessage(const char* text) override { messages.emplace_back(text); }

    MatTokenDimensionsPage* dimensions() override { return this; }
    MatTokenVectorGraphicsPage* vectorGraphics() override { return graphics; }
    void showInstanceNumber(std::optional<std::int32_t> number) override {
        instanceNumber = number;
    }
    bool showsConveyingDirection() const override { return withConveyingDirection; }
    int conveyingDirection() const override { return conveyingEntry; }
    void showConveyingDirection(int entry) override { conveyingEntry = entry; }
    bool showsDestination() const override { return withDestination; }
    std::string destinationText() const override { return destination; }
    bool destinationOwn() const override { return destinationIsOwn; }
    void showDestination(const PathVar* shown, bool own, NwObj* unitBrowsing) override {
        destination = shown ? shown->getPath().value_or("") : "";
        destinationIsOwn = own;
        browsingUnit = unitBrowsing;
    }
    bool showsStatistics() const override { return withStatistics; }
    bool statisticsOn() const override { return statisticsSwitch; }
    bool statisticsOwn() const override { return statisticsSwitchOwn; }
    void showStatistics(MatToken& unit) override {
        statisticsSwitch = unit.statisticsOn();
        statisticsSwitchOwn = unit.hasFlag(MatToken::ownStatistics) || !unit.origin();
    }

    std::map<Field, Entry> fields;
    std::map<Field, std::string> absolute;
    std::vector<std::string> messages;
    MatTokenVectorGraphicsPage* graphics = nullptr;
    std::optional<std::int32_t> instanceNumber;
    bool withConveyingDirection = false;
    int conveyingEntry = 0;
    bool withDestination = false;
    std::string destination;
    bool destinationIsOwn = true;
    NwObj* browsingUnit = nullptr;
    bool withStatistics = false;
    bool statisticsSwitch = false;
    bool statisticsSwitchOwn = true;
};

// The Graphics page: a switch and six values, each with its inherit state.
class RecordingGraphicsPage : public MatTokenVectorGraphicsPage {
public:
    struct Entry {
        std::int32_t value = 0;
        bool own = false;
    };
    bool switchOn() const override { return on; }
    bool switchOwn() const override { return onOwn; }
    void showSwitch(bool shownOn, bool own) override {
        on = shownOn;
        onOwn = own;
    }
    std::int32_t value(Field field) const override { return fields[field].value; }
    bool own(Field field) const override { return fields[field].own; }
    void show(Field field, std::int32_t value, bool own) override { fields[field] = {value, own}; }

    bool on = false;
    bool onOwn = false;
    std::array<Entry, fieldCount> fields{};
};

constexpr int applyEvent = -2;
constexpr int fillEvent = -3;

class MatTokenDialogEventsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        part = pieceClass("Part");
        MatToken::Refusal refusal;
        ASSERT_TRUE(
            part->changeLength(2, part->length(), true, MatToken::keepBookingPoint, refusal));
        ASSERT_TRUE(part->changeWidth(2, part->width(), true, MatToken::keepBookingPoint, refusal));
        ASSERT_TRUE(part->changeHeight(2, part->height(), true, refusal));
        unit = unitOf(part);
        unit->onDialogEvent(fillEvent, &page);
    }

    Piece* part = nullptr;
    Piece* unit = nullptr;
    RecordingDimensionsPage page;
};

TEST_F(MatTokenDialogEventsTest,
       TheDimensionsPageShowsTheValuesTheirInheritanceAndWhereTheBookingPointsLie) {
    MatToken::Refusal refusal;
    ASSERT_TRUE(unit->changeBookPntLRel(0.25, unit->bookPntLRel(), true, refusal));
    ASSERT_TRUE(unit->changeBookPntWRel(0.5, unit->bookPntWRel(), true, refusal));
    unit->onDialogEvent(fillEvent, &page);
    EXPECT_EQ(page.fields[Field::length].value, 2);
    EXPECT_FALSE(page.fields[Field::length].own) << "the class's length";
    EXPECT_EQ(page.fields[Field::bookPntL].value, 0.25);
    EXPECT_TRUE(page.fields[Field::bookPntL].own);
    EXPECT_EQ(page.absolute[Field::bookPntL], "(0.50 m)");
    EXPECT_EQ(page.absolute[Field::bookPntW], "(1.00 m)");
}

// A dimension that grows goes before its booking point, one that shrinks after it.
TEST_F(MatTokenDialogEventsTest, ADimensionIsAppliedBeforeItsBookingPointUnlessItShrinks) {
    struct Case {
        Field extent;
        Field point;
        const char* extentMember;
        const char* pointMember;
        double value;
        double fraction;
        bool extentFirst;
    };
    const Case cases[] = {
        {Field::length, Field::bookPntL, "MULength", "BookPntLRelative", 3, 0.75, true},
        {Field::length, Field::bookPntL, "MULength", "BookPntLRelative", 1, 0.25, false},
        {Field::width, Field::bookPntW, "MUWidth", "BookPntWRelative", 1.5, 0.25, false},
        {Field::height, Field::bookPntH, "MUHeight", "BookPntHRelative", 4, 0.75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extentMember);
        SCOPED_TRACE(c.value);
        RecordingObserver observer;
        ASSERT_NE(observer.watch(*unit, c.extentMember), nullptr);
        ASSERT_NE(observer.watch(*unit, c.pointMember), nullptr);
        unit->onDialogEvent(fillEvent, &page);
        page.fields[c.extent] = {c.value, true};
        page.fields[c.point] = {c.fraction, true};
        unit->onDialogEvent(applyEvent, &page);
        const std::vector<std::string> extentFirst{c.extentMember, c.pointMember};
        const std::vector<std::string> pointFirst{c.pointMember, c.extentMember};
        EXPECT_EQ(observer.told, c.extentFirst ? extentFirst : pointFirst);
        EXPECT_EQ(page.fields[c.extent].value, c.value) << "the page shows what the unit took";
        EXPECT_EQ(page.fields[c.point].value, c.fraction);
        EXPECT_TRUE(page.messages.empty());
        unit->removeObserver(&observer, 0);
    }
}

// A refused field is reported with its setter's text; the fields after it are applied.
TEST_F(MatTokenDialogEventsTest, ARefusedFieldIsReportedAndTheOthersAreApplied) {
    page.fields[Field::bookPntL] = {1.5, true};
    page.fields[Field::length] = {4, true};
    page.fields[Field::height] = {-1, true};
    page.fields[Field::bookPntH] = {0.2, true};
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(page.messages,
              (std::vector<std::string>{
                  "Setting the desired value would leave the booking point outside of the MU.",
                  "Negative values are not allowed."}));
    EXPECT_EQ(unit->length(), 4);
    EXPECT_NE(unit->bookPntLRel(), 1.5);
    EXPECT_EQ(unit->height(), 2);
    EXPECT_EQ(unit->bookPntHRel(), 0.2);
}

// A field whose inherit button is set takes the class's value again, and the unit no longer owns
// it.
TEST_F(MatTokenDialogEventsTest, AnInheritedFieldTakesTheClasssValueAgain) {
    MatToken::Refusal refusal;
    ASSERT_TRUE(unit->changeLength(5, unit->length(), true, MatToken::keepBookingPoint, refusal));
    unit->onDialogEvent(fillEvent, &page);
    ASSERT_TRUE(page.fields[Field::length].own);
    page.fields[Field::length] = {7, false};
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->length(), 2);
    EXPECT_FALSE(unit->hasFlag(MatToken::ownLength));
    EXPECT_EQ(page.fields[Field::length].value, 2);
    EXPECT_FALSE(page.fields[Field::length].own);
}

// A 3D view whose graphics of the unit have these measures.
class MeasuringEngine : public Vantrix3dAPI {
public:
    bool graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                          std::array<double, 3>& bookingPoints) override {
        if (object != measured)
            return false;
        extents = {1.234567849, 0.5, 2.00000005};
        bookingPoints = {0.5, std::nan(""), -0.123456789};
        return true;
    }
    NwObj* measured = nullptr;
};

// The page takes the measures of the unit's 3D graphics, to 7 places, a booking point without a
// number as 0; the unit keeps its own until the page is applied. Without 3D graphics the page
// stays.
TEST_F(MatTokenDialogEventsTest, TheMeasuresOfThe3DGraphicsGoToThePageUntilItIsApplied) {
    MeasuringEngine engine;
    Vantrix3dAPI::install(&engine);
    unit->onDialogEvent(3921, &page);
    EXPECT_EQ(page.fields[Field::length].value, 2) << "no graphics of this unit";
    engine.measured = unit;
    unit->onDialogEvent(3921, &page);
    Vantrix3dAPI::install(nullptr);
    const std::pair<Field, double> shown[] = {
        {Field::length, 1.2345678}, {Field::width, 0.5},  {Field::height, 2.0000001},
        {Field::bookPntL, 0.5},     {Field::bookPntW, 0}, {Field::bookPntH, -0.1234568},
    };
    for (auto [field, value] : shown) {
        SCOPED_TRACE(field);
        EXPECT_DOUBLE_EQ(page.fields[field].value, value);
        EXPECT_TRUE(page.fields[field].own);
    }
    EXPECT_EQ(page.absolute[Field::bookPntL], "(0.62 m)");
    EXPECT_EQ(unit->length(), 2);
    unit->onDialogEvent(-2, &page);
    EXPECT_DOUBLE_EQ(unit->length(), 1.2345678);
    EXPECT_DOUBLE_EQ(unit->width(), 0.5);
}

// The instance number is shown for a unit only; the conveying direction as its entry, one
// above the direction, and an entry chosen turns the unit.
TEST_F(MatTokenDialogEventsTest, TheAttributesShowTheNumberAndTurnTheUnitToTheChosenDirection) {
    page.withConveyingDirection = true;
    unit->onDialogEvent(fillEvent, &page);
    EXPECT_EQ(page.instanceNumber, unit->number());
    EXPECT_EQ(page.conveyingEntry, 1);
    page.conveyingEntry = 3;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->orientation(), 2);
    EXPECT_EQ(page.conveyingEntry, 3);
    EXPECT_TRUE(page.messages.empty());
    part->onDialogEvent(fillEvent, &page);
    EXPECT_EQ(page.instanceNumber, std::nullopt) << "a class has no number";
}

// Typed, the trimmed text is the unit's own Destination; set back to inherited, the unit shows
// its class's again.
TEST_F(MatTokenDialogEventsTest, ADestinationSetBackToInheritedShowsTheClasssAgain) {
    TransientObject target;
    target.setString("Drain");
    ASSERT_TRUE(part->setDestinationValue(target));
    page.withDestination = true;
    unit->onDialogEvent(fillEvent, &page);
    EXPECT_EQ(page.destination, "Drain");
    EXPECT_FALSE(page.destinationIsOwn);
    EXPECT_EQ(page.browsingUnit, unit) << "a unit browses from its frame";
    page.destination = "  Buffer ";
    page.destinationIsOwn = true;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(page.destination, "Buffer");
    EXPECT_TRUE(unit->hasFlag(MatToken::ownDestination));
    page.destinationIsOwn = false;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(page.destination, "Drain");
    EXPECT_FALSE(page.destinationIsOwn);
    EXPECT_FALSE(unit->hasFlag(MatToken::ownDestination));
    part->onDialogEvent(fillEvent, &page);
    EXPECT_EQ(page.browsingUnit, nullptr) << "a class has no frame to browse from";
}

// Inherited, the statistics switch takes the class's state.
TEST_F(MatTokenDialogEventsTest, AnInheritedStatisticsSwitchFollowsTheClass) {
    page.withStatistics = true;
    const bool classOn = part->statisticsOn();
    page.statisticsSwitch = !classOn;
    page.statisticsSwitchOwn = true;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->statisticsOn(), !classOn);
    EXPECT_TRUE(page.statisticsSwitchOwn);
    page.statisticsSwitchOwn = false;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->statisticsOn(), classOn);
    EXPECT_FALSE(unit->hasFlag(MatToken::ownStatistics));
}

using GraphicsField = MatTokenVectorGraphicsPage::Field;

class UnitGraphicsPageTest : public MatTokenDialogEventsTest {
protected:
    void SetUp() override {
        MatTokenDialogEventsTest::SetUp();
        part->setVectorGraphicsActive(true);
        page.graphics = &graphics;
        unit->onDialogEvent(fillEvent, &page);
    }

    RecordingGraphicsPage graphics;
};

// The unit shares its class's settings: all shown inherited.
TEST_F(UnitGraphicsPageTest, AUnitSharingItsClasssSettingsShowsThemInherited) {
    ASSERT_EQ(unit->vectorGraphics(), part->vectorGraphics());
    EXPECT_TRUE(graphics.on);
    EXPECT_FALSE(graphics.onOwn);
    EXPECT_EQ(graphics.fields[GraphicsField::fillColor].value,
              static_cast<std::int32_t>(part->vectorGraphics()->fillColor));
    EXPECT_EQ(graphics.fields[GraphicsField::borderWidth].value, 2);
    for (const auto& field : graphics.fields) {
        EXPECT_FALSE(field.own);
    }
}

// A colour typed on the unit is the unit's own: the class keeps its colour, the other settings
// stay inherited and follow the class.
TEST_F(UnitGraphicsPageTest, AColourTypedOnAUnitLeavesItsClass) {
    const std::uint32_t classColor = part->vectorGraphics()->fillColor;
    graphics.fields[GraphicsField::fillColor] = {0x0000FF, true};
    unit->onDialogEvent(applyEvent, &page);
    ASSERT_NE(unit->vectorGraphics(), part->vectorGraphics());
    EXPECT_EQ(unit->vectorGraphics()->fillColor, 0x0000FFu);
    EXPECT_EQ(part->vectorGraphics()->fillColor, classColor);
    EXPECT_EQ(unit->vectorGraphics()->ownBits, MatTokenVectorGraphics::ownFillColor);
    EXPECT_TRUE(graphics.fields[GraphicsField::fillColor].own);
    EXPECT_FALSE(graphics.fields[GraphicsField::borderColor].own);
    TransientObject border;
    border.setInteger(7);
    MemberAccess request;
    TransientObject result;
    ZYQ_TableString name("VectorgraphicsBorderWidth");
    request.mode = MemberAccess::assignment;
    request.name = name.getEntry();
    request.assigned = &border;
    request.result = &result;
    ASSERT_TRUE(part->accessMember(request));
    EXPECT_EQ(unit->vectorGraphics()->borderWidth, 7) << "an inherited setting follows the class";
    // Every field set back to inherited: the unit shares its class's settings again.
    graphics.fields[GraphicsField::fillColor].own = false;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->vectorGraphics(), part->vectorGraphics());
    EXPECT_EQ(graphics.fields[GraphicsField::fillColor].value,
              static_cast<std::int32_t>(classColor));
}

// A border wider than the widest is the widest; the switch set off on the unit is its own, and
// set back to inherited follows the class again.
TEST_F(UnitGraphicsPageTest, TheSwitchAndTheBorderWidthAreTakenWithinTheirBounds) {
    graphics.fields[GraphicsField::borderWidth] = {150, true};
    graphics.fields[GraphicsField::anilineDirection] = {2, true};
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->vectorGraphics()->borderWidth, MatTokenVectorGraphics::widestBorder);
    EXPECT_EQ(unit->vectorGraphics()->anilineDirection, 2);
    graphics.on = false;
    graphics.onOwn = true;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->vectorGraphics(), nullptr);
    EXPECT_TRUE(unit->hasFlag(MatToken::ownVectorgraphicActive));
    EXPECT_FALSE(graphics.on);
    EXPECT_EQ(graphics.fields[GraphicsField::fillColor].value,
              static_cast<std::int32_t>(part->vectorGraphics()->fillColor))
        << "switched off, the page shows the class's settings";
    graphics.onOwn = false;
    for (auto& field : graphics.fields)
        field.own = false;
    unit->onDialogEvent(applyEvent, &page);
    EXPECT_EQ(unit->vectorGraphics(), part->vectorGraphics());
    EXPECT_FALSE(unit->hasFlag(MatToken::ownVectorgraphicActive));
}

// A class without an origin owns every setting it shows.
TEST_F(UnitGraphicsPageTest, AClassWithoutOriginOwnsItsSettings) {
    part->onDialogEvent(fillEvent, &page);
    EXPECT_TRUE(graphics.onOwn);
    for (const auto& field : graphics.fields) {
        EXPECT_TRUE(field.own);
    }
    graphics.fields[GraphicsField::showState] = {0, true};
    part->onDialogEvent(applyEvent, &page);
    EXPECT_FALSE(part->vectorGraphics()->showState);
    EXPECT_FALSE(unit->vectorGraphics()->showState) << "the unit shares the class's settings";
}

} // namespace
