// The table editor's Excel commands offscreen, answered as a user answers them: an import from
// a workbook of two sheets reads the sheet chosen, Cancel leaves the list, and an export writes
// into the sheet named, beside the workbook's other sheets.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListExcelExchange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/tooldialogs/CStringEditSelection.h"
#include "KorvantUI/tooldialogs/CStringSelection.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(QWidget&)>;

// Answers the modal windows that show next, one after the other, each with the step of its
// turn. A window's step may open the next one from within its own event loop, so each turn
// watches with a timer of its own.
void answerModals(std::vector<Step> steps, QPointer<QWidget> answered = nullptr) {
    // The application owns the timer, so it outlives this call, which returns before any window
    // shows.
    auto* timer = new QTimer(qApp);
    // Steps and window are captured by value because the function's own copies are gone when the
    // timer fires. The QPointer turns null if the answered window is deleted, so it cannot be
    // mistaken for a later one at the same address.
    QObject::connect(timer, &QTimer::timeout, [timer, steps, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        // The window answered last may still be showing while its step runs; it must not be taken
        // for the next one.
        if (!modal || modal == answered)
            return;
        // Stopped before the step runs, as the step may enter an event loop in which this timer
        // would fire again and repeat it. It is deleted later, not at once, because the running
        // lambda and its steps belong to the timer's connection.
        timer->stop();
        timer->deleteLater();
        // The watch for the remaining steps starts before this step, which may not return until
        // the next window is closed. With steps A, B and C, the watch for B and C is running while
        // A is carried out.
        if (steps.size() > 1)
            answerModals({steps.begin() + 1, steps.end()}, modal);
        steps.front()(*modal);
    });
    timer->start(5);
}

// Returns a step that keeps its own copy of the path, since it runs long after this call.
Step chooseFile(const std::string& path) {
    return [path](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        dialog->selectFile(QString::fromStdString(path));
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Copies the entries in row order, so that they can be checked after the window that held the list
// is gone.
QStringList texts(const QListWidget& list) {
    QStringList all;
    for (int row = 0; row < list.count(); ++row)
        all << list.item(row)->text();
    return all;
}

class ExcelSheetChoiceTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // The edited table starts with a text found in neither sheet, so the tests can tell an
        // import from a list left alone.
        table = stringTable({"mine"});
        const std::unique_ptr<Table> first = stringTable({"alpha", "one"});
        const std::unique_ptr<Table> second = stringTable({"beta", "two"});
        TransientObject result;
        // Both calls write to the same path: the first makes the workbook, the second adds its
        // sheet beside the first one.
        ASSERT_TRUE(ListExcelExchange::writeExcelFile(*first, workbook, "Erste", &result, false));
        ASSERT_TRUE(ListExcelExchange::writeExcelFile(*second, workbook, "Zweite", &result, false));
    }
    // The editors must go before the table they show, and the table before the base takes down the
    // model. The base closes editors again, which by then finds none open.
    void TearDown() override {
        closeEditors();
        table.reset();
        EditorWindowTest::TearDown();
    }
    // Builds a one-column table of strings with the texts in rows 1 and up, so index 0 goes to row
    // 1. An empty vector gives an empty table, which serves as the target when a sheet is read
    // back.
    static std::unique_ptr<Table> stringTable(const std::vector<const char*>& rows) {
        auto made = std::make_unique<Table>(nullptr, List::copyMode);
        made->setDataType(ldtString);
        // Clears every format flag, the one for a row of column names included, leaving just the
        // texts.
        made->format()->setFlags(0);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            TransientObject value;
            value.setString(rows[row]);
            made->setCell(1, static_cast<std::int32_t>(row + 1), value, false);
        }
        return made;
    }

    // Must stay declared before workbook, which is built from it; members are initialised in the
    // order of declaration.
    TempFolder folder;
    const std::filesystem::path workbook = folder / "two.xls";
    std::unique_ptr<Table> table;
};

TEST_F(ExcelSheetChoiceTest, AnImportFromTwoSheetsReadsTheSheetChosen) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->onUpdateCommand(ListEditor::importFileCommand)->enabled);
    QStringList offered;
    QString title;
    // The answers are set up before the command, because onCommand() returns only after its modal
    // windows have closed. That also keeps the captured locals alive while the steps use them.
    answerModals({chooseFile(workbook.string()), [&](QWidget& window) {
                      auto* choice = dynamic_cast<CStringSelection*>(&window);
                      ASSERT_NE(choice, nullptr) << "no sheet choice shows";
                      offered = texts(choice->list());
                      title = choice->windowTitle();
                      // Rows count from 0, so this picks "Zweite". Taking the second sheet shows
                      // that the choice is followed, as a reader that just took the first would
                      // bring "alpha".
                      choice->list().setCurrentRow(1);
                      choice->accept();
                  }});
    editor->onCommand(ListEditor::importFileCommand);
    EXPECT_EQ(offered, (QStringList{"Erste", "Zweite"}));
    EXPECT_EQ(title, QStringLiteral("Worksheets"));
    EXPECT_EQ(cellText(*table, 1, 1), "beta");
    EXPECT_EQ(cellText(*table, 1, 2), "two");
}

