#include "KorvantCore/frames/NwArc.h"

#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class NwArcTest : public ObjectModelTest {
protected:
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        ObjectModelTest::TearDown();
        EXPECT_EQ(NwArc::liveConnectorCount(), 0) << "connectors left behind";
    }

    static TestNode* node(NwObj* location, const char* name) {
        auto* made = new TestNode(name);
        location->adopt(made, false);
        return made;
    }
    static NwArc* connect(NwObj* location, const char* name, BaseNode* source, BaseNode* target) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setName(name, 4);
        arc->setEnds(source, target);
        arc->attachToNodes();
        location->adopt(arc, false);
        return arc;
    }
    static std::vector<std::string> names(const ArcList& list) {
        std::vector<std::string> result;
        for (NwArc* arc : list)
            result.emplace_back(arc->getName());
        return result;
    }
    // Reads the folder block that the text starts with, as a model load does: every object
    // read, then relocated, then repaired in two phases. Connectors in frames are instances;
    // with `asInstances` those read here are made instances too, so that the second phase
    // checks them.
    static NwObjFolder* load(KeywordTextFile& file, bool asInstances) {
        ObjFileReader& reader = file.read();
        ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
        EXPECT_NE(create, nullptr);
        if (!create)
            return nullptr;
        reader.consumeKeyword();
        NwObj* read = create(NwObj::modeCopy);
        read->readFrom(reader);
        if (asInstances)
            read->visitWith([](NwObj* object) {
                if (object->isKindOf(NwArc::Class()))
                    object->setClass(false);
                return true;
            });
        read->relocate();
        for (int phase : {0, 1})
            read->afterLoad(phase);
        AfterModelLoadAction::runAll();
        return static_cast<NwObjFolder*>(read);
    }
    static NwObj* child(NwObjFolder* folder, const char* name) {
        for (std::int32_t i = 0; i < folder->childCount(); ++i)
            if (std::string(folder->childAt(i)->getName()) == name)
                return folder->childAt(i);
        return nullptr;
    }
    static std::string hex(int number) {
        char text[16];
        std::snprintf(text, sizeof text, "%x", number);
        return text;
    }
    // Replaces the value of the first `keyword` line behind `Name "<name>"`.
    static void replaceValue(std::string& text, const char* name, const std::string& keyword,
                             const std::string& value) {
        std::size_t block = text.find("Name \"" + std::string(name) + "\"");
        ASSERT_NE(block, std::string::npos) << name;
        std::size_t start = text.find("\n" + keyword + " ", block);
        ASSERT_NE(start, std::string::npos) << keyword;
        start += keyword.size() + 2;
        text.replace(start, text.find('\n', start) - start, value);
    }
};

// Keyword text

