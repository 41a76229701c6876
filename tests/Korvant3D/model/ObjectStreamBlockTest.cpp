/*
 * Writes trees of 3D objects as keyword text, reads text back into new objects and checks the
 * result code, the recorded read errors and the settings found afterwards. The fixture builds a
 * small tree for each test. writeTree turns a tree into text, and readTree reads a text and then
 * runs the passes that must follow in order: origins, pending names, inherited settings. readText
 * sends hand-written bodies down the same path, so damaged input meets the same steps as a written
 * tree. The current root, the engine mode, the read errors and the pending names are global, so
 * one read can affect the next.
 */
#include "Korvant3D/model/ObjectStreamBlock.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A model's 3D objects written as the block of their root, read back into a fresh root as a
// model load reads them: origins left pending while the text is read, then resolved, the names
// settled and the settings brought in line with the origins found.
class ObjectStream : public ::testing::Test {
protected:
    void SetUp() override {
        // The error list is static and outlives a test. Without this, a test that expects an empty
        // list would see the errors of the one before it.
        ObjectStreamBlock::clearReadErrors();
        // Taken before the first object is made, so that the count in TearDown covers the root as
        // well.
        baseline = GraphObject::liveObjectCount();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = root;
        line = stationary(root, "Line");
        // Station comes before Press under Line, which makes Press a second child and not the only
        // one.
        stationary(line, "Station");
        machine = stationary(root, "Machine");
        // Position and the internal flag get values other than the defaults (x would be 0, the
        // flag false). A value an heir really inherits can then be told from one it merely started
        // with.
        coordinate(machine, GraphObject::positionAttribute).set({1.5, -2, 3});
        flag(machine, GraphObject::internalAttribute).set(true);
        static_cast<AttrIndexedAnimations*>(machine->attribute(GraphObject::muAniPathsAttribute))
            ->setAnimations({{"Enter", {{0, 0, 0, 1}, {2, 0, 0, -1}}}});
        // Press hangs under Line but has Machine as its origin. Line stands before Machine among
        // the root's children, so on reading, the path ".Machine" is met before Machine exists.
        // This is the case that makes resolving origins after the whole text necessary.
        press = GraphObject::create<StationaryObject>(line, machine, 0);
        press->setName("Press");
        // The one setting Press has of its own. With it the tree holds an heir that both shares
        // and overrides.
        coordinate(press, GraphObject::scaleAttribute).set({2, 2, 2});
        // Made last, so it must also be the last child of the tree read back.
        unit = GraphObject::create<MovableObject>(root, nullptr, 4);
        unit->setName("Unit");
    }
    void TearDown() override {
        // Either tree may be missing, and deleteTree passes over a null pointer. The global root
        // is cleared afterwards because it points at one of these trees and would otherwise dangle
        // into the next test.
        deleteTree(root);
        deleteTree(fresh);
        currentRoot = nullptr;
        // Put back here too, so that no test hands its engine mode on to the next.
        engineMode = engineModeNormal;
        // Makes every test a leak check: objects left behind by a failed or garbled read show up
        // as a difference. A test that makes objects outside root and fresh has to delete them
        // itself.
        EXPECT_EQ(GraphObject::liveObjectCount(), baseline);
    }

    // The pointer comes by reference and is set to null, so a second call does nothing. Tests that
    // delete fresh in a loop rely on this when TearDown deletes it again.
    static void deleteTree(GraphObject*& top) {
        if (top)
            top->deleteObject();
        top = nullptr;
    }
    static StationaryObject* stationary(GraphObject* parent, const char* name) {
        // The null second argument means no origin, so such an object owns its settings from the
        // start.
        auto* object = GraphObject::create<StationaryObject>(parent, nullptr, 4);
        object->setName(name);
        return object;
    }
    static Attribute_Coordinate& coordinate(GraphObject* object, int index) {
        // The cast is unchecked: the index has to be that of a coordinate setting. The same holds
        // for flag and its boolean settings.
        return *static_cast<Attribute_Coordinate*>(object->attribute(index));
    }
    static Attribute_Bool& flag(GraphObject* object, int index) {
        return *static_cast<Attribute_Bool*>(object->attribute(index));
    }

