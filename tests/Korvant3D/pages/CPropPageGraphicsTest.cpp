// The graphics page of an object: its graphic groups listed with their flags, added, deleted
// and renamed as the object's own, the visible, internal and locked lists written from the
// grid, and Cancel putting back what the first change found.
#include "Korvant3D/pages/CPropPageGraphics.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using G = CPropPageGraphics;
using Names = std::vector<std::string>;

// The class node carries the groups default, Open and Closed, and its object inherits them, so a
// test picks the inheriting or the defining side by the object it passes to hostOf.
class CPropPageGraphicsTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        type = GraphObject::create<StationaryObject>(root, nullptr, 4);
        KvObject& node = *type->sceneNode();
        // Closed is made visible like the others and hidden on its own afterwards, so of the three
        // only default and Open count as visible at the start.
        for (const char16_t* name : {u"default", u"Open", u"Closed"})
            getOrCreateGraphicGroup(node, JtString(name))->setGraphicFlag(KvGraphic::visible, true);
        findGraphicGroup(node, JtString(u"Closed"))->setGraphicFlag(KvGraphic::visible, false);
        // The flags were set on the scene node directly, so the type's visible list is brought
        // into step before the object is created from it.
        type->syncVisibleGraphicGroups();
        list(type, GraphObject::lockedGraphicsAttribute).set({"Closed"});
        object = GraphObject::create<StationaryObject>(root, type, 0);
    }
    // The cast is unchecked: the index must be that of a string list attribute, and the attribute
    // must exist on the object.
    static AttrStringArray& list(GraphObject* of, int index) {
        return static_cast<AttrStringArray&>(*of->attribute(index));
    }
    static Names groupNamesOf(GraphObject* of) { return listGraphicGroupNames(*of->sceneNode()); }
    // A cell that is no check cell also reads as false, so a false answer alone does not prove
    // that a check box stands there.
    static bool checked(G& page, int row, int column) {
        auto* cell = dynamic_cast<CGridCellCheck*>(page.grid().GetCell(row, column));
        return cell && cell->GetCheck();
    }
    // onCheckChanged gets the column and not the row, so the column alone tells the page which
    // list the change belongs to. The cast result is used at once, so the cell must be a check
    // cell.
    static void check(G& page, int row, int column, bool on) {
        dynamic_cast<CGridCellCheck*>(page.grid().GetCell(row, column))->SetCheck(on);
        page.onCheckChanged(column);
    }
    // The selection is made by code and the button update is called by hand after it, so the state
    // of the Delete button belongs to the new row.
    static void selectRow(G& page, int row) {
        page.grid().SetSelectedRange(row, 0, row, G::visibleColumn);
        page.updateDeleteButton();
    }

    GraphObject* type = nullptr;
    GraphObject* object = nullptr;
};

TEST_F(CPropPageGraphicsTest, TheGroupsAreListedWithTheirFlags) {
    G page(hostOf(object));
    setUp(page);
    // Row 0 is the heading, so three groups make four rows and Closed, the third group, stands in
    // row 3.
    ASSERT_EQ(page.grid().GetRowCount(), 4);
    EXPECT_EQ(page.groupNames(), (Names{"default", "Open", "Closed"}));
    EXPECT_EQ(page.grid().GetItemText(3, G::nameColumn), L"Closed");
    EXPECT_EQ(page.grid().GetItemText(3, G::generatedColumn), L"-");
    // The lock comes from the class's list {"Closed"}, which the object has not replaced, so
    // inherited flags show in the grid too.
    EXPECT_TRUE(checked(page, 3, G::lockedColumn));
    EXPECT_FALSE(checked(page, 3, G::visibleColumn));
    EXPECT_TRUE(checked(page, 2, G::visibleColumn));
    EXPECT_FALSE(page.groups().GetChangeFlag());
    EXPECT_FALSE(page.visibilities()->GetChangeFlag());
    // The state is masked with the ReadOnly bit, so other state bits of the cell do not disturb
    // the comparison.
    EXPECT_EQ(page.grid().GetItemState(1, G::nameColumn) & GridState::ReadOnly, GridState::ReadOnly)
        << "the default group keeps its name";
    auto* remove = dynamic_cast<QPushButton*>(DialogTemplates::findControl(page, G::deleteId));
    EXPECT_FALSE(remove->isEnabled()) << "the default group is selected";
    selectRow(page, 2);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_FALSE(page.stateGroup().isVisible()) << "no states";
}

