// An HTML report's dialog: its General page shows the report's values with whether each is the
// report's own, applies what the user typed or takes the origin's value back, and its button
// shows the report.
#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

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

} // namespace