    // The root's block framed as the 3D text frames it.
    static std::string writeTree(KeywordTextFile& file, const GraphObject& top) {
        // The text is both returned and kept in the file. A caller can therefore compare the
        // string and hand the same file to readTree.
        return file.write([&top](ObjFileWriter& writer) {
            writer.beginBlock("Root");
            top.writeToStream(writer);
            writer.endBlock();
        });
    }
    // The root's block read into a fresh root, with the passes after reading.
    int readTree(KeywordTextFile& file) {
        // Deletes the result of an earlier call, so loops can read again and again without
        // leaking. Pointers into the former fresh tree are dead from here on.
        deleteTree(fresh);
        fresh = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = fresh;
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "Root");
        // readFromStream starts behind the block's keyword, so the caller has to take it off
        // first. The check before it is an EXPECT because gtest's ASSERT macros can't be used in a
        // function that returns a value.
        reader.consumeKeyword();
        // The reading mode covers the parse alone; the passes below run in the mode for work after
        // reading.
        engineMode = engineModeReading3DText;
        const int result = fresh->readFromStream(reader);
        engineMode = engineModePostProcessingRead;
        // These passes also run after a failed read, since the result is only handed back at the
        // end. Half-built trees from cut or garbled texts go through them as well. Origins come
        // first: a name read as inherited can only be settled once the object it comes from is
        // known.
        ObjectStreamBlock::resolveOriginsBelow(*fresh);
        ObjectStreamBlock::applyPendingNameAttributes();
        // As the root's passes after a load do: settings read as inherited share the origin's.
        GraphObject::visitChildren(
            fresh,
            [](GraphObject* object) {
                // A slot may hold no attribute, hence the null test before the flag. Only settings
                // marked ownedByDefault are touched. In the fixture's tree, Press takes its
                // position {1.5, -2, 3} from Machine again, while its scale {2, 2, 2}, given in
                // the text, stays its own.
                for (int i = 0; i < object->attributeCount(); ++i)
                    if (Attribute* attribute = object->attribute(i);
                        attribute && attribute->hasFlag(Attribute::ownedByDefault))
                        attribute->reinherit(false, 0);
                return true;
            },
            true);
        // Tests write and change the tree after this call and do so in the normal mode.
        engineMode = engineModeNormal;
        return result;
    }
    // A text of its own: the header, then the root's block.
    int readText(const std::string& rootBody) {
        KeywordTextFile file;
        // Only the opening brace is supplied here, so the body must close the root itself. "\n}\n"
        // is thus the smallest whole body and gives a root without children.
        file.writeText(KeywordTextFile::header("18.0.0") + "\nRoot {" + rootBody);
        return readTree(file);
    }

public:
    int baseline = 0;
    GraphObject* root = nullptr;
    // This pointer and the three below own nothing; the objects go when root is deleted.
    GraphObject* line = nullptr;
    GraphObject* machine = nullptr;
    GraphObject* press = nullptr;
    GraphObject* unit = nullptr;
    // Null until a test reads something. Whatever tree is put here belongs to the fixture and is
    // deleted in TearDown, also when an ASSERT ends the test early.
    GraphObject* fresh = nullptr;
};

TEST_F(ObjectStream, ATreeReadBackWritesTheSameText) {
    KeywordTextFile first;
    const std::string written = writeTree(first, *root);
    ASSERT_EQ(readTree(first), ObjectStreamBlock::blockRead);
    EXPECT_TRUE(ObjectStreamBlock::readErrors().empty());

    KeywordTextFile second;
    currentRoot = fresh;
    // Comparing whole texts covers everything the writer stores without naming each setting. The
    // checks below look at what equal texts don't prove: that the heir is tied to the class object
    // in the new tree.
    EXPECT_EQ(writeTree(second, *fresh), written);

    GraphObject* readPress = fresh->findByPath(".Line.Press");
    GraphObject* readMachine = fresh->findByPath(".Machine");
    ASSERT_NE(readPress, nullptr);
    ASSERT_NE(readMachine, nullptr);
    EXPECT_TRUE(readPress->isMemberOf(StationaryObject::myClass));
    EXPECT_EQ(readPress->getOrigin(), readMachine);
    // The heir shares what it inherited and keeps what it set itself.
    EXPECT_TRUE(readPress->attribute(GraphObject::positionAttribute)
                    ->sharesValueWith(*readMachine->attribute(GraphObject::positionAttribute)));
    // Press had only the setting's name in the text; 1.5 was set on Machine and reaches Press
    // through the origin.
    EXPECT_EQ(coordinate(readPress, GraphObject::positionAttribute).value().x, 1.5);
    EXPECT_TRUE(flag(readPress, GraphObject::internalAttribute).value());
    EXPECT_EQ(coordinate(readPress, GraphObject::scaleAttribute).value().y, 2);
    const auto* paths =
        static_cast<AttrIndexedAnimations*>(readPress->attribute(GraphObject::muAniPathsAttribute));
    // Stored as "Enter" and asked for as "enter": animations are found whatever the case of the
    // letters.
    ASSERT_NE(paths->getAnimation("enter"), nullptr);
    EXPECT_EQ(paths->getAnimation("enter")->points.size(), 2u);
    EXPECT_TRUE(readPress->attribute(GraphObject::scaleAttribute)->hasFlag(Attribute::owned));
    EXPECT_TRUE(fresh->lastChild()->isMemberOf(MovableObject::myClass));
    EXPECT_STREQ(fresh->lastChild()->getName(), "Unit");
}

