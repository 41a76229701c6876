// The attribute explorer's viewer against the recording facade: what Enter and OK tell the
// explorer.
#include "KorvantUI/tooldialogs/AttrExplViewerDlg.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the viewer the link of an explorer object and reads from the facade which actions the
// viewer sends for it.
class AttrExplViewerDlgTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        link = explorer.getObjLink();
    }
    // The link stays the caller's.
    void TearDown() override { link->forgetIt(); }

    // The codes of the attribute actions alone, in the order sent; other recorded calls do not
    // disturb the comparisons.
    std::vector<long long> codes() const {
        std::vector<long long> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                sent.push_back(call.code);
        return sent;
    }

    RecordingFacade facade;
    OLObject explorer;
    ObjLink* link = nullptr;
};

// In a dialog Enter normally presses the default button, which would confirm and close. Here it
// has to send the object-changed action from either widget and leave the viewer open.
TEST_F(AttrExplViewerDlgTest, EnterRefreshesTheObjectsAttributesAndKeepsTheViewerOpen) {
    AttrExplViewerDlg viewer(link, nullptr);
    viewer.setAvailable({u"Speed", u"Label"});
    viewer.show();
    const struct {
        const char* where;
        QWidget* focus;
    } cases[] = {
        {"object field", viewer.objectField()},
        {"attribute list", viewer.availableList()},
    };
    for (const auto& c : cases) {
        facade.clearCalls();
        c.focus->setFocus();
        // The path is typed after the calls were cleared, so the single code expected below also
        // shows that typing alone sends no action.
        if (c.focus == viewer.objectField())
            QTest::keyClicks(viewer.objectField(), ".Models.Frame");
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(codes(), (std::vector<long long>{AttrExplViewerDlg::actionObjectChanged}))
            << c.where;
        EXPECT_TRUE(viewer.isVisible()) << c.where;
    }
    facade.clearCalls();
    // OK is the way that does close the viewer, after sending its own code.
    viewer.okButton()->click();
    EXPECT_EQ(codes(), (std::vector<long long>{AttrExplViewerDlg::actionConfirmed}));
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(AttrExplViewerDlgTest, TransferAddsEachSelectedNameOnceWhateverItsCase) {
    AttrExplViewerDlg viewer(link, nullptr);
    viewer.setAvailable({u"speed", u"Label", u"Length"});
    viewer.setChosen({u"Speed"});
    // Rows 0 and 1 are "speed" and "Label"; "Length" stays unselected and must not be taken over.
    for (int row : {0, 1})
        viewer.availableList()->item(row)->setSelected(true);
    viewer.transfer();
    // The selection still stands, so the second call offers the same names again and must add
    // none.
    viewer.transfer();
    // "speed" matches the chosen "Speed" regardless of case and the existing spelling stays;
    // "Label" is added behind it.
    EXPECT_EQ(viewer.chosen(), (std::vector<std::u16string>{u"Speed", u"Label"}));
}

} // namespace
