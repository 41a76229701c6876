// An object's attribute list window opened by the core: titled with the object's path and
// filled with its members; a double click editing a value (a boolean flipped, others through
// the value prompt, an unchanged text sending nothing); header clicks sorting; Ctrl+C copying
// a name; closing the window giving the view back and leaving the filter to the next window.
#include "KorvantCore/objects/ui/AttributeListWindow.h"

#include "KorvantCore/api/ShowAttrListView.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/tooldialogs/CEditAttribute.h"
#include "KorvantUI/tooldialogs/CShowAttributeDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the window asked for in one edit: the label, the name of the value's type and the text
// offered for editing.
struct PromptCall {
    QString label;
    QString type;
    QString value;
};

// P1 with the user-defined attributes size (integer 3) and urgent (boolean false), its window
// open; the value prompt answers `answer` and records what it was asked.
class AttributeListWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        p1 = add<Place>("P1");
        // The attributes are made before the window opens, because it is filled with the members
        // that the object has.
        addAttribute("size", "integer");
        addAttribute("urgent", "boolean");
        NwObjRequest three("size");
        three.integer(3);
        ASSERT_TRUE(three.assign(*p1));
        window = AttributeListWindow::open(*p1);
        // An earlier window may have left a narrower filter.
        window->setFilter(ShowAttrListFilter{});
        // The prompt refers to the fixture, so the window must be gone before the fixture is;
        // TearDown closes it and has it deleted. The fourth argument is not recorded.
        window->setValuePrompt([this](const QString& label, const QString& type,
                                      const QString& value, const QStringList&) {
            calls.push_back({label, type, value});
            return answer;
        });
    }
    void TearDown() override {
        // A test may have closed the window already; the pointer is null once the dialog has been
        // deleted.
        if (window)
            window->close();
        // A closed dialog is deleted by a deferred event, and no event loop runs here to deliver
        // it. This must happen before the base fixture takes down the model the window shows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    void addAttribute(const char* name, const char* type) {
        NwObjRequest create("createAttr");
        create.text(name).text(type);
        ASSERT_TRUE(create.call(*p1));
    }
    // Compares the text shown in the name column. The row of a member changes with sorting and
    // filtering, so it is looked up anew for each use; -1 means that no row shows the name.
    int rowOf(const char* name) const {
        QTreeWidget* list = window->list();
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            if (list->topLevelItem(index)->text(ShowAttrListView::nameColumn) == name)
                return index;
        return -1;
    }
    // The text in the list, which can differ from what the object holds; size() and urgent() ask
    // the object itself. A name without a row gives an empty string.
    QString value(const char* name) const {
        const int row = rowOf(name);
        return row < 0 ? QString() : window->list()->topLevelItem(row)->text(1);
    }
    // Reads the attribute by a request to the object, past the window, so that a test can tell a
    // written value from one merely shown.
    std::int32_t size() {
        NwObjRequest request("size");
        EXPECT_TRUE(request.call(*p1));
        return request.result().getInteger();
    }
    bool urgent() {
        NwObjRequest request("urgent");
        EXPECT_TRUE(request.call(*p1));
        return request.result().getBoolean();
    }
    QStringList names() const {
        QStringList shown;
        for (int index = 0; index < window->list()->topLevelItemCount(); ++index)
            shown << window->list()->topLevelItem(index)->text(ShowAttrListView::nameColumn);
        return shown;
    }

    Place* p1 = nullptr;
    // Becomes null by itself when the dialog is deleted, which the closing test and TearDown rely
    // on.
    QPointer<CShowAttributeDialog> window;
    // No text stands for a cancelled prompt, and that is the answer until a test sets another.
    std::optional<QString> answer;
    std::vector<PromptCall> calls;
};

TEST_F(AttributeListWindowTest, TheWindowShowsTheObjectsMembersUnderItsPath) {
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle().toStdString(), p1->getPath().value_or(""));
    EXPECT_EQ(window->list()->columnCount(), ShowAttrListView::columnCount);
    EXPECT_EQ(window->list()->objectName(), QStringLiteral("2555"));
    EXPECT_EQ(value("size"), QStringLiteral("3"));
    EXPECT_EQ(value("Name"), QStringLiteral("P1"));
    EXPECT_GE(rowOf("urgent"), 0);
    EXPECT_EQ(rowOf("_3D"), -1);
}

// Without a prompt of the test the window asks in the attribute editor.
TEST_F(AttributeListWindowTest, TheAttributeEditorAsksForTheValueOfItsType) {
    // A second window on the same object, since the prompt of the fixture's window has been
    // replaced.
    QPointer<CShowAttributeDialog> own = AttributeListWindow::open(*p1);
    ASSERT_TRUE(own);
    own->setFilter(ShowAttrListFilter{});
    QString label;
    // editRow does not return until the editor has closed, so the typing has to be queued first;
    // the timer fires in the event loop that runs while the editor is open. The label is taken by
    // reference, as the editor is gone when it is checked.
    QTimer::singleShot(0, [&label] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<CEditAttribute*>(shown);
                editor && editor->isVisible()) {
                label = static_cast<QLabel*>(editor->control(CEditAttribute::labelId))->text();
                EXPECT_EQ(editor->type(), CEditAttribute::integerType);
                // The typed text replaces the 3 on offer, and the integer field does not take the
                // x, so 42 is what gets written.
                QTest::keyClicks(editor->editControl(), "4x2");
                editor->button(CEditAttribute::okId)->click();
                return;
            }
        ADD_FAILURE() << "no attribute editor shows";
    });
    // rowOf searches the fixture's window, and rows of one window say nothing about another, so
    // the search is repeated here.
    int row = -1;
    for (int index = 0; index < own->list()->topLevelItemCount(); ++index)
        if (own->list()->topLevelItem(index)->text(ShowAttrListView::nameColumn) == "size")
            row = index;
    own->editRow(row);
    EXPECT_EQ(label, QStringLiteral("size:"));
    EXPECT_EQ(size(), 42);
    own->close();
}

