#include "KorvantCore/graphics/ImgEditor.h"

#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The editor's window as far as the editor asks it: the size dialog answers as the test sets.
// Installed for its lifetime.
class RecordingEditorWindow : public IconEditorWindow {
public:
    RecordingEditorWindow() { install(this); }
    ~RecordingEditorWindow() override { install(nullptr); }
    bool open() override {
        ++opened;
        return opens;
    }
    void close() override { ++closed; }
    void bringToTop() override { ++broughtToTop; }
    void refresh() override { ++refreshed; }
    bool askIconSize(IconSizeQuestion& question) override {
        asked.push_back(question);
        if (!answer)
            return false;
        question.width = answer->first;
        question.height = answer->second;
        return true;
    }
    bool chooseColor(std::uint32_t& color) override {
        chooserOpenedOn.push_back(color);
        if (!chosenColor)
            return false;
        color = *chosenColor;
        return true;
    }
    void showInfo(const std::string& text) override { info.push_back(text); }
    bool askAnimationEvents(int& number, bool& own) override {
        eventsAsked.emplace_back(number, own);
        if (!eventsAnswer)
            return false;
        std::tie(number, own) = *eventsAnswer;
        return true;
    }
    bool opens = true;
    int opened = 0;
    int closed = 0;
    int broughtToTop = 0;
    int refreshed = 0;
    std::vector<IconSizeQuestion> asked;
    std::optional<std::pair<int, int>> answer;
    std::vector<std::uint32_t> chooserOpenedOn;
    std::optional<std::uint32_t> chosenColor;
    std::vector<std::string> info;
    std::vector<std::pair<int, bool>> eventsAsked;
    std::optional<std::pair<int, bool>> eventsAnswer;
};

class ImgEditorTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        station = new TestIcon("Station");
        root->adopt(station, false);
        for (const char* name : {"waiting", "working"}) {
            IconTable::Icon added;
            added.name.assign(name);
            auto pixels = IconBitmap::create(added.width, added.height);
            pixels->fill(0x00FF00);
            added.bitmap = std::move(pixels);
            station->addIcon(added);
        }
    }
    void TearDown() override {
        editor().close(false);
        ObjectModelTest::TearDown();
    }
    std::uint32_t objectPixel(std::int32_t index, int x, int y) const {
        return station->icons().at(index).bitmap->pixel(x, y);
    }
    // A canvas point in the middle of the pixel.
    int at(int pixel) const { return pixel * editor().zoom() + editor().zoom() / 2; }

    // Made at first use, once the core has started.
    static ImgEditor& editor() { return ImgEditor::global(); }
    TestIcon* station = nullptr;
};

TEST_F(ImgEditorTest, OpensOnTheCurrentIconWithAWorkingCopy) {
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    EXPECT_EQ(editor().index(), 1);
    EXPECT_EQ(editor().typedName(), "waiting");
    EXPECT_EQ(editor().zoom(), 7);
    EXPECT_EQ(editor().canvasWidth(), 40 * 7 + 1);
    EXPECT_FALSE(editor().isChanged());
    EXPECT_TRUE(editor().flags() & ImgEditor::zoomInPossible);
}

TEST_F(ImgEditorTest, ApplyWritesThePenStrokeAndDiscardingKeepsTheIcon) {
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    editor().setDrawingColor(0x0000FF);
    editor().press(at(2), at(3), true);
    editor().moveTo(at(5), at(3));
    editor().release(at(5), at(3), true);
    EXPECT_TRUE(editor().isChanged());
    // Not yet in the object.
    EXPECT_EQ(objectPixel(1, 4, 3), 0x00FF00u);
    ASSERT_TRUE(editor().command(ImgEditor::cmdApply));
    for (int x = 2; x <= 5; ++x)
        EXPECT_EQ(objectPixel(1, x, 3), 0x0000FFu) << x;
    EXPECT_EQ(objectPixel(1, 6, 3), 0x00FF00u);
    EXPECT_FALSE(editor().isChanged());

    editor().setTool(ImgEditor::fillArea);
    editor().press(at(0), at(0), true);
    EXPECT_TRUE(editor().isChanged());
    // Boxes off answer No: the fill is discarded on the way to the next icon.
    editor().command(ImgEditor::cmdNext);
    EXPECT_EQ(editor().index(), 2);
    EXPECT_EQ(objectPixel(1, 0, 0), 0x00FF00u);
}