TEST_F(ObjectStream, AStationaryObjectsOwnMotionSettingsReadBack) {
    EXPECT_EQ(coordinate(line, StationaryObject::aniRotationAxisAttribute).value(),
              (DCoordinate3d{0, 0, -1}))
        << "a turntable made from scratch turns about the downward axis";
    // Line has no origin to share with, so the axis counts as its own although nothing set it.
    EXPECT_TRUE(
        line->attribute(StationaryObject::aniRotationAxisAttribute)->hasFlag(Attribute::owned));
    // Machine gets all three motion settings and Press overrides the rotation center only. After
    // reading, Press must show Machine's paths and axis beside its own center.
    static_cast<AttrIndexedAnimations*>(machine->attribute(StationaryObject::selfAniPathsAttribute))
        ->setAnimations({{"Lift", {{0, 0, 0, -99.99}, {0, 0, 2, 3}}}});
    coordinate(machine, StationaryObject::aniRotationAxisAttribute).set({1, 0, 0});
    // 0.5, 0.25 and 0.125 are exact in binary, so the centers can be compared for equality after
    // the trip through text.
    coordinate(machine, StationaryObject::aniRotationCenterAttribute).set({0.5, 0.25, 0});
    coordinate(press, StationaryObject::aniRotationCenterAttribute).set({-1, 2, 0.125});

    KeywordTextFile first;
    const std::string written = writeTree(first, *root);
    // Two texts that both lacked these settings would still be equal, so their presence is checked
    // before the round trip is trusted to prove anything.
    for (const char* name : {"SelfAniPaths", "AniRotationAxis", "AniRotationCenter"})
        EXPECT_NE(written.find("Name \"" + std::string(name) + "\""), std::string::npos) << name;
    ASSERT_EQ(readTree(first), ObjectStreamBlock::blockRead);
    EXPECT_TRUE(ObjectStreamBlock::readErrors().empty());
    KeywordTextFile second;
    currentRoot = fresh;
    EXPECT_EQ(writeTree(second, *fresh), written);

    GraphObject* readMachine = fresh->findByPath(".Machine");
    GraphObject* readPress = fresh->findByPath(".Line.Press");
    ASSERT_NE(readMachine, nullptr);
    ASSERT_NE(readPress, nullptr);
    const auto* paths = static_cast<AttrIndexedAnimations*>(
        readPress->attribute(StationaryObject::selfAniPathsAttribute));
    ASSERT_NE(paths->getAnimation("LIFT"), nullptr);
    EXPECT_EQ(paths->getAnimation("LIFT")->points,
              (PolylinePoints{{0, 0, 0, -99.99}, {0, 0, 2, 3}}));
    EXPECT_FALSE(paths->hasFlag(Attribute::owned)) << "the heir shares its class's paths";
    EXPECT_EQ(coordinate(readPress, StationaryObject::aniRotationAxisAttribute).value(),
              (DCoordinate3d{1, 0, 0}));
    EXPECT_EQ(coordinate(readMachine, StationaryObject::aniRotationCenterAttribute).value(),
              (DCoordinate3d{0.5, 0.25, 0}));
    // Machine's center is {0.5, 0.25, 0}. Seeing {-1, 2, 0.125} here shows that the inheriting
    // pass left a value given in the text alone.
    EXPECT_EQ(coordinate(readPress, StationaryObject::aniRotationCenterAttribute).value(),
              (DCoordinate3d{-1, 2, 0.125}));
    EXPECT_TRUE(readPress->attribute(StationaryObject::aniRotationCenterAttribute)
                    ->hasFlag(Attribute::owned));
    EXPECT_EQ(readPress->lookupAttributeIndex("SelfAniPaths"),
              StationaryObject::selfAniPathsAttribute);
}

TEST_F(ObjectStream, CaptionsReadAsShownGetTheirGroupToBeFilledAtTheNextUpdate) {
    // Captions are switched on for Machine before writing. Line is left as it was and serves as
    // the counter-example below.
    ObjectSetting<Attr<CaptionSettings>>(machine, StationaryObject::captionSettingsAttribute)
        .change([](CaptionSettings& captions) { captions.enabled = true; });
    KeywordTextFile file;
    writeTree(file, *root);
    ASSERT_EQ(readTree(file), ObjectStreamBlock::blockRead);
    const GraphObject* readMachine = fresh->findByPath(".Machine");
    ASSERT_NE(readMachine, nullptr);
    // The group must exist straight after the read, with no update having been asked for in this
    // test.
    EXPECT_NE(getCaptionGroup(*readMachine->sceneNode()), nullptr);
    EXPECT_EQ(getCaptionGroup(*fresh->findByPath(".Line")->sceneNode()), nullptr);
}

TEST_F(ObjectStream, TheBlockHoldsPlaceNameOriginSettingsAndChildren) {
    KeywordTextFile file;
    // The searches below use whole runs of lines, so they fix the order of the entries as well as
    // their presence. A change in the writer's order breaks them even if the reader would still
    // cope.
    const std::string written = writeTree(file, *root);
    // The root has no place in a parent; the heir names its origin by path.
    EXPECT_EQ(written.find("\nRoot {\nOptIndex"), std::string::npos);
    // Line is the root's first child, which gives it place 0.
    EXPECT_NE(written.find("\nObject { \"StationaryObject\"\nOptIndex 0\nStates 0\n"
                           "Attribute_Name \"Line\" 1"),
              std::string::npos)
        << written;
    // The origin stands between the name and the settings. It is written as a full path from the
    // root because Press and Machine lie in different branches.
    EXPECT_NE(written.find("Attribute_Name \"Press\" 1\nOrigin \".Machine\"\n"
                           "Attribute_String {\nName \"Name\"\nValue \"Press\"\n}"),
              std::string::npos)
        << written;
    // An inherited setting is written by name only, with the coupling it took from its origin.
    EXPECT_NE(written.find("Attribute_Coordinate {\nName \"Position\"\nAttrConnect 1\n}\n"
                           "Attribute_Bool {"),
              std::string::npos)
        << written;
}

TEST_F(ObjectStream, AnOriginPathThatFindsNothingLeavesTheObjectItsOwnClass) {
    // Puts Press by hand into the state of an object whose origin is still to be found: the path
    // is kept and Press stands in as its own origin. The written text then carries a path that no
    // object answers to.
    press->setPendingOriginPath(".Nowhere");
    press->setOrigin(press);
    KeywordTextFile file;
    writeTree(file, *root);
    ASSERT_EQ(readTree(file), ObjectStreamBlock::blockRead);
    GraphObject* readPress = fresh->findByPath(".Line.Press");
    ASSERT_NE(readPress, nullptr);
    EXPECT_EQ(readPress->getOrigin(), nullptr);
    EXPECT_FALSE(readPress->hasRealOrigin());
    // What it shared with the class it could not find is its own now, with the default value.
    EXPECT_TRUE(readPress->attribute(GraphObject::positionAttribute)->hasFlag(Attribute::owned));
    // The default, not the 1.5 of Machine, from which Press had inherited before.
    EXPECT_EQ(coordinate(readPress, GraphObject::positionAttribute).value().x, 0);
}

