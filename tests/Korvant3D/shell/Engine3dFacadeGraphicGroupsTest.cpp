/*
 * Builds a small scene for each test, drives it through the shared facade and checks names, paths,
 * transforms, materials, group flags and stored lists. The scene is a class whose group "Tool"
 * holds two triangle parts, and an heir that shows the class's graphics until it is given its own.
 * Tests turn names or one-based places into a path, pass that path to edits and getters, and
 * compare rounded text or node identity. Editing an heir must leave the class untouched, while
 * editing the class must show in heirs that still share. The current root and the live-object
 * count are global, so a test has to leave both as it found them.
 */
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/GraphicPath.h"
#include "platform/jt/JtShape.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Api = Vantrix3dAPI;

// Adding 0.0 turns a rounded negative zero into plain zero, so "-0" never reaches the text. Each
// number is followed by a space, the last one too, so an expected literal must end in a space, as
// in "1 2 0.0025 ".
std::string shownAs(const DCoordinate3d& v) {
    std::ostringstream out;
    // Rounded, so that a turn by a right angle reads as whole numbers.
    for (const double value : {v.x, v.y, v.z})
        out << std::round(value * 1e6) / 1e6 + 0.0 << ' ';
    return out.str();
}

// Prints the sixteen entries in index order, with the translation at places 12 to 14.
std::string shownAs(const Matrix4d& m) {
    std::ostringstream out;
    for (std::size_t i = 0; i < 16; ++i)
        out << std::round(m[i] * 1e6) / 1e6 + 0.0 << ' ';
    return out.str();
}

// A class whose group "Tool" holds the parts "ram" and "frame" in a folder-like top object,
// and an object derived from it that shows the class's graphics.
class FacadeGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before anything is created, so that TearDown can demand the same number again.
        liveAtStart = GraphObject::liveObjectCount();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = top;
        cls = GraphObject::create<StationaryObject>(top, nullptr, 4);
        cls->setName("Press");
        // A null name addresses the default group; the named group "Tool" then comes behind it and
        // is entry 1 in the list of group names.
        facade.createGraphicGroup(cls, nullptr, true, false, false);
        facade.createGraphicGroup(cls, "Tool", true, false, false);
        KvGraphic* tool = facade.getGraphicGroup(cls, "Tool");
        // Appended first, so "ram" is index 0 in a path and place 1 in calls that count from one;
        // "frame" is index 1 and place 2.
        ram = trianglePart("ram", 4);
        tool->appendChild(ram);
        tool->appendChild(trianglePart("frame", 0));
        heir = GraphObject::create<StationaryObject>(top, cls, 0);
        heir->setName("Press1");
    }
    void TearDown() override {
        // Takes the class, the heirs and whatever a test created below the top object with it. A
        // test that builds another root must delete that itself, or the count below differs.
        top->deleteObject();
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // The path to the class's first part, by names or by places.
    const GraphicPath& ramPath(GraphObject* object) {
        // Written in other letter case than the stored "ram" and "Tool", so each use also checks
        // that lookup ignores case. It passes on the reference the facade returns; tests that need
        // the path across later lookups copy it.
        return facade.getGraphicPath(object, Names{"RAM"}, "tool");
    }

    Api& facade = *GetVantrix3dAPI();
    int liveAtStart = 0;
    GraphObject* top = nullptr;
    GraphObject* cls = nullptr;
    GraphObject* heir = nullptr;
    // The class's own node, kept to tell by address whether a group still holds this part or a
    // copy of it.
    JtRef<JtPartNode> ram;
};

// One edit of a graphic at a path: made on the heir, read back as text.
struct GraphicEdit {
    const char* name;
    // Works on the path it is given, which was looked up before the edit.
    std::function<void(Api&, GraphObject*, const GraphicPath&)> edit;
    // Has to give the same text for class and heirs before the edit and another text for the
    // edited heir after it. A reader that doesn't cover the edited property would make the test
    // fail.
    std::function<std::string(Api&, GraphObject*, const GraphicPath&)> read;
};

// Joins position, scale, angle and axis into one text, so one reader serves every transform edit
// and also shows side effects on the other parts. After a move to 1, 2, 3 the text starts with "1
// 2 3 | ". The angle is rounded to a whole number.
std::string transformText(Api& f, GraphObject* o, const GraphicPath& p) {
    // The getters leave their outputs alone when a path leads nowhere, so -7 would stay visible in
    // the text instead of passing for a real value.
    DCoordinate3d position{-7, -7, -7};
    DCoordinate3d scale{-7, -7, -7};
    double angle = -7;
    DCoordinate3d axis{-7, -7, -7};
    f.getGraphicPosition(o, p, position);
    f.getGraphicScale(o, p, scale);
    f.getGraphicRotation(o, p, angle, axis);
    return shownAs(position) + "| " + shownAs(scale) + "| " + std::to_string(std::lround(angle)) +
           " " + shownAs(axis);
}

