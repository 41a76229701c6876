/*
 * Exercises the model palette, the object that holds the model's root folder, through its folder
 * operations, its saved "palete" block and the tree and favourites shown for it. The fixture swaps
 * the loose root folder for the palette's own, so the helpers that build folders and objects work
 * inside a real model. File tests write the block to text, clear the model and read it back, with
 * relocation as a separate step that turns saved numbers into objects. Tree tests change the model
 * and compare the tree, or install a recording shell and compare the calls it gets. Palette,
 * language, seed counter, trace methods and installed shell are shared state, so what a test
 * changes is put back in the test or in the tear-down.
 */
#include "KorvantCore/objects/Palete.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The model palette in place of the fixture's loose root folder.
class PaleteTest : public ObjectModelTest {
protected:
    // The base fixture's root is destroyed before the palette makes its own, and root is then
    // pointed at the new folder, so that inherited helpers given root build inside the palette.
    void SetUp() override {
        ObjectModelTest::SetUp();
        root->destroyNow();
        palette = Palete::createModelPalette();
        root = palette->rootFolder();
        savedLanguage = modelLanguage;
    }

    // setModelLanguage can write modelLanguage as well, so the saved value is put back after that
    // call and not before it. Switches and model state are reset while the palette still exists.
    void TearDown() override {
        Palete::setModelLanguage(memberEnglish);
        modelLanguage = savedLanguage;
        Palete::setAnimationSwitches(true, true);
        Palete::setModelState(Palete::modelEmpty);
        Palete::destroyModelPalette();
        // The folder belongs to the destroyed palette, so the pointer is cleared before the base
        // tear-down could use it.
        root = nullptr;
        ObjectModelTest::TearDown();
    }

    Palete* palette = nullptr;
    std::int32_t savedLanguage = memberEnglish;
};

// Palette and root folder both have an empty path, so a path starts with the dot before the first
// folder below the root: .Models.Station, with no name for the root in it.
TEST_F(PaleteTest, ThePaletteIsTheLocationOfAnEmptyRootFolder) {
    EXPECT_EQ(Palete::modelPalette(), palette);
    EXPECT_EQ(NwObjFolder::rootFolder(), root);
    EXPECT_EQ(root->location(), palette);
    EXPECT_STREQ(root->getName(), "No model loaded");
    EXPECT_TRUE(root->hasFlag(NwObj::flagShownIn3D));
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(root->getPath(), "");
    EXPECT_EQ(palette->getPath(), "");
    NwObjFolder* models = folder(root, "Models");
    EXPECT_EQ(object(models, "Station")->getPath(), ".Models.Station");
}

// The palette has no children of its own: what it adopts is located in the root folder, and
// lookups through the palette search there.
TEST_F(PaleteTest, ContainerOperationsGoToTheRootFolder) {
    auto* station = new TestObject("Station");
    EXPECT_TRUE(palette->adopt(station, false));
    EXPECT_EQ(station->location(), root);
    ZYQ_TableString name("Station");
    EXPECT_EQ(palette->findChild(name.getEntry()), station);
    EXPECT_FALSE(palette->canAddUserAttribute(name.getEntry()));
    std::vector<NwObj*> seen;
    palette->forEachContained([&](NwObj* object) {
        seen.push_back(object);
        return true;
    });
    EXPECT_EQ(seen, std::vector<NwObj*>{station});
    // Releasing takes the object out of the folder without destroying it, so the test has to
    // destroy it itself.
    palette->release(station);
    EXPECT_EQ(root->childCount(), 0);
    station->destroyNow();
}

// Code that keeps a pointer to the root folder stays valid across a clear, because the folder is
// rebuilt at the same address. Its children, its name and the clipboard folder do not survive.
TEST_F(PaleteTest, ClearingTheModelRebuildsTheRootFolderInPlace) {
    NwObjFolder* models = folder(root, "Models");
    object(models, "Station");
    root->setName("Basis", 1);
    // Connecting the observers is what creates the clipboard folder, so the clear has one to
    // remove.
    palette->connectObservers();
    ASSERT_NE(Palete::clipboardFolder(), nullptr);
    object(Palete::clipboardFolder(), "Copied");

    NwObjFolder* before = root;
    Palete::clearModel();
    EXPECT_EQ(palette->rootFolder(), before) << "same address";
    EXPECT_EQ(NwObjFolder::rootFolder(), before);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_STREQ(root->getName(), "No model loaded");
    EXPECT_EQ(root->location(), palette);
    EXPECT_EQ(Palete::clipboardFolder(), nullptr);
    // No refresh is asked for here: clearing the model brings the shown tree up to date by itself.
    EXPECT_STREQ(ModelTree::shown().root().text.c_str(), "No model loaded");
    EXPECT_TRUE(ModelTree::shown().root().children.empty());
}