TEST_F(ObjectStream, EveryCutOfTheTextFailsWithoutACrash) {
    KeywordTextFile file;
    const std::string text = KeywordTextFile::header("18.0.0") + writeTree(file, *root);
    // Six is the length of "Root {". Starting behind it keeps the keyword whole, which readTree
    // expects to find in every cut.
    const std::size_t bodyStart = text.find("Root {") + 6;
    // The last brace closes the root. Each cut ends before it and so leaves the root's block open,
    // which is why one result, readFailed, fits them all.
    const std::size_t rootEnd = text.rfind('}');
    // A step of five samples the text instead of trying every length, so cuts fall inside
    // keywords, numbers and quoted names as well as between them.
    for (std::size_t cut = bodyStart; cut < rootEnd; cut += 5) {
        KeywordTextFile damaged;
        damaged.writeText(text.substr(0, cut));
        EXPECT_EQ(readTree(damaged), ObjectStreamBlock::readFailed) << text.substr(0, cut);
        // Deletes the half-read tree at once; anything that came loose from it is still counted in
        // TearDown.
        deleteTree(fresh);
    }
}

// Braces, quotes and line breaks in the wrong places, and letters where numbers stand: every
// reading ends with a result, and nothing read is left over when the tree goes.
TEST_F(ObjectStream, GarbledTextsEndWithAResult) {
    KeywordTextFile file;
    const std::string text = KeywordTextFile::header("18.0.0") + writeTree(file, *root);
    const std::size_t bodyStart = text.find("Root {") + 6;
    // Unlike the cuts, this runs to the end of the text, so the root's closing brace may be hit
    // too. A letter may also replace its like, for example '}' on '}', and leave the text whole;
    // that is why blockRead is among the results allowed.
    for (std::size_t place = bodyStart; place < text.size(); place += 17)
        for (const char garble : {'{', '}', '"', '\n', 'x'}) {
            std::string garbled = text;
            garbled[place] = garble;
            KeywordTextFile damaged;
            damaged.writeText(garbled);
            const int result = readTree(damaged);
            // Which of the three comes out depends on the place hit, so only the set is fixed.
            // endOfModel is left out and would fail the test.
            EXPECT_TRUE(result == ObjectStreamBlock::blockRead ||
                        result == ObjectStreamBlock::storedNodeOfAnother ||
                        result == ObjectStreamBlock::readFailed)
                << result << " at " << place;
            deleteTree(fresh);
        }
}

// One text and what reading it must give. The body is what follows "Root {", closing brace
// included, and readError is compared as a whole message, not as a part of one.
struct DamagedCase {
    const char* what;
    const char* body;
    int result;
    const char* readError; // a read error expected, or null for none
};

// Adds the parameter to the fixture, so each case gets the tree, the cleared error list and the
// count of live objects in TearDown.
class DamagedBlocks : public ObjectStream, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBlocks, GiveTheirResultAndReadError) {
    const DamagedCase& damaged = GetParam();
    // An EXPECT, so that a wrong result doesn't hide what the error list has to say.
    EXPECT_EQ(readText(damaged.body), damaged.result) << damaged.what;
    const std::vector<std::string>& errors = ObjectStreamBlock::readErrors();
    // gtest evaluates the streamed text only when a check fails, so errors.front() is reached only
    // if the list holds something.
    if (damaged.readError)
        EXPECT_NE(std::find(errors.begin(), errors.end(), damaged.readError), errors.end())
            << damaged.what;
    else
        EXPECT_TRUE(errors.empty()) << damaged.what << ": " << errors.front();
}

// Result and error list are separate answers. A child without a place gives blockRead and still
// records an error, while a bad number in the root's own setting gives readFailed and records
// none. The path in "Error while reading object" is that of the object holding the damaged child:
// for B inside A it is '.A', for a child of the root it is '.'. Unknown classes and undeclared
// attribute names are passed over with neither a failure nor an error.
INSTANTIATE_TEST_SUITE_P(
    ObjectStream, DamagedBlocks,
    ::testing::Values(
        DamagedCase{"a value that is no number",
                    "\nAttribute_Coordinate {\nName \"Position\"\nValue {1 x 3}\n}\n}\n",
                    ObjectStreamBlock::readFailed, nullptr},
        DamagedCase{"a count beyond every limit",
                    "\nAttrStringArray {\nName \"VisibleGraphics\"\nValue 99999999\n}\n}\n",
                    ObjectStreamBlock::readFailed, nullptr},
        DamagedCase{"a child whose block meets the end of the model",
                    "\nObject { \"StationaryObject\"\nOptIndex 0\nEndOfModel\n}\n}\n",
                    ObjectStreamBlock::endOfModel, "Error while reading object '.'."},
        DamagedCase{"a damaged grandchild",
                    "\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 1"
                    "\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"B\" 1"
                    "\nAttribute_Int {\nName \"Mirror\"\nValue x\n}\n}\n}\n}\n",
                    ObjectStreamBlock::readFailed, "Error while reading object '.A'."},
        DamagedCase{"a child without place in a parent's content node",
                    "\nObject { \"StationaryObject\"\nOptIndex 7\nAttribute_Name \"A\" 1\n}\n}\n",
                    ObjectStreamBlock::blockRead,
                    "The graphics of the 3D object '.A' could not be determined within the "
                    "model."},
        DamagedCase{
            "a plain child with a damaged value",
            "\nGraphObject {\nOptIndex 0\nAttribute_Int {\nName \"Mirror\"\nValue x\n}\n}\n}\n",
            ObjectStreamBlock::readFailed, nullptr},
        DamagedCase{"a child of a class the engine does not hold, then one it holds",
                    "\nObject { \"Teleporter\"\nOptIndex 0\nAttribute_Name \"T\" 1\n}"
                    "\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 1\n}\n}\n",
                    ObjectStreamBlock::blockRead, nullptr},
        DamagedCase{"an attribute name the class does not declare",
                    "\nAttribute_Int {\nName \"Colour\"\nValue 4\n}\n}\n",
                    ObjectStreamBlock::blockRead, nullptr},
        DamagedCase{"a quoted text that never ends", "\nAttribute_Name \"Line 1\n}\n",
                    ObjectStreamBlock::readFailed, nullptr}));

