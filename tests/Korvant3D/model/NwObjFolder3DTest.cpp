/*
 * Checks that a folder's name index, child list, parent links and path lookup stay in agreement
 * while children are added, renamed, moved, copied, merged and deleted. FolderTree gives a test a
 * root with a folder named Models and deletes the tree afterwards, when the live object count must
 * be back at its starting value. FolderReconciling puts a small core tree beside it and links
 * folders to core objects by name. There the 3D tree is deleted before the core tree.
 */
#include "Korvant3D/model/NwObjFolder3D.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers every path it is asked, so that the test sees what reached it.
class PathRecorder final : public StationaryObject {
public:
    using StationaryObject::StationaryObject;
    // Returning itself ends the search here, so a test can compare both the object reached and the
    // text handed to it.
    GraphObject* findByPath(const char* path) override {
        // A null path is recorded as empty, because a string cannot be made from a null pointer.
        asked = path ? path : "";
        return this;
    }
    std::string asked;
};

class FolderTree : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
        folder->setName("Models");
    }
    void TearDown() override {
        // createRoot has set currentRoot, so this is the fixture's root unless a test left the
        // pointer on another tree.
        delete currentRoot;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // An object named before it joins the container.
    template <class Class = StationaryObject>
    Class* named(NwObjFolder3D* container, const char* name, bool makeUnique = true) {
        auto* object = GraphObject::create<Class>(nullptr, nullptr, 4);
        object->setName(name);
        // With makeUnique false, a name in use makes the container turn the object down instead of
        // renaming it.
        if (!container->addIndexedChild(object, makeUnique))
            refused.push_back(object);
        return object;
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    NwObjFolder3D* folder = nullptr;
    // Objects turned down have no parent, so TearDown does not reach them and the test must delete
    // them itself.
    std::vector<GraphObject*> refused;
};

TEST_F(FolderTree, AFolderMovedIntoItsOwnSubfolderStaysWhereItWas) {
    NwObjFolder3D* inner = NwObjFolder3D::createFolderObject(folder, nullptr, 4);
    inner->setName("Inner");
    // The folder would become a child of its own child, a ring of parents. The move is dropped
    // before anything changes, in the parent links as well as in the indexes of root and inner.
    folder->setParent(inner);
    EXPECT_EQ(folder->parent(), root);
    EXPECT_EQ(inner->parent(), folder);
    EXPECT_EQ(root->findChild("Models"), folder);
    EXPECT_EQ(inner->firstChild(), nullptr);
    EXPECT_EQ(inner->findChild("Models"), nullptr) << "not filed where it does not lie";
    // The same ring is refused here through the return value, even though the call allows a new
    // name.
    EXPECT_FALSE(inner->addIndexedChild(folder, true));
    EXPECT_EQ(inner->findChild("Models"), nullptr);
}

TEST_F(FolderTree, AChildTakenOutIsNotFiledBackByARename) {
    GraphObject* press = named(folder, "Press");
    folder->removeChild(press);
    EXPECT_EQ(press->parent(), nullptr);
    // Renaming a filed child takes it out of its folder and files it again afterwards. After
    // removeChild no folder may be remembered for that second step.
    press->setName("Drill");
    EXPECT_EQ(folder->firstChild(), nullptr);
    EXPECT_EQ(folder->findChild("Drill"), nullptr);
    EXPECT_EQ(press->parent(), nullptr);
    press->deleteObject();
}

TEST_F(FolderTree, AFolderStartsWithoutContentShownAndWithoutBackground) {
    EXPECT_TRUE(folder->isKindOf(DisplayObject::myClass));
    EXPECT_STREQ(folder->getMetaClass()->name, "NwObjFolder");
    // The constant is the last index and not a count, hence the 1 added.
    EXPECT_EQ(folder->attributeCount(), NwObjFolder3D::lastAttributeIndex + 1);
    EXPECT_FALSE(static_cast<Attribute_Bool*>(folder->attribute(GraphObject::showContentAttribute))
                     ->value());
    const auto* background = static_cast<Attr<BackgroundColor>*>(
        folder->attribute(NwObjFolder3D::backgroundColorAttribute));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->value(), (BackgroundColor{0xFFFFFFFFu, 0}));
    // The upper 16 bits of an attribute's key hold the number of the class it belongs to.
    EXPECT_EQ(background->key() >> 16, static_cast<std::uint32_t>(NwObjFolder3D::classNumber));
}

