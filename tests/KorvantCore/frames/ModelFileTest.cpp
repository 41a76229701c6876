#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/ModelPart.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A model part with every kind of object state that a file carries: nested folders, classes
// and derived objects, names, labels, icons, user-defined attributes and connectors.
class ModelFileTest : public FrameTest {
protected:
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        RandomStreamPool::global().reset();
        RandomStreamPool::globalVariant = 1;
        FrameTest::TearDown();
    }

    // A saved input of the model-part fuzz target, given to the file to read.
    static void writeSavedInput(KeywordTextFile& file, const std::string& name) {
        file.writeText(fileText(std::string(KORVANT_FIXTURES) + "/modelpart/" + name));
    }
    static TestNode* node(NwObj* location, const char* name) {
        auto* made = new TestNode(name);
        location->adopt(made, false);
        return made;
    }
    static TestNode* derive(TestNode* origin, NwObj* location, const char* name) {
        auto* made = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
        location->adopt(made, false);
        made->setName(name, 4);
        return made;
    }
    static void connect(NwObj* location, const char* name, BaseNode* source, BaseNode* target) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setName(name, 4);
        arc->setEnds(source, target);
        arc->attachToNodes();
        location->adopt(arc, false);
    }
    static void assign(NwIcon& object, const char* attribute, NwObjRequest& value) {
        EXPECT_TRUE(value.assign(object)) << attribute;
        EXPECT_EQ(value.error(), 0u) << attribute;
    }
    static void createAttribute(NwIcon& object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    static std::string write(KeywordTextFile& file, NwObj& object) {
        return file.write([&](ObjFileWriter& writer) { object.writeTo(writer); });
    }
    static NwObj* child(NwObj* folder, const char* name) {
        return static_cast<NwObjFolder*>(folder)->findChild(name);
    }
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++found;
        return found;
    }
    // Reads the block that the text starts with as a model load does: read, relocate, repair.
    static NwObj* load(KeywordTextFile& file) { return file.readBlock(); }
};

