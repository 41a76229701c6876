#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// A network object without name that stores its dialog's position and size.
class UnnamedDialogObject : public NwObj {
public:
    explicit UnnamedDialogObject(int mode) : NwObj(nullptr, mode) {}
    UnnamedDialogObject(UnnamedDialogObject* templateObject, int mode)
        : NwObj(templateObject, mode) {}
    NwObj* cloneObject(int mode) override { return new UnnamedDialogObject(this, mode); }
    std::optional<Pair> dialogPosition() const override { return position; }
    std::optional<Pair> dialogSize() const override { return size; }
    void setDialogPosition(std::optional<Pair> value) override { position = value; }
    void setDialogSize(std::optional<Pair> value) override { size = value; }

    std::optional<Pair> position;
    std::optional<Pair> size;
};

class NwObjPersistenceTest : public ObjectModelTest {
protected:
    // Numbers of earlier reads name objects long gone.
    void SetUp() override {
        ObjectModelTest::SetUp();
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        ObjFileReader::clearCopies();
        ObjectModelTest::TearDown();
    }

    // Reads the text's network-object part into a new object about to be read.
    UnnamedDialogObject* readObject(const std::string& text) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        reader = &file.read();
        auto* read = new UnnamedDialogObject(NwObj::modeCopy);
        EXPECT_EQ(read->readFrom(*reader), 0);
        return read;
    }

    KeywordTextFile file;
    // The reader of the last readObject.
    ObjFileReader* reader = nullptr;
};

TEST_F(NwObjPersistenceTest, TheNetworkObjectPartInKeywordText) {
    NwObjFolder* library = folder(root, "Library");
    auto* station = new UnnamedDialogObject(NwObj::modeDerive);
    library->adopt(station, false);
    station->setPosition(5, 7, false, true);
    station->setFlag(NwObj::flagPrimitive, true);
    station->position = NwObj::Pair{100, 120};
    station->ensureControls().setControl(IntActList::openControl, "OpenIt");
    NwObj* derived = station->cloneObject(NwObj::modeDerive);
    static_cast<UnnamedDialogObject*>(derived)->position = NwObj::Pair{1, 2};
    static_cast<UnnamedDialogObject*>(derived)->size = NwObj::Pair{300, 200};

    std::string text = file.write([&](ObjFileWriter& writer) {
        station->writeTo(writer);
        derived->writeTo(writer);
    });
    EXPECT_EQ(text, "\nPtr 1\nparent 2\nisPrim True\ninteractions {\n- 3 \"OpenIt\"\n}"
                    "\nwPos 100 120\nCreateIn3D True\nCoord3d 0 0 0\nCoord (5,7)"
                    "\nPtr 3\nOrigin 1\nparent 2\nwPosSize 1 2 300 200\n");

    ObjFileReader& reader = file.read();
    UnnamedDialogObject first(NwObj::modeCopy);
    first.readFrom(reader);
    EXPECT_STREQ(reader.peekKeyword(), "Ptr") << "the part ends after Coord";
    EXPECT_EQ(first.positionX(), 5);
    EXPECT_EQ(first.positionY(), 7);
    EXPECT_EQ(first.flags(), NwObj::flagPrimitive | NwObj::flagShownIn3D | NwObj::flagOwn3D |
                                 NwObj::flagOwnPosition);
    EXPECT_EQ(first.position, (NwObj::Pair{100, 120}));
    ASSERT_NE(first.controls(), nullptr);
    EXPECT_EQ(first.controls()->ownMask(), 1u << IntActList::openControl);
    UnnamedDialogObject second(NwObj::modeCopy);
    second.readFrom(reader);
    EXPECT_EQ(second.position, (NwObj::Pair{1, 2}));
    EXPECT_EQ(second.size, (NwObj::Pair{300, 200}));
    EXPECT_EQ(ObjFileReader::lookupSavedObject(1), &first);
    EXPECT_EQ(ObjFileReader::lookupSavedObject(3), &second);
    second.relocate();
    EXPECT_EQ(second.origin(), &first);
    EXPECT_EQ(first.derivativeAt(second.derivativeIndex()), &second);
    derived->destroyNow();
}