TEST_F(FolderTree, TheIndexFollowsAddingRemovingAndRenaming) {
    GraphObject* line = named(folder, "Line");
    GraphObject* drain = named(folder, "Drain");
    EXPECT_EQ(folder->findChild("line"), line);
    EXPECT_EQ(folder->findChild("DRAIN"), drain);
    // The path goes through two indexes, first the root's and then the folder's.
    EXPECT_EQ(root->findByPath("Models.Line"), line);

    line->setName("Press");
    EXPECT_EQ(folder->findChild("Line"), nullptr);
    EXPECT_EQ(folder->findChild("press"), line);
    // The rename took the child out and put it back, so it must end up in the same folder.
    EXPECT_EQ(line->parent(), folder);

    // A rename to a name in use makes the name unique instead of hiding the other child.
    drain->setName("PRESS");
    EXPECT_STREQ(drain->getName(), "PRESS1");
    EXPECT_EQ(folder->findChild("Press"), line);
    EXPECT_EQ(folder->findChild("press1"), drain);

    drain->deleteObject();
    EXPECT_EQ(folder->findChild("Press1"), nullptr);
    // Had the deleted child left its entry behind, this name would count as in use and get a
    // number.
    GraphObject* again = named(folder, "Press1");
    EXPECT_STREQ(again->getName(), "Press1");
    EXPECT_EQ(folder->findChild("press1"), again);

    // An entry left under an old name moves to the new one.
    static_cast<Attribute_String*>(line->attribute(GraphObject::nameAttribute))->setQuietly("Belt");
    // The quiet change was not announced, so the index still files the object under Press.
    EXPECT_EQ(folder->findChild("Belt"), nullptr);
    // The old name has to be passed in, because the object itself already answers Belt.
    EXPECT_EQ(folder->reindexChild(line, "Press"), 1);
    EXPECT_EQ(folder->findChild("Belt"), line);
    EXPECT_EQ(folder->findChild("Press"), nullptr);
}

TEST_F(FolderTree, AChildTakenOutForARenameGoesWithItsFolder) {
    GraphObject* line = named(folder, "Line");
    const int liveBefore = GraphObject::liveObjectCount();
    // The folder dies between the two halves of the child's name change.
    line->attributeWillChange(line->attribute(GraphObject::nameAttribute));
    // The first half of the name change has taken the child out of the folder, so the list of
    // children no longer leads to it.
    ASSERT_EQ(line->parent(), nullptr);
    folder->deleteObject();
    // Two fewer are the folder and the line waiting to be filed again. If the folder forgot the
    // line, the count would fall by 1 and the line would be left over in TearDown.
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 2);
}

TEST_F(FolderTree, AChildRenamedQuietlyLeavesNoEntryBehindWhenItGoes) {
    GraphObject* line = named(folder, "Line");
    // As a reader sets a name: without announcement, so the folder does not hear of it.
    static_cast<Attribute_String*>(line->attribute(GraphObject::nameAttribute))->setQuietly("Belt");
    line->deleteObject();
    // The entry was filed under Line while the object answered Belt when it died. A removal by its
    // current name alone would miss the entry and leave it pointing to a deleted object.
    EXPECT_EQ(folder->findChild("Line"), nullptr);
    EXPECT_EQ(folder->findChild("Belt"), nullptr);
    GraphObject* again = named(folder, "Line");
    // The name is free again; a leftover entry would have made this Line1.
    EXPECT_STREQ(again->getName(), "Line");
}

