// An HTML report's dialog: its General page shows the report's values with whether each is the
// report's own, applies what the user typed or takes the origin's value back, and its button
// shows the report.
#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class HtmlReportDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        report = add<NwHtmlReport>("Report");
        report->setSimName("Line 3");
        report->setWindowWidth(800);
    }
    void TearDown() override {
        for (NwObj* open : opened)
            ObjectDialogs::close(*open);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CHtmlReportGeneral& openPage(NwHtmlReport& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CNwHtmlReportDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        CHtmlReportGeneral* page = dialog ? dialog->GetGeneralPage() : nullptr;
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }

    NwHtmlReport* report = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(HtmlReportDialogTest, TheGeneralPageShowsTheValuesAndWhetherTheyAreOwn) {
    CHtmlReportGeneral& page = openPage(*report);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("General"));
    EXPECT_EQ(page.simName.GetEditFieldUtf8(), "Line 3");
    EXPECT_EQ(page.windowWidth.GetEditFieldUtf8(), "800");
    EXPECT_EQ(page.windowHeight.GetEditFieldUtf8(), "600");
    EXPECT_TRUE(page.simName.GetChangeFlag());
}

TEST_F(HtmlReportDialogTest, ApplyingStoresTypedValuesAndInheritingTakesTheOrigins) {
    report->setClass(true);
    auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CHtmlReportGeneral& page = openPage(*derived);
    EXPECT_FALSE(page.simName.GetChangeFlag()) << "the origin's";
    page.simVersion.SetEditField(u"9.1");
    page.simVersion.SetChangeFlag(true);
    page.windowHeight.SetEditField(u"480");
    page.windowHeight.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, HtmlReportDialog::actionApply);
    EXPECT_EQ(derived->simVersion(), "9.1");
    EXPECT_EQ(derived->windowHeight(), 480);
    EXPECT_TRUE(derived->owns(NwHtmlReport::ownWindowHeight));
    EXPECT_FALSE(derived->owns(NwHtmlReport::ownSimName));

    page.windowHeight.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, HtmlReportDialog::actionApply);
    EXPECT_EQ(derived->windowHeight(), 600) << "back to the origin's";
    EXPECT_FALSE(derived->owns(NwHtmlReport::ownWindowHeight));
}

TEST_F(HtmlReportDialogTest, TheShowReportButtonOpensTheReportsWindow) {
    CHtmlReportGeneral& page = openPage(*report);
    QAbstractButton* show = nullptr;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Show Report"))
            show = button;
    ASSERT_NE(show, nullptr);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_NE(HtmlWindow::shownText(".Model.Report").find("Line 3"), std::string::npos);
    EXPECT_TRUE(report->close());
}

TEST_F(HtmlReportDialogTest, TheReportsWindowOpensTheObjectsOfItsLinksAndGoesWithTheReport) {
    report->show();
    auto titled = [](const char* title) {
        CObjLinkHTMLWindow* found = nullptr;
        for (CBrowserWindow* window : CBrowserWindow::instances())
            if (window->windowTitle() == QString::fromUtf8(title))
                found = dynamic_cast<CObjLinkHTMLWindow*>(window);
        return found;
    };
    CObjLinkHTMLWindow* window = titled(".Model.Report");
    ASSERT_NE(window, nullptr) << "the report shows in an object-link window";
    EXPECT_FALSE(window->navigate(u"opendialog:.Model.Report")) << "the page stays";
    opened.push_back(report);
    EXPECT_NE(ObjectDialogs::dialogOf(*report), nullptr);
    ObjectDialogs::close(*report);
    opened.clear();

    report->deleteObject();
    report = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titled(".Model.Report"), nullptr);
    EXPECT_EQ(HtmlWindow::shownText(".Model.Report"), "");
}

} // namespace

