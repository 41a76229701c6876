/*
 * Checks that list-valued attributes keep their entries when written as text, read back and
 * edited. The round-trip tests send a value through writeReadWrite and compare the two texts;
 * tests of older or damaged texts hand a literal to readValueText, which also takes the version
 * the text claims. Animation lists are tested further through GraphObject, where an heir shares
 * its class's list until it changes it, and through prepared AnimationData objects that have to
 * follow changes of that list. Extrusion entries and arm paths are also tested as plain values,
 * without an attribute around them.
 */
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/AttrIndexedVector.h"
#include "Korvant3D/model/AttrIndexedVectors.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ValueText.h"
#include "tests/Korvant3D/model/ValueTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Null and zero stand for all constructor arguments, so a test can use the attribute without
// creating a GraphObject.
template <class Kind> std::unique_ptr<Kind> freshAttribute() {
    return std::make_unique<Kind>(nullptr, 0, nullptr, 0);
}

// The value written, read into a fresh attribute and written again: both texts.
template <class Kind>
std::pair<std::string, std::string> writeReadWrite(const Kind& attribute, Kind& readBack) {
    // One file object serves both writes. The first text is kept in a string of its own, and the
    // reader is no longer used once the second write starts.
    ValueTextFile file;
    const std::string first = file.write([&](ObjFileWriter& w) { attribute.write(w); });
    ObjFileReader& reader = file.atValue();
    EXPECT_TRUE(readBack.read(reader)) << first;
    // A true result from read is not enough: the reader must also have stopped where the value
    // ends, or whatever follows in a real file would be misread.
    EXPECT_TRUE(ValueTextFile::atNext(reader)) << first;
    // Braced initialisers are evaluated from left to right, so the first text is copied before the
    // second write runs.
    return {first, file.write([&](ObjFileWriter& w) { readBack.write(w); })};
}

// A value text of its own read into a fresh attribute, in a text of the 3D data version.
template <class Kind>
std::unique_ptr<Kind> readValueText(const std::string& text, const std::string& common = "",
                                    bool complete = true) {
    // The version text goes in together with the value, because it decides which older layout the
    // attribute's read expects.
    ValueTextFile file;
    file.writeValue(text, common);
    auto attribute = freshAttribute<Kind>();
    ObjFileReader& reader = file.atValue();
    EXPECT_EQ(attribute->read(reader), complete) << text;
    // The end position is checked for complete reads only, as a failed read may stop anywhere. The
    // attribute is returned in both cases, so a caller can inspect what a failed read left behind.
    if (complete) {
        EXPECT_TRUE(ValueTextFile::atNext(reader)) << text;
    }
    return attribute;
}

// Two anchors of eight numbers. Their first three numbers are (0, 0, 0) and (4, 0, 0), 4 apart,
// which is the total length expected wherever this list is prepared.
const std::vector<std::vector<double>> lineAnchors = {{0, 0, 0, 0, 0, 0, -1, 2.5},
                                                      {4, 0, 0, 1.5, 0, 0, -1, -1}};

// addAnimation returns the index of the new entry, or -1 when the name is taken in any spelling of
// upper and lower case. Removing an entry moves the later ones down, so an index must not be kept
// across a removal.
TEST(AnimationList, NamesCompareWithoutCaseAndStayUnique) {
    auto animations = freshAttribute<AttrIndexedAnimations>();
    EXPECT_EQ(animations->addAnimation("Enter", lineAnchors), 0);
    EXPECT_EQ(animations->addAnimation("Leave", {{1, 2, 3, 4}}), 1);
    EXPECT_EQ(animations->addAnimation("ENTER", {}), -1);
    EXPECT_EQ(animations->animationIndex("enter"), 0);
    // A null name is a permitted question and gets the same -1 as an unknown one.
    EXPECT_EQ(animations->animationIndex(nullptr), -1);
    EXPECT_EQ(animations->animationIndex("Other"), -1);
    ASSERT_NE(animations->getAnimation("LEAVE"), nullptr);
    EXPECT_EQ(animations->getAnimation("LEAVE")->points.front().size(), 4u);
    animations->removeAnimationAt(0);
    EXPECT_EQ(animations->animationIndex("Enter"), -1);
    EXPECT_EQ(animations->animationIndex("Leave"), 0);
    // Index 5 is past the end of a list of one and is ignored. Two additions, one refused
    // duplicate and one real removal leave the single entry counted next.
    animations->removeAnimationAt(5);
    EXPECT_EQ(animations->value().size(), 1u);
}