// The clipboard folder does not exist until the observers are connected, and connecting again
// keeps the same folder. It has no location, so what lies in it is not part of the model, and
// objects placed there report that they are in the clipboard.
TEST_F(PaleteTest, TheClipboardFolderIsMadeOnceOutsideTheRootFolder) {
    EXPECT_EQ(Palete::clipboardFolder(), nullptr);
    palette->connectObservers();
    NwObjFolder* clipboard = Palete::clipboardFolder();
    ASSERT_NE(clipboard, nullptr);
    EXPECT_STREQ(clipboard->getName(), "Clipboard");
    EXPECT_TRUE(clipboard->hasFolderFlag(NwObjFolder::folderClipboard));
    EXPECT_TRUE(clipboard->hasFlag(NwObj::flagShownIn3D));
    EXPECT_EQ(clipboard->location(), nullptr);
    EXPECT_TRUE(object(clipboard, "Copied")->isInClipboard());
    palette->connectObservers();
    EXPECT_EQ(Palete::clipboardFolder(), clipboard);
}

TEST_F(PaleteTest, PastingTheClipboardIntoAFolderNamesTheCopiesInAGivenTable) {
    palette->connectObservers();
    object(Palete::clipboardFolder(), "Copied");
    NwObjFolder* target = folder(root, "Target");

    // With a table as argument, each copy's reference goes into column 1; one object in the
    // clipboard fills row 1 and no further row.
    Table table(nullptr, List::copyMode);
    NwObjRequest intoTable("pasteClipboard");
    EXPECT_TRUE(intoTable.list(&table).call(*target));
    EXPECT_EQ(intoTable.error(), 0u);
    ASSERT_EQ(target->childCount(), 1);
    TransientObject cell;
    table.getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectInContext(), target->childAt(0));
    EXPECT_EQ(table.lastUsedRow(), 1);

    // The table is optional, and pasting leaves the clipboard filled: a second paste makes a
    // second copy beside the first.
    NwObjRequest plain("pasteClipboard");
    EXPECT_TRUE(plain.call(*target));
    EXPECT_EQ(plain.error(), 0u);
    EXPECT_EQ(target->childCount(), 2);
}

