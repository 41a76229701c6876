// The "Curve" page of a line's dialog: filled from the line's curve with each value's inherit
// state, applied back to it (a value typed is held, one left to the class follows the class),
// with the values out of range left as they were; its "Segments" opens the table of the
// line's curve, whose Apply gives the line its segments.
#include "KorvantCore/graphics/ui/PolyCurvePage.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture opens dialogs the way a user does, by a double click on the block. Each block opened
// goes into `opened`, so that TearDown can close its dialog, and `dialog` holds the line dialog
// found last, the one that `apply` works on.
class PolyCurvePageTest : public ModelTest {
protected:
    void TearDown() override {
        // The dialogs are closed while their blocks still exist: `close` takes the block itself,
        // so this has to come before the base class's TearDown.
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        // No event loop runs here, so objects handed to `deleteLater` would stay until one did.
        // Sending the deferred deletions by hand frees them before the base class's TearDown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // A curve that keeps its own width rather than the line's.
    Line* addCurvedLine(const char* name) {
        auto* line = add<Line>(name);
        line->setCurveActive(true);
        // With this switch on, the page hides the row of the curve width, as the first test shows.
        // The tests that read or type a width need it off.
        line->curve()->setSwitch(PolyCurve::transferLengthToObject, false);
        return line;
    }
    Line* deriveFrom(Line& line, const char* name) {
        auto* derived = static_cast<Line*>(line.cloneObject(NwObj::modeDerive));
        place(derived, name);
        // The class's values are handed down once the clone has its place and name. Later changes
        // to the class's curve need the same call, as the test of the derived line shows.
        line.propagateToDerivatives();
        return derived;
    }
    // Returns null when the double click brings up no line dialog, so callers check the page
    // before they use it. The block is noted before the dialog is looked up, which lets TearDown
    // close whatever was opened.
    CPolyCurveAttr* open(Line& block) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        block.executeCommand(doubleClick);
        opened.push_back(&block);
        dialog = dynamic_cast<CLineDialog*>(ObjectDialogs::dialogOf(block));
        return dialog ? dialog->GetPolyCurveAttrPage() : nullptr;
    }
    // Needs an earlier successful `open`, because `dialog` is dereferenced. The function returns
    // void since a failing ASSERT_NE leaves it with a plain return; the calling test then carries
    // on.
    void apply() {
        auto* button = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(*dialog, CDefaultButtons::applyId));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // The old text is selected first, so the keys replace it instead of adding to it: "5" typed
    // over "1" gives "5", not "15". Real key events also make the field mark itself as changed,
    // which setting the text directly might not do.
    static void type(EditChCtrl& field, const char* text) {
        field.field().selectAll();
        QTest::keyClicks(&field.field(), text);
    }
    static std::string textOf(EditChCtrl& field) { return field.field().text().toStdString(); }

    CLineDialog* dialog = nullptr;
    // Blocks whose dialogs TearDown closes. The pointers own nothing, so a test must not destroy a
    // block that is listed here.
    std::vector<NwObj*> opened;
};

TEST_F(PolyCurvePageTest, ThePageShowsTheCurvesValuesAndWhichAreHeld) {
    Line* line = addCurvedLine("Line");
    PolyCurve& curve = *line->curve();
    curve.setCurveWidth(30);
    curve.setPenWidth(3);
    curve.setMidLine(4);
    curve.setAnimationDivider(15);
    curve.setColor(0x0000FF);
    curve.setPenColor(0x00FF00);
    curve.setBaseHeight(1.5);
    curve.setSwitch(PolyCurve::transparent, true);
    curve.setSwitch(PolyCurve::rotateMovables, false);
    // The order matters: this call marks every value as held, and the next line takes the mark off
    // the pen width alone. The other way round, the pen width would be held again.
    curve.setAllLocalFlags(true);
    curve.setLocal(PolyCurve::localPenWidth, false);
    CPolyCurveAttr* page = open(*line);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(textOf(page->curveWidth), "30");
    EXPECT_TRUE(page->curveWidth.GetChangeFlag());
    EXPECT_EQ(textOf(page->penWidth), "3");
    EXPECT_FALSE(page->penWidth.GetChangeFlag());
    EXPECT_EQ(textOf(page->baseHeight), "1.5");
    EXPECT_EQ(page->lengthUnit(), "m");
    // The list counts from 0 and the curve's value from 1, so a mid line of 4 is entry 3.
    EXPECT_EQ(page->midLine.GetCurSel(), 3);
    // A step beyond the list's ten shows as an entry of its own.
    EXPECT_EQ(page->animation.GetCount(), CPolyCurveAttr::animationEntries + 1);
    EXPECT_EQ(page->animation.list().currentText(), "15");
    EXPECT_EQ(ColorRef::fromQColor(page->color.colour()), 0x0000FFu);
    EXPECT_EQ(ColorRef::fromQColor(page->penColor.colour()), 0x00FF00u);
    // The two checks of an inherit box run in opposite senses: the change flag is true for a value
    // the line holds, while the box's check is true for one that follows the class.
    EXPECT_TRUE(page->colorInherit.GetChangeFlag());
    EXPECT_TRUE(page->transparent.GetCheckBox());
    EXPECT_FALSE(page->rotateMovables.GetCheckBox());
    EXPECT_FALSE(page->transferLength.GetCheckBox());
    EXPECT_TRUE(page->isCurveWidthShown());
    EXPECT_FALSE(page->segmentsInherit.GetCheck());

    // With the length going to the line its width is the line's: the curve width's row goes.
    curve.setSwitch(PolyCurve::transferLengthToObject, true);
    curve.setAnimationDivider(4);
    // The curve was changed directly while the dialog was open, so the fill action is sent to load
    // the page again from the curve.
    PolyCurvePage::onDialogEvent(*line, PolyCurvePage::actionFill, dialog);
    EXPECT_FALSE(page->isCurveWidthShown());
    EXPECT_TRUE(page->transferLength.GetCheckBox());
    // A step of 4 is one of the standard entries, so the extra entry made for 15 has to be gone
    // again, and the step is entry 3.
    EXPECT_EQ(page->animation.GetCount(), CPolyCurveAttr::animationEntries);
    EXPECT_EQ(page->animation.GetCurSel(), 3);
}