TEST_F(ObjectStream, AnUnknownClassIsSkippedAndTheNextSiblingRead) {
    // The unknown object contains one of a known class. Skipping must therefore follow the nested
    // braces: stopping at the first '}' would end the skip inside Teleporter, and reading on
    // within it would bring Inner into the tree.
    ASSERT_EQ(
        readText("\nObject { \"Teleporter\"\nOptIndex 0\nAttribute_Name \"T\" 1\n"
                 "Object { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"Inner\" 1\n}\n}"
                 "\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 1\n}\n}\n"),
        ObjectStreamBlock::blockRead);
    ASSERT_NE(fresh->firstChild(), nullptr);
    // First and last child being the same means there is exactly one, so neither the unknown
    // object nor Inner was added.
    EXPECT_EQ(fresh->firstChild(), fresh->lastChild());
    EXPECT_STREQ(fresh->firstChild()->getName(), "A");
}

TEST_F(ObjectStream, AKeywordOfALaterVersionIsSkippedWithItsValue) {
    ASSERT_EQ(
        readText("\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 1"
                 "\nFutureSetting {\nAttribute_Name \"Wrong\" 1\n}"
                 "\nAttribute_Bool {\nName \"Internal\"\nValue 1\n}\n}"
                 "\nObject { \"StationaryObject\"\nOptIndex 1\nAttribute_Name \"B\" 1\n}\n}\n"),
        ObjectStreamBlock::blockRead);
    GraphObject* a = fresh->findByPath(".A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(flag(a, GraphObject::internalAttribute).value());
    // The root has kept its default flag and name, so nothing from inside A slipped one level up.
    EXPECT_FALSE(flag(fresh, GraphObject::internalAttribute).value());
    EXPECT_STREQ(fresh->getName(), GraphObject::defaultName);
    // Finding B shows that the reader was still in step with the braces after the skipped block.
    EXPECT_NE(fresh->findByPath(".B"), nullptr);
}

TEST_F(ObjectStream, SoftClassMarksStateAndStatisticsObjects) {
    ASSERT_EQ(readText("\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"S\" 1"
                       "\nSoftClass 1\n}"
                       "\nObject { \"StationaryObject\"\nOptIndex 1\nAttribute_Name \"T\" 1"
                       "\nSoftClass 2\n}\n}\n"),
              ObjectStreamBlock::blockRead);
    GraphObject* state = fresh->findByPath(".S");
    GraphObject* statistics = fresh->findByPath(".T");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(statistics, nullptr);
    // SoftClass 1 sets the state mark and 2 the statistics mark, and the first doesn't bring the
    // second with it.
    EXPECT_TRUE(state->hasFlag(GraphObject::stateObject));
    EXPECT_FALSE(state->hasFlag(GraphObject::statisticsObject));
    EXPECT_TRUE(statistics->hasFlag(GraphObject::statisticsObject));
    KeywordTextFile file;
    // Reading and writing are not symmetrical here: a state object written and read again doesn't
    // get its mark back from the text.
    const std::string written = writeTree(file, *fresh);
    // Only the statistics mark is stored.
    EXPECT_EQ(written.find("SoftClass 1"), std::string::npos);
    EXPECT_NE(written.find("SoftClass 2"), std::string::npos);
}

TEST_F(ObjectStream, AStringListBlockFillsTheGraphicsList) {
    ASSERT_EQ(
        readText("\nAttrStringArray {\nName \"LockedGraphics\"\nValue 2\n\"a\"\n\"b\"\n}\n}\n"),
        ObjectStreamBlock::blockRead);
    const auto& locked =
        static_cast<AttrStringArray*>(fresh->attribute(GraphObject::lockedGraphicsAttribute))
            ->value();
    EXPECT_EQ(locked, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ObjectStream, ANameReadAsInheritedFollowsTheOriginOnceFound) {
    // The second object has 0 behind its name and a Name setting without a value, which together
    // mark the name as inherited. While it is being read its origin is only a path, so the name
    // has to wait until the origins are resolved.
    ASSERT_EQ(readText("\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"Cls\" 1\n}"
                       "\nObject { \"StationaryObject\"\nOptIndex 1\nAttribute_Name \"Cls\" 0"
                       "\nOrigin \".Cls\"\nAttribute_String {\nName \"Name\"\n}\n}\n}\n"),
              ObjectStreamBlock::blockRead);
    GraphObject* heir = fresh->lastChild();
    ASSERT_NE(heir, fresh->firstChild());
    EXPECT_EQ(heir->getOrigin(), fresh->firstChild());
    EXPECT_FALSE(heir->hasOwnName());
    // Renaming the origin afterwards tells a name that is followed from one that was copied: a
    // copy would still read "Cls".
    fresh->firstChild()->setName("Renamed");
    EXPECT_STREQ(heir->getName(), "Renamed");
}

TEST_F(ObjectStream, ANameLeftToSettleIsPassedOverWhenItsObjectWentMeanwhile) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.0") +
                   "\nRoot {\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 0"
                   "\nAttribute_String {\nName \"Name\"\n}\n}\n}\n");
    // Read by hand because readTree settles the names at once and would leave no moment to delete
    // the object in between.
    fresh = GraphObject::createGraphObject(nullptr, nullptr, 4);
    currentRoot = fresh;
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    ASSERT_EQ(fresh->readFromStream(reader), ObjectStreamBlock::blockRead);
    ASSERT_NE(fresh->firstChild(), nullptr);
    // The object's name is still waiting to be settled at this point. The next call must pass over
    // the entry without touching the deleted object.
    fresh->firstChild()->deleteObject();
    ObjectStreamBlock::applyPendingNameAttributes();
    EXPECT_EQ(fresh->firstChild(), nullptr);
}