// Ignores the path passed in and looks "ram" up again for the object asked about, then reads the
// material straight from the node. An empty index list falls back to the first child.
std::string materialText(Api& f, GraphObject* o, const GraphicPath&) {
    // The material sits on the node the name path leads to.
    const GraphicPath& path = f.getGraphicPath(o, Names{"ram"}, "Tool");
    KvGraphic* group = f.getGraphicGroup(o, "Tool");
    const JtMaterial* material =
        findUserMaterial(*group->child(path.indexes.empty() ? 0 : path.indexes[0]));
    // Without a user material the text is "none", which is the state before the edit; the edit
    // must turn it into numbers.
    if (!material)
        return "none";
    NodeMaterialRecord record;
    readJtMaterial(material, record);
    std::ostringstream out;
    // The hex setting affects integers only, so a fractional transparency still prints in decimal.
    out << std::hex << record.diffuse << ' ' << record.transparency;
    return out.str();
}

// The cases don't depend on each other, since the test runs each on a fresh heir; none has to undo
// its change, and a new case can go anywhere in the list.
std::vector<GraphicEdit> graphicEdits() {
    return {
        {"name",
         [](Api& f, GraphObject* o, const GraphicPath& p) { f.setGraphicName(o, p, "arm"); },
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             return std::string(f.getGraphicName(o, p));
         }},
        {"position",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             f.setGraphicPosition(o, p, {1, 2, 3});
         },
         transformText},
        {"scale",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             f.setGraphicScale(o, p, {2, 3, 4});
         },
         transformText},
        {"rotation",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             f.setGraphicRotation(o, p, 90, {0, 0, 1}, {0, 0, 0});
         },
         transformText},
        {"matrix",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             // The last four numbers are the translation row, so this matrix scales by 2 and moves
             // to 5, 6, 7.
             EXPECT_TRUE(f.setGraphicTransformation(
                 o, p, std::vector<double>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1}));
         },
         transformText},
        {"parts",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             // The arguments are translation, angle, axis, centre and scale, in that order.
             f.setGraphicTransformation(o, p, {1, 0, 0}, 90, {0, 0, 1}, {0, 1, 0}, {3, 3, 3});
         },
         transformText},
        {"added",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             // Combines with the transform already there instead of replacing it; a scale of 1 and
             // an angle of 0 leave just the move by 4 along z.
             f.addGraphicTransformation(o, p, {0, 0, 4}, 0, {0, 0, 1}, {0, 0, 0}, {1, 1, 1});
         },
         transformText},
        {"material",
         [](Api& f, GraphObject* o, const GraphicPath& p) {
             // 0xFFFFFFFF for a colour and -1 at the end mark values that are not to be set.
             f.setGraphicMaterial(o, p, 0x00336699, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0.25, -1);
         },
         materialText},
        {"deleted", [](Api& f, GraphObject* o, const GraphicPath& p) { f.deleteGraphic(o, p); },
         [](Api& f, GraphObject* o, const GraphicPath&) {
             // Counts the group's parts instead of following the path, because after the deletion
             // that index belongs to the next part. The count goes from 2 to 1.
             return std::to_string(f.countGraphics(o, f.getGraphicPath(o, Names{}, "Tool")));
         }},
    };
}

// Compares three objects around each edit: the edited heir, the class and a second heir that was
// not touched.
TEST_F(FacadeGraphics, AnHeirsEditAtAPathChangesItsOwnCopyAndTheClassFollowsNone) {
    for (const GraphicEdit& c : graphicEdits()) {
        SCOPED_TRACE(c.name);
        GraphObject* other = GraphObject::create<StationaryObject>(top, cls, 0);
        // Copied before the edit. After the "name" case the part is called "arm", and a new lookup
        // of "RAM" on this heir would fail.
        const GraphicPath path = ramPath(other);
        ASSERT_FALSE(path.isError());
        const std::string before = c.read(facade, other, path);
        ASSERT_EQ(c.read(facade, cls, ramPath(cls)), before);
        // Reading alone must not give the heir its own graphics; only the edit below may do that.
        ASSERT_FALSE(other->hasOwnGraphics());

        c.edit(facade, other, path);
        EXPECT_TRUE(other->hasOwnGraphics());
        EXPECT_NE(c.read(facade, other, path), before);
        EXPECT_EQ(c.read(facade, cls, ramPath(cls)), before) << "the class keeps its graphics";
        EXPECT_EQ(c.read(facade, heir, ramPath(heir)), before) << "so does its other heir";
        KvGraphic* classTool = facade.getGraphicGroup(cls, "Tool");
        ASSERT_EQ(classTool->numChildren(), 2);
        // Equal text would not reveal a class part swapped for a copy, so the node itself is
        // compared.
        EXPECT_EQ(classTool->child(0), ram.get());
        // Ends this round's heir. If an assertion leaves the test early, the heir is still below
        // the top object and TearDown deletes it.
        other->deleteObject();
    }
}

