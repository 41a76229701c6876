/*
 * Checks that frames keep their contents and settings when a model is written as keyword text and
 * read back. The round-trip tests build a folder of frames, write it, destroy it, load the text
 * into the root folder and write again, so that equal texts show nothing was lost or added. Other
 * tests put short hand-written blocks under the header of a chosen file version and look at how
 * old keywords, odd values and duplicate names come out. The reader's table of saved objects is
 * reached statically and outlives a single load, so it is released after each test and, in some
 * tests, between loads.
 */
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string fixtureText(const char* name) {
    return fileText(std::string(KORVANT_FIXTURES) + "/frames/" + name);
}

// Overlapping matches count, because the search resumes one character after the last hit: "aa"
// occurs twice in "aaa". The tests put "\n" before a keyword to tie it to the start of a line, so
// a keyword on the very first line of the text is not counted.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Adds writing and loading to the frame fixture. load() and loadFrame() hand the object to the
// root folder, while write() only reads from the object it is given.
class NetworkFileTest : public FrameTest {
protected:
    void TearDown() override {
        // The table is released while the base fixture is still up, so no entry of this test is
        // there when the next one loads its own Ptr numbers.
        ObjFileReader::savedObjects().release();
        FrameTest::TearDown();
    }

    static std::string write(KeywordTextFile& file, NwObj& object) {
        return file.write([&](ObjFileWriter& writer) { object.writeTo(writer); });
    }
    // Reads the block the file starts with as a model load does: read, relocate, repair; the
    // object is placed in the root folder.
    NwObj* load(KeywordTextFile& file) {
        // A null result means no block could be read. It is passed on without touching the root,
        // so callers assert on it before they use the object.
        NwObj* read = file.readBlock();
        if (read)
            root->adopt(read, false);
        return read;
    }
    // A frame block of a file of that version, loaded.
    Network* loadFrame(const std::string& version, const std::string& body) {
        // The text goes into the fixture's own file, so a second call replaces what the first one
        // wrote.
        file.writeText(KeywordTextFile::header(version) + "\nNetwork {" + body + "\n}\n");
        NwObj* read = load(file);
        // This is an EXPECT because an ASSERT returns without a value and cannot stand in a
        // function that returns one. After a failure the pointer still goes back to the caller,
        // null if nothing was read.
        EXPECT_TRUE(read && read->isKindOf(Network::Class()));
        return static_cast<Network*>(read);
    }

    // Holds the text a test supplies itself. Tests that compare two writes use local files, so
    // that the first text is not overwritten by the second.
    KeywordTextFile file;
};

