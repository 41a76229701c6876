// The icon editor: it edits the icons of one object at a time on a working copy of one icon,
// which apply writes back into the object and discarding throws away. One editor exists in the
// process; its window is reached through IconEditorWindow, so the editing runs without one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/TolvaneImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class IconBitmap;
class NwIcon;
class NwObj;

// What the icon size dialog shows and answers.
struct IconSizeQuestion {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Length per pixel and its unit.
    double factor = 0.05;
    std::string unit;
    bool editable = true;
};

// The editor's window, installed by the user interface; none in a batch run.
class KORVANT_CORE_API IconEditorWindow {
public:
    virtual ~IconEditorWindow() = default;
    static void install(IconEditorWindow* window);
    static IconEditorWindow* installed();

    // Opens the window on the editor's object; false when it cannot be made.
    virtual bool open() = 0;
    virtual void close() = 0;
    // The open window comes in front of the other document windows.
    virtual void bringToTop() = 0;
    // The icon, its name, number, size, the state word or the tool changed.
    virtual void refresh() = 0;
    // The icon size dialog; true on OK with the new width and height in the question.
    virtual bool askIconSize(IconSizeQuestion& question) = 0;
    // The colour chooser opened on the colour; true on OK with the chosen one in it.
    virtual bool chooseColor(std::uint32_t& color) = 0;
    // The animation events dialog preset with the number and whether it is the object's own;
    // true on OK with the user's answer in them.
    virtual bool askAnimationEvents(int& number, bool& own) = 0;
    // The text under the name field.
    virtual void showInfo(const std::string& text) = 0;
};

class KORVANT_CORE_API ImgEditor {
public:
    // The state word of the editor's window.
    enum Flag : std::uint32_t {
        animationMode = 0x1,
        isFrame = 0x2,
        isDerived = 0x4,
        transparentIcon = 0x8,
        pointsAllowed = 0x10,
        linesAllowed = 0x20,
        singlePoint = 0x40,
        // A length-oriented object shows its units as animation events along its lines.
        eventsSettable = 0x80,
        zoomInPossible = 0x100,
        zoomOutPossible = 0x200,
        stateIconsAvailable = 0x400,
        stateIconsUsed = 0x800,
        stateIconsInherited = 0x1000,
        rotationAvailable = 0x2000,
        rotateAroundReference = 0x4000,
        rotationInherited = 0x8000,
        orientationAvailable = 0x10000,
        rotateUnitsWithObject = 0x20000,
        orientationInherited = 0x40000,
        imageInherited = 0x80000,
        inheritIconAvailable = 0x100000,
    };
    enum Tool : int {
        freehand = 0,
        line = 1,
        polyline = 2,
        ellipse = 3,
        rectangle = 4,
        filledRectangle = 5,
        fillArea = 6,
        copyArea = 7,
        pickColor = 8,
        referencePoint = 9,
        animationPoint = 10,
        animationLine = 11,
    };
    // The small surfaces of the editor's window beside the canvas.
    enum Surface : int { preview = 1, palette = 2, transparencySwatch = 3, currentColors = 4 };
    // Mouse messages of the canvas and the surfaces.
    enum Message : int {
        mouseMove = 512,
        leftDown = 513,
        leftUp = 514,
        leftDouble = 515,
        rightDown = 516,
        rightUp = 517,
        rightDouble = 518,
    };
    // The surfaces' cells and swatches, in pixels.
    static constexpr int paletteCell = 20;
    static constexpr int paletteRows = 10;
    // The targets of goTo besides an index.
    enum Target : int { stay = -4, newIcon = -3, nextIcon = -2, previousIcon = -1 };
    enum Command : int {
        cmdPrevious = 34278,
        cmdApply = 34279,
        cmdNext = 34280,
        cmdZoomIn = 34281,
        cmdZoomOut = 34282,
        cmdDrawMode = 34283,
        cmdAnimationMode = 34284,
        cmdDeleteIcon = 34286,
        cmdPickColor = 34294,
        cmdDrawingColor = 34313,
        cmdReplaceColor = 34314,
        cmdDeleteAll = 34298,
        cmdClose = 34301,
        cmdApplyAndClose = 34302,
        cmdCutIcon = 34303,
        cmdCopyIcon = 34304,
        cmdPasteIcon = 34305,
        cmdNewIcon = 34309,
        cmdIconSize = 34310,
        cmdTransparent = 34311,
        cmdUseStateIcons = 34312,
        cmdUseLeds = 34258,
        cmdInheritStateIcons = 34319,
        cmdEditOrigin = 34316,
        cmdRotateAroundReference = 34363,
        cmdInheritRotationCenter = 34364,
        cmdRotateUnits = 34365,
        cmdInheritUnitOrientation = 34366,
        cmdCalculateReference = 34469,
        cmdAnimationEvents = 34317,
        cmdCurrent = 3324,
    };
    static constexpr std::uint32_t changedQuestion = 8468;
    static constexpr std::uint32_t uniqueNameMessage = 8334;
    static constexpr std::uint32_t classLibrarySizeQuestion = 8771;
    static constexpr const char* clipboardFormatText =
        "The format of the clipboard contents is not supported.";
    static constexpr int startZoom = 7;
    static constexpr int mostZoom = 10;
    static constexpr std::uint32_t black = 0x000000;
    static constexpr std::uint32_t white = 0xFFFFFF;
    static constexpr std::uint32_t transparentColor = 0x808000;

    static ImgEditor& global();