// Older 3D data kept a child's stored node directly behind the parent's first graphic group,
// newer data in the parent's content node.
TEST_F(ObjectStream, TheStoredPlaceOfANodeFollowsTheDataVersion) {
    struct Case {
        const char* common;
        int result;
    };
    // The two versions on either side of the change, with everything else equal, so the difference
    // in result can only come from the version.
    for (const Case& c : {Case{"1.3.0.5", ObjectStreamBlock::storedNodeOfAnother},
                          Case{"1.3.0.6", ObjectStreamBlock::blockRead}}) {
        deleteTree(fresh);
        fresh = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = fresh;
        // The child exists already and reads its own block, so its result can be seen directly
        // instead of through the parent's.
        GraphObject* child = GraphObject::create<StationaryObject>(fresh, nullptr, 4);
        GraphObject* other = GraphObject::createGraphObject(nullptr, nullptr, 4);
        fresh->sceneNode()->insertChild(1, JtRef<JtNode>(other->sceneNode()));
        std::string header = KeywordTextFile::header("18.0.0");
        // Inserted before the header's last character, so the version becomes part of the header
        // and doesn't follow it.
        header.insert(header.size() - 1, std::string(" Common: ") + c.common);
        KeywordTextFile file;
        file.writeText(header + "\nChild {\nOptIndex 0\nAttribute_Name \"A\" 1\n}\n");
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "Child");
        reader.consumeKeyword();
        EXPECT_EQ(child->readFromStream(reader), c.result) << c.common;
        // A place taken by another object is told by the result alone; no error is recorded.
        EXPECT_TRUE(ObjectStreamBlock::readErrors().empty()) << c.common;
        // Only the scene node of this object was put under fresh. As an object it has no parent,
        // so deleting fresh doesn't delete it.
        other->deleteObject();
    }
}

// A model's scene is read before its objects: the stored nodes stand in the content node,
// owned by no object, and each object read takes the node at its stored place. Filed again by
// its name meanwhile, no object moves a node from under a later sibling's place.
TEST_F(ObjectStream, ObjectsTakeTheStoredNodesAtTheirPlaces) {
    // A folder serves as the root because its children can be asked for by name with findChild.
    // Setting fresh to it hands it to the fixture for deletion.
    NwObjFolder3D* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    fresh = folder;
    currentRoot = fresh;
    KvContent* content = getOrCreateContent(*fresh->sceneNode());
    // Counted references keep the nodes alive whatever the read does. The pointer comparisons
    // below therefore can't meet a new node at the address of a freed one.
    std::vector<JtRef<KvObject>> stored;
    for (int i = 0; i < 3; ++i) {
        stored.emplace_back(new KvObject);
        content->appendChild(JtRef<JtNode>(stored.back().get()));
    }
    KeywordTextFile file;
    // B alone carries its name a second time as a setting, so it is the one filed again by name
    // while reading. C is read after it and must still find its node at place 2.
    file.writeText(KeywordTextFile::header("18.0.0") +
                   "\nRoot {\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"A\" 1\n}"
                   "\nObject { \"StationaryObject\"\nOptIndex 1\nAttribute_Name \"B\" 1"
                   "\nAttribute_String {\nName \"Name\"\nValue \"B\"\n}\n}"
                   "\nObject { \"StationaryObject\"\nOptIndex 2\nAttribute_Name \"C\" 1\n}\n}\n");
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    // No later passes are run: the nodes have to be taken during the read itself.
    ASSERT_EQ(fresh->readFromStream(reader), ObjectStreamBlock::blockRead);
    EXPECT_TRUE(ObjectStreamBlock::readErrors().empty()) << ObjectStreamBlock::readErrors().front();
    const char* names[] = {"A", "B", "C"};
    // Still three: the objects took the nodes that were there and added none of their own.
    ASSERT_EQ(content->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        GraphObject* object = folder->findChild(names[i]);
        ASSERT_NE(object, nullptr) << names[i];
        // The link is checked both ways, from object to node and from node to object, and then the
        // node's place, which must not have moved.
        EXPECT_EQ(object->sceneNode(), stored[std::size_t(i)].get()) << names[i];
        EXPECT_EQ(stored[std::size_t(i)]->getGraphObject(), object) << names[i];
        EXPECT_EQ(content->child(i), stored[std::size_t(i)].get()) << names[i];
    }
}