TEST_F(NwObjPersistenceTest, AModelTreeWrittenReadAndWrittenAgainGivesTheSameText) {
    NwObjFolder* library = folder(root, "Library");
    NwObjFolder* parts = folder(library, "Parts");
    parts->setPosition(40, 50, false, true);
    parts->setFlag(NwObj::flagPrimitive, true);
    parts->setFlag(NwObj::flagShownIn3D, false);
    auto* derived = new NwObjFolder(library, NwObj::modeDerive);
    root->adopt(derived, false);
    derived->setName("Derived", 2);

    std::string text = file.write([&](ObjFileWriter& writer) { root->writeTo(writer); });
    NwObj* read = file.readObjectGroup();
    ASSERT_TRUE(read->isKindOf(NwObjFolder::Class()));
    auto* readRoot = static_cast<NwObjFolder*>(read);
    ASSERT_EQ(readRoot->childCount(), 2);
    NwObj* readLibrary = readRoot->childAt(0);
    auto* readDerived = static_cast<NwObjFolder*>(readRoot->childAt(1));
    EXPECT_EQ(readDerived->origin(), readLibrary);
    EXPECT_EQ(readLibrary->derivativeCount(), 1);
    EXPECT_EQ(readDerived->location(), readRoot);
    ASSERT_EQ(readDerived->childCount(), 1);
    NwObj* readParts = static_cast<NwObjFolder*>(readLibrary)->childAt(0);
    EXPECT_EQ(readDerived->childAt(0)->origin(), readParts);
    EXPECT_EQ(readParts->positionX(), 40);
    EXPECT_FALSE(readParts->hasFlag(NwObj::flagShownIn3D));
    EXPECT_TRUE(readParts->hasFlag(NwObj::flagPrimitive));

    KeywordTextFile again;
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    read->destroyNow();
}

TEST_F(NwObjPersistenceTest, CoordWithThreeValuesGivesTheHeightUnlessCoord3dDid) {
    struct Case {
        const char* text;
        double x, y, z;
    };
    const double unset = NwObj::unsetCoordinate;
    for (const Case& c : {Case{"\nCoord (3,4,2.5)\nNext 1", unset, 0, 2.5},
                          Case{"\nCoord (3,4)\nNext 1", unset, 0, 0},
                          Case{"\nCoord3d 1 2 3\nCoord (3,4,9)\nNext 1", 1, 2, 3}}) {
        SCOPED_TRACE(c.text);
        UnnamedDialogObject* read = readObject(c.text);
        EXPECT_STREQ(reader->peekKeyword(), "Next");
        EXPECT_EQ(read->positionX(), 3);
        EXPECT_EQ(read->positionY(), 4);
        EXPECT_TRUE(read->hasFlag(NwObj::flagOwnPosition));
        EXPECT_EQ(read->coordinateX(), c.x);
        EXPECT_EQ(read->coordinateY(), c.y);
        EXPECT_EQ(read->coordinateZ(), c.z);
        read->destroyNow();
    }
}

TEST_F(NwObjPersistenceTest, ViewerOfOldFilesGivesTheStateOfCreateIn3D) {
    struct Case {
        const char* old;
        const char* current;
    };
    for (const Case& c : {Case{"\nViewer \"3d\"\nNext", "\nCreateIn3D True\nNext"},
                          Case{"\nViewer \"3\"\nNext", "\nCreateIn3D True\nNext"},
                          Case{"\nViewer \"2d\"\nNext", "\nCreateIn3D False\nNext"},
                          Case{"\nViewer \"\"\nNext", "\nCreateIn3D False\nNext"}}) {
        SCOPED_TRACE(c.old);
        UnnamedDialogObject* old = readObject(c.old);
        UnnamedDialogObject* current = readObject(c.current);
        EXPECT_EQ(old->flags(), current->flags());
        EXPECT_TRUE(old->hasFlag(NwObj::flagOwn3D));
        old->destroyNow();
        current->destroyNow();
    }
}

