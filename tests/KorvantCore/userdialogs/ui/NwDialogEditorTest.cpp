// The editor of a user-defined dialog under the offscreen platform: its definition dialog
// opens for the dialog object with the item tree, every kind of item is made through its own
// dialog and shows in the tree and the object, items are edited, deleted, reordered and
// dragged into containers, the Items dialog edits a list's entries, and a refused value keeps
// the dialog open with its message and changes nothing.
#include "KorvantCore/userdialogs/ui/NwDialogEditor.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/DlgItemRadio.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogDefintionDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogItems.h"
#include "KorvantUI/tooldialogs/CNwDialogMethod.h"
#include "KorvantUI/tooldialogs/CNwDialogPopListDialog.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ItemDialog = CNwDialogItemDialog;

// Message boxes show, and the test answers them as a user would.
struct BoxesShown {
    ScopedSetting shown{CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox()};
    ScreenPresumed screen;
};
using Steps = std::function<void(ItemDialog&)>;

class NwDialogEditorTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        dialog = add<NwDialog>("Dlg");
        // As a double click on the object opens it.
        ASSERT_TRUE(dialog->open());
        definition = dynamic_cast<CNwDialogDefintionDialog*>(ObjectDialogs::dialogOf(*dialog));
        ASSERT_NE(definition, nullptr);
        items = definition->GetNwDialogItemsPage();
        ASSERT_NE(items, nullptr);
        // The tree lays its entries out as shown.
        definition->show();
        definition->SetActivePage(items);
    }
    void TearDown() override {
        dialog->closeWindow();
        ObjectDialogs::close(*dialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // Runs the steps on the item dialog that opens next, from its own loop; a test failure
    // when none opens.
    static void whenItemDialogShows(Steps steps) {
        QTimer::singleShot(0, [steps] {
            ItemDialog* shown = NwDialogEditor::runningItemDialog();
            ASSERT_NE(shown, nullptr) << "no item dialog shows";
            steps(*shown);
        });
    }
    static void type(ItemDialog& shown, int id, const QString& text) {
        QLineEdit* field = shown.textField(id);
        ASSERT_NE(field, nullptr) << "no field " << id;
        field->setText(text);
    }
    static void press(ItemDialog& shown, int id) { shown.button(id)->click(); }
    static Steps nameAndOk(const QString& name) {
        return [name](ItemDialog& shown) {
            type(shown, ItemDialog::nameId, name);
            press(shown, ItemDialog::okId);
        };
    }

    void send(const char* action, DialogItem* item = nullptr) {
        VantrixAPI::Vantrix()->UserDialogFunction(dialog, action, item, true);
    }
    DialogItem* make(const DialogItemRecord& record) { return dialog->createItem(record); }

    // The tree's entry of the item, or null.
    QTreeWidgetItem* entryOf(const DialogItem* item) const {
        for (QTreeWidgetItemIterator it(&items->tree()); *it; ++it)
            if (CNwDialogItems::itemOf(*it) == item)
                return *it;
        return nullptr;
    }
    QPoint pointOn(const DialogItem* item) const {
        QTreeWidgetItem* entry = entryOf(item);
        EXPECT_NE(entry, nullptr);
        const QRect row = items->tree().visualItemRect(entry);
        return QPoint(row.left() + 4, row.center().y());
    }
    static QAction* command(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no command " << text.toStdString();
        return nullptr;
    }
    std::vector<std::string> names(const DialogItem::Children& list) const {
        std::vector<std::string> found;
        for (const auto& item : list)
            found.push_back(item->name());
        return found;
    }

    NwDialog* dialog = nullptr;
    CNwDialogDefintionDialog* definition = nullptr;
    CNwDialogItems* items = nullptr;
};

TEST_F(NwDialogEditorTest, TheDefinitionDialogShowsItsPagesInOrder) {
    ASSERT_EQ(definition->GetPageCount(), 4);
    const char* titles[] = {"Elements", "Position", "Method", "User-defined"};
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(definition->GetPage(page)->windowTitle().toStdString(), titles[page]);
    EXPECT_TRUE(definition->windowTitle().contains(QStringLiteral("Dlg")));
    EXPECT_EQ(items->tree().topLevelItemCount(), 0);
    EXPECT_FALSE(definition->editDialogButton()->isEnabled());
    // Show Dialog opens the dialog window for use.
    EXPECT_EQ(dialog->view(), nullptr);
    definition->showDialogButton()->click();
    EXPECT_NE(dialog->view(), nullptr);
}

TEST_F(NwDialogEditorTest, EveryKindIsMadeThroughItsDialogAndShowsInTheTreeAndTheObject) {
    struct Kind {
        const char* action;
        std::uint8_t type;
        const char* dialogTitle;
        const char* label;
    };
    const Kind kinds[] = {
        {"insert_menu", 13, "Dialog Item Menu", "K13 (Menu, C)"},
        {"insert_text", 1, "Dialog Item Static Text Box", "K1 (Static Text, C)"},
        {"insert_edit", 2, "Dialog Item Edit Text Box", "K2 (Edit Box, C)"},
        {"insert_button", 3, "Dialog Item Button", "K3 (Button, C)"},
        {"insert_poptext", 4, "Dialog Item Drop-Down List Box", "K4 (Drop-Down List, C)"},
        {"insert_group", 5, "Dialog Item Group Box", "K5 (Group Box, C)"},
        {"insert_check", 6, "Dialog Item Check Box", "K6 (Check Box, C)"},
        {"insert_listbox", 7, "Dialog Item List Box", "K7 (List Box, C)"},
        {"insert_listview", 8, "Dialog Item List View", "K8 (List View, C)"},
        {"insert_tab", 9, "Dialog Item Tab Control", "K9 (Tab Control, C)"},
        {"insert_radio", 10, "Dialog Item Radio Button", "K10 (Radio Button, C)"},
        {"insert_image", 11, "Dialog Item Image", "K11 (Image, C)"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.action);
        const QString name = QStringLiteral("K%1").arg(kind.type);
        QString title;
        whenItemDialogShows([&](ItemDialog& shown) {
            title = shown.windowTitle();
            if (shown.textField(ItemDialog::xId))
                type(shown, ItemDialog::xId, QStringLiteral("2"));
            nameAndOk(name)(shown);
        });
        send(kind.action);
        EXPECT_EQ(title.toStdString(), kind.dialogTitle);
        DialogItem* made = dialog->findByPath(name.toStdString());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), kind.type);
        EXPECT_FALSE(made->inherited());
        if (kind.type != DialogItem::typeMenu)
            EXPECT_EQ(made->x(), 2);
        QTreeWidgetItem* entry = entryOf(made);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(0).toStdString(), kind.label);
    }
    // A tab page goes only into a tab control: the one under the menu point.
    DialogItem* tabs = dialog->findByPath("K9");
    whenItemDialogShows([](ItemDialog& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Dialog Item Tab Page");
        nameAndOk(QStringLiteral("Page"))(shown);
    });
    std::unique_ptr<QMenu> menu = items->contextMenu(pointOn(tabs));
    command(*menu, QStringLiteral("New Tab Page"))->trigger();
    DialogItem* page = dialog->findByPath("K9.Page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->type(), DialogItem::typeTabPage);
    ASSERT_NE(entryOf(page), nullptr);
    EXPECT_EQ(entryOf(page)->parent(), entryOf(tabs)) << "under its tab control in the tree";
    EXPECT_EQ(names(dialog->items()).front(), "K13") << "a menu stands first";
    EXPECT_EQ(dialog->items().size(), 12u);
}

