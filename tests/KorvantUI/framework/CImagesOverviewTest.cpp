// The images overview: it shows the images the core gives for the object in rows as wide as
// the canvas, a click picks one, OK keeps the choice and Cancel drops it.
#include "KorvantUI/framework/CImagesOverview.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/CImagesOverviewCanvas.h"
#include "platform/ui/ImageFile.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct GivenImage {
    const char* name;
    int width;
    int height;
    std::uint32_t argb;
};

// Hands out the images of the test for the test's object only.
class ImagesFacade : public RecordingFacade {
public:
    ObjLink* object = nullptr;
    std::vector<GivenImage> images;

    bool GetAllIconsFromObject(ObjLink* link, std::vector<ImageFile::Picture>& icons,
                               std::vector<std::string>& names) override {
        icons.clear();
        names.clear();
        if (link != object)
            return false;
        for (const GivenImage& image : images) {
            icons.push_back(
                {image.width, image.height, true,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(image.width * image.height),
                                            image.argb)});
            names.emplace_back(image.name);
        }
        return !icons.empty();
    }
    const char* GetPathFromObjectPtr(ObjLink* link, bool*) override {
        return link == object ? ".Models.Frame.Station" : nullptr;
    }
};

class CImagesOverviewTest : public testing::Test {
protected:
    void SetUp() override {
        facade.object = link;
        facade.installInLibrary();
        facade.images = {{"Waiting", 40, 30, 0xFFFF0000},
                         {"Working", 20, 50, 0xFF00FF00},
                         {"Failed", 15, 20, 0xFF0000FF}};
    }
    void TearDown() override { link->forgetIt(); }

    // The overview shown with the canvas the given width.
    std::unique_ptr<CImagesOverview> overview(int canvasWidth) {
        auto dialog = std::make_unique<CImagesOverview>(link);
        dialog->show();
        dialog->canvas().resize(canvasWidth, 120);
        return dialog;
    }
    static QImage painted(CImagesOverviewCanvas& canvas) {
        QImage image(canvas.size(), QImage::Format_ARGB32);
        canvas.render(&image);
        return image;
    }

    std::unique_ptr<OLObject> object = std::make_unique<OLObject>();
    ObjLink* link = object->getObjLink();
    ImagesFacade facade;
};

TEST_F(CImagesOverviewTest, TheImagesStandSideBySideInTheirOrderAndWrapAtTheCanvasWidth) {
    std::unique_ptr<CImagesOverview> dialog = overview(40);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(".Models.Frame.Station"));
    const QImage image = painted(dialog->canvas());
    const QRgb background = dialog->canvas().palette().window().color().rgba();
    // Waiting reaches the width: Working starts the next row, one pixel below, Failed follows
    // it one pixel to the right.
    const struct {
        QPoint point;
        QRgb color;
    } pixels[] = {
        {{0, 0}, 0xFFFF0000},   {{39, 29}, 0xFFFF0000}, {{0, 31}, 0xFF00FF00},
        {{19, 80}, 0xFF00FF00}, {{21, 31}, 0xFF0000FF}, {{35, 50}, 0xFF0000FF},
        {{20, 31}, background}, {{0, 30}, background},
    };
    for (const auto& pixel : pixels)
        EXPECT_EQ(image.pixel(pixel.point), pixel.color)
            << pixel.point.x() << "," << pixel.point.y();
    EXPECT_EQ(dialog->canvas().imageAt({25, 40}), 2);
    EXPECT_EQ(dialog->canvas().imageAt({25, 60}), -1);
    EXPECT_EQ(dialog->GetSelImageIdx(), -1);
}

TEST_F(CImagesOverviewTest, AClickPicksTheImageAndOkKeepsIt) {
    std::unique_ptr<CImagesOverview> dialog = overview(400);
    QTest::mouseClick(&dialog->canvas(), Qt::LeftButton, {}, {45, 10});
    EXPECT_EQ(dialog->GetSelImageIdx(), 1);
    ASSERT_NE(dialog->GetSelImageName(), nullptr);
    EXPECT_STREQ(dialog->GetSelImageName(), "Working");
    QTest::mouseClick(&dialog->canvas(), Qt::LeftButton, {}, {300, 10});
    EXPECT_EQ(dialog->GetSelImageIdx(), 1) << "a click beside the images keeps the choice";
    dialog->button(CImagesOverview::okId)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_STREQ(dialog->GetSelImageName(), "Working");
}

TEST_F(CImagesOverviewTest, ADoubleClickOnAnImageAcceptsItAndCancelDropsTheChoice) {
    std::unique_ptr<CImagesOverview> dialog = overview(400);
    QTest::mouseDClick(&dialog->canvas(), Qt::LeftButton, {}, {75, 5});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetSelImageIdx(), 2);

    std::unique_ptr<CImagesOverview> cancelled = overview(400);
    ASSERT_TRUE(cancelled->SetSelImageName("waiting")) << "the name in other letter case";
    EXPECT_EQ(cancelled->GetSelImageIdx(), 0);
    cancelled->button(CImagesOverview::cancelId)->click();
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(cancelled->GetSelImageIdx(), -1);
    EXPECT_EQ(cancelled->GetSelImageName(), nullptr);
}

TEST_F(CImagesOverviewTest, SelectingByNameFailsWithoutAMatchAndKeepsTheChoice) {
    std::unique_ptr<CImagesOverview> dialog = overview(400);
    ASSERT_TRUE(dialog->SetSelImageName("FAILED"));
    for (const char* name : {static_cast<const char*>(nullptr), "", "Fail", "Failed2"})
        EXPECT_FALSE(dialog->SetSelImageName(name)) << (name ? name : "null");
    EXPECT_EQ(dialog->GetSelImageIdx(), 2);
}

TEST_F(CImagesOverviewTest, AnObjectWithoutImagesShowsAnEmptyCanvasAndOkPicksNothing) {
    facade.images.clear();
    std::unique_ptr<CImagesOverview> dialog = overview(200);
    EXPECT_TRUE(dialog->canvas().icons().empty());
    QTest::mouseClick(&dialog->canvas(), Qt::LeftButton, {}, {5, 5});
    dialog->button(CImagesOverview::okId)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetSelImageIdx(), -1);
    EXPECT_EQ(dialog->GetSelImageName(), nullptr);
    EXPECT_FALSE(dialog->SetSelImageName("Waiting"));
}

TEST_F(CImagesOverviewTest, ScrollingPastTheLastRowSnapsBackOnTheNextPaint) {
    std::unique_ptr<CImagesOverview> dialog = overview(40);
    CImagesOverviewCanvas& canvas = dialog->canvas();
    canvas.scrollRows(1);
    QImage image = painted(canvas);
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00u) << "the second row on top";
    EXPECT_EQ(canvas.imageAt({5, 5}), 1);
    canvas.scrollRows(-5);
    EXPECT_EQ(canvas.firstRow(), 0) << "not above the first row";
    canvas.scrollRows(7);
    image = painted(canvas);
    EXPECT_EQ(canvas.firstRow(), 1) << "the last row";
    EXPECT_EQ(image.pixel(21, 0), 0xFF0000FFu);
}

} // namespace
