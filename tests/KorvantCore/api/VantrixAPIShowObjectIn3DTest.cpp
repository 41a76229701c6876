// An object shown in a frame of a model shown in 3D only: the frame has no 2D window there, so
// the 3D engine opens a window on the frame's 3D object with the object's in view, unless a
// locked folder or the frame's open control stands in the way.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

// Shows objects through the facade while the visualization setting is 3 and checks which windows
// the 3D engine is asked to open. The engine double records each request as the frame, the objects
// in view and the fit flag, and hands out distinct pointers that serve as 3D objects. The fixture
// installs this engine and a recorder of 2D windows, then gives the root a 3D object; frame() and
// shownIn3D() do the same for what they make. The tests compare the recorded requests and expect
// the 2D recorder to stay empty.
class WindowOpeningEngine : public Vantrix3dAPI {
public:
    void openObjectInNewWindow(GraphObject* object, const std::vector<GraphObject*>& shown,
                               bool fit) override {
        opened.push_back({object, shown, fit});
    }
    GraphObject* newStandIn() {
        // A deque keeps its elements in place when it grows at the end, so pointers handed out
        // earlier stay valid and distinct. They are identities to compare, not objects to read
        // through.
        standIns.emplace_back();
        return reinterpret_cast<GraphObject*>(&standIns.back());
    }

    struct Opened {
        GraphObject* frame;
        std::vector<GraphObject*> shown;
        bool fit;
        bool operator==(const Opened&) const = default;
    };
    std::vector<Opened> opened;
    std::deque<int> standIns;
};

class ShowObjectIn3DTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        // Kept before the change, since the setting outlives the test and TearDown has to put it
        // back.
        visualizationBefore = PredestSettings::inEffect().visualization;
        PredestSettings::setVisualization(3);
        Vantrix3dAPI::install(&engine);
        FrameWindows::install(&windows);
        GraphObjectRecord::set(root, engine.newStandIn());
    }
    void TearDown() override {
        FrameWindows::install(nullptr);
        // The model goes while the engine is still installed, so whatever its teardown asks of the
        // 3D side meets a live object.
        ObjectModelTest::TearDown();
        Vantrix3dAPI::install(nullptr);
        PredestSettings::setVisualization(visualizationBefore);
    }
    Network* frame(NwObj* location, const char* name) {
        auto* made = new Network(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(location->adopt(made, false));
        GraphObjectRecord::set(made, engine.newStandIn());
        return made;
    }
    TestObject* shownIn3D(Network* location, const char* name) {
        TestObject* made = object(location, name);
        GraphObjectRecord::set(made, engine.newStandIn());
        return made;
    }

    WindowOpeningEngine engine;
    RecordingWindows windows;
    std::uint8_t visualizationBefore = 0;
};

TEST_F(ShowObjectIn3DTest, TheFramesWindowOpensIn3DWithTheObjectInView) {
    Network* plant = frame(root, "Plant");
    TestObject* station = shownIn3D(plant, "Station");
    // Made without a 3D object, so there is nothing to bring into view: its frame still opens,
    // with an empty list.
    TestObject* only2D = object(plant, "Plan");
    VantrixAPI::Vantrix()->ShowObject(station);
    VantrixAPI::Vantrix()->ShowObject(only2D);
    using Opened = WindowOpeningEngine::Opened;
    GraphObject* plant3D = GraphObjectRecord::find(plant);
    EXPECT_EQ(engine.opened,
              (std::vector<Opened>{{plant3D, {GraphObjectRecord::find(station)}, true},
                                   {plant3D, {}, true}}));
    EXPECT_TRUE(windows.views.empty()) << "no 2D window in a model shown in 3D only";
}

TEST_F(ShowObjectIn3DTest, ALockedFolderOrTheFramesOpenControlOpensNo3DWindow) {
    NwObjFolder* locked = folder(root, "Locked");
    // value() throws when no lock text could be made, so the test cannot go on with an unlocked
    // folder.
    locked->setLockText(encryptToLockText("secret").value());
    TestObject* behindLock = shownIn3D(frame(locked, "Vault"), "Safe");
    Network* controlled = frame(root, "Controlled");
    TestObject* station = shownIn3D(controlled, "Station");
    method(root, "OpenIt");
    controlled->ensureControls().setControl(IntActList::openControl, "OpenIt");

    VantrixAPI::Vantrix()->ShowObject(behindLock);
    VantrixAPI::Vantrix()->ShowObject(station);
    EXPECT_TRUE(engine.opened.empty());
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"OpenIt(Controlled)"})
        << "the frame's open control takes the request";
    EXPECT_TRUE(windows.views.empty());
}

TEST_F(ShowObjectIn3DTest, AnObjectOfAFolderIsSelectedThereAndOpensNoWindow) {
    TestObject* part = object(root, "Part");
    VantrixAPI::Vantrix()->ShowObject(part);
    // The cast picks the overload for objects; a bare nullptr would fit the one that takes a path
    // as text too.
    VantrixAPI::Vantrix()->ShowObject(static_cast<NwObj*>(nullptr));
    EXPECT_TRUE(part->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(engine.opened.empty());
    EXPECT_TRUE(windows.views.empty());
}

} // namespace
