#include "KorvantCore/graphics/ImgEditor.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/graphics/IconFile.h"
#include "KorvantCore/graphics/InheritedStructures.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/TempFolder.h"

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
    void setCursor(Cursor cursor) override { cursors.push_back(cursor); }
    void repaintCanvas() override { ++canvasRepainted; }
    void showToolTip(const std::string& text) override { tips.push_back(text); }
    void showOverview() override { ++overviewShown; }
    void askInheritedStructures(bool linkColumn) override {
        inheritanceAsked.push_back(linkColumn);
    }
    bool showsAnimationNumbers() const override { return numbersShown; }
    ScreenSize screenSize() const override { return {1920, 1080}; }
    bool showAnimationPoints() override {
        ++animationPointsShown;
        return true;
    }
    void closeAnimationPoints() override { ++animationPointsClosed; }
    bool askAnimationEvents(int& events, bool& own) override {
        askedEvents.emplace_back(events, own);
        if (!eventsAnswer)
            return false;
        std::tie(events, own) = *eventsAnswer;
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
    std::vector<Cursor> cursors;
    int canvasRepainted = 0;
    std::vector<std::string> tips;
    std::vector<std::pair<int, bool>> askedEvents;
    std::optional<std::pair<int, bool>> eventsAnswer;
    bool numbersShown = false;
    int overviewShown = 0;
    std::vector<bool> inheritanceAsked;
    int animationPointsShown = 0;
    int animationPointsClosed = 0;
};

class ImgEditorTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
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
        FrameTest::TearDown();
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

namespace {

using Points = std::vector<AniObject::Point>;

TEST_F(ImgEditorTest, ObjectsAlongLinesTakeAnimationLinesAndEventsOthersPoints) {
    auto* conveyor = new Line(nullptr, NwObj::modeDerive);
    conveyor->setName("Conveyor", 4);
    ASSERT_TRUE(root->adopt(conveyor, false));
    struct Case {
        NwIcon* object;
        std::uint32_t flags;
    };
    const std::uint32_t asked =
        ImgEditor::pointsAllowed | ImgEditor::linesAllowed | ImgEditor::eventsSettable;
    const Case cases[] = {
        {station, ImgEditor::pointsAllowed},
        {conveyor, ImgEditor::linesAllowed | ImgEditor::eventsSettable},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor().open(*c.object, false));
        EXPECT_EQ(editor().flags() & asked, c.flags) << c.object->getName();
        // Animation mode starts with the tool the object takes.
        editor().command(ImgEditor::cmdAnimationMode);
        EXPECT_EQ(editor().tool(), (c.flags & ImgEditor::pointsAllowed) ? ImgEditor::animationPoint
                                                                        : ImgEditor::animationLine)
            << c.object->getName();
        editor().command(ImgEditor::cmdDrawMode);
    }
}

TEST_F(ImgEditorTest, AnAnimationLineEndsAfterItsSecondPointAndAPolylineOnTheRightRelease) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdAnimationMode);
    editor().setTool(ImgEditor::animationLine);
    editor().press(at(1), at(1), true);
    editor().release(at(1), at(1), true);
    EXPECT_EQ(editor().pendingStructure(), (Points{{1, 1}}));
    EXPECT_TRUE(editor().image().structures.empty()) << "one point makes no line";
    editor().press(at(5), at(2), true);
    ASSERT_EQ(editor().image().structures.size(), 1u);
    EXPECT_EQ(editor().image().structures[0].points(), (Points{{1, 1}, {5, 2}}));
    EXPECT_TRUE(editor().pendingStructure().empty());

    editor().setTool(ImgEditor::animationPolyline);
    for (auto [x, y] : {std::pair{10, 10}, {12, 10}, {12, 14}}) {
        editor().press(at(x), at(y), true);
        editor().release(at(x), at(y), true);
    }
    EXPECT_EQ(editor().image().structures.size(), 1u) << "open until the right release";
    editor().press(at(20), at(20), false);
    editor().release(at(20), at(20), false);
    ASSERT_EQ(editor().image().structures.size(), 2u);
    EXPECT_EQ(editor().image().structures[1].points(), (Points{{10, 10}, {12, 10}, {12, 14}}));
    EXPECT_TRUE(editor().isChanged());

    // A right press on a line deletes it; the points there are no line.
    editor().press(at(12), at(10), false);
    editor().release(at(12), at(10), false);
    ASSERT_EQ(editor().image().structures.size(), 1u);
    EXPECT_EQ(editor().image().structures[0].points(), (Points{{1, 1}, {5, 2}}));
}