TEST_F(NwDialogEditorTest, CancelOrAnEmptyNameMakesNoItem) {
    whenItemDialogShows([](ItemDialog& shown) {
        type(shown, ItemDialog::nameId, QStringLiteral("Gone"));
        press(shown, ItemDialog::cancelId);
    });
    send("insert_button");
    whenItemDialogShows([](ItemDialog& shown) { press(shown, ItemDialog::okId); });
    send("insert_button");
    EXPECT_TRUE(dialog->items().empty());
    EXPECT_EQ(items->tree().topLevelItemCount(), 0);
}

TEST_F(NwDialogEditorTest, ANewItemGoesIntoTheContainerUnderThePointThatTakesIt) {
    DialogItem* group = make({.type = DialogItem::typeGroup, .name = "Box"});
    DialogItem* inside = make({.type = DialogItem::typeStatic, .name = "Text", .path = "Box"});
    ASSERT_NE(inside, nullptr);
    whenItemDialogShows(nameAndOk(QStringLiteral("Go")));
    send("insert_button", inside);
    whenItemDialogShows(nameAndOk(QStringLiteral("Pages")));
    send("insert_tab", group);
    EXPECT_NE(dialog->findByPath("Box.Go"), nullptr) << "beside the text, in its group";
    EXPECT_NE(dialog->findByPath("Pages"), nullptr) << "a group takes no tab control";
    // Without a tab control no tab page is made.
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = NwDialogEditor::runningItemDialog() != nullptr; });
    send("insert_tabpage", group);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(NwDialogEditorTest, TheContextMenuOffersOpenAndDeleteOnlyOnAnEntry) {
    DialogItem* text = make({.type = DialogItem::typeStatic, .name = "Text"});
    DialogItem* tabs = make({.type = DialogItem::typeTab, .name = "Tabs", .y = 2});
    ASSERT_NE(tabs, nullptr);
    struct Case {
        QPoint at;
        bool onEntry;
        bool tabPage;
    };
    const QPoint beside(items->tree().viewport()->width() - 3, pointOn(text).y());
    const QPoint below(4, items->tree().viewport()->height() - 3);
    const Case cases[] = {{pointOn(text), true, false},
                          {pointOn(tabs), true, true},
                          {beside, false, false},
                          {below, false, false}};
    for (const Case& probe : cases) {
        SCOPED_TRACE(testing::Message() << probe.at.x() << "," << probe.at.y());
        std::unique_ptr<QMenu> menu = items->contextMenu(probe.at);
        EXPECT_EQ(command(*menu, QStringLiteral("&Open"))->isEnabled(), probe.onEntry);
        EXPECT_EQ(command(*menu, QStringLiteral("&Delete"))->isEnabled(), probe.onEntry);
        EXPECT_TRUE(command(*menu, QStringLiteral("New Button"))->isEnabled());
        EXPECT_EQ(command(*menu, QStringLiteral("New Tab Page"))->isEnabled(), probe.tabPage);
        for (QAction* action : menu->actions())
            EXPECT_FALSE(action->text().contains(QStringLiteral("Paste")));
    }
}