// Nested frames (one served by its enclosing frame's controller), nodes, a connector, graphics
// of two elements and a group, own menus, and a derived frame with inherited and own settings.
TEST_F(NetworkFileTest, NestedFramesAreWrittenReadAndWrittenAlike) {
    NwObjFolder* models = folder(root, "Models");
    Network* plant = frame(models, "Plant");
    // Only Plant is given a controller. Hall has to find it through its parent, which is why a
    // single eventctl line is expected below.
    ASSERT_NE(controller(plant), nullptr);
    TestNode* source = node(plant, "Source");
    TestNode* drain = node(plant, "Drain");
    connect(plant, source, drain, "Feed");
    Network* hall = frame(plant, "Hall");
    node(hall, "Lathe");
    // Store stays empty on purpose: of the six frames, Plant, Hall, Plant2 and the derived Hall
    // hold objects and write a nodes block, and the two Stores write none.
    frame(hall, "Store");

    auto graphics = std::make_unique<NwGraphicBaseContainer>();
    graphics->appendElement(std::make_unique<NwLineGraphic>(10, 10, 200, 10, 2));
    // The text holds a character outside ASCII, so the comparison also covers how such characters
    // are encoded and decoded.
    graphics->appendElement(std::make_unique<NwTextGraphic>(12, 20, 10, u"Plant \u00f6"));
    auto group = std::make_unique<NwGraphicBaseContainer>();
    group->appendElement(std::make_unique<NwRectGraphic>(5, 5, 300, 200, -1));
    graphics->appendGroup(std::move(group));
    plant->setGraphics(std::move(graphics));
    auto menu = std::make_unique<UserMenu>();
    menu->setTitle(u"Plant");
    menu->setActive(true);
    menu->addEntry(u"Start shift", "startShift");
    plant->setUserMenu(std::move(menu));
    auto context = std::make_unique<BaseMenu>();
    context->addEntry(u"Report", ".Models.report");
    plant->setContextMenu(std::move(context));
    plant->setBgColor(0xC0FFC0);

    Network* copy = FrameTest::copy(plant, NwObj::modeDerive, models, "Plant2");
    // Setting the colour makes it Plant2's own, while graphics and menus stay with the origin.
    // That gives the fourth bgColor line, beside those of Plant, Hall and Store.
    copy->setBgColor(0x808080);

    KeywordTextFile first;
    std::string text = write(first, *models);
    EXPECT_EQ(occurrences(text, "\nnodes "), 4u) << "the empty frames write none\n" << text;
    EXPECT_EQ(occurrences(text, "\neventctl "), 1u) << text;
    EXPECT_EQ(text.find("\nzoom"), std::string::npos);
    // Plant and the frames made in it own their settings; the derived frames share Plant's.
    EXPECT_EQ(occurrences(text, "\nUserMenu {"), 3u);
    EXPECT_EQ(occurrences(text, "Start shift"), 1u);
    EXPECT_EQ(occurrences(text, "\nbgColor "), 4u);
    // One block is Plant's container and the other the group inside it. Plant2 adds none because
    // it shares the graphics of its origin.
    EXPECT_EQ(occurrences(text, "\nGraphicObjects {"), 2u);

    // The originals have to go before the load, so that the names and origins found afterwards can
    // only come from the text. The pointers into the old model must not be used from here on.
    models->destroyNow();
    NwObj* read = load(first);
    ASSERT_NE(read, nullptr);
    KeywordTextFile second;
    EXPECT_EQ(write(second, *read), text);

    auto* readModels = static_cast<NwObjFolder*>(read);
    auto* readPlant = static_cast<Network*>(readModels->findChild("Plant"));
    auto* readCopy = static_cast<Network*>(readModels->findChild("Plant2"));
    ASSERT_NE(readPlant, nullptr);
    ASSERT_NE(readCopy, nullptr);
    ASSERT_NE(readPlant->eventController(), nullptr);
    auto* readHall = static_cast<Network*>(readPlant->findChild("Hall"));
    EXPECT_EQ(readHall->eventController(), readPlant->eventController());
    EXPECT_EQ(readCopy->origin(), readPlant);
    EXPECT_EQ(readCopy->graphics(), readPlant->graphics()) << "inherited, shared";
    EXPECT_EQ(readCopy->userMenu(), readPlant->userMenu());
    EXPECT_EQ(readCopy->bgColor(), 0x808080u);
    EXPECT_EQ(readCopy->scaleFactor(), 0.05);
    // An empty console shows that the reader had nothing to skip or repair.
    EXPECT_EQ(console.output, "");
}