TEST_F(ImgEditorTest, APolylineOf256PointsEndsByItselfAndThe257thPressStartsAnother) {
    RecordingEditorWindow window;
    window.answer = std::pair{300, 40};
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdIconSize);
    editor().command(ImgEditor::cmdAnimationMode);
    editor().setTool(ImgEditor::animationPolyline);
    for (int x = 0; x < 257; ++x)
        editor().press(at(x), at(3), true);
    ASSERT_EQ(editor().image().structures.size(), 1u);
    EXPECT_EQ(editor().image().structures[0].points().size(), 256u);
    EXPECT_EQ(editor().pendingStructure(), (Points{{256, 3}}));
}

TEST_F(ImgEditorTest, TheMoveToolTakesTheFirstStructureWithAPointThereToTheRelease) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdAnimationMode);
    editor().press(at(4), at(4), true);
    editor().setTool(ImgEditor::animationLine);
    editor().press(at(4), at(4), true);
    editor().press(at(9), at(4), true);
    ASSERT_EQ(editor().image().structures.size(), 2u);
    editor().setTool(ImgEditor::moveStructure);
    editor().press(at(4), at(4), true);
    EXPECT_EQ(editor().rubberBand().shape(), IconRubberBand::Shape::line);
    editor().moveTo(at(6), at(8));
    editor().release(at(6), at(8), true);
    EXPECT_FALSE(editor().rubberBand().active());
    EXPECT_EQ(editor().image().structures[0].points(), (Points{{6, 8}}));
    EXPECT_EQ(editor().image().structures[1].points(), (Points{{4, 4}, {9, 4}}));
}

TEST_F(ImgEditorTest, ACopiedAreaIsPlacedByEachLeftPressUntilTheRightOne) {
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteAll);
    editor().setDrawingColor(0x0000FF);
    editor().press(at(1), at(1), true);
    editor().release(at(1), at(1), true);
    editor().setTool(ImgEditor::copyArea);
    editor().press(at(0), at(0), true);
    editor().moveTo(at(2), at(1));
    EXPECT_EQ(editor().rubberBand().shape(), IconRubberBand::Shape::area);
    editor().release(at(2), at(1), true);
    ASSERT_TRUE(editor().isPlacing());
    EXPECT_EQ(editor().rubberBand().shape(), IconRubberBand::Shape::picture);
    for (int x : {10, 20}) {
        editor().moveTo(at(x), at(5));
        editor().press(at(x), at(5), true);
        editor().release(at(x), at(5), true);
        EXPECT_EQ(editor().image().bitmap->pixel(x + 1, 6), 0x0000FFu) << x;
        EXPECT_EQ(editor().image().bitmap->pixel(x + 2, 6), ImgEditor::white) << x;
    }
    EXPECT_TRUE(editor().isPlacing());
    editor().press(at(30), at(30), false);
    EXPECT_FALSE(editor().isPlacing());
    EXPECT_EQ(editor().image().bitmap->pixel(31, 31), ImgEditor::white);
    // The outline stays inside the canvas: placed at the far corner, the copy lies in the icon.
    editor().placePicture(IconBitmap::cut(*editor().image().bitmap, 3, 2, 0, 0));
    editor().moveTo(at(39), at(39));
    editor().press(at(39), at(39), true);
    EXPECT_EQ(editor().image().bitmap->pixel(38, 39), 0x0000FFu);
}