TEST_F(NwDialogEditorTest, ADoubleClickEditsTheItemThroughItsDialog) {
    DialogItem* button = make({.type = DialogItem::typeButton,
                               .name = "Go",
                               .argument = "GoPressed",
                               .caption = u"Start",
                               .x = 3,
                               .y = 1,
                               .width = 8});
    ASSERT_NE(button, nullptr);
    std::map<int, std::string> shownValues;
    whenItemDialogShows([&](ItemDialog& shown) {
        for (int id : {ItemDialog::nameId, ItemDialog::captionId, ItemDialog::argumentId,
                       ItemDialog::xId, ItemDialog::yId, ItemDialog::widthId})
            shownValues[id] = shown.textField(id)->text().toStdString();
        EXPECT_EQ(shown.textField(ItemDialog::heightId), nullptr) << "a button has no height";
        EXPECT_TRUE(shown.checkField(ItemDialog::enableId)->isChecked());
        type(shown, ItemDialog::nameId, QStringLiteral("Run"));
        type(shown, ItemDialog::captionId, QStringLiteral("Run now"));
        type(shown, ItemDialog::xId, QStringLiteral("5"));
        type(shown, ItemDialog::yId, QStringLiteral("40000"));
        shown.checkField(ItemDialog::enableId)->setChecked(false);
        press(shown, ItemDialog::okId);
    });
    const QPoint at = pointOn(button);
    // A double click follows a click, as a user's does.
    QTest::mouseClick(items->tree().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(items->tree().viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shownValues[ItemDialog::nameId], "Go");
    EXPECT_EQ(shownValues[ItemDialog::captionId], "Start");
    EXPECT_EQ(shownValues[ItemDialog::argumentId], "GoPressed");
    EXPECT_EQ(shownValues[ItemDialog::xId], "3");
    EXPECT_EQ(shownValues[ItemDialog::widthId], "8");
    EXPECT_EQ(dialog->findByPath("Go"), nullptr);
    ASSERT_EQ(dialog->findByPath("Run"), button);
    EXPECT_EQ(button->caption(), u"Run now");
    EXPECT_EQ(button->x(), 5);
    EXPECT_EQ(button->y(), 1) << "a row outside 0 to 32767 keeps the item's";
    EXPECT_FALSE(button->sensitive());
    EXPECT_EQ(entryOf(button)->text(0).toStdString(), "Run (Button, C)");
}

TEST_F(NwDialogEditorTest, ARefusedNameKeepsTheDialogOpenAndTheItemAsItWas) {
    make({.type = DialogItem::typeCheck, .name = "Fast"});
    DialogItem* slow = make({.type = DialogItem::typeCheck, .name = "Slow", .caption = u"Slow"});
    ASSERT_NE(slow, nullptr);
    const BoxesShown boxes;
    for (const char* refused : {"fast", "a.b"}) {
        SCOPED_TRACE(refused);
        QString message;
        bool stillOpen = false;
        whenItemDialogShows([&](ItemDialog& shown) {
            type(shown, ItemDialog::nameId, QString::fromUtf8(refused));
            type(shown, ItemDialog::captionId, QStringLiteral("Changed"));
            whenBoxShows([&](QMessageBox& box) {
                message = box.text();
                box.accept();
            });
            press(shown, ItemDialog::okId);
            stillOpen = shown.isVisible();
            press(shown, ItemDialog::cancelId);
        });
        send("CHANGE", slow);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Invalid identifier")))
            << message.toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(slow->name(), "Slow");
        EXPECT_EQ(slow->caption(), u"Slow");
    }
}

TEST_F(NwDialogEditorTest, EachKindTakesItsOwnFields) {
    DialogItem* edit = make({.type = DialogItem::typeEdit, .name = "Input"});
    DialogItem* radio = make({.type = DialogItem::typeRadio, .name = "Choice", .y = 1});
    DialogItem* view = make({.type = DialogItem::typeListCtrl, .name = "View", .y = 2});
    ASSERT_NE(view, nullptr);
    whenItemDialogShows([](ItemDialog& shown) {
        QComboBox* types = shown.dataTypeField();
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->count(), 13);
        EXPECT_EQ(types->currentIndex(), 0);
        types->setCurrentIndex(4);
        shown.checkField(ItemDialog::passwordId)->setChecked(true);
        type(shown, ItemDialog::widthId, QStringLiteral("12"));
        press(shown, ItemDialog::okId);
    });
    send("CHANGE", edit);
    EXPECT_EQ(edit->editType(), 5);
    EXPECT_EQ(edit->masking(), true);
    EXPECT_EQ(edit->width(), 12);
    whenItemDialogShows([](ItemDialog& shown) {
        type(shown, ItemDialog::groupIdId, QStringLiteral("7"));
        press(shown, ItemDialog::okId);
    });
    send("CHANGE", radio);
    EXPECT_EQ(static_cast<DlgItemRadio*>(radio)->groupId(), 7);
    whenItemDialogShows([](ItemDialog& shown) {
        type(shown, ItemDialog::tableId, QStringLiteral("  .Models.Frame.Data  "));
        type(shown, ItemDialog::heightId, QStringLiteral("6"));
        press(shown, ItemDialog::okId);
    });
    send("CHANGE", view);
    whenItemDialogShows([](ItemDialog& shown) {
        EXPECT_EQ(shown.textField(ItemDialog::tableId)->text().toStdString(), ".Models.Frame.Data");
        press(shown, ItemDialog::cancelId);
    });
    send("CHANGE", view);
    EXPECT_EQ(view->height(), 6);
}