// A class frame changed after frames were derived from it: an object added (reaching two levels
// of derived frames), one deleted, and in the derived frame an inherited object deleted and one
// of its own added.
TEST_F(NetworkFileTest, DerivedFramesFollowingTheirClassAreWrittenReadAndWrittenAlike) {
    NwObjFolder* models = folder(root, "Models");
    Network* line = frame(models, "Line");
    TestNode* source = node(line, "Source");
    TestNode* drain = node(line, "Drain");
    connect(line, source, drain, "Feed");
    Network* hall = frame(line, "Hall");
    node(hall, "Lathe");
    Network* first = copy(line, NwObj::modeDerive, models, "First");
    Network* second = copy(first, NwObj::modeDerive, models, "Second");

    TestNode* added = node(line, "Added");
    connect(line, drain, added, "Onward");
    // derivedIn is applied once per level: the object in First derives from Added, and the one in
    // Second derives from the object in First, not from Added itself.
    NwObj* addedInSecond = derivedIn(second, derivedIn(first, added));
    ASSERT_NE(addedInSecond, nullptr) << "two levels down";
    node(static_cast<Network*>(derivedIn(first, hall)), "Own");
    source->deleteObject();
    EXPECT_EQ(derivedIn(first, source), nullptr) << "deleted in the class, gone in its instances";
    EXPECT_EQ(second->childCount(), 4) << "Drain, Hall, Added and Onward: Feed went with Source";
    // Deleting in First must reach down to Second but not up to Line, which therefore still has
    // four objects after the load while the two derived frames have two.
    derivedIn(first, drain)->deleteObject();
    EXPECT_EQ(first->childCount(), 2) << "Hall and Added: Onward went with Drain";
    EXPECT_EQ(second->childCount(), 2);

    KeywordTextFile firstText;
    const std::string text = write(firstText, *models);
    models->destroyNow();
    NwObj* read = load(firstText);
    ASSERT_NE(read, nullptr);
    KeywordTextFile secondText;
    EXPECT_EQ(write(secondText, *read), text);
    EXPECT_EQ(console.output, "");

    auto* readModels = static_cast<NwObjFolder*>(read);
    auto* readLine = static_cast<Network*>(readModels->findChild("Line"));
    auto* readFirst = static_cast<Network*>(readModels->findChild("First"));
    auto* readSecond = static_cast<Network*>(readModels->findChild("Second"));
    ASSERT_TRUE(readLine && readFirst && readSecond);
    EXPECT_EQ(readLine->childCount(), 4);
    EXPECT_EQ(readFirst->childCount(), 2);
    EXPECT_EQ(readSecond->childCount(), 2);
    NwObj* readAdded = readLine->findChild("Added");
    ASSERT_NE(readAdded, nullptr);
    NwObj* readAddedInFirst = derivedIn(readFirst, readAdded);
    ASSERT_NE(readAddedInFirst, nullptr);
    // The link is checked level by level again, since equal child counts would not show whether
    // Second's object still derives from First's.
    EXPECT_NE(derivedIn(readSecond, readAddedInFirst), nullptr);
    auto* readHall = static_cast<Network*>(readFirst->findChild("Hall"));
    ASSERT_NE(readHall, nullptr);
    EXPECT_NE(readHall->findChild("Own"), nullptr);
    // The two are the inherited Lathe and Own, which was added only in the derived Hall.
    EXPECT_EQ(readHall->childCount(), 2);
}

// How a class frame with derived frames goes without its instances being deleted.
enum class ClassFrameEnd { destroyed, clipboardEmptied };

// Runs its test once for each way a class frame can end. The fixture builds the class frame where
// that way needs it, and end() then carries it out.
class GoneClassFrameTest : public NetworkFileTest,
                           public testing::WithParamInterface<ClassFrameEnd> {
protected:
    void SetUp() override {
        // classFrame() dereferences the clipboard folder, so the folder has to exist before the
        // test body runs.
        Palete::ensureClipboardFolder();
        NetworkFileTest::SetUp();
    }
    // A class frame with contents, a nested frame, graphics, menus and a colour; in the
    // clipboard when it is to go with it.
    Network* classFrame(NwObjFolder* models) {
        Network* line = frame(models, "Line");
        TestNode* source = node(line, "Source");
        TestNode* drain = node(line, "Drain");
        NwArc* feed = connect(line, source, drain, "Feed");
        // The corners are set on the class's connector only. Later they must turn up in First's
        // connector, which has to take them over when the class goes.
        feed->setCornerPoints({{150, 40}, {150, 90}});
        feed->setColor(0x00C000);
        Network* hall = frame(line, "Hall");
        node(hall, "Lathe");
        auto graphics = std::make_unique<NwGraphicBaseContainer>();
        graphics->appendElement(std::make_unique<NwTextGraphic>(12, 20, 10, u"Line \u00f6"));
        line->setGraphics(std::move(graphics));
        auto menu = std::make_unique<UserMenu>();
        menu->setTitle(u"Line");
        menu->addEntry(u"Start shift", "startShift");
        line->setUserMenu(std::move(menu));
        auto context = std::make_unique<BaseMenu>();
        context->addEntry(u"Report", ".Models.report");
        line->setContextMenu(std::move(context));
        line->setBgColor(0xC0FFC0);
        if (GetParam() != ClassFrameEnd::clipboardEmptied)
            return line;
        FrameClipboard::copyObjects({line}, nullptr);
        // The original goes at once, so the frames are derived from the clipboard's copy alone. If
        // it stayed, the later check that Models holds no Line would fail.
        line->destroyNow();
        NwObjFolder& clipboard = *Palete::clipboardFolder();
        EXPECT_EQ(clipboard.childCount(), 1);
        // In this case the result is not the frame built above but its copy, the only child of the
        // clipboard folder.
        return static_cast<Network*>(clipboard.childAt(0));
    }
    // The class frame no longer exists after this call, so the pointer passed in must not be
    // dereferenced again. When the clipboard is emptied the argument is not used, because clearing
    // the clipboard takes the frame along. A new ClassFrameEnd value needs a case here, or the
    // class would simply live on.
    static void end(Network* line) {
        switch (GetParam()) {
        case ClassFrameEnd::destroyed:
            line->destroyNow();
            break;
        case ClassFrameEnd::clipboardEmptied:
            FrameClipboard::clear();
            break;
        }
    }
};