// Each case gives the code set, the code kept and the language of the member names. Code 5 follows
// 24 and ends as 7, so an unknown code is replaced by 7 and does not leave the previous code in
// place. Among the listed codes only 10 switches the member names to German.
TEST_F(PaleteTest, LanguageCodesOutsideTheKnownOnesAreTakenAsEnglish) {
    struct Case {
        int code;
        int kept;
        std::int32_t memberNames;
    };
    const Case cases[] = {
        {3, 3, memberEnglish},   {7, 7, memberEnglish},   {10, 10, memberGerman},
        {13, 13, memberEnglish}, {16, 16, memberEnglish}, {24, 24, memberEnglish},
        {5, 7, memberEnglish},   {-10, 7, memberEnglish}, {11, 7, memberEnglish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Palete::setModelLanguage(c.code);
        EXPECT_EQ(Palete::modelLanguageCode(), c.kept);
        EXPECT_EQ(modelLanguage, c.memberNames);
    }
    // A code other than the fallback is set first, so that keeping 10 can be told apart from
    // falling back to 7.
    Palete::setModelLanguage(10);
    Palete::setModelLanguage(0);
    EXPECT_EQ(Palete::modelLanguageCode(), 10) << "0 changes nothing";
}

// The palette offers a subset of the members any object has. The expected set is built from the
// rows of the object's own table, so one of the nine names that has no row there is not expected
// of the palette either.
TEST_F(PaleteTest, ThePaletteAnswersOnlyItsNineMembers) {
    const std::set<std::string> nine = {"_3D",
                                        "setzeAttributNamenInTabelle",
                                        "putAttributeNamesIntoTable",
                                        "holeAttribut",
                                        "getAttribute",
                                        "memUsage",
                                        "typgleich",
                                        "typeOf",
                                        "InternalClassName"};
    std::set<std::string> expected;
    // The qualified call bypasses the folder's override and gets the plain object's rows.
    std::unique_ptr<MemberList> objectRows = root->NwObj::memberTable();
    for (const MemberRow* row : objectRows->rows())
        if (nine.count(row->name))
            expected.insert(row->name);
    std::set<std::string> listed;
    std::unique_ptr<MemberList> paletteRows = palette->memberTable();
    for (const MemberRow* row : paletteRows->rows())
        listed.insert(row->name);
    EXPECT_EQ(listed, expected);
    // Name is a member of ordinary objects, so its refusal by the palette below comes from the
    // palette's own choice and not from an unknown name.
    EXPECT_NE(objectRows->findByName("Name"), nullptr);

    for (const char* member : {"Name", "Location", "NumNodes", "Unknown"}) {
        SCOPED_TRACE(member);
        ZYQ_TableString name(member);
        TransientObject result;
        MemberAccess request;
        request.result = &result;
        request.name = name.getEntry();
        // A refused member makes accessMember return false, the same for a member other objects
        // have as for one that nobody knows.
        EXPECT_FALSE(palette->accessMember(request));
    }
    ZYQ_TableString className("InternalClassName");
    TransientObject result;
    MemberAccess request;
    request.result = &result;
    request.name = className.getEntry();
    EXPECT_TRUE(palette->accessMember(request));
}

// The object flagged primitive wins although it lies one folder deeper and comes after a plain
// object of the same class. With the flag taken away the search answers the plain object it meets
// first. A class without a matching object gives null.
TEST_F(PaleteTest, TheClassLibraryAnswersThePrimitiveObjectOfAClassFirst) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* plain = object(library, "Plain");
    NwObjFolder* basics = folder(library, "Basics");
    TestObject* primitive = object(basics, "Primitive");
    primitive->setFlag(NwObj::flagPrimitive, true);
    EXPECT_EQ(Palete::findInClassLibrary(&TestObject::myXQHRuntimeClass), primitive);
    primitive->setFlag(NwObj::flagPrimitive, false);
    EXPECT_EQ(Palete::findInClassLibrary(&TestObject::myXQHRuntimeClass), plain);
    EXPECT_EQ(Palete::findInClassLibrary(NwObjFolder::Class()), nullptr)
        << "folders are entered, never answered";
}

TEST_F(PaleteTest, TopLevelFoldersAreAppendedAndOpenedByKind) {
    // An object already named Models takes index 0, so the two new folders land at 1 and 2, and
    // the second shares its name with an existing child.
    object(root, "Models");
    NwObjFolder* opened = Palete::createTopLevelFolder("Tools", Palete::openedFolderKind);
    NwObjFolder* closed = Palete::createTopLevelFolder("Models", 0);
    EXPECT_EQ(opened->location(), root);
    EXPECT_EQ(root->childAt(1), opened);
    EXPECT_EQ(root->childAt(2), closed);
    EXPECT_TRUE(opened->hasFolderFlag(NwObjFolder::folderOpened));
    EXPECT_FALSE(closed->hasFolderFlag(NwObjFolder::folderOpened));
    EXPECT_STREQ(closed->getName(), "Models") << "appended without a new name";
}

// The "palete" block.

class PaleteFileTest : public PaleteTest {
protected:
    // Keeps the written text between write() and read(), so a test reads back exactly what it
    // wrote or made up.
    KeywordTextFile file;
};

