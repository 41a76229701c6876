// The two forms of the OPC client objects' dialog: an OPC DA client's has the host name, "..."
// and the I/O statistics with their captions, an OPC UA client's neither host nor "..." and the
// OPC UA statistics. The server list of the "Attributes" page: "..." empties the list and asks
// the core for the servers; a filled list takes the server name's place, a choice becomes the
// object's own server name, a cancelled choice empties the list again. The OPC UA statistics
// page shows its values only while statistics are active.
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"

#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceIOStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Attr = CNwOPCInterfaceAttr;

// Tests the OPC client dialog in its classic and OPC UA forms, mainly the server list behind the
// "..." button. The fixture builds the dialog on a recording facade, and browse() lets that facade
// fill the list in the middle of the browse action, as the core would. The page then swaps the
// server name for the list, and choosing or pressing Escape swaps them back. Tests of the forms
// and of the I/O statistics page build their own objects and do not use the fixture.
class CNwOPCInterfaceAttrTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CNwOPCInterfaceDialog>(link.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = dialog->attributesPage();
        ASSERT_TRUE(page && page->createPage());
        page->browseServersButton()->show(); // as the core shows it where servers are browsed
        facade.clearCalls();
    }
    // "..." while the core finds the servers.
    void browse(const QStringList& servers) {
        // The handler stays in the facade after browse returns, so it holds its own copy of the
        // servers; a reference to the parameter would dangle. It fills the list for the browse
        // action alone.
        facade.onInvoke = [this, servers](ObjLink*, int code) {
            if (code == Attr::browseServers)
                page->serverList()->addItems(servers);
        };
        QTest::mouseClick(page->browseServersButton(), Qt::LeftButton);
    }

    RecordingFacade facade;
    OLObject link;
    // Declared after the facade and the link, so it is destroyed before both.
    std::unique_ptr<CNwOPCInterfaceDialog> dialog;
    Attr* page = nullptr;
};

TEST(CNwOPCInterfaceDialogForms, EachFormHasItsPagesAndFields) {
    RecordingFacade facade;
    facade.installInLibrary();
    for (const bool classic : {true, false}) {
        OLObject link;
        CNwOPCInterfaceDialog dialog(link.getObjLink());
        // The form has to be chosen before CreateDlg, which puts the pages together.
        dialog.classicOpc = classic;
        ASSERT_EQ(dialog.CreateDlg(), 1);
        dialog.show();
        ASSERT_EQ(dialog.GetPageCount(), 3) << classic;
        EXPECT_EQ(dialog.GetPage(0), dialog.attributesPage());
        CBasePropertyPage* statistics = dialog.GetPage(1);
        // The two pages have different types, so one branch is cast to the common base to give the
        // conditional a single type.
        EXPECT_EQ(statistics, classic ? static_cast<CBasePropertyPage*>(dialog.ioStatisticsPage())
                                      : dialog.statisticsPage());
        // The accessor of the page that the form lacks returns null, so callers must know the form
        // or test the pointer.
        EXPECT_EQ(classic ? dialog.statisticsPage() == nullptr
                          : dialog.ioStatisticsPage() == nullptr,
                  true)
            << "one statistics page only";
        EXPECT_EQ(dialog.GetPage(2), dialog.GetCustomAttrPage());
        Attr& page = *dialog.attributesPage();
        ASSERT_TRUE(page.isCreated());
        // isHidden tells whether the field itself was hidden, independent of its parents. The
        // classic form shows the host and "...", the other form hides both.
        EXPECT_EQ(page.hostName.isHidden(), !classic);
        EXPECT_EQ(page.browseServersButton()->isHidden(), !classic);
        EXPECT_FALSE(page.serverName.isHidden());
        // The list starts hidden in both forms, with the server name in its place.
        EXPECT_TRUE(page.serverList()->isHidden());
    }
}

TEST(CNwOPCInterfaceIOStatisticsPage, EachValueStandsBesideItsCaption) {
    using Statistics = CNwOPCInterfaceIOStatistics;
    // The page is created without a dialog or a facade, as only its layout is examined.
    Statistics page;
    ASSERT_TRUE(page.createPage());
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Communication Statistics"));
    struct Row {
        int id;
        const char* caption;
        bool seconds;
    };
    // The first three values are plain counts; the four times also need an "s" beside them.
    const std::vector<Row> rows = {
        {Statistics::valueChangesId, "Number of changed-value control calls:", false},
        {Statistics::readsId, "Number of getItemValue calls:", false},
        {Statistics::writesId, "Number of setItemValue calls:", false},
        {Statistics::singleWriteTimeId, "Time to set single item:", true},
        {Statistics::singleReadTimeId, "Time to get single item:", true},
        {Statistics::multipleWriteTimeId, "Time to set multiple items:", true},
        {Statistics::multipleReadTimeId, "Time to get multiple items:", true}};
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    // Counts the labels with the given text whose top edge is level with the value's, leaving out
    // the value itself. For "Time to get single item:" it must find one caption and one "s", for
    // "Number of getItemValue calls:" one caption and no "s". A caption that slips into another
    // row gives 0.
    const auto besideValue = [&labels](const QLabel& value, const QString& text) {
        return std::count_if(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label != &value && label->text() == text &&
                   label->geometry().top() == value.geometry().top();
        });
    };
    for (const Row& row : rows) {
        QLabel* value = page.value(row.id);
        ASSERT_NE(value, nullptr) << row.caption;
        EXPECT_EQ(besideValue(*value, QString::fromUtf8(row.caption)), 1) << row.caption;
        EXPECT_EQ(besideValue(*value, QStringLiteral("s")), row.seconds ? 1 : 0) << row.caption;
    }
}