TEST_P(GoneClassFrameTest, ItsDerivedFramesGoOnWithTheirContentsAndLooks) {
    NwObjFolder* models = folder(root, "Models");
    Network* line = classFrame(models);
    Network* first = copy(line, NwObj::modeDerive, models, "First");
    Network* second = copy(first, NwObj::modeDerive, models, "Second");
    ASSERT_EQ(first->graphics(), line->graphics()) << "shared while the class lives";

    end(line);
    // These are assertions because the checks that follow dereference first and second, which must
    // still be the very objects made before the class went.
    ASSERT_EQ(models->findChild("Line"), nullptr);
    ASSERT_EQ(models->findChild("First"), first);
    ASSERT_EQ(models->findChild("Second"), second);
    EXPECT_EQ(first->origin(), nullptr);
    EXPECT_EQ(second->origin(), first);
    // First can no longer look anything up in an origin, so it has to own each setting. Second
    // keeps First as its origin and goes on sharing.
    EXPECT_EQ(first->ownFlags(), Network::allOwnFlags);
    for (Network* derived : {first, second}) {
        ASSERT_EQ(derived->childCount(), 4) << derived->getName();
        auto* source = static_cast<BaseNode*>(derived->findChild("Source"));
        auto* feed = static_cast<NwArc*>(derived->findChild("Feed"));
        auto* hall = static_cast<Network*>(derived->findChild("Hall"));
        ASSERT_TRUE(source && feed && hall) << derived->getName();
        // The connector must start at the Source of its own frame. A link left pointing into the
        // class frame would now lead to a destroyed node.
        EXPECT_EQ(feed->predNode(), source);
        EXPECT_NE(hall->findChild("Lathe"), nullptr);
        ASSERT_NE(derived->userMenu(), nullptr);
        EXPECT_EQ(derived->userMenu()->title(), u"Line");
        EXPECT_NE(derived->contextMenu(), nullptr);
        EXPECT_NE(derived->graphics(), nullptr);
        EXPECT_EQ(derived->bgColor(), 0xC0FFC0u);
    }
    EXPECT_EQ(second->graphics(), first->graphics()) << "the derived frame shares the new copy";
    EXPECT_EQ(second->userMenu(), first->userMenu());
    // The class's Hall went together with Line, so First's nested frame loses its origin just as
    // First does.
    EXPECT_EQ(static_cast<Network*>(first->findChild("Hall"))->origin(), nullptr);

    KeywordTextFile firstText;
    const std::string text = write(firstText, *models);
    models->destroyNow();
    NwObj* read = load(firstText);
    ASSERT_NE(read, nullptr);
    KeywordTextFile secondText;
    const std::string reread = write(secondText, *read);
    // What lost its origin owns everything, and reads back so.
    EXPECT_EQ(reread, text);
    for (const std::string& written : {text, reread}) {
        // One line for two connectors: First's Feed owns the corners and Second's Feed inherits
        // them, so it writes none.
        EXPECT_EQ(occurrences(written, "\narc_coord (150,40) (150,90)"), 1u)
            << "the first frame's connector keeps its class's corners";
        EXPECT_EQ(occurrences(written, "Start shift"), 1u) << written;
        EXPECT_EQ(occurrences(written, "Report"), 1u);
        EXPECT_EQ(occurrences(written, "\nGraphicObjects {"), 1u);
        EXPECT_EQ(occurrences(written, "Lathe"), 1u) << "Second's Lathe still derives from First's";
        // The six are Second, Source, Drain, Feed, Hall and Lathe. First and its objects have lost
        // their origins and write no such line.
        EXPECT_EQ(occurrences(written, "\nOrigin "), 6u) << "Second and its five objects";
    }
    read->destroyNow();
    // The table still has entries from the load before, and secondText uses the same saved
    // numbers, so it is released before the model is read again.
    ObjFileReader::savedObjects().release();
    NwObj* again = load(secondText);
    ASSERT_NE(again, nullptr);
    KeywordTextFile thirdText;
    EXPECT_EQ(write(thirdText, *again), reread);
    EXPECT_EQ(console.output, "");
}