// Every value checked after reading is first changed to something else, so a keyword that was
// written but not read would show up as a difference.
TEST_F(PaleteFileTest, TheModelIsWrittenAndReadBackWithItsSwitches) {
    root->setName("Basis", 1);
    NwObjFolder* models = folder(root, "Models");
    folder(models, "Plants");
    Palete::setAnimationSwitches(false, true);
    // The counter is shared by the whole process: it is saved here and put back at the end. The
    // fixed 42 makes the last line of the block predictable.
    std::uint32_t savedSeed = ObjectSeed::seedCounter;
    ObjectSeed::seedCounter = 42;

    std::string text = file.write([&](ObjFileWriter& writer) { palette->writeTo(writer); });
    // Searching backwards from position 0 can match only at the start, so the result 0 means the
    // text begins with the block.
    EXPECT_EQ(text.rfind("\npalete {", 0), 0u);
    EXPECT_NE(text.find("\ndoAnim False\ndoAnimUBE True\nPredest {\nLanguage "), std::string::npos);
    EXPECT_NE(text.find("\n}\nRootFolder {\nNwObjFolder {"), std::string::npos);
    EXPECT_NE(text.find("Name \"Plants\""), std::string::npos);
    // The closing braces end the folder and then RootFolder; the seed counter follows, and the
    // last brace closes the block itself.
    EXPECT_TRUE(text.ends_with("\n}\n}\nseedCnt 42\n}\n")) << text;

    Palete::clearModel();
    // Both switches are set to the opposite of what was written (false, true), so reading has to
    // change each of them.
    Palete::setAnimationSwitches(true, false);
    ObjectSeed::seedCounter = 0;
    NwObjFolder* before = root;
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "palete");
    // readFrom expects the block's keyword to be consumed already; the caller peeks at it to
    // choose the reader and then consumes it.
    reader.consumeKeyword();
    palette->readFrom(reader);
    // An empty keyword means the end of the text: the block was read to its closing brace with
    // nothing left over.
    EXPECT_STREQ(reader.peekKeyword(), "");
    // Reading fills the existing root folder and does not replace it, so pointers to it stay valid
    // here too.
    EXPECT_EQ(palette->rootFolder(), before);
    EXPECT_EQ(root->location(), palette);
    EXPECT_STREQ(root->getName(), "Basis");
    ASSERT_EQ(root->childCount(), 1);
    auto* readModels = static_cast<NwObjFolder*>(root->childAt(0));
    EXPECT_EQ(readModels->findChild("Plants")->getPath(), ".Models.Plants");
    EXPECT_FALSE(Palete::unitAnimation());
    EXPECT_TRUE(Palete::iconAnimation());
    // One of the two switches is enough: unit animation is off and icon animation on.
    EXPECT_TRUE(Palete::anyAnimation());
    EXPECT_EQ(ObjectSeed::seedCounter, 42u);
    ObjectSeed::seedCounter = savedSeed;
}

