// The selection of a view: its list, the rubber band, the coarser and finer steps, and cutting
// and copying graphics into the graphics clipboard.
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/scene/PickScene.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <string>
#include <vector>

namespace {

// Message boxes are off: the question whether to cut inheritance answers no.
class SelectingInAView : public PickScene {
protected:
    // The clipboard and the message box switch are static, so they outlive a single test. The
    // clipboard is emptied here as well as in TearDown, so that a test that counts its children
    // starts from zero whatever ran before. The property keys are set up before the scene is
    // built.
    void SetUp() override {
        CommandLineOptions::setNoMessageBox(true);
        initPropertyKeys();
        PickScene::SetUp();
        GraphicsClipboard::clear();
    }
    // Undoes SetUp in reverse: the clipboard lets go of its graphics while the scene still stands,
    // and the message box switch goes back last, so a question raised during teardown still finds
    // the boxes off.
    void TearDown() override {
        GraphicsClipboard::clear();
        PickScene::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }

    // An object directly in the shown frame is addressed by its own scene node alone. The frame's
    // own graphics have paths that begin with the frame's scene node instead, as the next two
    // helpers show.
    static KvPath objectPath(GraphObject* object) { return pathOf({object->sceneNode()}); }
    KvPath groupPath() const { return pathOf({line->sceneNode(), lineGraphic}); }
    // One node longer than groupPath(). The coarser and finer steps move between paths that differ
    // by one node in this way.
    KvPath boxPath() const { return pathOf({line->sceneNode(), lineGraphic, lineBox.get()}); }
    // Returns the first material in the node's attribute list, or null if there is none. The tests
    // compare this pointer with highlightOf(), so they check which material object comes first and
    // not merely its colours.
    static JtMaterial* firstMaterial(const JtNode& node) {
        const int index = node.findAttribute(JtMaterial::classType());
        return index < 0 ? nullptr : static_cast<JtMaterial*>(node.attribute(index));
    }
    static JtMaterial* highlightOf(SelectionMaterialKind kind) {
        return getSelectionMaterial(kind);
    }
    std::vector<KvPath> selected() const {
        std::vector<KvPath> paths;
        view->selectionPaths(paths);
        return paths;
    }
    // A negative index means that the path is not in the list.
    bool isSelected(const KvPath& path) const { return view->indexOfSelected(path) >= 0; }
    // A second group of the shown frame, holding a group with a box.
    KvGraphic* addNestedGroup() {
        // The plain pointer is handed to a JtRef on insertion, so the scene graph owns the group
        // and callers only borrow it. The nested group and its box are also held by members and
        // therefore survive the removal of the outer group.
        auto* group = new KvGraphic(JtString("Rack"));
        group->setGraphicFlag(KvGraphic::visible, true);
        group->setGraphicFlag(KvGraphic::internal, true);
        // Position 1 leaves the child at 0 where it is.
        EXPECT_TRUE(line->sceneNode()->insertChild(1, JtRef<JtNode>(group)));
        nested = makeJtRef<JtGroup>();
        group->appendChild(JtRef<JtNode>(nested.get()));
        nestedBox = boxShape({2.5f, 2.5f, -1}, {3.5f, 3.5f, 1});
        nested->appendChild(nestedBox);
        return group;
    }