TEST_F(NwDialogEditorTest, TheItemsDialogEditsTheEntriesOfAList) {
    DialogItem* list =
        make({.type = DialogItem::typeListBox, .name = "Colours", .caption = u"red\vgreen\v"});
    ASSERT_NE(list, nullptr);
    std::vector<std::string> filled;
    whenItemDialogShows([&](ItemDialog& shown) {
        QTimer::singleShot(0, [&] {
            CNwDialogPopListDialog* entries = shown.inqPopupDlg();
            ASSERT_NE(entries, nullptr);
            QComboBox* box = entries->itemsList();
            EXPECT_EQ(shown.inqItemsList(), box);
            for (int row = 0; row < box->count(); ++row)
                filled.push_back(box->itemText(row).toStdString());
            // Insert with an empty field changes nothing.
            entries->OnInsert();
            EXPECT_EQ(box->count(), 2);
            box->setEditText(QStringLiteral("blue"));
            entries->OnInsert();
            EXPECT_TRUE(box->currentText().isEmpty());
            // Move Up on the first entry moves it to the end.
            box->setCurrentIndex(0);
            entries->OnMoveUp();
            EXPECT_EQ(box->currentIndex(), 2);
            // Rename with nothing selected renames the entry selected when the text was typed.
            box->setCurrentIndex(0);
            QTest::keyClicks(box->lineEdit(), QStringLiteral("ish"));
            EXPECT_EQ(box->currentIndex(), -1);
            box->setEditText(QStringLiteral("lime"));
            entries->OnRename();
            entries->button(CNwDialogPopListDialog::okId)->click();
        });
        press(shown, ItemDialog::itemsId);
        EXPECT_EQ(shown.inqItemsList(), nullptr) << "only while the Items dialog is open";
        press(shown, ItemDialog::okId);
    });
    send("CHANGE", list);
    EXPECT_EQ(filled, (std::vector<std::string>{"red", "green"}));
    EXPECT_EQ(list->caption(), u"lime\vblue\vred\v");
}