TEST_F(AttributeListWindowTest, ADoubleClickFlipsABoolean) {
    const struct {
        bool before;
        bool after;
    } cases[] = {{false, true}, {true, false}};
    // The second pass starts from the value that the first one wrote, and each pass checks the
    // object as well as its row.
    for (const auto& step : cases) {
        ASSERT_EQ(urgent(), step.before);
        window->editRow(rowOf("urgent"));
        EXPECT_EQ(urgent(), step.after);
        EXPECT_EQ(value("urgent"), step.after ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Flipping needs no text, so the prompt has not been asked.
    EXPECT_TRUE(calls.empty());
}

TEST_F(AttributeListWindowTest, AValueTypedIntoThePromptIsWritten) {
    answer = QStringLiteral("5");
    window->editRow(rowOf("size"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].label, QStringLiteral("size:"));
    EXPECT_EQ(calls[0].type, QStringLiteral("integer"));
    EXPECT_EQ(calls[0].value, QStringLiteral("3"));
    // The object and the row are checked apart: the value must be written and the list brought up
    // to date.
    EXPECT_EQ(size(), 5);
    EXPECT_EQ(value("size"), QStringLiteral("5"));
}

TEST_F(AttributeListWindowTest, ACancelledOrUnchangedEditSendsNothing) {
    // The row shows a value the object no longer holds: only a write would bring it back.
    NwObjRequest eight("size");
    eight.integer(8);
    ASSERT_TRUE(eight.assign(*p1));
    for (const std::optional<QString>& typed :
         {std::optional<QString>(), std::optional<QString>("3")}) {
        // The second answer equals the text shown, though the object holds 8: whether a text is
        // unchanged is judged by the row.
        answer = typed;
        window->editRow(rowOf("size"));
        EXPECT_EQ(size(), 8);
        EXPECT_EQ(value("size"), QStringLiteral("3"));
    }
    // The prompt came up both times, so it was the answer that kept the value from being sent, not
    // a skipped prompt.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AttributeListWindowTest, AHeaderClickSortsAndASecondOneReverses) {
    // The expected order is worked out from the names shown, without regard to case.
    QStringList ascending = names();
    std::sort(ascending.begin(), ascending.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The list counts as sorted upwards by name from the start, so the first click on that header
    // already reverses it.
    window->sortByColumn(ShowAttrListView::nameColumn);
    const QStringList reversed(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(names(), reversed);
    window->sortByColumn(ShowAttrListView::nameColumn);
    EXPECT_EQ(names(), ascending);
    window->sortByColumn(ShowAttrListView::valueColumn);
    // After the click on the inheritance header the names stand in ascending order again, whatever
    // order the sort by value had left.
    window->sortByColumn(ShowAttrListView::inheritanceColumn);
    EXPECT_EQ(names(), ascending);
}

TEST_F(AttributeListWindowTest, CtrlCCopiesTheCurrentRowsName) {
    // The current cell is in the value column, yet the name of its row is what gets copied.
    window->list()->setCurrentItem(window->list()->topLevelItem(rowOf("size")), 1);
    QTest::keyClick(window->list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("size"));
}

TEST_F(AttributeListWindowTest, ClosingGivesTheViewBackAndKeepsTheFilter) {
    ShowAttrListFilter filter;
    // With methods alone to be shown, the row of the attribute size goes.
    filter.flags = ShowAttrListFilter::methods;
    window->setFilter(filter);
    EXPECT_EQ(rowOf("size"), -1);
    window->close();
    // Closing merely asks for the deletion; the event must be delivered before the pointer turns
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // The filter is kept apart from any window, so it can be read while none is open and is taken
    // up by the next one.
    EXPECT_EQ(CShowAttributeDialog::rememberedFilter().flags, ShowAttrListFilter::methods);
    window = AttributeListWindow::open(*p1);
    EXPECT_EQ(window->filter().flags, ShowAttrListFilter::methods);
    EXPECT_EQ(rowOf("size"), -1);
    window->setFilter(ShowAttrListFilter{});
    EXPECT_GE(rowOf("size"), 0);
}

TEST_F(AttributeListWindowTest, TheShowAttributesCommandOpensAWindowForASelectedObject) {
    Place* p2 = add<Place>("P2");
    Place* p3 = add<Place>("P3");
    p2->setFlag(NwObj::flagSelected, true);
    // The command hands back no window, so windows are counted by their title, which is the
    // object's path. Hidden ones do not count.
    const auto windowsOf = [](const NwObj& object) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = dynamic_cast<CShowAttributeDialog*>(widget);
                shown && shown->isVisible() &&
                shown->windowTitle().toStdString() == object.getPath().value_or(""))
                ++count;
        return count;
    };
    // Both places get the same command, so the selected flag alone decides which of them opens a
    // window.
    for (Place* place : {p2, p3}) {
        ObjCommand command;
        command.kind = ObjCommand::showAttributes;
        place->executeCommand(command);
    }
    EXPECT_EQ(windowsOf(*p2), 1);
    EXPECT_EQ(windowsOf(*p3), 0);
    // The fixture closes the one window it knows, so those opened by the command are closed here.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<CShowAttributeDialog*>(widget); shown && shown != window)
            shown->close();
}

} // namespace