TEST_F(ObjectStream, AFolderIsReadBackWithWhatItHolds) {
    NwObjFolder3D* store = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    store->setName("Store");
    stationary(store, "Shelf");
    // A folder may hold objects of different classes, so it gets a display beside the stationary
    // object.
    GraphObject::create<DisplayObject>(store, nullptr, 4)->setName("Panel");
    KeywordTextFile first;
    const std::string written = writeTree(first, *root);
    ASSERT_EQ(readTree(first), ObjectStreamBlock::blockRead);
    EXPECT_TRUE(ObjectStreamBlock::readErrors().empty());
    GraphObject* readStore = fresh->findByPath(".Store");
    ASSERT_NE(readStore, nullptr);
    // An ASSERT because the cast to the folder class below is unchecked and is only valid if this
    // holds.
    ASSERT_TRUE(readStore->isMemberOf(NwObjFolder3D::myClass));
    GraphObject* shelf = fresh->findByPath(".Store.Shelf");
    ASSERT_NE(shelf, nullptr);
    // Asked for in small letters: the folder's own search by name works after reading and ignores
    // case.
    EXPECT_EQ(static_cast<NwObjFolder3D*>(readStore)->findChild("shelf"), shelf);
    GraphObject* panel = fresh->findByPath(".Store.Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isMemberOf(DisplayObject::myClass));

    KeywordTextFile second;
    currentRoot = fresh;
    EXPECT_EQ(writeTree(second, *fresh), written);
}

TEST_F(ObjectStream, DisplaysAndFoldersAreMadeByTheirClassNames) {
    struct Case {
        const char* className;
        const XQHRuntimeClass* made;
    };
    // Two names lead to the same class: an object stored as TextObject comes back as a
    // DisplayObject.
    for (const Case& c : {Case{"NwObjFolder", &NwObjFolder3D::myClass},
                          Case{"DisplayObject", &DisplayObject::myClass},
                          Case{"TextObject", &DisplayObject::myClass}}) {
        ASSERT_EQ(readText(std::string("\nObject { \"") + c.className +
                           "\"\nOptIndex 0\nAttribute_Name \"T\" 1\n}\n}\n"),
                  ObjectStreamBlock::blockRead)
            << c.className;
        ASSERT_NE(fresh->firstChild(), nullptr) << c.className;
        // The class pointers themselves are compared, so an object of another class would fail
        // even if related.
        EXPECT_EQ(fresh->firstChild()->getMetaClass(), c.made) << c.className;
    }
}

// A read that failed leaves names to settle; the next load must not settle them over what
// was set since.
TEST_F(ObjectStream, ANameLeftByAFailedReadIsNotSettledByTheNextLoad) {
    // The damaged value stands last, so both objects are read, and the second one's name is left
    // waiting, before the read fails.
    KeywordTextFile failed;
    failed.writeText(
        KeywordTextFile::header("18.0.0") +
        "\nRoot {\nObject { \"StationaryObject\"\nOptIndex 0\nAttribute_Name \"Cls\" 1\n}"
        "\nObject { \"StationaryObject\"\nOptIndex 1\nAttribute_Name \"Cls\" 0"
        "\nOrigin \".Cls\"\nAttribute_String {\nName \"Name\"\n}\n}"
        "\nAttribute_Int {\nName \"Mirror\"\nValue x\n}\n}\n");
    // Kept out of fresh because readText below replaces that tree, and these objects have to live
    // on through the second load.
    GraphObject* failedRoot = GraphObject::createGraphObject(nullptr, nullptr, 4);
    currentRoot = failedRoot;
    ObjFileReader& reader = failed.read();
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    engineMode = engineModeReading3DText;
    EXPECT_EQ(failedRoot->readFromStream(reader), ObjectStreamBlock::readFailed);
    engineMode = engineModePostProcessingRead;
    // Origins are resolved, but the names are left unsettled on purpose. With its origin known,
    // the waiting entry could take effect at any later settling.
    ObjectStreamBlock::resolveOriginsBelow(*failedRoot);
    engineMode = engineModeNormal;
    ASSERT_NE(failedRoot->firstChild(), nullptr);
    GraphObject* heir = failedRoot->firstChild()->nextSibling();
    ASSERT_NE(heir, nullptr);
    // The name set since. Settling the old entry now would turn it back into the inherited "Cls".
    heir->setName("Own");

    // An empty root is enough, since readTree settles pending names whatever the text holds.
    ASSERT_EQ(readText("\n}\n"), ObjectStreamBlock::blockRead);
    EXPECT_STREQ(heir->getName(), "Own");
    // Not held by the fixture, so it has to go here or the count in TearDown would be off.
    failedRoot->deleteObject();
}

} // namespace

