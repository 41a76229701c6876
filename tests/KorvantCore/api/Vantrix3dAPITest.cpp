// Without a 3D engine the core has no 3D view: no facade is installed, and the facade's own
// operations, which an engine overrides, say that nothing was started, read, written or shown.
#include "KorvantCore/api/Vantrix3dAPI.h"

#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/IconBitmap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Installs an engine for one scope and leaves none installed at its end, whatever was there
// before. The engine is only referred to, so it must be declared before this object and live
// longer.
class EngineInstalled {
public:
    explicit EngineInstalled(Vantrix3dAPI& engine) { Vantrix3dAPI::install(&engine); }
    EngineInstalled(const EngineInstalled&) = delete;
    EngineInstalled& operator=(const EngineInstalled&) = delete;
    ~EngineInstalled() { Vantrix3dAPI::install(nullptr); }
};

// Making a Vantrix3dAPI does not install it; only install does. The first check also needs the
// tests before it in the same process to have taken their engines out again.
TEST(Vantrix3dAPI, NoEngineIsInstalledUntilTheCoreInstallsOne) {
    EXPECT_EQ(Vantrix3dAPI::installed(), nullptr);
    Vantrix3dAPI engine;
    {
        EngineInstalled installed(engine);
        EXPECT_EQ(Vantrix3dAPI::installed(), &engine);
    }
    EXPECT_EQ(Vantrix3dAPI::installed(), nullptr);
}

TEST(Vantrix3dAPI, TheFacadesOwnOperationsAnswerThatNothingHappened) {
    Vantrix3dAPI engine;
    // Starts as true so that a facade clearing it would show; it is read again after the calls.
    bool modelFlag = true;
    const AES_Password password;
    struct Case {
        const char* operation;
        // The calls are kept as functions and made in the loop, so a failure can name its
        // operation. They capture the engine and the flag by reference, which is why both are
        // declared ahead of the table.
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"initializeModel", [&] { return engine.initializeModel(nullptr, modelFlag); }},
        {"loadModel", [&] { return engine.loadModel(u"m.tolv", false); }},
        {"loadObject", [&] { return engine.loadObject(u"o.obj"); }},
        {"saveModel", [&] { return engine.saveModel(u"m.tolv", password); }},
        {"saveObject", [&] { return engine.saveObject(nullptr, u"o.obj"); }},
        {"isEventControllerRegistered",
         [&] { return engine.isEventControllerRegistered(nullptr); }},
        {"hasOpenWindow", [&] { return engine.hasOpenWindow(); }},
        {"canOpenNewWindow", [&] { return engine.canOpenNewWindow(); }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.call()) << c.operation;
    EXPECT_TRUE(modelFlag) << "the core's flag is left as it was";
}

// The bitmap is asked for both without a camera position and angles and with them, and is null
// either way. The calls after that return nothing, so they are only run through, with null objects
// as well; what can be checked afterwards is that no window counts as open.
TEST(Vantrix3dAPI, WithoutAnEngineNoSceneIsDrawnAndTheWindowOperationsChangeNothing) {
    Vantrix3dAPI engine;
    const DCoordinate3d eye{1, 2, 3};
    const DCoordinate3d angles{45, 0, -15};
    EXPECT_EQ(engine.getSceneBitmap(nullptr, 64, 48, nullptr, nullptr), nullptr);
    EXPECT_EQ(engine.getSceneBitmap(nullptr, 64, 48, &eye, &angles), nullptr);
    engine.openObjectInNewWindow(nullptr);
    engine.openObjectInNewWindow(nullptr, {}, true);
    engine.selectCameraMark("Entrance");
    engine.configureView(eye, 45, -15, nullptr);
    engine.attachCameraInActiveView(nullptr);
    engine.detachCameraInActiveView();
    engine.closeWindow(nullptr);
    engine.closeAllWindows();
    EXPECT_FALSE(engine.hasOpenWindow()) << "nothing opened a window";
}

} // namespace
