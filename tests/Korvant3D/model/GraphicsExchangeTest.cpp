// Exchanging an object's graphics with those of a loaded object: what the object takes over,
// what it loses, and what a unit asks and does about its size.
#include "Korvant3D/model/GraphicsExchange.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogIF.h"
#include "tests/Korvant3D/model/BoundMUClass.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The names are sorted, so a comparison does not depend on the order in which kept and taken
// children are linked. A parent without children gives an empty list.
std::vector<std::string> childNames(const GraphObject& parent) {
    std::vector<std::string> names;
    for (const GraphObject* child = parent.firstChild(); child; child = child->nextSibling())
        names.emplace_back(child->getName());
    std::sort(names.begin(), names.end());
    return names;
}

// With a null parent the new object stands outside the tree, as the loaded objects of these tests
// do; with a parent it becomes a child there.
template <class Kind> GraphObject* named(GraphObject* parent, const char* name) {
    auto* made = GraphObject::create<Kind>(parent, nullptr, 4);
    made->setName(name);
    return made;
}

bool boolSetting(const GraphObject& object, int index) {
    return settingValue<Attribute_Bool>(object, index);
}

// Holds a root with one station under it and a separate loaded object. A successful exchange uses
// up the loaded object, so the fixture does not delete it. TearDown instead compares the count of
// live objects with the one taken at the start, where a loaded object left behind would show.
class ExchangeGraphicsWithTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the root is made, so the same number must come back once the root and
        // what hangs below it are deleted.
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        station = named<StationaryObject>(root, "Press");
        loaded = named<StationaryObject>(nullptr, "Saved");
    }
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart) << "the loaded object is gone";
    }

    // The first option keeps the exchange from asking, the second says whether a unit takes the
    // loaded size, so the default {true, false} runs without a question. After a success `loaded`
    // points to an object that is gone; a test that exchanges again has to make a new one first.
    bool exchange(GraphObject& object, GraphicsExchange::Options options = {true, false}) {
        std::string message;
        return GraphicsExchange::exchangeGraphicsWith(object, *loaded, options, message);
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    GraphObject* station = nullptr;
    GraphObject* loaded = nullptr;
};

TEST_F(ExchangeGraphicsWithTest, TheObjectDropsItsFreePartsAndTakesTheLoadedChildren) {
    named<StationaryObject>(station, "OldFixture");
    StatedCoreObject boundCore{0};
    GraphObject* bound = named<StationaryObject>(station, "Bound");
    // The link is what sets this child apart from OldFixture: both are stationary objects below
    // the station, but the exchange keeps the linked one and drops the other.
    bound->linkCoreObject(&boundCore, false);
    named<StationaryObject>(loaded, "Clamp");
    named<MovableObject>(loaded, "Tray");
    ASSERT_TRUE(exchange(*station));
    EXPECT_EQ(childNames(*station), (std::vector<std::string>{"Bound", "Clamp", "Tray"}))
        << "a child the core knows stays; the old 3D-only part goes";
    // `boundCore` ends with this test body, while the station and its children live on until
    // TearDown, so the link has to be cut here.
    bound->unbindCoreObject();
}

TEST_F(ExchangeGraphicsWithTest, TheLoadedGraphicGroupsReplaceTheObjectsOwn) {
    KvGraphic* old = getDefaultGraphicGroup(*station->sceneNode());
    old->appendChild(createBoxPrimitive({1, 1, 1}));
    KvGraphic* saved = getDefaultGraphicGroup(*loaded->sceneNode());
    saved->appendChild(createBoxPrimitive({3, 1, 1}));
    saved->appendChild(createBoxPrimitive({1, 3, 1}));
    ASSERT_TRUE(exchange(*station));
    // The station had one box and the loaded object two: 2 means the group was replaced, where
    // appending would give 3. The group is looked up again because `old` belongs to the graphics
    // that were replaced.
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 2);
}

