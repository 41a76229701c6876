// A Sankey diagram's dialog: it shows the diagram's width, colour and collecting with their
// inherit states, Apply sets them, Cancel leaves them, a derived diagram follows what it did
// not change, and "Show Diagram" shows and hides the diagram.
#include "KorvantCore/displays/ui/NwSankeyDialog.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the dialog of a diagram placed in a test model, drives its pages as a user would and
// compares the diagram itself before and after Apply or Cancel. openDialog notes each object whose
// dialog it opened, and TearDown closes those dialogs while the model still exists. Page edits
// stay in the controls until OnApply, so the tests read the diagram's getters rather than the page
// for what was taken. The second fixture builds on the first with a list of objects, typed through
// the grid's in-place editor.
class NwSankeyDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        diagram = add<NwSankey>("Sankey");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // deleteLater leaves a widget alive until a DeferredDelete event is handled. No event loop
        // runs between tests, so the events are sent by hand, before the model the dialogs refer
        // to is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // The object is noted right after the opening, so TearDown closes the dialog even when a later
    // check in the test fails.
    CNwSankey_Dialog& openDialog(NwSankey& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwSankey_Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Gives the text the page should show for a length in metres, in whatever unit is in effect:
    // with a factor of 0.001, 1.5 becomes "1500". The 15 digits matter for floats, since 0.1F
    // widened to double reads 0.100000001490116 and the texts are compared exactly.
    static std::u16string lengthText(double metres) {
        return QString::number(metres / PredestSettings::lengthUnitInEffect().factor, 'g', 15)
            .toStdU16String();
    }

    NwSankey* diagram = nullptr;
    // An object stays listed after OnCancel too, so TearDown calls close for it as well.
    std::vector<NwObj*> opened;
};

TEST_F(NwSankeyDialogTest, TheDialogShowsTheDiagramAndApplyTakesWhatChanged) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    EXPECT_EQ(dialog.GetPageCount(), 3) << "Attributes, Objects and User-defined";
    EXPECT_EQ(page.maximumWidth.GetEditField(), lengthText(diagram->maximumWidth()));
    // Red sits in the low byte, so this orange is the number 0x0082FF in the diagram.
    EXPECT_EQ(page.color.colour(), QColor(0xFF, 0x82, 0x00)) << "kept as 0x00BBGGRR";
    EXPECT_TRUE(dialog.collectData.GetCheckBox());

    // Typed in the unit in effect and read back in metres; the comparison after Apply allows for
    // the rounding of that way through text.
    page.maximumWidth.SetEditField(lengthText(1.5).c_str());
    page.color.WriteBox(QColor(0x10, 0x20, 0x30));
    dialog.collectData.SetCheckBox(false);
    dialog.OnApply();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), 1.5F);
    // Red 0x10 is the low byte, green 0x20 the next and blue 0x30 the third, which gives 0x302010.
    EXPECT_EQ(diagram->color(), 0x302010u);
    EXPECT_FALSE(diagram->collectsData());

    // The colour is the telling edit here: a width of "wide" would be dropped by Apply as well,
    // while black is valid and would turn the colour to 0 if Cancel took it.
    page.maximumWidth.SetEditField(u"wide");
    page.color.WriteBox(QColor(0, 0, 0));
    dialog.OnCancel();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), 1.5F) << "Cancel takes nothing";
    EXPECT_EQ(diagram->color(), 0x302010u);
}

TEST_F(NwSankeyDialogTest, AWidthThatIsNoNumberKeepsTheDiagrams) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    // Read before the edit, so the test does not depend on what width a new diagram has.
    const float before = diagram->maximumWidth();
    page.maximumWidth.SetEditField(u"wide");
    dialog.OnApply();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), before);
    EXPECT_EQ(page.maximumWidth.GetEditField(), lengthText(before)) << "shown again";
}