TEST_F(PolyCurvePageTest, AppliedValuesReachTheCurveHeldAndOutOfRangeOnesStay) {
    Line* line = addCurvedLine("Line");
    PolyCurve& curve = *line->curve();
    curve.setCurveWidth(20);
    curve.setPenWidth(1);
    CPolyCurveAttr* page = open(*line);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* width;
        const char* pen;
        const char* every;
        std::int16_t widthAfter;
        std::int16_t penAfter;
        std::int32_t everyAfter;
    };
    // The rows run in order on one curve, so each starts from what the row before left. Row two
    // has three values out of range (0, 101, 0) and must leave the 40, 5 and 7 of row one. Row
    // three shows that a pen width of 0 is allowed, and so is a step of 25, which lies beyond the
    // list's own entries.
    const Case cases[] = {
        {"40", "5", "7", 40, 5, 7},
        {"0", "101", "0", 40, 5, 7},
        {"12", "0", "25", 12, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        type(page->curveWidth, c.width);
        type(page->penWidth, c.pen);
        // The step is written into the list's edit field, since a value such as 25 has no entry
        // that could be selected.
        page->animation.list().setEditText(QString::fromUtf8(c.every));
        apply();
        EXPECT_EQ(curve.curveWidth(), c.widthAfter);
        EXPECT_EQ(curve.penWidth(), c.penAfter);
        EXPECT_EQ(curve.animationDivider(), c.everyAfter);
    }
    // Entry 5 stands for a mid line of 6, the same shift by one as when the page is filled.
    page->midLine.SetCurSel(5);
    page->transparent.SetCheckBox(true);
    page->color.WriteBox(ColorRef::toQColor(0x123456));
    type(page->baseHeight, "2.25");
    apply();
    EXPECT_EQ(curve.midLine(), 6);
    EXPECT_TRUE(curve.hasSwitch(PolyCurve::transparent));
    EXPECT_EQ(curve.color(), 0x123456u);
    EXPECT_DOUBLE_EQ(curve.baseHeight(), 2.25);
    for (PolyCurve::Flag mark :
         {PolyCurve::localCurveWidth, PolyCurve::localPenWidth, PolyCurve::localMidLine,
          PolyCurve::localBaseHeight, PolyCurve::localColor, PolyCurve::localSegments})
        EXPECT_TRUE(curve.isLocal(mark)) << mark;
}