TEST_F(ExchangeGraphicsWithTest, AStateDisplayIsTakenOnlyWhereTheCoreObjectHasStates) {
    struct Case {
        const char* what;
        std::uint32_t offered;
        std::uint8_t stateType;
    };
    // The loaded object carries a row display in both rounds, so the number of states the core
    // offers, 3 or 0, is what decides the expected type.
    const Case cases[] = {{"states offered", 3, stateRowDisplay},
                          {"no states offered", 0, noStateDisplay}};
    CaptionSettings caption;
    caption.enabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatedCoreObject core{c.offered};
        station = named<StationaryObject>(root, c.what);
        station->linkCoreObject(&core, false);
        // The first round uses the object made in SetUp. That one is used up by the exchange, so
        // the second round makes its own.
        if (!loaded)
            loaded = named<StationaryObject>(nullptr, "Saved");
        ObjectSetting<Attr<StateSettings>> states(loaded, GraphObject::stateSettingsAttribute);
        states.change([](StateSettings& value) { value.setType(stateRowDisplay); });
        ObjectSetting<Attr<CaptionSettings>>(loaded, StationaryObject::captionSettingsAttribute)
            .set(caption);
        ASSERT_TRUE(exchange(*station));
        EXPECT_EQ(
            settingValue<Attr<StateSettings>>(*station, GraphObject::stateSettingsAttribute).type,
            c.stateType);
        EXPECT_EQ(settingValue<Attr<CaptionSettings>>(*station,
                                                      StationaryObject::captionSettingsAttribute),
                  caption)
            << "a stationary object's caption comes with the graphics";
        // `core` goes out of scope with this round while the station stays in the tree, so the
        // link is cut first. Clearing `loaded` tells the next round to make a new object.
        station->unbindCoreObject();
        loaded = nullptr;
    }
}

TEST_F(ExchangeGraphicsWithTest, AStoreGeneratesNoGraphicsAfterTakingThoseOfAnotherKind) {
    GraphObject* store = Store::createStoreObject(root, nullptr, 4);
    // Switched on explicitly, so that the false found afterwards can come from the exchange alone
    // and not from a default.
    ObjectSetting<Attribute_Bool>(store, GraphObject::autoGraphicsActiveAttribute).set(true);
    ASSERT_TRUE(exchange(*store));
    EXPECT_FALSE(boolSetting(*store, GraphObject::autoGraphicsActiveAttribute));
}

// A core whose object carries units in a grid of the size the test sets: each question is
// kept and answered yes, each new grid kept.
class CarrierFacade final : public VantrixAPI {
public:
    // The constructor hands the address of this object to DialogIF and the destructor withdraws
    // it. The facade must therefore outlive the exchanges it answers, and copying is deleted
    // because a copy's destructor would withdraw the registration of the original.
    CarrierFacade() { DialogIF::Initialize(this); }
    ~CarrierFacade() override { DialogIF::Reset(); }
    CarrierFacade(const CarrierFacade&) = delete;
    CarrierFacade& operator=(const CarrierFacade&) = delete;

    using VantrixAPI::DisplayNwMessage;
    // The using-declaration above keeps the base's other overloads of this name visible, which
    // this override would otherwise hide.
    int DisplayNwMessage(const char16_t* text, int, int) override {
        asked.push_back(BaseDLL::toUtf8String(text));
        return answerYes;
    }
    // Stays true whatever the test sets, while the answer of OffersArrayCarrier varies. That
    // separates having a grid from offering an animation area.
    bool HasArrayCarrier(const NwObj*) override { return true; }
    bool OffersArrayCarrier(const NwObj*) override { return offersArea; }
    void GetDimensionOfArrayCarrier(NwObj*, int& x, int& y) override {
        x = grid.first;
        y = grid.second;
    }
    // Writes the same pair that GetDimensionOfArrayCarrier reads, so a later exchange sees the
    // grid an earlier one has set.
    bool SetDimensionOfArrayCarrier(NwObj*, int x, int y, std::string&) override {
        grid = {x, y};
        return true;
    }

    std::pair<int, int> grid{1, 1};
    std::vector<std::string> asked;
    bool offersArea = true;
};

// A unit animation area comes with the graphics only to a core object that offers one, not to
// every one whose carrier is a grid.
TEST_F(ExchangeGraphicsWithTest, TheLoadedAnimationAreaIsTakenWhereTheCoreOffersOne) {
    CarrierFacade carrier;
    StatedCoreObject core{0};
    station->linkCoreObject(&core, false);
    // Both rounds use the same station, so false comes first: an area enabled by the other round
    // would still be on the station and hide a wrong result.
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        carrier.offersArea = offered;
        if (!loaded)
            loaded = named<StationaryObject>(nullptr, "Saved");
        ObjectSetting<Attr<MUAnimationArea>>(loaded, GraphObject::muAniAreaAttribute)
            .change([](MUAnimationArea& area) { area.enabled = true; });
        ASSERT_TRUE(exchange(*station));
        EXPECT_EQ(
            settingValue<Attr<MUAnimationArea>>(*station, GraphObject::muAniAreaAttribute).enabled,
            offered);
        loaded = nullptr;
    }
    station->unbindCoreObject();
}

