/*
 * Sets the facade's object settings, reads them back and counts the announcements made on the way.
 * A table drives most settings through one common test: the class is set, the heir follows, the
 * heir takes its own value, and the class no longer reaches it. Further tests cover what the table
 * cannot show, such as refused values, defaults, rounding and settings that change together. One
 * test writes a tree as text and reads it again. The last fixture binds a station to a store in
 * the core and turns its animation area into places and back.
 */
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/units/Piece.h"
#include "tests/Korvant3D/model/DefaultGroupBox.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/Korvant3D/scene/OpenTestViews.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The announcements of settings' changes of the counting objects.
int announced = 0;

// An object of the class that counts the announcements of its settings' changes.
template <class Base> class Counting final : public Base {
public:
    using Base::Base;

    // Counts one announcement before and, in attributeChanged, one after a change, then hands on
    // to the real class. A single change of one object therefore adds 2.
    void attributeWillChange(Attribute* attribute) override {
        ++announced;
        Base::attributeWillChange(attribute);
    }
    void attributeChanged(Attribute* attribute, const void* source) override {
        ++announced;
        Base::attributeChanged(attribute, source);
    }
};

using CountingFrame = Counting<Network3D>;
using CountingUnit = Counting<MovableObject>;

// The three overloads write numbers alike, with a space after each, so a value read as a vector or
// coordinate can be compared with one written as a list.
std::string text(std::initializer_list<double> values) {
    std::ostringstream out;
    for (const double value : values)
        out << value << ' ';
    return out.str();
}

std::string text(const DCoordinate3d& v) {
    return text({v.x, v.y, v.z});
}

std::string text(const std::vector<double>& values) {
    std::ostringstream out;
    for (const double value : values)
        out << value << ' ';
    return out.str();
}

// What a getter with an out value leaves it as when the object has no such setting.
constexpr DCoordinate3d untouched{-7, -7, -7};

// One setting through the facade: a set whose value depends on the round (rounds 1 and 3 give
// a value other than the default, round 2 one other than round 1's), the value read back as
// text, the owned query, the answer for an object without the setting, and how many
// announcements an heir's own first value makes.
struct SettingCase {
    // Shown by SCOPED_TRACE, since the table's rows share the same assertions.
    const char* name;
    // The last argument is the round. Round 1 must differ from the default and round 2 from round
    // 1, or the test cannot tell whether the call had an effect.
    std::function<void(Vantrix3dAPI&, GraphObject*, int)> set;
    std::function<std::string(Vantrix3dAPI&, GraphObject*)> read;
    // Several settings share one answer: setting a caption's scale, for instance, makes its
    // position and rotation the object's own too.
    std::function<bool(Vantrix3dAPI&, GraphObject*)> owned;
    // What read gives for null or for an object without the setting. Getters with an out value
    // leave it untouched, so here that is the text of the value they started from.
    std::string none;
    // Which objects have it: frames (and for the background folders), stationary objects,
    // units or every object.
    enum Holders { frames, stationary, units, every } holders = frames;
    // One change of the heir alone, announced before and after.
    int heirAnnouncements = 2;
    // The class's change reaches the heir that still inherits: two objects, each before and after,
    // make 4.
    int classAnnouncements = 4;
};

// Round 2 gives the default back, the others its opposite.
bool flipped(bool byDefault, int round) {
    // For a default of true, rounds 1 to 3 give false, true, false.
    return round == 2 ? byDefault : !byDefault;
}

using Api = Vantrix3dAPI;
using Flag = bool (Api::*)(GraphObject*);
using SetFlag = void (Api::*)(GraphObject*, bool);

// Builds the row for one view flag from its getter and setter. The lambdas capture by value
// because they outlive this call. The view options are owned as one set, so the flags share a
// single owned query. An object without them answers "off", even for a flag that is on by default.
SettingCase viewFlag(const char* name, Flag get, SetFlag set, bool byDefault) {
    return {name,
            [=](Api& f, GraphObject* o, int round) { (f.*set)(o, flipped(byDefault, round)); },
            [=](Api& f, GraphObject* o) { return std::string((f.*get)(o) ? "on" : "off"); },
            [](Api& f, GraphObject* o) { return f.areViewOptionsOwned(o); }, "off"};
}

// Hands the getter a coordinate preset to -7, so one that writes nothing can be told from one that
// writes zeros.
DCoordinate3d outOf(const std::function<void(DCoordinate3d&)>& get) {
    DCoordinate3d value = untouched;
    get(value);
    return value;
}