TEST(AnimationList, AnAnimationAddedToAnHeirLeavesTheClassListAlone) {
    GraphObject* cls = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* heir = GraphObject::createGraphObject(nullptr, cls, 0);
    // The cast is unchecked and relies on the object holding an AttrIndexedAnimations under this
    // attribute number.
    auto& own =
        *static_cast<AttrIndexedAnimations*>(cls->attribute(GraphObject::muAniPathsAttribute));
    auto& inherited =
        *static_cast<AttrIndexedAnimations*>(heir->attribute(GraphObject::muAniPathsAttribute));
    own.addAnimation("Enter", lineAnchors);
    // The class list was changed after the heir was created, and the heir still shares it. Without
    // this check the counts below would say nothing about the moment the two lists part.
    ASSERT_TRUE(inherited.sharesValueWith(own));
    // Index 1 shows that the heir starts its own list from a copy of the inherited one: "Enter"
    // stays at 0, and only the heir goes from one entry to two.
    EXPECT_EQ(inherited.addAnimation("Leave", lineAnchors), 1);
    EXPECT_EQ(own.value().size(), 1u);
    EXPECT_EQ(inherited.value().size(), 2u);
    // The heir is deleted before the class it derives from.
    heir->deleteObject();
    cls->deleteObject();
}

// findAnimationData only looks for a prepared object, while getAnimationData makes one when the
// list has the name. syncAnimationData brings the prepared objects in line with the list and tells
// whether anything had to change.
TEST(AnimationList, PreparedAnimationsReadTheirPointsFromTheList) {
    auto animations = freshAttribute<AttrIndexedAnimations>();
    animations->addAnimation("Enter", lineAnchors);
    EXPECT_EQ(animations->findAnimationData("Enter"), nullptr) << "made on demand";
    AnimationData* enter = animations->getAnimationData("ENTER");
    ASSERT_NE(enter, nullptr);
    // The prepared object carries the spelling stored in the list, not the one it was asked for
    // with.
    EXPECT_EQ(enter->name(), "Enter");
    EXPECT_EQ(enter->totalLength(), 4);
    EXPECT_EQ(animations->getAnimationData("enter"), enter) << "the same one while it lasts";
    EXPECT_FALSE(animations->syncAnimationData());

    // After both calls the list again has one entry, just as when "Enter" was prepared. A
    // comparison by length alone would therefore miss the change; sync has to look at the names.
    animations->addAnimation("Leave", {{1, 2, 3, 4}});
    animations->removeAnimationAt(0);
    EXPECT_TRUE(animations->syncAnimationData());
    EXPECT_EQ(animations->findAnimationData("Enter"), nullptr);
    // "Leave" was never requested, so finding it shows that sync also prepares entries that are
    // new in the list.
    ASSERT_NE(animations->findAnimationData("Leave"), nullptr);
    EXPECT_EQ(animations->getAnimationData("Other"), nullptr);
}

// No explicit sync is called here: getAnimationData itself has to notice that the list holds other
// names, although it had one entry before the rename and still has one after the replacement.
TEST(AnimationList, PreparedAnimationsFollowANewNameInAListOfTheSameLength) {
    GraphObject* cls = GraphObject::createGraphObject(nullptr, nullptr, 4);
    AttrIndexedAnimations* own = cls->getAnimationsAttribute(0);
    ASSERT_TRUE(cls->createAnimation(0, 0, "Line"));
    ASSERT_NE(own->getAnimationData("Line"), nullptr);

    ASSERT_TRUE(cls->renameAnimation(0, "Line", "Belt"));
    EXPECT_EQ(own->getAnimationData("Line"), nullptr) << "the old name is gone";
    AnimationData* belt = own->getAnimationData("Belt");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->name(), "Belt");

    // Replacing the whole list drops "Belt" in the same way, and "track" finds the new entry
    // despite its lower case.
    own->setAnimations({{"Track", lineAnchors}});
    EXPECT_EQ(own->getAnimationData("Belt"), nullptr);
    AnimationData* track = own->getAnimationData("track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->totalLength(), 4);
    cls->deleteObject();
}