// Both endings run through the same test body and have to give the same result. A new ending must
// be listed here as well as handled in end().
INSTANTIATE_TEST_SUITE_P(Ends, GoneClassFrameTest,
                         testing::Values(ClassFrameEnd::destroyed,
                                         ClassFrameEnd::clipboardEmptied));

TEST_F(NetworkFileTest, TheFixtureReadsIntoAnEmptyModelAndWritesAlike) {
    const std::string text = fixtureText("plant.txt");
    ASSERT_FALSE(text.empty());
    file.writeText(text);
    NwObj* read = load(file);
    ASSERT_NE(read, nullptr);
    KeywordTextFile again;
    std::string written = write(again, *read);
    const std::string header = KeywordTextFile::header("16.1.0");
    // The start of the text is checked first, because the next line cuts off that many characters
    // and substr throws if the text is shorter. write() returns the block without the header,
    // hence the cut.
    ASSERT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(written, text.substr(header.size()));
    EXPECT_EQ(console.output, "");

    auto* plant = static_cast<Network*>(static_cast<NwObjFolder*>(read)->findChild("Plant"));
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->zoom(), 1.5f);
    EXPECT_TRUE(plant->isStopped());
    EXPECT_EQ(plant->stopCount(), 1u) << "the user's stop, the only one";
    EXPECT_TRUE(plant->isFailed());
    EXPECT_EQ(plant->axesOrigin(), (NwObj::Pair{250, 320}));
    // 0x1a is bits 1, 3 and 4. The file has the current version, so the stored value is taken over
    // unchanged.
    EXPECT_EQ(plant->networkFlags(), 0x1au);
    ASSERT_NE(plant->shiftCtrl(), nullptr);
    EXPECT_EQ(plant->shiftCtrl()->getPath(), ".Models.Calendar");
}

TEST_F(NetworkFileTest, FlagsOfOlderFilesMoveBitElevenToBitTen) {
    struct Case {
        const char* version;
        // Hexadecimal digits without a prefix, as they stand in the file: 80f is bit 11 and bits 0
        // to 3.
        const char* flags;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"16.0.999", "80f", 0x40f}, // stored bit 11 gives bit 10
        {"16.0.999", "40f", 0x00f}, // stored bit 10 alone clears it
        {"16.0.999", "c01", 0x401},
        {"16.1.0", "c01", 0xc01}, // current files keep the value
    };
    // In a file of 16.0.999, c01 has bits 11, 10 and 0. Bit 11 moves to bit 10 and the stored bit
    // 10 is dropped, which gives 401. From 16.1.0 the same digits stay c01.
    for (const Case& c : cases) {
        Network* read = loadFrame(c.version, std::string("\nFlags ") + c.flags);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->networkFlags(), c.expected) << c.version << " " << c.flags;
        // A stored Flags line makes the value the frame's own, also when the conversion has
        // changed it.
        EXPECT_TRUE(read->owns(Network::ownNetworkFlags));
        read->destroyNow();
    }
}

TEST_F(NetworkFileTest, ScaleFactorsOfOlderFilesKeepSevenDigits) {
    struct Case {
        const char* version;
        double expected;
    };
    // The two versions lie on either side of the change. In 0.0500000001234 the digits 1234 begin
    // at the ninth significant place, so seven digits leave 0.05. The comparison is exact: 0.05
    // rounded to float and widened to double would differ and fail.
    for (const Case& c : {Case{"14.0.995", 0.05}, Case{"14.0.996", 0.0500000001234}}) {
        Network* read = loadFrame(c.version, "\nscaleFactor 0.0500000001234");
        EXPECT_EQ(read->scaleFactor(), c.expected) << c.version;
        read->destroyNow();
    }
}

