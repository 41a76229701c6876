#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A model part with every kind of object state that a file carries: nested folders, classes
// and derived objects, names, labels, icons, user-defined attributes and connectors.
class ModelFileTest : public ObjectModelTest {
protected:
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        ObjectModelTest::TearDown();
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
    // Reads the block that the text starts with as a model load does: read, relocate, repair.
    static NwObj* load(KeywordTextFile& file) {
        ObjFileReader& reader = file.read();
        ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
        EXPECT_NE(create, nullptr);
        if (!create)
            return nullptr;
        reader.consumeKeyword();
        NwObj* read = create(NwObj::modeCopy);
        read->readFrom(reader);
        PathVar::relocatePending();
        read->relocate();
        for (int phase : {0, 1})
            read->afterLoad(phase);
        return read;
    }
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

} // namespace
