#include "KorvantCore/objects/NwObjFolder.h"

#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class NwObjFolderTest : public ObjectModelTest {
protected:
    std::vector<std::string> childNames(const NwObjFolder* folder) const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < folder->childCount(); ++i)
            names.push_back(folder->childAt(i)->getName());
        return names;
    }
};

TEST_F(NwObjFolderTest, AmongChildrenOfOneNameTheFirstInTreeOrderIsFound) {
    TestObject* first = object(root, "Twin");
    object(root, "Other");
    object(root, "Twin");
    EXPECT_EQ(root->findChild("Twin"), first);
    EXPECT_EQ(root->findChild("twin"), first) << "names compare without regard to case";
    EXPECT_EQ(root->findChild("Nobody"), nullptr);
    EXPECT_EQ(root->findChild("Unknown name never interned"), nullptr);
}

TEST_F(NwObjFolderTest, TheIndexFollowsInsertionRemovalAndRenaming) {
    TestObject* a = object(root, "A");
    EXPECT_EQ(root->findChild("A"), a);
    a->setName("B", 0);
    EXPECT_EQ(root->findChild("A"), nullptr);
    EXPECT_EQ(root->findChild("B"), a);
    root->release(a);
    EXPECT_EQ(root->findChild("B"), nullptr);
    EXPECT_EQ(a->location(), nullptr);
    root->adopt(a, false);
    EXPECT_EQ(root->findChild("B"), a);
    EXPECT_EQ(a->location(), root);
}

TEST_F(NwObjFolderTest, ChildrenMoveBeforeOthersAndToPositions) {
    for (const char* name : {"A", "B", "C", "D"})
        object(root, name);
    root->moveChildBefore(root->childAt(3), root->childAt(1));
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"A", "D", "B", "C"}));
    root->moveChildBefore(root->childAt(0), root->childAt(3));
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"D", "B", "A", "C"}));
    root->moveChildTo(root->childAt(0), 99);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"B", "A", "C", "D"}));
    root->moveChildTo(root->childAt(3), -5);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"D", "B", "A", "C"}));
}

TEST_F(NwObjFolderTest, AFolderAdoptsNoneOfItsAncestors) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* inner = folder(outer, "Inner");
    EXPECT_FALSE(inner->canAdopt(inner));
    EXPECT_FALSE(inner->canAdopt(outer));
    EXPECT_FALSE(inner->canAdopt(root));
    EXPECT_TRUE(outer->canAdopt(object(root, "Loose")));
}

TEST_F(NwObjFolderTest, AFolderAdoptsNoMissingObject) {
    EXPECT_FALSE(root->canAdopt(nullptr));
    EXPECT_FALSE(root->adopt(nullptr, true));
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(NwObjFolderTest, NamesOfChildrenAreTakenForUserAttributes) {
    object(root, "Taken");
    ZYQ_TableString taken("Taken");
    ZYQ_TableString free("Free");
    EXPECT_FALSE(root->canAddUserAttribute(taken.getEntry()));
    EXPECT_TRUE(root->canAddUserAttribute(free.getEntry()));
}

TEST_F(NwObjFolderTest, RenamingToATakenNameIsRefused) {
    folder(root, "Taken");
    NwObjFolder* renamed = folder(root, "Old");
    EXPECT_FALSE(renamed->setName("Taken", 1));
    EXPECT_STREQ(renamed->getName(), "Old");
    EXPECT_NE(console.output.find("Invalid identifier or identifier already exists"),
              std::string::npos);
    EXPECT_TRUE(renamed->setName("OLD", 1)) << "a change of case only is always allowed";
    EXPECT_EQ(root->findChild("OLD"), renamed);
}

TEST_F(NwObjFolderTest, ARenameRunsTheRenameAndChangePathControls) {
    NwObjFolder* models = folder(root, "Models");
    method(
        root, "Renamed",
        {TransientObject::kindString, TransientObject::kindString, TransientObject::kindBoolean});
    method(
        root, "Moved",
        {TransientObject::kindString, TransientObject::kindString, TransientObject::kindBoolean});
    models->ensureControls().setControl(IntActList::renameControl, ".Renamed");
    TestObject* inside = object(models, "Inside");
    inside->ensureControls().setControl(IntActList::changePathControl, ".Moved");
    ASSERT_TRUE(models->setName("Plants", 1));
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"Moved(Inside)", "Renamed(Plants)"}));
    EXPECT_EQ(inside->getPath(), ".Plants.Inside");
}