TEST_F(ImgEditorTest, RubberBandsFollowThePointerSnappedToCellsAndDrawInverted) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdDeleteAll);
    editor().setTool(ImgEditor::rectangle);
    editor().press(at(2), at(2), true);
    const int repainted = window.canvasRepainted;
    editor().moveTo(at(5), at(4));
    EXPECT_GT(window.canvasRepainted, repainted);
    const IconRubberBand::Span span = editor().rubberBand().span(editor().zoom());
    EXPECT_EQ(span.topLeft, (DeviceContext::Point{2 * 7 + 1, 2 * 7 + 1}));
    EXPECT_EQ(span.bottomRight, (DeviceContext::Point{5 * 7 + 1, 4 * 7 + 1}));
    DeviceContext dc(editor().canvasWidth(), editor().canvasHeight(), 0xFFFFFF);
    editor().paint(dc, 0, 0, editor().canvasWidth(), editor().canvasHeight());
    // The white cell under the band's edge turns black; inside the band it stays.
    EXPECT_EQ(dc.pixel(4 * 7 + 3, 2 * 7 + 1), 0x000000u);
    EXPECT_EQ(dc.pixel(4 * 7 + 3, 3 * 7 + 3), 0xFFFFFFu);
    editor().release(at(5), at(4), true);
    EXPECT_FALSE(editor().rubberBand().active());
}

TEST_F(ImgEditorTest, ThePointerShowsTheFillAreaAndPickTools) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    using Cursor = IconEditorWindow::Cursor;
    for (int tool : {ImgEditor::fillArea, ImgEditor::fillArea, ImgEditor::copyArea,
                     ImgEditor::pickColor, ImgEditor::line}) {
        editor().setTool(tool);
        editor().moveTo(at(1), at(1));
    }
    EXPECT_EQ(window.cursors,
              (std::vector<Cursor>{Cursor::fill, Cursor::area, Cursor::pick, Cursor::standard}));
}

// A frame whose icon has one structure, and a station in it with one animation point.
class ImgEditorLinkTest : public ImgEditorTest {
protected:
    void SetUp() override {
        ImgEditorTest::SetUp();
        plant = frame(root, "Plant");
        machine = node(plant, "Machine");
        IconTable::Icon icon = machine->icons().at(machine->icons().current());
        icon.structures.emplace_back(Points{{3, 3}});
        machine->storeIcon(machine->icons().current(), icon);
        ASSERT_EQ(machine->laneCount(), 1);
        ASSERT_TRUE(editor().open(*plant, false));
        editor().command(ImgEditor::cmdAnimationMode);
        editor().press(at(6), at(6), true);
        editor().press(at(20), at(20), true);
        ASSERT_EQ(editor().image().structures.size(), 2u);
        editor().setTool(ImgEditor::linkStructure);
    }
    // A node in the frame whose current icon holds the structures.
    TestNode* nodeWith(const char* name, std::vector<std::vector<AniObject::Point>> structures) {
        TestNode* made = node(plant, name);
        IconTable::Icon icon = made->icons().at(made->icons().current());
        for (std::vector<AniObject::Point>& points : structures)
            icon.structures.emplace_back(std::move(points));
        made->storeIcon(made->icons().current(), icon);
        return made;
    }
    Network* plant = nullptr;
    TestNode* machine = nullptr;
};

TEST_F(ImgEditorLinkTest, ALinkGoesFromTheNearestStructureToTheObjectClicked) {
    RecordingEditorWindow window;
    editor().press(at(19), at(21), true);
    EXPECT_EQ(editor().linkingStructure(), 1);
    // An object outside the frame is refused; linking goes on.
    editor().linkClicked(station, 0, 0);
    EXPECT_TRUE(editor().isLinking());
    editor().linkClicked(machine, 0, 0);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().image().structures[1].link(), machine);
    EXPECT_EQ(editor().image().structures[1].linkIndex(), 0);
    EXPECT_EQ(window.broughtToTop, 1);

    // The same point linked from the other structure leaves this one.
    editor().press(at(6), at(6), true);
    editor().linkClicked(machine, 0, 0);
    EXPECT_EQ(editor().image().structures[0].link(), machine);
    EXPECT_EQ(editor().image().structures[1].link(), nullptr);

    // The right button unlinks; a right press while linking cancels.
    editor().press(at(6), at(6), false);
    EXPECT_EQ(editor().image().structures[0].link(), nullptr);
    editor().press(at(6), at(6), true);
    editor().press(at(6), at(6), false);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().image().structures[0].linkIndex(), -1);
}