// The counterpart to the heir's edit: the heir finds the part under its new name and still owns no
// graphics, so it sees the class's node and not a copy brought up to date.
TEST_F(FacadeGraphics, AClassesEditAtAPathShowsInTheHeirsThatShareItsGraphics) {
    facade.setGraphicName(cls, ramPath(cls), "arm");
    EXPECT_STREQ(facade.getGraphicName(heir, facade.getGraphicPath(heir, Names{"arm"}, "Tool")),
                 "arm");
    EXPECT_FALSE(heir->hasOwnGraphics());
}

// A failed lookup yields a path whose index list is one error code, not the part of the way that
// did succeed.
TEST_F(FacadeGraphics, PathsTellWhatLedNowhere) {
    // Place 2 exists, but places start at 1, so the 0 behind it is too small. The valid first step
    // doesn't remain in the result.
    EXPECT_EQ(facade.getGraphicPath(cls, std::vector<int>{2, 0}, "Tool").indexes,
              std::vector<std::int32_t>{GraphicPath::indexTooSmall});
    EXPECT_EQ(facade.getGraphicPath(cls, std::vector<int>{1}, "Missing").indexes,
              std::vector<std::int32_t>{GraphicPath::notFound});
    // "Tool" has two parts, so place 3 is the first one past the end.
    EXPECT_EQ(facade.getGraphicPath(cls, std::vector<int>{3}, "Tool").indexes,
              std::vector<std::int32_t>{GraphicPath::notFound});
    EXPECT_EQ(facade.getGraphicPath(cls, Names{"ram", "deeper"}, "Tool").indexes,
              std::vector<std::int32_t>{GraphicPath::notFound});
    // Place 2 is stored as index 1, and getGraphicIndex turns it back into 2.
    const GraphicPath& byPlace = facade.getGraphicPath(cls, std::vector<int>{2}, "TOOL");
    EXPECT_EQ(byPlace.indexes, std::vector<std::int32_t>{1});
    EXPECT_STREQ(facade.getGraphicName(cls, byPlace), "frame");
    EXPECT_EQ(facade.getGraphicIndex(cls, byPlace), 2);
    EXPECT_EQ(facade.getGraphicIndex(cls, ramPath(cls)), 1);

    // With an error path, calls that return a number give -1, getters leave their outputs as they
    // were, and the setter merely has to return.
    GraphicPath error;
    error.setError(GraphicPath::notFound);
    EXPECT_EQ(facade.countGraphics(cls, error), -1);
    EXPECT_EQ(facade.getGraphicIndex(cls, error), -1);
    DCoordinate3d untouched{-7, -7, -7};
    facade.getGraphicPosition(cls, error, untouched);
    EXPECT_EQ(untouched, (DCoordinate3d{-7, -7, -7}));
    facade.setGraphicName(cls, error, "x");
    EXPECT_EQ(facade.findGraphicIndex(cls, error, ram.get()), -1);
}

// An empty index list stands for the group itself. Deleting at such a path does nothing, so a
// group can only go through deleteGraphicGroup.
TEST_F(FacadeGraphics, APathWithoutIndexesIsTheGroupWhichIsCountedButNotDeleted) {
    const GraphicPath group = facade.getGraphicPath(cls, std::vector<int>{}, "Tool");
    EXPECT_TRUE(group.indexes.empty());
    EXPECT_EQ(facade.countGraphics(cls, group), 2);
    EXPECT_EQ(facade.findGraphicIndex(cls, group, ram.get()), 1);
    facade.deleteGraphic(cls, group);
    EXPECT_TRUE(facade.existsGraphicGroup(cls, "Tool"));
    EXPECT_EQ(facade.countGraphics(cls, group), 2);
}