TEST_F(ExchangeGraphicsWithTest, ACarrierIsOfferedTheGridOfTheLoadedPlaces) {
    CarrierFacade carrier;
    StatedCoreObject core{0};
    station->linkCoreObject(&core, false);
    ObjectSetting<AttrIndexedAnimations>(loaded, GraphObject::muAniPathsAttribute)
        .change([](std::vector<NamedPointList>& paths) {
            // The grid follows from the highest index in each direction plus one: \"#1#2\" gives 1
            // + 1 = 2 by 2 + 1 = 3. \"#9x\" has no second index and \"Exit\" has none at all, so
            // both are passed over; counting the 9 would have made the first dimension 10.
            for (const char* name : {"#0#0", "#1#2", "#9x", "Exit"})
                paths.push_back({name, {}});
        });
    ASSERT_TRUE(exchange(*station, {false, false}));
    EXPECT_EQ(carrier.asked,
              std::vector<std::string>{"The loaded 3D object has 2 x 3 places.\nDo you want to "
                                       "use these values as as x-dimension and y-dimension?"});
    // The facade answers yes, so the grid moves from its initial 1 x 1 to the size named in the
    // question.
    EXPECT_EQ(carrier.grid, (std::pair<int, int>{2, 3}));
    loaded = named<StationaryObject>(nullptr, "Again");
    ObjectSetting<AttrIndexedAnimations>(loaded, GraphObject::muAniPathsAttribute)
        .change([](std::vector<NamedPointList>& paths) {
            // One path is enough for 2 x 3 again, since the highest indices count and not the
            // number of paths. The carrier already has that grid, so nothing is asked and the list
            // of questions stays at one.
            paths.push_back({"#1#2", {}});
        });
    ASSERT_TRUE(exchange(*station, {false, false}));
    EXPECT_EQ(carrier.asked.size(), 1u) << "the grid agrees already";
    station->unbindCoreObject();
}

// The core's facade as the unit's size question sees it: each question answered as the test
// says, each size set through the core, recorded.
class AnsweringFacade final : public VantrixAPI {
public:
    // Registered with DialogIF for as long as it lives, under the same rule against copies as
    // CarrierFacade.
    AnsweringFacade() { DialogIF::Initialize(this); }
    ~AnsweringFacade() override { DialogIF::Reset(); }
    AnsweringFacade(const AnsweringFacade&) = delete;
    AnsweringFacade& operator=(const AnsweringFacade&) = delete;

    using VantrixAPI::DisplayNwMessage;
    int DisplayNwMessage(const char16_t* text, int, int) override {
        asked.push_back(BaseDLL::toUtf8String(text));
        return answer;
    }
    std::u16string GetLengthUnitString() override { return u"m"; }

    std::vector<std::string> asked;
    int answer = answerNo;
};

// Exchanges the graphics of a unit with those of a loaded movable object whose box has other
// measurements, which is what raises the question about the size. The unit and the helpers that
// set its size and graphic come from the base fixture.
class UnitExchangeGraphicsWithTest : public BoundMUClass {
protected:
    void SetUp() override {
        BoundMUClass::SetUp();
        loaded = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
        KvGraphic* group = getDefaultGraphicGroup(*loaded->sceneNode());
        // Emptied first, so that the box alone determines the measured size.
        group->removeAllChildren();
        group->appendChild(createBoxPrimitive({2, 1, 0.5}));
    }

    bool exchange(GraphicsExchange::Options options) {
        std::string message;
        return GraphicsExchange::exchangeGraphicsWith(*unit, *loaded, options, message);
    }
    bool scalesItself() const {
        return boolSetting(*unit, MovableObject::scaleAutomaticallyAttribute);
    }

    // As a member it is registered before SetUp runs and withdrawn after TearDown, so it covers
    // the whole test.
    AnsweringFacade facade;
    GraphObject* loaded = nullptr;
};

// The first, third and fifth values are the edges of the boxes: 0.4 on each side for the class's
// own graphic, and 2, 1 and 0.5 for the loaded one.
constexpr TokenMeasurements classSize{0.4, 0.5, 0.4, 0.5, 0.4, 0};
constexpr TokenMeasurements loadedSize{2, 0.5, 1, 0.5, 0.5, 0};

// Cancelling is all or nothing: the exchange reports false, and the graphic, the stored size and
// the automatic scaling are each checked to be as before.
TEST_F(UnitExchangeGraphicsWithTest, CancellingTheSizeQuestionLeavesTheUnitAsItWas) {
    facade.answer = answerCancel;
    EXPECT_FALSE(exchange({false, false}));
    EXPECT_EQ(facade.asked.size(), 1u);
    TokenMeasurements measured;
    ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measured));
    EXPECT_EQ(measured, classSize) << "the unit keeps its graphic";
    EXPECT_EQ(unitSize(), classSize);
    EXPECT_FALSE(scalesItself());
}