TEST_F(NwObjFolderTest, TheNameIsPrintedOrCutWithThreeDots) {
    NwObjFolder* named = folder(root, "Production");
    char buffer[32];
    named->printOn(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Production");
    char small[8];
    named->printOn(small, sizeof small);
    EXPECT_STREQ(small, "Prod...");
}

TEST_F(NwObjFolderTest, CopiesTakeTheChildrenAlongInTheSameMode) {
    NwObjFolder* library = folder(root, "Library");
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    library->setFolderFlag(NwObjFolder::folderOpened, true);
    library->setLockText(std::string(""));
    TestObject* machine = object(library, "Machine");
    folder(library, "Sub");

    auto* copy = static_cast<NwObjFolder*>(library->cloneObject(NwObj::modeDeriveClass));
    root->adopt(copy, false);
    EXPECT_STREQ(copy->getName(), "Library1") << "a name free in the folder";
    EXPECT_EQ(copy->origin(), nullptr) << "mode 1 copies a folder as a duplicate";
    EXPECT_EQ(copy->folderFlags(), NwObjFolder::folderRoot);
    EXPECT_EQ(copy->lockText(), std::string(""));
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->childAt(0)->origin(), machine);
    EXPECT_EQ(copy->childAt(0)->location(), copy);
    EXPECT_EQ(copy->childAt(0)->getPath(), ".Library1.Machine");

    auto* empty = static_cast<NwObjFolder*>(library->cloneObject(NwObj::modeCopy));
    EXPECT_EQ(empty->childCount(), 0)
        << "a folder about to be read gets its children from the file";
    empty->destroyNow();
}