TEST_F(NwSankeyDialogTest, ADerivedDiagramFollowsWhatItDidNotChange) {
    auto* derived = static_cast<NwSankey*>(NwObj::cloneAndRepair(diagram, NwObj::modeDerive));
    place(derived, "Derived");
    CNwSankey_Dialog& dialog = openDialog(*derived);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    EXPECT_FALSE(page.colorInherit.GetChangeFlag());
    page.maximumWidth.SetEditField(lengthText(2).c_str());
    // Marks the width as the derived diagram's own. The colour's flag stays false, which is why
    // the local flags hold the width's bit alone after Apply.
    page.maximumWidth.SetChangeFlag(true);
    dialog.OnApply();
    // The mask drops flag bits that do not belong to the dialog's settings.
    EXPECT_EQ(derived->localFlags() & NwSankey::localAll, NwSankey::localMaximumWidth);

    // The origin's settings are copied, two are altered and the whole set is handed back, so the
    // others keep their values. The derived diagram must follow the colour to 0x0000FF but stay at
    // its own width of 2 while the origin goes to 3.
    NwSankey::DialogSettings changed = diagram->dialogSettings();
    changed.color = 0x0000FF;
    changed.maximumWidth = 3;
    diagram->applyDialogSettings(changed);
    EXPECT_EQ(derived->color(), 0x0000FFu);
    EXPECT_FLOAT_EQ(derived->maximumWidth(), 2.0F);
}

TEST_F(NwSankeyDialogTest, ShowDiagramShowsAndHidesIt) {
    diagram->setClass(false);
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    ASSERT_NE(dialog.showDiagramButton(), nullptr);
    EXPECT_FALSE(diagram->isActive());
    // A real click tests the button's connection as well as the action behind it; the same button
    // must undo it on the second click.
    QTest::mouseClick(dialog.showDiagramButton(), Qt::LeftButton);
    EXPECT_TRUE(diagram->isActive());
    QTest::mouseClick(dialog.showDiagramButton(), Qt::LeftButton);
    EXPECT_FALSE(diagram->isActive());
}

} // namespace

namespace {

// Adds a diagram that lists "Pool" in a model that also holds "Pool2", a pool that can be added,
// and "P1", a place the list must refuse.
class NwSankeyObjectsPageTest : public NwSankeyDialogTest {
protected:
    void SetUp() override {
        // The base comes first, since it creates the diagram that setObjects needs.
        NwSankeyDialogTest::SetUp();
        add<NwWorkerPool>("Pool");
        add<NwWorkerPool>("Pool2");
        add<Place>("P1");
        PathVar pool;
        pool.assignText("Pool");
        diagram->setObjects({pool});
    }
    // Enters text in column 1 of a row as a user does, so the page's check of a finished edit
    // runs; SetItemText in the tests below writes a cell without the editor. It returns void
    // because ASSERT_NE needs that, and a failed ASSERT leaves this helper but not the test that
    // called it.
    static void typeInto(CNwSankey_Objects& page, int row, const char* text) {
        page.grid.SetFocusCell({row, 1});
        page.grid.setFocus();
        QTest::keyClick(&page.grid, Qt::Key_F2);
        CInPlaceEdit* editor = page.grid.GetInPlaceEdit();
        ASSERT_NE(editor, nullptr);
        // The old text is selected and deleted first, or the new text could be added to it.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        // Sends the press without a release, so no further key goes to the editor once Return has
        // ended the edit.
        QTest::keyPress(editor, Qt::Key_Return);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        // A path that gives no text is listed as "?", so it still counts in the comparison instead
        // of vanishing.
        for (const PathVar& path : diagram->objects())
            paths.push_back(path.getPath().value_or("?"));
        return paths;
    }
    std::string written() {
        KeywordTextFile file;
        return file.write([this](ObjFileWriter& writer) { EXPECT_TRUE(diagram->writeTo(writer)); });
    }
};

TEST_F(NwSankeyObjectsPageTest, ThePageListsTheObjectsWithARowForANewOne) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Objects& page = *dialog.GetNwSankeyObjectsPage();
    // The heading is row 0, "Pool" row 1 and the empty row for a new object row 2.
    ASSERT_EQ(page.grid.GetRowCount(), 3);
    EXPECT_EQ(page.grid.GetItemText(0, 1), L"Objects");
    EXPECT_EQ(page.grid.GetItemText(1, 0), L"1");
    EXPECT_EQ(page.grid.GetItemText(1, 1), L"Pool");
    EXPECT_EQ(page.grid.GetItemText(2, 1), L"");
    EXPECT_FALSE(page.inherit.GetCheck());
    EXPECT_TRUE(page.grid.IsEditable());
}

