// The colour button: its pop-up offers the core's icon colours beside the standard ones, a
// colour picked there is shown and makes an inherited attribute the object's own once, and
// an inherited colour is read while the inherit button is checked.
#include "KorvantUI/framework/CmyColorButton.h"

#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ColorSwatchGrid.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CmyColorButtonTest : public testing::Test {
protected:
    void SetUp() override {
        // Red lowest, as the core keeps them.
        facade.iconColours = {0x0000FF, 0x00FF00, 0xFF0000};
        facade.installInLibrary();
    }

    RecordingFacade facade;
};

TEST_F(CmyColorButtonTest, OffersTheCoresIconColoursAndMoreColours) {
    CmyColorButton button;
    EXPECT_EQ(button.colour(), QColor(Qt::black));
    EXPECT_EQ(button.documentColours(),
              (std::vector<QColor>{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}));
    ASSERT_NE(button.documentGrid(), nullptr);
    EXPECT_EQ(button.documentGrid()->count(), 3);
    std::vector<QString> texts;
    for (QAction* action : button.menu()->actions())
        texts.push_back(action->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QString("More Colors...")), texts.end());
}

TEST_F(CmyColorButtonTest, WithoutIconColoursThereIsNoIconRow) {
    facade.iconColours.clear();
    CmyColorButton button;
    EXPECT_EQ(button.documentGrid(), nullptr);
    EXPECT_GT(button.standardGrid()->count(), 0);
}

TEST_F(CmyColorButtonTest, APickedColourIsShownAndMakesTheValueOwnOnce) {
    CmyColorButton button;
    button.resize(40, 24);
    CInheritButton inherit;
    inherit.SetCheck(true);
    button.documentGrid()->swatch(1)->click();
    EXPECT_EQ(button.colour(), QColor(0, 255, 0));
    QImage face = button.grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(0, 255, 0));

    button.PickColorFromDialog(&inherit);
    EXPECT_TRUE(inherit.GetChangeFlag());
    inherit.SetCheck(true);
    button.PickColorFromDialog(&inherit);
    EXPECT_FALSE(inherit.GetChangeFlag()) << "no second change without a new pick";
}

struct ColourReadCase {
    bool withInherited;
    bool inheritChecked;
    QColor read;
    bool own;
};

class ColourReadTest : public CmyColorButtonTest,
                       public testing::WithParamInterface<ColourReadCase> {};

TEST_P(ColourReadTest, ReadsTheInheritedColourOnlyWhileInherited) {
    CmyColorButton button;
    button.WriteBox(QColor(10, 20, 30));
    CInheritButton inherit;
    inherit.SetCheck(GetParam().inheritChecked);
    QColor inherited(200, 100, 50);
    QColor read;
    EXPECT_EQ(button.ReadChBox2(read, GetParam().withInherited ? &inherited : nullptr, inherit),
              GetParam().own);
    EXPECT_EQ(read, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Reads, ColourReadTest,
                         testing::Values(ColourReadCase{true, true, QColor(200, 100, 50), false},
                                         ColourReadCase{true, false, QColor(10, 20, 30), true},
                                         ColourReadCase{false, true, QColor(10, 20, 30), true}));

} // namespace
