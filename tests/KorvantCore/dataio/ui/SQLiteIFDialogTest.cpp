// An SQLite interface's dialog: its one Attributes tab shows the file name with its own state
// and offers "Delete File" only for a file; applying sets the name or lets a derived interface
// follow its origin again; the named statements are edited in a table that the apply takes
// back, keeping the prepared form of every statement whose text stayed; "Delete File" asks.
#include "KorvantCore/dataio/ui/SQLiteIFDialog.h"

#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CSQLiteIF_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CSQLiteIF_Attr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Opens the dialog of the SQLiteIF named S and compares its page with the object, while scripts
// run through runText reach the same object as .Model.S. The method open may return null, which
// openPage reports. A test that closes a dialog itself empties opened, so that TearDown closes
// only what is left.
class SQLiteIFDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        database = add<SQLiteIF>("S");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CSQLiteIF_Dialog* open(SQLiteIF& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        return dynamic_cast<CSQLiteIF_Dialog*>(ObjectDialogs::dialogOf(object));
    }
    CSQLiteIF_Attr& openPage(SQLiteIF& object) {
        CSQLiteIF_Dialog* dialog = open(object);
        EXPECT_NE(dialog, nullptr);
        CSQLiteIF_Attr* page = dialog ? dialog->GetAttributesPage() : nullptr;
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // Reads column 1, where the statements stand, one to a row from row 1. A cell without a string
    // reads as empty.
    static std::string cellText(const Table& table, int row) {
        TransientObject cell;
        table.getCell(1, row, cell);
        const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : "";
        return text ? text : "";
    }

    SQLiteIF* database = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(SQLiteIFDialogTest, ItsOneTabShowsTheNameAndOffersDeletingOnlyAFile) {
    CSQLiteIF_Dialog* dialog = open(*database);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1) << "no User-defined tab";
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Attributes"));
    ObjectDialogs::close(*database);
    opened.clear();

    const std::string file = (files.path() / "stock.db").string();
    // Only a path to a file turns the button on. Nothing in this test opens or writes stock.db, so
    // the button goes by the name and not by a file on disk.
    const struct {
        std::string name;
        bool deletable;
    } cases[] = {{":memory:", false}, {"", false}, {file, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database->setFileName(c.name);
        CSQLiteIF_Attr& page = openPage(*database);
        EXPECT_EQ(page.fileName.GetEditFieldUtf8(), c.name);
        EXPECT_TRUE(page.fileName.GetChangeFlag());
        QAbstractButton* deleteFile = page.button(CSQLiteIF_Attr::deleteFileId);
        ASSERT_NE(deleteFile, nullptr);
        EXPECT_EQ(deleteFile->isEnabled(), c.deletable);
        EXPECT_NE(page.button(CSQLiteIF_Attr::statementsId), nullptr);
        EXPECT_EQ(page.fileName.field().actions().size(), 1) << "the file browse button";
        ObjectDialogs::close(*database);
        opened.clear();
    }
}

TEST_F(SQLiteIFDialogTest, AnAppliedNameIsOwnAndAnUnmarkedOneFollowsTheOrigin) {
    database->setFileName("plant.db");
    auto* derived = static_cast<SQLiteIF*>(database->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CSQLiteIF_Attr& page = openPage(*derived);
    EXPECT_EQ(page.fileName.GetEditFieldUtf8(), "plant.db");
    EXPECT_FALSE(page.fileName.GetChangeFlag()) << "inherited";

    page.fileName.SetEditField(u"own.db");
    // The change flag marks the name as the derived object's own; the later change of the origin
    // then passes it by.
    page.fileName.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, SQLiteIFDialog::actionApply);
    EXPECT_EQ(derived->fileName(), "own.db");
    EXPECT_TRUE(derived->ownsFileName());
    database->setFileName("later.db");
    EXPECT_EQ(derived->fileName(), "own.db") << "an own name stays";

    // The field still reads own.db, but with the flag off the apply ignores that text and drops
    // the own name, so later.db comes through from the origin.
    page.fileName.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, SQLiteIFDialog::actionApply);
    EXPECT_FALSE(derived->ownsFileName());
    EXPECT_EQ(derived->fileName(), "later.db") << "the origin's name again";
    database->setFileName("latest.db");
    EXPECT_EQ(derived->fileName(), "latest.db") << "and it follows the origin's changes";
}

