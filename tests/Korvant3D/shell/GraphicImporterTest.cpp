#include "Korvant3D/shell/GraphicImporter.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/DrawingImport.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/shell/SolidConversionWindow.h"
#include "platform/jt/JtXform.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/Korvant3D/shell/StandInConverter.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Cancels at the given step.
class CancellingProgress final : public ConversionProgress {
public:
    explicit CancellingProgress(int cancelAt) : cancelAt_(cancelAt) {}
    void step() override { ++steps; }
    bool cancelled() override { return steps >= cancelAt_; }
    int steps = 0;

private:
    int cancelAt_;
};

// A model root with one station; the converters lie in a folder of the test, where a stand-in
// takes a converter's place.
class GraphicImporterTest : public testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station->setName("Press");
        writeJtFile(*twoPartAssembly(), converted);
        TempFolder::write(vrml, "#VRML V2.0 utf8\n");
        TempFolder::write(step, "ISO-10303-21;\n");
    }
    void TearDown() override { root->deleteObject(); }

    ConverterPrograms converters() const { return {folder.path(), folder / "app dir"}; }
    StandInConverter meshvert(int exitCode, bool writes = true) const {
        return {folder / "Meshvert" / "Meshvert", 4, writes ? converted : fs::path(), exitCode};
    }
    StandInConverter solvert(int exitCode, const std::string& before = "") const {
        return {folder / "Solvert" / "Solvert", 3, converted, exitCode, before};
    }
    KvGraphic* group(const char16_t* name) const {
        return findGraphicGroup(*station->sceneNode(), name);
    }
    int importedCount() const {
        int count = 0;
        for (int i = 0; i <= lastGraphicGroupIndex(*station->sceneNode()); ++i)
            count += static_cast<JtGroup*>(station->sceneNode()->child(i))->numChildren();
        return count;
    }
    int import(const fs::path& path, const DCoordinate3d& offset = {}, bool yUp = false,
               bool centre = false, const char* groupName = nullptr) const {
        return GraphicImporter(converters())
            .importIntoObject(path.string(), *station, offset, yUp, centre, groupName);
    }

    const TempFolder folder;
    // A folder with blanks and a file name with quotes, which must reach the converter as one
    // argument each, unchanged.
    const fs::path models = [this] {
        fs::create_directories(folder / "my models");
        return folder / "my models";
    }();
    const fs::path converted = folder / "converted.jt";
    const fs::path vrml = models / "it's a \"press\" $HOME.wrl";
    const fs::path step = models / "Part.STEP";
    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(GraphicImporterTest, TheMeshConverterGetsItsArgumentsUnchangedInItsOwnFolder) {
    const StandInConverter stand = meshvert(0);
    const fs::path output = folder / "out put's.jt";
    EXPECT_TRUE(converters().runMeshvert(vrml.string(), output.string()));
    const fs::path program = folder / "Meshvert" / "Meshvert";
    EXPECT_EQ(stand.lines(),
              (std::vector<std::string>{program.parent_path().string(), program.string(), "-z",
                                        "JT.config", "-o", output.string(), vrml.string()}));
    EXPECT_TRUE(fs::exists(output));
}

TEST_F(GraphicImporterTest, TheSolidConverterGetsItsArgumentsAndTheApplicationOnItsPath) {
    const StandInConverter stand = solvert(0);
    const fs::path output = folder / "out.jt";
    CancellingProgress progress(1000);
    EXPECT_TRUE(converters().runSolvert(step.string(), output.string(), &progress));
    const fs::path program = folder / "Solvert" / "Solvert";
    EXPECT_EQ(stand.lines(), (std::vector<std::string>{program.parent_path().string(),
                                                       program.string(), step.string(), "-output",
                                                       output.string(), "-monolithicJT"}));
    EXPECT_EQ(stand.searchPath().rfind((folder / "app dir").string() + ":", 0), 0u)
        << stand.searchPath();
    EXPECT_GE(progress.steps, 1) << "stepped at once";
}

