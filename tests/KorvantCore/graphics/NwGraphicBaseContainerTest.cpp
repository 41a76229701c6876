/*
 * Exercises a group as a tree that owns a list of elements and a list of child groups: copying,
 * moving, scaling, removing layers, unlinking, and the way to text and back. Most tests build a
 * tree, change it, and then compare the rectangles, layers or counts found by walking the lists.
 * The file tests pass the tree through a KeywordTextFile and also look at the console output,
 * where notes about skipped keywords appear.
 */
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"

#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Group = NwGraphicBaseContainer;

// The new line has width 1 and belongs to the caller until appendElement takes it over.
std::unique_ptr<NwGraphicBase> line(std::int32_t layer, std::int32_t x1, std::int32_t y1,
                                    std::int32_t x2, std::int32_t y2) {
    auto made = std::make_unique<NwLineGraphic>(x1, y1, x2, y2, 1);
    made->setLayer(layer);
    return made;
}

// Lists the group's direct elements, not those of child groups. The pointers are borrowed and
// become invalid once the group drops the element or is destroyed.
std::vector<const NwGraphicBase*> elementsOf(const Group& group) {
    std::vector<const NwGraphicBase*> elements;
    for (const NwGraphicBase* element = group.firstElement(); element; element = element->next())
        elements.push_back(element);
    return elements;
}

std::vector<const Group*> groupsOf(const Group& group) {
    std::vector<const Group*> groups;
    for (const Group* child = group.firstGroup(); child; child = child->next())
        groups.push_back(child);
    return groups;
}

// Two elements and a group of one element, each of a different kind where it matters.
std::unique_ptr<Group> sample() {
    auto root = std::make_unique<Group>();
    root->appendElement(line(0, 1, 2, 30, 40));
    auto text = std::make_unique<NwTextGraphic>(5, 6, 9, u"Hall 3\r\nWest");
    text->setColor(0x0000FF);
    text->setLayer(-1);
    root->appendElement(std::move(text));
    auto group = std::make_unique<Group>();
    // Position and size, not two corners: 10 + 100 and 20 + 50 give the rectangle {10, 20, 110,
    // 70}. The last value, -1, makes it filled.
    auto rect = std::make_unique<NwRectGraphic>(10, 20, 100, 50, -1);
    rect->setGradient(2);
    group->appendElement(std::move(rect));
    root->appendGroup(std::move(group));
    return root;
}

// Returns the text as well as leaving it in the file, so that a test can compare it and then read
// the same file back.
std::string written(KeywordTextFile& file, const Group& group) {
    return file.write([&](ObjFileWriter& writer) { group.writeTo(writer); });
}

class GraphicsFileTest : public BoxesOff {};

TEST(NwGraphicBaseContainerTest, ACopyHoldsItsOwnElementsInTheSameOrder) {
    std::unique_ptr<Group> source = sample();
    auto copy = std::make_unique<Group>(*source);
    std::vector<const NwGraphicBase*> copied = elementsOf(*copy);
    std::vector<const NwGraphicBase*> original = elementsOf(*source);
    ASSERT_EQ(copied.size(), 2u);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // Different addresses with equal kind and rectangle: the copy has made its own elements
        // instead of pointing at those of the source.
        EXPECT_NE(copied[i], original[i]);
        EXPECT_EQ(copied[i]->kind(), original[i]->kind());
        EXPECT_EQ(copied[i]->getRect(), original[i]->getRect());
    }
    ASSERT_EQ(groupsOf(*copy).size(), 1u);
    EXPECT_EQ(elementsOf(*copy->firstGroup()).size(), 1u);
    // The cast relies on sample() appending the text second.
    EXPECT_EQ(static_cast<const NwTextGraphic*>(copied[1])->text(), u"Hall 3\r\nWest");

    // The copy goes first on purpose. If the two shared an element or a child group, the source
    // would now be holding freed memory.
    copy.reset();
    EXPECT_EQ(elementsOf(*source).size(), 2u);
    EXPECT_EQ(elementsOf(*source->firstGroup()).size(), 1u);
    EXPECT_EQ(source->firstGroup()->firstElement()->getRect(), (GraphicRect{10, 20, 110, 70}));
}