// Some keywords are read and dropped without a word, one of them with a nested block of its own,
// while an unknown one is reported on the console. Neither may upset what follows: RootFolder and
// doAnim come after them and must still take effect.
TEST_F(PaleteFileTest, IgnoredAndUnknownKeywordsAreSkipped) {
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\npalete {\nactiveHelp True\npasswd \"x\"\nhostAccessList {\nhost "
                            "\"a\"\n}\nexceptionsEnabled False\nStrange 1\nRootFolder {\n"
                            "NwObjFolder {\nName \"Read\"\n}\n}\ndoAnim False\n}\nnext";
        // The array's size includes the terminating zero, which must not get into the file.
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    palette->readFrom(reader);
    // The keyword after the block is untouched, so reading stopped exactly at the closing brace
    // and did not lose count in the nested blocks.
    EXPECT_STREQ(reader.peekKeyword(), "next");
    EXPECT_STREQ(root->getName(), "Read");
    EXPECT_FALSE(Palete::unitAnimation());
    EXPECT_NE(console.output.find("Keyword Strange skipped."), std::string::npos);
    EXPECT_EQ(console.output.find("activeHelp"), std::string::npos) << "read and ignored";
}

// The trace methods are written after the seed counter by their numbers, read as numbers and
// linked by relocation; written again they give the same text.
TEST_F(PaleteFileTest, TheTraceMethodsAreKeptThroughASaveAndReopen) {
    root->setName("Basis", 1);
    NwObjFolder* tools = folder(root, "Tools");
    for (const char* name : {"first", "second"}) {
        auto* made = new Method(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        tools->appendChild(made);
        // Being in a folder does not make a method a trace method; it has to be appended to the
        // list, whose order is the one saved.
        TraceRouteMethods::append(*made);
    }
    const std::string first = file.write([&](ObjFileWriter& writer) { palette->writeTo(writer); });
    EXPECT_NE(first.find("\nseedCnt "), std::string::npos);
    const std::size_t line = first.find("\nmuTraceRouteCB ");
    ASSERT_NE(line, std::string::npos) << first;
    // The position matters as well as the presence: the methods' line has to come after the seed
    // counter.
    EXPECT_GT(line, first.find("\nseedCnt "));

    Palete::clearModel();
    // The list is emptied apart from the model, so that the methods found later can only come from
    // the file.
    TraceRouteMethods::clear();
    // As a model open does: the numbers are those of this file alone.
    ObjFileReader::savedObjects().release();
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "palete");
    reader.consumeKeyword();
    palette->readFrom(reader);
    // After readFrom the list holds only numbers; relocation looks up the objects read under them.
    // The table of saved objects must therefore last until relocate() has returned and is released
    // only then.
    palette->relocate();
    ObjFileReader::savedObjects().release();
    std::vector<std::string> names;
    for (Method* listed : TraceRouteMethods::methods())
        names.push_back(listed->getPath().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{".Tools.first", ".Tools.second"}));
    // Relocation reports a number it cannot resolve as an internal error, so its absence shows
    // that both numbers found their method.
    EXPECT_EQ(console.output.find("Internal error"), std::string::npos) << console.output;

    KeywordTextFile again;
    // Comparing the whole text also catches a change in numbering or order that the list of names
    // would not show.
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { palette->writeTo(writer); }), first);
    TraceRouteMethods::clear();
}