TEST_F(NwObjPersistenceTest, KeywordsOfNoClassAreSkippedOnlyWhenHandedOver) {
    UnnamedDialogObject* read = readObject(
        "\nStrange 5\nPtr 7\nObjectID \"x\"\nOpenInAL True\nClassPtr 3\nPreDeleted"
        "\nObserverList 1 {\nObservingMethod {\nAttr \"XPos\"\n}\n}\nisPrim True\nLater 1");
    EXPECT_NE(console.output.find("Keyword Strange skipped."), std::string::npos);
    EXPECT_STREQ(reader->peekKeyword(), "Ptr") << "the handed-over keyword ends the call";
    EXPECT_EQ(read->readFrom(*reader), 0);
    EXPECT_EQ(console.output.find("Later"), std::string::npos);
    EXPECT_EQ(console.output.find("ObjectID"), std::string::npos) << "read and dropped";
    // The observer list is read; an entry of a form it does not know is skipped with a note.
    EXPECT_NE(console.output.find("Keyword ObservingMethod skipped."), std::string::npos);
    EXPECT_EQ(read->observerMethodCount(), 0);
    EXPECT_TRUE(read->hasFlag(NwObj::flagPrimitive));
    EXPECT_STREQ(reader->peekKeyword(), "Later") << "left for the caller";
    EXPECT_EQ(ObjFileReader::lookupSavedObject(7), read);
    read->destroyNow();
}

TEST_F(NwObjPersistenceTest, AnObjectWithoutCoordTakesThePositionOfItsClass) {
    auto* base = new UnnamedDialogObject(NwObj::modeDerive);
    root->adopt(base, false);
    base->setPosition(50, 60, false, true);
    ObjFileReader::registerSavedObject(base, 1);

    UnnamedDialogObject* read = readObject("\nPtr 2\nOrigin 1\n}");
    EXPECT_FALSE(read->hasFlag(NwObj::flagOwnPosition));
    read->setClass(false);
    read->relocate();
    EXPECT_EQ(read->origin(), base);
    read->afterLoad(0);
    EXPECT_EQ(read->positionX(), 50);
    EXPECT_EQ(read->positionY(), 60);
    EXPECT_TRUE(read->hasFlag(NwObj::flagOwnPosition));
}

TEST_F(NwObjPersistenceTest, ADerivedObjectOfAClassNotShownIn3DIsNotShownAfterLoading) {
    auto* base = new UnnamedDialogObject(NwObj::modeDerive);
    root->adopt(base, false);
    base->setFlag(NwObj::flagShownIn3D, false);
    ObjFileReader::registerSavedObject(base, 1);
    UnnamedDialogObject* read = readObject("\nPtr 2\nOrigin 1\nCreateIn3D True\n}");
    read->relocate();
    NwObj* below = read->cloneObject(NwObj::modeDerive);
    EXPECT_TRUE(below->hasFlag(NwObj::flagShownIn3D));
    read->afterLoad(1);
    EXPECT_FALSE(read->hasFlag(NwObj::flagShownIn3D));
    EXPECT_FALSE(below->hasFlag(NwObj::flagShownIn3D)) << "derived without an own setting";
}

TEST_F(NwObjPersistenceTest, OriginsThatWouldFormACircleAreRefused) {
    // The object itself, and an object derived from it, as its origin.
    for (const char* text : {"\nPtr 1\nOrigin 1\n}", "\nPtr 1\nOrigin 2\n}"}) {
        SCOPED_TRACE(text);
        console.output.clear();
        ObjFileReader::savedObjects().release();
        UnnamedDialogObject* read = readObject(text);
        NwObj* derived = read->cloneObject(NwObj::modeDerive);
        ObjFileReader::registerSavedObject(derived, 2);
        read->relocate();
        EXPECT_EQ(read->origin(), nullptr);
        EXPECT_NE(console.output.find("NwObj: circular origin in"), std::string::npos);
        read->destroyNow();
    }
}

// An origin inside the object, or inside an object derived from it: deleting either one would
// delete the other again, without end.
TEST_F(NwObjPersistenceTest, AnOriginThatTheObjectTakesAlongIsRefused) {
    for (const char* text :
         {"\nNwObjFolder {\nPtr 1\nOrigin 2\nName \"Derived\"\nChildren 1 {\nNwObjFolder {\nPtr 2"
          "\nparent 1\nName \"Library\"\n}\n}\n}\n",
          "\nNwObjFolder {\nPtr 1\nName \"Top\"\nChildren 2 {\nNwObjFolder {\nPtr 2\nOrigin 4"
          "\nName \"Derived\"\n}\nNwObjFolder {\nPtr 3\nOrigin 2\nName \"Again\"\nChildren 1 {"
          "\nNwObjFolder {\nPtr 4\nName \"Library\"\n}\n}\n}\n}\n}\n"}) {
        SCOPED_TRACE(text);
        console.output.clear();
        ObjFileReader::savedObjects().release();
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text, std::strlen(text)); });
        NwObj* read = file.readObjectGroup();
        EXPECT_NE(console.output.find("NwObj: circular origin in"), std::string::npos);
        read->destroyNow();
    }
}

