// A text-file interface's dialog: its page shows the file name and the encoding with their own
// states, applying them sets the object (a derived one follows its origin in what it left
// alone), and "Delete File" deletes the file only once the user confirms.
#include "KorvantCore/infoflow/ui/FileSSDialog.h"

#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantUI/objectdialogs/CFileSS_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CFileSS_Attr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every test starts with a class object F and an object D derived from it. F names first.txt in
// the folder taken as the model's and uses UTF-8, and D follows it in both. The file itself is not
// written here, so a test that needs it on disk creates it first.
class FileSSDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Qt carries out deleteLater() from an event loop, which a test body does not enter by
        // itself, so deletions still waiting from an earlier test are forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The files lie beside the model, which the dialog may open them in without a method.
        ModelState::setPath(files.path() / "model.kvm", true);
        file = add<FileSS>("F");
        file->setClass(true);
        file->setFileName(path("first.txt"));
        file->setCodePage(FileSS::utf8);
        derived = static_cast<FileSS*>(file->cloneObject(NwObj::modeDerive));
        place(derived, "D");
    }
    // The order matters: dialogs close while their objects still exist, then the widgets left to
    // deleteLater() go, then the model. The path and the message box setting are static state that
    // would carry over to the next test; they are reset here because TearDown also runs after an
    // ASSERT has ended a test early.
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        ModelState::clearPath();
        CommandLineOptions::setNoMessageBox(true);
    }
    std::string path(const char* name) const { return (files.path() / name).string(); }
    // Notes the object for TearDown before the page is checked, so its dialog gets closed whatever
    // the checks find. They are EXPECTs because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns a reference.
    CFileSS_Attr& openPage(FileSS& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CFileSS_Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        CFileSS_Attr* page = dialog->GetFileSSPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // The edit fields take UTF-16 text. Callers pass c_str() of the returned temporary, which
    // lives until the end of the full expression and so outlasts the SetEditField call, but no
    // longer.
    static std::u16string wide(const std::string& text) {
        return QString::fromStdString(text).toStdU16String();
    }

    FileSS* file = nullptr;
    FileSS* derived = nullptr;
    std::vector<NwObj*> opened;
    ComputerAccessSwitch computerAccess;
};

// Both pages show the same name and encoding. What tells them apart is the change flag: set for F,
// which holds the values itself, and clear for D, which takes them from F.
TEST_F(FileSSDialogTest, TheAttributesPageShowsTheNameAndTheEncodingWithTheirOwnStates) {
    CFileSS_Attr& page = openPage(*file);
    auto* dialog = dynamic_cast<CFileSS_Dialog*>(ObjectDialogs::dialogOf(*file));
    ASSERT_EQ(dialog->GetPageCount(), 1);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Attributes"));
    EXPECT_EQ(page.fileName.GetEditFieldUtf8(), path("first.txt"));
    EXPECT_TRUE(page.fileName.GetChangeFlag());
    ASSERT_EQ(page.encoding.GetCount(), 3);
    // Tests select an encoding by its position in this list: 0 applies FileSS::ansi, 1 stands for
    // utf8 and 2 for utf16.
    const std::u16string names[] = {u"ANSI", u"UTF-8", u"Unicode"};
    for (long i = 0; i < 3; ++i) {
        const char16_t* text = nullptr;
        page.encoding.GetLBText(i, text);
        EXPECT_EQ(std::u16string(text), names[i]);
    }
    EXPECT_EQ(page.encoding.GetCurSel(), 1);
    EXPECT_TRUE(page.encoding.GetChangeFlag());

    CFileSS_Attr& inherited = openPage(*derived);
    EXPECT_EQ(inherited.fileName.GetEditFieldUtf8(), path("first.txt"));
    EXPECT_FALSE(inherited.fileName.GetChangeFlag());
    EXPECT_EQ(inherited.encoding.GetCurSel(), 1);
    EXPECT_FALSE(inherited.encoding.GetChangeFlag());
}

TEST_F(FileSSDialogTest, AppliedNameAndEncodingReachTheObjectAndTheDerivedOnesThatFollow) {
    CFileSS_Attr& page = openPage(*file);
    // F's change flags are already set when its page opens, so new field contents are enough here;
    // D's page starts with them clear.
    page.fileName.SetEditField(wide(path("second.txt")).c_str());
    page.encoding.SetCurSel(2);
    ObjectDialogs::invoke(*file, FileSSDialog::actionApply);
    EXPECT_EQ(file->fileName(), path("second.txt"));
    EXPECT_EQ(file->codePage(), FileSS::utf16);
    EXPECT_EQ(derived->fileName(), path("second.txt"));
    EXPECT_EQ(derived->codePage(), FileSS::utf16);
    EXPECT_FALSE(derived->ownsFileName());
    EXPECT_FALSE(derived->ownsEncoding());
}