TEST(AnimationList, ObjectsMakeAndRenameAnimationsOfTheirMUPaths) {
    GraphObject* cls = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* heir = GraphObject::createGraphObject(nullptr, cls, 0);
    AttrIndexedAnimations* own = cls->getAnimationsAttribute(0);
    // Number 0 selects the list of unit paths on this object. Numbers without a list, below or
    // above, give null instead of a wrong attribute.
    ASSERT_EQ(own, cls->attribute(GraphObject::muAniPathsAttribute));
    EXPECT_EQ(cls->getAnimationsAttribute(1), nullptr);
    EXPECT_EQ(cls->getAnimationsAttribute(-1), nullptr);
    // The form decides which points a new animation starts with: one row of eight numbers for 0,
    // five for 1, four for 2, and no points for 7.
    const struct {
        int form;
        const char* name;
        std::vector<std::vector<double>> points;
    } forms[] = {
        {0, "Line", {{0, 0, 0, 0, 0, 0, -1, -99.99}}},
        {1, "Curve", {{0, 0, 0, 0, -99.99}}},
        {2, "Spline", {{0, 0, 0, -99.99}}},
        {7, "Empty", {}},
    };
    for (const auto& f : forms) {
        ASSERT_TRUE(cls->createAnimation(0, f.form, f.name)) << f.name;
        EXPECT_EQ(own->getAnimation(f.name)->points, f.points) << f.name;
    }
    // Creation is refused for a taken name, for a number without a list and for a null name. None
    // of these adds an entry, which the later count of 4 confirms.
    EXPECT_FALSE(cls->createAnimation(0, 0, "line")) << "the name is taken";
    EXPECT_FALSE(cls->createAnimation(1, 0, "Other")) << "no list of the kind";
    EXPECT_FALSE(cls->createAnimation(0, 0, nullptr));

    // "SPLINE" collides with the existing "Spline", so "Line" keeps its name. A missing source
    // name also fails.
    EXPECT_FALSE(cls->renameAnimation(0, "Line", "SPLINE"));
    EXPECT_FALSE(cls->renameAnimation(0, "Missing", "New"));
    // The source name is found without regard to case, and the renamed entry keeps its index 0.
    ASSERT_TRUE(cls->renameAnimation(0, "line", "Belt"));
    EXPECT_EQ(own->animationIndex("Line"), -1);
    EXPECT_EQ(own->animationIndex("Belt"), 0);

    // The animation still has its single starting point, so there is no distance to cover and the
    // length is 0.
    AnimationData* belt = own->getAnimationData("Belt");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->totalLength(), 0);
    // The list is copied, edited and set as a whole. Because the name "Belt" stays, the prepared
    // object must survive at the same address, so pointers to it remain valid, while its length
    // goes from 0 to 4.
    std::vector<NamedPointList> changed = own->value();
    changed[0].points = lineAnchors;
    own->setAnimations(changed);
    EXPECT_EQ(own->getAnimationData("Belt"), belt);
    EXPECT_EQ(belt->totalLength(), 4) << "prepared again from the changed list";

    // The heir's first change gives it a list of its own: the four inherited entries and the new
    // one make 5.
    ASSERT_TRUE(heir->createAnimation(0, 2, "Own"));
    EXPECT_EQ(heir->getAnimationsAttribute(0)->value().size(), 5u);
    EXPECT_EQ(own->value().size(), 4u) << "the class keeps its list";
    heir->deleteObject();
    cls->deleteObject();
}

TEST(AnimationList, TheTextReadBackWritesTheSameText) {
    auto animations = freshAttribute<AttrIndexedAnimations>();
    // The middle entry has neither name nor points, so the text must keep an empty name and an
    // empty list apart from a missing entry.
    animations->setAnimations({{"Enter", lineAnchors}, {"", {}}, {"Spline", {{1, 2, 3, -1}}}});
    auto readBack = freshAttribute<AttrIndexedAnimations>();
    const auto [first, second] = writeReadWrite(*animations, *readBack);
    EXPECT_EQ(second, first);
    // Searching backwards from position 0 can match at the start only, so a result of 0 means that
    // the text begins with this prefix; string::npos would mean it does not.
    EXPECT_EQ(ValueTextFile::valueOf(first).rfind(" 3\n \"Enter\" {{ 0 0 0 0 0 0 -1 2.5 } ", 0), 0u)
        << first;
    // Two equal texts cannot reveal something the writer leaves out both times, so the values are
    // compared as well.
    EXPECT_TRUE(readBack->isSameKindAndValue(*animations));
}