TEST_F(NwArcTest, AFolderOfJoinedNodesIsWrittenReadAndWrittenAlike) {
    NwObjFolder* models = folder(root, "Models");
    TestNode* a = node(models, "A");
    TestNode* b = node(models, "B");
    TestNode* c = node(models, "C");
    NwArc* ab = connect(models, "AB", a, b);
    NwArc* ac = connect(models, "AC", a, c);
    NwArc* bc = connect(models, "BC", b, c);
    NwArc* ac2 = connect(models, "AC2", a, c);
    ab->setCornerPoints({{10, 20}, {-30, 40}});
    ab->setColor(0xFF00FF);
    ab->setWidth(3);
    ac->setEndFlag(NwArc::flipSucc, true);
    bc->setEndFlag(NwArc::predVertical, true);
    bc->setEndFlag(NwArc::succVertical, true);
    ac2->setEndFlag(NwArc::flipPred, true);
    // A derived connector shows its origin's drawing and writes none of it.
    auto* derived = static_cast<NwArc*>(ab->cloneObject(NwObj::modeDerive));
    derived->setName("Derived", 4);
    derived->setEnds(b, a);
    derived->attachToNodes();
    models->adopt(derived, false);

    KeywordTextFile file;
    std::string text = file.write([&](ObjFileWriter& writer) { models->writeTo(writer); });
    EXPECT_NE(text.find("\narc {"), std::string::npos) << text;
    EXPECT_NE(text.find("\narc_coord (10,20) (-30,40)\ncolor 16711935\nwidth 3\n}"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nflip_succ"), std::string::npos);
    EXPECT_NE(text.find("\npredVertical\nsuccVertical"), std::string::npos);
    std::size_t derivedBlock = text.find("Name \"Derived\"");
    ASSERT_NE(derivedBlock, std::string::npos);
    EXPECT_EQ(text.find("color", derivedBlock), std::string::npos) << "an inherited colour";

    NwObjFolder* read = load(file, false);
    ASSERT_NE(read, nullptr);
    auto* model = new NwObjFolder("Basis", false);
    model->adopt(read, false);
    auto* readA = static_cast<TestNode*>(child(read, "A"));
    auto* readB = static_cast<TestNode*>(child(read, "B"));
    auto* readC = static_cast<TestNode*>(child(read, "C"));
    ASSERT_TRUE(readA && readB && readC);
    EXPECT_EQ(names(readA->successors()), (std::vector<std::string>{"AB", "AC", "AC2"}));
    EXPECT_EQ(names(readA->predecessors()), (std::vector<std::string>{"Derived"}));
    EXPECT_EQ(names(readB->successors()), (std::vector<std::string>{"BC", "Derived"}));
    EXPECT_EQ(names(readC->predecessors()), (std::vector<std::string>{"AC", "BC", "AC2"}));
    for (NwArc* arc : readA->successors()) {
        EXPECT_EQ(arc->predNode(), readA);
        EXPECT_EQ(arc->drawPredNode(), readA);
        EXPECT_EQ(arc->succNode()->indexOfPredecessorArc(arc) != 0, true) << arc->getName();
    }
    auto* readAb = static_cast<NwArc*>(child(read, "AB"));
    auto* readDerived = static_cast<NwArc*>(child(read, "Derived"));
    EXPECT_EQ(readAb->succNode(), readB);
    EXPECT_EQ(readAb->color(), 0xFF00FFu);
    EXPECT_EQ(readAb->width(), 3);
    ASSERT_NE(readAb->cornerPoints(), nullptr);
    EXPECT_EQ(*readAb->cornerPoints(), (NwArc::CornerPoints{{10, 20}, {-30, 40}}));
    EXPECT_EQ(readDerived->origin(), readAb);
    EXPECT_EQ(readDerived->color(), 0xFF00FFu);
    EXPECT_EQ(readDerived->cornerPoints(), readAb->cornerPoints()) << "shared with the origin";
    EXPECT_EQ(readDerived->flags() & NwArc::ownAll, 0);

    KeywordTextFile again;
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    model->destroyNow();
}

TEST_F(NwArcTest, ColoursOfOldFilesWerePaletteIndexes) {
    struct Case {
        std::uint32_t stored;
        int version;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 0x805F6, 0x0000FF}, {1, 0x805F6, 0x00F500}, {2, 0x805F6, 0xFF0000},
        {3, 0x805F6, 0xFF00FF}, {4, 0x805F6, 0x00FFFF}, {5, 0x805F6, 0xFFFF00},
        {6, 0x805F6, 0x000000}, {7, 0x805F6, 7},        {3, 0x805F7, 3},
        {0, 0x90000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NwArc::colorOfOldFile(c.stored, c.version), c.expected)
            << c.stored << " in version " << std::hex << c.version;

    for (auto [version, expected] : {std::pair{"8.5.246", 0xFF00FFu}, std::pair{"8.5.247", 3u}}) {
        KeywordTextFile file;
        file.writeText(KeywordTextFile::header(version) +
                       "\narc {\nexit_no 2\ncolor 3\narc_coord (1,2) (3,4)\nflip_pred\n}\nnext");
        ObjFileReader& reader = file.read();
        reader.peekKeyword();
        reader.consumeKeyword();
        auto* arc = new NwArc(nullptr, NwObj::modeCopy);
        arc->readFrom(reader);
        EXPECT_STREQ(reader.peekKeyword(), "next") << "the block ends at its brace";
        EXPECT_EQ(arc->color(), expected) << version;
        EXPECT_EQ(arc->flags(), NwArc::ownColor | NwArc::ownCornerPoints | NwArc::flipPred);
        ASSERT_NE(arc->cornerPoints(), nullptr);
        EXPECT_EQ(arc->cornerPoints()->size(), 2u);
        arc->destroyNow();
    }
    EXPECT_NE(console.output.find("Keyword exit_no skipped."), std::string::npos)
        << "the exit number goes to the icon part, which does not know it";
}

TEST_F(NwArcTest, TwentyCornerPointsAreReadInOrder) {
    std::string line = "\narc {\narc_coord";
    NwArc::CornerPoints expected;
    for (int i = 0; i < 20; ++i) {
        line += " (" + std::to_string(i) + "," + std::to_string(-i * 7) + ")";
        expected.emplace_back(i, -i * 7);
    }
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("16.1.0") + line + "\n}");
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    auto* arc = new NwArc(nullptr, NwObj::modeCopy);
    arc->readFrom(reader);
    ASSERT_NE(arc->cornerPoints(), nullptr);
    EXPECT_EQ(*arc->cornerPoints(), expected);
    EXPECT_EQ(arc->memUsage() - NwArc(nullptr, NwObj::modeCopy).memUsage(), 8u * 20 + 4);
    arc->destroyNow();
}

// Load repair

TEST_F(NwArcTest, InvalidAndDuplicateConnectorsAreRemovedAfterLoading) {
    // Ends may be flipped at these nodes, so that the flipped connector is no twin.
    struct FlippedEnds {
        FlippedEnds() {
            ConnectionRules::join(&TestNode::myXQHRuntimeClass, ConnectionRules::twoWay);
        }
        ~FlippedEnds() { ConnectionRules::leave(&TestNode::myXQHRuntimeClass); }
    } flippedEnds;
    NwObjFolder* models = folder(root, "Models");
    TestNode* s = node(models, "S");
    TestNode* t = node(models, "T");
    TestNode* m = node(models, "M");
    node(models, "N");
    // An object that is no node: a folder.
    NwObjFolder* notANode = folder(models, "Sub");
    connect(models, "Good", s, t);
    connect(models, "ToFolder", s, t);
    connect(models, "ToNothing", s, t);
    connect(models, "Dup1", m, t);
    connect(models, "Dup2", m, t);
    connect(models, "Flipped", m, t)->setEndFlag(NwArc::flipSucc, true);
    NwArc* foreign = connect(models, "Foreign", m, s);

    KeywordTextFile file;
    int folderNumber = 0;
    int foreignNumber = 0;
    std::string text = file.write([&](ObjFileWriter& writer) {
        models->writeTo(writer);
        folderNumber = writer.objectNumber(notANode);
        foreignNumber = writer.objectNumber(foreign);
    });
    replaceValue(text, "ToFolder", "pred_node", hex(folderNumber));
    replaceValue(text, "ToFolder", "draw_pred_node", hex(folderNumber));
    replaceValue(text, "ToNothing", "succ_node", "7777");
    replaceValue(text, "ToNothing", "draw_succ_node", "7777");
    // N lists a connector that starts at M.
    std::size_t nName = text.find("Name \"N\"");
    text.insert(text.find('\n', nName), "\nsuc 1 " + hex(foreignNumber));
    KeywordTextFile damaged;
    damaged.writeText(KeywordTextFile::header("16.1.0") + text);

    console.output.clear();
    NwObjFolder* read = load(damaged, true);
    ASSERT_NE(read, nullptr);
    auto* model = new NwObjFolder("Basis", false);
    model->adopt(read, false);
    auto* readS = static_cast<TestNode*>(child(read, "S"));
    auto* readT = static_cast<TestNode*>(child(read, "T"));
    auto* readM = static_cast<TestNode*>(child(read, "M"));
    auto* readN = static_cast<TestNode*>(child(read, "N"));
    EXPECT_EQ(names(readS->successors()), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(names(readT->predecessors()), (std::vector<std::string>{"Good", "Dup2", "Flipped"}));
    EXPECT_EQ(names(readM->successors()), (std::vector<std::string>{"Dup2", "Flipped", "Foreign"}));
    EXPECT_TRUE(readN->successors().empty());
    EXPECT_EQ(child(read, "ToFolder"), nullptr);
    EXPECT_EQ(child(read, "ToNothing"), nullptr);
    EXPECT_EQ(child(read, "Dup1"), nullptr);
    EXPECT_EQ(static_cast<NwArc*>(child(read, "Foreign"))->predNode(), readM);

    // The connectors without both ends or with a twin go; the nodes report what they dropped
    // once the whole model is read, naming connectors that are gone by then.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "Deleting invalid connector .Models.ToFolder",
                  "Deleting invalid connector .Models.ToNothing",
                  "Duplicate connector from '.Models.M' to '.Models.T' deleted.",
                  "removed invalid successor connection ToFolder of node .Models.S",
                  "removed invalid predecessor connection ToNothing of node .Models.T",
                  "removed invalid successor connection Foreign of node .Models.N",
              }));
    model->destroyNow();
}