TEST_F(NwObjFolderTest, VisitsWalkTheSubtreeInTheirOrders) {
    NwObjFolder* a = folder(root, "A");
    object(a, "a1");
    NwObjFolder* b = folder(a, "B");
    object(b, "b1");
    object(root, "r1");
    folder(root, "C");

    std::vector<std::string> shown;
    root->forEachObject([&](NwObj* object) { shown.push_back(object->getName()); });
    EXPECT_EQ(shown, (std::vector<std::string>{"a1", "b1", "r1"}));

    shown.clear();
    root->visitWith([&](NwObj* object) {
        shown.push_back(object->getName());
        return std::string(object->getName()) != "b1";
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Basis", "A", "a1", "B", "b1"}));

    shown.clear();
    root->visitFolders([&](NwObjFolder* folder) {
        shown.push_back(folder->getName());
        return true;
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Basis", "C", "A", "B"}));

    std::vector<NwObj*> objects;
    root->collectObjects(objects, TestObject::Class(), nullptr);
    EXPECT_EQ(objects.size(), 3u);
    objects.clear();
    root->collectObjects(objects, nullptr, TestObject::Class());
    EXPECT_TRUE(objects.empty());
}

TEST_F(NwObjFolderTest, ACreatedObjectRunsItsConstructorControlOutsideTheClipboard) {
    method(root, "Made", {TransientObject::kindBoolean});
    auto* templ = object(root, "Template");
    templ->ensureControls().setControl(IntActList::constructorControl, ".Made");
    NwObjFolder* models = folder(root, "Models");
    models->adopt(templ->cloneObject(NwObj::modeDerive), true);
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Made(Template)"});
    Interpreter::discardPending();

    auto* clipboard = new NwObjFolder("Clipboard", false);
    clipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
    clipboard->adopt(templ->cloneObject(NwObj::modeDerive), true);
    EXPECT_TRUE(queuedCalls().empty());
    clipboard->destroyNow();
}

TEST_F(NwObjFolderTest, AdoptedObjectsGetNamesFreeInTheFolder) {
    NwObjFolder* models = folder(root, "Models");
    object(models, "Buffer");
    TestObject* second = object(models, "Buffer");
    EXPECT_STREQ(second->getName(), "Buffer1");
    EXPECT_EQ(models->findChild("Buffer1"), second);
    NwObjFolder* sub = folder(models, "Buffer");
    EXPECT_STREQ(sub->getName(), "Buffer2");
    models->appendChild(new TestObject("Buffer"));
    EXPECT_EQ(childNames(models),
              (std::vector<std::string>{"Buffer", "Buffer1", "Buffer2", "Buffer"}))
        << "trees being built keep their names";
}

TEST_F(NwObjFolderTest, AnInternalClassIsCreatedByItsExactName) {
    NwObjFolder* models = folder(root, "Models");
    NwObj* made = models->createObjectOfInternalClass("NwObjFolder");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(NwObjFolder::Class()));
    EXPECT_EQ(made->location(), models);
    EXPECT_STREQ(made->getName(), NwObjFolder::defaultName());
    EXPECT_EQ(models->createObjectOfInternalClass("nwobjfolder"), nullptr) << "case-sensitive";
    EXPECT_EQ(models->createObjectOfInternalClass("NoSuchClass"), nullptr);
    EXPECT_EQ(models->childCount(), 1);
}

TEST_F(NwObjFolderTest, AnObjectShownIn3DSwitchesItsFoldersOnIn3D) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* inner = folder(outer, "Inner");
    root->setFlag(NwObj::flagShownIn3D, false);
    outer->setFlag(NwObj::flagShownIn3D, false);
    inner->setFlag(NwObj::flagShownIn3D, false);
    inner->setFlag(NwObj::flagOwn3D, false);
    TestObject* shown = object(inner, "Shown");
    ASSERT_TRUE(shown->hasFlag(NwObj::flagShownIn3D));
    for (NwObjFolder* f : {inner, outer, root})
        EXPECT_TRUE(f->hasFlag(NwObj::flagShownIn3D)) << f->getName();
    EXPECT_TRUE(inner->hasFlag(NwObj::flagOwn3D));

    // A folder whose origin is not shown in 3D stays as it is.
    NwObjFolder* classFolder = folder(root, "ClassFolder");
    classFolder->setFlag(NwObj::flagShownIn3D, false);
    auto* derived = static_cast<NwObjFolder*>(classFolder->cloneObject(NwObj::modeDerive));
    root->adopt(derived, false);
    object(derived, "Shown");
    EXPECT_FALSE(derived->hasFlag(NwObj::flagShownIn3D));
    EXPECT_EQ(derived->childCount(), 1) << "the object is adopted all the same";
    EXPECT_NE(console.output.find("You cannot create the object in 3D as long as the origin"),
              std::string::npos);
}

TEST_F(NwObjFolderTest, ALockedFolderTellsItStaysLocked) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* parts = folder(library, "Parts");
    EXPECT_EQ(parts->askUnlockPassword(), 1);
    EXPECT_NE(console.output.find("The folder '.Library.Parts' is locked."), std::string::npos);
}

TEST_F(NwObjFolderTest, AFolderLikeATemplateIsANewEmptyClassFolder) {
    NwObjFolder* templ = folder(root, "Template");
    templ->setFolderFlag(NwObjFolder::folderRoot, true);
    templ->setFolderFlag(NwObjFolder::folderOpened, true);
    templ->setLockText(std::string("enciphered"));
    object(templ, "Inside");
    NwObjFolder* target = folder(root, "Target");
    NwObjFolder* like = NwObjFolder::constructLike(*templ, *target);
    EXPECT_EQ(like->location(), target);
    EXPECT_STREQ(like->getName(), "Template");
    EXPECT_EQ(like->folderFlags(), NwObjFolder::folderRoot);
    EXPECT_EQ(like->lockText(), std::string("enciphered"));
    EXPECT_EQ(like->childCount(), 0);
    EXPECT_TRUE(like->isClass());
}

TEST_F(NwObjFolderTest, OpeningAFolderOpensItAndTheFoldersAboveIt) {
    NwObjFolder* outer = folder(root, "Outer");
    NwObjFolder* inner = folder(outer, "Inner");
    EXPECT_TRUE(inner->openDialog());
    for (NwObjFolder* f : {inner, outer, root})
        EXPECT_TRUE(f->hasFolderFlag(NwObjFolder::folderOpened)) << f->getName();
}

TEST_F(NwObjFolderTest, PastingCopiesTheClipboardIntoTheFolderTheLastFirst) {
    auto* clipboard = new NwObjFolder("Clipboard", false);
    clipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
    TestObject* a = object(clipboard, "A");
    NwObjFolder* sub = folder(clipboard, "Sub");
    object(sub, "Inside");
    NwObjFolder* target = folder(root, "Target");

    const std::vector<NwObj*>* pasted = target->pasteFrom(*clipboard);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(childNames(target), (std::vector<std::string>{"Sub", "A"}));
    EXPECT_EQ(*pasted, (std::vector<NwObj*>{target->childAt(0), target->childAt(1)}));
    EXPECT_NE(target->childAt(1), a) << "a copy";
    EXPECT_EQ(static_cast<NwObjFolder*>(target->childAt(0))->childCount(), 1);
    EXPECT_EQ(clipboard->childCount(), 2) << "the clipboard keeps its content";

    target->pasteFrom(*clipboard);
    EXPECT_EQ(childNames(target), (std::vector<std::string>{"Sub", "A", "Sub1", "A1"}))
        << "a second paste gives new copies under free names";
    NwObjFolder* empty = folder(root, "Empty");
    EXPECT_EQ(target->pasteFrom(*empty), nullptr);
    clipboard->destroyNow();
}

TEST_F(NwObjFolderTest, AFolderIsNotPastedWhereItWouldHoldItself) {
    auto* clipboard = new NwObjFolder("Clipboard", false);
    clipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
    NwObjFolder* target = folder(root, "Target");
    NwObjFolder* holder = folder(clipboard, "Holder");
    // A folder inside the pasted one derives from the target.
    holder->adopt(target->cloneObject(NwObj::modeDerive), false);
    object(clipboard, "Plain");
    const std::vector<NwObj*>* pasted = target->pasteFrom(*clipboard);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->size(), 1u);
    EXPECT_EQ(childNames(target), std::vector<std::string>{"Plain"});
    EXPECT_NE(console.output.find("Cannot insert Frame recursively."), std::string::npos);
    clipboard->destroyNow();
}