// A derived line shows what it inherits; a value typed becomes its own, the others and the
// segments stay the class's and follow the class's later changes.
TEST_F(PolyCurvePageTest, ADerivedLineHoldsWhatIsTypedAndFollowsTheClassElsewhere) {
    Line* line = addCurvedLine("Line");
    line->curve()->setCurveWidth(26);
    line->curve()->setPenWidth(2);
    Line* derived = deriveFrom(*line, "Derived");
    PolyCurve& curve = *derived->curve();
    // The derived line has to start out sharing the class's segments, or the later checks that it
    // still shares them would prove nothing.
    ASSERT_TRUE(curve.sharesSegmentsWith(*line->curve()));
    CPolyCurveAttr* page = open(*derived);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page->curveWidth), "26");
    EXPECT_FALSE(page->curveWidth.GetChangeFlag());
    EXPECT_TRUE(page->segmentsInherit.GetCheck());
    EXPECT_TRUE(page->colorInherit.GetCheck());
    type(page->penWidth, "4");
    // Typing alone sets the change flag, before Apply; the flag then tells Apply to make the value
    // the line's own.
    EXPECT_TRUE(page->penWidth.GetChangeFlag());
    apply();
    EXPECT_EQ(curve.penWidth(), 4);
    EXPECT_TRUE(curve.isLocal(PolyCurve::localPenWidth));
    EXPECT_FALSE(curve.isLocal(PolyCurve::localCurveWidth));
    EXPECT_FALSE(curve.isLocal(PolyCurve::localSegments));
    EXPECT_TRUE(curve.sharesSegmentsWith(*line->curve()));
    // Both values change in the class, but one reaches the derived line: the width, still
    // inherited, goes from 26 to 50, while the pen width typed there stays 4 and does not become
    // 9.
    line->curve()->setCurveWidth(50);
    line->curve()->setPenWidth(9);
    line->propagateToDerivatives();
    EXPECT_EQ(curve.curveWidth(), 50);
    EXPECT_EQ(curve.penWidth(), 4);

    // Segments made its own, then given back to the class.
    page->segmentsInherit.SetCheck(false);
    apply();
    EXPECT_TRUE(curve.isLocal(PolyCurve::localSegments));
    EXPECT_FALSE(curve.sharesSegmentsWith(*line->curve()));
    page->segmentsInherit.SetCheck(true);
    // Clearing the flag gives the pen width back to the class. Apply must then fetch the class's
    // present value, 9, and not keep the typed 4 or return to the 2 shown at first.
    page->penWidth.SetChangeFlag(false);
    apply();
    EXPECT_TRUE(curve.sharesSegmentsWith(*line->curve()));
    EXPECT_EQ(curve.penWidth(), 9);
    EXPECT_FALSE(curve.isLocal(PolyCurve::localPenWidth));
}

// Without its curve the line is drawn as its icon: the page takes no input.
TEST_F(PolyCurvePageTest, ALineWithoutItsCurveHasThePageDisabled) {
    auto* line = add<Line>("Line");
    // A line whose curve is switched off has a null `curve()`, so filling the page and applying it
    // must both do without one.
    line->setCurveActive(false);
    CPolyCurveAttr* page = open(*line);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isEnabled());
    // Apply is clicked on the dialog although the page is disabled. It must not bring a curve into
    // being.
    apply();
    EXPECT_EQ(line->curve(), nullptr);
}

TEST_F(PolyCurvePageTest, SegmentsOpensTheTableOfTheLinesCurveWhoseApplyReachesTheLine) {
    Line* line = addCurvedLine("Line");
    // Two segments: a default one and one of length 4, the third number in the braces.
    line->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    CPolyCurveAttr* page = open(*line);
    ASSERT_NE(page, nullptr);
    page->segments.click();
    auto* table = dynamic_cast<CPolyCurveSegments*>(page->segmentsDialog.data());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->grid().IsEditable());
    // Two segments make three rows, because row 0 stands above them. Segment 1 is therefore in row
    // 2, the row read here and edited below.
    ASSERT_EQ(table->grid().GetRowCount(), 3);
    EXPECT_EQ(
        QString::fromStdWString(table->grid().GetItemText(2, PolyCurveSegmentRows::lengthColumn)),
        "4");
    // A second click brings the open table forward rather than opening another.
    page->segments.click();
    EXPECT_EQ(page->segmentsDialog.data(), table);

    // Ends a cell edit as the grid does when typing is finished. The new length is in the table at
    // this point and reaches the line with the table's own `apply`.
    table->grid().OnEndEditCell(2, PolyCurveSegmentRows::lengthColumn, L"6");
    table->apply();
    ASSERT_EQ(line->curve()->segments()->count(), 2);
    EXPECT_EQ((*line->curve()->segments())[1], (PolycurveSegment{0, 0, 6, 0}));
    EXPECT_EQ(page->segmentsDialog.data(), table) << "Apply keeps the table open";

    // Closing the table leaves its deletion to the event loop. The posted deletions are sent by
    // hand, and after that the page's pointer reads null.
    table->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->segmentsDialog.data(), nullptr);
}

TEST_F(PolyCurvePageTest, SegmentsOfTheClassAreShownNotEditedAndGoWithThePage) {
    Line* line = addCurvedLine("Line");
    line->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    CPolyCurveAttr* page = open(*line);
    ASSERT_NE(page, nullptr);
    // The box is checked but not applied: the table goes by what the page shows at the moment of
    // the click, so it opens for reading although the line's curve is unchanged.
    page->segmentsInherit.SetCheck(true);
    page->segments.click();
    // A guarded pointer of the test's own turns null when the table is destroyed, so the check
    // does not depend on the page clearing its pointer.
    QPointer<QDialog> table = page->segmentsDialog;
    ASSERT_NE(dynamic_cast<CPolyCurveSegments*>(table.data()), nullptr);
    EXPECT_FALSE(static_cast<CPolyCurveSegments*>(table.data())->grid().IsEditable());
    // The table is gone when this call returns, with no deferred deletions to send, unlike after
    // `reject` in the test before.
    page->CloseSegmentsDialog();
    EXPECT_EQ(table.data(), nullptr);
    EXPECT_EQ(page->segmentsDialog.data(), nullptr);
    // The page opens a new one afterwards.
    page->segments.click();
    EXPECT_NE(page->segmentsDialog.data(), nullptr);
}

} // namespace