// The bracketed number is read and dropped. Both texts must give the same two entries in the order
// of the text.
TEST(AnimationList, AnOlderIndexBeforeEachNameIsSkipped) {
    const auto withIndex =
        readValueText<AttrIndexedAnimations>(" 2\n[0] \"A\" {{ 1 2 3 4 } }\n[1] \"B\" { } ");
    const auto without =
        readValueText<AttrIndexedAnimations>(" 2\n\"A\" {{ 1 2 3 4 } }\n\"B\" { } ");
    EXPECT_TRUE(withIndex->isSameKindAndValue(*without));
    EXPECT_EQ(withIndex->value().size(), 2u);
}

TEST(AnimationList, DamagedTextsFailWithoutHanging) {
    // The texts break in different places: an entry fewer than counted, a letter among the
    // numbers, a missing closing brace, an index without its end, and a name without points.
    const char* damaged[] = {" 2\n\"A\" {{ 1 2 } }", " 1\n\"A\" {{ 1 x } }", " 1\n\"A\" {{ 1 2 }",
                             " 1\n[ \"A\" { }", " 1 \"A\""};
    for (const char* text : damaged)
        readValueText<AttrIndexedAnimations>(text, "", false);
}

// AttrIndexedVector holds one row of numbers per name, AttrIndexedVectors a list of rows. Index
// and plain entries may even be mixed in one text; writing gives the form without index.
TEST(AnimationList, OlderListsReadTheirTextsWithAndWithoutIndex) {
    const auto vectors = readValueText<AttrIndexedVector>(" 2\n[0] \"A\" { 1 2 3 } \n\"\" { } ");
    EXPECT_EQ(vectors->value(), (std::vector<NamedVector>{{"A", {1, 2, 3}}, {"", {}}}));
    auto readBack = freshAttribute<AttrIndexedVector>();
    const auto [first, second] = writeReadWrite(*vectors, *readBack);
    EXPECT_EQ(second, first);
    EXPECT_EQ(ValueTextFile::valueOf(first), " 2\n \"A\" { 1 2 3 } \n \"\" { } ");

    // Index 4 on the only entry does not place it at position 4: the list ends up with one
    // element.
    const auto lists = readValueText<AttrIndexedVectors>(" 1\n[4] \"P\" {{ 1 } { 2 3 } } ");
    EXPECT_EQ(lists->value(), (std::vector<NamedPointList>{{"P", {{1}, {2, 3}}}}));
    auto listsBack = freshAttribute<AttrIndexedVectors>();
    const auto [firstLists, secondLists] = writeReadWrite(*lists, *listsBack);
    EXPECT_EQ(secondLists, firstLists);
    // An index that is no number makes the read fail rather than being skipped.
    readValueText<AttrIndexedVector>(" 1\n[x] \"A\" { 1 } ", "", false);
}

// In the text the third rotation number comes before the first, -1.5 and then 0.25. The middle one
// is not written, so the test leaves it at 0 for the values to compare equal. The 0 after the path
// stands for the name that is not set, followed by top, left, bottom, right, mode and order of the
// window.
TEST(ViewpointList, TheTextReadBackWritesTheSameText) {
    auto viewpoints = freshAttribute<AttrCameraDataArray>();
    CameraData shown;
    shown.position = {10, -4.5, 2};
    shown.rotation = {0.25, 0, -1.5};
    shown.scenePath = "Line.Frame";
    shown.windowTop = 10;
    shown.windowLeft = 20;
    shown.windowBottom = 400;
    shown.windowRight = 600;
    shown.windowMode = 1;
    shown.zOrder = 2;
    CameraData mark;
    mark.name = "Overview";
    viewpoints->set({shown, mark});
    auto readBack = freshAttribute<AttrCameraDataArray>();
    const auto [first, second] = writeReadWrite(*viewpoints, *readBack);
    EXPECT_EQ(second, first);
    EXPECT_EQ(readBack->value(), viewpoints->value());
    EXPECT_EQ(ValueTextFile::valueOf(first).rfind(
                  " 2\n{ 10 -4.5 2 }  -1.5 0.25  \"Line.Frame\" 0 10 20 400 600 1 2\n", 0),
              0u)
        << first;
}