TEST_F(CPropPageGraphicsTest, AVisibilityChangedOnAnInheritingObjectMakesTheVisibilitiesOwn) {
    G page(hostOf(object));
    setUp(page);
    // Without this check the owned flag found after the commit could have been there from the
    // start and would prove nothing.
    ASSERT_FALSE(list(object, GraphObject::visibleGraphicsAttribute).hasFlag(Attribute::owned));
    // Row 2 is Open. The visible groups were default and Open, so taking Open away leaves
    // {"default"} after the commit.
    check(page, 2, G::visibleColumn, false);
    EXPECT_TRUE(page.visibilities()->GetChangeFlag());
    EXPECT_FALSE(page.groups().GetChangeFlag());
    page.CommitValues();
    EXPECT_TRUE(list(object, GraphObject::visibleGraphicsAttribute).hasFlag(Attribute::owned));
    EXPECT_EQ(list(object, GraphObject::visibleGraphicsAttribute).value(), Names{"default"});
    // Changing visibility makes only that list the object's own; the groups themselves stay shared
    // with the class.
    EXPECT_FALSE(object->hasOwnGraphics());
}

TEST_F(CPropPageGraphicsTest, OnlyAClickThatChangesACheckMakesItsListOwn) {
    G page(hostOf(object));
    setUp(page);
    // The notification is built by hand and used for each click, with its row and column changed
    // to name the cell.
    GridNotification click;
    click.hdr.code = GridNotify::Click;
    click.row = 3;
    click.col = G::lockedColumn;
    // The check of Closed still has its loaded value here, so the page has to compare the cell
    // with what it knew instead of taking the click as a change.
    page.OnGridNotify(click);
    EXPECT_FALSE(page.groups().GetChangeFlag()) << "the check stayed";
    // A lock belongs to the groups' flag and visibility to the flag of its own, which is why this
    // change leaves the visibilities untouched and the next one, in row 2, reaches them.
    dynamic_cast<CGridCellCheck*>(page.grid().GetCell(3, G::lockedColumn))->SetCheck(false);
    page.OnGridNotify(click);
    EXPECT_TRUE(page.groups().GetChangeFlag());
    EXPECT_FALSE(page.visibilities()->GetChangeFlag());
    dynamic_cast<CGridCellCheck*>(page.grid().GetCell(2, G::visibleColumn))->SetCheck(false);
    click.row = 2;
    click.col = G::visibleColumn;
    page.OnGridNotify(click);
    EXPECT_TRUE(page.visibilities()->GetChangeFlag());
}

TEST_F(CPropPageGraphicsTest, RenamingIsRefusedForATakenNameAndMakesBothListsOwn) {
    G page(hostOf(object));
    setUp(page);
    // A row keeping the name it has counts as success, but marks nothing as changed.
    EXPECT_TRUE(page.renameRow(2, "Open")) << "its own name";
    EXPECT_FALSE(page.groups().GetChangeFlag());
    // The recorded output is emptied so that the message found below can only come from the
    // refusal that follows.
    console.output.clear();
    EXPECT_FALSE(page.renameRow(2, "Closed"));
    EXPECT_NE(console.output.find("A graphic group named 'Closed' already exists"),
              std::string::npos);
    EXPECT_FALSE(page.groups().GetChangeFlag());
    // The visible list holds groups by name and Open is in it, so a new name for the group changes
    // that list as well as the groups.
    EXPECT_TRUE(page.renameRow(2, "Ajar"));
    EXPECT_TRUE(page.groups().GetChangeFlag());
    EXPECT_TRUE(page.visibilities()->GetChangeFlag());
    // renameRow is called without an edit in the grid, so the cell text is set by hand to agree
    // with the new name before the commit.
    page.grid().SetItemText(2, G::nameColumn, L"Ajar");
    page.CommitValues();
    EXPECT_TRUE(object->hasOwnGraphics());
    EXPECT_EQ(groupNamesOf(object), (Names{"default", "Ajar", "Closed"}));
    // The object got groups of its own, so the rename does not reach the class.
    EXPECT_EQ(groupNamesOf(type), (Names{"default", "Open", "Closed"}));
    EXPECT_EQ(list(object, GraphObject::lockedGraphicsAttribute).value(), Names{"Closed"});
}