TEST_F(FolderTree, AnInheritedNameThatChangedIsFiledAgainInPlace) {
    // Created without a parent and named before it joins the root, so that it is filed under
    // Library from the start.
    auto* library = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    library->setName("Library");
    root->addIndexedChild(library, true);
    GraphObject* machine = named(library, "Machine");
    // Without a name of its own the heir answers with the name of its class, machine, and is filed
    // under that.
    auto* heir = GraphObject::create<StationaryObject>(folder, machine, 0);
    GraphObject* after = named(folder, "After");
    ASSERT_FALSE(heir->hasOwnName());
    ASSERT_EQ(folder->findChild("Machine"), heir);

    // The class's name changes under the heir, which is then filed again.
    static_cast<Attribute_String*>(machine->attribute(GraphObject::nameAttribute))
        ->setQuietly("Mill");
    // The heir passes on the new name at once, while the folder's entry still says Machine.
    ASSERT_STREQ(heir->getName(), "Mill");
    // Adding an object that is already a child renews its entry but does not move it to the end:
    // After still follows it.
    EXPECT_TRUE(folder->addIndexedChild(heir, true));
    EXPECT_EQ(folder->findChild("Mill"), heir);
    EXPECT_EQ(folder->findChild("Machine"), nullptr);
    EXPECT_EQ(folder->lastChild(), after);
    EXPECT_EQ(heir->nextSibling(), after);
}

// A rename reaches every object that carries the name, heirs of heirs included: each folder
// finds it under the new name only.
TEST_F(FolderTree, ARenameIsFiledAgainInEveryFolderThatHoldsTheName) {
    auto* library = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    library->setName("Library");
    root->addIndexedChild(library, true);
    GraphObject* machine = named(library, "Machine");
    auto* heir = GraphObject::create<StationaryObject>(folder, machine, 0);
    auto* depot = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    depot->setName("Depot");
    // Its name comes through two steps, from heir and from there from machine, so a rename of
    // machine has to travel down both.
    auto* heirOfHeir = GraphObject::create<StationaryObject>(depot, heir, 0);
    ASSERT_FALSE(heirOfHeir->hasOwnName());
    ASSERT_EQ(depot->findChild("Machine"), heirOfHeir);

    machine->setName("Mill");
    EXPECT_EQ(library->findChild("Mill"), machine);
    EXPECT_EQ(folder->findChild("Mill"), heir);
    EXPECT_EQ(folder->findChild("Machine"), nullptr);
    EXPECT_EQ(depot->findChild("Mill"), heirOfHeir);
    EXPECT_EQ(depot->findChild("Machine"), nullptr);
}

TEST_F(FolderTree, AnObjectMovedAndNamedAtOnceIsFiledUnderItsNewName) {
    GraphObject* taken = named(folder, "Taken");
    struct Case {
        const char* name;
        const char* given;
    };
    // The first name is free. The second collides with Taken, which differs in case only, and gets
    // a 1.
    for (const Case& c : {Case{"Placed", "Placed"}, Case{"taken", "taken1"}}) {
        auto* loose = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        loose->setName("Loose");
        // Parent and name change in one call, so the old name Loose must not stay behind in the
        // folder's index.
        GraphObject::setParentAndName(folder, loose, c.name);
        EXPECT_STREQ(loose->getName(), c.given) << c.name;
        EXPECT_EQ(folder->findChild(c.given), loose) << c.name;
        EXPECT_EQ(folder->findChild("Loose"), nullptr) << c.name;
    }
    // The child already there keeps its name and the newcomer gives way, the reverse of
    // Network3D::placeInNetwork.
    EXPECT_EQ(folder->findChild("Taken"), taken);
}

