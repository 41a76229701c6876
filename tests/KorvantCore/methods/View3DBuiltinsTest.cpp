// The 3D view as methods steer it: each built-in hands its work to the 3D engine, refuses the
// arguments it cannot use with the reason, and does nothing while no engine is loaded.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Records every view operation it is asked for, one line each.
class RecordingViewEngine : public Vantrix3dAPI {
public:
    RecordingViewEngine() { install(this); }
    ~RecordingViewEngine() override { install(nullptr); }

    void selectCameraMark(const char* name) override { record("mark " + std::string(name)); }
    void animateCamera(const char* name, double time) override {
        record("animate " + std::string(name) + " " + number(time));
    }
    void attachCameraInActiveView(GraphObject* object) override {
        record("attach " + nameOf(object));
    }
    void detachCameraInActiveView() override { record("detach"); }
    void configureView(const DCoordinate3d& eye, double first, double second,
                       GraphObject* object) override {
        record("configure " + number(eye.x) + "," + number(eye.y) + "," + number(eye.z) + " " +
               number(first) + " " + number(second) + " " + nameOf(object));
    }
    GraphObject* getIndexed3DDescendant(GraphObject* object,
                                        const std::vector<int>& indexes) override {
        return object && indexes == std::vector<int>{1} ? child : nullptr;
    }
    void recordVideo(const char16_t* path) override {
        record("record " + BaseDLL::toUtf8String(path));
    }
    void pauseVideo() override { record("pause"); }
    void finishVideo() override { record("finish"); }

    std::string nameOf(GraphObject* object) const {
        return object == nullptr ? "none"
               : object == shape ? "shape"
               : object == child ? "child"
                                 : "other";
    }

    GraphObject* shape = reinterpret_cast<GraphObject*>(&slots[0]);
    GraphObject* child = reinterpret_cast<GraphObject*>(&slots[1]);
    std::vector<std::string> calls;

private:
    static std::string number(double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    void record(const std::string& call) { calls.push_back(call); }

    int slots[2] = {};
};

class View3DBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        shaped_ = object(root, "Shaped");
        object(root, "Plain");
    }
    void TearDown() override {
        GraphObjectRecord::set(shaped_, nullptr);
        ScriptRunTest::TearDown();
    }

    // The error text of the statements, empty when they ran.
    std::string statement(const std::string& source) { return runSource(source + "\n").error; }
    static std::string message(std::uint32_t number) { return loadResourceStringUtf8(number); }

    TestObject* shaped_ = nullptr;
    ComputerAccessSwitch computerAccess_;
};

TEST_F(View3DBuiltinsTest, EachBuiltInHandsItsWorkToTheEngine) {
    RecordingViewEngine engine;
    GraphObjectRecord::set(shaped_, engine.shape);
    struct Case {
        const char* source;
        const char* call;
    };
    const Case cases[] = {
        {"F3DActivateCameraMark(\"Entrance\")", "mark Entrance"},
        {"F3DanimateCamera(\"Tour\", 12.5)", "animate Tour 12.5"},
        {"F3DAttachCamera(.Shaped)", "attach shape"},
        {"F3DAttachCamera(void)", "detach"},
        {"F3DconfigureView(makeArray(1, 2, 3), 30, 45)", "configure 1,2,3 30 45 none"},
        {"F3DkonfiguriereAnsicht(makeArray(1, 2, 3), 30, 45, .Shaped)",
         "configure 1,2,3 30 45 shape"},
        {"F3DconfigureView(makeArray(0, 0, 5), 0, 90, .Shaped._3D)", "configure 0,0,5 0 90 shape"},
        {"F3DconfigureView(makeArray(0, 0, 5), 0, 90, .Shaped._3D.getObject(2))",
         "configure 0,0,5 0 90 child"},
        {"F3DRecordVideo(\"/videos/täglich.avi\")", "record /videos/täglich.avi"},
        {"F3DPauseVideo", "pause"},
        {"F3DFinishVideo", "finish"},
    };
    for (const Case& c : cases) {
        engine.calls.clear();
        EXPECT_EQ(statement(c.source), "") << c.source;
        EXPECT_EQ(engine.calls, std::vector<std::string>{c.call}) << c.source;
    }
}

TEST_F(View3DBuiltinsTest, RefusedArgumentsReachNoEngine) {
    RecordingViewEngine engine;
    GraphObjectRecord::set(shaped_, engine.shape);
    const std::string incompatible = message(8044);
    struct Case {
        const char* source;
        std::string error;
    };
    const Case cases[] = {
        {"F3DconfigureView(makeArray(1, 2, 3, 4), 30, 45)", message(9446)},
        {"F3DconfigureView(7, 30, 45)", message(9446)},
        {"F3DconfigureView(makeArray(1, \"a\", 3), 30, 45)", message(9447)},
        {"F3DconfigureView(makeArray(1, 2, 3), \"steep\", 45)",
         "Incompatible types in F3DconfigureView, argument 2: real expected."},
        {"F3DconfigureView(makeArray(1, 2, 3), 30, true)",
         "Incompatible types in F3DconfigureView, argument 3: real expected."},
        {"F3DconfigureView(makeArray(1, 2, 3), 30, 45, \"Shaped\")",
         "Incompatible types in F3DconfigureView, argument 4: object expected."},
        {"F3DconfigureView(makeArray(1, 2, 3), 30, 45, .Plain)", message(9448)},
        {"F3DAttachCamera(.Plain)", message(9448)},
    };
    ASSERT_EQ(incompatible, "Incompatible types in %, argument %: % expected.");
    for (const Case& c : cases)
        EXPECT_EQ(statement(c.source), c.error) << c.source;
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(View3DBuiltinsTest, TheVideoFileIsCheckedAsAnAccessToTheComputer) {
    RecordingViewEngine engine;
    Interpreter::setComputerAccessProhibited(true);
    const std::string refusal = "Error in 'F3DRecordVideo':\n" + message(9811);
    EXPECT_EQ(statement("F3DRecordVideo(\"/videos/run.avi\")"), refusal);
    EXPECT_TRUE(engine.calls.empty());
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(statement("F3DRecordVideo(\"/videos/run.avi\")"), refusal);
}

TEST_F(View3DBuiltinsTest, WithoutAnEngineEveryBuiltInDoesNothing) {
    const char* sources[] = {
        "F3DActivateCameraMark(\"Entrance\")",
        "F3DanimateCamera(\"Tour\", 1)",
        "F3DAttachCamera(.Plain)",
        "F3DAttachCamera(void)",
        "F3DconfigureView(makeArray(1, 2, 3, 4), \"steep\", 45, 7)",
        "F3DkonfiguriereAnsicht(makeArray(1, 2, 3), 30, 45)",
        "F3DRecordVideo(\"/videos/run.avi\")",
        "F3DPauseVideo",
        "F3DFinishVideo",
        "F3DBlock3DUpdate(true)",
    };
    for (const char* source : sources)
        EXPECT_EQ(statement(source), "") << source;
}

} // namespace