namespace {

class HtmlReportStructureTest : public HtmlReportDialogTest {
protected:
    void SetUp() override {
        HtmlReportDialogTest::SetUp();
        const std::size_t chapter = report->insertChildPage(0, "Chapter");
        first = report->insertChildPage(chapter, "First");
        report->insertChildPage(chapter, "Second");
        PageLayout row;
        row.header = "Head";
        row.col1.name = "Data";
        row.col1.width = 40;
        report->setPageRows(first, {row});
    }
    CHtmlReportStructure& openStructure(NwHtmlReport& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CNwHtmlReportDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        CHtmlReportStructure* page = dialog ? dialog->GetStructurePage() : nullptr;
        EXPECT_NE(page, nullptr);
        if (page && !page->isCreated()) {
            EXPECT_TRUE(page->createPage());
            ObjectDialogs::invoke(object, HtmlReportDialog::actionFill);
        }
        return *page;
    }
    static QStringList treeTexts(const CHtmlReportStructure& page) {
        QStringList texts;
        for (QTreeWidgetItemIterator it(page.tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            texts << QString(depth, '-') + (*it)->text(0);
        }
        return texts;
    }
    static QString gridText(const CHtmlReportStructure& page, int row, int column) {
        const QTableWidgetItem* item = page.grid()->item(row, column);
        return item ? item->text() : QString();
    }

    std::size_t first = 0;
};

TEST_F(HtmlReportStructureTest, TheTreeNestsThePagesAndTheGridShowsTheFirstResultPage) {
    CHtmlReportStructure& page = openStructure(*report);
    EXPECT_EQ(treeTexts(page), (QStringList{"Report", "-Chapter", "--First", "--Second"}));
    EXPECT_EQ(report->currentPage(), static_cast<std::int32_t>(first));
    EXPECT_EQ(gridText(page, 0, 0), "Head");
    EXPECT_EQ(gridText(page, 0, 1), "Data");
    EXPECT_FALSE(page.inherit()->isChecked());
    EXPECT_FALSE(page.inherit()->isEnabled()) << "no origin";

    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0)->child(1));
    EXPECT_EQ(report->currentPage(), 3);
    EXPECT_EQ(page.grid()->rowCount(), 1) << "one empty row to type into";
    EXPECT_EQ(gridText(page, 0, 0), "");
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(report->currentPage(), 3) << "a chapter is not opened";
}

TEST_F(HtmlReportStructureTest, TheGridIsReadBackAndKeepsTheCellsOtherSettings) {
    CHtmlReportStructure& page = openStructure(*report);
    page.grid()->item(0, 0)->setText("New head");
    page.grid()->setItem(0, 2, new QTableWidgetItem("Station.StatNumIn"));
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    const PageLayout& row = report->pages()[first].rows.at(0);
    EXPECT_EQ(row.header, "New head");
    EXPECT_EQ(row.col1.name, "Data");
    EXPECT_EQ(row.col1.width, 40);
    EXPECT_EQ(row.col2.name, "Station.StatNumIn");

    page.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(page.insertRow(), Qt::LeftButton);
    page.grid()->setItem(0, 0, new QTableWidgetItem("-"));
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    ASSERT_EQ(report->pages()[first].rows.size(), 2u);
    EXPECT_TRUE(report->pages()[first].rows[0].isSeparator()) << "inserted before";
    EXPECT_EQ(report->pages()[first].rows[1].col1.width, 40) << "the row moved down";
    page.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(page.removeRow(), Qt::LeftButton);
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    ASSERT_EQ(report->pages()[first].rows.size(), 1u);
    EXPECT_EQ(report->pages()[first].rows[0].header, "New head");
}

TEST_F(HtmlReportStructureTest, NewPageGoesBelowTheSelectedOneAndDeleteTakesItsPagesAlong) {
    CHtmlReportStructure& page = openStructure(*report);
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(page.newPage(), Qt::LeftButton);
    EXPECT_EQ(treeTexts(page),
              (QStringList{"Report", "-Chapter", "--First", "--Second", "--New Page"}));
    EXPECT_EQ(report->currentPage(), 4) << "the new page is shown";

    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(page.deletePage(), Qt::LeftButton);
    EXPECT_EQ(treeTexts(page), QStringList{"Report"});
    EXPECT_EQ(report->pages().size(), 1u);
    EXPECT_TRUE(page.grid()->isHidden());
}

TEST_F(HtmlReportStructureTest, AnInheritedTreeIsReadOnlyUntilTheReportTakesACopy) {
    report->setClass(true);
    auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CHtmlReportStructure& page = openStructure(*derived);
    EXPECT_TRUE(page.inherit()->isChecked());
    EXPECT_TRUE(page.inherit()->isEnabled());
    EXPECT_FALSE(page.newPage()->isEnabled());
    QTest::mouseClick(page.inherit(), Qt::LeftButton);
    EXPECT_TRUE(derived->owns(NwHtmlReport::ownPages));
    EXPECT_FALSE(derived->sharesPagesOf(*report));
    EXPECT_TRUE(page.newPage()->isEnabled());
    EXPECT_EQ(treeTexts(page), (QStringList{"Derived", "-Chapter", "--First", "--Second"}));
    QTest::mouseClick(page.inherit(), Qt::LeftButton);
    EXPECT_TRUE(derived->sharesPagesOf(*report)) << "inherited again";
}

} // namespace
