/*
 * Checks when a graphic's size is offered to its core unit, what the user is asked and what the
 * answer does. A test sets an answer or a refusal on the facade, triggers an offer and then reads
 * the recorded messages, the recorded sizes and the unit's real size. An offer measures the
 * graphic, stays silent if it agrees with the unit and asks otherwise. The later tests reach the
 * same question through the stale mark on the graphic box, which has to be set before the
 * remeasuring call.
 */
#include "Korvant3D/model/MUSizeOffer.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogIF.h"
#include "tests/Korvant3D/model/BoundMUClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The core's facade as the size question sees it: it records each message and each size it is
// to set, answers the question as the test says and sets the size through the core unless the
// test makes it refuse.
class SizeQuestionFacade final : public VantrixAPI {
public:
    struct Message {
        std::string text;
        int buttons;
        int icon;
    };

    // Registers the facade with the dialogs for as long as it lives. The destructor takes that
    // back, so DialogIF is not left with a pointer to a dead object.
    SizeQuestionFacade() { DialogIF::Initialize(this); }
    ~SizeQuestionFacade() override { DialogIF::Reset(); }
    // A copy's destructor would reset DialogIF while the registered facade is still in use.
    SizeQuestionFacade(const SizeQuestionFacade&) = delete;
    SizeQuestionFacade& operator=(const SizeQuestionFacade&) = delete;

    using VantrixAPI::DisplayNwMessage;
    // Overriding one overload would hide the base's others, which the using declaration brings
    // back. The text is kept as UTF-8 so that it compares with plain literals.
    int DisplayNwMessage(const char16_t* text, int buttons, int icon) override {
        shown.push_back({BaseDLL::toUtf8String(text), buttons, icon});
        return answer;
    }
    std::u16string GetLengthUnitString() override { return u"mm"; }
    bool setMUMeasurementsAndBookingPoint(NwObj* unit, double length, double width, double height,
                                          double bookingX, double bookingY, double bookingZ,
                                          std::string& errorText) override {
        // Recorded before the refusal is looked at, so refused attempts count too. The arguments
        // are interleaved here into the order TokenMeasurements has.
        set.push_back({length, bookingX, width, bookingY, height, bookingZ});
        if (!refusal.empty()) {
            errorText = refusal;
            return false;
        }
        // Goes on to the core, so that unitSize() afterwards tells what the unit really has and
        // not just what was requested.
        return VantrixAPI::setMUMeasurementsAndBookingPoint(unit, length, width, height, bookingX,
                                                            bookingY, bookingZ, errorText);
    }

    std::vector<Message> shown;
    std::vector<TokenMeasurements> set;
    // No by default, so a question a test did not expect leaves the unit's size alone.
    int answer = answerNo;
    // While this is empty, sizes go through to the core; otherwise it is the error text handed
    // back.
    std::string refusal;
};

class MUSizeOfferTest : public BoundMUClass {
protected:
    SizeQuestionFacade core;
    // A length is divided by this factor for display, so 2 becomes 2000. It has to match the "mm"
    // the facade gives as the unit's name.
    ScopedSetting millimetres{PhysLength::calcPropFactor, 0.001};
};

// A cube of edge 0.4 booked at the middle of its floor, which is what the fixture's class has
// until a test changes it.
constexpr TokenMeasurements newClassSize{0.4, 0.5, 0.4, 0.5, 0.4, 0};

TEST_F(MUSizeOfferTest, ANewClassAgreesWithItsUnitAndIsAskedNothing) {
    TokenMeasurements measured;
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measured));
    EXPECT_EQ(measured, newClassSize);
    // Starts true, so the false expected below must have been written by the call.
    bool yes = true;
    EXPECT_TRUE(MUSizeOffer::offerGraphicSizeAsMUSize(*unit, part, yes));
    EXPECT_FALSE(yes);
    MUSizeOffer::offerNewGraphicSizeAsMUSize(*unit);
    EXPECT_TRUE(core.shown.empty());
    EXPECT_TRUE(core.set.empty());
}