// Deletion in three phases.

class FolderDeletionTest : public NwObjFolderTest {
protected:
    void SetUp() override {
        NwObjFolderTest::SetUp();
        method(root, "Permit");
        method(root, "Bye");
        doomed = folder(root, "Doomed");
        inner = folder(doomed, "Inner");
        station = object(inner, "Station");
        object(doomed, "Loose");
        inner->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");
        station->ensureControls().setControl(IntActList::destructorControl, ".Bye");
    }

    NwObjFolder* doomed = nullptr;
    NwObjFolder* inner = nullptr;
    TestObject* station = nullptr;
};

TEST_F(FolderDeletionTest, APermitDeleteControlThatAnswersFalseKeepsEverything) {
    doomed->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Inner)"});
    EXPECT_EQ(doomed->busyCount(), 1);
    EXPECT_TRUE(doomed->checkNotDeleted(false)) << "nothing is marked in the permit phase";

    answerQueuedCalls(false);
    EXPECT_EQ(root->findChild("Doomed"), doomed);
    EXPECT_EQ(doomed->childCount(), 2);
    EXPECT_EQ(inner->findChild("Station"), station);
    EXPECT_TRUE(doomed->checkNotDeleted(false));
    EXPECT_FALSE(doomed->hasFolderFlag(NwObjFolder::folderDeleting));
    EXPECT_FALSE(inner->hasFolderFlag(NwObjFolder::folderDeleting));
    EXPECT_TRUE(queuedCalls().empty()) << "no destructor control runs for a refused deletion";

    // A later deletion starts afresh and goes through when permitted.
    doomed->deleteObject();
    answerQueuedCalls(true);
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Bye(Station)"});
    EXPECT_FALSE(station->checkNotDeleted(false));
    answerQueuedCalls(true);
    EXPECT_EQ(root->findChild("Doomed"), nullptr);
    EXPECT_EQ(root->childCount(), 2);
}

TEST_F(FolderDeletionTest, AFolderWithoutPermitControlsIsDeletedAtOnceButForDestructors) {
    inner->freeControls();
    doomed->deleteObject();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Bye(Station)"});
    for (NwObj* object :
         {static_cast<NwObj*>(doomed), static_cast<NwObj*>(inner), static_cast<NwObj*>(station)})
        EXPECT_TRUE(object->hasFlag(NwObj::flagDeleted));
    answerQueuedCalls(false); // a destructor's answer does not matter
    EXPECT_EQ(root->findChild("Doomed"), nullptr);
}