// A location by number is only taken by an object that no folder holds, and never a connector,
// which holds nothing and which the repairs after loading may delete.
TEST_F(NwObjPersistenceTest, ALocationByNumberNeitherReplacesTheFolderNorIsAConnector) {
    NwObjFolder* other = folder(root, "Other");
    ObjFileReader::registerSavedObject(other, 9);
    const char text[] = "\nNwObjFolder {\nPtr 1\nName \"Top\"\nChildren 1 {\nNwObjFolder {\nPtr 2"
                        "\nparent 9\nName \"Inner\"\n}\n}\n}\n";
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text, sizeof text - 1); });
    auto* top = static_cast<NwObjFolder*>(file.readObjectGroup());
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->childAt(0)->location(), top);
    top->destroyNow();
    ObjFileReader::savedObjects().release();

    auto* connector = new NwArc(nullptr, NwObj::modeDerive);
    root->adopt(connector, false);
    ObjFileReader::registerSavedObject(connector, 2);
    UnnamedDialogObject* read = readObject("\nPtr 1\nparent 2\n}");
    read->relocate();
    EXPECT_EQ(read->location(), nullptr);
    read->destroyNow();
}

TEST_F(NwObjPersistenceTest, LocationsThatWouldFormACircleAreRefused) {
    NwObjFolder* outer = folder(root, "Outer");
    ObjFileReader::registerSavedObject(outer, 2);
    UnnamedDialogObject* read = readObject("\nPtr 1\nparent 2\n}");
    // The folder claims to lie in the object read: read -> outer -> read.
    outer->setLocation(read);
    read->relocate();
    EXPECT_EQ(read->location(), nullptr);
    EXPECT_NE(console.output.find("NwObj: circular location in"), std::string::npos);
    outer->setLocation(root);
    read->destroyNow();
}

TEST_F(NwObjPersistenceTest, AnObjectWithoutOriginOwnsItsSettingsAfterLoading) {
    UnnamedDialogObject* read = readObject("\nPtr 2\n}");
    read->afterLoad(0);
    EXPECT_TRUE(read->hasFlag(NwObj::flagOwn3D));
    EXPECT_TRUE(read->hasFlag(NwObj::flagOwnPosition));
    EXPECT_EQ(read->coordinateX(), 0.0);
    EXPECT_EQ(read->coordinateZ(), 0.0);
    read->destroyNow();
}

TEST_F(NwObjPersistenceTest, ACopyLinksToTheCopiesOfWhatWasCopiedAlong) {
    NwObjFolder* library = folder(root, "Library");
    TestMethod* open = method(library, "OpenIt");
    TestObject* station = object(library, "Station");
    station->setClass(true);
    EXPECT_TRUE(NwObjRequest("OpenCtrl").object(open).assign(*station));
    NwObj* instance = station->cloneObject(NwObj::modeDerive);
    library->adopt(instance, false);

    NwObj* copy = NwObj::cloneAndRepair(library, NwObj::modeDuplicate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->location(), nullptr) << "a copy lies nowhere until it is adopted";
    EXPECT_EQ(ObjFileReader::copyOf(library), nullptr) << "the record is cleared afterwards";
    root->adopt(copy, false);
    auto* copied = static_cast<NwObjFolder*>(copy);
    ASSERT_EQ(copied->childCount(), 3);
    NwObj* copiedOpen = copied->childAt(0);
    NwObj* copiedStation = copied->childAt(1);
    NwObj* copiedInstance = copied->childAt(2);
    ASSERT_NE(copiedStation->controls(), nullptr);
    const PathVar* control = copiedStation->controls()->entry(IntActList::openControl);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->linkedObject(), copiedOpen);
    EXPECT_EQ(copiedInstance->origin(), copiedStation);
    EXPECT_EQ(station->derivativeCount(), 1) << "the original keeps only its own instance";
}

} // namespace
