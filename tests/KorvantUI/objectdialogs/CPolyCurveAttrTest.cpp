// The "Curve" page: where a line's dialog shows it, that a model shown in 3D only has none, and
// that the curve width's row goes while the length goes to the object; segments handed
// back go to the dialog.
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the titles from left to right, so that one comparison checks which pages exist as well as
// their order.
std::vector<QString> tabTitlesOf(const QTabBar& tabs) {
    std::vector<QString> titles;
    for (int index = 0; index < tabs.count(); ++index)
        titles.push_back(tabs.tabText(index));
    return titles;
}

// The block supplies the link that each dialog is built on. The recording facade is installed in
// SetUp, before a test creates its dialog, so that what the dialog asks of the core reaches the
// facade.
class CPolyCurveAttrTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    RecordingFacade facade;
    OLObject block;
};

TEST_F(CPolyCurveAttrTest, ALinesDialogShowsTheCurvePageAfterStatisticsExceptIn3DOnly) {
    const struct {
        bool only3D;
        std::vector<QString> titles;
    } cases[] = {
        {false,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Curve", "Energy",
          "User-defined"}},
        {true,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Energy",
          "User-defined"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.only3D);
        // Has to be set before the dialog is built, because the tabs are read as CreateDlg()
        // leaves them.
        facade.only3D = c.only3D;
        CLineDialog dialog(block.getObjLink());
        ASSERT_EQ(dialog.CreateDlg(), 1);
        const QTabBar& tabs = *dialog.GetTabControl();
        EXPECT_EQ(tabTitlesOf(tabs), c.titles);
        CPolyCurveAttr* page = dialog.GetPolyCurveAttrPage();
        EXPECT_EQ(page != nullptr, !c.only3D);
        if (page) {
            // Counted from 0, tab 6 is "Curve" and tab 7 "Energy". These positions hold just while
            // the curve page exists: without it "Energy" moves up to 6, hence the check inside the
            // condition.
            EXPECT_EQ(tabs.tabTextColor(6), QColor(171, 130, 255));
            // The energy page keeps its colour after the curve page.
            EXPECT_EQ(tabs.tabTextColor(7), QColor(238, 238, 0));
        }
    }
}

TEST_F(CPolyCurveAttrTest, ThePageOffersTheMidLinesAndAnimationStepsAndHidesTheWidthOnRequest) {
    CLineDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CPolyCurveAttr* page = dialog.GetPolyCurveAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isCreated());
    std::vector<QString> styles;
    for (int i = 0; i < page->midLine.list().count(); ++i)
        styles.push_back(page->midLine.list().itemText(i));
    EXPECT_EQ(styles, (std::vector<QString>{"None", "Solid", "Dashed", "Dotted", "Dash-dot",
                                            "Dash-dot-dot"}));
    // Entry n reads n + 1: the first is "1" and entry 9 is "10". The count is asserted first
    // because the texts are then read by position. The list is editable, so a number outside it
    // can be typed.
    ASSERT_EQ(page->animation.list().count(), CPolyCurveAttr::animationEntries);
    EXPECT_EQ(page->animation.list().itemText(0), "1");
    EXPECT_EQ(page->animation.list().itemText(9), "10");
    EXPECT_TRUE(page->animation.list().isEditable());
    EXPECT_TRUE(page->isCurveWidthShown());
    page->showCurveWidth(false);
    EXPECT_FALSE(page->isCurveWidthShown());
    // The caption is a control of its own, found by its id. It has to go and come back together
    // with the field, or a label without a field would stay on the page. isHidden() tells the
    // control's own state, so the dialog need not be on the screen.
    const QWidget* caption =
        DialogTemplates::findControl(*page, CPolyCurveAttr::curveWidthCaptionId);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isHidden());
    page->showCurveWidth(true);
    EXPECT_TRUE(page->isCurveWidthShown());
    EXPECT_FALSE(caption->isHidden());
    page->showLengthUnit("ft");
    EXPECT_EQ(page->lengthUnit(), "ft");
}

TEST_F(CPolyCurveAttrTest, SegmentsHandedBackAreAppliedThenThePagesFilledAgain) {
    CLineDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CPolyCurveAttr* page = dialog.GetPolyCurveAttrPage();
    ASSERT_NE(page, nullptr);
    // The template holds a control that marks where the segments button belongs. The button must
    // be a child of the page and take over that geometry exactly; if the two had different
    // parents, equal rectangles would not mean the same place.
    const QWidget* place = DialogTemplates::findControl(*page, CPolyCurveAttr::segmentsId);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(page->segments.parentWidget(), page);
    EXPECT_EQ(page->segments.geometry(), place->geometry());
    EXPECT_EQ(page->segments.text(), "Segments");
    // Drops what creating the dialog sent, so that the comparison below sees the calls of
    // ApplySegmentsDialog() alone.
    facade.clearCalls();
    page->ApplySegmentsDialog();
    // Asks for the link that the dialog was built on, since the recorded calls are compared by
    // that very pointer.
    const ObjLink* link = block.getAlreadyCreatedObjLink();
    // The comparison covers number and order: exactly two calls, 2 first and -3 after it. A swap
    // or a further call fails the test.
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{{"InvokeAttribute", link, 2},
                                                                  {"InvokeAttribute", link, -3}}));
}

} // namespace
