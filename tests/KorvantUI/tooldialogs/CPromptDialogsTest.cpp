// The prompt dialogs: the prompt grows with its text and what lies below follows it; what the
// user typed or chose comes back on OK; the class-name question opens in the mode its flags
// allow and cuts the new name to the caller's buffer.
#include "KorvantUI/tooldialogs/CNeuerNameDialog.h"
#include "KorvantUI/tooldialogs/CPromptChoiceDialog.h"
#include "KorvantUI/tooldialogs/CPromptDialog.h"
#include "KorvantUI/tooldialogs/CPromptListDialog.h"
#include "KorvantUI/tooldialogs/PromptLayout.h"
#include "platform/ui/UiApplication.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The widget's top edge and the bottom edge of the one above it are `gap` apart.
int gapBelow(const QWidget& above, const QWidget& below) {
    return below.y() - (above.geometry().bottom() + 1);
}

TEST(CPromptDialog, ALongPromptMakesThePromptTallerAndTheInputAndOkFollow) {
    ASSERT_TRUE(UiApplication::ensure());
    struct Shown {
        int promptHeight, inputTop, okTop, windowHeight;
    };
    auto shownFor = [](const std::u16string& prompt) {
        CPromptDialog dialog;
        dialog.prompt = prompt;
        Shown shown{};
        QTimer::singleShot(0, [&] {
            QWidget& input = dialog.inputControl();
            QWidget& ok = *dialog.control(CPromptDialog::okId);
            EXPECT_EQ(gapBelow(dialog.promptControl(), input), PromptLayout::gap);
            EXPECT_EQ(gapBelow(input, ok), PromptLayout::gap);
            EXPECT_EQ(dialog.height() - (ok.geometry().bottom() + 1), PromptLayout::gap);
            shown = {dialog.promptControl().height(), input.y(), ok.y(), dialog.height()};
            dialog.reject();
        });
        dialog.DoModal();
        return shown;
    };
    const Shown one = shownFor(u"Name?");
    std::u16string many;
    for (int line = 0; line < 12; ++line)
        many += u"A line of the prompt that the dialog shows\r\n";
    const Shown tall = shownFor(many);
    EXPECT_GT(tall.promptHeight, 4 * one.promptHeight);
    EXPECT_EQ(tall.inputTop - one.inputTop, tall.promptHeight - one.promptHeight);
    EXPECT_EQ(tall.okTop - one.okTop, tall.promptHeight - one.promptHeight);
    EXPECT_EQ(tall.windowHeight - one.windowHeight, tall.promptHeight - one.promptHeight);
}

TEST(CPromptDialog, OkAnswersTheTypedTextUnderTheTitleAndEscapeKeepsNone) {
    ASSERT_TRUE(UiApplication::ensure());
    CPromptDialog dialog;
    dialog.title = u"Order";
    dialog.prompt = u"Name?\r\nGrüße";
    dialog.input = u"first";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Order");
        EXPECT_EQ(dialog.promptControl().toPlainText(), QString::fromUtf8("Name?\nGrüße"));
        EXPECT_TRUE(dialog.promptControl().isReadOnly());
        EXPECT_EQ(dialog.inputControl().text(), "first");
        EXPECT_EQ(dialog.focusWidget(), &dialog.inputControl());
        dialog.inputControl().setText(QString::fromUtf8("Bär"));
        QTest::mouseClick(static_cast<QPushButton*>(dialog.control(CPromptDialog::okId)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.input, u"Bär");

    CPromptDialog cancelled;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(cancelled.windowTitle(), "Quandrel Korvant");
        cancelled.inputControl().setText("typed");
        QTest::keyClick(&cancelled.inputControl(), Qt::Key_Escape);
    });
    EXPECT_EQ(cancelled.DoModal(), QDialog::Rejected);
    EXPECT_EQ(cancelled.input, u"");
}

