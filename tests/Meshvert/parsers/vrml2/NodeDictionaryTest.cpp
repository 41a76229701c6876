#include "Meshvert/parsers/vrml2/NodeDictionary.h"

#include "Meshvert/parsers/vrml2/CFloatListNode.h"
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/ScriptDefinition.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

// A node that tells when it is deleted.
class WatchedNode final : public CInstanceableNode {
public:
    explicit WatchedNode(int& deletions) : deletions_(deletions) {}
    ~WatchedNode() override { ++deletions_; }
    eNodeTypes nodeType() const override { return eSphere; }
    void reset() override {}
    void setField(std::string_view, std::string_view) override {}
    std::unique_ptr<CInstanceableNode> clone() const override {
        return std::make_unique<WatchedNode>(deletions_);
    }

private:
    int& deletions_;
};

TEST(NodeDictionary, ReplacesAnEntryOfTheSameNameInAnyCase) {
    int deletions = 0;
    NodeDictionary dictionary;
    ASSERT_TRUE(dictionary.insert("Wheel", std::make_unique<WatchedNode>(deletions), eSphere));
    auto second = std::make_unique<CCoordinateNode>();
    CNode* kept = second.get();
    ASSERT_TRUE(dictionary.insert("WHEEL", std::move(second), eCoordinate));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(dictionary.count(), 1u);
    const NodeDictionary::Entry* entry = dictionary.find("wheel");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->node(), kept);
    EXPECT_EQ(entry->type(), eCoordinate);
    EXPECT_EQ(entry->name(), "Wheel");
}

TEST(NodeDictionary, FindsNothingForANameNeverInserted) {
    NodeDictionary dictionary;
    dictionary.insert("a", std::string("1"), 55);
    EXPECT_EQ(dictionary.find("b"), nullptr);
}

TEST(NodeDictionary, DoublesItsCapacityAtTheEleventhEntry) {
    NodeDictionary dictionary;
    for (int i = 0; i < 10; ++i)
        dictionary.insert("n" + std::to_string(i), std::string(), 55);
    EXPECT_EQ(dictionary.capacity(), 10u);
    dictionary.insert("n10", std::string(), 55);
    EXPECT_EQ(dictionary.capacity(), 20u);
    EXPECT_EQ(dictionary.count(), 11u);
}

TEST(NodeDictionary, RefusesTypeNoneAndLeavesTheDataWithTheCaller) {
    int deletions = 0;
    NodeDictionary dictionary;
    NodeDictionary::Data data = std::make_unique<WatchedNode>(deletions);
    EXPECT_FALSE(dictionary.insert("x", std::move(data), eNoFieldPending));
    EXPECT_EQ(dictionary.count(), 0u);
    EXPECT_NE(std::get<std::unique_ptr<CNode>>(data), nullptr);
    EXPECT_EQ(deletions, 0);
}

TEST(NodeDictionary, DeletesItsNodesWhenDestroyed) {
    int deletions = 0;
    {
        NodeDictionary dictionary;
        dictionary.insert("a", std::make_unique<WatchedNode>(deletions), eSphere);
        dictionary.insert("b", std::make_unique<WatchedNode>(deletions), eSphere);
    }
    EXPECT_EQ(deletions, 2);
}

TEST(NodeDictionary, NamesTheNodeInsertedLast) {
    NodeDictionary dictionary;
    dictionary.insert("a", std::make_unique<CCoordinateNode>(), eCoordinate);
    dictionary.insert("f", std::monostate{}, eFontStyle);
    dictionary.nameLast("ignored");
    dictionary.insert("a", std::make_unique<CCoordinateNode>(), eCoordinate);
    dictionary.nameLast("Points");
    EXPECT_EQ(dictionary.find("a")->node()->name(), "Points");
}

TEST(NodeDictionary, CutsLongNames) {
    NodeDictionary dictionary;
    const std::string name(300, 'n');
    dictionary.insert(name, std::string("v"), 70);
    EXPECT_EQ(dictionary.find(name)->name().size(), 255u);
}

TEST(NodeDictionary, AssignsACopyOfATextDictionary) {
    NodeDictionary source;
    for (int i = 0; i < 11; ++i)
        source.insert("f" + std::to_string(i), std::to_string(i), 55);
    NodeDictionary copy;
    copy.insert("old", std::string("x"), 55);
    copy.assign(source);
    EXPECT_EQ(copy.find("old"), nullptr);
    EXPECT_EQ(copy.count(), 11u);
    EXPECT_EQ(copy.capacity(), 20u);
    EXPECT_EQ(*copy.find("f3")->text(), "3");
    EXPECT_NE(copy.find("f3")->text(), source.find("f3")->text());
}

TEST(ProtoDefinition, GrowsItsBodyByDoubling) {
    ProtoDefinition proto;
    for (int i = 0; i < 512; ++i)
        proto.body().append('x');
    EXPECT_EQ(proto.body().capacity(), 512u);
    proto.body().append('y');
    EXPECT_EQ(proto.body().capacity(), 1024u);
    EXPECT_EQ(proto.body().length(), 513u);
}

TEST(ProtoDefinition, CopiesItsInterfaceAndBody) {
    ProtoDefinition proto;
    proto.flag = true;
    proto.interface().insert("radius", std::string("0.5"), 55);
    for (char c : std::string("Sphere { }"))
        proto.body().append(c);
    const ProtoDefinition instance(proto);
    EXPECT_TRUE(instance.flag);
    EXPECT_EQ(*instance.interface().find("RADIUS")->text(), "0.5");
    EXPECT_EQ(instance.body().text(), "Sphere { }");
    proto.interface().insert("radius", std::string("1"), 55);
    EXPECT_EQ(*instance.interface().find("radius")->text(), "0.5");
}

TEST(ScriptDefinition, KeepsItsFields) {
    NodeDictionary scripts;
    auto script = std::make_unique<ScriptDefinition>();
    script->fields().insert("speed", std::string("2"), 55);
    scripts.insert("ThisScript", std::move(script), eScriptDefinition);
    EXPECT_EQ(*scripts.find("thisscript")->script()->fields().find("speed")->text(), "2");
    EXPECT_EQ(scripts.find("thisscript")->proto(), nullptr);
}

} // namespace
} // namespace meshvert