TEST_F(ImgEditorTest, NextAndPreviousWrapAround) {
    station->setIcon(2);
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdNext);
    EXPECT_EQ(editor().index(), 0);
    editor().command(ImgEditor::cmdPrevious);
    EXPECT_EQ(editor().index(), 2);
}

TEST_F(ImgEditorTest, ANameOfAnotherIconIsRefusedWithItsMessage) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().setTypedName("WAITING");
    editor().command(ImgEditor::cmdApply);
    EXPECT_NE(console.output.find("Icons of objects must have unique identifiers."),
              std::string::npos);
    EXPECT_EQ(std::string(station->icons().at(0).name.getText()), "Default");
    EXPECT_TRUE(editor().isChanged());
    EXPECT_EQ(editor().index(), 0);
}

TEST_F(ImgEditorTest, ARefusedDeletionShowsTheObjectsMessage) {
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteIcon);
    EXPECT_NE(console.output.find("Cannot cut an icon that is in use."), std::string::npos);
    EXPECT_EQ(station->icons().count(), 3);
    editor().command(ImgEditor::cmdNext);
    editor().command(ImgEditor::cmdDeleteIcon);
    EXPECT_EQ(station->icons().count(), 2);
    EXPECT_EQ(editor().index(), 1);
}

TEST_F(ImgEditorTest, LinesAndRectanglesFollowTheirButtons) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteAll);
    editor().setTool(ImgEditor::line);
    editor().press(at(0), at(0), true);
    editor().release(at(4), at(2), true);
    // Halves go away from zero: x 1 gives y 0.5, so 1.
    const std::vector<std::pair<int, int>> drawn{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (auto [x, y] : drawn)
        EXPECT_EQ(editor().image().bitmap->pixel(x, y), 0u) << x << "," << y;
    EXPECT_EQ(editor().image().bitmap->pixel(1, 0), ImgEditor::white);

    editor().setTool(ImgEditor::filledRectangle);
    editor().press(at(10), at(10), true);
    editor().release(at(12), at(12), false);
    EXPECT_EQ(editor().image().bitmap->pixel(11, 11), ImgEditor::white);
    editor().press(at(10), at(10), false);
    editor().release(at(12), at(12), false);
    EXPECT_EQ(editor().image().bitmap->pixel(11, 11), ImgEditor::transparentColor);
}

TEST_F(ImgEditorTest, DeleteAllWhitensATransparentIcon) {
    ASSERT_TRUE(editor().open(*station, false));
    ASSERT_TRUE(editor().image().transparent);
    editor().command(ImgEditor::cmdDeleteAll);
    EXPECT_EQ(editor().image().bitmap->pixel(0, 0), ImgEditor::white);
    EXPECT_TRUE(editor().image().transparent);
}

TEST_F(ImgEditorTest, ZoomStopsAtItsLimitsAndSizesTheCanvas) {
    ASSERT_TRUE(editor().open(*station, false));
    for (int i = 0; i < 5; ++i)
        editor().command(ImgEditor::cmdZoomIn);
    EXPECT_EQ(editor().zoom(), 10);
    EXPECT_FALSE(editor().flags() & ImgEditor::zoomInPossible);
    for (int i = 0; i < 12; ++i)
        editor().command(ImgEditor::cmdZoomOut);
    EXPECT_EQ(editor().zoom(), 1);
    EXPECT_EQ(editor().canvasWidth(), 40);
    EXPECT_FALSE(editor().flags() & ImgEditor::zoomOutPossible);
}