TEST_F(NwSankeyObjectsPageTest, ATypedWorkerPoolIsTakenAppliedAndSaved) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Objects& page = *dialog.GetNwSankeyObjectsPage();
    typeInto(page, 2, "Pool2");
    // The cell is judged when the edit ends: the window colour marks an accepted object,
    // refusedColour a refused one. The diagram's list changes later, on Apply.
    EXPECT_EQ(page.grid.GetItemBkColour(2, 1), page.grid.GetSystemColours().window)
        << "the diagram took it";
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pool"})) << "only on Apply";
    dialog.OnApply();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pool", "Pool2"}));
    EXPECT_NE(written().find("objects 2"), std::string::npos) << written();

    // Emptying row 1 would take "Pool" off the list if Cancel applied it.
    page.grid.SetItemText(1, 1, L"");
    dialog.OnCancel();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pool", "Pool2"})) << "Cancel takes nothing";
}

TEST_F(NwSankeyObjectsPageTest, AnObjectThatShowsNoWorkersIsRefusedAndLeftOut) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Objects& page = *dialog.GetNwSankeyObjectsPage();
    typeInto(page, 2, "P1");
    EXPECT_EQ(page.grid.GetItemBkColour(2, 1), CNwSankey_Objects::refusedColour);
    page.grid.AppendRows(1);
    // The rows now name Pool, P1 and Pool again; Apply must leave out the refused one and the
    // repeated one, which leaves a single entry.
    page.grid.SetItemText(3, 1, L"Pool");
    ScreenPresumed screen;
    const bool boxesOff = CommandLineOptions::noMessageBox();
    // Message boxes are switched on for this one Apply, and the former setting is put back
    // straight after it so that other tests find it unchanged.
    CommandLineOptions::setNoMessageBox(false);
    QString told;
    // Set up before OnApply, because the box holds up that call until it is accepted. The text is
    // copied out, as the box does not outlive it.
    whenBoxShows([&](QMessageBox& box) {
        told = box.text();
        box.accept();
    });
    dialog.OnApply();
    CommandLineOptions::setNoMessageBox(boxesOff);
    EXPECT_EQ(told, QStringLiteral("The object 'P1' is neither a workplace nor a worker pool."));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pool"})) << "nor listed twice";
}

TEST_F(NwSankeyObjectsPageTest, ADerivedDiagramShowsItsOriginsListWhileItInherits) {
    auto* derived = static_cast<NwSankey*>(NwObj::cloneAndRepair(diagram, NwObj::modeDerive));
    place(derived, "Derived");
    CNwSankey_Dialog& dialog = openDialog(*derived);
    CNwSankey_Objects& page = *dialog.GetNwSankeyObjectsPage();
    EXPECT_TRUE(page.inherit.GetCheck());
    EXPECT_FALSE(page.grid.IsEditable());
    // Switching inherit off leaves the origin's "Pool" in row 1 as a start, so the pool typed into
    // row 2 makes two objects.
    QTest::mouseClick(&page.inherit, Qt::LeftButton);
    EXPECT_TRUE(page.grid.IsEditable()) << "the list is the derived diagram's own now";
    typeInto(page, 2, "Pool2");
    dialog.OnApply();
    EXPECT_EQ(derived->objects().size(), 2u);
    EXPECT_EQ(diagram->objects().size(), 1u) << "the origin keeps its list";

    // Inheriting again swaps the derived diagram's two objects for the origin's one: heading,
    // "Pool" and the empty row. The local flag is checked after Apply.
    QTest::mouseClick(&page.inherit, Qt::LeftButton);
    EXPECT_EQ(page.grid.GetRowCount(), 3) << "the origin's one object";
    dialog.OnApply();
    EXPECT_EQ(derived->objects().size(), 1u);
    EXPECT_FALSE(derived->localFlags() & NwSankey::localObjects);
}

} // namespace
