// Drawings through the plug-in doubles: the quad the size of the drawing from its top-left
// corner, the plug-in chosen by the extension, the messages on the way, and a plug-in that is
// missing or lacks its entry point.
#include "Korvant3D/scene/DrawingImport.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The console and the status bar.
class DrawingShell final : public ConsoleRecorder {
public:
    // A null text is recorded as an empty string, so clearing the status bar would show up in the
    // list as well.
    void SetStatusText(const char16_t* text) override {
        statusTexts.push_back(BaseDLL::toUtf8String(text ? text : u""));
    }
    std::vector<std::string> statusTexts;
};

// Each test loads its plug-ins from the folder of the doubles. TearDown sets the folder back to
// empty, so the setting does not reach tests that run later in the same program.
class DrawingImport : public ::testing::Test {
protected:
    void SetUp() override { setDrawingPlugInFolder(DRAWING_PLUG_IN_DOUBLES); }
    void TearDown() override { setDrawingPlugInFolder({}); }

    // No such file need exist: the double never opens the path and takes its answer from the file
    // name.
    static QString drawing(const char* name) {
        return QStringLiteral("/plans/") + QString::fromUtf8(name);
    }
    DrawingShell shell;
};

TEST_F(DrawingImport, ADrawingBecomesAQuadFromItsTopLeftCornerAlongXAndMinusY) {
    const JtRef<JtNode> quad = importDrawingGraphic(drawing("hall-200x100.dgn"), 0xFFFFFF, true);
    ASSERT_TRUE(quad);
    const JtBBox box = shapeMesh(*quad).bounds();
    // The corners of the mesh are taken through the part's transform, so the check holds wherever
    // the mesh itself is centred: the quad must span x from 0 to 200 and y from -100 to 0.
    expectNear(transformed(partTransform(*quad), {box.min[0], box.min[1], box.min[2]}),
               {0, -100, 0}, 1e-9);
    expectNear(transformed(partTransform(*quad), {box.max[0], box.max[1], box.max[2]}), {200, 0, 0},
               1e-9);
    EXPECT_EQ(getJtNodeNameUtf8(*quad), "hall-200x100");
    EXPECT_EQ(partObstacleClass(*quad), 2) << "no obstacle for workers";
    const JtTexImage* texture = findTexImage(*quad);
    ASSERT_NE(texture, nullptr);
    // The double makes a bitmap of a tenth of the drawing's size, so 200 by 100 units give 20 by
    // 10 pixels.
    ASSERT_EQ(texture->width(), 20);
    ASSERT_EQ(texture->height(), 10);
    const auto& pixels = texture->pixels();
    // The byte offset of the first pixel in the last of the ten rows. The double paints the
    // picture's top-left pixel red, so red is 255 and green 0 there.
    const std::size_t topLeft = static_cast<std::size_t>(9 * 20 * texture->bytesPerPixel());
    EXPECT_EQ(pixels[topLeft], 255);
    EXPECT_EQ(pixels[topLeft + 1], 0) << "the picture's top row is the texture's last";
    // The green byte of the very first pixel; it would be 0 if the red pixel had landed in the
    // first row.
    EXPECT_EQ(pixels[1], 255) << "white elsewhere";
    EXPECT_EQ(shell.statusTexts,
              (std::vector<std::string>{"Loading CAD file...", "Creating texture from layout..."}));
    EXPECT_EQ(shell.output, "/plans/hall-200x100.dgn:\nDrawing origin: 1.5, 2.5 [CAD units]\n"
                            "Drawing dimension: 200, 100 [CAD units]\n");
}

TEST_F(DrawingImport, WithoutMessagesNothingIsShownAndTheExtensionMayBeInCapitals) {
    const JtRef<JtNode> quad = importDrawingGraphic(drawing("HALL-200x100.DGN"), 0xFFFFFF, false);
    ASSERT_TRUE(quad) << "the DGN plug-in";
    EXPECT_TRUE(shell.statusTexts.empty());
    EXPECT_TRUE(shell.output.empty());
}

TEST_F(DrawingImport, AFailingPlugInReportsTheDimensionAndALargeAreaTheLimit) {
    struct Case {
        const char* name;
        std::string report;
    };
    // 2000 by 600 is 1200000, above the limit of 1000000, so the report adds the line about the
    // area; 20 by 30 is 600 and gets the dimension alone.
    const Case cases[] = {
        {"fail-2000x600.dgn",
         "Creating the bitmap for /plans/fail-2000x600.dgn failed:\nDrawing dimension: 2000, 600 "
         "[CAD units]\nThe covered area must be lower than 1000000 square meters\n"},
        {"fail-20x30.dgn", "Creating the bitmap for /plans/fail-20x30.dgn failed:\nDrawing "
                           "dimension: 20, 30 [CAD units]\n"},
    };
    for (const Case& c : cases) {
        shell.output.clear();
        EXPECT_FALSE(importDrawingGraphic(drawing(c.name), 0xFFFFFF, true));
        EXPECT_EQ(shell.output, c.report);
    }
    // The status texts are not cleared between the cases, so two entries mean one per import: a
    // failed bitmap never reaches the text about the texture.
    EXPECT_EQ(shell.statusTexts.size(), 2u) << "only the loading text, once each";
}

TEST_F(DrawingImport, APlugInWithoutItsEntryPointSaysSoAndAMissingOneIsSilent) {
    // Both extensions lead to the same plug-in, the double built without the entry point, and each
    // attempt writes the message again.
    for (const char* name : {"hall-200x100.dwg", "hall-200x100.dxf"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(importDrawingGraphic(drawing(name), 0xFFFFFF, false)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to load Sheetmoor.dll!\n");
    }
    testing::internal::CaptureStderr();
    DrawingExtent extent;
    EXPECT_FALSE(readDrawingBitmap("Sheetvoid.dll", u"/plans/hall-200x100.dgn", 0, extent));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The extent still has its initial values. A plug-in that had been called would have set a
    // width of 200 and unitsUnknown to false.
    EXPECT_EQ(extent.width, 0) << "nothing was asked";
    EXPECT_TRUE(extent.unitsUnknown);
}

} // namespace