TEST_F(ImgEditorTest, ReferencePointIsCalculatedAndApplied) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdCalculateReference);
    EXPECT_EQ(editor().image().refX, 19);
    editor().setTool(ImgEditor::referencePoint);
    editor().press(at(3), at(7), true);
    editor().command(ImgEditor::cmdApply);
    EXPECT_EQ(station->icons().at(0).refX, 3);
    EXPECT_EQ(station->icons().at(0).refY, 7);
}

TEST_F(ImgEditorTest, NewIconIsAppendedAndBecomesCurrent) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdNewIcon);
    EXPECT_EQ(station->icons().count(), 4);
    EXPECT_EQ(editor().index(), 3);
    EXPECT_EQ(station->icons().current(), 3);
    EXPECT_EQ(editor().image().bitmap->pixel(0, 0), ImgEditor::transparentColor);
}

TEST_F(ImgEditorTest, PickColorTakesThePixelAndReturnsToTheTool) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdNext);
    editor().setTool(ImgEditor::fillArea);
    editor().command(ImgEditor::cmdPickColor);
    EXPECT_EQ(editor().tool(), ImgEditor::pickColor);
    editor().press(at(1), at(1), false);
    EXPECT_EQ(editor().backgroundColor(), 0x00FF00u);
    EXPECT_EQ(editor().tool(), ImgEditor::fillArea);
}

TEST_F(ImgEditorTest, DeletingTheObjectClosesTheEditor) {
    ASSERT_TRUE(editor().open(*station, false));
    delete station;
    station = nullptr;
    EXPECT_FALSE(editor().isOpen());
}

TEST_F(ImgEditorTest, AnimationPointsAreAddedAndRemovedInAnimationMode) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().setTool(ImgEditor::animationPoint);
    editor().press(at(4), at(4), true);
    EXPECT_TRUE(editor().image().structures.empty());
    editor().command(ImgEditor::cmdAnimationMode);
    EXPECT_EQ(editor().tool(), ImgEditor::animationPoint);
    editor().press(at(4), at(4), true);
    ASSERT_EQ(editor().image().structures.size(), 1u);
    editor().press(at(4), at(4), false);
    EXPECT_TRUE(editor().image().structures.empty());
}

TEST_F(ImgEditorTest, TheWindowOpensWithTheEditorAndSetIconSizeResizesByItsDialog) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.broughtToTop, 0);
    // Opened again, the open window comes to the top.
    ASSERT_TRUE(editor().open(*station, true));
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.broughtToTop, 1);
    editor().command(ImgEditor::cmdIconSize);
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].width, 40);
    EXPECT_TRUE(window.asked[0].editable);
    // Cancelled: nothing changes.
    EXPECT_FALSE(editor().isChanged());
    window.answer = std::pair{16, 24};
    editor().command(ImgEditor::cmdIconSize);
    EXPECT_EQ(editor().image().width, 16);
    EXPECT_EQ(editor().image().height, 24);
    EXPECT_TRUE(editor().isChanged());
    editor().command(ImgEditor::cmdApplyAndClose);
    EXPECT_EQ(station->icons().at(0).width, 16);
    EXPECT_EQ(window.closed, 1);
    EXPECT_FALSE(editor().isOpen());
}