TEST_F(UnitExchangeGraphicsWithTest, TakingTheSizeMakesTheUnitScaleItselfToIt) {
    struct Case {
        const char* what;
        GraphicsExchange::Options options;
        int answer;
        std::size_t questions;
        bool scales;
    };
    // When the question is put, its answer decides: the second case asks for new measurements
    // through the options, yet the no wins and the size stays. When quiet, the option decides, and
    // the prepared cancel is not reached because no question is asked.
    const Case cases[] = {
        {"yes to the question", {false, false}, answerYes, 1, true},
        {"no to the question", {false, true}, answerNo, 1, false},
        {"quiet, with new measurements", {true, true}, answerCancel, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        facade.asked.clear();
        facade.answer = c.answer;
        // The three cases share one unit, so the size and the scaling switch that an earlier case
        // may have changed are put back first.
        setUnitSize(classSize);
        ObjectSetting<Attribute_Bool>(unit, MovableObject::scaleAutomaticallyAttribute).set(false);
        if (!loaded) {
            loaded = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
            KvGraphic* group = getDefaultGraphicGroup(*loaded->sceneNode());
            group->removeAllChildren();
            group->appendChild(createBoxPrimitive({2, 1, 0.5}));
        }
        ASSERT_TRUE(exchange(c.options));
        loaded = nullptr;
        EXPECT_EQ(facade.asked.size(), c.questions);
        EXPECT_EQ(scalesItself(), c.scales);
        // Size and switch go together: a unit that scales itself has the loaded size, and one that
        // does not keeps 0.4 on each side even though it has taken the larger graphic.
        EXPECT_EQ(unitSize(), c.scales ? loadedSize : classSize);
        // The next case starts from the class's own box again.
        replaceGraphic({0.4, 0.4, 0.4});
    }
}

// A method's exchange through the engine's facade reads the saved unit and asks nothing: the
// unit takes the graphic, and its size only when told to.
TEST_F(UnitExchangeGraphicsWithTest, TheFacadesExchangeOfASavedUnitAsksNothing) {
    GetVantrix3dAPI()->doDelayedInitialization();
    const OwnEngineStateBesideRoot engineState;
    const TempFolder files;
    const std::filesystem::path saved = files / "box.s3d";
    // The result is kept in a variable so that the loaded object is deleted before the assertion
    // can leave the test. It is not needed any more, as the facade reads the object back from the
    // saved path.
    const bool written = ObjectFile3D::saveObject3D(saved, true, loaded);
    loaded->deleteObject();
    loaded = nullptr;
    ASSERT_TRUE(written);
    // Keeping the size comes first because it leaves the unit's size and switch untouched; after
    // the other round the unit would already have the loaded size and scale itself.
    for (const bool newMeasurements : {false, true}) {
        SCOPED_TRACE(newMeasurements ? "with new measurements" : "keeping the unit's size");
        replaceGraphic({0.4, 0.4, 0.4});
        std::string message;
        // The temporary string behind c_str() lives until the end of the full expression, so the
        // pointer is valid during the call.
        EXPECT_TRUE(GetVantrix3dAPI()->exchangeGraphics(unit, saved.u16string().c_str(),
                                                        newMeasurements, message));
        EXPECT_EQ(message, "");
        EXPECT_TRUE(facade.asked.empty());
        TokenMeasurements measured;
        ASSERT_TRUE(MUGraphicMeasure::measureGraphicAsMU(*unit, measured));
        // The length is 2 in both rounds, against 0.4 for the graphic put back above, so the saved
        // graphic arrives even where the unit's size is kept.
        EXPECT_EQ(measured.length, loadedSize.length) << "the saved graphic";
        EXPECT_EQ(unitSize(), newMeasurements ? loadedSize : classSize);
        EXPECT_EQ(scalesItself(), newMeasurements);
    }
    std::string message;
    // A path that does not exist gives false and a message naming it, whereas the successful calls
    // left the message empty. No question is put here either.
    EXPECT_FALSE(GetVantrix3dAPI()->exchangeGraphics(unit, (files / "none.s3d").u16string().c_str(),
                                                     false, message));
    EXPECT_NE(message.find("none.s3d"), std::string::npos) << message;
    EXPECT_TRUE(facade.asked.empty());
}

} // namespace
