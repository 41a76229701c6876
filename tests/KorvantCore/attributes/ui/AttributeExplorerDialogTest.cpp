// An attribute explorer's window over places P1, P2, P3: its pages filled from the explorer,
// Apply taking the changed pages back, the inherit box of a table page, and the attribute
// viewer run from "Show Attributes".
#include "KorvantCore/attributes/ui/AttributeExplorerDialog.h"

#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/AttrExplAttributes.h"
#include "KorvantUI/tooldialogs/AttrExplBuildingBlocks.h"
#include "KorvantUI/tooldialogs/AttrExplData.h"
#include "KorvantUI/tooldialogs/AttrExplQuery.h"
#include "KorvantUI/tooldialogs/AttrExplViewerDlg.h"
#include "KorvantUI/tooldialogs/AttributeExplorerDlg.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The numbers under which the first test looks up the Export and Import items in the dialog's
// menu.
constexpr int exportCommand = 3466;
constexpr int importCommand = 3467;

// Builds a fresh explorer for each test. A dialog should be opened through open(), because
// TearDown closes only the dialogs recorded there.
class AttributeExplorerDialogTest : public ModelTest {
protected:
    // The base set-up runs first, since everything after it is added to the model. An ASSERT that
    // fails here ends SetUp early, so the explorer would still be null.
    void SetUp() override {
        ModelTest::SetUp();
        for (int i = 1; i <= 3; ++i) {
            Place* place = add<Place>(("P" + std::to_string(i)).c_str());
            // Each place needs an attribute of its own called "size", and the request takes the
            // attribute's name first and its type second.
            NwObjRequest request("createAttr");
            request.text("size").text("integer");
            ASSERT_TRUE(request.call(*place));
            places.push_back(place);
        }
        explorer = add<AttributeExplorer>("Explorer");
        Table table(nullptr, List::copyMode);
        // Row 1 pairs the attribute "size" with the alias "Size", while row 2 names "Name" and
        // leaves the alias empty. The tests rely on these two rows in this order.
        table.setColumnDataType(3, ldtBoolean);
        cell(table, 1, 1, "size");
        cell(table, 2, 1, "Size");
        cell(table, 1, 2, "Name");
        explorer->assignAttributesTable(table);
        // Only P1 is explored, so the first row of the objects page must name P1.
        explorer->addObject(*places[0]);
    }
    // The dialogs are closed while their explorers still exist, and the model is taken down last.
    void TearDown() override {
        for (NwObj* opened : opened_)
            ObjectDialogs::close(*opened);
        // Deletions asked for with deleteLater wait for an event loop, and none runs between
        // tests. Delivering them here, for all receivers, destroys such widgets before the model
        // goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // The column comes before the row, as in cellText() but the other way round from text().
    static void cell(List& table, std::int32_t column, std::int32_t row, const char* text) {
        TransientObject value;
        value.setString(text);
        table.setCell(column, row, value, false);
    }
    // Gives null if the dialog does not open or is of another class. The explorer is recorded
    // before the cast, so TearDown closes its dialog even when the cast fails.
    AttributeExplorerDlg* open(AttributeExplorer& target) {
        if (!target.openDialog(true))
            return nullptr;
        opened_.push_back(&target);
        return dynamic_cast<AttributeExplorerDlg*>(ObjectDialogs::dialogOf(target));
    }
    // Reads what the grid shows, which may differ from the explorer's table until Apply. Each wide
    // character is cut to one char, which is enough for the plain ASCII names used here.
    static std::string text(AttrExplGridPage& page, int row, int column) {
        const std::wstring shown = page.grid.GetItemText(row, column);
        return {shown.begin(), shown.end()};
    }
    // Reads the stored table rather than the page. A cell without text gives an empty string, and
    // the result is copied before the local value is destroyed.
    static std::string cellText(List& table, std::int32_t column, std::int32_t row) {
        List::CellText record{column, row};
        TransientObject value;
        table.getCellText(record, false, value);
        return record.text ? record.text : "";
    }
    // Returns void because ASSERT_NE can only be used in such a function. A missing button ends
    // this helper alone, and the calling test goes on with the failure recorded.
    static void click(const QWidget& window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(window, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // Counted from 0, so P1 is places[0].
    std::vector<Place*> places;
    AttributeExplorer* explorer = nullptr;

private:
    // Explorers whose dialogs TearDown has to close.
    std::vector<NwObj*> opened_;
};

TEST_F(AttributeExplorerDialogTest, ThePagesShowTheExplorersSettingsAndTables) {
    // The mode is set before the dialog opens, because the pages take their contents from the
    // explorer at that point. Exactly one of the three mode buttons may then be checked.
    explorer->setModeValue(AttributeList::Mode::readOnly);
    AttributeExplorerDlg* dialog = open(*explorer);
    ASSERT_NE(dialog, nullptr);
    const QTabBar* tabs = dialog->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), "Data");
    EXPECT_EQ(tabs->tabText(1), "Objects");
    EXPECT_EQ(tabs->tabText(2), "Attributes");
    EXPECT_EQ(tabs->tabText(3), "Query");
    AttrExplData* data = dialog->dataPage();
    AttrExplBuildingBlocks* objects = dialog->objectsPage();
    AttrExplAttributes* attributes = dialog->attributesPage();
    // Stops the test here if a page is missing, since the lines below use the pages without asking
    // again.
    ASSERT_TRUE(data && objects && attributes && dialog->queryPage());
    EXPECT_TRUE(data->readOnly->isChecked());
    EXPECT_FALSE(data->watch->isChecked());
    EXPECT_FALSE(data->edit->isChecked());
    EXPECT_EQ(text(*attributes, 1, 1), "size");
    EXPECT_EQ(text(*attributes, 1, 2), "Size");
    EXPECT_EQ(text(*attributes, 2, 1), "Name");
    // The name is searched for within the cell, so the row may show more than the bare name.
    EXPECT_NE(text(*objects, 1, 1).find("P1"), std::string::npos) << text(*objects, 1, 1);
    EXPECT_FALSE(attributes->inherited());
    EXPECT_TRUE(attributes->grid.IsEditable());
    ASSERT_NE(dialog->showExplorerButton(), nullptr);
    EXPECT_EQ(dialog->showExplorerButton()->text(), "Show Explorer");
    // Export and Import reach the explorer as its events 138 and 139.
    CDialogMenu* menu = dialog->GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    for (const int command : {exportCommand, importCommand}) {
        const QAction* item = menu->findCommand(command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_TRUE(item->isEnabled()) << command;
    }
}

TEST_F(AttributeExplorerDialogTest, ApplyTakesTheChangedPagesIntoTheExplorer) {
    AttributeExplorerDlg* dialog = open(*explorer);
    ASSERT_NE(dialog, nullptr);
    dialog->dataPage()->watch->setChecked(true);
    AttrExplAttributes& attributes = *dialog->attributesPage();
    // One edit changes an alias and the next empties a name. Row 2 held nothing but its name, so
    // it becomes an empty row that Apply has to leave out, taking the last used row from 2 to 1.
    attributes.grid.SetItemText(1, 2, L"Big");
    attributes.grid.SetItemText(2, 1, L"");
    AttrExplQuery& query = *dialog->queryPage();
    query.includeSubframes.WriteChBox(true, true);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(explorer->mode(), AttributeList::Mode::watch);
    EXPECT_TRUE(explorer->recursive());
    // The table is fetched after Apply, so the checks read what the explorer holds now.
    List* table = explorer->attributesTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cellText(*table, 2, 1), "Big");
    EXPECT_EQ(table->lastUsedRow(), 1) << "the emptied row is dropped";
}

TEST_F(AttributeExplorerDialogTest, TheInheritBoxShowsTheClasssTableAndApplyDropsTheOwnOne) {
    auto* derived = static_cast<AttributeExplorer*>(explorer->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // A derived explorer is given a table of its own here. The comparison of pointers below makes
    // sure that it no longer shares its class's table before the dialog opens.
    Table own(nullptr, List::copyMode);
    cell(own, 1, 1, "Label");
    derived->assignAttributesTable(own);
    ASSERT_NE(derived->attributesTable(), explorer->attributesTable());
    AttributeExplorerDlg* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    AttrExplAttributes& attributes = *dialog->attributesPage();
    EXPECT_EQ(text(attributes, 1, 1), "Label");
    EXPECT_FALSE(attributes.inherited());
    // The click changes the page at once: it shows the class's rows and locks the grid. The
    // explorer's own table is looked at only after Apply.
    attributes.inherit.click();
    EXPECT_TRUE(attributes.inherited());
    EXPECT_EQ(text(attributes, 1, 1), "size") << "the class's table is shown";
    EXPECT_FALSE(attributes.grid.IsEditable());
    click(*dialog, CDefaultButtons::applyId);
    // Compares the pointers and not the contents: the derived explorer must use its class's very
    // table again, not a copy of it.
    EXPECT_EQ(derived->attributesTable(), explorer->attributesTable());
}

TEST_F(AttributeExplorerDialogTest, TheViewerAddsTheChosenMembersToTheAttributesPage) {
    AttributeExplorerDlg* dialog = open(*explorer);
    ASSERT_NE(dialog, nullptr);
    // Both locals are filled by the lambda below, which runs while the click on "Show Attributes"
    // has not yet returned, so capturing them by reference holds.
    std::vector<std::string> chosenAtOpening;
    bool ran = false;
    // The viewer runs modally; the user acts inside its event loop.
    QTimer::singleShot(0, [&] {
        AttrExplViewerDlg* viewer = AttributeExplorerDialog::openViewer();
        // Leaving early keeps ran false, which the ASSERT after the click reports.
        if (!viewer)
            return;
        ran = true;
        for (const std::u16string& name : viewer->chosen())
            chosenAtOpening.emplace_back(name.begin(), name.end());
        const QList<QListWidgetItem*> label =
            viewer->availableList()->findItems(QStringLiteral("Label"), Qt::MatchExactly);
        if (!label.isEmpty())
            label.front()->setSelected(true);
        // The selected name must be carried over to the chosen ones before OK closes the viewer.
        viewer->transfer();
        viewer->okButton()->click();
    });
    // Does not return until the viewer is closed, which is why the timer had to be started first.
    click(*dialog->attributesPage(), AttrExplAttributes::showAttributesId);
    ASSERT_TRUE(ran);
    EXPECT_EQ(AttributeExplorerDialog::openViewer(), nullptr);
    EXPECT_EQ(chosenAtOpening, (std::vector<std::string>{"size", "Name"}));
    AttrExplAttributes& attributes = *dialog->attributesPage();
    // The two old rows keep their places and the newly chosen "Label" follows them in row 3.
    EXPECT_EQ(text(attributes, 1, 1), "size");
    EXPECT_EQ(text(attributes, 1, 2), "Size") << "a kept attribute keeps its alias";
    EXPECT_EQ(text(attributes, 2, 1), "Name");
    EXPECT_EQ(text(attributes, 3, 1), "Label");
}

} // namespace
