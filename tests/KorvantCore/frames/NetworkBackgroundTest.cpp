/*
 * Checks how a frame finds, loads, paints and accepts by drag and drop its background picture,
 * which is kept as one of the frame's icons and recognised by its name. The pictures are real
 * files in a temporary folder, so loading runs through the file system and the image decoder.
 * Tests that switch global settings, such as message boxes or the model language, put them back
 * before they check results.
 */
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Pair = NwObj::Pair;

// Colours of the device context, 0x00BBGGRR.
constexpr std::uint32_t backgroundRed = 0x0000FF;
constexpr std::uint32_t backgroundWhite = 0xFFFFFF;

class NetworkBackgroundTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        // Clears the grid bit alone and keeps the frame's other flags, so that no grid is painted
        // among the pixels compared below.
        plant->setNetworkFlags(plant->networkFlags() & ~Network::gridShownFlag);
    }
    // A red picture of the size in a PNG file.
    std::string redPicture(const char* name, int width, int height) const {
        const std::string path = (files.path() / name).string();
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // The file exists and is named as a picture but holds plain text, so loading fails on its
    // contents and not on its path. The temporary stream closes at the end of its statement, which
    // puts the text on disk before the path is returned.
    std::string damagedPicture() const {
        const std::string path = (files.path() / "broken.png").string();
        std::ofstream(path) << "not a picture";
        return path;
    }
    void addPlainIcon(const char* name) {
        IconTable::Icon icon;
        icon.name.assign(name);
        plant->addIcon(icon);
    }
    TempFolder files;
};

TEST_F(NetworkBackgroundTest, TheBackgroundIsTheLastIconNamedBackgroundElseHintergrund) {
    struct Case {
        std::vector<const char*> added;
        std::int32_t expected; // counted among the added icons, -1 for none
    };
    // The English name wins wherever it stands, and among icons of the same name the last one
    // counts. So Hintergrund, Background, Hintergrund gives 1, and Background, Other, Background
    // gives 2.
    const Case cases[] = {
        {{}, -1},
        {{"Other"}, -1},
        {{"Background"}, 0},
        {{"Hintergrund", "Other"}, 0},
        {{"Background", "Other", "Background"}, 2},
        {{"Background", "Hintergrund"}, 0},
        {{"Hintergrund", "Background", "Hintergrund"}, 1},
    };
    for (const Case& c : cases) {
        Network* hall = frame(root, "Hall");
        // A new frame may already have icons, so expected places are shifted by their number: with
        // one icon there beforehand, an expected 2 means index 3.
        const std::int32_t first = hall->icons().count();
        for (const char* name : c.added) {
            IconTable::Icon icon;
            icon.name.assign(name);
            hall->addIcon(icon);
        }
        EXPECT_EQ(hall->backgroundIconIndex(), c.expected < 0 ? -1 : first + c.expected)
            << c.added.size() << " icons";
        // The next case makes a frame named Hall again, so this one has to go first.
        hall->destroyNow();
    }
}

TEST_F(NetworkBackgroundTest, AMethodSetsThePictureWhichDerivedFramesShowToo) {
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    const std::int32_t icons = plant->icons().count();
    const std::string picture = redPicture("plan.png", 600, 450);
    EXPECT_EQ(evaluate("-> boolean\nreturn .Plant.setBackgroundImage(\"" + picture + "\")\n").text,
              "true");
    ASSERT_EQ(plant->icons().count(), icons + 1) << "a new icon";
    const std::int32_t background = plant->backgroundIconIndex();
    // The new icon is appended: its index equals the number of icons before the call.
    ASSERT_EQ(background, icons);
    EXPECT_STREQ(plant->icons().at(background).name.getText(), "Background");
    EXPECT_EQ(plant->icons().at(background).width, 600);
    EXPECT_EQ(derived->backgroundIconIndex(), background) << "passed on";
    const Network::ContentRectangle extent = plant->contentExtent(false);
    EXPECT_EQ(extent.x, 0);
    EXPECT_EQ(extent.y, 0);
    EXPECT_GE(extent.width, 600);
    EXPECT_GE(extent.height, 450);

    // A second picture takes the same icon; origins given by reference read 0.
    const std::string smaller = redPicture("small.png", 200, 100);
    // The variables go in as 5 and 7. Had the call left them alone, the sum would read 12; the
    // expected 0 shows that both were overwritten.
    EXPECT_EQ(evaluate("-> string\nvar x, y: real\nx := 5\ny := 7\n"
                       "var ok := .Plant.setBackgroundImage(\"" +
                       smaller + "\", 2.0, x, y)\nreturn to_str(ok) + \" \" + to_str(x + y)\n")
                  .text,
              "true 0");
    EXPECT_EQ(plant->icons().count(), icons + 1);
    EXPECT_EQ(plant->icons().at(background).width, 200);
    derived->destroyNow();
}

TEST_F(NetworkBackgroundTest, AnUnreadableFileChangesNothing) {
    const std::int32_t icons = plant->icons().count();
    // Three ways to fail: contents that are no picture, a path without a file, and an empty path.
    // Each must return false and leave the icon count as it was.
    for (const std::string& path :
         {damagedPicture(), (files.path() / "missing.png").string(), std::string()})
        EXPECT_EQ(evaluate("-> boolean\nreturn .Plant.setBackgroundImage(\"" + path + "\")\n").text,
                  "false")
            << path;
    EXPECT_EQ(plant->icons().count(), icons);
    EXPECT_EQ(plant->backgroundIconIndex(), -1);
}