// The rows of the common test. What a row leaves out takes the defaults of SettingCase: held by
// frames, 2 announcements for the heir, 4 for the class. Values grow with the round, so the three
// rounds differ from one another; flags alternate instead, through flipped.
std::vector<SettingCase> settingCases() {
    return {
        {"BackgroundColor",
         [](Api& f, GraphObject* o, int round) { f.setBackgroundColor(o, 0x102030u * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getBackgroundColor(o)); },
         [](Api& f, GraphObject* o) { return f.isBackgroundColorOwned(o); }, "0"},
        {"BackgroundColorBrightnessMask",
         [](Api& f, GraphObject* o, int round) {
             // Gives -5, -10 and -15. The mask is owned together with the colour, hence the
             // colour's query below.
             f.setBackgroundColorBrightnessMask(o, -5 * round);
         },
         [](Api& f, GraphObject* o) {
             return std::to_string(f.getBackgroundColorBrightnessMask(o));
         },
         [](Api& f, GraphObject* o) { return f.isBackgroundColorOwned(o); }, "0"},
        {"PointCloudPath",
         [](Api& f, GraphObject* o, int round) {
             // Has a letter outside ASCII, written as its two UTF-8 bytes, so the path must come
             // back byte for byte. The round's number is added as a separate string; written
             // directly after the escape, a digit would be read as part of it.
             f.setPointCloudPath(o, ("Hallen/\xC3\xBC" + std::to_string(round) + ".e57").c_str());
         },
         [](Api& f, GraphObject* o) {
             // A std::string must not be built from a null pointer, so no path is shown as the
             // word null.
             const char* path = f.getPointCloudPath(o);
             return std::string(path ? path : "null");
         },
         [](Api& f, GraphObject* o) { return f.isPointCloudOwned(o); }, "null"},
        {"PointCloudPosition",
         [](Api& f, GraphObject* o, int round) {
             f.setPointCloudPosition(o, {1.0 * round, 2, 3});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getPointCloudPosition(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.isPointCloudOwned(o); }, text(untouched)},
        {"PointCloudRotation",
         [](Api& f, GraphObject* o, int round) {
             f.setPointCloudRotation(o, std::vector<double>{0.5 * round, 1, 0, 0});
         },
         [](Api& f, GraphObject* o) {
             // Starts with a single -7. An object without a point cloud leaves it so, while a real
             // rotation replaces it with four numbers.
             std::vector<double> rotation{-7};
             f.getPointCloudRotation(o, rotation);
             return text(rotation);
         },
         [](Api& f, GraphObject* o) { return f.isPointCloudOwned(o); }, text({-7})},
        viewFlag("ConnectionsVisible", &Api::areConnectionsVisible, &Api::setConnectionsVisible,
                 false),
        viewFlag("GridVisible", &Api::isGridVisible, &Api::setGridVisible, false),
        viewFlag("ExternalGraphicsVisible", &Api::areExternalGraphicsVisible,
                 &Api::setExternalGraphicsVisible, false),
        viewFlag("PointCloudVisible", &Api::isPointCloudVisible, &Api::setPointCloudVisible, false),
        viewFlag("PlanningView", &Api::isPlanningView, &Api::setPlanningView, false),
        viewFlag("NamesVisible", &Api::areNamesVisible, &Api::setNamesVisible, true),
        viewFlag("LabelsVisible", &Api::areLabelsVisible, &Api::setLabelsVisible, false),
        viewFlag("ShadowsVisible", &Api::areShadowsVisible, &Api::setShadowsVisible, false),
        // The class switching on keeps its graphics; an heir switching back first takes its
        // own graphics (one more change).
        {"AutographicsActive",
         [](Api& f, GraphObject* o, int round) {
             // Gives on, off, on. In round 2 the heir turns away from its class, which is the case
             // that makes it take its own graphics.
             f.setAutographicsActive(o, flipped(false, round));
         },
         [](Api& f, GraphObject* o) {
             return std::string(f.areAutographicsActive(o) ? "on" : "off");
         },
         // The heir's graphics become its own, and, generated no more, announce a change.
         [](Api& f, GraphObject* o) { return f.isAutographicsActivityOwned(o); }, "off",
         SettingCase::every, 5},
        {"AnimationAreaEnabled",
         [](Api& f, GraphObject* o, int round) {
             f.setAnimationAreaEnabled(o, flipped(false, round));
         },
         [](Api& f, GraphObject* o) {
             return std::string(f.isAnimationAreaEnabled(o) ? "on" : "off");
         },
         [](Api& f, GraphObject* o) { return f.isAnimationAreaOwned(o); }, "off",
         SettingCase::every},
        {"AnimationAreaRelativeCenter",
         [](Api& f, GraphObject* o, int round) {
             f.setAnimationAreaRelativeCenter(o, {0.25 * round, 0.5, 1});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getAnimationAreaRelativeCenter(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.isAnimationAreaOwned(o); }, text(untouched),
         SettingCase::every},
        {"AnimationAreaRelativeSize",
         [](Api& f, GraphObject* o, int round) {
             f.setAnimationAreaRelativeSize(o, {0.5 * round, 2});
         },
         [](Api& f, GraphObject* o) {
             // The size has two components, so outOf does not fit and the preset is made here.
             std::array<double, 2> size{-7, -7};
             f.getAnimationAreaRelativeSize(o, size);
             return text({size[0], size[1]});
         },
         [](Api& f, GraphObject* o) { return f.isAnimationAreaOwned(o); }, text({-7, -7}),
         SettingCase::every},
        {"AnimationAreaMURotation",
         [](Api& f, GraphObject* o, int round) { f.setAnimationAreaMURotation(o, 0.1 * round); },
         [](Api& f, GraphObject* o) {
             // The setter takes one angle, while the getter gives back angle and axis.
             std::vector<double> rotation{-7};
             f.getAnimationAreaMURotation(o, rotation);
             return text(rotation);
         },
         [](Api& f, GraphObject* o) { return f.isAnimationAreaOwned(o); }, text({-7}),
         SettingCase::every},
        {"AnimationAreaOrientation",
         [](Api& f, GraphObject* o, int round) { f.setAnimationAreaOrientation(o, round - 1); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getAnimationAreaOrientation(o)); },
         [](Api& f, GraphObject* o) { return f.isAnimationAreaOwned(o); }, "0", SettingCase::every},
        {"StatesType",
         [](Api& f, GraphObject* o, int round) { f.setStatesType(o, round == 2 ? 2 : 1); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getStatesType(o)); },
         [](Api& f, GraphObject* o) { return f.areStateSettingsOwned(o); }, "0",
         SettingCase::every},
        {"StatesPosition",
         [](Api& f, GraphObject* o, int round) {
             // No display has been chosen at this point, so the first set also chooses one; it
             // still counts as a single change.
             f.setStatesPosition(o, {1.0 * round, 0, 3});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getStatesPosition(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.areStateSettingsOwned(o); }, text(untouched),
         SettingCase::every},
        {"StatesScale",
         [](Api& f, GraphObject* o, int round) {
             // Round 2 gives (1, 1, 1), which is also the default scale. That is enough, since the
             // heir's value only has to differ from the class's (0.5, 1, 1).
             f.setStatesScale(o, {0.5 * round, 1, 1});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getStatesScale(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.areStateSettingsOwned(o); }, text(untouched),
         SettingCase::every},
        {"ObstacleForWorker",
         [](Api& f, GraphObject* o, int round) { f.setObstacleSetting(o, 5 * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getObstacleSetting(o)); },
         [](Api& f, GraphObject* o) { return f.isObstacleSettingOwned(o); }, "0",
         SettingCase::stationary},
        {"CaptionsEnabled",
         [](Api& f, GraphObject* o, int round) { f.setCaptionsEnabled(o, flipped(false, round)); },
         [](Api& f, GraphObject* o) { return std::string(f.areCaptionsEnabled(o) ? "on" : "off"); },
         [](Api& f, GraphObject* o) { return f.areCaptionSettingsOwned(o); }, "off",
         SettingCase::stationary},
        {"CaptionPosition",
         [](Api& f, GraphObject* o, int round) {
             f.setCaptionPosition(o, {0, 1.0 * round, 2});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getCaptionPosition(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.areCaptionSettingsOwned(o); }, text(untouched),
         SettingCase::stationary},
        {"CaptionRotation",
         [](Api& f, GraphObject* o, int round) {
             // Turns about y, an axis other than the default (0, 0, -1), so an axis that got lost
             // would show.
             f.setCaptionRotation(o, std::vector<double>{0.25 * round, 0, 1, 0});
         },
         [](Api& f, GraphObject* o) {
             std::vector<double> rotation{-7};
             f.getCaptionRotation(o, rotation);
             return text(rotation);
         },
         [](Api& f, GraphObject* o) { return f.areCaptionSettingsOwned(o); }, text({-7}),
         SettingCase::stationary},
        {"CaptionScale",
         [](Api& f, GraphObject* o, int round) {
             f.setCaptionScale(o, {2.0 * round, 1, 1});
         },
         [](Api& f, GraphObject* o) {
             return text(outOf([&](DCoordinate3d& v) { f.getCaptionScale(o, v); }));
         },
         [](Api& f, GraphObject* o) { return f.areCaptionSettingsOwned(o); }, text(untouched),
         SettingCase::stationary},
        {"MaterialTransparency",
         [](Api& f, GraphObject* o, int round) { f.setMaterialTransparency(o, 0.2 * round); },
         [](Api& f, GraphObject* o) { return text({f.getMaterialTransparency(o)}); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, text({0}),
         SettingCase::units},
        {"MaterialShininess",
         [](Api& f, GraphObject* o, int round) { f.setMaterialShininess(o, 0.3 * round); },
         [](Api& f, GraphObject* o) { return text({f.getMaterialShininess(o)}); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, text({0}),
         SettingCase::units},
        {"OwnMaterial",
         [](Api& f, GraphObject* o, int round) { f.setOwnMaterial(o, flipped(true, round)); },
         [](Api& f, GraphObject* o) { return std::string(f.hasOwnMaterial(o) ? "on" : "off"); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, "off", SettingCase::units},
        {"MaterialDiffuseColor",
         [](Api& f, GraphObject* o, int round) { f.setMaterialDiffuseColor(o, 0x10203u * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getMaterialDiffuseColor(o)); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, "0", SettingCase::units},
        {"MaterialAmbientColor",
         [](Api& f, GraphObject* o, int round) { f.setMaterialAmbientColor(o, 0x10203u * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getMaterialAmbientColor(o)); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, "0", SettingCase::units},
        {"MaterialSpecularColor",
         [](Api& f, GraphObject* o, int round) { f.setMaterialSpecularColor(o, 0x10203u * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getMaterialSpecularColor(o)); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, "0", SettingCase::units},
        {"MaterialEmissiveColor",
         [](Api& f, GraphObject* o, int round) { f.setMaterialEmissiveColor(o, 0x10203u * round); },
         [](Api& f, GraphObject* o) { return std::to_string(f.getMaterialEmissiveColor(o)); },
         [](Api& f, GraphObject* o) { return f.isMaterialOwned(o); }, "0", SettingCase::units},
        // The class's own area keeps its place: a second change.
        {"AutoScaling",
         [](Api& f, GraphObject* o, int round) {
             // The row expects 8 announcements for the class: two changes, each on the class and
             // its heir, each before and after. The heir has no area of its own and makes one
             // change, so 2.
             f.setAutoScalingActive(o, flipped(false, round));
         },
         [](Api& f, GraphObject* o) {
             return std::string(f.isAutoScalingActive(o) ? "on" : "off");
         },
         [](Api& f, GraphObject* o) { return f.isAutoScalingOwned(o); }, "off", SettingCase::units,
         2, 8},
    };
}

// A class frame and a frame derived from it in a model's root, and a plain station.
class FacadeSettings : public ::testing::Test {
protected:
    // The count of live objects is taken before the root is made, so that TearDown can compare
    // against a model that is not there yet.
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        cls = GraphObject::create<CountingFrame>(root, nullptr, 4);
        cls->setName("Line");
        heir = GraphObject::create<CountingFrame>(root, cls, 0);
        heir->setName("LineCopy");
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station->setName("Press");
        unit = GraphObject::create<MovableObject>(root, nullptr, 4);
        unit->setName("Part");
    }
    // Deletes the tree through currentRoot, so a test that points it elsewhere has to set it back.
    // The count then shows objects left over: what a test creates outside this root it must delete
    // itself.
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    Vantrix3dAPI& facade = *GetVantrix3dAPI();
    int liveAtStart = 0;
    RootObject* root = nullptr;
    CountingFrame* cls = nullptr;
    CountingFrame* heir = nullptr;
    StationaryObject* station = nullptr;
    MovableObject* unit = nullptr;

    // Creates an object below the root, derived from origin if there is one. The last argument
    // follows from that: 4 without an origin, 0 for an heir, as in SetUp.
    template <class Class> GraphObject* made(GraphObject* origin) {
        return GraphObject::create<Class>(root, origin, origin ? 0 : 4);
    }
};

TEST_F(FacadeSettings, EachSetterIsOneChangeThatInheritingHeirsFollowUntilTheyOwnOne) {
    for (const SettingCase& c : settingCases()) {
        SCOPED_TRACE(c.name);
        const bool ofUnits = c.holders == SettingCase::units;
        // New objects for each row, hiding the fixture's members of the same names. Settings of
        // earlier rows, which may share an attribute with this one, thus cannot colour the initial
        // value.
        GraphObject* cls = ofUnits ? made<CountingUnit>(nullptr) : made<CountingFrame>(nullptr);
        GraphObject* heir = ofUnits ? made<CountingUnit>(cls) : made<CountingFrame>(cls);
        // Taken from the heir, then compared with the class, so both are known to start from the
        // same value.
        const std::string initial = c.read(facade, heir);
        EXPECT_EQ(c.read(facade, cls), initial);
        EXPECT_FALSE(c.owned(facade, heir));

        announced = 0;
        c.set(facade, cls, 1);
        // The class and its heir, before and after.
        EXPECT_EQ(announced, c.classAnnouncements);
        const std::string ofClass = c.read(facade, cls);
        EXPECT_NE(ofClass, initial);
        // The heir shows the class's value without owning it; both are checked, since a copied
        // value would pass the first check alone.
        EXPECT_EQ(c.read(facade, heir), ofClass);
        EXPECT_TRUE(c.owned(facade, cls));
        EXPECT_FALSE(c.owned(facade, heir));

        announced = 0;
        c.set(facade, heir, 2);
        // Only the heir may announce here. A higher count would mean that the change also ran
        // through the class.
        EXPECT_EQ(announced, c.heirAnnouncements);
        const std::string own = c.read(facade, heir);
        EXPECT_NE(own, ofClass);
        EXPECT_TRUE(c.owned(facade, heir));
        EXPECT_EQ(c.read(facade, cls), ofClass);

        // The class moves on to its third value while the heir keeps the one from round 2.
        c.set(facade, cls, 3);
        EXPECT_EQ(c.read(facade, heir), own);

        // A null object is accepted by setter, getter and query: the set does nothing, the getter
        // gives the row's text and nothing is owned.
        c.set(facade, nullptr, 1);
        EXPECT_EQ(c.read(facade, nullptr), c.none);
        EXPECT_FALSE(c.owned(facade, nullptr));
        // Picks an object that lacks the setting: the unit for settings of stationary objects, the
        // station for those of frames and of units. Settings held by every object have no such
        // counterpart.
        if (c.holders != SettingCase::every) {
            GraphObject* without =
                c.holders == SettingCase::stationary ? static_cast<GraphObject*>(unit) : station;
            c.set(facade, without, 1);
            EXPECT_EQ(c.read(facade, without), c.none);
            EXPECT_FALSE(c.owned(facade, without));
        }
    }
}

// Sets a frame and a unit, writes their tree as text, reads it into a second tree and compares the
// values, then writes that tree again. The tree hangs apart from the fixture's root, so only these
// two objects are in the text.
TEST_F(FacadeSettings, SettingsSetThroughTheFacadeAreStoredAndReadBack) {
    GraphObject* top = GraphObject::createGraphObject(nullptr, nullptr, 4);
    Network3D* frame = Network3D::createNetworkObject(top, nullptr, 4);
    frame->setName("Hall");
    facade.setBackgroundColor(frame, 0x00336699u);
    facade.setBackgroundColorBrightnessMask(frame, -3);
    facade.setPointCloudPath(frame, "Hallen/B\xC3\xBChne.e57");
    facade.setPointCloudPosition(frame, {1, 2, 3});
    facade.setPointCloudRotation(frame, std::vector<double>{0.75, 0, 1, 0});
    facade.setShadowsVisible(frame, true);
    facade.setAnimationAreaEnabled(frame, true);
    facade.setAnimationAreaRelativeCenter(frame, {0.25, 0.5, 1.5});
    facade.setAnimationAreaOrientation(frame, 1);
    // No display kind is set beforehand; the position chooses the second one, which is why
    // getStatesType is expected to give 2 after reading.
    facade.setStatesPosition(frame, {4, 5, 6});
    facade.setAutographicsActive(frame, true);
    facade.setObstacleSetting(frame, 1);
    facade.setCaptionsEnabled(frame, true);
    facade.setCaptionPosition(frame, {0.5, -1, 2});
    facade.setCaptionRotation(frame, 0.3);
    facade.setCaptionScale(frame, {2, 2, 2});
    auto* part = GraphObject::create<MovableObject>(top, nullptr, 4);
    part->setName("Part");
    // Must come before the transparency, because activating a material with one colour sets its
    // transparency back to 0.
    facade.activateMaterialWithColor(part, 0x00102030);
    facade.setMaterialTransparency(part, 0.5);
    facade.setAutoScalingActive(part, true);
    // Each tree is the model while it is written and read.
    currentRoot = top;
    KeywordTextFile first;
    const std::string written = writeRootBlock(first, *top);
    // As a model's 3D text holds it: with the 3D data version its point clouds are read by.
    std::string header = KeywordTextFile::header("18.0.0");
    // Inserts in front of the header's last character, so the version stands within the header and
    // not behind it.
    header.insert(header.size() - 1, " Common: 1.7.1.1");
    first.writeText(header + written);

    GraphObject* fresh = readRootBlock(first);
    // The frame was created first and so is read as the first child, with the part as its sibling.
    GraphObject* read = fresh->firstChild();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(facade.getGraphObjectType(read), VantrixAPI3D::networkType);
    EXPECT_EQ(facade.getBackgroundColor(read), 0x00336699u);
    EXPECT_EQ(facade.getBackgroundColorBrightnessMask(read), -3);
    EXPECT_STREQ(facade.getPointCloudPath(read), "Hallen/B\xC3\xBChne.e57");
    DCoordinate3d position;
    facade.getPointCloudPosition(read, position);
    EXPECT_EQ(position, (DCoordinate3d{1, 2, 3}));
    std::vector<double> rotation;
    facade.getPointCloudRotation(read, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{0.75, 0, 1, 0}));
    EXPECT_TRUE(facade.areShadowsVisible(read));
    EXPECT_TRUE(facade.isAnimationAreaEnabled(read));
    DCoordinate3d centre;
    facade.getAnimationAreaRelativeCenter(read, centre);
    EXPECT_EQ(centre, (DCoordinate3d{0.25, 0.5, 1.5}));
    EXPECT_EQ(facade.getAnimationAreaOrientation(read), 1);
    EXPECT_EQ(facade.getStatesType(read), 2);
    DCoordinate3d states;
    facade.getStatesPosition(read, states);
    EXPECT_EQ(states, (DCoordinate3d{4, 5, 6}));
    EXPECT_TRUE(facade.areAutographicsActive(read));
    EXPECT_EQ(facade.getObstacleSetting(read), 1);
    EXPECT_TRUE(facade.areCaptionsEnabled(read));
    DCoordinate3d caption;
    facade.getCaptionPosition(read, caption);
    EXPECT_EQ(caption, (DCoordinate3d{0.5, -1, 2}));
    facade.getCaptionRotation(read, rotation);
    // The caption was set with a bare angle; what is stored and read is the full form with the
    // axis (0, 0, -1).
    EXPECT_EQ(rotation, (std::vector<double>{0.3, 0, 0, -1}));
    facade.getCaptionScale(read, caption);
    EXPECT_EQ(caption, (DCoordinate3d{2, 2, 2}));
    GraphObject* readPart = read->nextSibling();
    ASSERT_NE(readPart, nullptr);
    EXPECT_EQ(facade.getMaterialDiffuseColor(readPart), 0x102030u);
    // Transparency is kept in a byte: 0.5 × 255 = 127.5 is cut to 127, so 0.5 itself does not come
    // back.
    EXPECT_DOUBLE_EQ(facade.getMaterialTransparency(readPart), 127 / 255.0);
    EXPECT_TRUE(facade.isAutoScalingActive(readPart));
    KeywordTextFile second;
    // Equal text also covers stored values that have no check of their own above.
    EXPECT_EQ(writeRootBlock(second, *fresh), written);
    // Neither tree belongs to the fixture's root, so both are deleted here, and currentRoot goes
    // back to the tree that TearDown is to delete.
    fresh->deleteObject();
    top->deleteObject();
    currentRoot = root;
}

// A display object counts as a stationary object, while a frame and a root have kinds of their
// own. A plain graph object and null both give the other type.
TEST_F(FacadeSettings, TheKindOfAnObjectFollowsItsClass) {
    auto* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    auto* display = GraphObject::create<DisplayObject>(root, nullptr, 4);
    auto* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    auto* plain = GraphObject::createGraphObject(root, nullptr, 4);
    const struct {
        GraphObject* object;
        VantrixAPI3D::GraphObjectType type;
    } cases[] = {
        {root, VantrixAPI3D::rootObjectType},
        {folder, VantrixAPI3D::folderType},
        {cls, VantrixAPI3D::networkType},
        {station, VantrixAPI3D::stationaryObjectType},
        {display, VantrixAPI3D::stationaryObjectType},
        {unit, VantrixAPI3D::movableObjectType},
        {plain, VantrixAPI3D::otherType},
        {nullptr, VantrixAPI3D::otherType},
    };
    // The metaclass name tells the failing row; the null row has no object to ask.
    for (const auto& c : cases)
        EXPECT_EQ(facade.getGraphObjectType(c.object), c.type)
            << (c.object ? c.object->getMetaClass()->name : "null");
}

TEST_F(FacadeSettings, TheLocationIsTheParentsPath) {
    auto* inner = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    inner->setName("Drill");
    // The drill is created without a parent and gets the frame as its parent here, so its location
    // is the frame's path.
    cls->addIndexedChild(inner, true);
    EXPECT_STREQ(facade.getLocationPath(inner), ".Line");
    // A child of the root lies at ".", the root's own path. The root has no parent, so it gives
    // null and not an empty string.
    EXPECT_STREQ(facade.getLocationPath(cls), ".");
    EXPECT_EQ(facade.getLocationPath(root), nullptr);
    EXPECT_EQ(facade.getLocationPath(nullptr), nullptr);
}

// Colour and mask are owned together but set apart: setting either one must carry over the other's
// present value.
TEST_F(FacadeSettings, ColourAndMaskOfTheBackgroundChangeApart) {
    facade.setBackgroundColor(heir, 0x00ABCDEFu);
    EXPECT_EQ(facade.getBackgroundColorBrightnessMask(heir), 0);
    facade.setBackgroundColorBrightnessMask(heir, -1);
    EXPECT_EQ(facade.getBackgroundColor(heir), 0x00ABCDEFu);
    EXPECT_EQ(facade.getBackgroundColorBrightnessMask(heir), -1);
    // A new folder has no colour of its own.
    auto* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    // All bits set stands for no colour. That differs from the 0 which the getter gives for an
    // object without the setting, and from black.
    EXPECT_EQ(facade.getBackgroundColor(folder), 0xFFFFFFFFu);
}

// A rotation can be set by angle alone, which turns about (0, 0, -1), or by four numbers for angle
// and axis. Reading gives the four numbers in both cases.
TEST_F(FacadeSettings, RotationsCrossAsAngleAndAxis) {
    std::vector<double> rotation;
    facade.setPointCloudRotation(heir, 1.5);
    facade.getPointCloudRotation(heir, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{1.5, 0, 0, -1}));
    facade.setAnimationAreaMURotation(heir, std::vector<double>{0.5, 0, 1, 0});
    facade.getAnimationAreaMURotation(heir, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{0.5, 0, 1, 0}));
    // Without its axis a rotation is no rotation: nothing changes.
    announced = 0;
    // Uses the class, which has had no rotation set so far, so the default (0, 0, 0, -1) must
    // still be there at the end.
    facade.setPointCloudRotation(cls, std::vector<double>{0.5});
    facade.setAnimationAreaMURotation(cls, std::vector<double>{});
    EXPECT_EQ(announced, 0);
    facade.getPointCloudRotation(cls, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{0, 0, 0, -1}));
}

// The view options form one owned set. When the heir sets its shadows it takes over the class's
// other flags as they stand, so the grid stays on for it, and the class's shadows stay off.
TEST_F(FacadeSettings, OneViewFlagChangesAloneAndMakesTheWholeSetOwn) {
    facade.setGridVisible(cls, true);
    facade.setShadowsVisible(heir, true);
    EXPECT_TRUE(facade.areViewOptionsOwned(heir));
    EXPECT_TRUE(facade.isGridVisible(heir));
    EXPECT_TRUE(facade.areNamesVisible(heir));
    EXPECT_FALSE(facade.areShadowsVisible(cls));
    // Setting the value in effect is a change all the same.
    auto* copy = GraphObject::create<CountingFrame>(root, cls, 0);
    // The copy already shows the grid through its class. Setting it on still announces twice and
    // makes the set the copy's own, so that a later change of the class no longer reaches it.
    announced = 0;
    facade.setGridVisible(copy, true);
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(facade.areViewOptionsOwned(copy));
}

TEST_F(FacadeSettings, AnAreaKeepsAKnownPlane) {
    // Sets a known plane first, so that an unchanged 0 can be told from a value that was cut to
    // fit.
    facade.setAnimationAreaOrientation(heir, 0);
    announced = 0;
    // In a single byte -1 and 255 are the same pattern; both must be refused before any change is
    // announced.
    for (const int plane : {3, -1, 255})
        facade.setAnimationAreaOrientation(heir, plane);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(facade.getAnimationAreaOrientation(heir), 0);
}

// The position has to belong to a display. If none is chosen, setting a position chooses kind 2
// and stores the place there.
TEST_F(FacadeSettings, AStatePositionWithoutDisplayChoosesTheSecondDisplay) {
    facade.setStatesPosition(heir, {3, 4, 5});
    EXPECT_EQ(facade.getStatesType(heir), 2);
    DCoordinate3d position;
    facade.getStatesPosition(heir, position);
    EXPECT_EQ(position, (DCoordinate3d{3, 4, 5}));
    // Changing the kind starts from that kind's default place; (3, 4, 5) is not carried over.
    facade.setStatesType(heir, 1);
    facade.getStatesPosition(heir, position);
    EXPECT_EQ(position, (DCoordinate3d{-1, 1, 2}));
}

// Follows place and scale through the kinds. Kind 1 starts at (-1, 1, 2), and scaling leaves that
// place alone.
TEST_F(FacadeSettings, TheFirstDisplayChosenGetsTheDefaultPlaces) {
    facade.setStatesType(heir, 1);
    DCoordinate3d position;
    facade.getStatesPosition(heir, position);
    EXPECT_EQ(position, (DCoordinate3d{-1, 1, 2}));
    facade.setStatesScale(heir, {0.5, 0.5, 0.5});
    DCoordinate3d scale;
    facade.getStatesScale(heir, scale);
    EXPECT_EQ(scale, (DCoordinate3d{0.5, 0.5, 0.5}));
    facade.getStatesPosition(heir, position);
    EXPECT_EQ(position, (DCoordinate3d{-1, 1, 2}));
    // The scale of 0.5 belonged to kind 1, so kind 2 begins again at 1.
    facade.setStatesType(heir, 2);
    facade.getStatesScale(heir, scale);
    EXPECT_EQ(scale, (DCoordinate3d{1, 1, 1}));
    // Without a display there is no place to report: the getters write the origin and a scale of
    // 1, not the values last set.
    facade.setStatesType(heir, 0);
    facade.getStatesPosition(heir, position);
    facade.getStatesScale(heir, scale);
    EXPECT_EQ(position, (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(scale, (DCoordinate3d{1, 1, 1}));
}

// The heir inherits kind 1 and is then given 7, which is no kind. The kind stays 1, but the call
// still counts as one change and ends the inheritance, so the heir no longer follows the class's
// states.
TEST_F(FacadeSettings, AnUnknownDisplayKindKeepsTheKindButTakesTheSettingsOwn) {
    facade.setStatesType(cls, 1);
    announced = 0;
    facade.setStatesType(heir, 7);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(facade.getStatesType(heir), 1);
    EXPECT_TRUE(facade.areStateSettingsOwned(heir));
}

// Setting the value the class already has leaves the graphics shared. Only a differing value makes
// the heir own its graphic settings, its internal graphics and its locked graphics together,
// because generated graphics can then no longer be those of the class.
TEST_F(FacadeSettings, AnHeirSwitchingItsAutographicsAwayFromTheClassTakesItsOwnGraphics) {
    Attribute* graphics = heir->attribute(GraphObject::graphicSettingsAttribute);
    Attribute* internal = heir->attribute(GraphObject::internalGraphicsAttribute);
    Attribute* locked = heir->attribute(GraphObject::lockedGraphicsAttribute);
    facade.setAutographicsActive(heir, false); // as the class: graphics stay the class's
    EXPECT_FALSE(graphics->hasFlag(Attribute::owned));
    facade.setAutographicsActive(heir, true);
    EXPECT_TRUE(graphics->hasFlag(Attribute::owned));
    EXPECT_TRUE(internal->hasFlag(Attribute::owned));
    EXPECT_TRUE(locked->hasFlag(Attribute::owned));

    // The second setter is narrower than the first: it makes no graphics the heir's own. Switching
    // on does reset the list of visible groups, from "Tool" to "default".
    auto* other = GraphObject::create<CountingFrame>(root, cls, 0);
    static_cast<AttrStringArray*>(other->attribute(GraphObject::visibleGraphicsAttribute))
        ->set({"Tool"});
    facade.setAutoGraphicActive(other, true); // the switch alone
    EXPECT_TRUE(facade.areAutographicsActive(other));
    EXPECT_FALSE(
        other->attribute(GraphObject::graphicSettingsAttribute)->hasFlag(Attribute::owned));
    const auto* visible =
        static_cast<AttrStringArray*>(other->attribute(GraphObject::visibleGraphicsAttribute));
    EXPECT_EQ(visible->value(), (std::vector<std::string>{"default"}));
    auto* shown =
        static_cast<AttrStringArray*>(station->attribute(GraphObject::visibleGraphicsAttribute));
    // Switching off, in contrast, leaves the list of visible groups as it was.
    shown->set({"Tool"});
    facade.setAutoGraphicActive(station, false);
    EXPECT_FALSE(facade.areAutographicsActive(station));
    EXPECT_EQ(shown->value(), (std::vector<std::string>{"Tool"}));
}

// Selecting needs an open view that shows the object's surroundings. The drill stands in the
// frame, which stands in the root.
TEST_F(FacadeSettings, AnObjectIsSelectedWhereAViewShowsItsSurroundings) {
    auto* inner = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    inner->setName("Drill");
    cls->addIndexedChild(inner, true);
    OptView onStation(1, station);
    {
        // The helper holds the open views for this block only, so here just the station's view is
        // open and the selection is refused.
        const OpenTestViews views{&onStation};
        facade.selectObject(inner, true); // no view shows the frame
    }
    EXPECT_FALSE(facade.isObjectSelected(inner));

    OptView onFrame(2, cls);
    OptView onRoot(4, root);
    // The views of the frame and of the root both contain the drill and are asked to redraw. The
    // station's view is open too but shows something else, so it gets no request.
    const OpenTestViews views{&onStation, &onFrame, &onRoot};
    facade.selectObject(inner, true);
    EXPECT_TRUE(facade.isObjectSelected(inner));
    EXPECT_TRUE(onFrame.redrawRequested());
    EXPECT_TRUE(onRoot.redrawRequested());
    EXPECT_FALSE(onStation.redrawRequested());
    facade.selectObject(inner, false);
    EXPECT_FALSE(facade.isObjectSelected(inner));
    // Null is accepted and is never reported as selected.
    facade.selectObject(nullptr, true);
    EXPECT_FALSE(facade.isObjectSelected(nullptr));
}

// The starting value depends on the kind of object: 3 for a frame class, which its heir shows as
// well, and 0 for a station.
TEST_F(FacadeSettings, AFrameClassStandsInTheWayWithItsParts) {
    EXPECT_EQ(facade.getObstacleSetting(cls), 3);
    EXPECT_EQ(facade.getObstacleSetting(heir), 3);
    EXPECT_EQ(facade.getObstacleSetting(station), 0);
}

// Unlike setObstacleSetting, initialising maps its argument: 4 is stored as 3, while 0, 1 and 2
// are kept. The value becomes the station's own.
TEST_F(FacadeSettings, AnInitialisedObstacleSettingOfExtrusionsBecomesThatOfParts) {
    const struct {
        std::int32_t given;
        std::int32_t stored;
    } cases[] = {{4, 3}, {2, 2}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        facade.initializeObstacleSetting(station, c.given);
        EXPECT_EQ(facade.getObstacleSetting(station), c.stored) << c.given;
    }
    EXPECT_TRUE(facade.isObstacleSettingOwned(station));
}

TEST_F(FacadeSettings, InitialisedCaptionsStandAtTheLowerCornerOfTheBox) {
    facade.setCaptionPosition(station, {7, 7, 7});
    // The station has no graphics yet, so there is no corner to stand at. The switch is set all
    // the same and the earlier place (7, 7, 7) remains.
    facade.initializeCaptionSettings(station, true); // no box yet: the place stays
    EXPECT_TRUE(facade.areCaptionsEnabled(station));
    DCoordinate3d position;
    facade.getCaptionPosition(station, position);
    EXPECT_EQ(position, (DCoordinate3d{7, 7, 7}));

    // The corner is rounded to three decimals: -1.23456 becomes -1.235, 2.0004 becomes 2, and 0.5
    // stays. Passing false shows that the place is set even when the captions are switched off.
    giveBox(station, {-1.23456, 2.0004, 0.5}, {1, 3, 1});
    facade.initializeCaptionSettings(station, false);
    EXPECT_FALSE(facade.areCaptionsEnabled(station));
    facade.getCaptionPosition(station, position);
    EXPECT_NEAR(position.x, -1.235, 1e-12);
    EXPECT_NEAR(position.y, 2, 1e-12);
    EXPECT_NEAR(position.z, 0.5, 1e-12);
}

TEST_F(FacadeSettings, ACaptionTurnedByOneAngleTurnsAboutTheDownwardAxis) {
    // One number is taken as the angle, and the axis (0, 0, -1) is filled in, so the value reads
    // back in its full form.
    facade.setCaptionRotation(station, 0.7);
    std::vector<double> rotation;
    facade.getCaptionRotation(station, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{0.7, 0, 0, -1}));
}

// A fraction is multiplied by 255 and cut, not rounded: 0.5 gives 127 and 0.999 gives 254. Only
// whole steps of 1 / 255 can therefore be read back exactly.
TEST_F(FacadeSettings, MaterialFractionsAreKeptInABytePerFraction) {
    const struct {
        double given;
        double transparency;
        double shininess;
    } cases[] = {
        {0.5, 127 / 255.0, 127 / 255.0}, {0, 0, 0}, {1, 1, 1}, {0.999, 254 / 255.0, 254 / 255.0},
        {2, 254 / 255.0, 254 / 255.0}, // 510 wraps to 254
    };
    for (const auto& c : cases) {
        facade.setMaterialTransparency(unit, c.given);
        facade.setMaterialShininess(unit, c.given);
        EXPECT_DOUBLE_EQ(facade.getMaterialTransparency(unit), c.transparency) << c.given;
        EXPECT_DOUBLE_EQ(facade.getMaterialShininess(unit), c.shininess) << c.given;
    }
    // What is no number leaves the material as it was.
    facade.setMaterialTransparency(unit, std::nan(""));
    facade.setMaterialShininess(unit, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(facade.getMaterialTransparency(unit), 254 / 255.0);
    EXPECT_DOUBLE_EQ(facade.getMaterialShininess(unit), 254 / 255.0);
}

// The single colour setters leave the rest of the material alone, while activateMaterialWithColor
// starts a new one from a single colour.
TEST_F(FacadeSettings, AColourKeepsTheMaterialsTransparencyAndOneColourMakesItOpaque) {
    facade.setMaterialTransparency(unit, 0.5);
    facade.setMaterialShininess(unit, 0.5);
    // The top byte is dropped, so 0xFF123456 is kept as 0x123456 and does not touch the
    // transparency, which is stored apart.
    facade.setMaterialDiffuseColor(unit, 0xFF123456u); // a colour is 24 bits
    EXPECT_EQ(facade.getMaterialDiffuseColor(unit), 0x123456u);
    EXPECT_DOUBLE_EQ(facade.getMaterialTransparency(unit), 127 / 255.0);
    // Switching the own material off keeps its colours, so switching it on again would bring them
    // back.
    facade.setOwnMaterial(unit, false);
    EXPECT_FALSE(facade.hasOwnMaterial(unit));
    EXPECT_EQ(facade.getMaterialDiffuseColor(unit), 0x123456u);
    facade.setMaterialEmissiveColor(unit, 0x0000FF);

    // Resets what was set before: transparency and shininess go to 0, the other three colours to
    // black, and the own material is on again. Without these checks the earlier emissive blue
    // could stay behind unnoticed.
    facade.activateMaterialWithColor(unit, 0x00ABCDEF);
    EXPECT_EQ(facade.getMaterialDiffuseColor(unit), 0xABCDEFu);
    EXPECT_EQ(facade.getMaterialTransparency(unit), 0);
    EXPECT_EQ(facade.getMaterialShininess(unit), 0);
    EXPECT_TRUE(facade.hasOwnMaterial(unit));
    EXPECT_EQ(facade.getMaterialAmbientColor(unit), 0u);
    EXPECT_EQ(facade.getMaterialSpecularColor(unit), 0u);
    EXPECT_EQ(facade.getMaterialEmissiveColor(unit), 0u);
}

// Switching to automatic scaling changes the meaning of the area's numbers from lengths to
// fractions of the unit. They are converted on the way, so that the area stays where it was.
TEST_F(FacadeSettings, AUnitsOwnAreaKeepsItsPlaceWhenItsSizeFollowsTheUnit) {
    auto* part = new Piece(nullptr, NwObj::modeDerive);
    part->setDimensions(2, 1, 0.5);
    unit->linkCoreObject(part, false);
    // The measurements come from the core object linked to the unit; the expected values below are
    // computed from them.
    const TokenMeasurements& m = *VantrixAPI::getMUMeasurements(part);
    // Switching the area on makes it the unit's own, which is the condition for its numbers to be
    // converted.
    facade.setAnimationAreaEnabled(unit, true); // the unit's own area
    facade.setAnimationAreaRelativeCenter(unit, {0.5, 0.5, 1});
    facade.setAnimationAreaRelativeSize(unit, {1, 1});
    facade.setAutoScalingActive(unit, true);
    EXPECT_TRUE(facade.isAutoScalingActive(unit));
    // The same absolute place in fractions of the unit, from its booking point.
    const auto* area =
        static_cast<Attr<MUAnimationArea>*>(unit->attribute(GraphObject::muAniAreaAttribute));
    // The place was measured from the booking point, the fraction is not, so the point's relative
    // offset goes into each axis. A size needs no offset: at a length of 2, a size of 1 becomes
    // 0.5.
    EXPECT_NEAR(area->value().relativeCenter.x, 0.5 / m.length - m.bookPntLRel + 0.5, 1e-9);
    EXPECT_NEAR(area->value().relativeCenter.y, 0.5 / m.width - 0.5 + m.bookPntWRel, 1e-9);
    EXPECT_NEAR(area->value().relativeCenter.z, 1 / m.height + m.bookPntHRel, 1e-9);
    EXPECT_NEAR(area->value().relativeSize.x, 1 / m.length, 1e-9);
    EXPECT_NEAR(area->value().relativeSize.y, 1 / m.width, 1e-9);

    // An area of the class stays as it is.
    auto* copy = GraphObject::create<MovableObject>(root, unit, 0);
    facade.setAutoScalingActive(copy, false);
    EXPECT_FALSE(facade.isAutoScalingActive(copy));
    EXPECT_FALSE(facade.isAnimationAreaOwned(copy));
    // The heir goes before its class, and the unit before the core object it is linked to. The
    // member is cleared because the object behind it is gone.
    copy->deleteObject();
    unit->deleteObject();
    unit = nullptr;
    part->destroyNow();
}

} // namespace

namespace {

// A station bound to a store of 3 × 2 places, in a 3D tree of its own.
class FacadeAreaPlaces : public ObjectModelTest {
protected:
    // Builds the core side first: the store is adopted into the model and then given its 3 × 2
    // places. The station is linked to it afterwards, in a 3D tree that only this fixture deletes.
    void SetUp() override {
        ObjectModelTest::SetUp();
        store = new NW_Store(nullptr, NwObj::modeNewClass);
        store->setName("Store", 5);
        ASSERT_TRUE(root->adopt(store, false));
        std::string refused;
        ASSERT_TRUE(VantrixAPI::Vantrix()->SetDimensionOfArrayCarrier(store, 3, 2, refused))
            << refused;
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(top, nullptr, 4);
        station->linkCoreObject(store, false);
        // A size of 3 by 2 over 3 × 2 places gives a pitch of 1 in both directions, which keeps
        // the expected coordinates easy to follow.
        MUAnimationArea floor;
        floor.relativeCenter = {1, 2, 0.5};
        floor.relativeSize = {3, 2};
        areaOf(*station).set(floor);
        // One ordinary path, which the conversions must keep, and one named like a place but
        // outside the 3 × 2 grid, which they must remove.
        pathsOf(*station).setAnimations({{"Path", {{0, 0, 0, 0, 0, 0, -1, -99.99}}},
                                         {"#9#9", {{5, 5, 5, 0, 0, 0, -1, -99.99}}}});
    }
    void TearDown() override {
        // The 3D tree is linked to the store, so it goes before the base class clears the core.
        top->deleteObject();
        ObjectModelTest::TearDown();
    }

    // The attribute comes back as its base class. The cast relies on this index holding a
    // MUAnimationArea, as the one in pathsOf relies on indexed animations.
    static Attr<MUAnimationArea>& areaOf(GraphObject& object) {
        return static_cast<Attr<MUAnimationArea>&>(
            *object.attribute(GraphObject::muAniAreaAttribute));
    }
    static AttrIndexedAnimations& pathsOf(GraphObject& object) {
        return static_cast<AttrIndexedAnimations&>(
            *object.attribute(GraphObject::muAniPathsAttribute));
    }
    // Keeps the stored order, so the tests check the sequence of the places as well as their
    // names.
    static std::vector<std::string> namesOf(GraphObject& object) {
        std::vector<std::string> names;
        for (const NamedPointList& path : pathsOf(object).value())
            names.push_back(path.name);
        return names;
    }

    Vantrix3dAPI& facade = *GetVantrix3dAPI();
    NW_Store* store = nullptr;
    GraphObject* top = nullptr;
    StationaryObject* station = nullptr;
};

TEST_F(FacadeAreaPlaces, TheAreaBecomesOnePlacePerCellOfTheCarrier) {
    // The names count the columns from 0 to 2 and, within each, the rows from 0 to 1. "Path" stays
    // in front, and "#9#9" is gone.
    facade.convertAnimationAreaToPaths(station);
    EXPECT_EQ(namesOf(*station),
              (std::vector<std::string>{"Path", "#0#0", "#0#1", "#1#0", "#1#1", "#2#0", "#2#1"}));
    // Pitches 1 and 1 around the centre (1, 2) on the floor at height 0.5.
    const NamedPointList* place = pathsOf(*station).getAnimation("#2#1");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->points,
              (std::vector<std::vector<double>>{{2, 2.5, 0.5, 0, 0, 0, -1, -99.99}}));
}

TEST_F(FacadeAreaPlaces, ThePlacesBecomeTheAreaAgain) {
    // Creates the six places that the way back starts from.
    facade.convertAnimationAreaToPaths(station);
    facade.setAnimationAreaEnabled(station, false);
    // Overwrites the area with a default one, so that the values checked below can only have come
    // from the places.
    areaOf(*station).set(MUAnimationArea{});
    ASSERT_TRUE(facade.createAnimationAreaFromPaths(station));
    EXPECT_EQ(namesOf(*station), (std::vector<std::string>{"Path"}));
    const MUAnimationArea& area = areaOf(*station).value();
    EXPECT_TRUE(area.enabled);
    EXPECT_EQ(area.orientation, MUAnimationArea::floor);
    // The columns at 0, 1 and 2 centre on 1, and the rows at 1.5 and 2.5 centre on 2. Three and
    // two pitches of 1 give back the size 3 by 2.
    EXPECT_NEAR(area.relativeCenter.x, 1, 1e-9);
    EXPECT_NEAR(area.relativeCenter.y, 2, 1e-9);
    EXPECT_NEAR(area.relativeCenter.z, 0.5, 1e-9);
    EXPECT_NEAR(area.relativeSize.x, 3, 1e-9);
    EXPECT_NEAR(area.relativeSize.y, 2, 1e-9);
}

// Two places in one column give a pitch in a single direction, so the area's other extent cannot
// be found. The call returns false and leaves both the area and the places as they were.
TEST_F(FacadeAreaPlaces, PlacesOfOneRowGiveNoArea) {
    pathsOf(*station).setAnimations(
        {{"#0#0", {{0, 0, 0, 0, 0, 0, -1, -99.99}}}, {"#0#1", {{0, 1, 0, 0, 0, 0, -1, -99.99}}}});
    const MUAnimationArea before = areaOf(*station).value();
    EXPECT_FALSE(facade.createAnimationAreaFromPaths(station));
    EXPECT_EQ(areaOf(*station).value(), before);
    EXPECT_EQ(namesOf(*station).size(), 2u);
    EXPECT_FALSE(facade.createAnimationAreaFromPaths(nullptr));
    facade.convertAnimationAreaToPaths(nullptr);
}

TEST_F(FacadeAreaPlaces, AnUnboundPartUsesTheGridOfItsBoundParentAndInheritsItsPathsAgain) {
    auto* cls = GraphObject::create<StationaryObject>(top, nullptr, 4);
    cls->setName("Shelf");
    pathsOf(*cls).setAnimations({{"Path", {{0, 0, 0, 0, 0, 0, -1, -99.99}}}});
    // Its parent is the bound station, its origin the unbound shelf: the grid comes from the one,
    // the paths from the other.
    auto* part = GraphObject::create<StationaryObject>(station, cls, 0);
    areaOf(*part).set(areaOf(*station).value());
    facade.convertAnimationAreaToPaths(part);
    // The inherited "Path" and six places make 7. They are stored with the part, so the shelf
    // still has its single path.
    EXPECT_EQ(namesOf(*part).size(), 7u);
    EXPECT_EQ(namesOf(*cls).size(), 1u);
    ASSERT_TRUE(facade.createAnimationAreaFromPaths(part));
    // With the places removed, the part's list is the same as the shelf's again. It must then be
    // inherited and share the shelf's value, not remain as an equal copy that no longer follows
    // it.
    EXPECT_FALSE(pathsOf(*part).hasFlag(Attribute::owned));
    EXPECT_TRUE(pathsOf(*part).sharesValueWith(pathsOf(*cls)));
}

} // namespace