TEST_F(FacadeGraphics, TransformationsComposeAsTheirPartsSay) {
    const GraphicPath path = ramPath(cls);
    facade.setGraphicTransformation(cls, path, {1, 0, 0}, 0, {0, 0, 1}, {0, 0, 0}, {2, 2, 2});
    // Only the scale and the x shift are filled in, so the rest relies on a new matrix being the
    // identity. The translation is in row 3.
    Matrix4d expected;
    expected(0, 0) = expected(1, 1) = expected(2, 2) = 2;
    expected(3, 0) = 1;
    // Reads the node directly, so that a setter and a getter with matching errors can't confirm
    // each other.
    EXPECT_EQ(shownAs(getNodeTransform(*ram)), shownAs(expected));

    // The centre goes onto the present translation each time; the scale stays.
    facade.setGraphicRotation(cls, path, 90, {0, 0, 1}, {0, 1, 0});
    // The second, equal call shows that the centre adds up: the translation goes from 1, 0, 0 to
    // 1, 1, 0 and then to 1, 2, 0.
    facade.setGraphicRotation(cls, path, 90, {0, 0, 1}, {0, 1, 0});
    DCoordinate3d position;
    facade.getGraphicPosition(cls, path, position);
    EXPECT_EQ(shownAs(position), shownAs({1, 2, 0}));
    DCoordinate3d scale;
    facade.getGraphicScale(cls, path, scale);
    EXPECT_EQ(shownAs(scale), shownAs({2, 2, 2}));

    // Back to the identity, so the two additions below start from zero. They end at 2, 0, 0, where
    // a call that replaced the transform would end at 1, 0, 0.
    facade.setGraphicTransformation(cls, path, {0, 0, 0}, 0, {0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    for (int i = 0; i < 2; ++i)
        facade.addGraphicTransformation(cls, path, {1, 0, 0}, 0, {0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    facade.getGraphicPosition(cls, path, position);
    EXPECT_EQ(shownAs(position), shownAs({2, 0, 0}));

    // A zero scale: refused as a matrix, taken as parts.
    EXPECT_FALSE(facade.setGraphicTransformation(
        cls, path, std::vector<double>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 9, 9, 9, 1}));
    // The refused matrix carried a translation of 9, 9, 9; the old position shows that no part of
    // it was applied.
    facade.getGraphicPosition(cls, path, position);
    EXPECT_EQ(shownAs(position), shownAs({2, 0, 0}));
    facade.setGraphicTransformation(cls, path, {0, 0, 0}, 0, {0, 0, 1}, {0, 0, 0}, {0, 1, 1});
    EXPECT_EQ(getNodeTransform(*ram)(0, 0), 0);

    // Mirroring on all three axes equals mirroring on x plus a half turn about x, so a matrix
    // alone could be split either way. The scale must come back as it was set.
    facade.setGraphicTransformation(cls, path, {0, 0, 0}, 0, {0, 0, 1}, {0, 0, 0}, {-1, -1, -1});
    facade.getGraphicScale(cls, path, scale);
    EXPECT_EQ(shownAs(scale), shownAs({-1, -1, -1}));
}

TEST_F(FacadeGraphics, AMaterialLeavesWhatItDoesNotSetAtTheToolkitsDefaults) {
    facade.setGraphicMaterial(cls, ramPath(cls), 0x000000FF, 0x00FF0000, 0xFFFFFFFF, 0xFFFFFFFF,
                              0.5, -1);
    const JtMaterial* material = findUserMaterial(*ram);
    ASSERT_NE(material, nullptr);
    // A newly made material supplies the defaults to compare with, so the test holds no toolkit
    // numbers of its own.
    const JtRef<JtMaterial> plain(new JtMaterial);
    EXPECT_EQ(material->specularColor(), plain->specularColor());
    EXPECT_EQ(material->shininess(), plain->shininess());
    // Guards the two checks above, which would also pass if the call had set nothing at all.
    EXPECT_NE(material->diffuseColor(), plain->diffuseColor());
    facade.removeGraphicMaterial(cls, ramPath(cls));
    EXPECT_EQ(findUserMaterial(*ram), nullptr);
}

// Covers how names are given to groups and the order in which the lists show them.
TEST_F(FacadeGraphics, TheFirstGroupIsTheDefaultGroupAndLaterOnesAreNamedBehindIt) {
    GraphObject* object = GraphObject::create<StationaryObject>(top, nullptr, 4);
    // A new object already has a default group, so its node is emptied to make the next creation
    // the first one. Naming JtGroup in the call bypasses any override in the node's own class.
    while (object->sceneNode()->numChildren() > 0)
        object->sceneNode()->JtGroup::removeChild(0);
    // As the first group it becomes the default group and the name "Body" is dropped. Asking again
    // with the same name, now that a default exists, makes a real "Body".
    facade.createGraphicGroup(object, "Body", true, false, false);
    EXPECT_FALSE(facade.existsGraphicGroup(object, "Body"));
    EXPECT_TRUE(facade.existsGraphicGroup(object, nullptr));
    facade.createGraphicGroup(object, "Body", false, true, true);
    facade.createGraphicGroup(object, "states", true, false, false);
    // The default group is listed as "default", and the requested "states" comes out as "states1".
    EXPECT_EQ(facade.getGraphicGroupNames(object),
              (std::vector<std::u16string>{u"default", u"Body", u"states1"}));
    Names names;
    facade.getVisibleGraphicGroups(object, names);
    EXPECT_EQ(names, (Names{"default", "states1"}));
    facade.getInternalGraphicGroups(object, names);
    EXPECT_EQ(names, Names{"Body"});
    facade.getLockedGraphicGroups(object, names);
    EXPECT_EQ(names, Names{"Body"});
    // An existing group is reused and takes the flags asked for; a list is rebuilt only for a
    // flag that ends set.
    facade.createGraphicGroup(object, "BODY", true, false, true);
    EXPECT_EQ(facade.getGraphicGroupNames(object).size(), 3u);
    EXPECT_TRUE(facade.isGraphicGroupVisible(object, "body"));
    EXPECT_FALSE(facade.isGraphicGroupInternal(object, "body"));
    // The list is rebuilt in group order, so "Body" stands between the other two although it
    // became visible last, and with its stored spelling, not "BODY".
    facade.getVisibleGraphicGroups(object, names);
    EXPECT_EQ(names, (Names{"default", "Body", "states1"}));
}

TEST_F(FacadeGraphics, OnlyNamedGroupsTheUserMadeAreModifiable) {
    facade.setGraphicGroupLocked(cls, "Tool", true);
    EXPECT_FALSE(facade.isGraphicGroupModifiable(cls, nullptr)) << "the default group";
    EXPECT_TRUE(facade.isGraphicGroupModifiable(cls, "Tool")) << "locked, still the user's";
    // Set on the node itself. This flag, unlike the lock, takes the group out of the modifiable
    // ones.
    facade.getGraphicGroup(cls, "Tool")->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_TRUE(facade.isGraphicGroupGenerated(cls, "Tool"));
    EXPECT_FALSE(facade.isGraphicGroupModifiable(cls, "Tool"));
    EXPECT_FALSE(facade.isGraphicGroupModifiable(cls, "Missing"));
}

// Runs the same steps for each flag through member pointers, so setter, getter and list are
// checked against each other. Another flag needs only a row in the table.
TEST_F(FacadeGraphics, FlagsOfAGroupAreItsListsEntries) {
    struct FlagCase {
        const char* name;
        void (Api::*set)(GraphObject*, const char*, bool);
        bool (Api::*is)(GraphObject*, const char*);
        void (Api::*list)(GraphObject*, Names&);
    };
    const FlagCase cases[] = {
        {"visible", &Api::setGraphicGroupVisible, &Api::isGraphicGroupVisible,
         &Api::getVisibleGraphicGroups},
        {"internal", &Api::setGraphicGroupInternal, &Api::isGraphicGroupInternal,
         &Api::getInternalGraphicGroups},
        {"locked", &Api::setGraphicGroupLocked, &Api::isGraphicGroupLocked,
         &Api::getLockedGraphicGroups},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        (facade.*c.set)(cls, "Tool", false);
        EXPECT_FALSE((facade.*c.is)(cls, "Tool"));
        Names names{"?"};
        (facade.*c.list)(cls, names);
        // Counts one name instead of comparing the whole list, since the visible list also holds
        // the default group.
        EXPECT_EQ(std::count(names.begin(), names.end(), "Tool"), 0);
        (facade.*c.set)(cls, "tool", true);
        EXPECT_TRUE((facade.*c.is)(cls, "Tool"));
        (facade.*c.list)(cls, names);
        // Exactly one entry under the stored spelling, although the flag was set with "tool".
        EXPECT_EQ(std::count(names.begin(), names.end(), "Tool"), 1);
        // Unknown groups change nothing and have no flag.
        (facade.*c.set)(cls, "Missing", false);
        EXPECT_FALSE((facade.*c.is)(cls, "Missing"));
        EXPECT_TRUE((facade.*c.is)(cls, "Tool"));
    }
}

// Ownership goes list by list: the heir gets its own internal and locked lists, while its visible
// list, never set on it, still comes from the class.
TEST_F(FacadeGraphics, ListsSetThroughTheFacadeAreTheHeirsOwn) {
    facade.setVisibleGraphicGroups(cls, Names{"default", "Tool"});
    facade.setInternalGraphicGroups(heir, Names{"Tool"});
    facade.setLockedGraphicGroups(heir, Names{"Tool"});
    Names names;
    facade.getInternalGraphicGroups(heir, names);
    EXPECT_EQ(names, Names{"Tool"});
    facade.getLockedGraphicGroups(heir, names);
    EXPECT_EQ(names, Names{"Tool"});
    facade.getLockedGraphicGroups(cls, names);
    EXPECT_TRUE(names.empty()) << "the class keeps its list";
    facade.getVisibleGraphicGroups(heir, names);
    EXPECT_EQ(names, (Names{"default", "Tool"})) << "an inherited list follows the class";
}

TEST_F(FacadeGraphics, SwitchingShowsOneGroupAndHidesAnotherUnlessOneIsUnknown) {
    facade.switchVisibleGraphicGroups(cls, nullptr, "Tool", false);
    EXPECT_FALSE(facade.isGraphicGroupVisible(cls, "Tool"));
    // Both names are checked before anything changes: with "Missing" as the group to hide, "Tool"
    // isn't shown either.
    facade.switchVisibleGraphicGroups(cls, "Tool", "Missing", false);
    EXPECT_FALSE(facade.isGraphicGroupVisible(cls, "Tool")) << "nothing changed";
    // Null as the group to hide hides nothing, so "default" is still in the list read below.
    facade.switchVisibleGraphicGroups(cls, "Tool", nullptr, false);
    EXPECT_TRUE(facade.isGraphicGroupVisible(cls, "Tool"));
    Names names;
    facade.getVisibleGraphicGroups(cls, names);
    EXPECT_EQ(names, (Names{"default", "Tool"}));

    // Makes sure the list is still inherited, otherwise the check after the switch would prove
    // nothing.
    ASSERT_FALSE(heir->attribute(GraphObject::visibleGraphicsAttribute)->hasFlag(Attribute::owned));
    // No group is named here; passing true as the last argument is enough to make the list the
    // heir's own.
    facade.switchVisibleGraphicGroups(heir, nullptr, nullptr, true);
    EXPECT_TRUE(heir->attribute(GraphObject::visibleGraphicsAttribute)->hasFlag(Attribute::owned));
}

TEST_F(FacadeGraphics, AnHeirsNewGroupIsItsOwnAndTheClassGetsNone) {
    // The heir cannot add to graphics it shares, so it first gets its own copy of the class's
    // groups and parts, and "Guard" joins that copy.
    facade.createGraphicGroup(heir, "Guard", true, false, false);
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_TRUE(facade.existsGraphicGroup(heir, "Guard"));
    EXPECT_FALSE(facade.existsGraphicGroup(cls, "Guard"));
    EXPECT_EQ(facade.countGraphics(heir, facade.getGraphicPath(heir, Names{}, "Tool")), 2)
        << "the class's graphics copied";
    EXPECT_NE(facade.getGraphicGroup(heir, "Tool")->child(0), ram.get());
}

TEST_F(FacadeGraphics, DeletingAndRenamingAGroupKeepTheListsInStep) {
    facade.setGraphicGroupLocked(heir, "Tool", true);
    // Lookup ignores case, so the new name matches the group being renamed; that must not count as
    // a clash with an existing group.
    facade.renameGraphicGroup(heir, "Tool", "TOOL");
    EXPECT_EQ(facade.getGraphicGroupNames(heir)[1], u"TOOL") << "letter case alone renames";
    Names names;
    facade.getVisibleGraphicGroups(heir, names);
    // The lists hold names, so a rename has to change the entry in each list that mentions the
    // group.
    EXPECT_EQ(names, (Names{"default", "TOOL"}));
    facade.getLockedGraphicGroups(heir, names);
    EXPECT_EQ(names, Names{"TOOL"});
    EXPECT_EQ(facade.getGraphicGroupNames(cls)[1], u"Tool");

    // Renaming or deleting an unknown group must neither create nor remove one.
    facade.renameGraphicGroup(heir, "Missing", "Other");
    EXPECT_EQ(facade.getGraphicGroupNames(heir).size(), 2u);
    facade.deleteGraphicGroup(heir, "Missing");
    EXPECT_EQ(facade.getGraphicGroupNames(heir).size(), 2u);

    facade.deleteGraphicGroup(heir, "tool");
    EXPECT_FALSE(facade.existsGraphicGroup(heir, "Tool"));
    facade.getVisibleGraphicGroups(heir, names);
    EXPECT_EQ(names, Names{"default"});
    facade.getLockedGraphicGroups(heir, names);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(facade.existsGraphicGroup(cls, "Tool"));
}

// The carrying and the empty list are inherited separately: the copy sets one of them and still
// follows the worker in the other.
TEST_F(FacadeGraphics, AWorkersGroupListsAreItsOwnOnceSet) {
    auto* worker = GraphObject::create<Worker>(top, nullptr, 4);
    for (const char* group : {"Loaded", "Empty", "Walking", "Idle"})
        facade.createGraphicGroup(worker, group, false, false, false);
    auto* copy = GraphObject::create<Worker>(top, worker, 0);
    facade.setGraphicsWhenCarrying(worker, Names{"Loaded"});
    facade.setGraphicsWhenEmpty(worker, Names{"Empty", "Walking"});
    Names names;
    facade.getGraphicsWhenCarrying(copy, names);
    EXPECT_EQ(names, Names{"Loaded"});
    EXPECT_FALSE(facade.areGraphicsWhenCarryingOwned(copy));
    facade.setGraphicsWhenEmpty(copy, Names{"Idle"});
    EXPECT_TRUE(facade.areGraphicsWhenEmptyOwned(copy));
    facade.getGraphicsWhenEmpty(worker, names);
    EXPECT_EQ(names, (Names{"Empty", "Walking"}));
    // Other objects have no such lists.
    facade.setGraphicsWhenCarrying(cls, Names{"Loaded"});
    // Filled beforehand, so the check shows that the getter doesn't even clear the list for an
    // object of another kind.
    names = {"kept"};
    facade.getGraphicsWhenCarrying(cls, names);
    EXPECT_EQ(names, Names{"kept"});
}

// The children are, in order, Unit, Bound, Lamp, Frame and Belt. Only Lamp and Belt count as free:
// Unit and Frame are of other kinds, and Bound is linked to a core object.
TEST_F(FacadeGraphics, FreeChildrenArePlainStationaryAndExtrusionObjectsWithoutCoreObject) {
    GraphObject* parent = GraphObject::create<StationaryObject>(top, nullptr, 4);
    GraphObject::create<MovableObject>(parent, nullptr, 4)->setName("Unit");
    GraphObject* bound = GraphObject::create<StationaryObject>(parent, nullptr, 4);
    bound->setName("Bound");
    TestObject core("Bound");
    bound->linkCoreObject(&core, false);
    GraphObject* first = GraphObject::create<StationaryObject>(parent, nullptr, 4);
    first->setName("Lamp");
    Network3D::createNetworkObject(parent, nullptr, 4)->setName("Frame");
    GraphObject* second = ExtrusionObject::createExtrusionObject(parent, nullptr, 4);
    second->setName("Belt");
    GraphObject* inner = GraphObject::create<StationaryObject>(second, nullptr, 4);

    // An empty index list gives the parent itself. The numbers here start at 0 among the free
    // children, so 0 is Lamp and 1 is Belt.
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {}), parent);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {0}), first);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {1}), second);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {1, 0}), inner);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {2}), nullptr);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {-1}), nullptr);
    EXPECT_EQ(facade.getIndexed3DDescendant(parent, {0, 0}), nullptr);
    // By name the same children are counted from 1, and -1 means that no free child has the name.
    EXPECT_EQ(facade.getIndexOfNamedChild(parent, "lamp"), 1);
    EXPECT_EQ(facade.getIndexOfNamedChild(parent, "BELT"), 2);
    EXPECT_EQ(facade.getIndexOfNamedChild(parent, "Bound"), -1);
    EXPECT_EQ(facade.getIndexOfNamedChild(parent, "Unit"), -1);
    // Uses a wider rule than the lookups: Unit, Lamp, Frame and Belt count, and only Bound is left
    // out.
    EXPECT_EQ(facade.countChildren(parent), 4) << "every unbound child";
    // The core object is a local and is destroyed before TearDown deletes the bound object, so the
    // link has to be cut first.
    bound->linkCoreObject(nullptr, false);
}