TEST_F(FolderTree, AChildTakenOutIsNotPutBackByARename) {
    GraphObject* line = named(folder, "Line");
    GraphObject* drain = named(folder, "Drain");
    // The line is the first of two children, so taking it out must also make the drain the first
    // one.
    folder->removeChild(line);
    line->setName("Belt");
    EXPECT_EQ(folder->findChild("Belt"), nullptr);
    EXPECT_EQ(folder->firstChild(), drain);
    EXPECT_EQ(folder->lastChild(), drain);
    line->deleteObject();
}

// A copy of a folder is a folder again: in mode 6 it holds copies of the children made with
// the folder only, and never of those marked not to be copied with it.
TEST_F(FolderTree, ACopyInModeSixIsAFolderOfTheChildrenMadeWithIt) {
    named(folder, "Made");
    // New objects carry this flag from the start, so Made qualifies as it is and here the flag has
    // to be cleared.
    named(folder, "Added")->setFlag(GraphObject::createdWithObject, false);
    named(folder, "Kept")->setFlag(GraphObject::notCopiedWithParent, true);
    GraphObject* copy = folder->duplicate(root, 6, 0);
    ASSERT_TRUE(copy->isMemberOf(NwObjFolder3D::myClass));
    auto* copiedFolder = static_cast<NwObjFolder3D*>(copy);
    GraphObject* made = copiedFolder->findChild("made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), copy);
    EXPECT_EQ(copy->firstChild(), made);
    // First and last being the same child shows that exactly one was copied.
    EXPECT_EQ(copy->lastChild(), made);
    EXPECT_EQ(copiedFolder->findChild("Added"), nullptr);
    EXPECT_EQ(copiedFolder->findChild("Kept"), nullptr);
    // The source is its own class: the copy derives from none.
    EXPECT_FALSE(copy->hasRealOrigin());
    EXPECT_EQ(copy->parent(), root);
}

TEST_F(FolderTree, NamesInUseAreMadeUniqueWithoutRegardToLetterCase) {
    struct Case {
        const char* name;
        const char* given;
    };
    // The rows build on one another, so their order matters. BUFFER meets Buffer and gets 1, then
    // buffer finds both in use and gets 2. The names 1st and no name are accepted once as they
    // stand, but a repeat gets no number appended. It falls back to Object_, and later repeats to
    // Object_1 and Object_2.
    const Case cases[] = {
        {"Buffer", "Buffer"},   {"BUFFER", "BUFFER1"},   {"buffer", "buffer2"},
        {"1st", "1st"},         {"1st", "Object_"},      {"1ST", "Object_1"},
        {"no name", "no name"}, {"no name", "Object_2"},
    };
    for (const Case& c : cases) {
        GraphObject* child = named(folder, c.name);
        EXPECT_STREQ(child->getName(), c.given) << c.name;
        EXPECT_EQ(folder->findChild(c.given), child) << c.name;
    }
    EXPECT_STREQ(folder->makeUniqueChildName("Free"), "Free");
    // The plain name and the numbers 1 and 2 are in use from the rows above, so 3 is next.
    EXPECT_STREQ(folder->makeUniqueChildName("buffer"), "buffer3");
}

TEST_F(FolderTree, ATakenNameRefusedLeavesEverythingAsItWas) {
    GraphObject* first = named(folder, "Robot");
    GraphObject* second = named(folder, "robot", false);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], second);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_STREQ(second->getName(), "robot");
    EXPECT_EQ(folder->findChild("ROBOT"), first);
    EXPECT_EQ(folder->lastChild(), first);
    // It did not join the tree, so nothing else would delete it.
    second->deleteObject();
}

