// The unit dialog's commands that show tables: "&Position" and "&Targets" each open a new
// table of no frame in an editor, which takes the table with it when it closes.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture puts a class "Part" and a unit derived from it into the folder "Models", which gives
// the unit a path to name its tables by.
class UnitTablesEditorTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Palete::setModelState(Palete::modelLoaded);
        models = folder(root, "Models");
        part = new Piece(nullptr, NwObj::modeDerive);
        part->setName("Part", 4);
        // The folder takes the object over, so the fixture keeps plain pointers and deletes
        // neither. A failed ASSERT here also keeps the test body from running.
        ASSERT_TRUE(models->adopt(part, false));
        unit = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
        ASSERT_TRUE(models->adopt(unit, false));
    }
    void TearDown() override {
        // The editors take their tables with them, so they close before the model does.
        closeEditors();
        ModelClose::finishCloseModel();
        Palete::setModelState(Palete::modelEmpty);
        EditorWindowTest::TearDown();
    }
    NwObjFolder* models = nullptr;
    Piece* part = nullptr;
    Piece* unit = nullptr;
};

TEST_F(UnitTablesEditorTest, PositionShowsOneRowForAUnitOnNoLineInARoundingTable) {
    List* shown = unit->showPositionTable();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ListEditor::findForList(shown) != nullptr, true);
    EXPECT_EQ(shown->lastUsedRow(), 1);
    EXPECT_TRUE(static_cast<List2D*>(shown)->roundsPositions());
    // The path with a suffix tells this table from the targets table, which is named by the path
    // alone.
    EXPECT_EQ(std::string(shown->name()), unit->getPath().value_or("") + ".positionList");
}

TEST_F(UnitTablesEditorTest, TargetsListsTheObjectsTheUnitWaitsForUnderItsPath) {
    // The order matters: the table lists the blockers from row 1 in the order they were appended.
    unit->blockers().append(part);
    unit->blockers().append(models);
    List* shown = unit->showTargetsTable();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->name()), unit->getPath().value_or(""));
    ASSERT_EQ(shown->lastUsedRow(), 2);
    TransientObject cell;
    shown->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), part);
    shown->getCell(1, 2, cell);
    EXPECT_EQ(cell.getObjectIfObject(), models);
}

TEST_F(UnitTablesEditorTest, TheDialogsCommandsOpenOneEditorEachAndOthersNone) {
    EXPECT_TRUE(unit->onDialogCommand(116));
    EXPECT_TRUE(unit->onDialogCommand(140));
    EXPECT_EQ(ListEditor::openCount(), 2u);
    // A command the unit does not handle returns false and leaves the count at the two editors
    // opened above.
    EXPECT_FALSE(unit->onDialogCommand(-2));
    EXPECT_EQ(ListEditor::openCount(), 2u);
}

} // namespace