TEST_F(FacadeGraphics, GroupListsMadeThroughTheFacadeAreStoredAndReadBack) {
    // A root of its own, so that the written block holds just this one object and not the
    // fixture's scene.
    GraphObject* alone = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* press = GraphObject::create<StationaryObject>(alone, nullptr, 4);
    press->setName("Press");
    facade.createGraphicGroup(press, "Tool", true, false, false);
    facade.createGraphicGroup(press, "Guard", true, true, false);
    facade.setGraphicGroupLocked(press, "Tool", true);
    facade.renameGraphicGroup(press, "Tool", "Ram tool");
    // The current root is switched to the tree about to be written, and set back to the fixture's
    // top at the end.
    currentRoot = alone;
    KeywordTextFile first;
    const std::string written = writeRootBlock(first, *alone);
    GraphObject* fresh = readRootBlock(first);
    GraphObject* read = fresh->firstChild();
    ASSERT_NE(read, nullptr);
    Names names;
    facade.getVisibleGraphicGroups(read, names);
    // "default" appears without having been created here, since a new object brings it along; "Ram
    // tool" shows that the rename reached the stored list.
    EXPECT_EQ(names, (Names{"default", "Ram tool", "Guard"}));
    facade.getInternalGraphicGroups(read, names);
    EXPECT_EQ(names, Names{"Guard"});
    facade.getLockedGraphicGroups(read, names);
    EXPECT_EQ(names, Names{"Ram tool"});
    KeywordTextFile second;
    // Writing the tree that was read must give the same text again, which also covers whatever the
    // list checks above don't look at.
    EXPECT_EQ(writeRootBlock(second, *fresh), written);
    // Neither root is below the fixture's top, so TearDown would not delete them and its object
    // count would be off.
    fresh->deleteObject();
    alone->deleteObject();
    currentRoot = top;
}