TEST_F(MUSizeOfferTest, SizesAgreeWithinAMillionthOfTheirSizeAndCentre) {
    struct Case {
        const char* what;
        TokenMeasurements other;
        bool agree;
    };
    // The fractions matter through the centre they give: bx 1 moves the box from -0.2..0.2 to
    // 0..0.4, which shifts its centre by 0.2 although the size is the same.
    const Case cases[] = {
        {"the same", newClassSize, true},
        {"a length off by less", {0.4 + 5e-7, 0.5, 0.4, 0.5, 0.4, 0}, true},
        {"a length off by more", {0.4 + 2e-6, 0.5, 0.4, 0.5, 0.4, 0}, false},
        {"the booking point at the front", {0.4, 1, 0.4, 0.5, 0.4, 0}, false},
        {"the booking point on top", {0.4, 0.5, 0.4, 0.5, 0.4, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MUSizeOffer::agree(newClassSize, c.other), c.agree) << c.what;
}

TEST_F(MUSizeOfferTest, ALoadedGraphicOfAnotherSizeIsOfferedInTheLengthUnit) {
    replaceGraphic({2, 1, 0.5});
    struct Case {
        int answer;
        bool result;
        bool yes;
    };
    // Yes and No both return true and differ in the flag; Cancel alone returns false.
    for (const Case c : {Case{answerYes, true, true}, Case{answerNo, true, false},
                         Case{answerCancel, false, false}}) {
        core.shown.clear();
        core.answer = c.answer;
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // in all three rounds.
        bool yes = !c.yes;
        EXPECT_EQ(MUSizeOffer::offerGraphicSizeAsMUSize(*unit, part, yes), c.result);
        EXPECT_EQ(yes, c.yes);
        ASSERT_EQ(core.shown.size(), 1u);
        EXPECT_EQ(core.shown[0].text, "The length, width and height of the loaded 3D graphic are\n"
                                      "2000 mm x 1000 mm x 500 mm.\n"
                                      "Do you want to use these values as MU size?");
        EXPECT_EQ(core.shown[0].buttons, buttonsYesNoCancel);
        EXPECT_EQ(core.shown[0].icon, iconQuestion);
    }
    EXPECT_TRUE(core.set.empty()) << "the caller applies the answer";
    EXPECT_EQ(unitSize(), newClassSize);
}

TEST_F(MUSizeOfferTest, AChangedGraphicGivesItsSizeToTheUnitOnYesOnly) {
    replaceGraphic({2, 1, 0.5});
    core.answer = answerNo;
    MUSizeOffer::offerNewGraphicSizeAsMUSize(*unit);
    ASSERT_EQ(core.shown.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests how the text
    // begins and leaves the rest of it open.
    EXPECT_EQ(core.shown[0].text.rfind("The length, width and height of the new MU graphic are\n"
                                       "2000 mm x 1000 mm x 500 mm.",
                                       0),
              0u);
    // Unlike the offer for a loaded graphic, this one has no Cancel; No simply keeps the unit as
    // it was.
    EXPECT_EQ(core.shown[0].buttons, buttonsYesNo);
    EXPECT_TRUE(core.set.empty());
    EXPECT_EQ(unitSize(), newClassSize);

    core.answer = answerYes;
    MUSizeOffer::offerNewGraphicSizeAsMUSize(*unit);
    const TokenMeasurements graphicSize{2, 0.5, 1, 0.5, 0.5, 0};
    ASSERT_EQ(core.set.size(), 1u);
    EXPECT_EQ(core.set[0], graphicSize);
    EXPECT_EQ(unitSize(), graphicSize);
    EXPECT_EQ(core.shown.size(), 2u) << "a size taken reports nothing";

    MUSizeOffer::offerNewGraphicSizeAsMUSize(*unit);
    EXPECT_EQ(core.shown.size(), 2u) << "now they agree";
}

TEST_F(MUSizeOfferTest, ARefusedSizeIsReportedWithTheCoresTextAndOk) {
    replaceGraphic({2, 1, 0.5});
    core.refusal = "The unit does not fit on its line.";
    core.answer = answerYes;
    MUSizeOffer::offerNewGraphicSizeAsMUSize(*unit);
    // The first message is the question, the second the core's refusal.
    ASSERT_EQ(core.shown.size(), 2u);
    EXPECT_EQ(core.shown[1].text, core.refusal);
    EXPECT_EQ(core.shown[1].buttons, buttonsOk);
    EXPECT_EQ(unitSize(), newClassSize);

    // Adopting hands the refusal back as its result instead of showing it, and an empty optional
    // means the size was taken.
    EXPECT_EQ(MUSizeOffer::adoptGraphicSizeAsMUSize(*unit), core.refusal);
    core.refusal.clear();
    EXPECT_EQ(MUSizeOffer::adoptGraphicSizeAsMUSize(*unit), std::nullopt);
    EXPECT_EQ(unitSize(), (TokenMeasurements{2, 0.5, 1, 0.5, 0.5, 0}));
    EXPECT_EQ(core.shown.size(), 2u) << "adopting asks nothing";
}

TEST_F(MUSizeOfferTest, AStaleBoxIsMeasuredAgainAndItsSizeOffered) {
    // The box starts unset and is measured here without a question because the sizes agree. A
    // single mark is therefore enough further down to make it stale.
    MUGraphicMeasure::remeasureIfStale(*unit);
    EXPECT_TRUE(core.shown.empty()) << "the graphic agrees with the unit";
    ASSERT_TRUE(MUGraphicMeasure::graphicSettings(*unit)->value().isMeasured());
    MUGraphicMeasure::remeasureIfStale(*unit);
    EXPECT_TRUE(core.shown.empty()) << "a measured box stays as it is";

    MUGraphicMeasure::markGraphicBoxStale(*unit);
    replaceGraphic({2, 1, 0.5});
    core.answer = answerYes;
    MUGraphicMeasure::remeasureIfStale(*unit);
    ASSERT_EQ(core.shown.size(), 1u);
    EXPECT_EQ(unitSize(), (TokenMeasurements{2, 0.5, 1, 0.5, 0.5, 0}));
    EXPECT_TRUE(MUGraphicMeasure::graphicSettings(*unit)->value().isMeasured());
}

TEST_F(MUSizeOfferTest, BeforeASaveEveryClassWhoseGraphicChangedIsOfferedItsSize) {
    // The first mark only measures the unset box; the second makes it stale, and a merely measured
    // box would not be offered.
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    replaceGraphic({2, 1, 0.5});
    core.answer = answerYes;
    GetVantrix3dAPI()->applyAllMUMeasurements();
    ASSERT_EQ(core.shown.size(), 1u);
    EXPECT_EQ(unitSize(), (TokenMeasurements{2, 0.5, 1, 0.5, 0.5, 0}));
    GetVantrix3dAPI()->applyAllMUMeasurements();
    EXPECT_EQ(core.shown.size(), 1u) << "the box is measured now";
}

TEST_F(MUSizeOfferTest, AUnitThatScalesItselfIsOfferedNothing) {
    static_cast<Attribute_Bool*>(unit->attribute(MovableObject::scaleAutomaticallyAttribute))
        ->set(true);
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    MUGraphicMeasure::markGraphicBoxStale(*unit);
    replaceGraphic({2, 1, 0.5});
    // Two marks and a graphic of another size still raise no question: such a unit scales its
    // graphic to the core's size, so the graphic's size has nothing to tell the core.
    MUGraphicMeasure::remeasureIfStale(*unit);
    EXPECT_TRUE(core.shown.empty());
    EXPECT_TRUE(MUGraphicMeasure::graphicSettings(*unit)->value().isUnset());
}

TEST_F(MUSizeOfferTest, AGraphicWithoutGeometryOffersNothing) {
    graphic()->removeAllChildren();
    bool yes = true;
    // With nothing to measure, the offer succeeds with the flag off, so its caller can go on.
    // Adopting was told to take a size and cannot, so it returns a text.
    EXPECT_TRUE(MUSizeOffer::offerGraphicSizeAsMUSize(*unit, part, yes));
    EXPECT_FALSE(yes);
    EXPECT_NE(MUSizeOffer::adoptGraphicSizeAsMUSize(*unit), std::nullopt);
    EXPECT_TRUE(core.shown.empty());
    EXPECT_TRUE(core.set.empty());
    EXPECT_EQ(unitSize(), newClassSize);
}

} // namespace
