// Message keys through the table into German or English texts, formatted safely, and the dates
// in the user's language.
#include "gantt/MessageTexts.h"

#include "gantt/GanttStrings.h"
#include "gantt/MessageTable.h"
#include "platform/ui/MessageBoxWindow.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gantt {
namespace {

class MessageTextsTest : public testing::Test {
protected:
    void TearDown() override { MessageTexts::setMessageColumn(MessageTexts::german); }
};

struct MessageCase {
    const char* key;
    const char* german;
    const char* english;
};

TEST_F(MessageTextsTest, KeysGiveTheTextOfTheMessageColumn) {
    const MessageCase cases[] = {
        {"Zeile", "Zeile:", "Line:"},
        {"Nr.", "Nr.", "No."},
        {"", "ungültige Anforderung", "invalid request"},
        {"please_wait", "Bitte warten...", "Please wait..."},
        {"Unzulässige Layer-Nr %d in Zeile %d\n", "Unzulässige Schicht-Nr %d in Zeile %d\n",
         "Invalid layer-no. %d in line %d\n"},
        {"dunklesGrün", "Dunkles Grün", "Dark green"},
    };
    for (const MessageCase& c : cases) {
        MessageTexts::setMessageColumn(MessageTexts::german);
        EXPECT_EQ(MessageTexts::messageText(c.key), c.german) << c.key;
        MessageTexts::setMessageColumn(MessageTexts::english);
        EXPECT_EQ(MessageTexts::messageText(c.key), c.english) << c.key;
    }
}

TEST_F(MessageTextsTest, TheArgumentsFillTheFormat) {
    MessageTexts::setMessageColumn(MessageTexts::english);
    EXPECT_EQ(MessageTexts::messageText("Es ist ein Fehler aufgetreten mit der Nummer %d, %s",
                                        {230LL, std::string_view("no room")}),
              "Error occured with number 230, no room");
    EXPECT_EQ(MessageTexts::messageText("Lade Datei: %S", {std::string_view("/tmp/a.gnt")}),
              "Reading file: /tmp/a.gnt");
    MessageTexts::setMessageColumn(MessageTexts::german);
    EXPECT_EQ(MessageTexts::messageText("Zu wenig Spalten in Zeile %d", {12LL}),
              "Zu wenig Spalten in Zeile 12");
}

TEST_F(MessageTextsTest, AnUnknownKeyIsShownUnchangedAndReported) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageTexts::messageText("abc %d", {5LL}), "abc %d");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "convertMessage: unbekannter Key \"abc %d\"\n");
}

TEST(MessageFormat, AMissingOrMismatchedArgumentIsWrittenAsItStands) {
    EXPECT_EQ(formatMessage("%d and %s", {}), "%d and %s");
    EXPECT_EQ(formatMessage("%d and %s", {std::string_view("x")}), "%d and %s");
    EXPECT_EQ(formatMessage("%5.1f|%-4d|%%|%03u", {2.25, 7LL, 9LL}), "  2.2|7   |%|009");
    EXPECT_EQ(formatMessage("%n%p", {1LL, 2LL}), "%n%p");
    EXPECT_EQ(formatMessage("100%", {}), "100%");
    const std::string longText(5000, 'y');
    EXPECT_EQ(formatMessage("<%s>", {std::string_view(longText)}), "<" + longText + ">");
}

TEST(MessageTable, KeysAreUniqueAndEveryRowHasAnEnglishText) {
    std::set<std::string> keys;
    for (const MessageRow& row : messageTable()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_NE(row.english, nullptr);
    }
    EXPECT_EQ(std::string(messageTable().front().key), "");
}

TEST_F(MessageTextsTest, BoxesShowTheConvertedTextWithTheirCaption) {
    MessageTexts::setMessageColumn(MessageTexts::english);
    ScreenPresumed answered;
    QString caption, text;
    whenBoxShows([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        box.accept();
    });
    EXPECT_EQ(MessageTexts::showConvertedMessage("Zu wenig Spalten in Zeile %d", {4LL}),
              MessageBoxWindow::idOk);
    EXPECT_EQ(caption, QString::fromUtf8(GanttStrings::applicationTitle));
    EXPECT_EQ(text, QStringLiteral("Missing columns in row 4"));

    whenBoxShows([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        press(box, QStringLiteral("No"));
    });
    EXPECT_EQ(MessageTexts::askConvertedMessage("Chart \xC3\xBC", MessageBoxWindow::yesNo,
                                                "Projekt sichern?"),
              MessageBoxWindow::idNo);
    EXPECT_EQ(caption, QStringLiteral("Chart ü"));
    EXPECT_EQ(text, QStringLiteral("Save Project?"));
}

TEST_F(MessageTextsTest, DatesAreYearMonthDayInEnglish) {
    MessageTexts::setMessageColumn(MessageTexts::english);
    EXPECT_EQ(MessageTexts::localDateText("5.3.2001"), "2001/03/05");
    EXPECT_EQ(MessageTexts::localDateText("not a date"), "not a date");
    MessageTexts::setMessageColumn(MessageTexts::german);
    EXPECT_EQ(MessageTexts::localDateText("5.3.2001"), "5.3.2001");
}

} // namespace
} // namespace gantt