TEST_F(FolderDeletionTest, AFolderIsAliveOnlyWhileEveryChildIs) {
    EXPECT_TRUE(doomed->checkNotDeleted(false));
    station->freeControls();
    station->raiseBusyCount();
    station->deleteObject();
    EXPECT_FALSE(doomed->checkNotDeleted(true));
    EXPECT_FALSE(doomed->hasFlag(NwObj::flagDeleted));
    EXPECT_NE(console.output.find("The object was already deleted!"), std::string::npos);
    station->lowerBusyCount();
    station->finishDelete();
    EXPECT_TRUE(doomed->checkNotDeleted(false));
}

} // namespace

namespace {

// The folder's block in keyword text.

class FolderFileTest : public NwObjFolderTest {
protected:
    // The text without the lines of the network-object part, which is not the folder's own.
    static std::string folderLines(const std::string& text) {
        static const std::set<std::string> objectKeywords = {
            "Ptr",     "Origin",       "parent",   "wPos",         "wPosSize",   "Coord",
            "Coord3d", "interactions", "isPrim",   "ObserverList", "CreateIn3D", "PreDeleted",
            "Viewer",  "ObjectID",     "OpenInAL", "ClassPtr"};
        std::istringstream lines(text);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (!objectKeywords.count(line.substr(0, line.find(' '))))
                kept += line + "\n";
        return kept;
    }

    KeywordTextFile file;
};

TEST_F(FolderFileTest, AFolderTreeIsWrittenAndReadBackAlike) {
    NwObjFolder* library = folder(root, "Library");
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    library->setFolderFlag(NwObjFolder::folderOpened, true);
    library->setLockText(std::string(""));
    NwObjFolder* parts = folder(library, "Parts \"A\"");
    parts->setFolderFlag(NwObjFolder::folderHiddenWhenLocked, true);
    folder(parts, "Empty");

    std::string text = file.write([&](ObjFileWriter& writer) { library->writeTo(writer); });
    EXPECT_EQ(folderLines(text),
              "\nNwObjFolder {\nName \"Library\"\nOpened True\nRootFolder True\nPwd \"\""
              "\nChildren 1 {\nNwObjFolder {\nName \"Parts \\\"A\\\"\"\nHidden True"
              "\nChildren 1 {\nNwObjFolder {\nName \"Empty\"\n}\n}\n}\n}\n}\n");

    library->destroyNow();
    ObjFileReader& reader = file.read();
    ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
    ASSERT_NE(create, nullptr);
    reader.consumeKeyword();
    auto* read = static_cast<NwObjFolder*>(create(NwObj::modeCopy));
    read->readFrom(reader);
    root->adopt(read, false);
    EXPECT_STREQ(reader.peekKeyword(), "");
    EXPECT_STREQ(read->getName(), "Library");
    EXPECT_EQ(read->folderFlags(), NwObjFolder::folderRoot | NwObjFolder::folderOpened);
    EXPECT_EQ(read->lockText(), std::string("")) << "an empty lock text: explicitly unlocked";
    ASSERT_EQ(read->childCount(), 1);
    auto* readParts = static_cast<NwObjFolder*>(read->childAt(0));
    EXPECT_TRUE(readParts->isClass()) << "an object read inside a folder is a class";
    EXPECT_EQ(readParts->location(), read);
    EXPECT_EQ(readParts->findChild("Empty"), readParts->childAt(0));

    KeywordTextFile again;
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    read->destroyNow();
}

TEST_F(FolderFileTest, ObjectsThatCannotBeReadAreSkipped) {
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nNwObjFolder {\nName \"Outer\"\nChildren 3 {\nNoSuchClass {\nName "
                            "\"X\"\n}\nNwObjFolder {\nName \"Kept\"\n}\nUnknownKeyword 5\n}\n"
                            "Strange 1\n}\nnext";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    NwObjFolder read(nullptr, NwObj::modeCopy);
    read.readFrom(reader);
    ASSERT_EQ(read.childCount(), 1);
    EXPECT_STREQ(read.childAt(0)->getName(), "Kept");
    EXPECT_STREQ(reader.peekKeyword(), "next");
    EXPECT_NE(console.output.find("Keyword Strange skipped."), std::string::npos);
}

} // namespace
