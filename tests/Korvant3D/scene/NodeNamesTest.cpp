#include "Korvant3D/scene/NodeNames.h"

#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtProperty.h"
#include "tests/Korvant3D/scene/NamedGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NodeNames, NamesAreSetReadAndRemoved) {
    JtRef<JtGroup> node(new JtGroup);
    EXPECT_TRUE(getJtNodeName(*node).isEmpty());
    setJtNodeName(*node, JtString(u"Förderband"));
    EXPECT_EQ(getJtNodeName(*node), JtString(u"Förderband"));
    EXPECT_EQ(getJtNodeNameUtf8(*node), "F\xC3\xB6rderband");
    setJtNodeName(*node, JtString());
    EXPECT_EQ(node->propValue(Jt::jtPropName().get()), nullptr);
    EXPECT_TRUE(getJtNodeName(*node).isEmpty());
    EXPECT_EQ(getJtNodeNameUtf8(*node), "");
}

TEST(NodeNames, ChildrenAreFoundByNameWithCaseFolded) {
    JtRef<JtGroup> parent(new JtGroup);
    parent->appendChild(namedGroup("display"));
    parent->appendChild(namedGroup("Frame"));
    parent->appendChild(namedGroup("frame"));
    parent->appendChild(namedGroup("display"));
    parent->appendChild(namedGroup("Display"));
    EXPECT_EQ(findChildByName(*parent, "FRAME"), 1);
    EXPECT_EQ(findChildByName(*parent, "missing"), -1);
    EXPECT_EQ(findChildByName(*parent, nullptr), -1);
    EXPECT_EQ(findLastDisplayChild(*parent), 3) << "the exact name only";
    EXPECT_EQ(findLastDisplayChild(*namedGroup("leaf")), -1);
}

TEST(NodeNames, VisitingStopsAtObjectAndContentNodes) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<KvObject> object(new KvObject);
    JtRef<KvContent> content(new KvContent);
    JtRef<JtGroup> below(new JtGroup);
    root->appendChild(object);
    root->appendChild(content);
    object->appendChild(below);
    std::vector<JtNode*> seen;
    const auto record = [&](JtNode& node) {
        seen.push_back(&node);
        return true;
    };
    EXPECT_TRUE(visitSceneTree(*object, record, false));
    EXPECT_TRUE(seen.empty()) << "an object node calls nothing";
    EXPECT_TRUE(visitSceneTree(*root, record, false));
    EXPECT_EQ(seen, std::vector<JtNode*>{root.get()});
    seen.clear();
    EXPECT_TRUE(visitSceneTree(*root, record, true));
    EXPECT_EQ(seen, (std::vector<JtNode*>{root.get(), object.get(), below.get(), content.get()}));
}

TEST(NodeNames, AFalseChildFailsTheVisitButItsSiblingsAreVisited) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> refusing = namedGroup("no");
    refusing->appendChild(namedGroup("hidden"));
    root->appendChild(refusing);
    root->appendChild(namedGroup("after"));
    std::vector<std::string> seen;
    EXPECT_FALSE(visitSceneTree(
        *root,
        [&](JtNode& node) {
            seen.push_back(getJtNodeNameUtf8(node));
            return getJtNodeNameUtf8(node) != "no";
        },
        false));
    EXPECT_EQ(seen, (std::vector<std::string>{"", "no", "after"}));
}

} // namespace
