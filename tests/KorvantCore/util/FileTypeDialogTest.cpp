// The core's file dialog under Qt's offscreen platform, answered as a user would answer it.
#include "KorvantCore/util/FileTypeDialog.h"

#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>

namespace {

// Descriptions and patterns alternate between bars, and a double bar ends the list. Filter
// positions count the pairs from 0: model files 0, libraries 1, all files 2.
constexpr const char* modelFilter =
    "Model Files (*.tolv)|*.tolv|Object and Library Files (*.obj; *.lib)|*.obj;*.lib|All Files "
    "(*.*)|*.*||";

// Chooses the file in the dialog that shows next (with the filter and the check box when
// given), or cancels it when the file is empty; records the filters offered.
void whenDialogShows(const std::string& file, QStringList* offered = nullptr,
                     const QString& filter = {}, bool check = false) {
    ASSERT_TRUE(UiApplication::ensure());
    // The timer fires only once doModal runs its event loop, so this has to be called before the
    // dialog opens. The lambda copies the file name, but offered is only a pointer, and its list
    // must outlive the dialog.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        if (offered)
            *offered = dialog->nameFilters();
        if (file.empty()) {
            dialog->reject();
            return;
        }
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        if (check)
            if (auto* box = dialog->findChild<QCheckBox*>("checkBox"))
                box->setChecked(true);
        dialog->selectFile(QString::fromStdString(file));
        // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(FileTypeDialog, OpeningTellsTheFilterOfTheChosenFilesExtension) {
    TempFolder folder;
    const std::string library = (folder / "parts.LIB").string();
    // Opening needs a file that exists. Its upper-case extension must still match the "*.lib"
    // pattern.
    std::ofstream(library) << "x";
    QStringList offered;
    whenDialogShows(library, &offered);
    FileTypeDialog dialog(FileTypeDialog::Mode::open, modelFilter);
    ASSERT_TRUE(dialog.doModal());
    EXPECT_EQ(dialog.path().string(), library);
    EXPECT_EQ(dialog.filterIndex(), 1) << "the library filter, whatever filter was shown";
    EXPECT_EQ(offered, (QStringList{"Model Files (*.tolv)",
                                    "Object and Library Files (*.obj *.lib)", "All Files (*.*)"}));
    // Called with null, setlocale only queries. Creating a Qt application can adopt the
    // environment's locale, whose decimal comma would change how C functions read and print
    // numbers.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST(FileTypeDialog, SavingTellsTheChosenFilterAndThePreviewChoice) {
    TempFolder folder;
    const std::string model = (folder / "line.tolv").string();
    // The extension alone would mean filter 0, so the 2 expected below shows that saving reports
    // the filter the user selected. The file need not exist yet.
    whenDialogShows(model, nullptr, "All Files (*.*)", true);
    FileTypeDialog dialog(FileTypeDialog::Mode::save, modelFilter, {}, true);
    ASSERT_TRUE(dialog.doModal());
    EXPECT_EQ(dialog.path().string(), model);
    EXPECT_EQ(dialog.filterIndex(), 2);
    EXPECT_TRUE(dialog.preview());

    whenDialogShows("");
    EXPECT_FALSE(FileTypeDialog(FileTypeDialog::Mode::save, modelFilter).doModal()) << "Cancel";
}

// No answer is scheduled, so a dialog that did show would wait forever. The switch holds for the
// whole process and is turned off again for later tests.
TEST(FileTypeDialog, WithoutBoxesNobodyChooses) {
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_FALSE(FileTypeDialog(FileTypeDialog::Mode::open, modelFilter).doModal());
    CommandLineOptions::setNoMessageBox(false);
}

TEST(FileTypeDialog, TheDialogShowsItsTitleAndOffersItsPlaces) {
    TempFolder first;
    TempFolder second;
    QString title;
    QList<QUrl> places;
    ASSERT_TRUE(UiApplication::ensure());
    // Captures by reference, which works because title and places outlive the doModal call that
    // runs this. Rejecting at the end is what makes doModal return false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        title = dialog->windowTitle();
        places = dialog->sidebarUrls();
        dialog->reject();
    });
    FileTypeDialog dialog(FileTypeDialog::Mode::open, modelFilter);
    dialog.setTitle(u"Exchange Graphics");
    dialog.addPlace(first.path());
    dialog.addPlace(second.path());
    EXPECT_FALSE(dialog.doModal());
    EXPECT_EQ(title, "Exchange Graphics");
    EXPECT_TRUE(
        places.contains(QUrl::fromLocalFile(QString::fromStdString(first.path().string()))));
    EXPECT_TRUE(
        places.contains(QUrl::fromLocalFile(QString::fromStdString(second.path().string()))));
}

} // namespace