TEST_F(GraphicImporterTest, ACancelledSolidConversionKillsTheConverterAndImportsNothing) {
    const StandInConverter stand = solvert(0, "exec sleep 60\n");
    CancellingProgress progress(2);
    EXPECT_FALSE(converters().runSolvert(step.string(), (folder / "out.jt").string(), &progress));
    EXPECT_EQ(progress.steps, 2);
    EXPECT_FALSE(fs::exists(folder / "out.jt"));

    CancellingProgress again(2);
    EXPECT_EQ(GraphicImporter(converters(), &again)
                  .importIntoObject(step.string(), *station, {}, false, false, nullptr),
              -1);
    EXPECT_EQ(importedCount(), 0);
}

TEST_F(GraphicImporterTest, AConvertedFileIsImportedAndItsTemporaryFileDeleted) {
    const StandInConverter mesh = meshvert(0);
    EXPECT_EQ(import(vrml), 1);
    ASSERT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 1);
    const auto* imported =
        static_cast<const JtGroup*>(getDefaultGraphicGroup(*station->sceneNode())->child(0));
    ASSERT_EQ(imported->numChildren(), 2);
    EXPECT_EQ(getJtNodeName(*imported->child(0)).toUtf8(), "frame");

    ASSERT_EQ(mesh.lines().size(), 7u);
    const fs::path temporary = mesh.lines()[5];
    EXPECT_EQ(temporary.extension(), ".jt");
    EXPECT_EQ(temporary.parent_path(), fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(temporary)) << "deleted after the import";
    EXPECT_EQ(mesh.lines()[6], vrml.string());

    const StandInConverter solid = solvert(0);
    EXPECT_EQ(import(step, {}, false, false, "Tool"), 1);
    EXPECT_EQ(import(step, {}, false, false, "Tool"), 2) << "the second node in the group";
    ASSERT_NE(group(u"Tool"), nullptr);
    EXPECT_EQ(group(u"Tool")->numChildren(), 2);
    EXPECT_FALSE(fs::exists(solid.lines()[4]));
}

TEST_F(GraphicImporterTest, AFailingOrMissingConverterImportsNothingAndLeavesNoTemporaryFile) {
    EXPECT_EQ(import(vrml), -1) << "no converter there";
    EXPECT_EQ(import(step), -1);
    {
        const StandInConverter stand = meshvert(3);
        EXPECT_EQ(import(vrml), -1) << "exit code 3, though it wrote its file";
        ASSERT_EQ(stand.lines().size(), 7u);
        EXPECT_FALSE(fs::exists(stand.lines()[5]));
    }
    {
        const StandInConverter stand = meshvert(0, false);
        EXPECT_EQ(import(vrml), -1) << "exit code 0 with nothing written";
        EXPECT_FALSE(fs::exists(stand.lines()[5]));
    }
    {
        const StandInConverter stand = solvert(1);
        EXPECT_EQ(import(step), -1);
        EXPECT_FALSE(fs::exists(stand.lines()[4]));
    }
    EXPECT_EQ(importedCount(), 0);
    EXPECT_EQ(lastGraphicGroupIndex(*station->sceneNode()), 0) << "no group made";
}

TEST_F(GraphicImporterTest, AJtFileIsReadDirectlyAndOtherKindsAreRefused) {
    EXPECT_EQ(import(converted, {}, false, false, "Tool"), 1);
    EXPECT_EQ(group(u"Tool")->numChildren(), 1);
    EXPECT_EQ(import(folder / "missing.jt"), -1);
    TempFolder::write(folder / "plan.dxf", "0\nEOF\n");
    EXPECT_EQ(import(folder / "plan.dxf"), -1);
    EXPECT_EQ(import(folder / "converted"), -1);
    EXPECT_EQ(importedCount(), 1);
}

TEST_F(GraphicImporterTest, ADrawingGoesIntoTheGroupAsAQuadNamedAfterTheFile) {
    setDrawingPlugInFolder(DRAWING_PLUG_IN_DOUBLES);
    EXPECT_EQ(import(folder / "hall-200x100.dgn", {}, false, false, "Layout"), 1);
    EXPECT_EQ(import(folder / "fail-200x100.dgn", {}, false, false, "Layout"), -1);
    setDrawingPlugInFolder({});
    ASSERT_NE(group(u"Layout"), nullptr);
    ASSERT_EQ(group(u"Layout")->numChildren(), 1);
    EXPECT_EQ(getJtNodeNameUtf8(*group(u"Layout")->child(0)), "hall-200x100");
}