TEST(NwGraphicBaseContainerTest, MovingAndScalingReachEveryElementRoundedAwayFromZero) {
    std::unique_ptr<Group> group = sample();
    // The line from (1, 2) to (30, 40) becomes (11, 0) to (40, 38). The rectangle in the child
    // group has to move by the same amount, since a group has no offset of its own that getRect
    // could leave out.
    group->moveBy(10, -2);
    EXPECT_EQ(group->firstElement()->getRect(), (GraphicRect{11, 0, 40, 38}));
    EXPECT_EQ(group->firstGroup()->firstElement()->getRect(), (GraphicRect{20, 18, 120, 68}));
    // About (0, 0) by 2: 11 / 2 = 5.5 goes to 6, 0 stays, 40 / 2 = 20, 38 / 2 = 19.
    group->scaleAbout(2.0, 0, 0);
    EXPECT_EQ(group->firstElement()->getRect(), (GraphicRect{6, 0, 20, 19}));
    EXPECT_EQ(group->firstGroup()->firstElement()->getRect(), (GraphicRect{10, 9, 60, 34}));
    // About (31, 0): (10 - 31) / 2 = -10.5 goes to -11, so 20.
    group->firstGroup()->scaleAbout(2.0, 31, 0);
    EXPECT_EQ(group->firstGroup()->firstElement()->getRect().left, 20);
}

TEST(NwGraphicBaseContainerTest, RemovingALayerDropsGroupsLeftEmptyButKeepsTheRoot) {
    auto root = std::make_unique<Group>();
    auto group = std::make_unique<Group>();
    group->appendElement(line(3, 0, 0, 1, 1));
    group->appendElement(line(3, 2, 2, 3, 3));
    root->appendGroup(std::move(group));
    root->appendElement(line(3, 0, 0, 5, 5));
    root->appendElement(line(1, 0, 0, 6, 6));
    // This line is the last in the list and gets removed, so the list's end has to go back to the
    // line on layer 1. Otherwise the later append would hang the new element on a freed one.
    root->appendElement(line(3, 0, 0, 7, 7));

    root->removeLayer(3);
    ASSERT_EQ(elementsOf(*root).size(), 1u);
    EXPECT_EQ(root->firstElement()->layer(), 1);
    // Both elements of the child group were on layer 3, so the group itself is gone too.
    EXPECT_EQ(root->firstGroup(), nullptr);
    // The list still appends at its end after the last element was removed.
    root->appendElement(line(2, 0, 0, 8, 8));
    EXPECT_EQ(elementsOf(*root).back()->layer(), 2);

    root->removeLayer(1);
    root->removeLayer(2);
    // The root stays usable with nothing in it, and its bounding rectangle is then a default one.
    EXPECT_TRUE(root->isEmpty());
    EXPECT_EQ(root->boundingRect(), GraphicRect{});
}

TEST(NwGraphicBaseContainerTest, TheBoundingRectangleCoversElementsAndGroups) {
    std::unique_ptr<Group> group = sample();
    // The line's points come reversed; the text has no measured extent yet.
    group->appendElement(line(0, 50, 60, -4, 3));
    // Each side comes from a different place: left -4 from the reversed line, top 2 from the
    // sample's line, right 110 and bottom 70 from the rectangle in the child group.
    EXPECT_EQ(group->boundingRect(), (GraphicRect{-4, 2, 110, 70}));
    const auto* text = static_cast<const NwTextGraphic*>(elementsOf(*group)[1]);
    // Each of the two groups counts 48, each of the two lines and the rectangle 56, and the text
    // 64 plus its string's capacity. Capacity is not length, so it is asked from the element
    // instead of being written as a number.
    EXPECT_EQ(group->memUsage(), 48u + 56 + 64 + text->text().capacity() + 56 + 48 + 56);
}

TEST_F(GraphicsFileTest, AWrittenGroupReadsBackToTheSameText) {
    std::unique_ptr<Group> group = sample();
    auto arc = std::make_unique<NwArcGraphic>(1, 2, 3, 4, 2);
    arc->setArcPoints(5, 6, 7, 8);
    auto nested = std::make_unique<Group>();
    nested->appendElement(std::move(arc));
    auto inner = std::make_unique<Group>();
    inner->appendElement(line(-2, 9, 9, 10, 10));
    nested->appendGroup(std::move(inner));
    group->appendGroup(std::move(nested));

    KeywordTextFile file;
    std::string text = written(file, *group);
    // After three leading values come the box 1 2 3 4, the arc points 5 6 7 8 and the width 2.
    EXPECT_NE(text.find("\nA 0 0 0 1 2 3 4 5 6 7 8 2"), std::string::npos) << text;
    // A rectangle is written as position and size, then width -1 and gradient 2; the corners 110
    // and 70 that getRect gives do not appear.
    EXPECT_NE(text.find("\nR 0 0 0 10 20 100 50 -1 2"), std::string::npos) << text;

    std::unique_ptr<Group> read = Group::readGraphicObjects(file.read());
    ASSERT_NE(read, nullptr);
    KeywordTextFile again;
    // Comparing the second text with the first covers the nested groups and every written value at
    // once, without a comparison for each field.
    EXPECT_EQ(written(again, *read), text);
    EXPECT_EQ(console.output, "");
}

