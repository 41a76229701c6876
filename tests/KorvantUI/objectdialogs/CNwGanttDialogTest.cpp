// The Gantt link's dialog: each button of its Data page and "Show Chart" send their actions to
// the link.
#include "KorvantUI/objectdialogs/CNwGanttDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/pages/CNwGanttData.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Clicks the buttons of the Gantt link's dialog and checks the action codes that reach a recording
// facade. SetUp installs the facade before the dialog is built and expects the Data page to exist
// once the dialog is shown. Buttons without a member of their own are found by their caption.
class CNwGanttDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CNwGanttDialog>(link.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = dialog->GetNwGanttDataPage();
        ASSERT_TRUE(page && page->isCreated());
    }
    // Compares the whole caption and returns the first match among all descendants of the dialog,
    // or null. Renaming a button therefore shows up as a failed null check in the test, before the
    // click.
    QAbstractButton* buttonNamed(const QString& text) const {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    RecordingFacade facade;
    OLObject link;
    std::unique_ptr<CNwGanttDialog> dialog;
    CNwGanttData* page = nullptr;
};

TEST_F(CNwGanttDialogTest, EachButtonSendsItsAction) {
    struct Case {
        QAbstractButton* button;
        int action;
    };
    // Each button is paired with its inherit button: "Data" sends 778 and its inherit button 11,
    // "Options" 779 and 12.
    const Case cases[] = {
        {buttonNamed(QStringLiteral("Data")), 778},      {&page->dataInherit, 11},
        {buttonNamed(QStringLiteral("Options")), 779},   {&page->optionsInherit, 12},
        {buttonNamed(QStringLiteral("Show Chart")), 13},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.action;
        facade.clearCalls();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                      {"InvokeAttribute", dialog->getObjLink(), c.action}}))
            << c.action;
    }
}

TEST_F(CNwGanttDialogTest, AnInheritButtonTogglesBeforeItsActionGoes) {
    // Starting from false makes the result clear: one click must turn the flag to true.
    page->dataInherit.SetChangeFlag(false);
    QTest::mouseClick(&page->dataInherit, Qt::LeftButton);
    EXPECT_TRUE(page->dataInherit.GetChangeFlag()) << "released: own";
}

} // namespace