namespace {

// Units on the station "Line" of a class in a library folder, numbered as the core numbered
// them.
MovableObject* libraryClass(GraphObject* root) {
    // Folder and class are made without a parent, named, and only then put in place, so each has
    // its final name when it is filed. The class belongs to the folder and the folder to the root,
    // so the returned pointer is good as long as the root lives.
    auto* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    folder->setName("MUs");
    root->addChild(folder, 1);
    auto* unitClass = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
    unitClass->setName("Entity");
    folder->addIndexedChild(unitClass, true);
    return unitClass;
}

TEST_F(ObjectStream, InstancesReadBackKeepTheirNumbersInTheirClass) {
    MovableObject* unitClass = libraryClass(root);
    // Made under the root with the class as origin, then placed on Line with a number.
    auto* third = GraphObject::create<MovableObject>(root, unitClass, 1);
    MovableObject::placeInstance(line, third, nullptr, "Third", 3);
    auto* seventh = GraphObject::create<MovableObject>(root, unitClass, 1);
    // The numbers 3 and 7 leave gaps. Instances merely counted up again on reading would get other
    // numbers and fail the checks below.
    MovableObject::placeInstance(line, seventh, nullptr, "Seventh", 7);
    KeywordTextFile first;
    const std::string written = writeTree(first, *root);
    EXPECT_NE(written.find("MUIndex 7"), std::string::npos);
    ASSERT_EQ(readTree(first), ObjectStreamBlock::blockRead);
    EXPECT_TRUE(ObjectStreamBlock::readErrors().empty());
    KeywordTextFile second;
    currentRoot = fresh;
    EXPECT_EQ(writeTree(second, *fresh), written);

    auto* readClass = static_cast<MovableObject*>(fresh->findByPath(".MUs.Entity"));
    ASSERT_NE(readClass, nullptr);
    ASSERT_NE(readClass->instanceTable(), nullptr);
    MovableObject* readSeventh = readClass->instanceTable()->instance(7);
    ASSERT_NE(readSeventh, nullptr);
    EXPECT_STREQ(readSeventh->getName(), "Seventh");
    EXPECT_STREQ(readClass->instanceTable()->instance(3)->getName(), "Third");
    // The class finds an instance through a path of its own name, a colon and the number.
    EXPECT_EQ(readClass->findByPath("Entity:3"), readClass->instanceTable()->instance(3));
    // The highest number in use, not the count of instances, which is 2.
    EXPECT_EQ(readClass->instanceTable()->highestNumber(), 7);
}

TEST_F(ObjectStream, OfTwoInstancesReadWithOneNumberTheSecondTakesTheNextFree) {
    MovableObject* unitClass = libraryClass(root);
    // Both are placed with number 4. After reading, the first in order must hold 4 and the second
    // 5, so neither instance is lost.
    for (const char* name : {"First", "Second"}) {
        auto* instance = GraphObject::create<MovableObject>(root, unitClass, 1);
        MovableObject::placeInstance(line, instance, nullptr, name, 4);
    }
    KeywordTextFile file;
    const std::string written = writeTree(file, *root);
    ASSERT_EQ(readTree(file), ObjectStreamBlock::blockRead);
    auto* readClass = static_cast<MovableObject*>(fresh->findByPath(".MUs.Entity"));
    ASSERT_NE(readClass, nullptr);
    ASSERT_NE(readClass->instanceTable(), nullptr);
    ASSERT_NE(readClass->instanceTable()->instance(4), nullptr);
    ASSERT_NE(readClass->instanceTable()->instance(5), nullptr);
    EXPECT_STREQ(readClass->instanceTable()->instance(4)->getName(), "First");
    EXPECT_STREQ(readClass->instanceTable()->instance(5)->getName(), "Second");
}

// Read as a model load reads it, the heir shares its class's settings again: saved once more,
// the text is the same and the heir shows the class's values, not zeros of its own.
TEST_F(ObjectStream, AnHeirReadBackInheritsTheSettingsOfItsClassAgain) {
    // The class gets three different scale values and a switched-off flag, so a default can't pass
    // for an inherited value.
    GraphObject* conveyor = stationary(root, "Conveyor");
    coordinate(conveyor, GraphObject::scaleAttribute).set({3, 4, 5});
    flag(conveyor, GraphObject::showContentAttribute).set(false);
    GraphObject::create<StationaryObject>(root, conveyor, 0)->setName("ConveyorCopy");

    KeywordTextFile first;
    const std::string written = writeTree(first, *root);
    // Read through the shared helper and not through readTree. fresh is still null here, so
    // nothing is lost by setting it, and the fixture deletes the tree.
    fresh = readRootBlock(first);
    KeywordTextFile second;
    EXPECT_EQ(writeTree(second, *fresh), written);

    GraphObject* readClass = fresh->findByPath(".Conveyor");
    GraphObject* readHeir = fresh->findByPath(".ConveyorCopy");
    ASSERT_NE(readClass, nullptr);
    ASSERT_NE(readHeir, nullptr);
    EXPECT_EQ(readHeir->getOrigin(), readClass);
    for (const int index : {GraphObject::scaleAttribute, GraphObject::showContentAttribute}) {
        // Both checks are needed: an equal value could also be a copy. Not being owned and sharing
        // with the class's attribute shows that the tie itself is back.
        EXPECT_FALSE(readHeir->attribute(index)->hasFlag(Attribute::owned)) << index;
        EXPECT_TRUE(readHeir->attribute(index)->sharesValueWith(*readClass->attribute(index)))
            << index;
    }
    EXPECT_EQ(coordinate(readHeir, GraphObject::scaleAttribute).value().z, 5);
    EXPECT_FALSE(flag(readHeir, GraphObject::showContentAttribute).value());
}

} // namespace