TEST_F(ImgEditorTest, AnimationEventsTakeTheDialogsNumberOnlyWhileItIsTheObjectsOwn) {
    RecordingEditorWindow window;
    auto* track = new NW_Way(nullptr, NwObj::modeNewClass);
    root->adopt(track, false);
    ASSERT_TRUE(editor().open(*track, false));
    EXPECT_TRUE(editor().flags() & ImgEditor::eventsSettable) << "a length-oriented object";
    ASSERT_TRUE(editor().open(*station, false));
    EXPECT_FALSE(editor().flags() & ImgEditor::eventsSettable);
    struct Case {
        const char* what;
        std::pair<int, bool> answer;
        bool isClass;
        int number;
        bool own;
    };
    const Case cases[] = {
        {"an own number", {7, true}, false, 7, true},
        {"more than the object shows", {900, true}, false, TolvaneImage::mostEvents, true},
        {"the origin's again", {9, false}, false, 1, false},
        {"a class's is always its own", {9, false}, true, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor().applyAndGoTo(ImgEditor::stay, false);
        station->setClass(c.isClass);
        window.eventsAnswer = c.answer;
        editor().command(ImgEditor::cmdAnimationEvents);
        EXPECT_EQ(editor().image().numEvents, c.number);
        EXPECT_EQ(editor().image().numEventsSet, c.own);
        EXPECT_TRUE(editor().isChanged());
    }
    station->setClass(false);
    // The dialog opens with the icon's values; cancelled, it changes nothing.
    editor().applyAndGoTo(ImgEditor::stay, false);
    window.eventsAnswer.reset();
    editor().command(ImgEditor::cmdAnimationEvents);
    EXPECT_EQ(window.eventsAsked.back(), (std::pair{1, false}));
    EXPECT_FALSE(editor().isChanged());
    // Applied, the icon keeps the number.
    window.eventsAnswer = std::pair{12, true};
    editor().command(ImgEditor::cmdAnimationEvents);
    editor().command(ImgEditor::cmdApply);
    EXPECT_EQ(station->icons().at(0).numEvents, 12);
    EXPECT_TRUE(station->icons().at(0).numEventsSet);
}

TEST_F(ImgEditorTest, AWindowThatCannotBeMadeLeavesTheEditorClosed) {
    RecordingEditorWindow window;
    window.opens = false;
    EXPECT_FALSE(editor().open(*station, false));
    EXPECT_FALSE(editor().isOpen());
}

} // namespace

namespace {

// The pixels of the working image that differ from white.
std::vector<std::pair<int, int>> drawnPixels(const ImgEditor& editor) {
    std::vector<std::pair<int, int>> drawn;
    const IconBitmap& pixels = *editor.image().bitmap;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != ImgEditor::white)
                drawn.emplace_back(x, y);
    return drawn;
}

TEST_F(ImgEditorTest, AnEllipseIsPlottedWithItsMirrorImagesAndAFlatOneDrawsNothing) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteAll);
    editor().setTool(ImgEditor::ellipse);
    editor().press(at(4), at(4), true);
    editor().release(at(0), at(0), true);
    const std::vector<std::pair<int, int>> circle{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {4, 1}, {0, 2},
                                                  {4, 2}, {0, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(drawnPixels(editor()), circle);

    editor().command(ImgEditor::cmdDeleteAll);
    editor().press(at(10), at(10), true);
    editor().release(at(10), at(20), true);
    EXPECT_TRUE(drawnPixels(editor()).empty());
}

TEST_F(ImgEditorTest, APolylineGoesOnFromEachEndUntilTheOtherButtonIsReleased) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteAll);
    editor().setTool(ImgEditor::polyline);
    editor().press(at(0), at(0), true);
    editor().release(at(3), at(0), true);
    // A press while the polyline goes on starts nothing new.
    editor().press(at(9), at(9), true);
    editor().release(at(3), at(2), true);
    editor().press(at(3), at(2), false);
    editor().release(at(6), at(6), false);
    // The next press starts a new polyline.
    editor().press(at(8), at(8), true);
    editor().release(at(9), at(8), true);
    const std::vector<std::pair<int, int>> drawn{{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                                 {3, 1}, {3, 2}, {8, 8}, {9, 8}};
    EXPECT_EQ(drawnPixels(editor()), drawn) << "the right release ends it: no segment to (6, 6)";
}