TEST_F(NwArcTest, AConnectorListedTwiceByANodeIsKeptOnce) {
    NwObjFolder* models = folder(root, "Models");
    TestNode* s = node(models, "S");
    TestNode* t = node(models, "T");
    NwArc* arc = connect(models, "Only", s, t);
    KeywordTextFile file;
    int number = 0;
    std::string text = file.write([&](ObjFileWriter& writer) {
        models->writeTo(writer);
        number = writer.objectNumber(arc);
    });
    replaceValue(text, "T", "pre", "2 " + hex(number) + " " + hex(number));
    KeywordTextFile damaged;
    damaged.writeText(KeywordTextFile::header("16.1.0") + text);
    NwObjFolder* read = load(damaged, true);
    ASSERT_NE(read, nullptr);
    auto* readT = static_cast<TestNode*>(child(read, "T"));
    EXPECT_EQ(names(readT->predecessors()), (std::vector<std::string>{"Only"}));
    // Deleting the connector must leave no entry behind in the node.
    child(read, "Only")->destroyNow();
    EXPECT_TRUE(readT->predecessors().empty());
    read->destroyNow();
}

// Copies

TEST_F(NwArcTest, ACopiedFolderJoinsItsCopiedNodes) {
    NwObjFolder* models = folder(root, "Models");
    TestNode* a = node(models, "A");
    TestNode* b = node(models, "B");
    NwArc* ab = connect(models, "AB", a, b);
    auto* copy = static_cast<NwObjFolder*>(NwObj::cloneAndRepair(models, NwObj::modeDuplicate));
    ASSERT_NE(copy, nullptr);
    auto* copyA = static_cast<TestNode*>(child(copy, "A"));
    auto* copyB = static_cast<TestNode*>(child(copy, "B"));
    auto* copyAb = static_cast<NwArc*>(child(copy, "AB"));
    ASSERT_TRUE(copyA && copyB && copyAb);
    EXPECT_EQ(copyAb->predNode(), copyA);
    EXPECT_EQ(copyAb->succNode(), copyB);
    EXPECT_EQ(copyAb->drawSuccNode(), copyB);
    EXPECT_EQ(names(copyA->successors()), (std::vector<std::string>{"AB"}));
    EXPECT_EQ(copyA->successors().at(0), copyAb);
    EXPECT_EQ(ab->predNode(), a) << "the original keeps its ends";
    EXPECT_EQ(a->successors().at(0), ab);
    copy->destroyNow();
    EXPECT_EQ(a->successors().count(), 1);
}