TEST_F(FolderTree, PathsResolveThroughTheIndexAndRefuseWhatIsNotThere) {
    NwObjFolder3D* lines = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    lines->setName("Lines");
    folder->addIndexedChild(lines, true);
    GraphObject* conveyor = named(lines, "Conveyor");
    auto* recorder = named<PathRecorder>(folder, "Robot");
    auto* unit = named<MovableObject>(folder, "Part");

    EXPECT_EQ(root->findByPath("Models.Lines.Conveyor"), conveyor);
    EXPECT_EQ(root->findByPath("models.LINES"), lines);
    // A leading asterisk starts the search at the root, whichever object is asked.
    EXPECT_EQ(lines->findByPath("*.Models.Lines.Conveyor"), conveyor);
    // A tilde goes up to the parent: the first leads from the conveyor to Lines, the second to
    // Models, whose index then finds Lines.
    EXPECT_EQ(conveyor->findByPath("~.~.Lines"), lines);
    // Only the index finds a movable object.
    EXPECT_EQ(folder->findByPath("Part"), unit);
    // The folder resolves the name before the colon and leaves the rest to the child it found,
    // with the colon still in front.
    EXPECT_EQ(folder->findByPath("Robot:Gripper.Jaw"), recorder);
    EXPECT_EQ(recorder->asked, ":Gripper.Jaw");

    EXPECT_EQ(root->findByPath(nullptr), nullptr);
    EXPECT_EQ(root->findByPath("Models.Nothing"), nullptr);
    // The conveyor exists but has no child Belt, and the search does not settle for the part of
    // the path that was found.
    EXPECT_EQ(root->findByPath("Models.Lines.Conveyor.Belt"), nullptr);
    // Without a child of this name there is nobody to hand the rest to, so the result is null.
    EXPECT_EQ(root->findByPath("Nothing:x"), nullptr);
    // The root has no parent to go up to.
    EXPECT_EQ(root->findByPath("~"), nullptr);
}

TEST_F(FolderTree, LeavesAreVisitedInsideFoldersFirstChildFirst) {
    GraphObject* a = named(folder, "A");
    NwObjFolder3D* inner = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    inner->setName("Inner");
    folder->addIndexedChild(inner, true);
    NwObjFolder3D* empty = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    empty->setName("Empty");
    inner->addIndexedChild(empty, true);
    // Inner holds a folder, but folders do not count, however deep they lie.
    EXPECT_FALSE(inner->containsNonFolderObject());
    GraphObject* b = named(inner, "B");
    GraphObject* c = named(folder, "C");
    EXPECT_TRUE(inner->containsNonFolderObject());

    std::vector<GraphObject*> visited;
    folder->visitLeafObjects([&](GraphObject* leaf) { visited.push_back(leaf); });
    // B comes before C because Inner stands between A and C and its content is visited in its
    // place. The folders themselves, the empty one included, are not reported.
    EXPECT_EQ(visited, (std::vector<GraphObject*>{a, b, c}));
}

TEST_F(FolderTree, MergingJoinsFoldersOfOneNameAndLeavesObjectsOfOneNameApart) {
    auto* source = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    const auto subfolder = [this](NwObjFolder3D* container, const char* name) {
        auto* made = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
        made->setName(name);
        container->addIndexedChild(made, true);
        return made;
    };
    NwObjFolder3D* lines = subfolder(folder, "Lines");
    GraphObject* belt = named(lines, "Belt");
    GraphObject* clash = named(folder, "Clash");
    NwObjFolder3D* loadedLines = subfolder(source, "LINES");
    GraphObject* press = named(loadedLines, "Press");
    NwObjFolder3D* loadedClash = subfolder(source, "Clash");
    GraphObject* drill = named(source, "Drill");

    // Lines and LINES are both folders, so their contents are joined. Clash is an object here and
    // a folder in the source, so the source keeps it. Drill has no namesake and moves over.
    folder->mergeFolder(source);
    EXPECT_EQ(lines->findChild("Belt"), belt);
    EXPECT_EQ(lines->findChild("Press"), press);
    EXPECT_EQ(press->parent(), lines);
    EXPECT_EQ(folder->findChild("Clash"), clash);
    EXPECT_EQ(loadedClash->parent(), source);
    EXPECT_EQ(folder->findChild("Drill"), drill);
    EXPECT_EQ(source->findChild("Drill"), nullptr);
    // The source's folder is emptied into its namesake instead of being moved itself.
    EXPECT_EQ(loadedLines->firstChild(), nullptr);
    // The source has no parent, so it is deleted here along with what the merge left in it.
    source->deleteObject();
}