TEST_F(FacadeGraphics, ATextIsACentredBoardOnTheBasePointAndAPictureAPlateOfItsProportion) {
    // Qt needs an application object for fonts, so one is ensured before any text is made.
    ASSERT_TRUE(UiApplication::ensure());
    // Returns the new part's one-based place: 3 behind "ram" and "frame", which is child 2 below.
    // A width of -1 is accepted as no given width.
    EXPECT_EQ(facade.createPGText(cls, "Tool", {1, 2, 0}, "Hall\n1", -1), 3);
    KvGraphic* tool = facade.getGraphicGroup(cls, "Tool");
    // The casts are unchecked and rely on the board being a group with its face as first child; a
    // change to that structure must be followed here.
    const auto& board = static_cast<const JtGroup&>(*tool->child(2));
    const JtBBox face = static_cast<const JtTriStripSet&>(*board.child(0)).mesh().bounds();
    EXPECT_NEAR(face.max[1] - face.min[1], 1, 1e-6) << "two lines half a metre high";
    const Matrix4d placed = getNodeTransform(*tool->child(2));
    EXPECT_EQ(shownAs(DCoordinate3d{placed[12], placed[13], placed[14]}), "1 2 0.0025 ")
        << "centred on the base point, on the floor";
    // Zero and other negative widths are refused with -1 as the result, unlike the special width
    // -1 above.
    for (double width : {0.0, -3.0})
        EXPECT_EQ(facade.createPGText(cls, "Tool", {}, "Hall", width), -1) << width;
    EXPECT_EQ(facade.createPGText(cls, "Tool", {}, nullptr, 1), -1);

    QTemporaryDir folder;
    const QString picture = folder.filePath("hall.png");
    // Twice as wide as high, so a width derived from the height can't be mistaken for the height
    // itself.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(picture));
    // The width of 0 is worked out from the picture: 2 * 200 / 100 = 4. The temporary string
    // behind c_str() lives until the whole statement ends, so the pointer is valid during the
    // call.
    EXPECT_EQ(facade.createPGTexturedPlate(cls, "Tool", {}, picture.toStdU16String().c_str(), 1,
                                           {0, 2}, 0, false, {0, 0}),
              4);
    const JtBBox plate = static_cast<const JtTriStripSet&>(*tool->child(3)).mesh().bounds();
    EXPECT_NEAR(plate.max[0] - plate.min[0], 4, 1e-6);
    // A height of 2 around the base point runs from -1 to 1.
    EXPECT_NEAR(plate.min[1], -1, 1e-6) << "centred on the base point";
    // Both sides of the size are given here, so the result doesn't hang on a proportion that can't
    // be read; the unreadable picture alone leads to -1.
    EXPECT_EQ(
        facade.createPGTexturedPlate(cls, "Tool", {}, u"/missing.png", 1, {1, 1}, 0, false, {0, 0}),
        -1);
}

} // namespace
