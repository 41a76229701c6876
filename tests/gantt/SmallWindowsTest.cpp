// The tooltip, the progress window and the text-input dialog, offscreen.
#include "gantt/InsertDialog.h"
#include "gantt/MessageTexts.h"
#include "gantt/ProgressWindow.h"
#include "gantt/TooltipWindow.h"
#include "platform/ui/UiApplication.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace gantt {
namespace {

void application() {
    ASSERT_TRUE(UiApplication::ensure());
}

std::u16string u16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

TEST(ProgressWindowText, ALongTailKeepsItsEndsAndTheHeadStaysWhole) {
    const std::string path(100, 'p');
    const std::u16string shown = ProgressWindow::shortened(u16("Lade Datei: " + path));
    EXPECT_EQ(shown, u16("Lade Datei: " + path.substr(0, 39)) + u'\u2026' + u16(path.substr(60)));

    const std::string eighty(80, 'e');
    EXPECT_EQ(ProgressWindow::shortened(u16("a:" + eighty)), u16("a:" + eighty));
    const std::u16string cut = ProgressWindow::shortened(u16("a:" + eighty + "f"));
    EXPECT_EQ(cut.size(), 2u + 39 + 1 + 40);
    // Without a colon the leading white space goes and there is no head.
    EXPECT_EQ(ProgressWindow::shortened(u" \t plain text"), u"plain text");
    EXPECT_EQ(ProgressWindow::shortened(u"x:   y"), u"x:   y");
}

TEST(ProgressWindowShown, AnEmptyTextSaysPleaseWaitInTheUsersLanguage) {
    application();
    ProgressWindow window;
    MessageTexts::setMessageColumn(MessageTexts::english);
    window.open("");
    EXPECT_EQ(window.shownText(), QStringLiteral("Please wait..."));
    MessageTexts::setMessageColumn(MessageTexts::german);
    window.open("");
    EXPECT_EQ(window.shownText(), QStringLiteral("Bitte warten..."));
    window.setPosition(40);
    EXPECT_EQ(window.position(), 40);
    window.close();
    EXPECT_FALSE(window.isOpen());
    window.setPosition(50); // closed: nothing happens
    EXPECT_EQ(window.position(), 0);
}

TEST(ProgressWindowShown, AWideTextWidensTheWindowAndAShortOneKeepsItsSize) {
    application();
    ProgressWindow window;
    window.open("short");
    const int usualWidth = window.dialog()->width();
    window.open("Schreibe Datei: " + std::string(80, 'W'));
    EXPECT_GT(window.dialog()->width(), usualWidth);
    window.open("short again");
    EXPECT_EQ(window.dialog()->width(), usualWidth);
}

TEST(TooltipWindowTool, TheTextIsAskedForWhileTheTooltipIsOn) {
    application();
    QWidget view;
    int asked = 0;
    TooltipWindow& tooltip = TooltipWindow::tooltipWindow();
    EXPECT_EQ(&tooltip, &TooltipWindow::tooltipWindow());
    tooltip.activate(true);
    tooltip.addTool(&view, &asked, [&] {
        ++asked;
        return std::string("Press\nA-1\n");
    });
    EXPECT_FALSE(tooltip.active()); // a new tool starts with the tooltip off
    // Its tips show also while its window is not the active one.
    EXPECT_TRUE(view.testAttribute(Qt::WA_AlwaysShowToolTips));
    EXPECT_TRUE(tooltip.tipText(&view).isEmpty());
    tooltip.activate(true);
    EXPECT_EQ(tooltip.tipText(&view), QStringLiteral("Press\nA-1\n"));
    EXPECT_EQ(asked, 1);
    tooltip.removeTool(&view, &asked);
    EXPECT_FALSE(tooltip.hasTool(&view));
    EXPECT_TRUE(tooltip.tipText(&view).isEmpty());
    tooltip.activate(false);
}

TEST(InsertDialogRun, OkTakesTheEnteredTextAndCancelKeepsTheInitialOne) {
    application();
    InsertDialog dialog(QStringLiteral("Ressource einfügen"), QStringLiteral("Item:"),
                        QStringLiteral("start"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ressource einfügen"));
    EXPECT_EQ(dialog.promptLabel()->text(), QStringLiteral("Item:"));
    EXPECT_EQ(dialog.field()->text(), QStringLiteral("start"));
    QTimer::singleShot(0, &dialog, [&] {
        dialog.field()->setText(QStringLiteral("Säge"));
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), u"Säge");

    InsertDialog cancelled(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("kept"));
    QTimer::singleShot(0, &cancelled, [&] {
        cancelled.field()->setText(QStringLiteral("typed"));
        cancelled.reject();
    });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_EQ(cancelled.text(), u"kept");
}

} // namespace
} // namespace gantt