TEST_F(CPropPageGraphicsTest, GroupsAreAddedAndDeletedButNeverTheFirst) {
    G page(hostOf(type));
    setUp(page);
    // The new group comes out internal and visible, as the lists read after the commit show.
    page.addGroup("Moving", true, false, true);
    // Row 3 is Closed. Once it is deleted Moving takes its row, which leaves default, Open and
    // Moving in rows 1 to 3.
    selectRow(page, 3);
    page.deleteSelectedGroups();
    EXPECT_EQ(page.groupNames(), (Names{"default", "Open", "Moving"}));
    // Row 1 is the default group; deleteSelectedGroups has to refuse it by itself, because this
    // call does not pass through the Delete button.
    selectRow(page, 1);
    page.deleteSelectedGroups();
    EXPECT_EQ(page.groupNames(), (Names{"default", "Open", "Moving"}));
    page.CommitValues();
    EXPECT_EQ(groupNamesOf(type), (Names{"default", "Open", "Moving"}));
    EXPECT_EQ(list(type, GraphObject::internalGraphicsAttribute).value(), Names{"Moving"});
    // The visible list does not follow the order of the groups: the expected order has capitals
    // before small letters, so default comes last.
    EXPECT_EQ(list(type, GraphObject::visibleGraphicsAttribute).value(),
              (Names{"Moving", "Open", "default"}));
    // Asked without boxes, the question answers No.
    selectRow(page, 2);
    // Open in row 2 could be deleted, so it is the answer alone that keeps it. onDelete asks
    // first, deleteSelectedGroups does not.
    page.onDelete();
    EXPECT_EQ(page.groupNames(), (Names{"default", "Open", "Moving"}));
}

TEST_F(CPropPageGraphicsTest, CancelPutsBackTheGroupsAndListsOfTheFirstChange) {
    G page(hostOf(type));
    setUp(page);
    // A copy is taken, because the attribute itself changes with each preview.
    const Names visibleBefore = list(type, GraphObject::visibleGraphicsAttribute).value();
    page.addGroup("Moving", false, true, true);
    // The first preview writes to the class while the page stays open, and from then on the page
    // holds data for Cancel.
    page.PreviewValues();
    ASSERT_TRUE(page.hasUndoData());
    EXPECT_EQ(groupNamesOf(type), (Names{"default", "Open", "Closed", "Moving"}));
    selectRow(page, 2);
    // With Open gone from row 2, Closed moves up into it, so the rename below turns Closed into
    // Shut.
    page.deleteSelectedGroups();
    page.renameRow(2, "Shut");
    page.grid().SetItemText(2, G::nameColumn, L"Shut");
    // The second preview must not replace the saved state. If it did, Cancel would bring back four
    // groups with Moving among them, not the first three.
    page.PreviewValues();
    EXPECT_EQ(groupNamesOf(type), (Names{"default", "Shut", "Moving"}));
    page.OnHostCancel();
    EXPECT_EQ(groupNamesOf(type), (Names{"default", "Open", "Closed"}));
    EXPECT_EQ(list(type, GraphObject::visibleGraphicsAttribute).value(), visibleBefore);
    EXPECT_EQ(list(type, GraphObject::lockedGraphicsAttribute).value(), Names{"Closed"});
    EXPECT_FALSE(page.hasUndoData());
}

TEST_F(CPropPageGraphicsTest, ClearedFlagsTakeTheClassGroupsAgain) {
    G page(hostOf(object));
    setUp(page);
    page.renameRow(3, "Shut");
    page.grid().SetItemText(3, G::nameColumn, L"Shut");
    page.CommitValues();
    ASSERT_TRUE(object->hasOwnGraphics());
    // Loading again sets the flag from the object, which now has its own graphics, so clearing it
    // below is a real change.
    page.LoadValues();
    EXPECT_TRUE(page.groups().GetChangeFlag());
    // Both flags are cleared because the rename made both lists own; the commit then drops the own
    // groups and the locked and visible lists together.
    page.groups().SetChangeFlag(false);
    page.visibilities()->SetChangeFlag(false);
    page.CommitValues();
    EXPECT_FALSE(object->hasOwnGraphics());
    EXPECT_FALSE(list(object, GraphObject::lockedGraphicsAttribute).hasFlag(Attribute::owned));
    EXPECT_FALSE(list(object, GraphObject::visibleGraphicsAttribute).hasFlag(Attribute::owned));
}

// A model object whose class has states.
class StatefulCoreObject final : public NwObj {
public:
    StatefulCoreObject() : NwObj(nullptr, modeDerive) {}
    NwObj* cloneObject(int) override { return nullptr; }
    // The three lowest bits are set, so the page finds states to offer; objects without such a
    // model object keep the state group hidden.
    std::uint32_t supportedStateBits() const override { return 0x7; }
};