TEST_F(ImgEditorLinkTest, AnObjectWithoutStructuresEndsLinkingAndDeleteAllUnlinksAll) {
    TestNode* other = node(plant, "Other");
    ASSERT_EQ(other->laneCount(), 0);
    editor().press(at(6), at(6), true);
    editor().linkClicked(other, 0, 0);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().image().structures[0].link(), nullptr);

    editor().press(at(6), at(6), true);
    editor().linkClicked(machine, 0, 0);
    editor().press(at(20), at(20), true);
    editor().command(ImgEditor::cmdDeleteAll);
    EXPECT_FALSE(editor().isLinking());
    ASSERT_EQ(editor().image().structures.size(), 2u) << "the structures stay";
    EXPECT_EQ(editor().image().structures[0].link(), nullptr);
}

TEST_F(ImgEditorLinkTest, AnObjectThatGoesIsUnlinkedFromTheWorkingImageAndFromWhatIsApplied) {
    editor().press(at(6), at(6), true);
    editor().linkClicked(machine, 0, 0);
    ASSERT_EQ(editor().image().structures[0].link(), machine);
    delete machine;
    machine = nullptr;
    ASSERT_TRUE(editor().isOpen());
    EXPECT_EQ(editor().image().structures[0].link(), nullptr);
    EXPECT_EQ(editor().image().structures[0].linkIndex(), -1);
    editor().command(ImgEditor::cmdApply);
    for (const AniObject& structure : plant->icons().currentIcon().structures)
        EXPECT_EQ(structure.link(), nullptr);
}

TEST_F(ImgEditorLinkTest, TheTipNamesTheStructureAndHowTheFrameLinksIt) {
    RecordingEditorWindow window;
    editor().hover(at(6), at(6));
    editor().press(at(6), at(6), true);
    editor().linkClicked(machine, 0, 0);
    editor().hover(at(6), at(6));
    editor().hover(at(30), at(30));
    const std::vector<std::string> tips{"Animation point: not linked",
                                        "Animation point: linked to child", ""};
    EXPECT_EQ(window.tips, tips);
}

TEST(AniPointPicker, TheZoomFitsTheIconOnTheScreenLessItsMargin) {
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        double zoom;
    };
    const Case cases[] = {
        {"a small icon five times at most", 16, 16, 5},
        {"whole while the icon fits once", 300, 300, 3},
        {"the side that fits fewer times decides", 1000, 100, 1},
        {"a large icon shrinks by the fraction", 2000, 1500, 1020.0 / 1500},
    };
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(AniPointPicker::zoomFor(test.width, test.height, 1920, 1080), test.zoom)
            << test.what;
}

TEST_F(ImgEditorLinkTest, AnObjectOfSeveralPointsIsLinkedToThePointPickedInItsWindow) {
    RecordingEditorWindow window;
    TestNode* robot = nodeWith("Robot", {{{3, 3}}, {{30, 10}}});
    editor().press(at(19), at(21), true);
    editor().linkClicked(robot, 0, 0);
    EXPECT_EQ(window.animationPointsShown, 1);
    EXPECT_TRUE(editor().isLinking()) << "until a point is picked";
    ASSERT_EQ(editor().picker().object(), robot);
    EXPECT_EQ(editor().picker().zoom(), 5);
    EXPECT_EQ(editor().picker().clientSize(), (DeviceContext::Size{200, 200}));
    EXPECT_EQ(editor().picker().structureAt(28 * 5, 12 * 5), 1);
    EXPECT_EQ(editor().picker().tipAt(30 * 5 + 2, 10 * 5 + 2), "Animation point");

    editor().pickerPressed(28 * 5, 12 * 5, true);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().image().structures[1].link(), robot);
    EXPECT_EQ(editor().image().structures[1].linkIndex(), 1);
    EXPECT_EQ(editor().picker().object(), nullptr);
    EXPECT_EQ(window.animationPointsClosed, 1);
    EXPECT_EQ(window.broughtToTop, 1);
}

