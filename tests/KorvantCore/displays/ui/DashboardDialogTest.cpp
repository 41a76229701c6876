// An icon's display panel dialog on a real object: the commands that open it, what it shows,
// the live move and Cancel, the element list's New, Edit and Delete, applying it to the panel
// (and seeing the panel drawn), a derived object's own and inherited properties, element rows
// the panel refuses, and the objects whose panels are not edited.
#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/DisplayPanelDialog.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CSpinButtonCtrl.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/tooldialogs/CDashboardDialog.h"
#include "KorvantUI/tooldialogs/CDashboardElemDialog.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using Dlg = CDashboardDialog;
using ElemDlg = CDashboardElemDialog;
using View = DashboardDialogView;
// These colours keep red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color red = 0x0000FF;
constexpr DeviceContext::Color blue = 0xFF0000;
constexpr DeviceContext::Color black = 0x000000;

class DashboardDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        icon = add<FileSS>("Counter");
        // The panel's position counts from the icon's, so the pixel positions in the drawing test
        // build on this (100, 100).
        icon->setPosition(100, 100, false, false);
    }
    void TearDown() override {
        // The casts give the braced list one element type. `derived` is null in tests that derive
        // nothing, and the frame is listed because it can have a panel dialog of its own.
        for (NwObj* object :
             {static_cast<NwObj*>(icon), static_cast<NwObj*>(derived), static_cast<NwObj*>(frame)})
            if (Dlg* open = object ? Dlg::findDialog(object) : nullptr)
                open->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    static Dlg& open(NwIcon& of) {
        DisplayPanelDialog::open(of);
        Dlg* dialog = Dlg::findDialog(&of);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The derived icon shares the panel of `icon` by inheritance, so a test that wants inherited
    // elements applies them to `icon` before it calls this. The icon is adopted by the frame, and
    // `derived` is kept for the teardown.
    FileSS* derive() {
        derived = static_cast<FileSS*>(NwObj::cloneAndRepair(icon, NwObj::modeDerive));
        derived->setName("Derived", 5);
        EXPECT_TRUE(frame->adopt(derived, false));
        derived->setPosition(300, 200, false, false);
        return derived;
    }
    // Uses real key strokes, because a QLineEdit reports typing as edited text but not a
    // `setText`. The dialog therefore sees each step: typing 50 over -20 passes through an empty
    // field and 5 before it reaches 50.
    static void retype(Dlg& dialog, int id, const QString& text) {
        QLineEdit* field = dialog.edit(id);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    static void click(Dlg& dialog, int id) { QTest::mouseClick(dialog.button(id), Qt::LeftButton); }
    // Presses the button that opens the element dialog, fills that as `fill` says and ends it
    // with OK.
    static void editElement(Dlg& dialog, int buttonId, const std::function<void(ElemDlg&)>& fill) {
        // The click below returns only when the modal element dialog has closed, so its answer is
        // scheduled first and runs in that dialog's event loop. For the same reason the captured
        // references are still alive when it runs.
        QTimer::singleShot(0, [&] {
            auto* element = dynamic_cast<ElemDlg*>(CBaseDialog::lastModalDialog());
            ASSERT_NE(element, nullptr);
            fill(*element);
            QTest::mouseClick(element->button(ElemDlg::okId), Qt::LeftButton);
        });
        click(dialog, buttonId);
    }
    static void choose(ElemDlg& element, int type) {
        QComboBox* types = element.combo(ElemDlg::typeId);
        // The type is looked up by its data value and not by its row, so the order of the entries
        // in the box does not matter.
        types->setCurrentIndex(types->findData(type));
    }
    // A black bar of the value 1, 20 by 2 pixels at (5, 6) of the panel.
    static void addBar(Dlg& dialog) {
        // Just the type, value, position and colour are filled in. The length of 20 and the width
        // of 2 are what the element dialog proposes, and the value 1 fills the bar because the
        // maximum is 1 as well.
        editElement(dialog, Dlg::newId, [](ElemDlg& element) {
            choose(element, View::barElement);
            element.valueControl().SetEditFieldUtf8("1");
            element.combo(ElemDlg::xId)->setEditText("5");
            element.combo(ElemDlg::yId)->setEditText("6");
            element.colorButton().UpdateColor(Qt::black);
        });
    }
    // The frame as its window paints it, panels shown.
    void paintFrame(DeviceContext& dc) {
        // The frame paints display panels only while this flag is set, and it is added without
        // touching the other flags.
        frame->setNetworkFlags(frame->networkFlags() | Network::displayPanelsShownFlag);
        DrawRecord record;
        record.dc = &dc;
        record.frame = frame;
        frame->paintContents(record);
    }
    // The text of the message box shown while `act` runs.
    static QString boxWhile(const std::function<void()>& act) {
        ScreenPresumed screen;
        const bool boxesOff = CommandLineOptions::noMessageBox();
        // Message boxes may be switched off for the test run, so they are allowed for the time of
        // `act` and the old setting is put back afterwards.
        CommandLineOptions::setNoMessageBox(false);
        QString told;
        // The reaction is arranged before `act`, since a message box blocks until it is answered.
        // If no box appears, the text returned stays empty.
        whenBoxShows([&](QMessageBox& box) {
            told = box.text();
            box.accept();
        });
        act();
        CommandLineOptions::setNoMessageBox(boxesOff);
        return told;
    }

    FileSS* icon = nullptr;
    FileSS* derived = nullptr;
};

TEST_F(DashboardDialogTest, TheCommandOpensOneDialogFilledFromThePanel) {
    icon->setFlag(NwObj::flagSelected, true);
    ObjCommand edit;
    edit.kind = ObjCommand::editDisplayPanel;
    icon->executeCommand(edit);
    Dlg* dialog = Dlg::findDialog(icon);
    ASSERT_NE(dialog, nullptr);
    // The number of dialogs is compared before and after the second command; a second dialog for
    // the same icon would raise it.
    const std::size_t dialogs = CBaseDialog::getInstanceCount();
    icon->executeCommand(edit);
    EXPECT_EQ(CBaseDialog::getInstanceCount(), dialogs) << "the open one comes to the top";
    EXPECT_TRUE(dialog->windowTitle().endsWith(".Counter.DisplayPanel.Elements"));
    EXPECT_FALSE(dialog->activeBox());
    // The panel of a new icon: x -20, y 35, width 40, height 20. Tests below expect these numbers
    // again after Cancel and for whatever they do not set.
    EXPECT_EQ(dialog->getPosAndSize(), (View::PosAndSize{-20, 35, 40, 20}));
    // Automatic stands for a transparent frame line; the panel file test sets the transparent
    // colour and reads back this same state.
    EXPECT_TRUE(dialog->colorButton(View::frameColorButton).isAutomatic());
    EXPECT_EQ(dialog->color(View::bgColorButton), white);
    for (const View::Property property :
         {View::position, View::size, View::frameColor, View::bgColor, View::elements})
        EXPECT_TRUE(dialog->isOwn(property)) << "an object without origin owns " << property;
    EXPECT_EQ(dialog->elementList().rowCount(), 0);
    EXPECT_TRUE(dialog->button(Dlg::newId)->isEnabled());
    // Edit and Delete need an element to work on and the list is empty; New does not.
    EXPECT_FALSE(dialog->button(Dlg::editId)->isEnabled());
    EXPECT_FALSE(dialog->button(Dlg::deleteId)->isEnabled());
}

TEST_F(DashboardDialogTest, NeitherAConnectorNorAUnitOpensAPanelDialog) {
    auto* connector = new NwArc(nullptr, NwObj::modeDerive);
    connector->setName("Arc", 4);
    // The connector passes to the frame, which is why it is made with `new`. The unit below is
    // never adopted and ends with the test.
    ASSERT_TRUE(frame->adopt(connector, false));
    Piece unit(nullptr, NwObj::modeDerive);
    const std::size_t dialogs = CBaseDialog::getInstanceCount();
    for (NwIcon* object : {static_cast<NwIcon*>(connector), static_cast<NwIcon*>(&unit)}) {
        // Both are selected like the icon that does open a dialog, so the refusal is due to their
        // kind.
        object->setFlag(NwObj::flagSelected, true);
        ObjCommand edit;
        edit.kind = ObjCommand::editDisplayPanel;
        object->executeCommand(edit);
        EXPECT_EQ(Dlg::findDialog(object), nullptr) << object->getClassName();
    }
    EXPECT_EQ(CBaseDialog::getInstanceCount(), dialogs);
}

TEST_F(DashboardDialogTest, TheFramesCommandsOpenItsOwnPanelAndSwitchThePanelsView) {
    EXPECT_TRUE(frame->onNetworkCommand(Network::editDisplayPanelCommand, false, false, false));
    EXPECT_NE(Dlg::findDialog(frame), nullptr);
    const bool shown = frame->showsDisplayPanels();
    // The command switches the view of the panels over: the first call changes it and the second
    // one restores what was found.
    EXPECT_TRUE(frame->onNetworkCommand(34299, false, false, false));
    EXPECT_NE(frame->showsDisplayPanels(), shown);
    EXPECT_TRUE(frame->onNetworkCommand(34299, false, false, false));
    EXPECT_EQ(frame->showsDisplayPanels(), shown);
}

TEST_F(DashboardDialogTest, ApplyChangesThePanelWhichIsThenDrawn) {
    Dlg& dialog = open(*icon);
    dialog.activeControl().checkBox().click();
    retype(dialog, Dlg::xId, "10");
    retype(dialog, Dlg::yId, "40");
    dialog.setColor(View::bgColorButton, red);
    dialog.setColor(View::frameColorButton, blue);
    addBar(dialog);
    ASSERT_EQ(dialog.elementList().rowCount(), 1);
    EXPECT_EQ(dialog.elementList().item(0, 0)->text(), "1");
    EXPECT_EQ(dialog.elementList().item(0, 3)->text(), "Bar");
    // The element dialog writes to the dialog's working table. The panel gets its elements from
    // there at Apply, unlike position and size, which it follows while they are typed.
    EXPECT_TRUE(icon->displayPanel()->elements().empty()) << "only the working table has it";
    click(dialog, Dlg::applyId);

    const DisplayPanel& panel = *icon->displayPanel();
    EXPECT_TRUE(panel.isActive());
    EXPECT_EQ(panel.x(), 10);
    EXPECT_EQ(panel.y(), 40);
    EXPECT_EQ(panel.bgColor(), red);
    ASSERT_EQ(panel.elements().size(), 1u);
    const DashboardElement& bar = *panel.elements()[0];
    EXPECT_EQ(bar.elementType(), DashboardElement::barType);
    EXPECT_EQ(bar.data().x, 5);
    EXPECT_EQ(bar.data().length, 20);
    // Apply fills the list anew from the panel, so a doubled or lost row would show here.
    EXPECT_EQ(dialog.elementList().rowCount(), 1) << "refilled from the panel";

    // The panel's values are brought up to date before the painting, so that the bar has its 1 to
    // draw.
    icon->displayPanel()->updateValues();
    DeviceContext dc(500, 400, white);
    paintFrame(dc);
    // The icon at (100, 100) and the panel's offset (10, 40) put the upper left corner at (110,
    // 140). With 40 by 20 pixels the panel ends near (150, 160), so (140, 155) is ground and (151,
    // 150) already outside.
    EXPECT_EQ(dc.pixel(110, 140), blue) << "the frame line";
    EXPECT_EQ(dc.pixel(140, 155), red) << "the ground";
    // The bar starts at (5, 6) inside the panel, which is (115, 146) on the surface. It covers 20
    // columns and the rows 146 and 147, so row 148 shows the ground again.
    EXPECT_EQ(dc.pixel(125, 146), black) << "the full bar";
    EXPECT_EQ(dc.pixel(125, 148), red) << "two pixels wide";
    EXPECT_EQ(dc.pixel(151, 150), white) << "beyond the panel";
}

TEST_F(DashboardDialogTest, ThePanelFollowsTheTypingAndCancelPutsItBack) {
    Dlg& dialog = open(*icon);
    retype(dialog, Dlg::xId, "50");
    // Screen rows count downwards, and the spin button follows them: the up arrow takes the height
    // from 20 to 19.
    QTest::mouseClick(&dialog.spin(Dlg::heightId).upArrow(), Qt::LeftButton);
    EXPECT_EQ(icon->displayPanel()->x(), 50) << "moved while typing";
    EXPECT_EQ(icon->displayPanel()->height(), 19) << "the up arrow lowers the height";
    // The panel has already changed, so Cancel cannot just drop the dialog's fields; it has to
    // restore the values from the opening.
    click(dialog, Dlg::cancelId);
    EXPECT_EQ(icon->displayPanel()->x(), -20);
    EXPECT_EQ(icon->displayPanel()->height(), 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Dlg::findDialog(icon), nullptr);
}

TEST_F(DashboardDialogTest, ElementsAreEditedAndDeletedInTheList) {
    Dlg& dialog = open(*icon);
    addBar(dialog);
    editElement(dialog, Dlg::newId, [](ElemDlg& element) {
        choose(element, View::staticElement);
        element.valueControl().SetEditFieldUtf8("Busy");
    });
    ASSERT_EQ(dialog.elementList().rowCount(), 2);
    // Two rows exist but none is selected, so the click must change nothing.
    click(dialog, Dlg::deleteId);
    EXPECT_EQ(dialog.elementList().rowCount(), 2) << "no row selected: nothing goes";
    dialog.elementList().selectRow(0);
    // The selected row is loaded into the element dialog, which the fill function checks before it
    // turns the bar into an LED.
    editElement(dialog, Dlg::editId, [](ElemDlg& element) {
        EXPECT_EQ(element.chosenType(), View::barElement);
        EXPECT_EQ(element.combo(ElemDlg::xId)->currentText(), "5");
        choose(element, View::ledElement);
    });
    EXPECT_EQ(dialog.elementList().item(0, 3)->text(), "LED");
    // Row 1 is the static text, so the LED is what remains for the panel.
    dialog.elementList().selectRow(1);
    click(dialog, Dlg::deleteId);
    ASSERT_EQ(dialog.elementList().rowCount(), 1);
    click(dialog, Dlg::okId);
    const DisplayPanel& panel = *icon->displayPanel();
    ASSERT_EQ(panel.elements().size(), 1u);
    EXPECT_EQ(panel.elements()[0]->elementType(), DashboardElement::ledType);
    // The diameter was never entered; the former bar takes 6 from the element dialog when it
    // becomes an LED.
    EXPECT_EQ(panel.elements()[0]->data().diameter, 6);
}

TEST_F(DashboardDialogTest, ADerivedObjectOwnsWhatItChangesAndInheritsTheRest) {
    Dlg& classDialog = open(*icon);
    addBar(classDialog);
    // The element has to be applied to the class before the derivation, so that the derived panel
    // starts out with an inherited one.
    click(classDialog, Dlg::okId);
    derive();
    Dlg& dialog = open(*derived);
    for (const View::Property property : {View::position, View::size, View::elements})
        EXPECT_FALSE(dialog.isOwn(property)) << property;
    EXPECT_EQ(dialog.elementList().rowCount(), 1) << "the class's element";
    // Typing into the width is enough to make the size the object's own; no inherit button is
    // pressed.
    retype(dialog, Dlg::widthId, "60");
    EXPECT_TRUE(dialog.isOwn(View::size));
    click(dialog, Dlg::applyId);
    const DisplayPanel& panel = *derived->displayPanel();
    // Apply marks just the changed property as local in the panel. Position and elements stay
    // without their flags and go on following the class.
    EXPECT_TRUE(panel.flags() & DisplayPanel::sizeLocal);
    EXPECT_FALSE(panel.flags() & DisplayPanel::positionLocal);
    EXPECT_FALSE(panel.flags() & DisplayPanel::elementsLocal);
    EXPECT_EQ(panel.width(), 60);

    // The class changes after the Apply. The position of 7 must reach the derived panel, while the
    // width of 90 must stop at its own 60.
    ASSERT_EQ(evaluate(".Model.Counter.DisplayPanel.X := 7\n").error, "");
    ASSERT_EQ(evaluate(".Model.Counter.DisplayPanel.Width := 90\n").error, "");
    EXPECT_EQ(panel.x(), 7) << "the inherited position follows the class";
    EXPECT_EQ(panel.width(), 60) << "the own size stays";

    // Back to inherited: the class's value returns at once.
    QTest::mouseClick(&dialog.inheritButton(View::size), Qt::LeftButton);
    EXPECT_FALSE(dialog.isOwn(View::size));
    click(dialog, Dlg::applyId);
    EXPECT_FALSE(panel.flags() & DisplayPanel::sizeLocal);
    // The value is the class's present 90, neither the own 60 nor the 40 from the time of the
    // derivation.
    EXPECT_EQ(panel.width(), 90);
    EXPECT_EQ(dialog.getPosAndSize().width, 90) << "refilled";
}

TEST_F(DashboardDialogTest, RowsThePanelCannotTakeAreShownAndTheRestApplied) {
    Dlg& dialog = open(*icon);
    addBar(dialog);
    using namespace DashboardElementRows;
    // The maximum is written straight into the working table, past the element dialog, and then
    // sits in the cell that the message names as column 11, row 1.
    setReal(*DisplayPanelDialog::tableOf(dialog), maxValueColumn, 1, 0.0);
    EXPECT_EQ(boxWhile([&] { click(dialog, Dlg::applyId); }),
              "Error in display panel elements table: Invalid value in cell (column 11, row 1).");
    const DisplayPanel& panel = *icon->displayPanel();
    ASSERT_EQ(panel.elements().size(), 1u) << "the row keeps what it could read";
    // A bad number costs only its cell: the bar is applied, with the maximum at 1.
    EXPECT_EQ(panel.elements()[0]->data().maxValue, 1.0);

    // The type is column 4 of the working table and item 3 in the list, which counts from 0.
    // Without a known type no element can be made, so here the whole row goes.
    setString(*DisplayPanelDialog::tableOf(dialog), typeColumn, 1, "Gauge");
    EXPECT_EQ(boxWhile([&] { click(dialog, Dlg::applyId); }),
              "Error in display panel elements table: Invalid value in cell (column 4, row 1).");
    EXPECT_TRUE(panel.elements().empty()) << "a row of no known kind is dropped";
}

TEST_F(DashboardDialogTest, APanelFileCarriesTheDialogsValuesIntoAnotherDialog) {
    Dlg& dialog = open(*icon);
    dialog.activeControl().checkBox().click();
    retype(dialog, Dlg::xId, "12");
    retype(dialog, Dlg::widthId, "70");
    dialog.setColor(View::frameColorButton, Dlg::TransparentColor);
    dialog.setColor(View::bgColorButton, red);
    addBar(dialog);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "panel.obj";
    // The file takes the dialog's present values, including elements that have not been applied to
    // the panel.
    ASSERT_TRUE(DisplayPanelDialog::writePanelFile(dialog, file));
    EXPECT_EQ(icon->displayPanel()->width(), 70) << "live, not applied";
    EXPECT_TRUE(icon->displayPanel()->elements().empty());
    // Cancel returns the class's panel to a width of 40, which the derived icon then inherits. A
    // width of 70 in the second dialog can therefore come only from the file.
    click(dialog, Dlg::cancelId);

    derive();
    Dlg& other = open(*derived);
    ASSERT_TRUE(DisplayPanelDialog::readPanelFile(other, file));
    EXPECT_TRUE(other.activeBox());
    EXPECT_TRUE(other.activeOwn());
    // The 35 and the 20 were not touched in the first dialog. The file carries them too, which is
    // why each property counts as own after the loading.
    EXPECT_EQ(other.getPosAndSize(), (View::PosAndSize{12, 35, 70, 20}));
    for (const View::Property property :
         {View::position, View::size, View::frameColor, View::bgColor, View::elements})
        EXPECT_TRUE(other.isOwn(property)) << property;
    EXPECT_TRUE(other.colorButton(View::frameColorButton).isAutomatic());
    EXPECT_EQ(other.color(View::bgColorButton), red);
    ASSERT_EQ(other.elementList().rowCount(), 1);
    EXPECT_EQ(other.elementList().item(0, 3)->text(), "Bar");
    EXPECT_EQ(derived->displayPanel()->width(), 40) << "loading changes the dialog only";
    click(other, Dlg::okId);
    EXPECT_EQ(derived->displayPanel()->width(), 70);
    EXPECT_EQ(derived->displayPanel()->elements().size(), 1u);
    EXPECT_TRUE(derived->displayPanel()->flags() & DisplayPanel::elementsLocal);
}

TEST_F(DashboardDialogTest, AFileThatHoldsNoPanelIsRefusedWithItsMessage) {
    Dlg& dialog = open(*icon);
    TempFolder folder;
    const std::filesystem::path missing = folder.path() / "missing.obj";
    const QString notOpened =
        boxWhile([&] { EXPECT_FALSE(DisplayPanelDialog::readPanelFile(dialog, missing)); });
    // Only the beginning is compared, because the reason after the colon comes from the system and
    // differs between platforms.
    EXPECT_TRUE(notOpened.startsWith(
        QString::fromStdString("Cannot open the file \"" + missing.string() + "\": ")))
        << notOpened.toStdString();
    const std::filesystem::path other = folder.path() / "other.obj";
    Table list(nullptr, List::copyMode);
    // This file can be opened and read, so the refusal must come from its content and not from the
    // access.
    ASSERT_TRUE(list.writeObjectFile(other, nullptr, true)) << "a table's file";
    const QString noPanel =
        boxWhile([&] { EXPECT_FALSE(DisplayPanelDialog::readPanelFile(dialog, other)); });
    EXPECT_EQ(noPanel.toStdString(), "The file \"" + other.string() + "\" contains no object.");
    EXPECT_EQ(dialog.getPosAndSize(), (View::PosAndSize{-20, 35, 40, 20})) << "unchanged";
    const QString notWritten = boxWhile([&] {
        // The folder "no" does not exist and the writing does not create it, so the file cannot be
        // made.
        EXPECT_FALSE(DisplayPanelDialog::writePanelFile(dialog, folder.path() / "no" / "p.obj"));
    });
    EXPECT_EQ(notWritten, "Cannot create the file.\nPlease check the name.");
}

TEST_F(DashboardDialogTest, TheTableEditorShowsTheWorkingTableReadOnlyWhileItIsInherited) {
    Dlg& classDialog = open(*icon);
    addBar(classDialog);
    click(classDialog, Dlg::okId);
    derive();
    Dlg& dialog = open(*derived);
    List& table = *DisplayPanelDialog::tableOf(dialog);
    click(dialog, Dlg::openTableId);
    // The elements still belong to the class, so the table may be looked at but not edited.
    EXPECT_EQ(table.editMode(), List::readOnlyEditMode);
    // Taking over the elements changes the edit mode of the same table at once, with its editor
    // open and without an Apply.
    QTest::mouseClick(&dialog.inheritButton(View::elements), Qt::LeftButton);
    EXPECT_TRUE(dialog.isOwn(View::elements));
    EXPECT_EQ(table.editMode(), List::editableEditMode);
    EXPECT_TRUE(dialog.button(Dlg::editId)->isEnabled());
}

TEST_F(DashboardDialogTest, TheListShowsWhatTheTableEditorChangedOnceItCloses) {
    TableWindowsShown shown;
    Dlg& dialog = open(*icon);
    List& table = *DisplayPanelDialog::tableOf(dialog);
    click(dialog, Dlg::openTableId);
    ListEditor* editor = ListEditor::findForList(&table);
    ASSERT_NE(editor, nullptr);
    // The cells are written directly, as edits in the open editor would change the same table. The
    // list lags behind until the editor closes and is then filled from the table.
    DashboardElementRows::setString(table, DashboardElementRows::valueColumn, 1, "Ready");
    DashboardElementRows::setString(table, DashboardElementRows::typeColumn, 1,
                                    DashboardElement::typeName(DashboardElement::staticType));
    EXPECT_EQ(dialog.elementList().rowCount(), 0) << "not while the editor is open";
    editor->close();
    ASSERT_EQ(dialog.elementList().rowCount(), 1);
    EXPECT_EQ(dialog.elementList().item(0, 0)->text(), "Ready");
    EXPECT_EQ(dialog.elementList().item(0, 3)->text().toStdString(),
              DashboardElement::typeName(DashboardElement::staticType));
    EXPECT_TRUE(dialog.button(Dlg::editId)->isEnabled());
}

TEST_F(DashboardDialogTest, ClosingTheDialogClosesTheTableEditorOnItsTable) {
    TableWindowsShown shown;
    Dlg& dialog = open(*icon);
    // The count is compared with what was open before, so editors left from elsewhere do not
    // disturb it.
    const std::size_t editors = ListEditor::openCount();
    click(dialog, Dlg::openTableId);
    ASSERT_EQ(ListEditor::openCount(), editors + 1);
    click(dialog, Dlg::cancelId);
    EXPECT_EQ(ListEditor::openCount(), editors);
    // The dialog can no longer be found right after Cancel, before any deferred delete has been
    // sent.
    EXPECT_EQ(Dlg::findDialog(icon), nullptr);
}

TEST_F(DashboardDialogTest, TheWorkingTableGoesWithTheDialogAlsoAfterTheIconWent) {
    Dlg& dialog = open(*derive());
    ASSERT_NE(DisplayPanelDialog::tableOf(dialog), nullptr);
    derived->deleteObject();
    // The icon is gone, so the pointer is cleared; the teardown would otherwise look for a dialog
    // of a deleted object.
    derived = nullptr;
    // Cancel has no icon left to restore and still has to give up the working table. The dialog
    // itself can be asked afterwards, because it is deleted later through the event queue.
    click(dialog, Dlg::cancelId);
    EXPECT_EQ(dialog.getTableLink(), nullptr);
}

} // namespace