TEST_F(CPropPageGraphicsTest, AnObjectWithStatesChoosesItsStateDisplay) {
    // The model object lives on the stack, so it is unlinked at the end of the test, after the
    // page in the inner block is gone and before the object itself is destroyed.
    StatefulCoreObject core;
    type->linkCoreObject(&core, false);
    {
        G page(hostOf(type));
        setUp(page);
        // Qt reports a widget as visible only when its window is shown too, so the page has to be
        // shown before the state group is asked.
        page.show();
        ASSERT_TRUE(page.stateGroup().isVisible());
        QComboBox& orientation = *page.orientationList();
        ASSERT_EQ(orientation.count(), 3);
        EXPECT_EQ(orientation.currentIndex(), 0) << "no display yet";
        auto* transformation =
            dynamic_cast<QPushButton*>(DialogTemplates::findControl(page, G::transformationId));
        EXPECT_FALSE(transformation->isEnabled());
        // The handler is called by hand after the choice. The index doubles as the stored type: 2
        // in the list becomes display type 2 and, after the commit, type 2 in the settings.
        orientation.setCurrentIndex(2);
        page.onOrientationChanged();
        EXPECT_EQ(page.displayType(), 2);
        EXPECT_TRUE(page.stateGroup().GetChangeFlag());
        EXPECT_TRUE(transformation->isEnabled());
        page.CommitValues();
        const auto& states = static_cast<const Attr<StateSettings>&>(
            *type->attribute(GraphObject::stateSettingsAttribute));
        EXPECT_EQ(states.value().type, 2);
        // No position was entered, so the two stored ones were filled in by the page.
        EXPECT_EQ(states.value().positions.size(), 2u) << "the default places";
        EXPECT_GE(page.GetMinimumSize().height(), 1);
    }
    type->unlinkCoreObject();
}

TEST_F(CPropPageGraphicsTest, AnExtrusionOnALineShowsItsSensorsAboveItsObstacleRow) {
    Line line(nullptr, NwObj::modeDerive);
    NwCorner corner(nullptr, NwObj::modeDerive);
    // Indexed by onLine: element 0 holds the top of the obstacle row for the corner, element 1 for
    // the line, compared once both turns are done.
    int obstacleTop[2] = {};
    for (bool onLine : {false, true}) {
        SCOPED_TRACE(onLine ? "line" : "corner");
        GraphObject* extrusion = GraphObject::create<ExtrusionObject>(root, nullptr, 4);
        // Line and NwCorner are different types, so one branch is cast to NwObj to give the
        // conditional a common pointer type.
        extrusion->linkCoreObject(onLine ? static_cast<NwObj*>(&line) : &corner, false);
        {
            G page(hostOf(extrusion));
            setUp(page);
            page.show();
            EXPECT_TRUE(page.exclude().isVisible()) << "a model object's own place";
            EXPECT_TRUE(page.obstacle().isVisible());
            EXPECT_EQ(page.showSensors().isVisible(), onLine);
            obstacleTop[onLine] = page.obstacle().y();
            if (onLine) {
                EXPECT_GT(page.showSensors().y(), page.exclude().y());
                EXPECT_GT(obstacleTop[1], page.showSensors().y()) << "one row below the sensors";
                page.showSensors().WriteChBox(true, true);
                page.CommitValues();
                const auto& shown = static_cast<const Attribute_Bool&>(
                    *extrusion->attribute(ExtrusionObject::showSensorsAttribute));
                EXPECT_TRUE(shown.hasFlag(Attribute::owned));
                EXPECT_TRUE(shown.value());
                // QRect::bottom is top plus height minus 1, so 1 is added to reach the lower edge.
                // A row at y 100 and 20 high has bottom 119 and needs a height of 120.
                EXPECT_GE(page.GetMinimumSize().height(), page.obstacle().geometry().bottom() + 1);
            }
            // The line's layout moves the obstacle row down, so a load that shifted it relative to
            // where it already stands would push it further each time.
            page.LoadValues();
            EXPECT_EQ(page.obstacle().y(), obstacleTop[onLine]) << "a second load moves nothing";
        }
        // The page went with the block above; now its host goes, and only then is the model object
        // unlinked from the extrusion.
        host.reset();
        extrusion->unlinkCoreObject();
    }
    // The corner shows no sensors, so its obstacle row stands higher than the line's.
    EXPECT_GT(obstacleTop[1], obstacleTop[0]);
}

TEST_F(CPropPageGraphicsTest, AnObjectWithoutModelObjectIsNotLeftOutOfItsLocation) {
    G page(hostOf(object));
    setUp(page);
    page.show();
    EXPECT_TRUE(page.showContent().isVisible());
    EXPECT_FALSE(page.exclude().isVisible()) << "it has no 2D place to be left out of";
    EXPECT_FALSE(page.obstacle().isVisible());
    EXPECT_FALSE(page.showSensors().isVisible());
    // With the other rows hidden the content row is the last, so the page must not keep height for
    // the hidden ones.
    EXPECT_EQ(page.GetMinimumSize().height(), page.showContent().geometry().bottom() + 1);
}

} // namespace