TEST_F(NwDialogEditorTest, DeleteRemovesTheItemAndAskedForAGroupMovesItsChildrenOut) {
    DialogItem* text = make({.type = DialogItem::typeStatic, .name = "Text"});
    ASSERT_NE(text, nullptr);
    std::unique_ptr<QMenu> menu = items->contextMenu(pointOn(text));
    command(*menu, QStringLiteral("&Delete"))->trigger();
    EXPECT_EQ(dialog->findByPath("Text"), nullptr);
    EXPECT_EQ(items->tree().topLevelItemCount(), 0);

    const BoxesShown boxes;
    struct Case {
        const char* answer;
        std::vector<std::string> left;
    };
    const Case cases[] = {{"Cancel", {"Box"}}, {"No", {"Inside"}}, {"Yes", {}}};
    for (const Case& answer : cases) {
        SCOPED_TRACE(answer.answer);
        dialog->clearItems();
        DialogItem* group = make({.type = DialogItem::typeGroup, .name = "Box"});
        make({.type = DialogItem::typeStatic, .name = "Inside", .path = "Box"});
        QString question;
        whenBoxShows([&](QMessageBox& box) {
            question = box.text();
            ::press(box, QString::fromUtf8(answer.answer));
        });
        send("erase", group);
        EXPECT_EQ(question.toStdString(), "Delete all elements of the group(s)?");
        EXPECT_EQ(names(dialog->items()), answer.left);
        EXPECT_EQ(items->tree().topLevelItemCount(), static_cast<int>(answer.left.size()));
    }
}