TEST_F(FolderTree, AnAdoptedObjectDerivesFromItsClassInTheLibrary) {
    auto* library = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    library->setName("Library");
    root->addIndexedChild(library, true);
    GraphObject* machine = named(library, "Machine");
    GraphObject* frame = named(library, "Frame");
    // A class inside a frame, derived from the library's class; an object derived from that.
    auto* inner = GraphObject::create<StationaryObject>(frame, machine, 0);
    auto* loaded = GraphObject::create<StationaryObject>(frame, inner, 0);
    ASSERT_EQ(loaded->getOrigin(), inner);

    // The object leaves the frame, so it must not go on deriving from inner, which lies inside
    // that frame. Its origin moves up the chain to machine, the class in the library.
    NwObjFolder3D::adoptObject(folder, loaded, "Loaded");
    EXPECT_EQ(loaded->getOrigin(), machine);
    EXPECT_EQ(loaded->parent(), folder);
    EXPECT_EQ(folder->findChild("loaded"), loaded);

    // Into itself or below itself it does not go.
    NwObjFolder3D::adoptObject(loaded, folder, nullptr);
    EXPECT_EQ(folder->parent(), root);
}

TEST_F(FolderTree, ANewClassObjectTakesItsNameFromItsClassUnlessGivenOne) {
    GraphObject* machine = named(folder, "Machine");
    auto* made = GraphObject::create<StationaryObject>(nullptr, machine, 0);
    made->setName("Draft");
    // Checked first, since adoption has to clear this flag.
    ASSERT_TRUE(made->hasFlag(GraphObject::createdWithObject));
    auto* library = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    library->setName("Library");
    root->addIndexedChild(library, true);

    // With no name given, the name Draft is dropped altogether and not replaced by a copy of
    // Machine. The object has no name of its own afterwards and follows its class.
    NwObjFolder3D::adoptNewClassObject(library, made, nullptr);
    EXPECT_EQ(made->parent(), library);
    EXPECT_STREQ(made->getName(), "Machine");
    EXPECT_FALSE(made->hasOwnName());
    EXPECT_EQ(library->findChild("machine"), made);
    EXPECT_FALSE(made->hasFlag(GraphObject::createdWithObject));

    auto* lathe = GraphObject::create<StationaryObject>(nullptr, machine, 0);
    // A name that is given is used instead of the one from the class.
    NwObjFolder3D::adoptNewClassObject(library, lathe, "Lathe");
    EXPECT_EQ(library->findChild("Lathe"), lathe);
}

TEST_F(FolderTree, TheContentOfATemporaryRootMovesOverLastFirst) {
    GraphObject* kept = named(folder, "Press");
    RootObject* temporary = nullptr;
    {
        // createRoot puts the new root into currentRoot, so the model's root is saved and put back
        // before the content moves.
        GraphObject* model = currentRoot;
        temporary = RootObject::createRoot(true);
        named(temporary, "Press");
        named(temporary, "Drill");
        currentRoot = model;
    }
    // Drill moves first and then Press. Press meets the folder's own child of that name, becomes
    // Press1 and ends up last in the list.
    NwObjFolder3D::adoptAllFrom(temporary, folder);
    EXPECT_EQ(temporary->firstChild(), nullptr);
    EXPECT_EQ(folder->findChild("Press"), kept);
    EXPECT_NE(folder->findChild("Press1"), nullptr);
    EXPECT_NE(folder->findChild("Drill"), nullptr);
    EXPECT_STREQ(folder->lastChild()->getName(), "Press1");
    NwObjFolder3D::adoptAllFrom(root, folder); // a root into its own folder: refused
    EXPECT_EQ(folder->parent(), root);
    // This root is not the currentRoot, so TearDown would not delete it.
    delete temporary;
}