TEST_F(GraphicsFileTest, OldFilesWithoutPenStylePlaceEveryValue) {
    KeywordTextFile file;
    // The L record has eight values here: layer 1, colour 255, the points 1 2 3 4, width 5 and
    // arrow 1. Were a pen style expected after the colour, each later value would land one place
    // off.
    file.writeText(KeywordTextFile::header("10.3.0") +
                   "\nGraphicObjects {\nL 1 255 1 2 3 4 5 1\nT -1 0 7 8 0 12\n}");
    std::unique_ptr<Group> read = Group::readGraphicObjects(file.read());
    ASSERT_NE(read, nullptr);
    std::vector<const NwGraphicBase*> elements = elementsOf(*read);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->layer(), 1);
    EXPECT_EQ(elements[0]->color(), 255u);
    // The record has no pen style, so it must come out as 0 instead of taking the 1 that follows
    // the colour.
    EXPECT_EQ(elements[0]->penStyle(), 0);
    EXPECT_EQ(elements[0]->getRect(), (GraphicRect{1, 2, 3, 4}));
    EXPECT_EQ(elements[0]->getWidth(), 5);
    EXPECT_EQ(static_cast<const NwLineGraphic*>(elements[0])->arrow(), 1);
    EXPECT_EQ(static_cast<const NwTextGraphic*>(elements[1])->size(), 12);
}

TEST_F(GraphicsFileTest, DamagedBlocksAreReadWithoutLosingTheRest) {
    std::string nested;
    // Each block opens inside the one before, so the reader has to cope with 5000 levels of depth,
    // and the same number of closing braces brings it back to the outer group.
    for (int i = 0; i < 5000; ++i)
        nested += "GraphicObjects {\n";
    for (int i = 0; i < 5000; ++i)
        nested += "}\n";
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("16.1.0") +
                   "\nGraphicObjects {\nQ 1 2 3\nL 0 0 0 1 1 2 " + "2 1 0\n" + nested +
                   "}\nafter 1");
    ObjFileReader& reader = file.read();
    std::unique_ptr<Group> read = Group::readGraphicObjects(reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(elementsOf(*read).size(), 1u);
    const std::size_t note = console.output.find("Keyword Q skipped.");
    ASSERT_NE(note, std::string::npos);
    // Searching again from just behind the first match shows that there is no second note.
    EXPECT_EQ(console.output.find("Keyword Q skipped.", note + 1), std::string::npos)
        << "skipped once";
    // Reading ends right behind the outer group's own closing brace, so whoever reads next finds
    // the following keyword.
    EXPECT_STREQ(reader.peekKeyword(), "after");
}

TEST_F(GraphicsFileTest, AnotherKeywordIsNoGroup) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("16.1.0") + "\nzoom 2\n");
    ObjFileReader& reader = file.read();
    // A null result consumes nothing: the keyword is still there for another reader to handle.
    EXPECT_EQ(Group::readGraphicObjects(reader), nullptr);
    EXPECT_STREQ(reader.peekKeyword(), "zoom");
}

} // namespace