TEST_F(NetworkFileTest, LoadingRepairsZoomAxesAndNames) {
    // The count of 3 covers the nodes, not the slot marked empty between the second and the third.
    // A zoom of 0 is stored so that the repair has something to replace.
    Network* read = loadFrame("16.1.0", "\nnodes 3 {\nTestNode {\nName \"Twin\"\n}\nTestNode {\n"
                                        "Name \"Twin\"\n}\nempty\nTestNode {\nName \"Twin\"\n}\n}"
                                        "\nzoom 0");
    EXPECT_EQ(read->zoom(), 1.0f);
    EXPECT_EQ(read->axesOrigin(), (NwObj::Pair{-1, -1})) << "no Org3D";
    EXPECT_EQ(read->childCount(), 3);
    // Lookup by name gives the first of the three. The second and the third are each reported,
    // which makes two notes, but they stay in the frame.
    EXPECT_EQ(read->findChild("Twin"), read->childAt(0));
    EXPECT_EQ(occurrences(console.output, "Duplicate object name 'Twin' in frame"), 2u)
        << console.output;
}

// The window scales its scroll sizes and scroll positions by the zoom in whole pixels: a zoom
// that is no number, not positive or beyond the largest would leave them without a value.
TEST_F(NetworkFileTest, AZoomTheWindowCannotTakeIsReadAsOne) {
    struct Case {
        const char* stored;
        float expected;
    };
    // The largest zoom, 10, is itself allowed. Values outside the range become 1 and are not
    // clamped: 10.5 gives 1, not 10.
    for (const Case& c :
         {Case{"nan", 1.0f}, Case{"inf", 1.0f}, Case{"-2", 1.0f}, Case{"1e30", 1.0f},
          Case{"10.5", 1.0f}, Case{"10", 10.0f}, Case{"0.05", 0.05f}}) {
        Network* read = loadFrame("16.1.0", std::string("\nzoom ") + c.stored);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->zoom(), c.expected) << c.stored;
        read->destroyNow();
    }
}

// A section in its parent is sized by the ratio of the scale factors, in whole pixels.
TEST_F(NetworkFileTest, AScaleFactorThatIsNoNumberIsSkippedAsIfTheFileHeldNone) {
    for (const char* stored : {"nan", "inf"}) {
        // Cleared in each round, so that a note from the nan round cannot satisfy the check made
        // for inf.
        console.output.clear();
        // Leaf names Base as its origin through Ptr 1, and Base has a factor other than the
        // default. A result of 0.1 therefore proves that it was inherited.
        file.writeText(KeywordTextFile::header("16.1.0") +
                       "\nNwObjFolder {\nName \"Models\"\nChildren 2 {\n"
                       "Network {\nPtr 1\nName \"Base\"\nscaleFactor 0.1\n}\n"
                       "Network {\nPtr 2\nOrigin 1\nName \"Leaf\"\nscaleFactor " +
                       stored + "\n}\n}\n}\n");
        NwObj* read = load(file);
        ASSERT_NE(read, nullptr) << stored;
        auto* leaf = static_cast<Network*>(static_cast<NwObjFolder*>(read)->findChild("Leaf"));
        ASSERT_NE(leaf, nullptr) << stored;
        EXPECT_EQ(leaf->scaleFactor(), 0.1) << stored << ": the origin's";
        EXPECT_FALSE(leaf->owns(Network::ownScaleFactor)) << stored;
        EXPECT_NE(console.output.find("scaleFactor"), std::string::npos) << console.output;
        read->destroyNow();
        // The next round uses Ptr 1 and 2 again, so the entries of this one must be gone first.
        ObjFileReader::savedObjects().release();

        // The same line in a frame without an origin has nothing to inherit from and falls back to
        // the default.
        Network* alone = loadFrame("16.1.0", std::string("\nscaleFactor ") + stored);
        ASSERT_NE(alone, nullptr) << stored;
        EXPECT_EQ(alone->scaleFactor(), Network::defaultScaleFactor) << stored;
        alone->destroyNow();
        ObjFileReader::savedObjects().release();
    }
}

