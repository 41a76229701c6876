// The frame representation dialog against the recording facade: what it shows when filled, the
// codes its edits and buttons send, and what it reads back.
#include "KorvantUI/tooldialogs/CRepresentationDialog.h"

#include "KorvantUI/framework/CInheritButton.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using RepresentationDlg = CRepresentationDialog;
using Area = ContentRectangle;

class CRepresentationDialogTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    std::vector<long long> codes() const {
        std::vector<long long> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "RepresentationAttribute")
                sent.push_back(call.code);
        return sent;
    }
    // A dialog filled as the frame fills it: a section (50, 60, 300, 200) around (100, 120).
    QPointer<RepresentationDlg> filledDialog() {
        auto* dialog = new RepresentationDlg(nullptr);
        EXPECT_TRUE(dialog->CreateDlg());
        dialog->setVisibility(1);
        dialog->showMode(2, true);
        dialog->setPosAndSize({50, 60, 300, 200});
        dialog->setOriginCoord({100, 120});
        dialog->setSectionChangeFlag(false);
        dialog->show();
        facade.clearCalls();
        return dialog;
    }
    static QLineEdit* edit(const RepresentationDlg& dialog, int id) {
        return qobject_cast<QLineEdit*>(dialog.control(id));
    }
    static QAbstractButton* button(const RepresentationDlg& dialog, int id) {
        return qobject_cast<QAbstractButton*>(dialog.control(id));
    }
    static void retype(const RepresentationDlg& dialog, int id, const QString& text) {
        QLineEdit* field = edit(dialog, id);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    RecordingFacade facade;
};

TEST_F(CRepresentationDialogTest, FillingShowsTheValuesWithoutSendingAnything) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    const struct {
        int id;
        const char* text;
    } shown[] = {
        {RepresentationDlg::areaXId, "50"},    {RepresentationDlg::areaYId, "60"},
        {RepresentationDlg::widthId, "300"},   {RepresentationDlg::heightId, "200"},
        {RepresentationDlg::originXId, "100"}, {RepresentationDlg::originYId, "120"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(edit(*dialog, s.id)->text().toStdString(), s.text) << s.id;
    auto* mode = dialog->findChild<QComboBox*>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->count(), 3);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(dialog->selectedMode(), 2);
    EXPECT_TRUE(dialog->modeChanged()) << "the mode is the frame's own";
    EXPECT_FALSE(dialog->sectionChangeFlag());
    EXPECT_TRUE(codes().empty()) << "the dialog's own writes are no user changes";
    delete dialog.data();
}

TEST_F(CRepresentationDialogTest, EditsSendPreviewsAndButtonsTheirActions) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    retype(*dialog, RepresentationDlg::widthId, "45");
    EXPECT_TRUE(dialog->sectionChangeFlag()) << "an edited section is the frame's own";
    EXPECT_EQ(dialog->getPosAndSize(), (Area{50, 60, 45, 200}));
    EXPECT_EQ(dialog->rememberedPosAndSize(), (Area{50, 60, 300, 200})) << "kept for Cancel";
    ASSERT_FALSE(codes().empty());
    for (const long long code : codes())
        EXPECT_EQ(code, RepresentationDlg::actionPreview);

    const struct {
        int id;
        std::vector<long long> sent;
    } buttons[] = {
        {RepresentationDlg::calculateId, {RepresentationDlg::actionPreview}},
        {RepresentationDlg::applyId,
         {RepresentationDlg::actionApply, RepresentationDlg::actionFill}},
        {RepresentationDlg::okId, {RepresentationDlg::actionApply}},
    };
    for (const auto& b : buttons) {
        facade.clearCalls();
        QTest::mouseClick(button(*dialog, b.id), Qt::LeftButton);
        EXPECT_EQ(codes(), b.sent) << b.id;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "OK closes the dialog, which deletes itself";
}

TEST_F(CRepresentationDialogTest, OkWithValuesTheFrameRefusesKeepsTheDialogOpen) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    facade.representationAnswer = false;
    QTest::mouseClick(button(*dialog, RepresentationDlg::okId), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    facade.representationAnswer = true;
    QTest::mouseClick(button(*dialog, RepresentationDlg::okId), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(CRepresentationDialogTest, AnotherModeSendsAPreviewAndCancelRestores) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    auto* mode = dialog->findChild<QComboBox*>();
    mode->setCurrentIndex(2);
    EXPECT_EQ(codes(), std::vector<long long>{RepresentationDlg::actionPreview});
    EXPECT_EQ(dialog->selectedMode(), 3);
    facade.clearCalls();
    QTest::mouseClick(button(*dialog, RepresentationDlg::cancelId), Qt::LeftButton);
    EXPECT_EQ(codes(), std::vector<long long>{RepresentationDlg::actionCancel});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(CRepresentationDialogTest, AnEditWithoutAWholeNumberInRangeReadsAsNone) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    const struct {
        int id;
        const char* text;
        bool area;
    } cases[] = {
        {RepresentationDlg::areaXId, "abc", true},
        {RepresentationDlg::areaYId, "40000", true},
        {RepresentationDlg::widthId, "-1", true},
        {RepresentationDlg::heightId, "", true},
        {RepresentationDlg::originXId, "1.5", false},
        {RepresentationDlg::originYId, "99999999999", false},
    };
    for (const auto& c : cases) {
        dialog->setPosAndSize({50, 60, 300, 200});
        dialog->setOriginCoord({100, 120});
        retype(*dialog, c.id, QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->getPosAndSize().has_value(), !c.area) << c.id << " " << c.text;
        EXPECT_EQ(dialog->getOriginCoord().has_value(), c.area) << c.id << " " << c.text;
    }
    delete dialog.data();
}

TEST_F(CRepresentationDialogTest, PaintsItsControls) {
    QPointer<RepresentationDlg> dialog = filledDialog();
    QImage image(dialog->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    dialog->render(&image);
    const char* out = std::getenv("KORVANT_PAINT_OUT");
    if (out)
        image.save(QString::fromLocal8Bit(out));
    // The inherit button shows the inherited section in its own fill.
    const CInheritButton* inherit = dialog->findChild<CInheritButton*>();
    ASSERT_NE(inherit, nullptr);
    const QPoint middle = inherit->geometry().center();
    EXPECT_EQ(image.pixelColor(middle), CInheritButton::inheritedFill);
    delete dialog.data();
}

} // namespace