// A number that names no object of the file is reported on relocation and leaves the list; a
// method listed before the read stays.
TEST_F(PaleteFileTest, ATraceMethodNumberNamingNoObjectIsReportedAndDropped) {
    // This method is in the list but in no folder, so reading the model does not touch it and the
    // test has to destroy it.
    auto* listed = new Method(nullptr, NwObj::modeDerive);
    listed->setName("listed", 4);
    TraceRouteMethods::append(*listed);
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\npalete {\nRootFolder {\nNwObjFolder {\nName \"Basis\"\n}\n}\n"
                            "muTraceRouteCB 99\n}\nnext";
        writer.writeRaw(body, sizeof body - 1);
    });
    // Objects left in the table by an earlier read could answer to the number, so it is emptied
    // first.
    ObjFileReader::savedObjects().release();
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    palette->readFrom(reader);
    EXPECT_STREQ(reader.peekKeyword(), "next");
    palette->relocate();
    ObjFileReader::savedObjects().release();
    // Numbers in the file are hexadecimal and the message prints them in decimal: 99 is 9 * 16 + 9
    // = 153.
    EXPECT_NE(console.output.find("Internal error: Could not find new pointer for 153\n"),
              std::string::npos)
        << console.output;
    EXPECT_EQ(TraceRouteMethods::methods(), std::vector<Method*>{listed});
    // Nothing else is left in the list: written, it names the one method.
    KeywordTextFile again;
    const std::string text =
        again.write([&](ObjFileWriter& writer) { TraceRouteMethods::write(writer); });
    // The comparison runs to the end of the text, so a second number on the line would fail it.
    // The one method left is numbered 1.
    EXPECT_EQ(text.substr(text.find("muTraceRouteCB")), "muTraceRouteCB 1\n") << text;
    // The list is emptied before the method is destroyed, so that it never holds a pointer to a
    // dead object.
    TraceRouteMethods::clear();
    listed->destroyNow();
}

// The model tree.

using ModelTreeTest = PaleteTest;

// Gives the texts of the direct children only, in tree order; deeper levels need a call on the
// child's item.
std::vector<std::string> texts(const ModelTree::Item& item) {
    std::vector<std::string> all;
    for (const ModelTree::Item& child : item.children)
        all.push_back(child.text);
    return all;
}

// An item's picture and state come from its object: the opened flag makes it expanded, the root
// flag picks another folder image, and other objects get the class image.
TEST_F(ModelTreeTest, TheTreeFollowsTheFoldersAsTheyChange) {
    Palete::setModelState(Palete::modelLoaded);
    NwObjFolder* models = folder(root, "Models");
    models->setFolderFlag(NwObjFolder::folderOpened, true);
    NwObjFolder* library = folder(root, "Library");
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    TestObject* station = object(models, "Station");
    Palete::refreshAll();

    // The reference to the tree is kept through every rebuild, but items are looked up again after
    // each change, because a rebuild may replace them.
    const ModelTree& tree = ModelTree::shown();
    EXPECT_EQ(tree.root().object, root);
    EXPECT_FALSE(tree.rootStandsForNoModel());
    EXPECT_EQ(texts(tree.root()), (std::vector<std::string>{"Models", "Library"}));
    const ModelTree::Item* modelsItem = tree.itemOf(models);
    ASSERT_NE(modelsItem, nullptr);
    EXPECT_EQ(modelsItem->image, ModelTree::folderImage);
    EXPECT_TRUE(modelsItem->expanded);
    EXPECT_EQ(tree.itemOf(library)->image, ModelTree::rootFolderImage);
    EXPECT_FALSE(tree.itemOf(library)->expanded);
    EXPECT_EQ(tree.itemOf(station)->image, ModelTree::classImage);

    // Insertion, renaming and removal rebuild the tree at once.
    station->setName("Drill", 1);
    EXPECT_EQ(texts(*tree.itemOf(models)), std::vector<std::string>{"Drill"});
    object(models, "Saw");
    EXPECT_EQ(texts(*tree.itemOf(models)), (std::vector<std::string>{"Drill", "Saw"}));
    station->destroyNow();
    EXPECT_EQ(texts(*tree.itemOf(models)), std::vector<std::string>{"Saw"});
    root->setName("Basis", 1);
    EXPECT_EQ(tree.root().text, "Basis");

    // While updates are suspended, the new object is in the folder but not in the tree, which
    // still shows Saw alone. The refresh after resuming brings the count to two.
    Palete::suspendTreeUpdates();
    object(models, "Unseen");
    EXPECT_EQ(tree.itemOf(models)->children.size(), 1u) << "suspended";
    Palete::resumeTreeUpdates();
    Palete::refreshAll();
    EXPECT_EQ(tree.itemOf(models)->children.size(), 2u);
}

// Hiding takes two things: the flag on the folder itself and a lock in force above it. Here the
// lock sits two levels up, on Library, so it reaches through Inner, which has none of its own.
TEST_F(ModelTreeTest, FoldersHiddenInALockedFolderVanishWhileTheLockHolds) {
    NwObjFolder* library = folder(root, "Library");
    library->setLockText(std::string("enciphered"));
    NwObjFolder* inner = folder(library, "Inner");
    NwObjFolder* secret = folder(inner, "Secret");
    secret->setFolderFlag(NwObjFolder::folderHiddenWhenLocked, true);
    folder(inner, "Shown");
    Palete::refreshAll();
    const ModelTree& tree = ModelTree::shown();
    EXPECT_EQ(texts(*tree.itemOf(inner)), std::vector<std::string>{"Shown"});
    EXPECT_EQ(tree.itemOf(secret), nullptr);

    // The unlocked flag suspends the lock while its text stays set, so clearing the flag below
    // locks the library again.
    library->setFolderFlag(NwObjFolder::folderUnlocked, true);
    Palete::refreshAll();
    EXPECT_EQ(texts(*tree.itemOf(inner)), (std::vector<std::string>{"Secret", "Shown"}));

    library->setFolderFlag(NwObjFolder::folderUnlocked, false);
    // Library is locked again at this point, so it is Inner's own lock text that makes Secret
    // visible: the nearer folder decides over the one further out.
    inner->setLockText(std::string(""));
    Palete::refreshAll();
    EXPECT_NE(tree.itemOf(secret), nullptr) << "an explicitly unlocked folder opens a hole";
}

TEST_F(ModelTreeTest, AnObjectIsSelectedAloneAndStaysSelectedInTheTree) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* drill = object(models, "Drill");
    TestObject* saw = object(root, "Saw");
    // An object and a folder are both selected beforehand, so the call has to clear the flag on
    // either kind and at different depths.
    drill->setFlag(NwObj::flagSelected, true);
    models->setFlag(NwObj::flagSelected, true);
    Palete::selectObjectAlone(*saw);
    EXPECT_TRUE(saw->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(drill->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(models->hasFlag(NwObj::flagSelected));

    // The selection is kept as a flag on the object, which is how a rebuilt tree finds the item to
    // select.
    Palete::refreshAll();
    EXPECT_EQ(ModelTree::shown().selected(), saw) << "the rebuilt tree selects it again";
    // Only the tree forgets its selection here; the object's flag is still set. Selecting the
    // object again must reach the tree even though the flag has nothing to change.
    ModelTree::shown().select(nullptr);
    Palete::selectObjectAlone(*saw);
    EXPECT_EQ(ModelTree::shown().selected(), saw);
    saw->destroyNow();
    EXPECT_EQ(ModelTree::shown().selected(), nullptr) << "its item is gone";
}

// An object read into the model or asked for is shown in a tree brought up to date, alone
// selected, and its item is the tree's selection even while another stays selected.
TEST_F(ModelTreeTest, AnObjectsViewsShowItSelectedInTheRebuiltTree) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* drill = object(models, "Drill");
    TestObject* saw = object(models, "Saw");
    drill->setFlag(NwObj::flagSelected, true);
    // No refresh comes before this call, so it has to bring the new objects into the tree itself
    // before it can select one.
    Palete::refreshObjectViews(*saw);
    EXPECT_NE(ModelTree::shown().itemOf(saw), nullptr);
    EXPECT_EQ(ModelTree::shown().selected(), saw);
    EXPECT_TRUE(saw->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(drill->hasFlag(NwObj::flagSelected)) << "alone";

    // Both selected, the first in the tree is the one the rebuilt tree would take.
    drill->setFlag(NwObj::flagSelected, true);
    Palete::refreshObjectViews(*saw);
    EXPECT_EQ(ModelTree::shown().selected(), saw);
}

// No model state is set here, unlike in the tests that load a model: the root item then shows the
// placeholder text and is marked as standing for no model.
TEST_F(ModelTreeTest, AnEmptyModelsRootItemStandsForNoModel) {
    Palete::refreshAll();
    EXPECT_TRUE(ModelTree::shown().rootStandsForNoModel());
    EXPECT_EQ(ModelTree::shown().root().text, "No model loaded");
}

// Stands in for the main window's tree and favourites pane: each call of the shell services as
// a line, each tree item a handle of its own.
class MainWindowRecorder : public IFrameWindowViewers {
public:
    // The returned handle is passed back as the parent of the first level, so later lines can name
    // it.
    TreeItem* SetTreeRoot(const char16_t* text, NwObj*, bool noObject) override {
        calls.push_back(std::string("root ") + BaseDLL::ConvertToUtf8(text) +
                        (noObject ? " (no model)" : ""));
        return handle("root");
    }
    // A null after means the item is the first below its parent and is written as "-". The flags
    // for expansion and image number are not recorded.
    TreeItem* SyncTreeItem(const char* name, TreeItem* parent, TreeItem* after, bool, int,
                           bool imageFromObject, NwObj*) override {
        calls.push_back(std::string(name) + " below " + text(parent) + " after " + text(after) +
                        (imageFromObject ? " with its own icon" : ""));
        return handle(name);
    }
    // Called once an item's children are synchronised: whatever follows the last of them is left
    // from an earlier filling. A null after means the item has no children now, so any it still
    // shows are surplus.
    void DeleteRemainingTreeItems(TreeItem* parent, TreeItem* after) override {
        calls.push_back("rest below " + text(parent) + " after " + text(after));
    }
    void ClearFavorites() override { calls.emplace_back("clear favourites"); }
    void FillFavorites(const std::vector<std::string>& names) override {
        std::string line = "favourites";
        for (const std::string& name : names)
            line += " " + name;
        calls.push_back(line);
    }

    std::vector<std::string> calls;

private:
    // A handle is the address of a string holding the item's name, cast to the opaque item type.
    // It must be given only to this recorder, which casts it back in text().
    TreeItem* handle(const std::string& name) {
        items_.push_back(std::make_unique<std::string>(name));
        return reinterpret_cast<TreeItem*>(items_.back().get());
    }
    static std::string text(TreeItem* item) {
        return item ? *reinterpret_cast<std::string*>(item) : "-";
    }

    // Each string has its own allocation, so handles stay valid while the vector grows. Nothing is
    // removed, so they last as long as the recorder.
    std::vector<std::unique_ptr<std::string>> items_;
};

// The tree is filled depth first: an item, its children, then the clean-up below it, before the
// next sibling. Library therefore comes after Models, the last sibling, and not after Station, the
// last item made.
TEST_F(ModelTreeTest, TheMainWindowsTreeIsFilledItemByItem) {
    Palete::setModelState(Palete::modelLoaded);
    root->setName("Basis", 1);
    NwObjFolder* models = folder(root, "Models");
    object(models, "Station");
    folder(root, "Library");
    MainWindowRecorder window;
    // Installed only around the refresh, so the changes that built the model are not recorded, and
    // replaced by the console before the local recorder is gone.
    IFrameWindowViewers::install(&window);
    Palete::refreshAll();
    IFrameWindowViewers::install(&console);
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "root Basis",
                                "Models below root after -",
                                "Station below Models after -",
                                "rest below Station after -",
                                "rest below Models after Station",
                                "Library below root after Models",
                                "rest below Library after -",
                                "rest below root after Library",
                            }));
}

