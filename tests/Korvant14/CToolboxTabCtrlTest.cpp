// The toolbox's tabs and the one page on their display area.
#include "Korvant14/CToolboxTabCtrl.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CToolboxView.h"
#include "Korvant14/MyViewerIF.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QLayout>
#include <QPointer>

#include <vector>

namespace {

using CToolboxTabCtrlTest = MainWindowFixture;

TEST_F(CToolboxTabCtrlTest, TabsAPageAndTheirChanges) {
    // The window handle handed out is the widget's address as a number, so it can be cast back and
    // compared.
    EXPECT_EQ(reinterpret_cast<QWidget*>(MyViewerIF::instance().GetToolboxHwnd()),
              frame->toolboxView());
    EXPECT_TRUE(MyViewerIF::instance().IsToolboxVisible());
    CToolboxTabCtrl& tabs = *frame->toolboxView()->tabs();
    std::vector<int> followed;
    tabs.followTabChanges([&](int index) { followed.push_back(index); });
    tabs.addTab("MaterialFlow");
    tabs.addTab("Resources");
    tabs.selectTab(1);
    EXPECT_EQ(tabs.selectedTab(), 1);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("MaterialFlow"));
    // The first tab added to the empty control becomes the selected one and is reported as 0.
    // Adding the second changes no selection and reports nothing; selecting it reports 1.
    EXPECT_EQ(followed, (std::vector<int>{0, 1}));
    auto* first = new QWidget();
    tabs.setPage(first);
    // A QPointer turns null when its widget is deleted, so it shows that setPage deletes the page
    // it replaces at once.
    QPointer<QWidget> replaced = first;
    tabs.setPage(new QWidget());
    EXPECT_TRUE(replaced.isNull());
    // The page's area is the control less its tabs.
    tabs.resize(300, 80);
    // No event loop runs here, so the layout has to be applied by hand before the area is
    // measured.
    tabs.layout()->activate();
    const QRect area = tabs.displayArea();
    EXPECT_EQ(area.width(), 300);
    // QRect::bottom() is top + height - 1, which gives 79 for a height of 80.
    EXPECT_EQ(area.bottom(), 79);
    EXPECT_GT(area.top(), 0);
    tabs.removeTabs();
    EXPECT_EQ(tabs.count(), 0);
    frame->toolboxView()->hide();
    EXPECT_FALSE(MyViewerIF::instance().IsToolboxVisible());
}

} // namespace