    ConsoleRecorder console;
    JtRef<JtGroup> nested;
    JtRef<JtTriStripSet> nestedBox;
};

TEST_F(SelectingInAView, AnObjectIsSelectedOnceHighlightedAndMarked) {
    view->selectObject(conveyor);
    // Selecting the same object again must not add a second entry, hence the size of 1 below.
    view->selectObject(conveyor);
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(conveyor->isSelected());
    EXPECT_TRUE(view->isObjectSelected(conveyor));
    EXPECT_FALSE(view->isObjectSelected(frame));
    EXPECT_EQ(view->selectedObject(0), conveyor);
    // An index past the end gives null and is not an error.
    EXPECT_EQ(view->selectedObject(1), nullptr);
    EXPECT_EQ(view->selectedModelObject(0), nullptr) << "a 3D-only object";
    EXPECT_FALSE(view->selectedHasModelObject(0));
    // The list starts with one stale entry, so finding it empty afterwards shows that the call
    // drops old content as well as skipping objects without a model.
    std::vector<NwObj*> models{nullptr};
    view->selectedModelObjects(models);
    EXPECT_TRUE(models.empty());
    EXPECT_EQ(firstMaterial(*conveyor->sceneNode()),
              highlightOf(SelectionMaterialKind::WholeObject));

    // A graphic is highlighted as a part; nothing outside the shown frame can be selected.
    EXPECT_TRUE(view->addToSelection(boxPath()));
    EXPECT_EQ(firstMaterial(*lineBox), highlightOf(SelectionMaterialKind::PartOfObject));
    // Index 1 now exists but holds a graphic, so it still gives no object. Before the box was
    // added, the same null came from an index past the end.
    EXPECT_EQ(view->selectedObject(1), nullptr);
    GraphObject* outside = GraphObject::create<StationaryObject>(root, nullptr, 4);
    EXPECT_FALSE(view->addToSelection(objectPath(outside)));
    EXPECT_FALSE(view->addToSelection(KvPath()));
    // The conveyor and the box remain; the two refused paths left no trace in the list.
    EXPECT_EQ(view->selection().size(), 2);
}

TEST_F(SelectingInAView, DeselectingAPathNotSelectedOnlyRemovesItsHighlight) {
    // The highlight is put on by hand, because the frame is never selected in this test.
    setSelectionMaterial(*frame->sceneNode(), SelectionMaterialKind::Requested);
    view->deselect(objectPath(frame), false);
    EXPECT_TRUE(hasSelectionMaterial(*frame->sceneNode())) << "an empty selection is left alone";

    view->selectObject(conveyor);
    // Earlier requests are wiped so that the one found below can only come from deselecting.
    OptViewList::views()[0]->clearRedrawRequests();
    view->deselect(objectPath(frame), false);
    EXPECT_FALSE(hasSelectionMaterial(*frame->sceneNode()));
    EXPECT_TRUE(view->isObjectSelected(conveyor));
    EXPECT_TRUE(hasSelectionMaterial(*conveyor->sceneNode()));
    EXPECT_TRUE(view->redrawRequested());

    view->deselect(objectPath(conveyor), true);
    EXPECT_TRUE(view->selection().empty());
    EXPECT_FALSE(conveyor->isSelected());
    EXPECT_FALSE(hasSelectionMaterial(*conveyor->sceneNode()));
}

TEST_F(SelectingInAView, SelectingOnlyOneOrNoneLetsTheOthersGo) {
    view->selectObject(conveyor);
    view->selectObject(frame);
    view->addToSelection(boxPath());
    // The frame was already one of three entries; it stays while the conveyor and the box lose
    // their marks and highlights.
    view->selectOnlyObject(frame);
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(view->isObjectSelected(frame));
    EXPECT_FALSE(conveyor->isSelected());
    EXPECT_FALSE(hasSelectionMaterial(*lineBox));

    view->selectOnly(boxPath());
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(isSelected(boxPath()));
    EXPECT_FALSE(frame->isSelected());

    // With the box still selected, the list now holds a graphic and an object, so clearing has to
    // undo both kinds.
    view->selectObject(pallet);
    view->clearRedrawRequests();
    view->clearSelection();
    EXPECT_TRUE(view->selection().empty());
    EXPECT_FALSE(pallet->isSelected());
    EXPECT_FALSE(hasSelectionMaterial(*lineBox));
    EXPECT_TRUE(view->redrawRequested());
}

TEST_F(SelectingInAView, AClosedViewLeavesNothingMarkedOrHighlighted) {
    view->selectObject(conveyor);
    view->addToSelection(boxPath());
    // The view is not used after closing. Only the scene's own objects and nodes are examined, and
    // these carry the marks and highlights that the view has to take back.
    OptViewList::closeView(view);
    EXPECT_FALSE(conveyor->isSelected());
    EXPECT_FALSE(hasSelectionMaterial(*conveyor->sceneNode()));
    EXPECT_FALSE(hasSelectionMaterial(*lineBox));
}

TEST_F(SelectingInAView, SelectedObjectsReplaceTheSelectionAndMayBeSeenWhole) {
    view->addToSelection(boxPath());
    view->selectObjects({conveyor, pallet}, false);
    // The paths come back in the order in which the objects were passed, and the box selected
    // before is gone.
    std::vector<KvPath> paths = selected();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0].compare(objectPath(conveyor)));
    EXPECT_TRUE(paths[1].compare(objectPath(pallet)));
    EXPECT_EQ(view->eye().z, 15) << "not fitted";

    view->selectObjects({conveyor}, true);
    EXPECT_EQ(view->selection().size(), 1);
    EXPECT_NE(view->eye().z, 15) << "the camera fits the conveyor";
}