TEST_F(ImgEditorTest, ThePaletteGivesTheButtonsColoursAndReplaceColorRecoloursTheIcon) {
    RecordingEditorWindow window;
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    const auto& builtIn = IconEditorPalette::builtInColors();
    // Column 1, row 2: entry 12.
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::rightDown, 25, 45);
    EXPECT_EQ(editor().backgroundColor(), builtIn[12]);
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDown, 5, 5);
    EXPECT_EQ(editor().drawingColor(), builtIn[0]);
    EXPECT_FALSE(editor().isChanged());

    // The icon is green; green becomes the drawing colour, then is replaced by entry 7.
    editor().setTool(ImgEditor::pickColor);
    editor().press(at(0), at(0), true);
    ASSERT_EQ(editor().drawingColor(), 0x00FF00u);
    editor().command(ImgEditor::cmdReplaceColor);
    EXPECT_TRUE(editor().isReplaceColorActive());
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDown, 10, 7 * 20 + 3);
    EXPECT_FALSE(editor().isReplaceColorActive());
    EXPECT_EQ(editor().drawingColor(), builtIn[7]);
    EXPECT_EQ(editor().image().bitmap->pixel(17, 23), builtIn[7]);
    EXPECT_TRUE(editor().isChanged());
    EXPECT_EQ(objectPixel(1, 17, 23), 0x00FF00u) << "the object's icon waits for apply";

    // Beyond the palette's cells nothing is chosen.
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDown, 45, 5);
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDown, 5, 205);
    EXPECT_EQ(editor().drawingColor(), builtIn[7]);
}

TEST_F(ImgEditorTest, ADoubleClickedPaletteEntryTakesTheChosenColour) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    window.chosenColor = 0x123456;
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDouble, 30, 65);
    ASSERT_EQ(window.chooserOpenedOn.size(), 1u);
    EXPECT_EQ(window.chooserOpenedOn[0], IconEditorPalette::builtInColors()[13]);
    EXPECT_EQ(IconEditorPalette::global().color(13), 0x123456u);
    EXPECT_EQ(editor().drawingColor(), 0x123456u);
    IconEditorPalette::global().reset();

    // Cancelled: the entry stays.
    window.chosenColor.reset();
    editor().surfaceMessage(ImgEditor::palette, ImgEditor::leftDouble, 5, 5);
    EXPECT_EQ(IconEditorPalette::global().color(0), IconEditorPalette::builtInColors()[0]);
    EXPECT_EQ(editor().drawingColor(), 0x123456u);
}

TEST_F(ImgEditorTest, TheSwatchesSetTheTransparentColourAndOpenTheChooser) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    editor().setDrawingColor(0x0000FF);
    editor().setBackgroundColor(0x00FFFF);
    editor().surfaceMessage(ImgEditor::transparencySwatch, ImgEditor::leftDown, 10, 10);
    EXPECT_EQ(editor().drawingColor(), ImgEditor::transparentColor);
    editor().surfaceMessage(ImgEditor::transparencySwatch, ImgEditor::rightDown, 10, 10);
    EXPECT_EQ(editor().backgroundColor(), ImgEditor::transparentColor);

    struct Case {
        int x, y;
        bool background;
    };
    const Case cases[] = {{10, 10, false}, {27, 22, false}, {28, 10, true}, {10, 23, true}};
    for (const Case& c : cases) {
        editor().setDrawingColor(0x0000FF);
        editor().setBackgroundColor(0x00FFFF);
        window.chosenColor = 0x445566;
        editor().surfaceMessage(ImgEditor::currentColors, ImgEditor::leftDouble, c.x, c.y);
        EXPECT_EQ(editor().backgroundColor(), c.background ? 0x445566u : 0x00FFFFu) << c.x;
        EXPECT_EQ(editor().drawingColor(), c.background ? 0x0000FFu : 0x445566u) << c.x;
    }

    // Another message of the current colours ends the replace-colour mode.
    editor().command(ImgEditor::cmdReplaceColor);
    editor().surfaceMessage(ImgEditor::currentColors, ImgEditor::leftDown, 5, 5);
    EXPECT_FALSE(editor().isReplaceColorActive());
}