// The first three vectors are dropped and the fourth, { 5 6 7 }, is the position. Two rotation
// numbers, the pivot { 9 9 9 }, path and name follow; the text "x" is dropped too.
TEST(ViewpointList, OlderTextsHoldDroppedVectorsAPivotAndBracedWindowNumbers) {
    const auto viewpoints = readValueText<AttrCameraDataArray>(
        " 1\n{ 1 1 1 } { 2 2 2 } { 3 3 3 } { 5 6 7 } 0 0 { 9 9 9 } \"Path\" \"Mark\" \"x\" "
        "{ 11 12 13 }",
        "1.6.4.0");
    ASSERT_EQ(viewpoints->value().size(), 1u);
    const CameraData& read = viewpoints->value()[0];
    // Without rotation the pivot leaves the position where it is.
    EXPECT_EQ(read.position, (DCoordinate3d{5, 6, 7}));
    EXPECT_EQ(read.scenePath, "Path");
    EXPECT_EQ(read.name, "Mark");
    // The braces hold only three window numbers. The first goes to the top and the third to the
    // bottom, and the right edge, for which none is left, stays 0.
    EXPECT_EQ(read.windowTop, 11);
    EXPECT_EQ(read.windowBottom, 13);
    EXPECT_EQ(read.windowRight, 0);
    // In the current layout the window numbers have no braces to mark their end, so three instead
    // of six is a failure.
    readValueText<AttrCameraDataArray>(" 1\n{ 1 2 3 } 0 0 \"P\" \"M\" 1 2 3", "", false);
}

TEST(AnimationList, EveryObjectHoldsItsUnitPathsAsAnAnimationList) {
    auto attribute = createAttributeOfKind(kindIndexedAnimations, 3, 11, nullptr, nullptr, 0);
    ASSERT_NE(attribute, nullptr);
    // The class objects are compared by address, so an attribute with another class object would
    // not pass.
    EXPECT_EQ(attribute->getMetaClass(), &AttrIndexedAnimations::myClass);
}

TEST(ExtrusionConfiguration, ANewEntryHasTheDefaultRectangleAndNoOwnMaterial) {
    // The default contour lists five points for four corners, because a contour is closed by
    // repeating its first point.
    const ExtrusionConfiguration entry;
    EXPECT_EQ(entry.profile,
              (ProfileContour{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}}));
    EXPECT_TRUE(entry.isValid());
    EXPECT_EQ(entry.configurationType, 2);
    EXPECT_FALSE(entry.material.isOwn());
    // The shift keeps the bits from 24 upwards, and they must all be set in the default ambient
    // value.
    EXPECT_EQ(entry.material.ambient >> 24, 0xFFu);
}

// Numbers put into an entry and those expected after normalize, with a text that identifies the
// case when a check fails.
struct NormalizeCase {
    const char* what;
    int type;
    double start, end, interval;
    double wantStart, wantEnd, wantInterval;
};

TEST(ExtrusionConfiguration, NormalisationRepairsTheNumbersOfTheType) {
    // Type 10 needs a range, so 2 to 2 is widened by 0.5 on each side to 1.5 and 2.5. Types 16 and
    // 22 repeat, so a negative interval becomes 1, while 5 and 12 do not and lose theirs. Type 22
    // has no range, so its equal offsets 3 and 3 stay. The last case is already valid and must
    // come out unchanged.
    const NormalizeCase cases[] = {
        {"a range of no length", 10, 2, 2, 0, 1.5, 2.5, 0},
        {"a repetition with a negative interval", 16, 0, 1, -3, 0, 1, 1},
        {"an interval where the type repeats nothing", 5, 0, 0, 3, 0, 0, 0},
        {"a range with an interval", 12, 1, 4, 2, 1, 4, 0},
        {"repetitions without range keep their offsets", 22, 3, 3, -1, 3, 3, 1},
        {"a valid repetition", 18, 1, 2, 0.25, 1, 2, 0.25},
    };
    for (const NormalizeCase& c : cases) {
        ExtrusionConfiguration entry;
        entry.configurationType = static_cast<std::uint8_t>(c.type);
        entry.startOffset = c.start;
        entry.endOffset = c.end;
        entry.repetitionInterval = c.interval;
        entry.normalize();
        EXPECT_EQ(entry.startOffset, c.wantStart) << c.what;
        EXPECT_EQ(entry.endOffset, c.wantEnd) << c.what;
        EXPECT_EQ(entry.repetitionInterval, c.wantInterval) << c.what;
        EXPECT_TRUE(entry.isValid()) << c.what;
    }
}