// Three windows show in turn: the file dialog, the sheet choice, which is rejected, and a message
// box. Cancelling is reported as a file that could not be read, and the table keeps its text.
TEST_F(ExcelSheetChoiceTest, CancellingTheSheetChoiceLeavesTheList) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    QString told;
    answerModals({chooseFile(workbook.string()),
                  [](QWidget& window) { static_cast<QDialog&>(window).reject(); },
                  [&](QWidget& window) {
                      auto* box = qobject_cast<QMessageBox*>(&window);
                      ASSERT_NE(box, nullptr);
                      told = box->text();
                      // Closes the box so that the command can return.
                      box->accept();
                  }});
    editor->onCommand(ListEditor::importFileCommand);
    EXPECT_EQ(cellText(*table, 1, 1), "mine");
    EXPECT_EQ(told, QStringLiteral("Cannot read the file."));
}

TEST_F(ExcelSheetChoiceTest, AnExportWritesIntoTheSheetNamedBesideTheOthers) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    QStringList offered;
    QString label;
    // Starts as true so that the check below fails if the step that reads the button never runs.
    bool okAtFirst = true;
    answerModals({chooseFile(workbook.string()),
                  [](QWidget& window) {
                      // The file dialog asks first whether to replace the workbook.
                      auto* box = qobject_cast<QMessageBox*>(&window);
                      ASSERT_NE(box, nullptr);
                      // This box opens from within the file dialog's accept(), so the first step
                      // is still running when it is answered.
                      box->button(QMessageBox::Yes)->click();
                  },
                  [&](QWidget& window) {
                      auto* name = dynamic_cast<CStringEditSelection*>(&window);
                      ASSERT_NE(name, nullptr) << "no sheet name asked";
                      offered = texts(name->list());
                      label = name->findChild<QLabel*>()->text();
                      // Read before anything is typed. The click below works only on an enabled
                      // button, so the export going through shows that typing a name enables it.
                      okAtFirst = name->okButton().isEnabled();
                      QTest::keyClicks(&name->edit(), "Dritte");
                      QTest::mouseClick(&name->okButton(), Qt::LeftButton);
                  }});
    editor->onCommand(ListEditor::exportExcelCommand);
    EXPECT_EQ(offered, (QStringList{"Erste", "Zweite"}));
    EXPECT_EQ(label, QStringLiteral("Sheet name:"));
    EXPECT_FALSE(okAtFirst) << "nothing chosen or typed yet";
    // The new sheet comes last and the two earlier ones are kept, although the file dialog asked
    // about replacing the workbook.
    EXPECT_EQ(ListExcelExchange::sheetNames(workbook),
              (std::vector<std::string>{"Erste", "Zweite", "Dritte"}));
    // Reading the sheet into a fresh table checks its contents, not just that the name is there.
    const std::unique_ptr<Table> read = stringTable({});
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::readExcelFile(*read, workbook, "Dritte", &result, false));
    EXPECT_EQ(cellText(*read, 1, 1), "mine");
}

// The workbook is written in the 97-2003 format: a name of a newer format chosen in the dialog
// takes the extension of the format written, which spreadsheet programs open it by.
TEST_F(ExcelSheetChoiceTest, AnExportUnderANewerWorkbookNameIsWrittenUnderTheNameOfItsFormat) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    // The extension is in capitals to show that its case does not matter. No such file exists yet,
    // so the dialog asks nothing about replacing it and two steps are enough.
    const std::filesystem::path chosen = folder / "plan.XLSX";
    answerModals({chooseFile(chosen.string()), [](QWidget& window) {
                      auto* name = dynamic_cast<CStringEditSelection*>(&window);
                      ASSERT_NE(name, nullptr) << "no sheet name asked";
                      QTest::keyClicks(&name->edit(), "Plan");
                      QTest::mouseClick(&name->okButton(), Qt::LeftButton);
                  }});
    editor->onCommand(ListEditor::exportExcelCommand);
    // Nothing may be left under the name chosen, only under the one with the changed extension.
    EXPECT_FALSE(std::filesystem::exists(chosen));
    const std::filesystem::path written = folder / "plan.xls";
    EXPECT_EQ(ListExcelExchange::sheetNames(written), std::vector<std::string>{"Plan"});
    struct Case {
        const char* name;
        const char* written;
    };
    // The newer workbook extensions become .xls in whatever case they are written, while .xls
    // itself and unrelated ones such as .txt stay. The last name has no dot, so "xlsx" is the
    // file's name and not an extension, and it stays too.
    for (const Case c : {Case{"a.xlsx", "a.xls"}, Case{"a.Xlsm", "a.xls"}, Case{"a.xlsb", "a.xls"},
                         Case{"a.xls", "a.xls"}, Case{"a.txt", "a.txt"}, Case{"xlsx", "xlsx"}})
        EXPECT_EQ(ListExcelExchange::nameOfWrittenFormat(c.name), c.written) << c.name;
}

} // namespace