TEST_F(NetworkFileTest, ADerivedFrameWithoutFactorsTakesTheDefaultAlongItsChain) {
    // Going up from Leaf, which stores no factor, Middle and Base both hold -1, so no usable
    // factor turns up along the chain and 0.05 is expected.
    file.writeText(KeywordTextFile::header("16.1.0") +
                   "\nNwObjFolder {\nName \"Models\"\nChildren 3 {\n"
                   "Network {\nPtr 1\nName \"Base\"\nscaleFactor -1\n}\n"
                   "Network {\nPtr 2\nOrigin 1\nName \"Middle\"\nscaleFactor -1\n}\n"
                   "Network {\nPtr 3\nOrigin 2\nName \"Leaf\"\n}\n}\n}\n");
    NwObj* read = load(file);
    ASSERT_NE(read, nullptr);
    auto* models = static_cast<NwObjFolder*>(read);
    auto* base = static_cast<Network*>(models->findChild("Base"));
    auto* middle = static_cast<Network*>(models->findChild("Middle"));
    auto* leaf = static_cast<Network*>(models->findChild("Leaf"));
    ASSERT_TRUE(base && middle && leaf);
    // Without this link the check on Leaf would prove little, as a frame without an origin gives
    // the default anyway.
    ASSERT_EQ(leaf->origin(), middle) << console.output;
    EXPECT_EQ(leaf->scaleFactor(), 0.05);
    EXPECT_EQ(middle->scaleFactor(), 0.05) << "the last origin of the chain";
}

TEST_F(NetworkFileTest, TheNodesCountSizesNothingTheTextDoesNotHold) {
    // 2147483647 is the largest signed 32-bit number, while the block holds one node. Storage
    // reserved by the count would run to gigabytes, far above the limit on memory use checked
    // below.
    Network* read =
        loadFrame("16.1.0", "\nnodes 2147483647 {\nTestNode {\nName \"Only\"\n}\n}\nzoom 2");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->childCount(), 1);
    EXPECT_LT(read->memUsage(), 100000u);
    EXPECT_EQ(read->zoom(), 2.0f) << "the block is read on";
}

TEST_F(NetworkFileTest, OldKeywordsAndGraphicsInTheBlockAreRead) {
    // switch is a decimal number, unlike the hexadecimal Flags. Of the old zoom line the second
    // value counts and the rest is ignored, so 3 1.5 gives 1.5. The second contentRectangle has no
    // values and must leave the first one's in place.
    Network* read = loadFrame("12.1.0", "\nswitch 1027\nzoom 3 1.5 rest\nshowStdMen True\n"
                                        "contentRectangle (1,2,3,4)\ncontentRectangle\n"
                                        "GraphicObjects {\nL 0 0 1 2 3 4 1 0\n}\nvisibility 2");
    // 1027 sets stored bits 0, 1 and 10: flag bits 0, 3 and 1; bit 2 (clear) is the modify
    // flag of files before 12.2, and is set afterwards.
    EXPECT_EQ(read->networkFlags(), 0x0fu);
    EXPECT_FALSE(read->modifyFlag());
    EXPECT_EQ(read->zoom(), 1.5f);
    EXPECT_EQ(read->contentRectangle(), (Network::ContentRectangle{1, 2, 3, 4}));
    ASSERT_NE(read->graphics(), nullptr);
    EXPECT_TRUE(read->owns(Network::ownGraphics));
    EXPECT_EQ(read->visibility(), 2);
    // Old keywords count as known, including showStdMen, so none of them may leave a note.
    EXPECT_EQ(console.output, "");
}

// A frame holds no units: a carrier in its block would keep a unit on a place that the frame
// never frees when the unit is deleted.
TEST_F(NetworkFileTest, ACarrierInTheBlockIsSkippedWithTheReadersNote) {
    // The carrier holds blocks within blocks. Skipping has to run to its own closing brace:
    // stopping at an inner one would end the frame too early, and zoom 2 would not be read.
    Network* read = loadFrame("16.1.0", "\nworkerpoint_carr {\nPEs\n{\ntoken 6\nNwWorker {\n}\n}"
                                        "\n}\nzoom 2");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getCarrier(), nullptr);
    EXPECT_EQ(read->zoom(), 2.0f) << "the block is read on";
    EXPECT_NE(console.output.find("Keyword workerpoint_carr skipped."), std::string::npos)
        << console.output;
}

} // namespace