TEST(ExtrusionConfiguration, ProfilesThatCannotBeSweptAreReplacedOrCleaned) {
    ExtrusionConfiguration entry;
    entry.profile = {{0, 0}, {2, 0}, {2, 1}};
    entry.normalize();
    // The default rectangle in the place and size of the three points.
    EXPECT_EQ(entry.profile, (ProfileContour{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}));

    // Neighbouring equal points are merged and the first point is appended to close the contour:
    // six points become four corners and the closing one.
    entry.profile = {{0, 0}, {0, 0}, {3, 0}, {3, 2}, {3, 2}, {0, 2}};
    entry.normalize();
    EXPECT_EQ(entry.profile, (ProfileContour{{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}}));

    // Merging leaves (1, 1), (4, 1), (1, 1), which has no height. The replacement keeps the width
    // from 1 to 4 and puts its height of 1 evenly around y = 1.
    entry.profile = {{1, 1}, {1, 1}, {4, 1}, {4, 1}, {1, 1}};
    entry.normalize();
    // Flat once cleaned: the default rectangle of height 1 in its place.
    EXPECT_EQ(entry.profile, (ProfileContour{{1, 0.5}, {4, 0.5}, {4, 1.5}, {1, 1.5}, {1, 0.5}}));
}

// widenProfile returns a new contour and leaves the entry's own one alone, so the same profile can
// be widened again under another type.
TEST(ExtrusionConfiguration, WideningMovesTheProfileAsTheTypeSays) {
    ExtrusionConfiguration entry;
    entry.configurationType = 0;
    entry.profile = {{-1, 0}, {0, 0}, {1, 0}, {1, 1}, {-1, 0}};
    // A width this close to 1 counts as no widening, and the points come back exactly as they
    // were.
    EXPECT_EQ(entry.widenProfile(1.0000001), entry.profile);
    // Type 0 moves the points on each side outwards by (3 - 1) / 2 = 1: -1 becomes -2 and 1
    // becomes 2, while a point at x = 0 stays.
    const ProfileContour wide = entry.widenProfile(3);
    EXPECT_EQ(wide[0].x, -2);
    EXPECT_EQ(wide[1].x, 0);
    EXPECT_EQ(wide[2].x, 2);
    // Type 3 multiplies both coordinates, so the point (1, 1) becomes (2, 2).
    entry.configurationType = 3;
    const ProfileContour scaled = entry.widenProfile(2);
    EXPECT_EQ(scaled[3].x, 2);
    EXPECT_EQ(scaled[3].y, 2);
    entry.configurationType = 1;
    EXPECT_EQ(entry.widenProfile(2)[0].x, 1); // moved by the width, 2
    // Type 2 adds the same (3 - 1) / 2 = 1 at the outermost point of each side, divided by that
    // side's extent: 2 on the left, 1 on the right. Points nearer the middle thus move
    // proportionally less.
    entry.configurationType = 2;
    entry.profile = {{-2, 0}, {1, 0}, {1, 1}, {-2, 0}};
    const ProfileContour proportional = entry.widenProfile(3);
    EXPECT_EQ(proportional[0].x, -3); // -2 × (1 + 1/2)
    EXPECT_EQ(proportional[1].x, 2);  // 1 × (1 + 1/1)
}

TEST(ExtrusionConfiguration, ListsFindByNameAndSpanTheirExtent) {
    ExtrusionConfigurationList list(3);
    list[0].name = "Rail";
    list[1].name = "rail";
    list[1].configurationType = 9;
    list[1].startOffset = 5;
    list[1].endOffset = -2;
    list[2].profile = {{-4, 0}, {7, 0}, {7, 1}, {-4, 0}};
    // Both "Rail" and "rail" match, and the later entry wins.
    EXPECT_EQ(findExtrusionConfiguration(list, "RAIL"), 1);
    EXPECT_EQ(findExtrusionConfiguration(list, nullptr), -1);
    // Both limits come from the contour of the third entry, whose -4 and 7 reach further than the
    // offsets -2 and 5 of the second. An empty list has the start 0.
    EXPECT_EQ(lowestExtrusionStart(list), -4);
    EXPECT_EQ(highestExtrusionEnd(list), 7);
    EXPECT_EQ(lowestExtrusionStart({}), 0);
}

