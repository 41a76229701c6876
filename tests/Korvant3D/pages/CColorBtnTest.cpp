// The colour picker of the 3D pages: its popup with the palette, the recent colours and "More
// Colors...", what a pick shows, reports and tells the page, and what a loaded colour leaves.
#include "Korvant3D/pages/CColorBtn.h"

#include "Korvant3D/pages/RecentColors.h"
#include "KorvantUI/framework/ColorSwatchGrid.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The recent colours are one list for the whole program, so they are emptied before each test and
// again after it. Otherwise a pick in one test would add a swatch to the popup of the next.
class CColorBtnTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        RecentColors::program().clear();
    }
    void TearDown() override { RecentColors::program().clear(); }
};

// Finds the item by its exact text; null means the popup has none.
QAction* moreColorsItem(const QMenu& popup) {
    for (QAction* item : popup.actions())
        if (item->text() == QString("More Colors..."))
            return item;
    return nullptr;
}

QColor faceColour(CColorBtn& button) {
    // Reads the pixel in the middle of the rendered button, away from its border. Tests that use
    // it give the button a size first.
    const QImage face = button.grab().toImage();
    return face.pixelColor(face.width() / 2, face.height() / 2);
}

// Opens the popup and picks a swatch of the grid, as a user would.
void pick(CColorBtn& button, ColorSwatchGrid* (CColorBtn::*grid)() const, int index) {
    // The grid is passed as a getter and asked for after this click, since it belongs to the popup
    // that the click opens. A failed ASSERT leaves just this helper, and the calling test goes on.
    button.click();
    ASSERT_TRUE(button.popup()->isVisible());
    ColorSwatchGrid* swatches = (button.*grid)();
    ASSERT_NE(swatches, nullptr);
    ASSERT_LT(index, swatches->count());
    swatches->swatch(index)->click();
    EXPECT_FALSE(button.popup()->isVisible());
}

TEST_F(CColorBtnTest, StartsBlackWithThePaletteTenToARowAndMoreColors) {
    CColorBtn button;
    button.resize(40, 24);
    EXPECT_EQ(button.GetColor(), 0u);
    EXPECT_EQ(button.reportedColor(), 0u);
    EXPECT_FALSE(button.isChanged());
    EXPECT_EQ(faceColour(button), QColor(Qt::black));

    button.OnShowColorPopup();
    ASSERT_NE(button.paletteGrid(), nullptr);
    // Twenty swatches at ten to a row make two rows, so index 13 is the fourth swatch of the
    // second row.
    EXPECT_EQ(button.paletteGrid()->count(), 20);
    EXPECT_EQ(button.recentGrid(), nullptr) << "no recent colours yet";
    // The title belongs to the recent colours and is left out together with their grid.
    EXPECT_TRUE(button.popup()->findChildren<QLabel*>().isEmpty());
    QAction* more = moreColorsItem(*button.popup());
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isEnabled());
    button.popup()->close();
}