TEST_F(SQLiteIFDialogTest, AnOriginCannotGiveUpItsName) {
    database->setFileName("plant.db");
    CSQLiteIF_Attr& page = openPage(*database);
    // Clearing the flag works only for a derived object. Without an origin the apply has to keep
    // both the name and its ownership.
    page.fileName.SetChangeFlag(false);
    ObjectDialogs::invoke(*database, SQLiteIFDialog::actionApply);
    EXPECT_TRUE(database->ownsFileName()) << "nothing to inherit from";
    EXPECT_EQ(database->fileName(), "plant.db");
}

TEST_F(SQLiteIFDialogTest, TheStatementsTableEditsTheNamedStatements) {
    TableWindowsShown windows;
    database->setNamedStatements({"select 1", "select 2", "select 3"});
    // Statements count from 1. Making the first one current before the edit sets up the check that
    // the apply leaves its prepared form alone.
    ASSERT_EQ(runText(".Model.S.open; .Model.S.useStatement(1)"), Lines{});
    CSQLiteIF_Attr& page = openPage(*database);
    page.button(CSQLiteIF_Attr::statementsId)->click();
    Table* table = database->openStatementsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(ListEditor::findForList(table), nullptr) << "shown in its window";
    EXPECT_STREQ(table->name(), "Statements");
    EXPECT_EQ(table->lastUsedRow(), 3);
    EXPECT_EQ(cellText(*table, 2), "select 2");

    TransientObject cell;
    // Row 2 gets a new text, row 3 is emptied, and row 4 is filled and emptied again. The rows
    // left empty at the end must not become statements, so the apply gives two: select 1 and
    // select 20.
    cell.setString("select 20");
    table->setCell(1, 2, cell, false);
    table->clearCell(1, 3, false);
    cell.setString("select 4");
    table->setCell(1, 4, cell, false);
    table->clearCell(1, 4, false);
    ObjectDialogs::invoke(*database, SQLiteIFDialog::actionApply);
    EXPECT_EQ(database->namedStatements(), (std::vector<std::string>{"select 1", "select 20"}));
    // No useStatement comes before this step, so the result 1 can come only from the statement
    // made current before the dialog opened.
    EXPECT_EQ(runText("print .Model.S.step; print .Model.S.getColumnInteger(0)"),
              (Lines{"true", "1"}))
        << "the unchanged statement stays prepared and current";
    // Statement 2 changed its text, so it must be prepared from the new one: the step yields 20,
    // not 2.
    ASSERT_EQ(runText(".Model.S.useStatement(2)"), Lines{});
    EXPECT_EQ(runText("print .Model.S.step; print .Model.S.getColumnInteger(0)"),
              (Lines{"true", "20"}));

    // Cancelling closes the dialog itself, so the object is taken off opened before TearDown.
    ObjectDialogs::dialogOf(*database)->OnCancel();
    opened.clear();
    EXPECT_EQ(ObjectDialogs::dialogOf(*database), nullptr);
    EXPECT_EQ(database->openStatementsTable(), nullptr) << "closing the dialog drops the table";
    EXPECT_EQ(ListEditor::findForList(table), nullptr);
}

TEST_F(SQLiteIFDialogTest, DeletingTheFileAsksFirst) {
    const std::filesystem::path file = files.path() / "kept.db";
    database->setFileName(file.string());
    // SQLite writes a new database file only when something is stored, so the table is created to
    // have a file to delete.
    ASSERT_EQ(runText(".Model.S.open; .Model.S.exec(\"create table t(x)\")"), Lines{});
    ASSERT_TRUE(std::filesystem::exists(file));
    CSQLiteIF_Attr& page = openPage(*database);
    console.output.clear();
    page.button(CSQLiteIF_Attr::deleteFileId)->click();
    EXPECT_NE(console.output.find("Do you really want to delete the file?"), std::string::npos)
        << "the button asks";
    // Without boxes the question is answered No.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(database->isOpen());

    // From here on a box can show, so the question can be answered Yes instead of falling to No by
    // itself.
    ScreenPresumed screen;
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    QString asked;
    // Registered before the action, because the question is answered while invoke is still
    // running. The text in asked stays empty if no box shows, and the comparison below then fails.
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "Yes");
    });
    ObjectDialogs::invoke(*database, SQLiteIFDialog::actionDeleteFile);
    EXPECT_EQ(asked, QStringLiteral("Do you really want to delete the file?"));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The confirmed deletion also closes the database, which was still open after the No.
    EXPECT_FALSE(database->isOpen());
}

} // namespace