TEST_F(FileSSDialogTest, ADerivedObjectOwnsWhatItChangedAndTakesTheOriginsValuesBack) {
    CFileSS_Attr& page = openPage(*derived);
    page.fileName.SetEditField(wide(path("own.txt")).c_str());
    // The flag decides what an apply does with the field. Set, the shown text becomes D's own;
    // clear, the text is ignored and D returns to F's value, as the second apply below shows with
    // own.txt still in the field.
    page.fileName.SetChangeFlag(true);
    page.encoding.SetCurSel(0);
    page.encoding.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, FileSSDialog::actionApply);
    EXPECT_EQ(derived->fileName(), path("own.txt"));
    EXPECT_EQ(derived->codePage(), FileSS::ansi);
    EXPECT_TRUE(derived->ownsFileName());
    EXPECT_TRUE(derived->ownsEncoding());
    EXPECT_EQ(file->fileName(), path("first.txt")) << "the origin keeps its own";

    // Open on its own file, the derived object set back to inherit reopens on the origin's.
    std::ofstream(path("own.txt")) << "own\n";
    std::ofstream(path("first.txt")) << "first\n";
    ASSERT_TRUE(derived->ensureOpen(nullptr));
    page.fileName.SetChangeFlag(false);
    page.encoding.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, FileSSDialog::actionApply);
    EXPECT_FALSE(derived->ownsFileName());
    EXPECT_FALSE(derived->ownsEncoding());
    EXPECT_EQ(derived->fileName(), path("first.txt"));
    EXPECT_EQ(derived->codePage(), FileSS::utf8);
    EXPECT_TRUE(derived->isOpen());
    EXPECT_EQ(derived->readLine(), "first");
    derived->closeFile();
    file->setFileName(path("third.txt"));
    EXPECT_EQ(derived->fileName(), path("third.txt")) << "it follows its origin again";
}

// A choice left empty takes the first encoding of the list, as a new one would.
TEST_F(FileSSDialogTest, AnEncodingListWithoutChoiceAppliesTheFirstEncoding) {
    CFileSS_Attr& page = openPage(*file);
    page.encoding.SetCurSel(-1);
    ObjectDialogs::invoke(*file, FileSSDialog::actionApply);
    // SetUp chose utf8, so ansi can only come from this apply.
    EXPECT_EQ(file->codePage(), FileSS::ansi);
    EXPECT_TRUE(file->ownsEncoding());
}

// A file outside the model's folder reopens under a new name only while a method runs: from the
// dialog the user is told why it stays closed.
TEST_F(FileSSDialogTest, ANewNameThatMayNotBeOpenedFromTheDialogIsReported) {
    TempFolder elsewhere;
    file->setFileName((elsewhere.path() / "a.txt").string());
    // The file has to be open before the dialog renames it, or there would be nothing to reopen.
    // Run from a method, opening it outside the model's folder is allowed.
    ASSERT_EQ(runText("print .Model.F.open"), (std::vector<std::string>{"true"}));
    CFileSS_Attr& page = openPage(*file);
    page.fileName.SetEditField(wide((elsewhere.path() / "b.txt").string()).c_str());
    ConsoleRecorder console;
    ObjectDialogs::invoke(*file, FileSSDialog::actionApply);
    EXPECT_EQ(file->fileName(), (elsewhere.path() / "b.txt").string());
    EXPECT_FALSE(file->isOpen());
    EXPECT_NE(console.output.find("Error in 'F':\nAccess to the computer is prohibited."),
              std::string::npos)
        << console.output;
}

TEST_F(FileSSDialogTest, DeleteFileDeletesTheFileOnlyWhenTheUserConfirms) {
    std::ofstream(path("first.txt")) << "line\n";
    CFileSS_Attr& page = openPage(*file);
    ScreenPresumed screen;
    CommandLineOptions::setNoMessageBox(false);
    auto* remove = page.button(CFileSS_Attr::deleteFileId);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete File"));

    std::string question;
    // The answer is arranged before the click because the box appears and is answered while
    // mouseClick is still running.
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "No");
    });
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(question, "Do you really want to delete the file?");
    EXPECT_TRUE(fs::exists(path("first.txt")));

    // F now holds the file open, which gives the isOpen() check at the end its meaning: the delete
    // has to close it too.
    ASSERT_TRUE(file->ensureOpen(nullptr));
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(path("first.txt")));
    EXPECT_FALSE(file->isOpen()) << "closed before it is deleted";
}

} // namespace