TEST(CPromptListDialog, TheDisableFlagGreysOkAndOneSelectionAnswersItsRow) {
    ASSERT_TRUE(UiApplication::ensure());
    CPromptListDialog greyed(nullptr, nullptr);
    greyed.disableOk = true;
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(greyed.control(CPromptListDialog::okId)->isEnabled());
        EXPECT_EQ(greyed.listControl().selectionMode(), QAbstractItemView::SingleSelection);
        greyed.reject();
    });
    greyed.DoModal();

    CPromptListDialog dialog(nullptr, nullptr);
    dialog.prompt = u"Pick";
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog.control(CPromptListDialog::okId)->isEnabled());
        EXPECT_EQ(gapBelow(dialog.promptControl(), dialog.listControl()), PromptLayout::gap);
        dialog.listControl().addItems({"a", "b", "c"});
        dialog.listControl().item(2)->setSelected(true);
        QTest::mouseClick(static_cast<QPushButton*>(dialog.control(CPromptListDialog::okId)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.selection, 3);

    CPromptListDialog none(nullptr, nullptr);
    QTimer::singleShot(0, [&] {
        none.listControl().addItems({"a", "b"});
        QTest::mouseClick(static_cast<QPushButton*>(none.control(CPromptListDialog::okId)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(none.DoModal(), QDialog::Accepted);
    EXPECT_EQ(none.selection, 0);
}

TEST(CPromptChoiceDialog, TheTextsAreOfferedWithTheFirstChosenAndOkAnswersTheIndex) {
    ASSERT_TRUE(UiApplication::ensure());
    const char16_t* const texts[] = {u"Pick", u"Place", u"Load", nullptr};
    CPromptChoiceDialog dialog(nullptr, texts);
    dialog.prompt = u"Operation?";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Dialog");
        QComboBox& choice = dialog.choiceControl();
        ASSERT_EQ(choice.count(), 3);
        EXPECT_EQ(choice.currentIndex(), 0);
        EXPECT_EQ(choice.itemText(2), "Load");
        EXPECT_EQ(gapBelow(dialog.promptControl(), choice), PromptLayout::gap);
        choice.setCurrentIndex(2);
        QTest::mouseClick(static_cast<QPushButton*>(dialog.control(CPromptChoiceDialog::okId)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.selected, 2);
}

class CNeuerNameDialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }

    // Opens the dialog, lets `act` work on it while it shows, and runs it to its end.
    int run(CNeuerNameDialog& dialog, const std::function<void(CNeuerNameDialog&)>& act) {
        QTimer::singleShot(0, [&] { act(dialog); });
        return dialog.DoModal();
    }

    char name[50] = "Station1";
};

TEST_F(CNeuerNameDialogTest, ItOpensInTheModeItsFlagsAllow) {
    struct Case {
        bool replaceAllowed, updateOffered, movingUnits;
        int checked;
        const char* allText;
        bool nameEnabled, updateVisible;
    };
    const Case cases[] = {
        {true, false, false, CNeuerNameDialog::replaceId, "Replace All", false, false},
        {false, false, false, CNeuerNameDialog::renameId, "Rename All", true, false},
        {true, true, true, CNeuerNameDialog::replaceId, "Replace All", false, true},
    };
    for (const Case& c : cases) {
        CNeuerNameDialog dialog(nullptr, u"Station", name, sizeof name);
        dialog.replaceAllowed = c.replaceAllowed;
        dialog.updateOffered = c.updateOffered;
        dialog.movingUnitClass = c.movingUnits;
        run(dialog, [&](CNeuerNameDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "Replace or Rename Class");
            EXPECT_EQ(static_cast<QLabel*>(shown.control(CNeuerNameDialog::existingNameId))->text(),
                      "Station");
            EXPECT_EQ(shown.newNameControl().text(), "Station1");
            EXPECT_TRUE(shown.radio(c.checked).isChecked()) << c.checked;
            EXPECT_EQ(shown.radio(CNeuerNameDialog::replaceId).isEnabled(), c.replaceAllowed);
            EXPECT_EQ(shown.allButton().text(), c.allText);
            EXPECT_EQ(shown.newNameControl().isEnabled(), c.nameEnabled);
            EXPECT_EQ(shown.radio(CNeuerNameDialog::updateId).isVisible(), c.updateVisible);
            const bool told = shown.radio(CNeuerNameDialog::replaceId)
                                  .text()
                                  .endsWith(" (this will delete the instances of the replaced "
                                            "MU class)");
            EXPECT_EQ(told, c.movingUnits);
            EXPECT_EQ(shown.radio(CNeuerNameDialog::updateId).text().endsWith("MU class)"),
                      c.movingUnits);
            shown.reject();
        });
    }
}

TEST_F(CNeuerNameDialogTest, EachChoiceNamesItsAllButtonAndOkAnswersItsDecision) {
    struct Case {
        int radio;
        const char* allText;
        bool nameEnabled;
        CNeuerNameDialog::Decision decision;
    };
    const Case cases[] = {
        {CNeuerNameDialog::renameId, "Rename All", true, CNeuerNameDialog::rename},
        {CNeuerNameDialog::updateId, "Update All", false, CNeuerNameDialog::update},
        {CNeuerNameDialog::replaceId, "Replace All", false, CNeuerNameDialog::replace},
    };
    for (const Case& c : cases) {
        CNeuerNameDialog dialog(nullptr, u"Station", name, sizeof name);
        dialog.replaceAllowed = true;
        dialog.updateOffered = true;
        const int result = run(dialog, [&](CNeuerNameDialog& shown) {
            shown.radio(CNeuerNameDialog::renameId).setChecked(true);
            shown.radio(c.radio).setChecked(true);
            EXPECT_EQ(shown.allButton().text(), c.allText);
            EXPECT_EQ(shown.newNameControl().isEnabled(), c.nameEnabled);
            QTest::mouseClick(static_cast<QPushButton*>(shown.control(CNeuerNameDialog::okId)),
                              Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.decision, c.decision);
        EXPECT_FALSE(dialog.applyToAll);
    }
}

TEST_F(CNeuerNameDialogTest, TheAllButtonAppliesToAllAndTheNameIsCutToTheBufferInWholeCharacters) {
    char small[6] = "Sta";
    CNeuerNameDialog dialog(nullptr, u"Station", small, sizeof small);
    const int result = run(dialog, [](CNeuerNameDialog& shown) {
        // Two bytes a character: five bytes hold two of them and no half of a third.
        shown.newNameControl().setText(QString::fromUtf8("ÄÖÜß"));
        QTest::mouseClick(&shown.allButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.applyToAll);
    EXPECT_EQ(dialog.decision, CNeuerNameDialog::rename);
    EXPECT_STREQ(small, "ÄÖ");

    char roomy[50] = "X";
    CNeuerNameDialog kept(nullptr, u"Station", roomy, sizeof roomy);
    run(kept, [](CNeuerNameDialog& shown) {
        shown.newNameControl().setText("Station2");
        QTest::mouseClick(static_cast<QPushButton*>(shown.control(CNeuerNameDialog::okId)),
                          Qt::LeftButton);
    });
    EXPECT_STREQ(roomy, "Station2");

    char untouched[50] = "Station1";
    CNeuerNameDialog cancelled(nullptr, u"Station", untouched, sizeof untouched);
    run(cancelled, [](CNeuerNameDialog& shown) {
        shown.newNameControl().setText("Other");
        shown.reject();
    });
    EXPECT_STREQ(untouched, "Station1");
}

} // namespace