TEST_F(NetworkBackgroundTest, AGermanModelNamesTheNewIconHintergrund) {
    const int language = Palete::modelLanguageCode();
    Palete::setModelLanguage(Palete::germanLanguageCode);
    EXPECT_TRUE(plant->loadBackgroundImage(redPicture("plan.png", 40, 30)));
    // The language is global, so it is restored before the first ASSERT, which could leave the
    // test early and hand German on to later tests.
    Palete::setModelLanguage(language);
    ASSERT_GE(plant->backgroundIconIndex(), 0);
    EXPECT_STREQ(plant->icons().at(plant->backgroundIconIndex()).name.getText(), "Hintergrund");
}

TEST_F(NetworkBackgroundTest, ThePictureIsPaintedUnderTheContentsAtTheOrigin) {
    plant->setBgColor(backgroundWhite);
    // First lies over the picture of 200 by 100, while Second stands outside the 300 by 150 pixels
    // rendered and cannot disturb the colours.
    first->setPosition(100, 40, false, true);
    second->setPosition(400, 200, false, true);
    ASSERT_TRUE(plant->loadBackgroundImage(redPicture("plan.png", 200, 100)));
    const std::unique_ptr<DeviceContext> painted = plant->renderBitmap(0, 0, 300, 150);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->pixel(5, 5), backgroundRed);
    // The last pixel of the picture. Red here and white at 210 show that it is painted from 0, 0
    // and neither stretched nor repeated.
    EXPECT_EQ(painted->pixel(199, 99), backgroundRed);
    EXPECT_EQ(painted->pixel(210, 50), backgroundWhite) << "beyond the picture";
    const Pair onFirst = inside(*first);
    EXPECT_NE(painted->pixel(onFirst.first, onFirst.second), backgroundRed)
        << "the child is drawn over it";
}

TEST_F(NetworkBackgroundTest, ADroppedPictureBecomesTheBackgroundWhenTheAnswerIsYes) {
    auto* linkClass = new NwFileLink(nullptr, NwObj::modeDerive);
    linkClass->setClass(true);
    linkClass->setName("FileLink", 4);
    ASSERT_TRUE(root->adopt(linkClass, false));
    const std::string picture = redPicture("plan.png", 80, 60);
    struct Case {
        const char* what;
        std::vector<std::string> files;
        Pair at;
        // The number of answers is also the number of boxes expected, so a question too many or
        // too few fails the case.
        std::vector<QMessageBox::StandardButton> answers; // background, then embedding
        bool background;
        int links;
    };
    const Case cases[] = {
        {"a picture, Yes", {picture}, {600, 400}, {QMessageBox::Yes}, true, 0},
        {"a picture, No: a link",
         {picture},
         {600, 400},
         {QMessageBox::No, QMessageBox::No},
         false,
         1},
        {"no picture: a link, never the background",
         {"/data/plan.pdf"},
         {800, 200},
         {QMessageBox::No},
         false,
         1},
        {"onto an object: a beep only", {"/data/plan.pdf"}, inside(*first), {}, false, 0},
    };
    for (const Case& c : cases) {
        // Boxes are allowed only around the drop, where BoxAnswers replies to them.
        CommandLineOptions::setNoMessageBox(false);
        const std::int32_t children = plant->childCount();
        const std::int32_t icons = plant->icons().count();
        std::size_t asked = 0;
        {
            // The case without answers expects no box at all. It still gets one Cancel, so the
            // list handed over is not empty, and the count of boxes must stay 0.
            BoxAnswers boxes(c.answers.empty() ? std::vector{QMessageBox::Cancel} : c.answers);
            plant->dropFiles(c.files, c.at.first, c.at.second);
            // The texts belong to the object that ends with this block, so their number is copied
            // out here.
            asked = boxes.texts.size();
        }
        CommandLineOptions::setNoMessageBox(true);
        EXPECT_EQ(asked, c.answers.size()) << c.what;
        EXPECT_EQ(plant->backgroundIconIndex() >= 0, c.background) << c.what;
        EXPECT_EQ(plant->icons().count(), icons + (c.background ? 1 : 0)) << c.what;
        EXPECT_EQ(plant->childCount(), children + c.links) << c.what;
        // Without this the picture would still be the background in the next case, which expects
        // none.
        if (c.background)
            plant->deleteIcon(plant->backgroundIconIndex());
    }
}

TEST_F(NetworkBackgroundTest, ADroppedPictureThatCannotBeReadSaysSoAndChangesNothing) {
    CommandLineOptions::setNoMessageBox(false);
    const std::int32_t children = plant->childCount();
    std::vector<std::string> shown;
    {
        BoxAnswers boxes({QMessageBox::Yes, QMessageBox::Ok});
        plant->dropFiles({damagedPicture()}, 600, 400);
        shown = boxes.texts;
    }
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_EQ(shown.size(), 2u);
    // The first box is the question answered with Yes; the failure is reported only in the second.
    EXPECT_EQ(shown[1], loadResourceStringUtf8(Network::unreadableFileMessage));
    EXPECT_EQ(plant->backgroundIconIndex(), -1);
    EXPECT_EQ(plant->childCount(), children);
}

} // namespace
