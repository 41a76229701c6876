// The graphic settings dialog: which controls each kind of graphic offers, how the fields come
// back from the controls (fill, arrow styles, the unchanged mark), and its reactions.
#include "KorvantUI/objectdialogs/CNwGraphicDisplay.h"

#include "KorvantUI/framework/CmyColorButton.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks how the graphic settings dialog carries values between its public fields and its
// controls. A test sets fields such as kind, weight and style, calls loadFields to fill and enable
// the controls, works them, and calls saveFields to read them back. The kind has to be set before
// loadFields, since it decides which controls are offered. Controls are reached by id, and a new
// dialog is built for each case.
class CNwGraphicDisplayTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    template <class T> T& control(CNwGraphicDisplay& dialog, int id) {
        T* found = dynamic_cast<T*>(dialog.control(id));
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // Which of the controls are enabled, in the order weight, style, filled, gradient, font
    // size, text, apply.
    std::vector<bool> enabled(CNwGraphicDisplay& dialog) {
        // The order of the ids must match the order of the states in the table of
        // EachKindOffersItsControls, as the vectors are compared position by position.
        std::vector<bool> states;
        for (const int id :
             {CNwGraphicDisplay::weightId, CNwGraphicDisplay::styleId, CNwGraphicDisplay::filledId,
              CNwGraphicDisplay::gradientId, CNwGraphicDisplay::fontSizeId,
              CNwGraphicDisplay::textId, CNwGraphicDisplay::applyId})
            states.push_back(dialog.control(id)->isEnabled());
        return states;
    }

    RecordingFacade facade;
};

TEST_F(CNwGraphicDisplayTest, EachKindOffersItsControls) {
    struct Case {
        int kind;
        int weight;
        int style;
        std::vector<bool> states;
    };
    // Weight and style shut each other out for a line: with both 0 both are open, weight 2 closes
    // the style and style 3 closes the weight. For a rectangle, weight -1 stands for filled, which
    // closes the weight and opens the gradient; weight 1 does the opposite. Apply is closed for
    // the defaults alone.
    const Case cases[] = {
        {CNwGraphicDisplay::defaultsKind, 0, 0, {true, true, false, false, true, false, false}},
        {CNwGraphicDisplay::severalKind, 0, 0, {false, false, false, false, false, false, true}},
        {CNwGraphicDisplay::textKind, 0, 0, {false, false, false, false, true, true, true}},
        {CNwGraphicDisplay::lineKind, 0, 0, {true, true, false, false, false, false, true}},
        {CNwGraphicDisplay::lineKind, 2, 0, {true, false, false, false, false, false, true}},
        {CNwGraphicDisplay::lineKind, 0, 3, {false, true, false, false, false, false, true}},
        {CNwGraphicDisplay::rectangleKind, 1, 0, {true, false, true, false, false, false, true}},
        {CNwGraphicDisplay::rectangleKind, -1, 0, {false, false, true, true, false, false, true}},
        {CNwGraphicDisplay::ellipseKind, 1, 0, {true, false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        CNwGraphicDisplay dialog(nullptr, c.kind == CNwGraphicDisplay::defaultsKind);
        dialog.kind = c.kind;
        dialog.weight = c.weight;
        dialog.style = c.style;
        dialog.loadFields();
        EXPECT_EQ(enabled(dialog), c.states) << "kind " << c.kind << " weight " << c.weight;
    }
}

TEST_F(CNwGraphicDisplayTest, TheCaptionSaysWhatIsEdited) {
    CNwGraphicDisplay defaults(nullptr, true);
    defaults.loadFields();
    EXPECT_EQ(defaults.windowTitle(), "Default Graphics Settings");
    CNwGraphicDisplay selected(nullptr, false);
    selected.kind = CNwGraphicDisplay::lineKind;
    selected.loadFields();
    EXPECT_EQ(selected.windowTitle(), "Settings of Selected Object(s)");
}

TEST_F(CNwGraphicDisplayTest, SeveralGraphicsWithoutChangesLeaveEverythingUnchanged) {
    CNwGraphicDisplay dialog(nullptr, false);
    dialog.kind = CNwGraphicDisplay::severalKind;
    dialog.layer = CNwGraphicDisplay::unchanged;
    // A real colour is loaded on purpose: with several graphics the button must show white all the
    // same, and saving must give the unchanged mark, not 0x123456.
    dialog.colour = 0x123456;
    dialog.loadFields();
    EXPECT_TRUE(control<QLineEdit>(dialog, CNwGraphicDisplay::weightId).text().isEmpty());
    EXPECT_EQ(control<CmyColorButton>(dialog, CNwGraphicDisplay::colorId).colour(),
              QColor(Qt::white));
    // Nothing was touched, so the empty weight field and the untouched colour button both come
    // back as the unchanged mark instead of 0 or white.
    dialog.saveFields();
    EXPECT_EQ(dialog.weight, CNwGraphicDisplay::unchanged);
    EXPECT_EQ(dialog.layer, CNwGraphicDisplay::unchanged);
    EXPECT_EQ(dialog.colour, CNwGraphicDisplay::unchanged);
    // Entering a value replaces the mark for that field, and a negative layer is a proper value:
    // "-12" is saved as -12.
    control<QLineEdit>(dialog, CNwGraphicDisplay::layerId).setText("-12");
    dialog.saveFields();
    EXPECT_EQ(dialog.layer, -12);
}

TEST_F(CNwGraphicDisplayTest, AFilledRectangleKeepsItsGradientAndUntickingFreesTheWeight) {
    CNwGraphicDisplay dialog(nullptr, false);
    dialog.kind = CNwGraphicDisplay::rectangleKind;
    dialog.weight = -1;
    dialog.gradient = 3;
    // Red sits in the lowest byte, so 0x0000FF is QColor(255, 0, 0). Read in the order of a QRgb
    // it would be blue.
    dialog.colour = 0x0000FF;
    dialog.loadFields();
    auto& filled = control<QCheckBox>(dialog, CNwGraphicDisplay::filledId);
    EXPECT_TRUE(filled.isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, CNwGraphicDisplay::gradientId).currentText(),
              "Left to Right");
    EXPECT_EQ(control<CmyColorButton>(dialog, CNwGraphicDisplay::colorId).colour(),
              QColor(255, 0, 0));
    // Saving without a change must keep the fill: weight stays -1 and gradient 3, although the
    // weight field is closed.
    dialog.saveFields();
    EXPECT_EQ(dialog.weight, -1);
    EXPECT_EQ(dialog.gradient, 3);
    EXPECT_EQ(dialog.colour, 0x0000FF);
    dialog.show();
    // click() runs the check box's reaction, which swaps the two controls at once, without another
    // loadFields.
    filled.click();
    EXPECT_FALSE(dialog.control(CNwGraphicDisplay::gradientId)->isEnabled());
    EXPECT_TRUE(dialog.control(CNwGraphicDisplay::weightId)->isEnabled());
    // The saved weight is 4, so the -1 that stood for the fill has not stayed in the field in
    // front of the typed digit.
    QTest::keyClicks(dialog.control(CNwGraphicDisplay::weightId), "4");
    dialog.saveFields();
    EXPECT_EQ(dialog.weight, 4);
    // Without a fill the gradient is given up: the 3 loaded above is saved as 0.
    EXPECT_EQ(dialog.gradient, 0);
}

TEST_F(CNwGraphicDisplayTest, ArrowStylesAndOddFontSizesSurviveASave) {
    struct Case {
        int style;
        int item;
    };
    // Styles from 0 up stand at their own index, as 0 and 4 show, and the negative ones follow
    // after 4: -1 is item 5 and -2 is item 6, that is 4 minus the style. Saving has to undo this,
    // or an arrow style would come back as 5 or 6.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{-1, 5}, Case{-2, 6}}) {
        CNwGraphicDisplay dialog(nullptr, false);
        dialog.kind = CNwGraphicDisplay::lineKind;
        dialog.style = c.style;
        dialog.loadFields();
        EXPECT_EQ(control<QComboBox>(dialog, CNwGraphicDisplay::styleId).currentIndex(), c.item);
        dialog.saveFields();
        EXPECT_EQ(dialog.style, c.style);
    }
    for (const int size : {8, 9, 14, 20}) {
        CNwGraphicDisplay dialog(nullptr, false);
        dialog.kind = CNwGraphicDisplay::textKind;
        dialog.fontSize = size;
        dialog.loadFields();
        auto& sizes = control<QComboBox>(dialog, CNwGraphicDisplay::fontSizeId);
        // The list has four sizes of its own, 8 and 14 among them. A size outside it, such as 9 or
        // 20, is added as a fifth entry so that it can be selected and saved unchanged.
        EXPECT_EQ(sizes.count(), size == 9 || size == 20 ? 5 : 4);
        EXPECT_EQ(sizes.currentText(), QString::number(size));
        dialog.saveFields();
        EXPECT_EQ(dialog.fontSize, size);
    }
}