// The core's model: a root folder with a library folder, an object and the clipboard apart.
class FolderReconciling : public FolderTree {
protected:
    void SetUp() override {
        FolderTree::SetUp();
        coreRoot = new NwObjFolder("Basis", true);
        coreLibrary = new NwObjFolder("Library", true);
        // The root folder takes its children over, so destroying it in TearDown is enough for all
        // three.
        coreRoot->adopt(coreLibrary, false);
        coreTools = new NwObjFolder("Tools", true);
        coreRoot->adopt(coreTools, false);
    }
    void TearDown() override {
        // The 3D tree goes first, so that its objects do not outlive the core objects they may be
        // bound to.
        FolderTree::TearDown();
        coreRoot->destroyNow();
    }

    NwObjFolder* coreRoot = nullptr;
    NwObjFolder* coreLibrary = nullptr;
    NwObjFolder* coreTools = nullptr;
};

TEST_F(FolderReconciling, ChildrenKeepTheirCoreCounterpartsAndTheRestGoes) {
    // Models has no counterpart in the core, so it is taken away before linking.
    folder->deleteObject();
    auto* library = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    // Written in lower case to show that core and 3D names are matched without regard to case.
    library->setName("library");
    root->addIndexedChild(library, true);
    GraphObject* tools = named(root, "Tools"); // a core folder, but no 3D folder
    GraphObject* gone = named(root, "Gone");
    // This folder has no counterpart in the core either, yet unlike Gone it survives the linking.
    auto* heap = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    heap->setName(NwObjFolder3D::heapFolderName);
    root->addIndexedChild(heap, true);
    // The link turns null when its object is deleted. After linking, the test asks it and not the
    // pointer, which leads to a deleted object by then.
    GenObjLink<GraphObject> goneLink(gone);

    root->linkCoreObject(coreRoot, true);
    EXPECT_EQ(root->coreObject(), coreRoot);
    EXPECT_EQ(library->coreObject(), coreLibrary);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(coreLibrary), library);
    EXPECT_EQ(goneLink.object(), nullptr);
    EXPECT_EQ(root->findChild("Gone"), nullptr);
    // The object of the wrong kind gives the core's name up and stays, unbound.
    EXPECT_STREQ(tools->getName(), "Tools1");
    // The core's folder Tools stays without a 3D partner, since the name alone is not enough to
    // bind.
    EXPECT_EQ(tools->coreObject(), nullptr);
    EXPECT_EQ(root->findChild("tools1"), tools);
    EXPECT_EQ(root->findChild("Heap"), heap);

    // Without the recursive flag only the folder is bound.
    GraphObject* later = named(root, "Later");
    // Later has no counterpart and would be deleted by a recursive linking, so its survival shows
    // that the children were not looked at.
    root->linkCoreObject(coreRoot, false);
    EXPECT_EQ(root->findChild("Later"), later);
    root->unbindCoreObject();
    // The library is still bound from the first, recursive linking.
    library->unbindCoreObject();
}

TEST_F(FolderReconciling, TheObjectALoadIsMergingStays) {
    OwnEngineState engineState;
    GraphObject* loaded = named(folder, "Loaded");
    // The core library has no child of this name, which is what got Gone deleted in the test
    // before. Being entered as the pending object is what spares this one.
    engineState.pendingLoadedObject = loaded;
    // The folder is named Models and its core object Library: the two objects linked directly need
    // not share a name, unlike their children.
    folder->linkCoreObject(coreLibrary, true);
    EXPECT_EQ(folder->findChild("Loaded"), loaded);
    folder->unbindCoreObject();
    engineState.pendingLoadedObject = nullptr;
}

} // namespace