// An icon object normally shows the image of its kind; an icon with the reserved class library
// name makes it show its own.
TEST_F(ModelTreeTest, AnIconObjectWithAClassLibraryIconShowsItsOwn) {
    Palete::setModelState(Palete::modelLoaded);
    auto* icon = new TestIcon("Part");
    root->adopt(icon, false);
    IconTable::Icon classLibrary;
    classLibrary.name.assign(ModelTree::classLibraryIconName);
    icon->addIcon(classLibrary);
    MainWindowRecorder window;
    IFrameWindowViewers::install(&window);
    Palete::refreshAll();
    IFrameWindowViewers::install(&console);
    // Call 0 is the root item, so the part is call 1.
    EXPECT_EQ(window.calls.at(1), "Part below root after - with its own icon");
}

// Favourites refer to objects, each listed once, and are shown by path. The list goes from
// Station, Models, Drain to Station, Models when Drain is destroyed, and to Models alone when
// index 0 is removed.
TEST_F(ModelTreeTest, TheFavouritesKeepTheirOrderAndTheirObjects) {
    Palete::setModelState(Palete::modelLoaded);
    NwObjFolder* models = folder(root, "Models");
    TestObject* station = object(models, "Station");
    TestObject* drain = object(models, "Drain");
    Favorites& favorites = Favorites::ofModel();
    EXPECT_TRUE(favorites.add(*station));
    EXPECT_TRUE(favorites.add(*models));
    EXPECT_FALSE(favorites.add(*station)) << "listed already";
    EXPECT_TRUE(favorites.add(*drain));
    favorites.remove(7); // outside the list
    MainWindowRecorder window;
    IFrameWindowViewers::install(&window);
    favorites.showInPane();
    drain->destroyNow();
    // Destroying the object took its entry out of the list, so index 2 is now past the end and
    // nothing is opened.
    EXPECT_FALSE(favorites.open(2));
    favorites.showInPane();
    favorites.remove(0);
    favorites.showInPane();
    // The recorder is still installed here because clearing the model must empty the pane too: it
    // gives the last clear, with no filling after it.
    Palete::clearModel();
    IFrameWindowViewers::install(&console);
    std::vector<std::string> paneCalls;
    // Tree calls made by the changes in between are recorded as well and are left out; both the
    // clearing and the filling lines contain the word searched for.
    for (const std::string& call : window.calls)
        if (call.find("favourites") != std::string::npos)
            paneCalls.push_back(call);
    EXPECT_EQ(paneCalls, (std::vector<std::string>{
                             "clear favourites",
                             "favourites .Models.Station .Models .Models.Drain",
                             "clear favourites",
                             "favourites .Models.Station .Models",
                             "clear favourites",
                             "favourites .Models",
                             "clear favourites",
                         }));
    EXPECT_EQ(favorites.count(), 0u);
}

} // namespace
