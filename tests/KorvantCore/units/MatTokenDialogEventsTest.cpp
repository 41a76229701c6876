// A unit's dialog without its window: the dimensions page filled from the unit and applied back
// to it, each dimension and its booking point in the order that keeps the booking point within
// the unit, refusals reported while the other fields go on.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/units/MatTokenDimensionsPage.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Field = MatTokenDimensionsPage::Field;

// The page's fields are plain values that a test types as the user would.
class RecordingDimensionsPage : public MatTokenDimensionsPage {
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

    std::map<Field, Entry> fields;
    std::map<Field, std::string> absolute;
    std::vector<std::string> messages;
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

} // namespace
