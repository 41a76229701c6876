// The multiple paste dialog: the count and the offset kept in the engine's settings from one
// use to the next, a count outside 1 to 1000 refused, and Paste laying the copies one offset
// apart.
#include "Korvant3D/dialogs/DlgMultiPaste.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a station named Table on the clipboard and pastes it into a second, empty network, so that
// the target's children are exactly the copies made. The dialog's count and offset are watched
// through engine, which each test gets anew, and refusals are read from the console output the
// base class records. The base is set up first and torn down last.
class DlgMultiPasteTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        engine = std::make_unique<OwnEngineState>();
        root = RootObject::createRoot(true);
        source = Network3D::createNetworkObject(root, nullptr, 4);
        target = Network3D::createNetworkObject(root, nullptr, 4);
        table = GraphObject::create<StationaryObject>(source, nullptr, 4);
        table->setName("Table");
        ObjectClipboard::copyToClipboard(table, false);
    }
    void TearDown() override {
        // Walks a copy of the list, since cancelling a dialog takes it off the open list and would
        // upset a loop over the list itself.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        engine.reset();
        delete currentRoot;
        BoxesOff::TearDown();
    }

    DlgMultiPaste* open() {
        DlgMultiPaste* dialog = DlgMultiPaste::openMultiPasteDialog(target);
        // Qt gives a widget the keyboard focus only in the active window, and type() relies on
        // setFocus().
        if (dialog)
            QApplication::setActiveWindow(dialog);
        return dialog;
    }
    // Replaces the old text, because the first key overwrites the selection. The engine's setting
    // is not changed until leave() is called.
    static void type(CNumEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Emits the signal directly instead of moving the focus, so the test decides exactly when the
    // typed value is taken.
    static void leave(CNumEdit* edit) { Q_EMIT edit->editingFinished(); }
    // Lists the positions in child order, which is the order of pasting. The cast relies on
    // positionAttribute being an Attribute_Coordinate.
    std::vector<DCoordinate3d> pastedPositions() const {
        std::vector<DCoordinate3d> positions;
        for (GraphObject* child = target->firstChild(); child; child = child->nextSibling())
            positions.push_back(
                static_cast<Attribute_Coordinate*>(child->attribute(GraphObject::positionAttribute))
                    ->value());
        return positions;
    }

    RecordingFacade facade;
    std::unique_ptr<OwnEngineState> engine;
    RootObject* root = nullptr;
    GraphObject* source = nullptr;
    GraphObject* target = nullptr;
    GraphObject* table = nullptr;
};

TEST_F(DlgMultiPasteTest, OpensWithTheEnginesCountAndOffsetInTheModelsUnit) {
    engine->multiPasteCount = 0;
    DlgMultiPaste* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(),
              std::string(target->getPath()) + " - Multiple Paste");
    EXPECT_EQ(dialog->countEdit()->GetValue(), 1) << "a stored count not above 0 shows 1";
    EXPECT_EQ(dialog->offsetEdit(0)->GetValue(), 2);
    EXPECT_EQ(dialog->offsetEdit(1)->GetValue(), 0);
    auto* unit = qobject_cast<QLabel*>(dialog->control(DlgMultiPaste::unitLabelIds[0]));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text().toStdString(), "m");
}

TEST_F(DlgMultiPasteTest, ACountOutsideTheRangeIsRefusedAndPasteUsesTheLastValidOne) {
    DlgMultiPaste* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog->countEdit(), "3");
    leave(dialog->countEdit());
    EXPECT_EQ(engine->multiPasteCount, 3);
    // The values just outside each end of the range. The count must be judged on leaving the field
    // and not per key, since 1001 begins with the valid counts 1, 10 and 100.
    for (const char* wrong : {"0", "1001"}) {
        console.output.clear();
        type(dialog->countEdit(), wrong);
        leave(dialog->countEdit());
        EXPECT_NE(console.output.find("For Count only values between 1 and 1000 are valid."),
                  std::string::npos)
            << wrong;
        EXPECT_EQ(engine->multiPasteCount, 3)
            << wrong << ": not the 100 that typing 1001 passes through";
        // The refused text stays selected, so the next key typed replaces it.
        EXPECT_EQ(dialog->countEdit()->selectedText(), dialog->countEdit()->text()) << wrong;
    }
    // Set behind the open dialog, whose field still shows 2 for x: Paste works from the engine's
    // settings. With the count of 3 kept from before, copy n lies at n times the offset, giving x
    // = 1, 2 and 3, so even the first is moved.
    engine->multiPasteOffset = {1, 0, 0};
    // Becomes null once the dialog is really deleted, not merely closed.
    QPointer<DlgMultiPaste> shown = dialog;
    QTest::mouseClick(dialog->control(DlgMultiPaste::pasteId), Qt::LeftButton);
    deleteClosedDialogs();
    EXPECT_TRUE(shown.isNull()) << "Paste closes the dialog";
    EXPECT_EQ(pastedPositions(), (std::vector<DCoordinate3d>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST_F(DlgMultiPasteTest, TheOffsetTypedIsKeptForTheNextUseAndOneCopyIgnoresIt) {
    DlgMultiPaste* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog->offsetEdit(1), "0.5");
    leave(dialog->offsetEdit(1));
    // Leaving one field stores that component alone; x keeps 2 and z keeps 0.
    EXPECT_EQ(engine->multiPasteOffset, (std::array<double, 3>{2, 0.5, 0}));
    QTest::mouseClick(dialog->control(DlgMultiPaste::pasteId), Qt::LeftButton);
    deleteClosedDialogs();
    // The count was left at 1, and a single copy is not moved by (2, 0.5, 0).
    EXPECT_EQ(pastedPositions(), (std::vector<DCoordinate3d>{{0, 0, 0}}));

    // The first dialog is already deleted, so the 0.5 shown here can only come from the engine's
    // settings.
    DlgMultiPaste* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->offsetEdit(1)->GetValue(), 0.5);
}

} // namespace