TEST_F(SelectingInAView, ZoomToObjectsHasSomethingToFitUnlessNothingOrAnEmptyGroupIsSelected) {
    auto* empty = new KvGraphic(JtString("Empty"));
    ASSERT_TRUE(line->sceneNode()->insertChild(1, JtRef<JtNode>(empty)));
    struct Case {
        const char* selection;
        std::vector<KvPath> paths;
        bool nothing;
    };
    // Zooming has nothing to fit with no entry, or with a single entry that is a group without
    // children. As soon as there are two entries the answer is false, even if one of them is such
    // an empty group.
    const Case cases[] = {
        {"nothing", {}, true},
        {"one object", {objectPath(conveyor)}, false},
        {"a group with a box", {groupPath()}, false},
        {"an empty group", {pathOf({line->sceneNode(), empty})}, true},
        {"two entries, one an empty group",
         {pathOf({line->sceneNode(), empty}), objectPath(frame)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        // All cases share one view, so each must start from an empty selection.
        view->clearSelection();
        for (const KvPath& path : c.paths)
            ASSERT_TRUE(view->addToSelection(path));
        EXPECT_EQ(view->nothingToZoomTo(), c.nothing);
    }
}

TEST_F(SelectingInAView, WhatLiesInAFrameTheModelLocksIsLockedWithTheFrameShownOrOnTheWay) {
    // Nothing is selected and the shown line is open, so nothing is locked. The last part of the
    // test has an empty selection too, but gets the opposite answer from the locked frame it
    // shows.
    EXPECT_FALSE(view->selectionHasLockedObject());
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    frame->linkCoreObject(cell, true);
    view->selectObject(press);
    view->selectObject(frame);
    view->addToSelection(boxPath());
    EXPECT_FALSE(view->selectionHasLockedObject()) << "the frame lets its structure change";

    // The press has the frame above it on the way up to the line, so the lock reaches it. The
    // frame and the box have only the line above them, which is why deselecting the press alone
    // turns the answer back to false.
    cell->setModifyFlag(false);
    EXPECT_TRUE(view->selectionHasLockedObject()) << "the press lies in the locked cell";
    view->deselect(objectPath(press), false);
    EXPECT_FALSE(view->selectionHasLockedObject()) << "the cell itself lies in the open line";

    // Shown, the locked cell locks everything selected in it.
    OptView* cellView = OptViewList::createView(nullptr, frame);
    EXPECT_TRUE(cellView->selectionHasLockedObject());
    // The frame lets go of the cell before the cell is destroyed, so that it is not left pointing
    // to a dead object.
    frame->unbindCoreObject();
    cell->destroyNow();
}

TEST_F(SelectingInAView, TheCoarserStepClimbsToTheGroupAndTheFinerOneFollowsTheLastPick) {
    KvGraphic* rack = addNestedGroup();
    const KvPath boxInRack = pathOf({line->sceneNode(), rack, nested.get(), nestedBox.get()});
    const KvPath groupInRack = pathOf({line->sceneNode(), rack, nested.get()});
    const KvPath rackPath = pathOf({line->sceneNode(), rack});
    view->addToSelection(boxInRack);
    view->selectObject(conveyor);

    // Each step drops the last node of a graphic's path: four nodes for the box, three for the
    // nested group, two for the rack. At two nodes the path stops shrinking, and the number of
    // entries stays at 2 throughout.
    view->selectCoarser();
    EXPECT_TRUE(isSelected(groupInRack));
    EXPECT_FALSE(isSelected(boxInRack));
    EXPECT_TRUE(view->hoverPath().compare(groupInRack));
    EXPECT_TRUE(view->isObjectSelected(conveyor)) << "an object has nothing coarser";
    view->selectCoarser();
    EXPECT_TRUE(isSelected(rackPath));
    view->selectCoarser();
    EXPECT_TRUE(isSelected(rackPath)) << "a whole group is as coarse as a graphic gets";
    EXPECT_EQ(view->selection().size(), 2);

    // Two entries: the finer step keeps the one the cursor last meant.
    view->selectFiner();
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(isSelected(rackPath));

    // One entry: one node further down the last pick.
    view->selectOnly(groupPath());
    // The finer step needs a pick to follow, so one is made first. It yields the three nodes of
    // boxPath(), while the selected group has two; the step therefore takes the third node, and a
    // further step finds none left.
    pointAt(0, 3, 1);
    KvPath picked;
    view->pickAtCursor(picked);
    ASSERT_TRUE(picked.compare(boxPath()));
    view->clearRedrawRequests();
    view->selectFiner();
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(isSelected(boxPath()));
    EXPECT_TRUE(view->hoverPath().compare(boxPath()));
    EXPECT_TRUE(view->redrawRequested());
    view->selectFiner();
    EXPECT_TRUE(isSelected(boxPath())) << "the pick ends at the box";

    view->selectOnlyObject(conveyor);
    view->selectFiner();
    EXPECT_TRUE(view->isObjectSelected(conveyor)) << "an object has nothing finer";
}

TEST_F(SelectingInAView, TheRubberBandPreHighlightsWhatItsCentreLiesInAndIsAppliedByMode) {
    // The conveyor's centre lies about 23 pixels from the left, the rest right of 35.
    view->highlightInRectangle(0, 0, 35, 100);
    ASSERT_EQ(view->rectangleHighlights().size(), 1u);
    EXPECT_TRUE(view->rectangleHighlights()[0].compare(objectPath(conveyor)));
    EXPECT_EQ(firstMaterial(*conveyor->sceneNode()), highlightOf(SelectionMaterialKind::Requested));

    // The whole view: the frame's objects and the part of its own graphic.
    view->highlightInRectangle(0, 0, 100, 100);
    std::vector<KvPath> band = view->rectangleHighlights();
    ASSERT_EQ(band.size(), 4u);
    // The order within the band is left open. The size of four together with these four finds
    // fixes the content exactly.
    for (const KvPath& expected :
         {objectPath(conveyor), objectPath(frame), objectPath(pallet), boxPath()})
        EXPECT_TRUE(std::any_of(band.begin(), band.end(),
                                [&](const KvPath& path) { return path.compare(expected); }));

    // The frame was in the previous band and is selected while that band is still up. The next,
    // narrower band drops the frame from the list, yet must not strip the highlight it now has as
    // a selected object.
    view->selectObject(frame);
    view->highlightInRectangle(0, 0, 35, 100);
    // Adding gives the frame plus the conveyor, two entries. Applying also empties the band, which
    // is why it is drawn again before each of the other modes.
    view->applyRectangleSelection(OptView::addRectangle);
    EXPECT_TRUE(view->rectangleHighlights().empty());
    EXPECT_EQ(view->selection().size(), 2);
    EXPECT_EQ(firstMaterial(*conveyor->sceneNode()),
              highlightOf(SelectionMaterialKind::WholeObject));
    EXPECT_EQ(firstMaterial(*frame->sceneNode()), highlightOf(SelectionMaterialKind::WholeObject))
        << "the band left the frame's highlight as a selected one";

    view->highlightInRectangle(0, 0, 35, 100);
    view->applyRectangleSelection(OptView::removeRectangle);
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(view->isObjectSelected(frame));

    view->highlightInRectangle(0, 0, 35, 100);
    view->applyRectangleSelection(OptView::replaceByRectangle);
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(view->isObjectSelected(conveyor));
}

TEST_F(SelectingInAView, ARubberBandOverNothingAddsNothingAndReplacesTheSelectionByNothing) {
    view->selectObject(conveyor);
    // No centre lies in this corner, so the band is empty. Adding it changes nothing, while
    // replacing by it clears the selection.
    view->highlightInRectangle(90, 90, 100, 100);
    EXPECT_TRUE(view->rectangleHighlights().empty());
    view->applyRectangleSelection(OptView::addRectangle);
    EXPECT_TRUE(view->isObjectSelected(conveyor));
    view->highlightInRectangle(90, 90, 100, 100);
    view->applyRectangleSelection(OptView::replaceByRectangle);
    EXPECT_TRUE(view->selection().empty());
}

TEST_F(SelectingInAView, TheRubberBandLeavesLockedGroupsAndHiddenObjectsOut) {
    // The locked group keeps its box out of the band. Clearing this view's bit in the conveyor's
    // traversal mask hides it from this view, so two of the usual four remain.
    lineGraphic->setGraphicFlag(KvGraphic::locked, true);
    conveyor->sceneNode()->setTravMask(conveyor->sceneNode()->travMask() & ~view->maskBit());
    view->highlightInRectangle(0, 0, 100, 100);
    const std::vector<KvPath> band = view->rectangleHighlights();
    ASSERT_EQ(band.size(), 2u);
    EXPECT_TRUE(band[0].compare(objectPath(frame)) || band[1].compare(objectPath(frame)));
    EXPECT_TRUE(band[0].compare(objectPath(pallet)) || band[1].compare(objectPath(pallet)));
}

TEST_F(SelectingInAView, TakingTheRubberBandAwayMeetsNothingAtTheCorner) {
    // A small box whose centre lies on the top-left pixel.
    auto* corner = boxed(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), line,
                         {-3.76f, 3.72f, -0.05f}, {-3.66f, 3.82f, 0.05f});
    // The centre is halfway between the corners: -3.71 from -3.76 and -3.66, 3.77 from 3.72 and
    // 3.82. The asserts make sure that it really falls on pixel 0, 0, since otherwise the last
    // step would prove nothing.
    const std::array<std::int32_t, 2> at = view->worldToPixel({-3.71, 3.77, 0});
    ASSERT_EQ(at[0], 0);
    ASSERT_EQ(at[1], 0);
    view->highlightInRectangle(0, 0, 10, 10);
    ASSERT_EQ(view->rectangleHighlights().size(), 1u);
    // A rectangle of no size takes the band away. Read as an ordinary rectangle it would still
    // contain pixel 0, 0 and pick the small box again.
    view->highlightInRectangle(0, 0, 0, 0);
    EXPECT_TRUE(view->rectangleHighlights().empty());
    EXPECT_FALSE(hasSelectionMaterial(*corner->sceneNode()));
}

TEST_F(SelectingInAView, CopyingAMixedSelectionKeepsTheKindThatReachesTheClipboardFirst) {
    view->addToSelection(groupPath());
    view->addToSelection(boxPath());
    view->selectObject(conveyor);
    std::string record;
    // The selection is walked from its end: the conveyor is an object and is passed over, the box
    // settles the kind as parts, and the group no longer fits. The record therefore names the box
    // alone.
    view->copyGraphics(&record);
    ASSERT_EQ(GraphicsClipboard::group().numChildren(), 1);
    EXPECT_FALSE(GraphicsClipboard::holdsGroups()) << "the part came first, from the last";
    EXPECT_NE(GraphicsClipboard::group().child(0), lineBox.get()) << "a copy";
    EXPECT_EQ(record, getPathText(boxPath()));
    EXPECT_EQ(view->selection().size(), 3) << "copying keeps the selection";
    EXPECT_EQ(lineGraphic->numChildren(), 1);

    GraphicsClipboard::clear();
    view->deselect(boxPath(), false);
    // With the box deselected, the group is the first graphic met from the end, so the clipboard
    // now holds groups. Passing null shows that the record is optional.
    view->copyGraphics(nullptr);
    ASSERT_EQ(GraphicsClipboard::group().numChildren(), 1);
    EXPECT_TRUE(GraphicsClipboard::holdsGroups());
}

TEST_F(SelectingInAView, CuttingAMixedSelectionTakesAllOfItOutOfTheScene) {
    // A line with its own graphics can be cut without the inheritance question, which would be
    // answered no here and stop the cut.
    ASSERT_TRUE(line->hasOwnGraphics());
    KvGraphic* rack = addNestedGroup();
    // The view's content is rebuilt so that it includes the new rack. The assert that follows
    // gives the later -1 its meaning: the group was shown before it was cut.
    view->rebuildViewContent(false);
    ASSERT_GE(view->root()->findChild(rack), 0);
    view->addToSelection(pathOf({line->sceneNode(), rack}));
    view->addToSelection(boxPath());
    view->selectObject(conveyor);
    view->clearRedrawRequests();
    // Unlike copying, cutting takes the rack out of the scene as well, although only the box
    // reaches the clipboard. Afterwards the rack pointer serves only as an address to search for.
    view->cutGraphics();
    EXPECT_EQ(lineGraphic->numChildren(), 0);
    EXPECT_EQ(line->sceneNode()->findChild(rack), -1);
    EXPECT_EQ(view->root()->findChild(rack), -1) << "the view shows the group no more";
    ASSERT_EQ(GraphicsClipboard::group().numChildren(), 1);
    EXPECT_FALSE(GraphicsClipboard::holdsGroups()) << "the part came first, from the last";
    ASSERT_EQ(view->selection().size(), 1) << "objects are not cut here";
    EXPECT_TRUE(view->isObjectSelected(conveyor));
    EXPECT_TRUE(view->fullRedrawRequested());
}

TEST_F(SelectingInAView, RefusingToCutInheritanceChangesNothing) {
    auto* desk = boxed(GraphObject::create<StationaryObject>(root, nullptr, 4), nullptr, {0, 0, 0},
                       {1, 1, 1});
    // The heir takes its graphics from the desk, so both share one shape node. Cutting that shape
    // needs the heir to have graphics of its own first, which is what the question is about.
    GraphObject* heir = GraphObject::create<StationaryObject>(line, desk, 1);
    ASSERT_FALSE(heir->hasOwnGraphics());
    OptView* heirView = OptViewList::createView(nullptr, heir);
    JtNode* group = defaultGraphicOf(heir);
    JtNode* shape = static_cast<JtGroup*>(group)->child(0);
    ASSERT_EQ(shape, shapeOf(desk)) << "shared with the class";
    const KvPath path = pathOf({heir->sceneNode(), group, shape});
    ASSERT_TRUE(heirView->addToSelection(path));

    heirView->cutGraphics();
    // With message boxes off, the question shows up in the console output, and that is how the
    // test knows it was asked.
    EXPECT_NE(console.output.find("cut inheritance"), std::string::npos) << "asked";
    EXPECT_FALSE(heir->hasOwnGraphics());
    EXPECT_EQ(static_cast<JtGroup*>(group)->numChildren(), 1);
    EXPECT_TRUE(GraphicsClipboard::empty());
    ASSERT_EQ(heirView->selection().size(), 1);
    EXPECT_TRUE(heirView->selection().path(0).compare(path));
    // The refusal must come before anything is undone: the shape keeps its place, the selection
    // its entry and the node its highlight.
    EXPECT_EQ(firstMaterial(*shape), highlightOf(SelectionMaterialKind::PartOfObject));
}

} // namespace