TEST(ExtrusionConfiguration, TheListTextReadBackWritesTheSameText) {
    auto configurations = freshAttribute<AttrIndexedExtrusionConfig>();
    ExtrusionConfigurationList list(2);
    // The quotes inside the name must be escaped, or the name would end at the first of them when
    // read.
    list[0].name = "Plate \"A\"";
    list[0].configurationType = 15;
    list[0].startOffset = 0.1;
    list[0].endOffset = 2.75;
    list[0].repetitionInterval = 0.5;
    list[0].graphicGroupId = 3;
    list[0].material.setOwn(true);
    // The height of 1e-9 has to survive the text with its digits, since the lists are compared
    // exactly at the end.
    list[1].profile = {{0, 0}, {1, 0}, {1, 1e-9}, {0, 0}};
    configurations->set(list);
    auto readBack = freshAttribute<AttrIndexedExtrusionConfig>();
    const auto [first, second] = writeReadWrite(*configurations, *readBack);
    EXPECT_EQ(second, first);
    // An entry without name is written with the empty text, which reads back as such.
    list[1].name = "";
    EXPECT_EQ(readBack->value(), list);
    EXPECT_NE(first.find(" \"Plate \\\"A\\\"\" {{ -0.5 -0.5 } "), std::string::npos) << first;
}

TEST(ExtrusionConfiguration, OlderTextsCodeTheTypeInFourNumbers) {
    const std::string profile = "{{ 0 0 } { 1 0 } { 1 1 } { 0 0 } }";
    // After the contour come a first code, a code and number for the end, a code and number for
    // the start, the repetition code, the interval and the group. Here the codes 1, 3, 3 and 2
    // together give type 15.
    const auto every = readValueText<AttrIndexedExtrusionConfig>(
        " 1\n\"A\" " + profile + " 1 3 0.5 3 2.5 2 0.75 4", "1.6.6.7");
    ASSERT_EQ(every->value().size(), 1u);
    EXPECT_EQ(every->value()[0].configurationType, 15);
    EXPECT_EQ(every->value()[0].repetitionInterval, 0.75);
    EXPECT_EQ(every->value()[0].graphicGroupId, 4);
    // Repetition code 0 leads to the same type, but the interval 0.75 in the text is then dropped
    // and reads as 0.
    const auto once = readValueText<AttrIndexedExtrusionConfig>(
        " 1\n\"A\" " + profile + " 1 3 0.5 3 2.5 0 0.75 4", "1.6.6.7");
    EXPECT_EQ(once->value()[0].configurationType, 15);
    EXPECT_EQ(once->value()[0].repetitionInterval, 0);
    // Before graphic groups: no group number follows.
    const auto oldest = readValueText<AttrIndexedExtrusionConfig>(
        " 1\n\"A\" " + profile + " 2 0 0.5 3 2.5 1 0", "1.5.1.1");
    EXPECT_EQ(oldest->value()[0].configurationType, 21);
    // The second offset in the text, 2.5, is the start and the first, 0.5, the end.
    EXPECT_EQ(oldest->value()[0].startOffset, 2.5);
    EXPECT_EQ(oldest->value()[0].endOffset, 0.5);
    // A combination that names no type leaves the entry's.
    const auto invalid = readValueText<AttrIndexedExtrusionConfig>(
        " 1\n\"A\" " + profile + " 5 1 0.5 1 2.5 1 0 0", "1.6.6.7");
    // The codes 5, 1, 1 and 1 name no type, so the entry keeps the 2 it was created with and the
    // read still succeeds.
    EXPECT_EQ(invalid->value()[0].configurationType, 2);
}

TEST(ExtrusionConfiguration, AnOlderIndexBeforeTheNameIsSkipped) {
    // Of the nine numbers after the contour, the fifth is the type, 10, and the last the graphic
    // group, 5.
    const std::string entry = "\"A\" {{ 0 0 } { 1 0 } { 1 1 } { 0 0 } } 1 2 3 4 10 1 2 0 5";
    const auto withIndex = readValueText<AttrIndexedExtrusionConfig>(" 1\n[3] " + entry);
    const auto without = readValueText<AttrIndexedExtrusionConfig>(" 1\n" + entry);
    EXPECT_TRUE(withIndex->isSameKindAndValue(*without));
    EXPECT_EQ(without->value()[0].configurationType, 10);
    EXPECT_EQ(without->value()[0].graphicGroupId, 5);
}

