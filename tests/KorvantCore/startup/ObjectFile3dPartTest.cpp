// What an object-file save and load ask of the 3D engine while the model's 3D side runs, in
// their order, told by an engine that records each step.
#include "KorvantCore/startup/ObjectFile3dPart.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecordingEngine : public Vantrix3dAPI {
public:
    // Only the file name is recorded, so the expected steps don't depend on the test's folder. The
    // returned switch tells the load whether there is a 3D part to go on with.
    bool loadObject(const char16_t* path) override {
        steps.push_back("load " + fs::path(path).filename().string());
        return readsPart;
    }
    void blockProgressBar(bool block) override { steps.push_back(block ? "block" : "unblock"); }
    void link2D3DObjectsInMergeFolder(const std::vector<NwObj*>& objects) override {
        std::string line = "link";
        for (const NwObj* object : objects)
            line += std::string(" ") + object->getName();
        steps.push_back(line);
    }
    void renameLoadedObject(const char* path, const char* name) override {
        steps.push_back(std::string("rename ") + path + " " + name);
    }
    // A flag adds its word only when it is true: "merge .Lib .Target.Lib" therefore also states
    // that the target did not exist and nothing was to be replaced.
    void mergeObject(const char* loadedPath, const char* targetPath, bool targetExists,
                     bool replace) override {
        steps.push_back(std::string("merge ") + loadedPath + " " + targetPath +
                        (targetExists ? " exists" : "") + (replace ? " replace" : ""));
    }
    void adoptObjectsWithoutNameConflicts() override { steps.push_back("adopt"); }
    void loadObjectFinished(bool succeeded) override {
        steps.push_back(succeeded ? "finished" : "dropped");
    }
    void doObjectLoadPostProcessing(GraphObject*) override { steps.push_back("post-process"); }
    bool saveObject(GraphObject* object, const char16_t* path) override {
        steps.push_back(std::string("save ") + (object ? "3D object" : "none") + " " +
                        fs::path(path).filename().string());
        return savesPart;
    }
    void initializeObstacleSetting(GraphObject* object, std::int32_t setting) override {
        steps.push_back("obstacle " + names[object] + " " + std::to_string(setting));
    }
    void initializeCaptionSettings(GraphObject* object, bool enabled) override {
        steps.push_back("caption " + names[object] + (enabled ? " on" : " off"));
    }
    // The address of a fresh int serves as the 3D object. It is good for comparing and as a key
    // for its name, but must never be dereferenced.
    GraphObject* newStandIn(const std::string& name = {}) {
        standIns.emplace_back();
        auto* standIn = reinterpret_cast<GraphObject*>(&standIns.back());
        names[standIn] = name;
        return standIn;
    }

    bool readsPart = true;
    bool savesPart = true;
    std::vector<std::string> steps;

private:
    // A deque, because adding at its end leaves the existing elements where they are; in a vector,
    // growth would invalidate the handles given out before.
    std::deque<int> standIns;
    std::map<const GraphObject*, std::string> names;
};

using Steps = std::vector<std::string>;

class ObjectFile3dPartTest : public ObjectFileTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ObjectFileTest::SetUp());
        target = Palete::createTopLevelFolder("Target", 0);
        // Written before the engine is installed and the root gets its 3D object, so each test
        // starts with an empty list of steps.
        ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(&engine);
        // The model's 3D side runs: its root has a 3D object.
        GraphObjectRecord::set(NwObjFolder::rootFolder(), engine.newStandIn());
    }
    void TearDown() override {
        GraphObjectRecord::set(NwObjFolder::rootFolder(), nullptr);
        GraphObjectRecord::set(cell, nullptr);
        Vantrix3dAPI::install(installedAtStart);
        ObjectFileTest::TearDown();
    }

    RecordingEngine engine;
    Vantrix3dAPI* installedAtStart = nullptr;
    NwObjFolder* target = nullptr;
    fs::path file = folder / "cell.obj";
};

TEST_F(ObjectFile3dPartTest, IntoAFolderEachObjectGoesToItsPlaceUnderTheNewName) {
    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, "Copy", target, false, record, nullptr), nullptr);
    EXPECT_EQ(
        engine.steps,
        (Steps{"load cell.obj", "link MaterialFlow Lib", "rename .Lib.Cell Copy",
               "merge .MaterialFlow .Target.MaterialFlow", "merge .Lib .Target.Lib", "finished"}));
}

TEST_F(ObjectFile3dPartTest, AQuietLoadReadsWithoutTheEnginesProgress) {
    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, target, true, record, nullptr), nullptr);
    // Keeps begin() + 3 within the list when fewer steps were recorded.
    ASSERT_GE(engine.steps.size(), 3u);
    EXPECT_EQ(Steps(engine.steps.begin(), engine.steps.begin() + 3),
              (Steps{"block", "load cell.obj", "unblock"}));
}

TEST_F(ObjectFile3dPartTest, MergedTheFreeNamesComeOverAndTheRenamedObjectFollowsItsNewName) {
    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, nullptr), nullptr);
    const Steps& steps = engine.steps;
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(Steps(steps.begin(), steps.begin() + 4),
              (Steps{"block", "load cell.obj", "unblock", "link MaterialFlow Lib"}));
    // Gives the position of a step, or the list's size when it is missing. A position below end
    // thus means that the step was recorded.
    const auto at = [&steps](const std::string& step) {
        return std::find(steps.begin(), steps.end(), step) - steps.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(steps.size());
    // The model's cell keeps its name; the loaded one goes in under a free one.
    EXPECT_LT(at("rename .Lib.Cell Cell1"), end);
    // A missing merge would count as position end and let this pass, so the next check asks for
    // the merge itself.
    EXPECT_LT(at("adopt"), at("merge .Lib.Cell1 .Lib.Cell1"));
    EXPECT_LT(at("merge .Lib.Cell1 .Lib.Cell1"), end);
    EXPECT_EQ(steps.back(), "finished");
}