TEST_F(CColorBtnTest, MoreColorsPicksAnyColourFromTheColourDialogStartingAtTheButtons) {
    CColorBtn button;
    button.loadColor(0x204060);
    button.OnShowColorPopup();
    QColor started;
    // Queued before the trigger below, because that call blocks in the dialog's own event loop
    // until the dialog closes. The timer fires inside that loop, reads the starting colour, sets
    // another and accepts.
    QTimer::singleShot(0, [&started] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no colour dialog shows";
        started = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    moreColorsItem(*button.popup())->trigger();
    // Colours are numbers with red in the low byte: 0x204060 is red 0x60, green 0x40, blue 0x20.
    // On the way back, red 0x12, green 0x34 and blue 0x56 become 0x563412.
    EXPECT_EQ(started, QColor(0x60, 0x40, 0x20));
    EXPECT_EQ(button.GetColor(), 0x563412u);
    EXPECT_EQ(button.reportedColor(), 0x563412u);
    EXPECT_TRUE(button.isChanged());
    EXPECT_EQ(RecentColors::program().colours(), (std::list<std::uint32_t>{0x563412}));
}

TEST_F(CColorBtnTest, APickIsShownReportedAndToldToThePageWithTheControlId) {
    // Added before the popup opens, so there is a recent grid to pick from.
    RecentColors::program().add(0x336699);
    CColorBtn button;
    button.resize(40, 24);
    DialogTemplates::setControlId(button, 1234);
    std::vector<int> told;
    QObject::connect(&button, &CColorBtn::colorUpdated, [&told](int id) { told.push_back(id); });
    button.loadColor(0x00FF00);
    EXPECT_TRUE(told.empty()) << "a loaded colour is no pick";

    pick(button, &CColorBtn::recentGrid, 0);
    EXPECT_EQ(button.GetColor(), 0x336699u);
    EXPECT_EQ(button.reportedColor(), 0x336699u);
    EXPECT_TRUE(button.isChanged());
    EXPECT_EQ(faceColour(button), QColor(0x99, 0x66, 0x33));
    // One entry proves that the pick was told once and the load not at all.
    EXPECT_EQ(told, std::vector<int>{1234});
}

// A pick sets the flag when it differs from the reported colour and then becomes the reported
// colour itself. So red after a loaded red is no change, blue is one, and blue again after the
// flag is cleared is none. A pick that changes nothing doesn't clear a flag already set.
TEST_F(CColorBtnTest, PickingTheReportedColourAgainIsNoChange) {
    CColorBtn button;
    button.loadColor(0x0000FF);
    pick(button, &CColorBtn::paletteGrid, 13); // red, the loaded colour
    EXPECT_FALSE(button.isChanged());
    pick(button, &CColorBtn::paletteGrid, 16); // blue
    EXPECT_TRUE(button.isChanged());
    button.clearChanged();
    pick(button, &CColorBtn::paletteGrid, 16);
    EXPECT_FALSE(button.isChanged());
    button.UpdateColor(0x0000FF);
    EXPECT_TRUE(button.isChanged()) << "changed stays until the page clears it";
    button.UpdateColor(0x0000FF);
    EXPECT_TRUE(button.isChanged());
}

TEST_F(CColorBtnTest, PicksOutsideThePaletteShowUnderRecentlyUsedColors) {
    CColorBtn button;
    // A palette colour never enters the recent list, which is why three picks leave two swatches.
    button.UpdateColor(0x00FF00); // green, of the palette
    button.UpdateColor(0x102030);
    button.UpdateColor(0x405060);
    button.OnShowColorPopup();
    ASSERT_NE(button.recentGrid(), nullptr);
    EXPECT_EQ(button.recentGrid()->count(), 2);
    const QList<QLabel*> titles = button.popup()->findChildren<QLabel*>();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.front()->text(), QString("Recently used colors"));
    // Closed first, because pick opens the popup with a click of its own.
    button.popup()->close();

    // Newest first: the first recent swatch is the last colour picked.
    pick(button, &CColorBtn::recentGrid, 0);
    EXPECT_EQ(button.GetColor(), 0x405060u);
    // Picking a colour already in the list adds no second entry.
    EXPECT_EQ(RecentColors::program().colours(), (std::list<std::uint32_t>{0x405060, 0x102030}));
}

// Three ways to set a colour: UpdateColor acts as a pick, with change flag and recent entry;
// loadColor sets the shown and the reported colour and clears the flag; SetColor alters just what
// is shown. The recent list at the end holds the one pick.
TEST_F(CColorBtnTest, ALoadedColourIsShownAndReportedUnchanged) {
    CColorBtn button;
    button.resize(40, 24);
    button.UpdateColor(0x123456);
    ASSERT_TRUE(button.isChanged());
    button.loadColor(0x8040C0);
    EXPECT_EQ(button.GetColor(), 0x8040C0u);
    EXPECT_EQ(button.reportedColor(), 0x8040C0u);
    EXPECT_FALSE(button.isChanged());
    EXPECT_EQ(faceColour(button), QColor(0xC0, 0x40, 0x80));
    button.SetColor(0x000080);
    EXPECT_EQ(button.reportedColor(), 0x8040C0u) << "a colour only shown is not reported";
    EXPECT_EQ(RecentColors::program().colours(), (std::list<std::uint32_t>{0x123456}));
}

} // namespace