TEST_F(ModelFileTest, AModelPartIsWrittenReadIntoAnEmptyModelAndWrittenAlike) {
    NwObjFolder* models = folder(root, "Models");
    NwObjFolder* classes = folder(models, "Classes");
    NwObjFolder* line = folder(models, "Line");

    TestNode* station = node(classes, "Station");
    station->setLabel(u"Drilling station", 1);
    IconTable::Icon busy;
    busy.name.assign("busy");
    station->addIcon(busy);
    ASSERT_TRUE(station->setIconByName("busy"));
    createAttribute(*station, "count", "integer");
    createAttribute(*station, "note", "string");
    createAttribute(*station, "speed", "real");
    NwObjRequest count("count");
    assign(*station, "count", count.integer(42));
    NwObjRequest note("note");
    assign(*station, "note", note.text("two \"quoted\" words"));

    TestNode* first = derive(station, line, "Station1");
    TestNode* second = derive(station, line, "Station2");
    createAttribute(*second, "own", "boolean");
    NwObjRequest speed("speed");
    assign(*second, "speed", speed.real(1.5));
    TestNode* buffer = node(line, "Buffer");
    connect(line, "Feed", first, buffer);
    connect(line, "Drain", buffer, second);
    connect(line, "Bypass", first, second);

    KeywordTextFile file;
    std::string text = write(file, *models);
    for (const char* part : {"Name \"Station2\"", "freeAttr {", "Drilling station", "busy",
                             "\narc {", "\npre ", "\nsuc "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    models->destroyNow();
    ASSERT_EQ(root->childCount(), 0);

    NwObj* read = load(file);
    ASSERT_NE(read, nullptr);
    root->adopt(read, false);
    KeywordTextFile again;
    EXPECT_EQ(write(again, *read), text);

    auto* readSecond = static_cast<TestNode*>(child(child(read, "Line"), "Station2"));
    ASSERT_NE(readSecond, nullptr);
    EXPECT_EQ(readSecond->origin(), child(child(read, "Classes"), "Station"));
    EXPECT_EQ(readSecond->predecessors().count(), 2);
    NwObjRequest readCount("count");
    ASSERT_TRUE(readCount.call(*readSecond));
    EXPECT_EQ(readCount.result().getInteger(), 42) << "inherited from the class";
}

TEST_F(ModelFileTest, AFramesIconKeepsTheLinksOfItsAnimationPointsToItsObjects) {
    Network* plant = frame(root, "Plant");
    TestNode* station = node(plant, "Station");
    IconTable::Icon icon;
    icon.name.assign("Linked");
    AniObject linked({{20, 20}});
    linked.setLink(station, 2);
    icon.structures = {AniObject({{5, 5}}), linked};
    plant->addIcon(icon);
    ASSERT_TRUE(plant->setIconByName("Linked"));

    KeywordTextFile file;
    const std::string text = write(file, *plant);
    EXPECT_NE(text.find("\naniLink "), std::string::npos) << text;
    plant->destroyNow();

    NwObj* read = load(file);
    ASSERT_NE(read, nullptr);
    root->adopt(read, false);
    const auto& readIcon = static_cast<NwIcon*>(read)->icons().currentIcon();
    ASSERT_EQ(readIcon.structures.size(), 2u);
    EXPECT_EQ(readIcon.structures[0].link(), nullptr);
    EXPECT_EQ(readIcon.structures[1].link(), static_cast<Network*>(read)->findChild("Station"));
    EXPECT_EQ(readIcon.structures[1].linkIndex(), 2);
    KeywordTextFile again;
    EXPECT_EQ(write(again, *read), text);
}

// A damaged file names for a unit lying across two lines the second as its element, while its
// booking point lies on the first: the unit is put on the first, with the reader's note, so
// that the second can go before it and leave no place behind.
TEST_F(ModelFileTest, AUnitNamingALineBesideItsBookingPointIsPutUnderItsBookingPoint) {
    // The stations read take object seeds; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    KeywordTextFile file;
    writeSavedInput(file, "crash-unit-on-element-short-of-its-booking-point.txt");
    auto* read = dynamic_cast<Network*>(file.readObjectGroup());
    ASSERT_NE(read, nullptr);
    root->adopt(read, false);
    auto* first = dynamic_cast<Node*>(read->findChild("A"));
    auto* second = dynamic_cast<Node*>(read->findChild("B"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ProdElement& underBookingPoint = *MatCarrier::carrierOf(first)->getElement();
    ASSERT_NE(underBookingPoint.firstSegment(), nullptr);
    MatToken& unit = *underBookingPoint.firstSegment()->unit;
    ASSERT_NE(unit.bookingSegment(), nullptr);
    EXPECT_EQ(unit.bookingSegment()->element, &underBookingPoint);
    EXPECT_EQ(unit.element(), &underBookingPoint);
    EXPECT_EQ(unit.location(), first);
    EXPECT_NE(console.output.find("Wrong prodelement for Token"), std::string::npos)
        << console.output;

    second->destroyNow();
    EXPECT_EQ(unit.element(), &underBookingPoint);
    EXPECT_EQ(unit.location(), first);
    ASSERT_NE(unit.firstSegment(), nullptr);
    EXPECT_EQ(unit.firstSegment()->nextOfUnit, nullptr);
    ObjectSeed::seedCounter = seedBefore;
}

// A damaged file names for a vehicle a first segment that names no unit: relocation drops the
// segment from its element, and the vehicle, told so, keeps no segment of it.
TEST_F(ModelFileTest, AVehicleNamingASegmentThatItsListDropsKeepsNoSegment) {
    // The carrier read takes an object seed; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    KeywordTextFile file;
    writeSavedInput(file, "crash-unit-linked-to-a-segment-its-list-drops.txt");
    auto* read = dynamic_cast<MatToken*>(file.readObjectGroup());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->firstSegment(), nullptr);
    EXPECT_EQ(read->bookingSegment(), nullptr);
    EXPECT_NE(console.output.find("Wrong token in PosSeg for '"), std::string::npos)
        << console.output;
    read->destroyNow();
    ObjectSeed::seedCounter = seedBefore;
}

// A damaged file puts a unit on an element of its own carrier, or two units each on an element
// of the other's carrier: moved into the station of its element, the unit would lie inside
// itself, and the walk up its locations never ended. The unit is taken off its element with the
// reader's note; one that only the lists held goes with the rest that reading drops, one read
// alone stays where it was read.
TEST_F(ModelFileTest, AUnitThatWouldLieInsideItselfIsTakenOffItsElement) {
    // The stations read take object seeds; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    const std::string note = "' would lie inside itself and was taken off its element.";
    const struct {
        const char* input;
        std::size_t notes;
        std::int64_t unitsKept;
    } cases[] = {
        {"hang-unit-on-an-element-of-its-own-carrier.txt", 1, 0},
        {"hang-two-units-each-on-an-element-of-the-others-carrier.txt", 2, 0},
        {"hang-unit-read-alone-on-an-element-of-its-own-carrier.txt", 1, 1},
    };
    for (const auto& [input, notes, unitsKept] : cases) {
        const std::int64_t objectsBefore = NwObj::liveCount();
        const std::int64_t unitsBefore = MatToken::liveCount();
        console.output.clear();
        KeywordTextFile file;
        writeSavedInput(file, input);
        NwObj* read = file.readObjectGroup();
        ASSERT_NE(read, nullptr) << input;
        EXPECT_EQ(occurrences(console.output, note), notes) << input << "\n" << console.output;
        EXPECT_EQ(MatToken::liveCount() - unitsBefore, unitsKept) << input;
        if (auto* unit = dynamic_cast<MatToken*>(read)) {
            EXPECT_EQ(unit->element(), nullptr) << input;
            EXPECT_EQ(unit->location(), nullptr) << input;
        }
        read->destroyNow();
        ObjFileReader::savedObjects().release();
        EXPECT_EQ(NwObj::liveCount(), objectsBefore) << input << ": objects left behind";
    }
    ObjectSeed::seedCounter = seedBefore;
}

// A damaged file puts a unit on a line or a place of a unit that reading deletes, while that
// element holds another unit or none: the element went with the deleted unit, and the unit kept
// it. The unit is taken off it with the reader's note and stays where it was read, in its frame
// or without a location (then the folder takes it), through the model's run, saving and closing.
TEST_F(ModelFileTest, AUnitOnAnElementOfAUnitThatReadingDeletesIsTakenOffIt) {
    // The stations read take object seeds; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    const std::string note = "' lay on an element that reading deleted and was taken off it.";
    const struct {
        const char* input;
        bool inFrame;
    } cases[] = {
        {"crash-unit-listed-by-a-frame-on-a-line-of-a-unit-that-reading-deletes.txt", true},
        {"crash-unit-listed-by-a-frame-on-a-place-of-a-unit-that-reading-deletes.txt", true},
        {"crash-unit-read-alone-on-a-line-of-a-unit-that-reading-deletes.txt", false},
        {"crash-unit-read-alone-on-a-place-of-a-unit-that-reading-deletes.txt", false},
    };
    for (const auto& [input, inFrame] : cases) {
        SCOPED_TRACE(input);
        const std::int64_t objectsBefore = NwObj::liveCount();
        console.output.clear();
        KeywordTextFile file;
        writeSavedInput(file, input);
        ModelPart part(*root);
        part.read(file.read());
        EXPECT_EQ(occurrences(console.output, note), 1u) << console.output;
        NwObj* where = inFrame ? part.objects().front() : root;
        auto* unit = dynamic_cast<MatToken*>(part.objects().back());
        if (inFrame) {
            auto* frame = dynamic_cast<Network*>(where);
            ASSERT_NE(frame, nullptr);
            unit = dynamic_cast<MatToken*>(frame->childAt(frame->childCount() - 1));
        }
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->element(), nullptr);
        EXPECT_EQ(unit->location(), where);

        auto* events = new EventCtl(0);
        ASSERT_TRUE(root->adopt(events, false));
        events->requestReset();
        pump();
        events->requestStart(false);
        pump();
        KeywordTextFile saved;
        EXPECT_NE(saved.write([&part](ObjFileWriter& writer) { part.write(writer); }).find("fhm {"),
                  std::string::npos);
        events->destroyNow();
        for (NwObj* object : part.objects())
            object->destroyNow();
        ObjFileReader::savedObjects().release();
        EXPECT_EQ(NwObj::liveCount(), objectsBefore) << "objects left behind";
    }
    ObjectSeed::seedCounter = seedBefore;
}

// A damaged file breaks off before the element that a segment names, and the segment's list
// lies in a unit that reading deletes for want of its segments: the segment lies on the element
// listing it, and leaves that list with the unit on it when the deleted unit's element goes.
TEST_F(ModelFileTest, ASegmentNamingAnElementNeverReadLeavesTheListThatHoldsIt) {
    // The stations read take object seeds; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    const std::int64_t objectsBefore = NwObj::liveCount();
    KeywordTextFile file;
    writeSavedInput(
        file, "crash-segment-naming-an-element-never-read-in-a-unit-that-reading-deletes.txt");
    NwObj* read = file.readObjectGroup();
    ASSERT_NE(read, nullptr);
    auto* line = dynamic_cast<Node*>(static_cast<Network*>(read)->findChild("A"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(MatCarrier::carrierOf(line)->getElement()->firstSegment(), nullptr)
        << "the unit without its segments was deleted";
    read->destroyNow();
    ObjFileReader::savedObjects().release();
    EXPECT_EQ(NwObj::liveCount(), objectsBefore) << "objects left behind";
    ObjectSeed::seedCounter = seedBefore;
}

// A damaged file gives a segment of a line to a unit that a network lists: the network keeps
// the unit, and the segment leaves the line with the reader's note, since only a unit's location
// frees its segments when it goes.
TEST_F(ModelFileTest, AUnitListedByANetworkKeepsNoSegmentOfALine) {
    // The station read takes an object seed; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    const std::int64_t objectsBefore = NwObj::liveCount();
    KeywordTextFile file;
    writeSavedInput(file, "crash-unit-listed-by-a-network-holding-a-segment-of-a-line.txt");
    auto* read = dynamic_cast<Network*>(file.readObjectGroup());
    ASSERT_NE(read, nullptr);
    auto* line = dynamic_cast<Node*>(read->findChild("A"));
    ASSERT_NE(line, nullptr);
    MatToken* unit = nullptr;
    read->forEachContained([&unit](NwObj* child) {
        unit = dynamic_cast<MatToken*>(child);
        return !unit;
    });
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->location(), read);
    EXPECT_EQ(unit->element(), nullptr);
    EXPECT_EQ(unit->firstSegment(), nullptr);
    EXPECT_EQ(MatCarrier::carrierOf(line)->getElement()->firstSegment(), nullptr);
    EXPECT_NE(console.output.find("Wrong prodelement for Token"), std::string::npos)
        << console.output;
    read->destroyNow();
    ObjFileReader::savedObjects().release();
    EXPECT_EQ(NwObj::liveCount(), objectsBefore) << "objects left behind";
    ObjectSeed::seedCounter = seedBefore;
}

// The objects of a file go into a folder once read, units too: a unit on a line leaves it with
// its segments, also one that a damaged file gives a segment of the line but no location, which
// moves to the line when read, since only a unit's location frees its segments when it goes.
TEST_F(ModelFileTest, AUnitReadIntoAFolderLeavesItsLineWithItsSegments) {
    for (const char* name : {"crash-unit-on-a-line-taken-into-a-folder.txt",
                             "crash-unit-without-location-holding-a-segment-of-a-line.txt"}) {
        SCOPED_TRACE(name);
        // The carrier read takes an object seed; later tests count seeds from where they were.
        const std::uint32_t seedBefore = ObjectSeed::seedCounter;
        KeywordTextFile file;
        writeSavedInput(file, name);
        ModelPart part(*root);
        part.read(file.read());
        ASSERT_EQ(part.objects().size(), 2u);
        auto* line = dynamic_cast<Node*>(part.objects()[0]);
        auto* unit = dynamic_cast<MatToken*>(part.objects()[1]);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(MatCarrier::carrierOf(line)->getElement()->firstSegment(), nullptr);
        EXPECT_EQ(unit->firstSegment(), nullptr);
        EXPECT_EQ(unit->location(), root);
        unit->destroyNow();
        line->destroyNow();
        ObjFileReader::savedObjects().release();
        ObjectSeed::seedCounter = seedBefore;
    }
}

// A damaged file gives a segment of a line to a unit that a folder read after the line holds:
// the unit leaves the line while the line tells its units they are loaded, and the line walks
// on over none of the segments that go with it.
TEST_F(ModelFileTest, AUnitOfALaterFolderLeavesItsLineWhileTheLineIsChecked) {
    // The carrier read takes an object seed; later tests count seeds from where they were.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    KeywordTextFile file;
    writeSavedInput(file,
                    "crash-unit-in-a-folder-taken-off-the-line-whose-segments-are-walked.txt");
    ModelPart part(*root);
    part.read(file.read());
    ASSERT_EQ(part.objects().size(), 2u);
    auto* line = dynamic_cast<Node*>(part.objects()[0]);
    auto* folder = dynamic_cast<NwObjFolder*>(part.objects()[1]);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(folder, nullptr);
    MatToken* unit = nullptr;
    folder->forEachContained([&unit](NwObj* child) {
        unit = dynamic_cast<MatToken*>(child);
        return !unit;
    });
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(MatCarrier::carrierOf(line)->getElement()->firstSegment(), nullptr);
    EXPECT_EQ(unit->firstSegment(), nullptr);
    EXPECT_EQ(unit->element(), nullptr);
    EXPECT_EQ(unit->location(), folder);
    EXPECT_NE(console.output.find("Wrong prodelement for Token"), std::string::npos)
        << console.output;
    folder->destroyNow();
    line->destroyNow();
    ObjFileReader::savedObjects().release();
    ObjectSeed::seedCounter = seedBefore;
}

// The saved inputs of the model-part fuzz target (ModelPartFuzzer.cpp): one model part for each
// kind of block that a model file holds, and one whole model, each built here and written by
// the system.
class ModelPartCorpusTest;
struct CorpusPart {
    const char* file;
    void (*build)(ModelPartCorpusTest& test, ModelPart& part);
};

class ModelPartCorpusTest : public ModelFileTest {
protected:
    static const CorpusPart parts[];

    static std::filesystem::path inputPath(const CorpusPart& corpusPart) {
        return std::filesystem::path(KORVANT_FIXTURES) / "modelpart" / corpusPart.file;
    }
    static std::string savedText(const CorpusPart& corpusPart) {
        return fileText(inputPath(corpusPart));
    }
    NwObjFolder* top(ModelPart& part, const char* name) {
        auto* made = new NwObjFolder(name, false);
        part.addObject(made);
        return made;
    }
    // The class "Station" with a label, two icons and attributes with values, two objects
    // derived from it (the second with an attribute and a value of its own) and a buffer, all
    // joined by connectors.
    void line(ModelPart& part) {
        NwObjFolder* models = top(part, "Models");
        TestNode* station = node(folder(models, "Classes"), "Station");
        station->setLabel(u"Drilling station", 1);
        for (const char* name : {"busy", "waiting"}) {
            IconTable::Icon icon;
            icon.name.assign(name);
            station->addIcon(icon);
        }
        ASSERT_TRUE(station->setIconByName("waiting"));
        createAttribute(*station, "count", "integer");
        createAttribute(*station, "speed", "real");
        NwObjRequest count("count");
        assign(*station, "count", count.integer(42));
        NwObjFolder* line = folder(models, "Line");
        TestNode* first = derive(station, line, "Station1");
        TestNode* second = derive(station, line, "Station2");
        createAttribute(*second, "own", "boolean");
        NwObjRequest speed("speed");
        assign(*second, "speed", speed.real(1.5));
        TestNode* buffer = node(line, "Buffer");
        connect(line, "Feed", first, buffer);
        connect(line, "Drain", buffer, second);
    }
    static void streamPool(ModelPart& part) {
        RandomStreamPool& pool = RandomStreamPool::global();
        pool.growRandomStreamPool(3);
        const RandomStreamPool::SeedValue values[] = {
            {7, "arrivals"}, {2, nullptr}, {9, "repairs"}};
        pool.applySeedValues(values);
        int message = 0;
        pool.getNumberedRandomStream(2, message).nextUniform();
        RandomStreamPool::antitheticNumbers = true;
        RandomStreamPool::globalVariant = 4;
        part.addStreamPool();
    }
};

const CorpusPart ModelPartCorpusTest::parts[] = {
    {"folders.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         NwObjFolder* library = self.folder(models, "Library");
         NwObjFolder* parts = self.folder(library, "Parts");
         parts->setPosition(40, 50, false, true);
         parts->setFlag(NwObj::flagPrimitive, true);
         parts->setFlag(NwObj::flagShownIn3D, false);
         auto* derived = new NwObjFolder(library, NwObj::modeDerive);
         models->adopt(derived, false);
         derived->setName("Derived", 2);
     }},
    {"nodes.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         TestNode* station = node(models, "Station");
         station->setLabel(u"Station \u00e4", 1);
         station->setPosition(100, 60, false, true);
         derive(station, models, "Station1")->setPosition(160, 60, false, true);
     }},
    {"connectors.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* line = self.top(part, "Line");
         TestNode* source = node(line, "Source");
         TestNode* drain = node(line, "Drain");
         TestNode* bypass = node(line, "Bypass");
         connect(line, "In", source, bypass);
         connect(line, "Out", bypass, drain);
         connect(line, "Direct", source, drain);
     }},
    {"attributes.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         TestNode* station = node(models, "Station");
         TestNode* other = node(models, "Other");
         struct Attribute {
             const char* name;
             const char* type;
         };
         for (Attribute attribute : {Attribute{"count", "integer"}, Attribute{"speed", "real"},
                                     Attribute{"note", "string"}, Attribute{"ready", "boolean"},
                                     Attribute{"target", "object"}, Attribute{"cycle", "time"},
                                     Attribute{"push", "acceleration"}})
             createAttribute(*station, attribute.name, attribute.type);
         NwObjRequest count("count"), speed("speed"), note("note"), ready("ready"),
             target("target"), cycle("cycle"), push("push");
         assign(*station, "count", count.integer(-7));
         assign(*station, "speed", speed.real(0.1));
         assign(*station, "note", note.text("two \"quoted\" words\\ and \u00e4"));
         assign(*station, "ready", ready.boolean(true));
         assign(*station, "target", target.object(other));
         assign(*station, "cycle", cycle.real(3600.5));
         assign(*station, "push", push.real(0.25));
     }},
    {"icons.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         TestNode* station = node(models, "Station");
         // State pictures spelled as the system names them, though members of the same
         // names in capitals ("Waiting", "Stopped", "Failed", "Operational") exist.
         for (const char* name :
              {"idle", "working", "failed", "waiting", "stopped", "operational"}) {
             IconTable::Icon icon;
             icon.name.assign(name);
             station->addIcon(icon);
         }
         ASSERT_TRUE(station->setIconByName("working"));
         TestNode* derived = derive(station, models, "Station1");
         ASSERT_TRUE(derived->setIconByName("failed"));
     }},
    {"distributions.txt",
     [](ModelPartCorpusTest&, ModelPart& part) {
         struct Kind {
             int kind;
             const char* parameters;
         };
         for (Kind kind :
              {Kind{1, "90"}, Kind{2, "1, 2.5"}, Kind{3, "10, 2, 0, 20"}, Kind{4, "3, 1.5, 1, 9"},
               Kind{5, "4, 1, 10"}, Kind{6, "0.25, 2, 8"}, Kind{7, "20, 5, 0.25"}, Kind{8, "12, 4"},
               Kind{9, "1.5, 2, 1, 3"}, Kind{12, "2, 1, 5"}, Kind{14, "10, 0.25"}, Kind{15, "4.5"},
               Kind{16, "0.5, 30"}, Kind{17, "2.5, 0.125"}})
             EXPECT_EQ(part.addTime().setKindAndParameters(kind.kind, kind.parameters), 0)
                 << kind.parameters;
     }},
    {"streampool.txt", [](ModelPartCorpusTest&, ModelPart& part) { streamPool(part); }},
    {"frames.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         Network* line = frame(models, "Line");
         TestNode* source = FrameTest::node(line, "Source");
         TestNode* drain = FrameTest::node(line, "Drain");
         FrameTest::connect(line, source, drain, "Feed");
         controller(line);
         Network* plant = frame(models, "Plant");
         // Placed as the editor places it, at a position of its own.
         copy(line, NwObj::modeDerive, plant, "Line1")->setPosition(120, 80, false, true);
     }},
    {"units.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* piece = new Piece(nullptr, NwObj::modeDerive);
         piece->setName("Part", 4);
         models->adopt(piece, false);
         piece->setDimensions(2, 1, 0.5);
         // What a folder holds is a class: a class derived from the part.
         auto* box = static_cast<Piece*>(piece->cloneObject(NwObj::modeDeriveClass));
         box->setName("Box", 4);
         models->adopt(box, false);
         box->setDimensions(1, 1, 1);
     }},
    // A station spreading its parts by ratio, in the middle of its counts with a choice that
    // stands, and one choosing by the successors' contents.
    {"exitstrategies.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* line = self.top(part, "Line");
         auto* splitter = new Place(nullptr, NwObj::modeDerive);
         line->adopt(splitter, false);
         splitter->setName("Splitter", 4);
         auto* sorter = static_cast<Place*>(splitter->cloneObject(NwObj::modeNewClass));
         line->adopt(sorter, false);
         sorter->setName("Sorter", 4);
         for (const char* name : {"A", "B", "C"}) {
             auto* successor = new Place(nullptr, NwObj::modeDerive);
             line->adopt(successor, false);
             successor->setName(name, 4);
             connect(line, name, splitter, successor);
             connect(line, (std::string(name) + "1").c_str(), sorter, successor);
         }
         MatCarrierSelection& ratio = *MatCarrierSelection::settingsOf(splitter);
         ratio.setKind(MatCarrierSelection::absRatio);
         static_cast<MatCarrierSelection::NomRatioData&>(ratio.ownData()).percentages = {50, 30,
                                                                                         20};
         ratio.rebuildIterator();
         for (int unit = 0; unit < 3; ++unit) {
             ratio.iterator()->next();
             ratio.iterator()->onAccepted();
         }
         ratio.iterator()->next();
         MatCarrierSelection& contents = *MatCarrierSelection::settingsOf(sorter);
         contents.setKind(11);
         contents.setBlocking(false);
     }},
    // An assembly station asking for parts by name, and a class derived from it that owns
    // only its main-part predecessor.
    {"assembly.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* line = self.top(part, "Line");
         auto* station = new NwAssembler(nullptr, NwObj::modeDerive);
         line->adopt(station, false);
         station->setName("Assembly", 4);
         station->setPartListMode(NwAssembler::byName);
         TransientObject cell;
         cell.setString("Bolt");
         station->assemblyTable()->setCell(1, 1, cell, false);
         cell.setInteger(2);
         station->assemblyTable()->setCell(2, 1, cell, false);
         auto* derived = static_cast<NwAssembler*>(station->cloneObject(NwObj::modeDeriveClass));
         line->adopt(derived, false);
         derived->setName("Assembly2", 4);
         derived->setMainPartPredecessor(2);
     }},
    // A dismantling station creating parts by its table, which sends the main part last.
    {"dismantle.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* line = self.top(part, "Line");
         auto* station = new NwDismantle(nullptr, NwObj::modeDerive);
         line->adopt(station, false);
         station->setName("Dismantle", 4);
         station->setSequence(NwDismantle::mainPartLast);
         TransientObject cell;
         cell.setInteger(3);
         station->dismantleTable()->setCell(2, 1, cell, false);
         cell.setInteger(2);
         station->dismantleTable()->setCell(3, 1, cell, false);
     }},
    // A line along a curve of a straight segment rising half a metre and an arc, mirrored.
    {"curves.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* line = new Line(nullptr, NwObj::modeDerive);
         models->adopt(line, false);
         line->setName("Curve", 4);
         line->setCurveActive(true);
         line->setSegments(PolycurveData({{}, {0.25, 0, 3, 0.5}, {0, 1.5, -2, 0}}));
         line->curve()->setPenWidth(1);
         line->curve()->setSwitch(PolyCurve::objectMirrored, true);
     }},
    {"model.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         self.line(part);
         part.addTime().setKindAndParameters(3, "60, 10");
         streamPool(part);
         part.addTime().setKindAndParameters(1, "30");
     }},
    // A plotter of two channels with its (empty) samples, and a chart derived from it that owns
    // only its title.
    {"chart.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* chart = new NwChart(nullptr, NwObj::modeDerive);
         models->adopt(chart, false);
         chart->setName("Chart", 4);
         chart->setCategory(NwChart::plotter);
         chart->setNumValues(30);
         TransientObject cell;
         for (std::int32_t row = 1; row <= 2; ++row) {
             cell.setString(row == 1 ? "Counter" : "1 + 2");
             chart->inputChannels()->setCell(1, row, cell, false);
         }
         chart->rebuildChannels(false);
         auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDeriveClass));
         models->adopt(derived, false);
         derived->setName("Chart2", 4);
         derived->setMainTitle(u"Zwei");
         chart->propagateToDerivatives();
     }},
    // A corner with a longer entry part, a faster exit and a changing time of its own.
    {"corner.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* corner = new NwCorner(nullptr, NwObj::modeDerive);
         models->adopt(corner, false);
         auto& element = static_cast<PE_CornerLine&>(*MatCarrier::carrierOf(corner)->getElement());
         element.setEntryLength(3);
         element.setExitSpeed(2);
         element.changingTime().setConstant(4);
     }},
    // A converter with a shifted converting point and a longer converting time.
    {"converter.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* converter = new NwConverter(nullptr, NwObj::modeDerive);
         models->adopt(converter, false);
         auto& element =
             static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(converter)->getElement());
         element.setRelPoint(true, 0.25);
         element.changingTime().setConstant(5);
     }},
    // A robot serving two stations, with a time factor, a blocking angle and a loading time.
    {"robot.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* robot = new NwRoboter(nullptr, NwObj::modeDerive);
         models->adopt(robot, false);
         Table angles(nullptr, List::copyMode);
         for (auto [column, type] :
              {std::pair{1, ldtInteger}, std::pair{2, ldtString}, std::pair{3, ldtReal}})
             angles.setColumnDataType(column, type);
         TransientObject cell;
         for (std::int32_t row : {1, 2}) {
             cell.setString(row == 1 ? "Feed" : "Exit");
             angles.setCell(2, row, cell, false);
             cell.setNumber(TransientObject::kindReal, 90.0 * row);
             angles.setCell(3, row, cell, false);
         }
         robot->setAnglesFromList(angles);
         NwObjRequest factor("TimeFactor");
         EXPECT_EQ(factor.real(2).assign(*robot) ? factor.error() : 1u, 0u);
         NwObjRequest blocking("BlockingAngle");
         EXPECT_EQ(blocking.real(270).assign(*robot) ? blocking.error() : 1u, 0u);
         robot->loadingTime().setConstant(2);
     }},
    // An OPC DA client with its server, a group writing at once and one collecting writes, and
    // an item that calls a method with its new values.
    {"opcda.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* client = new NwOPCInterface(nullptr, NwObj::modeDerive);
         models->adopt(client, false);
         client->setHostName(u"plant-pc");
         client->setServerName(u"Vendor.OPC.1");
         OPCGroup& line = client->groups().emplace_back();
         line.name = "Line1";
         line.updateRate = 500;
         OPCItem& start = line.items.emplace_back();
         start.itemId = u"PLC1:E 1.0";
         start.alias = "Start";
         start.dataType = OPCItemTypes::boolean;
         start.accessPath = u"Rack2";
         start.changedValueControl.assignText("React");
         OPCGroup& slow = client->groups().emplace_back();
         slow.name = "Slow";
         slow.updateRate = -1;
         slow.writeInterval = 250;
         OPCItem& total = slow.items.emplace_back();
         total.itemId = u"PLC1:MD 4";
         total.alias = "Total";
         total.dataType = OPCItemTypes::real8;
     }},
    // A user dialog with items on a tab page and in a group, and one derived from it.
    {"dialogs.txt",
     [](ModelPartCorpusTest& self, ModelPart& part) {
         NwObjFolder* models = self.top(part, "Models");
         auto* dialog = new NwDialog(nullptr, NwObj::modeDerive);
         dialog->setName("Questions", 4);
         models->adopt(dialog, false);
         const DialogItemRecord records[] = {
             {.type = DialogItem::typeTab,
              .name = "Pages",
              .caption = u"One\x0bTwo\x0b",
              .x = 1,
              .y = 1,
              .width = 30,
              .height = 8},
             {.type = DialogItem::typeTabPage, .name = "One", .path = "Pages", .caption = u"One"},
             {.type = DialogItem::typeEdit,
              .name = "Name",
              .path = "Pages.One",
              .argument = "typed",
              .caption = u"Anna",
              .x = 1,
              .y = 1,
              .width = 12},
             {.type = DialogItem::typeGroup,
              .name = "Kind",
              .caption = u"Kind",
              .x = 1,
              .y = 10,
              .width = 20,
              .height = 3},
             {.type = DialogItem::typeRadio,
              .name = "Fast",
              .path = "Kind",
              .caption = u"Fast",
              .checked = true,
              .groupId = 2},
             {.type = DialogItem::typeListBox,
              .name = "Sizes",
              .caption = u"S\x0bM\x0b",
              .x = 24,
              .y = 10,
              .width = 8,
              .height = 3,
              .sensitive = false,
              .selection = 2},
             {.type = DialogItem::typeMenu, .name = "File", .caption = u"File"},
             {.type = DialogItem::typeMenu,
              .name = "Save",
              .path = "File",
              .argument = "save",
              .caption = u"Save"},
             {.type = DialogItem::typeImage,
              .name = "Logo",
              .x = 34,
              .y = 1,
              .imageName = "Default"},
             {.type = DialogItem::typeListCtrl,
              .name = "Orders",
              .x = 34,
              .y = 6,
              .width = 20,
              .height = 4,
              .selection = 1},
         };
         for (const DialogItemRecord& record : records)
             EXPECT_NE(dialog->createItem(record), nullptr) << record.name;
         auto* derived = static_cast<NwDialog*>(dialog->cloneObject(NwObj::modeDerive));
         derived->setName("Asked", 4);
         models->adopt(derived, false);
     }},
};