TEST_F(ImgEditorLinkTest, TheLinkIsGivenUpByARightClickInThePointWindowOrWhenItsObjectGoes) {
    RecordedSounds sounds;
    TestNode* robot = nodeWith("Robot", {{{3, 3}}, {{30, 10}}});
    editor().press(at(6), at(6), true);
    // Without a window to pick in, there is no link to make.
    editor().linkClicked(robot, 0, 0);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(sounds.sounds.size(), 1u);
    EXPECT_EQ(editor().picker().object(), nullptr);

    RecordingEditorWindow window;
    editor().press(at(6), at(6), true);
    editor().linkClicked(robot, 0, 0);
    editor().pickerPressed(30 * 5, 10 * 5, false);
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().image().structures[0].link(), nullptr);
    EXPECT_EQ(window.animationPointsClosed, 1);

    editor().press(at(6), at(6), true);
    editor().linkClicked(robot, 0, 0);
    ASSERT_EQ(editor().picker().object(), robot);
    delete robot;
    EXPECT_FALSE(editor().isLinking());
    EXPECT_EQ(editor().picker().object(), nullptr);
    EXPECT_EQ(window.animationPointsClosed, 2);
}

TEST_F(ImgEditorLinkTest, WhatTheObjectClickedHoldsDecidesWhetherItsPointIsPicked) {
    RecordingEditorWindow window;
    auto* hall = frame(plant, "Hall");
    IconTable::Icon hallIcon = hall->icons().at(hall->icons().current());
    hallIcon.structures.emplace_back(Points{{1, 1}, {9, 1}});
    hall->storeIcon(hall->icons().current(), hallIcon);
    struct Case {
        const char* what;
        NwIcon* object;
        std::int16_t index; // -1: the point is picked in the window
    };
    const Case cases[] = {
        {"one point", machine, 0},
        {"a line of a station", nodeWith("Conveyor", {{{1, 1}, {9, 1}}}), 0},
        {"a line of a frame", hall, -1},
        {"two points", nodeWith("Robot", {{{3, 3}}, {{30, 10}}}), -1},
    };
    for (const Case& test : cases) {
        const int shown = window.animationPointsShown;
        editor().press(at(6), at(6), true);
        editor().linkClicked(test.object, 0, 0);
        if (test.index < 0) {
            EXPECT_EQ(window.animationPointsShown, shown + 1) << test.what;
            EXPECT_EQ(editor().picker().object(), test.object) << test.what;
            editor().endLinking();
            continue;
        }
        EXPECT_EQ(window.animationPointsShown, shown) << test.what;
        EXPECT_EQ(editor().image().structures[0].link(), test.object) << test.what;
        EXPECT_EQ(editor().image().structures[0].linkIndex(), test.index) << test.what;
    }
}

TEST_F(ImgEditorLinkTest, ATwoLaneTrackIsLinkedToTheLaneOfTheSideClicked) {
    RecordingEditorWindow window;
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    track->setName("Track", 4);
    ASSERT_TRUE(plant->insertChild(track, false));
    track->setPosition(200, 250, false, true);
    IconTable::Icon icon = track->icons().at(track->icons().current());
    icon.structures.emplace_back(Points{{0, 10}, {39, 10}});
    icon.structures.emplace_back(Points{{39, 30}, {0, 30}});
    track->storeIcon(track->icons().current(), icon);
    // Without its curve the track's lines are picked in the window.
    editor().press(at(6), at(6), true);
    editor().linkClicked(track, 0, 0);
    EXPECT_EQ(window.animationPointsShown, 1);
    editor().endLinking();

    track->setCurveActive(true);
    track->setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    const PolyCurvePointArray& points = track->curve()->drawnPoints();
    ASSERT_GE(points.size(), 2);
    // Halfway along the track, which runs east: lane A on its right, below it on the screen.
    const double x = 200 + (points[0].coord.x + points[1].coord.x) / 2;
    const double y = 250 + points[0].coord.y;
    struct Case {
        const char* what;
        double dy;
        int structure;
        std::int16_t lane;
    };
    const Case cases[] = {
        {"below the track", 4, 0, Nw2Way::laneA},
        {"above the track", -4, 1, Nw2Way::laneB},
    };
    for (const Case& test : cases) {
        editor().press(at(test.structure == 0 ? 6 : 20), at(test.structure == 0 ? 6 : 20), true);
        editor().linkClicked(track, x, y + test.dy);
        const AniObject& linked = editor().image().structures[std::size_t(test.structure)];
        EXPECT_EQ(linked.link(), track) << test.what;
        EXPECT_EQ(linked.linkIndex(), test.lane) << test.what;
    }
    EXPECT_EQ(window.animationPointsShown, 1) << "no point is picked by hand";
}

} // namespace