namespace {

TEST(NwGraphicBaseEditingTest, SetRectTakesTheCornersAsEachKindKeepsThem) {
    NwLineGraphic lineElement(0, 0, 0, 0, 1);
    lineElement.setRect({50, 40, 10, 20});
    EXPECT_EQ(lineElement.getRect(), (GraphicRect{50, 40, 10, 20})) << "a line's points as given";
    NwRectGraphic rect(0, 0, 0, 0, 1);
    rect.setRect({50, 40, 10, 20});
    EXPECT_EQ(rect.getRect(), (GraphicRect{10, 20, 50, 40})) << "a box normalised";
    NwArcGraphic arc(0, 0, 0, 0, 1);
    arc.setRect({50, 10, 10, 40});
    EXPECT_EQ(arc.getRect(), (GraphicRect{10, 10, 50, 40}));
    NwTextGraphic text(5, 5, 8, u"a");
    // A text never drawn has an extent of 0 by 0. This rectangle is 20 by 20, which would be a
    // resize, so it is ignored; the next one is 0 by 0 and therefore counts as a move.
    text.setRect({20, 20, 40, 40});
    EXPECT_EQ(text.getRect(), (GraphicRect{5, 5, 5, 5})) << "a text is not resized";
    text.setRect({20, 30, 20, 30});
    EXPECT_EQ(text.getRect(), (GraphicRect{20, 30, 20, 30})) << "but moved at its extent";
}

// Unlike in scaleAbout, the factors multiply here. The 20 by 10 box grows to 40 by 30 with factors
// 2 and 3: held at left and top, {10, 10} stays and the far corner goes to {50, 40}; held at right
// and bottom, {30, 20} stays and the near corner goes to {-10, -10}.
TEST(NwGraphicBaseEditingTest, ScaleAnchoredKeepsTheAnchoredEdges) {
    struct Case {
        GraphicRect start;
        bool anchorLeft;
        bool anchorTop;
        GraphicRect expected;
    };
    const Case cases[] = {
        {{10, 10, 30, 20}, true, true, {10, 10, 50, 40}},
        {{10, 10, 30, 20}, false, false, {-10, -10, 30, 20}},
        // A line running backwards keeps its second point's edge with anchorLeft.
        {{30, 20, 10, 10}, true, true, {50, 40, 10, 10}},
        {{30, 20, 10, 10}, false, false, {30, 20, -10, -10}},
    };
    for (const Case& c : cases) {
        NwLineGraphic element(0, 0, 0, 0, 1);
        element.setRect(c.start);
        element.scaleAnchored(c.anchorLeft, c.anchorTop, 2.0, 3.0);
        EXPECT_EQ(element.getRect(), c.expected) << c.anchorLeft << c.start.left;
    }
}

TEST(NwGraphicBaseEditingTest, AGroupScalesAboutItsBoundingRectangle) {
    Group group;
    group.appendElement(std::make_unique<NwRectGraphic>(100, 100, 20, 20, 0));
    group.appendElement(std::make_unique<NwRectGraphic>(140, 100, 20, 20, 0));
    // The group's box {100, 100, 160, 120} is held at right 160 and bottom 120. The first
    // rectangle's left edge, 60 away, goes to 160 - 120 = 40, and its right edge, 40 away, to 160
    // - 80 = 80. Had each element been scaled about its own box, the gap of 20 between them would
    // not have doubled.
    group.scaleAnchored(false, false, 2.0, 2.0);
    const std::vector<const NwGraphicBase*> elements = elementsOf(group);
    EXPECT_EQ(elements[0]->getRect(), (GraphicRect{40, 80, 80, 120}));
    EXPECT_EQ(elements[1]->getRect(), (GraphicRect{120, 80, 160, 120}));
    EXPECT_EQ(group.boundingRect(), (GraphicRect{40, 80, 160, 120}));
}

TEST(NwGraphicBaseEditingTest, UnlinkingKeepsTheListWholeAndAppendable) {
    Group group;
    group.appendElement(line(0, 1, 1, 2, 2));
    group.appendElement(line(1, 1, 1, 2, 2));
    NwGraphicBase* last = group.firstElement()->next();
    std::unique_ptr<NwGraphicBase> taken = group.unlinkElement(last);
    ASSERT_EQ(taken.get(), last);
    EXPECT_EQ(taken->next(), nullptr);
    // The pointer is still valid, because taken owns the element, but the group must find that it
    // is not in its list.
    EXPECT_EQ(group.unlinkElement(last), nullptr) << "no longer in the list";
    group.appendElement(std::move(taken));
    EXPECT_EQ(elementsOf(group).size(), 2u) << "the last element's place was given up";
    auto child = std::make_unique<Group>();
    Group* inner = child.get();
    group.appendGroup(std::move(child));
    // The returned owner is dropped at once, which destroys the group, so inner must not be used
    // after this line.
    EXPECT_NE(group.unlinkGroup(inner), nullptr);
    EXPECT_EQ(group.firstGroup(), nullptr);
}

TEST(NwGraphicBaseEditingTest, TheFirstLayerIsFoundThroughTheFirstChildGroups) {
    Group group;
    auto child = std::make_unique<Group>();
    auto grandchild = std::make_unique<Group>();
    grandchild->appendElement(line(-4, 0, 0, 1, 1));
    child->appendGroup(std::move(grandchild));
    group.appendGroup(std::move(child));
    group.appendElement(line(7, 0, 0, 1, 1));
    EXPECT_EQ(group.firstLayer(), 7) << "the group's own element first";
    Group nested;
    // A copy of the child, whose only element lies one level further down: the search has to pass
    // through two groups that have no elements.
    nested.appendGroup(std::make_unique<Group>(*group.firstGroup()));
    EXPECT_EQ(nested.firstLayer(), -4);
    // The layer has to reach the deepest line, as nested has no element of its own that could
    // answer 2.
    nested.setLayer(2);
    EXPECT_EQ(nested.firstLayer(), 2);
}

} // namespace