TEST_F(NwArcTest, CopyModesOwnOrShareTheDrawing) {
    auto* source = new NwArc(nullptr, NwObj::modeDerive);
    source->setCornerPoints({{1, 1}, {2, 2}});
    source->setColor(0x123456);
    auto* newClass = static_cast<NwArc*>(source->cloneObject(NwObj::modeNewClass));
    auto* shared = static_cast<NwArc*>(source->cloneObject(NwObj::modeDeriveClass));
    auto* duplicate = static_cast<NwArc*>(source->cloneObject(NwObj::modeDuplicate));
    EXPECT_EQ(newClass->flags() & NwArc::ownAll, NwArc::ownAll);
    EXPECT_NE(newClass->cornerPoints(), source->cornerPoints()) << "a private copy";
    EXPECT_EQ(*newClass->cornerPoints(), *source->cornerPoints());
    EXPECT_EQ(shared->flags() & NwArc::ownAll, 0);
    EXPECT_EQ(shared->cornerPoints(), source->cornerPoints());
    EXPECT_EQ(duplicate->flags() & NwArc::ownAll, source->flags() & NwArc::ownAll);

    newClass->setCornerPoints({{9, 9}});
    EXPECT_EQ(source->cornerPoints()->size(), 2u) << "the source keeps its corners";
    source->setColor(0x654321);
    EXPECT_EQ(shared->color(), 0x654321u) << "a derived connector follows its origin";
    EXPECT_EQ(newClass->color(), 0x123456u);
    // The shared array outlives the connector that made it.
    source->destroyNow(); // takes the derived connector along
    newClass->destroyNow();
    duplicate->destroyNow();
}