namespace {

TEST_F(ImgEditorTest, AnimationEventsAreTheIconsOwnUpTo250OrFollowTheOrigin) {
    RecordingEditorWindow window;
    auto* conveyor = new Line(nullptr, NwObj::modeDerive);
    conveyor->setName("Conveyor", 4);
    ASSERT_TRUE(root->adopt(conveyor, false));
    ASSERT_TRUE(editor().open(*conveyor, false));
    struct Case {
        std::pair<int, bool> answer;
        bool isClass;
        int events;
        bool set;
    };
    const Case cases[] = {
        {{7, true}, false, 7, true},
        {{300, true}, false, 250, true},
        // Not own: the origin's number again, unless the object is a class.
        {{9, false}, false, 250, false},
        {{9, false}, true, 9, true},
    };
    for (const Case& c : cases) {
        conveyor->setClass(c.isClass);
        window.eventsAnswer = c.answer;
        editor().command(ImgEditor::cmdAnimationEvents);
        EXPECT_EQ(editor().image().numEvents, c.events) << c.answer.first;
        EXPECT_EQ(editor().image().numEventsSet, c.set) << c.answer.first;
    }
    EXPECT_EQ(window.askedEvents.front(), (std::pair{1, false}));
    EXPECT_TRUE(editor().isChanged());
    // An object without events is not asked.
    ASSERT_TRUE(editor().open(*station, false));
    const std::size_t asked = window.askedEvents.size();
    editor().command(ImgEditor::cmdAnimationEvents);
    EXPECT_EQ(window.askedEvents.size(), asked);
}

TEST_F(ImgEditorTest, ADerivedIconSharesItsOriginsPictureUntilDrawnOn) {
    station->setClass(true);
    auto* derived = static_cast<TestIcon*>(NwObj::cloneAndRepair(station, NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(root->adopt(derived, false));
    ASSERT_TRUE(editor().open(*derived, false));
    const std::uint32_t inheritance = ImgEditor::inheritIconAvailable | ImgEditor::imageInherited;
    EXPECT_EQ(editor().flags() & inheritance, inheritance);
    EXPECT_EQ(editor().tool(), ImgEditor::pickColor) << "nothing to draw on";
    // Own again: a copy to draw on.
    editor().command(ImgEditor::cmdInheritIcon);
    EXPECT_EQ(editor().flags() & inheritance, ImgEditor::inheritIconAvailable);
    EXPECT_EQ(editor().tool(), ImgEditor::freehand);
    EXPECT_EQ(editor().typedName(), "");
    editor().setTypedName("own");
    editor().setDrawingColor(0x0000FF);
    editor().press(at(1), at(1), true);
    editor().command(ImgEditor::cmdApply);
    EXPECT_EQ(derived->icons().at(0).bitmap->pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(objectPixel(0, 1, 1), ImgEditor::black) << "the origin keeps its picture";
    EXPECT_FALSE(editor().flags() & ImgEditor::imageInherited);

    // Inherited again: the origin's picture once applied.
    editor().command(ImgEditor::cmdInheritIcon);
    editor().setTypedName("own");
    editor().command(ImgEditor::cmdApply);
    EXPECT_EQ(derived->icons().at(0).bitmap, station->icons().at(0).bitmap);
    EXPECT_TRUE(editor().flags() & ImgEditor::imageInherited);
}

TEST_F(ImgEditorTest, TheInheritButtonOfCurrentLetsTheCurrentIconFollowTheOrigin) {
    station->setClass(true);
    auto* derived = static_cast<TestIcon*>(NwObj::cloneAndRepair(station, NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(root->adopt(derived, false));
    ASSERT_TRUE(editor().open(*derived, false));
    editor().command(ImgEditor::cmdNext);
    editor().command(ImgEditor::cmdCurrent);
    EXPECT_EQ(derived->icons().current(), 1);
    EXPECT_TRUE(derived->icons().currentLocal());
    editor().command(ImgEditor::cmdInheritCurrent);
    EXPECT_FALSE(derived->icons().currentLocal());
    EXPECT_EQ(derived->icons().current(), station->icons().current());
    editor().command(ImgEditor::cmdInheritCurrent);
    EXPECT_TRUE(derived->icons().currentLocal());
}

} // namespace

namespace {

// Black pixels of the context in the rectangle.
int blackPixelsIn(const DeviceContext& dc, int left, int top, int right, int bottom) {
    int found = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            found += dc.pixel(x, y) == 0x000000 ? 1 : 0;
    return found;
}

TEST_F(ImgEditorTest, ShownAnimationNumbersLabelEachStructureAboveItsFirstPointOrBelowNearTheTop) {
    // Texts are measured with the fonts of the user interface.
    ASSERT_TRUE(UiApplication::ensure());
    RecordingEditorWindow window;
    station->setIcon(1);
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdAnimationMode);
    editor().press(at(10), at(10), true);
    editor().press(at(20), at(1), true);
    const int width = editor().canvasWidth();
    const int height = editor().canvasHeight();
    for (bool shown : {false, true}) {
        window.numbersShown = shown;
        DeviceContext dc(width, height, 0xFFFFFF);
        editor().paint(dc, 0, 0, width, height);
        // Above the point at (10, 10); below the one near the top edge.
        EXPECT_EQ(blackPixelsIn(dc, 70, 50, 90, 67) > 0, shown);
        EXPECT_EQ(blackPixelsIn(dc, 140, 10, 160, 23) > 0, shown);
    }
}

} // namespace

namespace {

TEST_F(ImgEditorTest, TheOverviewWrapsTheIconsIntoRowsScrollsByRowsAndGoesToTheIconClicked) {
    RecordingEditorWindow window;
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdOverview);
    EXPECT_EQ(window.overviewShown, 1);
    IconOverview& overview = editor().overview();
    // Three 40 x 40 icons: one row at 130 pixels, each a row of its own at 30.
    struct Case {
        std::int32_t width, x, y, icon;
    };
    const Case cases[] = {{130, 45, 10, 1}, {130, 90, 39, 2}, {130, 10, 45, -1},
                          {30, 10, 10, 0},  {30, 10, 50, 1},  {30, 5, 90, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(overview.iconAt(station->icons(), c.width, c.x, c.y), c.icon)
            << c.width << ": " << c.x << ", " << c.y;

    DeviceContext dc(30, 130, 0xFFFFFF);
    overview.paint(dc, station->icons(), 30, 0, 0, 30, 130);
    EXPECT_EQ(dc.pixel(5, 5), ImgEditor::black) << "the default icon";
    EXPECT_EQ(dc.pixel(5, 45), 0x00FF00u);
    EXPECT_EQ(dc.pixel(5, 40), 0xFFFFFFu) << "a pixel between the rows";
    // Scrolled past the last row, the next paint pulls it back.
    for (int i = 0; i < 5; ++i)
        overview.scroll(true);
    overview.paint(dc, station->icons(), 30, 0, 0, 30, 130);
    EXPECT_EQ(overview.firstRow(), 2);
    EXPECT_EQ(overview.iconAt(station->icons(), 30, 10, 10), 2);
    overview.scroll(false);
    overview.scroll(false);
    overview.scroll(false);
    EXPECT_EQ(overview.firstRow(), 0);

    editor().overviewClicked(130, 90, 10);
    EXPECT_EQ(editor().index(), 2);
    // The icon being edited: nothing happens, not even the question about changes.
    editor().press(at(1), at(1), true);
    editor().overviewClicked(130, 90, 10);
    EXPECT_TRUE(editor().isChanged());
    EXPECT_EQ(editor().index(), 2);
}

} // namespace

namespace {

TEST_F(ImgEditorTest, ARightClickOnAnInheritedStructureLeavesItInPlace) {
    IconTable::Icon icon = station->icons().at(0);
    icon.structures.emplace_back(Points{{4, 4}});
    icon.structures.emplace_back(Points{{2, 6}, {8, 6}});
    icon.numInherited = 2;
    station->storeIcon(0, icon);
    ASSERT_TRUE(editor().open(*station, false));
    editor().command(ImgEditor::cmdAnimationMode);
    editor().press(at(4), at(4), false);
    editor().setTool(ImgEditor::animationLine);
    editor().press(at(8), at(6), false);
    EXPECT_EQ(editor().image().structures.size(), 2u);
    // An own point at the same pixel goes.
    editor().setTool(ImgEditor::animationPoint);
    editor().press(at(4), at(4), true);
    editor().press(at(4), at(4), false);
    EXPECT_EQ(editor().image().structures.size(), 2u);
}

} // namespace

namespace {

TEST_F(ImgEditorTest, TheInheritedStructuresFollowTheOriginsIconOrBecomeOwnByTheirRows) {
    RecordingEditorWindow window;
    Network* plant = frame(root, "Plant");
    TestNode* machine = node(plant, "Machine");
    IconTable::Icon icon = plant->icons().at(0);
    icon.structures.emplace_back(Points{{2, 2}});
    icon.structures.back().setLink(machine, 0);
    icon.structures.emplace_back(Points{{1, 1}, {5, 1}});
    plant->storeIcon(0, icon);
    Network* hall = copy(plant, NwObj::modeDerive, root, "Hall");
    NwObj* hallMachine = derivedIn(hall, machine);
    ASSERT_NE(hallMachine, nullptr);

    ASSERT_TRUE(editor().open(*hall, false));
    editor().command(ImgEditor::cmdInheritStructures);
    EXPECT_EQ(window.inheritanceAsked, std::vector<bool>{true}) << "a frame's shows links";
    std::vector<InheritedStructures::Row> rows = editor().inheritedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].own);
    EXPECT_EQ(rows[1].points, "(2,2) (6,2)");

    // The point follows the origin, the line becomes own, the point links to the hall's
    // machine as the origin's links to the plant's.
    rows[0].pointsInherited = true;
    rows[1].pointsInherited = false;
    rows[0].linkInherited = true;
    editor().applyInheritedRows(rows);
    const TolvaneImage& image = editor().image();
    EXPECT_EQ(image.numInherited, 1);
    EXPECT_EQ(image.structures[0].link(), hallMachine);
    EXPECT_EQ(image.structures[0].linkIndex(), 0);
    EXPECT_TRUE(editor().isChanged());
    rows = editor().inheritedRows();
    EXPECT_TRUE(rows[0].linkInherited);
    EXPECT_EQ(rows[0].link, "Machine[1]");
    EXPECT_FALSE(rows[1].pointsInherited);

    // Origin's points outside a smaller picture cannot be shared.
    window.answer = std::pair{4, 4};
    editor().command(ImgEditor::cmdIconSize);
    rows = editor().inheritedRows();
    rows[1].pointsInherited = true;
    editor().applyInheritedRows(rows);
    EXPECT_FALSE(rows[1].pointsInherited);
    EXPECT_NE(console.output.find("Coordinate is outside of the image."), std::string::npos);
}

TEST_F(ImgEditorTest, AnIconWithoutStructuresHasNoneToInherit) {
    RecordingEditorWindow window;
    station->setClass(true);
    auto* derived = static_cast<TestIcon*>(NwObj::cloneAndRepair(station, NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(root->adopt(derived, false));
    ASSERT_TRUE(editor().open(*derived, false));
    editor().command(ImgEditor::cmdInheritStructures);
    EXPECT_TRUE(window.inheritanceAsked.empty());
    EXPECT_NE(console.output.find("The icon does not contain any animation structures."),
              std::string::npos);
}

} // namespace
