// The dialog of one element of a dialog with elements and its Items dialog, as the library
// runs them: the fields follow the kind chosen, and each opening and closing reaches the core
// with its code for the element, the dialogs closing without waiting for an answer.
#include "KorvantUI/tooldialogs/CDialogElementDialog.h"

#include "KorvantUI/tooldialogs/CDialogPoptextItemDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ElementDlg = CDialogElementDialog;

// Records what reaches the core for elements; no element is ever read here.
class ElementRecordingFacade : public RecordingFacade {
public:
    struct Sent {
        std::string operation;
        const DialogElement* element;
        int code;
        bool operator==(const Sent&) const = default;
    };

    void InvokeAttribute(DialogElement* element, int code) override {
        sent.push_back({"InvokeAttribute", element, code});
        if (code == ElementDlg::actionFill && fillTypes)
            fillTypes();
    }
    void PopTextFunction(DialogElement* element, int code) override {
        sent.push_back({"PopTextFunction", element, code});
    }

    std::vector<Sent> sent;
    std::function<void()> fillTypes;
};

DialogElement* const editedElement = reinterpret_cast<DialogElement*>(0x1000);

class CDialogElementDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        // As the core fills the kinds.
        facade.fillTypes = [this] {
            for (const char* kind : {"Static Text", "Input", "Button", "Drop-Down List"})
                dialog.typeList()->addItem(QString::fromUtf8(kind));
            dialog.typeList()->setCurrentIndex(firstType);
        };
    }
    bool shows(int id) const {
        const QWidget* field = id == ElementDlg::methodId
                                   ? &const_cast<ElementDlg&>(dialog).methodField()
                                   : dialog.control(id);
        return field->isVisibleTo(&dialog);
    }
    std::vector<bool> layout() const {
        return {shows(ElementDlg::stringId),
                shows(ElementDlg::stringLabelId),
                shows(ElementDlg::itemsId),
                shows(ElementDlg::methodId),
                shows(ElementDlg::methodLabelId),
                const_cast<ElementDlg&>(dialog).methodField().isEnabled()};
    }

    ElementRecordingFacade facade;
    ElementDlg dialog{editedElement, nullptr};
    int firstType = 0;
};

TEST_F(CDialogElementDialogTest, TheFieldsFollowTheKindAtOnce) {
    struct Case {
        int type;
        std::vector<bool> shown; // string, its label, Items, method, its label, method enabled
    };
    const Case cases[] = {
        {ElementDlg::staticTextIndex, {true, true, false, false, false, false}},
        {ElementDlg::inputIndex, {true, true, false, true, true, true}},
        {ElementDlg::buttonIndex, {true, true, false, true, true, true}},
        {ElementDlg::dropDownListIndex, {false, false, true, true, true, true}},
        {ElementDlg::staticTextIndex, {true, true, false, false, false, false}},
    };
    firstType = ElementDlg::dropDownListIndex;
    std::vector<std::vector<bool>> seen;
    std::vector<bool> opened;
    QTimer::singleShot(0, [&] {
        opened = layout();
        for (const Case& c : cases) {
            dialog.typeList()->setCurrentIndex(c.type);
            Q_EMIT dialog.typeList()->activated(c.type);
            seen.push_back(layout());
        }
        dialog.button(ElementDlg::okId)->click();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(opened, cases[3].shown) << "laid out for the kind the core filled in";
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].shown) << i;
}

TEST_F(CDialogElementDialogTest, OkAndCancelTellTheCoreAndClose) {
    const struct {
        const char* how;
        int code;
        int result;
    } closings[] = {{"ok", ElementDlg::actionOk, QDialog::Accepted},
                    {"cancel", ElementDlg::actionCancel, QDialog::Rejected},
                    {"escape", ElementDlg::actionCancel, QDialog::Rejected}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        ElementDlg shown(editedElement, nullptr);
        facade.sent.clear();
        QTimer::singleShot(0, [&] {
            const std::string how = closing.how;
            if (how == "ok")
                shown.button(ElementDlg::okId)->click();
            else if (how == "cancel")
                shown.button(ElementDlg::cancelId)->click();
            else
                QTest::keyClick(&shown, Qt::Key_Escape);
        });
        EXPECT_EQ(shown.DoModal(), closing.result);
        EXPECT_EQ(facade.sent, (std::vector<ElementRecordingFacade::Sent>{
                                   {"InvokeAttribute", editedElement, ElementDlg::actionFill},
                                   {"InvokeAttribute", editedElement, closing.code}}));
    }
}

TEST_F(CDialogElementDialogTest, TheItemsDialogEditsItsListAndHandsItOverHoweverItCloses) {
    std::vector<std::string> entries;
    QComboBox* during = nullptr;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            CDialogPoptextItemDialog* items = dialog.inqItemsDialog();
            ASSERT_NE(items, nullptr);
            EXPECT_EQ(items->GetMyParent(), &dialog);
            during = dialog.inqItemsList();
            QComboBox* list = items->itemsList();
            list->setEditText(QStringLiteral("one"));
            items->OnInsert();
            list->setEditText(QString());
            items->OnInsert();
            EXPECT_EQ(items->focusWidget(), items->control(CDialogPoptextItemDialog::insertId));
            list->setEditText(QStringLiteral("two"));
            // Enter inserts, as the default button does.
            QTest::keyClick(list, Qt::Key_Return);
            list->setCurrentIndex(1);
            items->OnDelete();
            for (int row = 0; row < list->count(); ++row)
                entries.push_back(list->itemText(row).toStdString());
            items->close();
        });
        dialog.button(ElementDlg::itemsId)->click();
        EXPECT_EQ(dialog.inqItemsList(), nullptr);
        dialog.button(ElementDlg::cancelId)->click();
    });
    dialog.DoModal();
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(entries, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(facade.sent,
              (std::vector<ElementRecordingFacade::Sent>{
                  {"InvokeAttribute", editedElement, ElementDlg::actionFill},
                  {"PopTextFunction", editedElement, CDialogPoptextItemDialog::actionFill},
                  {"PopTextFunction", editedElement, CDialogPoptextItemDialog::actionClose},
                  {"InvokeAttribute", editedElement, ElementDlg::actionCancel}}));
}

} // namespace