// Members

TEST_F(NwArcTest, MembersReadAndWriteTheConnector) {
    TestNode* a = new TestNode("A");
    root->adopt(a, false);
    TestNode* b = new TestNode("B");
    root->adopt(b, false);
    NwArc* arc = connect(root, "AB", a, b);

    auto read = [arc](const char* member) {
        auto request = std::make_unique<NwObjRequest>(member);
        EXPECT_TRUE(request->call(*arc)) << member;
        return request;
    };
    EXPECT_TRUE(NwObjRequest("Color").integer(0x1FF00FF).assign(*arc));
    EXPECT_EQ(arc->color(), 0xFF00FFu) << "only the lowest 24 bits";
    auto colour = read("Farbe");
    EXPECT_EQ(colour->result().getInteger(), 0xFF00FF);
    EXPECT_EQ(colour->ownership(), 1);
    EXPECT_TRUE(NwObjRequest("Width").integer(250).assign(*arc));
    EXPECT_EQ(arc->width(), NwArc::maxWidth);
    EXPECT_EQ(read("Breite")->result().getInteger(), NwArc::maxWidth);
    // Reals are held within the widths too, however far beyond them; NaN gives the thinnest.
    const struct {
        double written;
        std::int32_t width;
    } widths[] = {{7.9, 7},
                  {1e300, NwArc::maxWidth},
                  {HUGE_VAL, NwArc::maxWidth},
                  {-1e300, NwArc::minWidth},
                  {std::nan(""), NwArc::minWidth}};
    for (const auto& w : widths) {
        EXPECT_TRUE(NwObjRequest("Width").real(w.written).assign(*arc));
        EXPECT_EQ(arc->width(), w.width) << w.written;
    }
    // A colour no integer holds has no bits.
    EXPECT_TRUE(NwObjRequest("Color").real(1e300).assign(*arc));
    EXPECT_EQ(arc->color(), 0u);
    EXPECT_TRUE(NwObjRequest("Color").integer(0xFF00FF).assign(*arc));
    EXPECT_EQ(read("pred")->result().getObjectIfObject(), a);
    EXPECT_EQ(read("nf")->result().getObjectIfObject(), b);
    EXPECT_EQ(read("PredInterface")->result().getObjectIfObject(), a);
    EXPECT_EQ(read("succLane")->result().getObjectIfObject(), b);

    std::unique_ptr<MemberList> list = arc->memberTable();
    auto listed = [&list](const char* name) { return list->findByName(name) != nullptr; };
    EXPECT_TRUE(listed("Color"));
    EXPECT_FALSE(listed("XPos")) << "hidden";
    EXPECT_FALSE(listed("ConnectCtrl")) << "hidden";
    EXPECT_TRUE(listed("Name")) << "the icon part's rows follow";
    EXPECT_EQ(read("XPos")->result().getKind(), TransientObject::kindInteger)
        << "a hidden name is still answered by the icon part";

    ZYQ_TableString color("Color");
    ZYQ_TableString farbe("Farbe");
    EXPECT_FALSE(arc->canAddUserAttribute(color.getEntry()));
    EXPECT_FALSE(arc->canAddUserAttribute(farbe.getEntry()));
    EXPECT_EQ(arc->memberKind(color.getEntry()), memberNone) << "the kind query is the icon's";
    EXPECT_EQ(arc->memberId(color.getEntry()), 0);
}

} // namespace