TEST(ExtrusionConfiguration, DamagedListTextsFailWithoutHanging) {
    // Besides cut or malformed entries there is a text holding nothing but a huge count: the read
    // must give up at the missing first entry instead of running on to the count.
    const char* damaged[] = {" 1\n\"A\" {{ 0 0 } ", " 1\n\"A\" {{ 0 x } } 1 2 3 4 2 0 0 0 0",
                             " 1\n\"A\" { 0 0 } } 1 2 3 4 2 0 0 0 0",
                             " 2\n\"A\" { } 1 2 3 4 2 0 0 0 0", " 99999999"};
    for (const char* text : damaged)
        readValueText<AttrIndexedExtrusionConfig>(text, "", false);
}

// An unset name is written as 0 and an empty one as "", and the comparison of values checks that
// they stay different. The points stand in one pair of braces as a flat row, so two points give
// six numbers.
TEST(ArmPaths, TheTextReadBackWritesTheSameText) {
    auto paths = freshAttribute<AttrObjectNamePairIndexedAnimations>();
    paths->set({{{{0, 0, 1}, {0.5, 1.25, 1}}, "Line.Drill", std::nullopt},
                {{}, std::nullopt, "Buffer"},
                {{{1, 2, 3}}, "", ""}});
    auto readBack = freshAttribute<AttrObjectNamePairIndexedAnimations>();
    const auto [first, second] = writeReadWrite(*paths, *readBack);
    EXPECT_EQ(second, first);
    EXPECT_EQ(readBack->value(), paths->value());
    EXPECT_EQ(ValueTextFile::valueOf(first).rfind(" 3\n \"Line.Drill\" 0 { 0 0 1 0.5 1.25 1 } ", 0),
              0u)
        << first;
}

// A count at the limit from a few bytes of text must not size the list: it holds only the
// entries the text really has.
TEST(ListAttributes, ACountAtTheLimitWithFewEntriesHoldsOnlyThoseRead) {
    const std::string count = " " + std::to_string(maxValueItems) + "\n";
    const auto configurations = readValueText<AttrIndexedExtrusionConfig>(
        count + "\"A\" {{ 0 0 } { 1 0 } } 1 2 3 4 10 1 2 0 5", "", false);
    // One entry is in the text; the bound of 2 leaves room for one that was begun when the text
    // ended.
    EXPECT_LE(configurations->value().size(), 2u);
    const auto paths = readValueText<AttrObjectNamePairIndexedAnimations>(
        count + "\"A\" \"B\" { 1 2 3 } ", "", false);
    EXPECT_LE(paths->value().size(), 2u);
}

TEST(ArmPaths, DamagedTextsFailWithoutHanging) {
    // The first text has two numbers where a point needs three. The others have a letter in a
    // point, no opening brace, and a second entry missing after a count of 2.
    const char* damaged[] = {" 1\n\"A\" \"B\" { 1 2 }", " 1\n\"A\" \"B\" { 1 2 x } ",
                             " 1\n\"A\" \"B\" 1 2 3 } ", " 2\n\"A\" \"B\" { } "};
    for (const char* text : damaged)
        readValueText<AttrObjectNamePairIndexedAnimations>(text, "", false);
}

// The first and third pair both match "A" and "b", and the later one is returned. An empty or null
// name finds the pair whose name is not set, and the order of the two names matters.
TEST(ArmPaths, PairsAreFoundWithoutCaseAndAnEmptyNameIsTheDefaultOrientation) {
    const ArmPathList list = {{{}, "A", "B"}, {{}, std::nullopt, "b"}, {{}, "a", "B"}};
    EXPECT_EQ(findArmPath(list, "A", "b"), 2);
    EXPECT_EQ(findArmPath(list, "", "B"), 1);
    EXPECT_EQ(findArmPath(list, nullptr, "B"), 1);
    EXPECT_EQ(findArmPath(list, "B", "A"), -1);
}

// With true the points are visited from last to first.
TEST(ArmPaths, PointsRunEitherWayAndStationsAreExchanged) {
    ArmPath path{{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, "Drill", "Drill"};
    std::vector<double> order;
    path.forEachPoint(true, [&order](const DCoordinate3d& point) { order.push_back(point.x); });
    EXPECT_EQ(order, (std::vector<double>{3, 2, 1}));
    // The start name goes first; only one name changes.
    path.exchangeStation("DRILL", "Line.Drill");
    EXPECT_EQ(path.fromName, "Line.Drill");
    EXPECT_EQ(path.toName, "Drill");
    // The start name is now "Line.Drill" and no longer matches, so this call reaches the end name.
    // A null new name clears it instead of storing an empty text.
    path.exchangeStation("drill", nullptr);
    EXPECT_FALSE(path.toName.has_value());
}

} // namespace