    // Opens the editor on the object, or switches an open editor to it after asking about
    // unapplied changes; false when the window cannot be made or the user cancelled.
    bool open(NwIcon& object, bool keepIndex);
    bool isOpen() const { return object_ != nullptr; }
    NwIcon* object() const { return object_; }
    std::int32_t index() const { return index_; }
    const TolvaneImage& image() const { return image_; }
    // The name as the window's name field shows it.
    const std::string& typedName() const { return typedName_; }
    void setTypedName(std::string name) { typedName_ = std::move(name); }
    // Edits since the last apply, or a name typed that the icon does not have.
    bool isChanged() const;
    // Goes to the target after asking about changes (Yes applies, No discards); answers the
    // answer, answerCancel when the user stays.
    int goTo(int target);
    // Writes the working image back when asked (false when the name is refused), then loads
    // the target's icon.
    bool applyAndGoTo(int target, bool apply);
    // Closes the editor, with ask after asking about changes; false when the user cancelled.
    bool close(bool ask);
    // closeImg: false unless the editor edits the object; then it closes, with its changes
    // applied when asked (a refused name keeps it open and answers false).
    bool closeFor(const NwIcon& object, bool keep);
    // A command of the window; false for one the editor does not know.
    bool command(int id, bool shift = false);

    std::uint32_t flags() const { return flags_; }
    int tool() const { return tool_; }
    void setTool(int tool) { tool_ = tool; }
    int zoom() const { return zoom_; }
    int cellSize() const { return zoom_ > 3 ? zoom_ - 1 : zoom_; }
    // The canvas's size in pixels.
    std::int32_t canvasWidth() const;
    std::int32_t canvasHeight() const;
    std::uint32_t drawingColor() const { return drawingColor_; }
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setDrawingColor(std::uint32_t color) { drawingColor_ = color; }
    void setBackgroundColor(std::uint32_t color) { backgroundColor_ = color; }

    // The image pixel under a canvas point, clamped into the image.
    TolvaneImage::Point pixelAt(std::int32_t x, std::int32_t y) const;
    // Mouse buttons on the canvas at canvas points: a press starts the current tool with the
    // left button's (drawing) or the right button's (background) colour, moves continue it,
    // the release ends it.
    void press(std::int32_t x, std::int32_t y, bool left);
    void moveTo(std::int32_t x, std::int32_t y);
    void release(std::int32_t x, std::int32_t y, bool left);
    // Paints the canvas part in the rectangle: the pixels as cells, the grid from zoom 4, the
    // reference point in red.
    void paint(DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom) const;
    // Paints a small surface: the icon at its size, the palette, the transparency swatch or
    // the drawing colour over the background colour.
    void paintSurface(int surface, DeviceContext& dc) const;
    // A mouse message of a small surface at a point of it: colours are chosen there.
    void surfaceMessage(int surface, int message, std::int32_t x, std::int32_t y);
    // "Replace Color" waits for the palette click that gives the new colour.
    bool isReplaceColorActive() const { return replaceColor_; }
    // The information text of the pixel under the canvas point: its colour with the pick tool,
    // else its 1-based position; told to the window when the pixel changed.
    void showInfo(std::int32_t x, std::int32_t y);

    // The editor forgets an object that goes away while it is open.
    void objectDeleted(const NwObj& object);

private:
    // The picture without its grid, the structures over it.
    void paintForAnimation(DeviceContext& dc, std::int32_t firstX, std::int32_t firstY,
                           std::int32_t lastX, std::int32_t lastY) const;
    void loadIcon();
    void updateFlags();
    bool store();
    void resize(std::int32_t width, std::int32_t height);
    void setZoom(int zoom);
    void markChanged();
    void refresh();
    bool askIconSize();
    // The number of animation events from its dialog: a class's number is always its own.
    void askAnimationEvents();
    void setImagePixel(TolvaneImage::Point at, std::uint32_t color);
    // The image's own picture, to be changed.
    IconBitmap& editPixels();
    void drawLine(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color);
    void drawRectangle(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color,
                       bool filled);
    void floodFill(TolvaneImage::Point start, std::uint32_t color);
    void drawEllipse(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color);
    void paletteClicked(int message, std::int32_t x, std::int32_t y);
    bool chooseColor(std::uint32_t& color);
    void replacePixels(std::uint32_t from, std::uint32_t to);
    // The clipboard's picture becomes the icon's, which stays transparent or opaque.
    void pasteIcon();
    void calculateReferencePoint();
    void toggleFlag(std::uint32_t flag, std::uint32_t cleared = 0);

    NwIcon* object_ = nullptr;
    std::int32_t index_ = 0;
    TolvaneImage image_;
    std::string typedName_;
    bool changed_ = false;
    // The working picture once edited; the object's icon shares it until then.
    std::shared_ptr<IconBitmap> pixels_;
    std::uint32_t flags_ = 0;
    int tool_ = freehand;
    int toolBeforePick_ = freehand;
    int zoom_ = startZoom;
    std::uint32_t drawingColor_ = black;
    std::uint32_t backgroundColor_ = transparentColor;
    // The tool running between press and release.
    bool tracking_ = false;
    bool trackLeft_ = true;
    TolvaneImage::Point start_{};
    TolvaneImage::Point last_{};
    bool replaceColor_ = false;
    // The flood fill's queue, made once.
    std::array<TolvaneImage::Point, 10000> fillRing_{};
    // The pixel the information text shows, none at first.
    TolvaneImage::Point shownInfo_{-1, -1};
    int shownInfoTool_ = -1;
};