TEST_F(ObjectFile3dPartTest, ALoadThatPlacesNothingDropsThe3DPart) {
    ObjectFile::LoadRecord record;
    // This load takes the names in the target folder, so that the same file finds them taken the
    // second time.
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, target, false, record, nullptr), nullptr);
    engine.steps.clear();
    std::string error;
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, target, false, record, &error), nullptr);
    EXPECT_EQ(engine.steps, (Steps{"load cell.obj", "link MaterialFlow Lib", "dropped"}));
    // The record is still alive here: the failed load itself closed the part, not the record's
    // destructor.
    EXPECT_FALSE(record.part3D.isOpen());
}

TEST_F(ObjectFile3dPartTest, AFileWithoutA3DPartAsksNothingMore) {
    // The load still succeeds, but without a 3D part there is nothing to link, merge, finish or
    // drop.
    engine.readsPart = false;
    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, "Copy", target, false, record, nullptr), nullptr);
    EXPECT_EQ(engine.steps, (Steps{"load cell.obj"}));
}

TEST_F(ObjectFile3dPartTest, AReadOnItsOwnIsDroppedWithItsRecord) {
    // Declared outside the block so that the list outlives the record, whose end is what drops the
    // 3D part.
    std::vector<NwObj*> holding;
    {
        ObjectFile::LoadRecord record;
        ASSERT_NE(ObjectFile::readObjectFile(file, holding, true, true, record, nullptr), nullptr);
        EXPECT_TRUE(record.part3D.isOpen());
    }
    EXPECT_EQ(engine.steps.back(), "dropped");
    for (auto object = holding.rbegin(); object != holding.rend(); ++object)
        (*object)->destroyNow();
}

// With the model's 3D side running, a library merge checks the 3D data of the whole model as
// the model's version needs it, after the engine made what the merge left without 3D objects; a
// load into a folder checks only what it read, by the file's version.
TEST_F(ObjectFile3dPartTest, ALibraryMergeChecksTheWholeModelsOlder3DData) {
    NwObjFolder* plant = Palete::createTopLevelFolder("Plant", 0);
    GraphObjectRecord::set(plant, engine.newStandIn("Plant"));
    View3DBinding::bind(&engine);
    struct Case {
        const char* what;
        std::int64_t modelVersion;
        bool intoFolder;
        bool checked;
    };
    // The first and last case share a model version and differ in where they load; the first two
    // differ only in the version. Each condition is thus tested by itself.
    const Case cases[] = {
        {"merged into a model without obstacle settings", 16999996, false, true},
        {"merged into a model of today", ModelState::currentFileVersion, false, false},
        {"loaded into a folder", 16999996, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelState::setLoadVersion(c.modelVersion);
        engine.steps.clear();
        ObjectFile::LoadRecord record;
        // EXPECT rather than ASSERT: a failure must not skip the lines after the loop that undo
        // the binding and the version.
        EXPECT_NE(ObjectFile::loadObjectFile(file, nullptr, c.intoFolder ? target : nullptr, true,
                                             record, nullptr),
                  nullptr);
        const Steps& steps = engine.steps;
        const auto checked = std::find(steps.begin(), steps.end(), "obstacle Plant 2");
        EXPECT_EQ(checked != steps.end(), c.checked);
        if (checked != steps.end()) {
            // If "finished" were missing, its position would be the list's size and this would
            // fail as well.
            EXPECT_GT(checked - steps.begin(),
                      std::find(steps.begin(), steps.end(), "finished") - steps.begin());
        }
    }
    View3DBinding::unbind();
    ModelState::setLoadVersion(ModelState::currentFileVersion);
    // TearDown clears only the root and the cell, so this folder's record is cleared here.
    GraphObjectRecord::set(plant, nullptr);
}

// The 3D part goes into the file beside the core's streams; when it cannot be written the old
// file stays as it was.
TEST_F(ObjectFile3dPartTest, AnObjectWithA3DObjectIsSavedWithItsPartOrNotAtAll) {
    const std::string before = fileText(file);
    GraphObjectRecord::set(cell, engine.newStandIn());
    // The engine is asked to save under the temporary name, so its refusal comes before the old
    // file is touched.
    engine.savesPart = false;
    EXPECT_FALSE(ObjectFile::writeObjectFile(*cell, file));
    EXPECT_EQ(engine.steps, (Steps{"save 3D object cell.obj.~tmp~"}));
    EXPECT_EQ(fileText(file), before);
    EXPECT_FALSE(fs::exists(folder / "cell.obj.~tmp~"));

    engine.savesPart = true;
    // With the old file gone, the file found afterwards can only come from this save.
    fs::remove(file);
    EXPECT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    EXPECT_TRUE(fs::exists(file));

    // An object without a 3D object needs no 3D part.
    GraphObjectRecord::set(cell, nullptr);
    engine.steps.clear();
    EXPECT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    // The root still has its 3D object; what counts is whether the saved object has one.
    EXPECT_EQ(engine.steps, Steps{});
}

} // namespace