TEST_F(CNwOPCInterfaceAttrTest, EachButtonSendsItsAction) {
    // The "..." button is not in this list because its click also changes the server list; the
    // tests below cover it.
    for (const auto& [id, action] :
         {std::pair{Attr::itemsId, Attr::items}, std::pair{Attr::importItemsId, Attr::importItems},
          std::pair{Attr::showValuesId, Attr::showValues}}) {
        facade.clearCalls();
        QTest::mouseClick(page->button(id), Qt::LeftButton);
        EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                      {"InvokeAttribute", dialog->getObjLink(), action}}))
            << action;
    }
}

TEST_F(CNwOPCInterfaceAttrTest, TheServerListIsHiddenUntilServersAreFound) {
    EXPECT_TRUE(page->serverList()->isHidden());
    // browse({}) adds nothing, so a count of 0 afterwards can only mean that the page removed this
    // entry itself.
    page->serverList()->addItem(QStringLiteral("stale"));
    browse({});
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"InvokeAttribute", dialog->getObjLink(), Attr::browseServers}}));
    // An empty answer must leave the server name on view; otherwise the user would face an empty
    // list.
    EXPECT_TRUE(page->serverList()->isHidden());
    EXPECT_EQ(page->serverList()->count(), 0) << "emptied before the core is asked";
    EXPECT_TRUE(page->serverName.isVisible());
}

TEST_F(CNwOPCInterfaceAttrTest, ChoosingAServerWritesItAsTheObjectsOwnServerName) {
    // The flag starts as inherited, so finding it set at the end shows that the choice made the
    // name the object's own.
    page->serverName.SetChangeFlag(false);
    browse({QStringLiteral("Vendor.Server.1"), QStringLiteral("Other.Server.2")});
    ASSERT_TRUE(page->serverList()->isVisible());
    EXPECT_TRUE(page->serverName.isHidden());
    page->serverList()->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
    // sends it itself. Index 1 is the second server, "Other.Server.2".
    Q_EMIT page->serverList()->activated(1);
    EXPECT_EQ(page->serverName.GetEditField(), u"Other.Server.2");
    EXPECT_TRUE(page->serverName.GetChangeFlag());
    EXPECT_TRUE(page->serverName.isVisible());
    EXPECT_TRUE(page->serverList()->isHidden());
}

TEST_F(CNwOPCInterfaceAttrTest, EscapeInTheListCancelsTheChoiceAndEmptiesTheList) {
    // A known name is set first, to show that cancelling writes nothing over it.
    page->serverName.SetEditField(u"Kept.Server");
    browse({QStringLiteral("Vendor.Server.1")});
    ASSERT_TRUE(page->serverList()->isVisible());
    // Escape ends the choice like a selection does, with the list hidden and the name back, but it
    // also has to empty the list and leave the name alone.
    QTest::keyClick(page->serverList(), Qt::Key_Escape);
    EXPECT_TRUE(page->serverList()->isHidden());
    EXPECT_EQ(page->serverList()->count(), 0);
    EXPECT_TRUE(page->serverName.isVisible());
    EXPECT_EQ(page->serverName.GetEditField(), u"Kept.Server");
}

TEST_F(CNwOPCInterfaceAttrTest, InactiveStatisticsHideTheirValuesAndDisableTheirCaptions) {
    using Statistics = CNwOPC_UA_Statistics;
    // Needs the OPC UA form, which the fixture gets by leaving classicOpc untouched; in the
    // classic form statisticsPage() is null.
    Statistics& statistics = *dialog->statisticsPage();
    ASSERT_TRUE(statistics.createPage());
    const std::vector<std::pair<int, int>> rows = {
        {Statistics::readShareLabelId, Statistics::readShareId},
        {Statistics::writeShareLabelId, Statistics::writeShareId},
        {Statistics::longestReadLabelId, Statistics::longestReadId},
        {Statistics::longestWriteLabelId, Statistics::longestWriteId}};
    for (const bool active : {false, true}) {
        // The two arguments are always opposite, so mixing up the check box and the change flag
        // would fail in both rounds.
        statistics.setActive(active, !active);
        EXPECT_EQ(statistics.active.GetCheckBox(), active);
        EXPECT_EQ(statistics.active.GetChangeFlag(), !active);
        for (const auto& [labelId, valueId] : rows) {
            ASSERT_NE(statistics.label(labelId), nullptr) << labelId;
            // Captions are only greyed out while their values disappear, so the rows remain
            // readable when statistics are off.
            EXPECT_EQ(statistics.label(labelId)->isEnabled(), active) << labelId;
            // isHidden is used because isVisible would also be false whenever a parent of the
            // label is not on show.
            EXPECT_EQ(statistics.label(valueId)->isHidden(), !active) << valueId;
        }
    }
}

} // namespace
