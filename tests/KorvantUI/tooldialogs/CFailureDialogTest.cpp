// The failure profile's dialog against the recording facade: the codes its keys and buttons send.
#include "KorvantUI/tooldialogs/CFailureDialog.h"

#include "tests/support/RecordingFacade.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CFailureDialogTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    std::vector<long long> failureCodes() const {
        std::vector<long long> codes;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "FailureAttribute")
                codes.push_back(call.code);
        return codes;
    }

    RecordingFacade facade;
};

TEST_F(CFailureDialogTest, EscapeAndEnterInTheNameFieldCancelAndConfirmTheDialog) {
    const struct {
        Qt::Key key;
        bool isNew;
        std::vector<long long> codes;
    } cases[] = {
        {Qt::Key_Escape, true, {CFailureDialog::actionClose, CFailureDialog::actionRemoveNew}},
        {Qt::Key_Escape, false, {CFailureDialog::actionClose}},
        {Qt::Key_Return, true, {CFailureDialog::actionApply, CFailureDialog::actionClose}},
    };
    for (const auto& c : cases) {
        facade.clearCalls();
        QPointer<CFailureDialog> dialog = CFailureDialog::open(nullptr, 0, c.isNew);
        ASSERT_FALSE(dialog.isNull());
        dialog->show();
        dialog->name()->setFocus();
        QTest::keyClick(dialog->name(), c.key);
        EXPECT_EQ(failureCodes(), c.codes) << c.key << " " << c.isNew;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "the dialog deletes itself: " << c.key;
        delete dialog.data();
    }
}

} // namespace