TEST_F(ModelPartCorpusTest, TheSavedModelPartsAreWhatTheSystemWritesNow) {
    // KORVANT_WRITE_FIXTURES=1 saves them anew after a change of the format.
    const bool save = std::getenv("KORVANT_WRITE_FIXTURES") != nullptr;
    // The saved parts were made with the seeds of a new model, whatever the tests before made.
    ObjectSeed::seedCounter = 10;
    for (const CorpusPart& corpusPart : parts) {
        SCOPED_TRACE(corpusPart.file);
        KeywordTextFile file;
        {
            ModelPart part(*root);
            corpusPart.build(*this, part);
            file.write([&](ObjFileWriter& writer) { part.write(writer); });
            for (NwObj* object : part.objects())
                object->destroyNow();
        }
        RandomStreamPool::global().reset();
        RandomStreamPool::globalVariant = 1;
        if (save)
            std::ofstream(inputPath(corpusPart), std::ios::binary) << file.text();
        EXPECT_EQ(savedText(corpusPart), file.text())
            << "KORVANT_WRITE_FIXTURES=1 saves the parts as they are written now";
    }
}

TEST_F(ModelPartCorpusTest, EverySavedModelPartIsReadWholeAndWrittenAlike) {
    for (const CorpusPart& corpusPart : parts) {
        SCOPED_TRACE(corpusPart.file);
        const std::string saved = savedText(corpusPart);
        ASSERT_FALSE(saved.empty());
        KeywordTextFile file;
        file.writeText(saved);
        ModelPart part(*root);
        ObjFileReader& reader = file.read();
        part.read(reader);
        EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::none);
        EXPECT_EQ(console.output.find("skipped"), std::string::npos) << console.output;
        KeywordTextFile again;
        again.write([&](ObjFileWriter& writer) { part.write(writer); });
        EXPECT_EQ(again.text(), saved);
        for (NwObj* object : part.objects())
            object->destroyNow();
        ObjFileReader::savedObjects().release();
        RandomStreamPool::global().reset();
        RandomStreamPool::globalVariant = 1;
    }
}

} // namespace