TEST_F(NwDialogEditorTest, ShiftUpMovesATabPageBeforeItsNeighbour) {
    DialogItem* tabs = make({.type = DialogItem::typeTab, .name = "Tabs"});
    make({.type = DialogItem::typeTabPage, .name = "First", .path = "Tabs"});
    DialogItem* second = make({.type = DialogItem::typeTabPage, .name = "Second", .path = "Tabs"});
    ASSERT_NE(second, nullptr);
    items->tree().setCurrentItem(entryOf(second));
    QTest::keyClick(&items->tree(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(names(*tabs->children()), (std::vector<std::string>{"Second", "First"}));
    QTreeWidgetItem* tabsEntry = entryOf(tabs);
    EXPECT_EQ(CNwDialogItems::itemOf(tabsEntry->child(0)), second);
    // Without Shift the key only moves the selection.
    QTest::keyClick(&items->tree(), Qt::Key_Down);
    EXPECT_EQ(names(*tabs->children()), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(NwDialogEditorTest, DroppingAnItemOnAContainerMovesItThere) {
    DialogItem* group = make({.type = DialogItem::typeGroup, .name = "Box"});
    DialogItem* text = make({.type = DialogItem::typeStatic, .name = "Text", .y = 3});
    ASSERT_NE(text, nullptr);
    items->beginDrag(entryOf(text));
    items->dragOver(entryOf(group));
    EXPECT_EQ(items->dropTarget(), entryOf(group));
    items->endDrag();
    EXPECT_EQ(dialog->findByPath("Box.Text"), text);
    EXPECT_EQ(entryOf(text)->parent(), entryOf(group));
    DialogItem* tabs = make({.type = DialogItem::typeTab, .name = "Tabs", .y = 4});
    DialogItem* page = make({.type = DialogItem::typeTabPage, .name = "Page", .path = "Tabs"});
    ASSERT_NE(page, nullptr);
    items->beginDrag(entryOf(group));
    items->dragOver(entryOf(page));
    items->endDrag();
    EXPECT_EQ(dialog->findByPath("Tabs.Page.Box"), group);
    EXPECT_EQ(dialog->findByPath("Tabs.Page.Box.Text"), text) << "with what it holds";
    // A menu never moves into its own entries, where it would be lost with them.
    DialogItem* file = make({.type = DialogItem::typeMenu, .name = "File"});
    DialogItem* open = make({.type = DialogItem::typeMenu, .name = "Open", .path = "File"});
    ASSERT_NE(open, nullptr);
    items->beginDrag(entryOf(file));
    items->dragOver(entryOf(open));
    items->endDrag();
    EXPECT_EQ(dialog->findByPath("File"), file);
    EXPECT_EQ(dialog->findByPath("File.Open"), open);
    EXPECT_EQ(names(dialog->items()), (std::vector<std::string>{"File", "Tabs"}));
}

TEST_F(NwDialogEditorTest, AnInheritedItemTakesOnlyItsEnableStateAndIsNotDeleted) {
    make({.type = DialogItem::typeButton, .name = "Go", .caption = u"Start"});
    auto* derived = new NwDialog(dialog, NwObj::modeDerive);
    place(derived, "Derived");
    DialogItem* inherited = derived->findByPath("Go");
    ASSERT_NE(inherited, nullptr);
    ASSERT_TRUE(inherited->inherited());
    std::vector<int> enabled;
    whenItemDialogShows([&](ItemDialog& shown) {
        for (int id : {ItemDialog::nameId, ItemDialog::captionId, ItemDialog::argumentId,
                       ItemDialog::xId, ItemDialog::enableId, ItemDialog::okId})
            if (shown.control(id)->isEnabled())
                enabled.push_back(id);
        type(shown, ItemDialog::captionId, QStringLiteral("Changed"));
        shown.checkField(ItemDialog::enableId)->setChecked(false);
        press(shown, ItemDialog::okId);
    });
    VantrixAPI::Vantrix()->UserDialogFunction(derived, "CHANGE", inherited, true);
    EXPECT_EQ(enabled, (std::vector<int>{ItemDialog::enableId, ItemDialog::okId}));
    EXPECT_FALSE(inherited->sensitive());
    EXPECT_EQ(inherited->caption(), u"Start");

    const BoxesShown boxes;
    QString message;
    whenBoxShows([&](QMessageBox& box) {
        message = box.text();
        box.accept();
    });
    VantrixAPI::Vantrix()->UserDialogFunction(derived, "erase", inherited, true);
    EXPECT_EQ(message.toStdString(),
              "Cannot change the requested data because the dialog element 'Go' is inherited.");
    EXPECT_EQ(derived->findByPath("Go"), inherited);
}

TEST_F(NwDialogEditorTest, ThePagesShowTheSettingsAndApplyTakesThem) {
    dialog->setArgument(NwDialog::ownOpenArgument, "Opening");
    ObjectDialogs::invoke(*dialog, ObjectDialogs::actionFill);
    CNwDialogMethod* method = definition->GetNwDialogMethodPage();
    CUserDialogPosition* position = definition->GetUserDialogPositionPage();
    ASSERT_NE(method, nullptr);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(method->openArgument.GetEditField(), u"Opening");
    EXPECT_EQ(position->x.GetEditField(), u"-1");
    EXPECT_TRUE(items->showDefaultButtons.GetCheckBox());
    position->x.SetEditField(u"120");
    position->y.SetEditField(u"-7");
    method->applyArgument.SetEditField(u"Taking");
    auto* callback = add<Method>("Cb");
    method->callbackMethod.SetEditField(u"Cb");
    items->openModal.SetCheckBox(true);
    definition->OnApply();
    EXPECT_EQ(dialog->dialogX(), 120);
    EXPECT_EQ(dialog->dialogY(), -1) << "a position below -1 is stored as -1";
    EXPECT_EQ(dialog->applyArgument(), "Taking");
    EXPECT_TRUE(dialog->has(NwDialog::openModalFlag));
    EXPECT_EQ(position->y.GetEditField(), u"-1");
    EXPECT_EQ(dialog->callbackPath().getPath().value_or(""), "Cb");
    EXPECT_NE(std::string(callback->core().source()).find("action: string"), std::string::npos)
        << "the callback starts as a dialog's";
}

TEST_F(NwDialogEditorTest, AnActionForAnItemOfAnotherDialogChangesNothing) {
    auto* other = add<NwDialog>("Other");
    DialogItem* foreign = other->createItem({.type = DialogItem::typeStatic, .name = "Text"});
    ASSERT_NE(foreign, nullptr);
    send("erase", foreign);
    send("CHANGE", foreign);
    EXPECT_EQ(other->findByPath("Text"), foreign);
    EXPECT_FALSE(VantrixAPI::Vantrix()->InvokeAttribute(foreign, ItemDialog::actionOk));
}

} // namespace