TEST_F(CNwGraphicDisplayTest, ATextKeepsItsLineEnds) {
    CNwGraphicDisplay dialog(nullptr, false);
    dialog.kind = CNwGraphicDisplay::textKind;
    // The field holds CR LF, while QPlainTextEdit returns LF alone. Saving must put the CR back,
    // or merely opening and saving would alter the text.
    dialog.text = u"Hall\r\nWest";
    dialog.loadFields();
    EXPECT_EQ(control<QPlainTextEdit>(dialog, CNwGraphicDisplay::textId).toPlainText(),
              "Hall\nWest");
    dialog.saveFields();
    EXPECT_EQ(dialog.text, u"Hall\r\nWest");
}

TEST_F(CNwGraphicDisplayTest, TheWeightAndTheStyleOfALineExcludeEachOther) {
    CNwGraphicDisplay dialog(nullptr, false);
    dialog.kind = CNwGraphicDisplay::lineKind;
    dialog.loadFields();
    dialog.show();
    auto& weight = control<QLineEdit>(dialog, CNwGraphicDisplay::weightId);
    // With the old content selected, the typed 3 replaces it instead of being added to it.
    weight.selectAll();
    QTest::keyClicks(&weight, "3");
    EXPECT_FALSE(dialog.control(CNwGraphicDisplay::styleId)->isEnabled());
    // Neither the letter nor the minus sign gets in, so the text is still "3".
    QTest::keyClicks(&weight, "x-");
    EXPECT_EQ(weight.text(), "3") << "digits only";
}

TEST_F(CNwGraphicDisplayTest, TheDialogAsShown) {
    CNwGraphicDisplay dialog(nullptr, false);
    dialog.kind = CNwGraphicDisplay::rectangleKind;
    dialog.weight = -1;
    dialog.gradient = 1;
    dialog.layer = 2;
    dialog.colour = 0x00A000;
    dialog.loadFields();
    // The dialog is never shown here, so it is brought to its proper size before the image takes
    // its dimensions from it.
    dialog.adjustSize();
    QImage image(dialog.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; whatever the dialog does not paint would otherwise be
    // random.
    image.fill(Qt::white);
    dialog.render(&image);
    // QImage::save does not create folders and returns false when the folder is missing.
    QDir().mkpath("/tmp/vecdlg");
    EXPECT_TRUE(image.save("/tmp/vecdlg/graphic-settings.png"));
}

} // namespace