TEST_F(GraphicImporterTest, AnObjectShowingItsClassesGraphicsTakesItsOwnBeforeTheImport) {
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    heir->setName("Press1");
    ASSERT_FALSE(heir->hasOwnGraphics());
    EXPECT_EQ(GraphicImporter(converters())
                  .importIntoObject(converted.string(), *heir, {}, false, false, "Tool"),
              1);
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_NE(findGraphicGroup(*heir->sceneNode(), u"Tool"), nullptr);
    EXPECT_EQ(group(u"Tool"), nullptr) << "the class is left as it was";
}

// The translation of the node's transform, or none when it has no transform.
std::vector<double> translationOf(const JtNode& node) {
    for (int i = 0; i < node.numAttributes(); ++i)
        if (node.attribute(i)->isA(JtXform::classType())) {
            const JtXform::Matrix& m = static_cast<const JtXform&>(*node.attribute(i)).matrix();
            return {m(3, 0), m(3, 1), m(3, 2)};
        }
    return {};
}

TEST_F(GraphicImporterTest, AnOffsetBelowAMicrometreMovesNothing) {
    ASSERT_EQ(import(converted, {0, 0, 0.0000001}), 1);
    ASSERT_EQ(import(converted, {0, 0, 0.001}), 2);
    const KvGraphic& graphics = *getDefaultGraphicGroup(*station->sceneNode());
    EXPECT_EQ(translationOf(*graphics.child(0)), std::vector<double>{});
    EXPECT_EQ(translationOf(*graphics.child(1)), (std::vector<double>{0, 0, 0.001}));
}

TEST_F(GraphicImporterTest, CentringPutsTheBoxOnTheOriginAndTheOffsetIsAddedAfter) {
    // The parts span x 0 to 5, y 0 to 2 and z 0 to 3.
    ASSERT_EQ(import(converted, {1, 0, 0}, false, true), 1);
    const JtNode& node = *getDefaultGraphicGroup(*station->sceneNode())->child(0);
    EXPECT_EQ(translationOf(node), (std::vector<double>{-2.5 + 1, -1, 0}));
    const JtBBox box = node.bBox();
    EXPECT_DOUBLE_EQ(box.min[0], -1.5);
    EXPECT_DOUBLE_EQ(box.max[1], 1);
    EXPECT_DOUBLE_EQ(box.min[2], 0);
}

TEST_F(GraphicImporterTest, YUpGeometryStandsUpAlongZ) {
    ASSERT_EQ(import(converted, {}, true, false), 1);
    const JtNode& node = *getDefaultGraphicGroup(*station->sceneNode())->child(0);
    EXPECT_EQ(translationOf(node), std::vector<double>{}) << "the turn lies in the children";
    // x 0 to 5, y 0 to 2, z 0 to 3 become y 0 to 5, z 0 to 2, x 0 to 3.
    const JtBBox box = node.bBox();
    EXPECT_DOUBLE_EQ(box.max[0], 3);
    EXPECT_DOUBLE_EQ(box.max[1], 5);
    EXPECT_DOUBLE_EQ(box.max[2], 2);
}

QProgressDialog* shownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST_F(GraphicImporterTest, TheConversionWindowStepsAndItsCancelButtonEndsTheConverter) {
    SolidConversionWindow window;
    QProgressDialog* dialog = shownProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString("Quandrel Korvant 14"));
    EXPECT_EQ(dialog->labelText(), QString("Importing 3D Graphics"));
    window.step();
    window.step();
    EXPECT_EQ(window.window().position(), 2);
    for (int i = 0; i < 99; ++i)
        window.step();
    EXPECT_EQ(window.window().position(), 0) << "a full bar starts again";

    const StandInConverter stand = solvert(0, "exec sleep 60\n");
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(converters().runSolvert(step.string(), (folder / "out.jt").string(), &window));
    EXPECT_FALSE(fs::exists(folder / "out.jt"));
}

} // namespace