TEST_F(ImgEditorTest, TheInformationTextNamesThePixelOrItsColourWhenThePixelChanges) {
    RecordingEditorWindow window;
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    editor().showInfo(at(2), at(5));
    editor().showInfo(at(2) + 1, at(5));
    editor().setTool(ImgEditor::pickColor);
    editor().showInfo(at(2), at(5));
    const std::vector<std::string> shown{"(3, 6)", "RGB: 0, 255, 0"};
    EXPECT_EQ(window.info, shown);
}

} // namespace

namespace {

TEST_F(ImgEditorTest, AStationWithOnePlaceMovesItsOneAnimationPoint) {
    auto* node = new TestNode("OnePlace");
    root->adopt(node, false);
    auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
    carrier->setElement(std::make_unique<PE_Point>(carrier.get()));
    node->setCarrier(std::move(carrier));
    ASSERT_TRUE(editor().open(*node, false));
    const std::uint32_t carrierFlags =
        ImgEditor::singlePoint | ImgEditor::stateIconsAvailable | ImgEditor::orientationAvailable;
    EXPECT_EQ(editor().flags() & carrierFlags, carrierFlags);
    editor().command(ImgEditor::cmdAnimationMode);
    editor().press(at(3), at(4), true);
    editor().press(at(7), at(8), true);
    ASSERT_EQ(editor().image().structures.size(), 1u);
    const std::vector<AniObject::Point> moved{{7, 8}};
    EXPECT_EQ(editor().image().structures[0].points(), moved);

    // Without a carrier: neither one point, nor state icons, nor units to turn.
    ASSERT_TRUE(editor().open(*station, false));
    EXPECT_EQ(editor().flags() & carrierFlags, 0u);
    editor().command(ImgEditor::cmdAnimationMode);
    editor().press(at(3), at(4), true);
    editor().press(at(7), at(8), true);
    EXPECT_EQ(editor().image().structures.size(), 2u);
}

TEST_F(ImgEditorTest, TurningUnitsWithTheObjectIsAppliedToTheObject) {
    ASSERT_TRUE(editor().open(*station, false));
    const std::uint32_t before = editor().flags();
    editor().command(ImgEditor::cmdRotateUnits);
    EXPECT_EQ(editor().flags() ^ before, ImgEditor::rotateUnitsWithObject);
    EXPECT_FALSE(station->iconFlags() & NwIcon::rotateUnits) << "not before apply";
    editor().command(ImgEditor::cmdApply);
    EXPECT_TRUE(station->iconFlags() & NwIcon::rotateUnits);
    // Not derived: nothing to inherit.
    editor().command(ImgEditor::cmdInheritUnitOrientation);
    EXPECT_FALSE(editor().flags() & ImgEditor::orientationInherited);
}

} // namespace

namespace {

TEST_F(ImgEditorTest, AFillLargerThanItsRingFillsTheWholeAreaAndStopsAtItsBorder) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    window.answer = std::pair{180, 150};
    editor().command(ImgEditor::cmdIconSize);
    editor().command(ImgEditor::cmdDeleteAll);
    // A black border round columns 0 to 169: the columns right of it stay white.
    editor().setTool(ImgEditor::rectangle);
    editor().press(at(0), at(0), true);
    editor().release(at(170), at(149), true);
    editor().setDrawingColor(0x0000FF);
    editor().setTool(ImgEditor::fillArea);
    editor().press(at(85), at(75), true);
    const IconBitmap& pixels = *editor().image().bitmap;
    int filled = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 180; ++x)
            filled += pixels.pixel(x, y) == 0x0000FF ? 1 : 0;
    EXPECT_EQ(filled, 169 * 148);
    EXPECT_EQ(pixels.pixel(175, 75), ImgEditor::white);
    EXPECT_EQ(pixels.pixel(170, 75), ImgEditor::black);

    // Filling with the colour the area has changes nothing.
    editor().press(at(85), at(75), true);
    EXPECT_EQ(pixels.pixel(85, 75), 0x0000FFu);
}

} // namespace
