// The icon editor: it edits the icons of one object at a time on a working copy of one icon,
// which apply writes back into the object and discarding throws away. One editor exists in the
// process; its window is reached through IconEditorWindow, so the editing runs without one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/AniPointPicker.h"
#include "KorvantCore/graphics/AniStructClipboard.h"
#include "KorvantCore/graphics/IconOverview.h"
#include "KorvantCore/graphics/IconRubberBand.h"
#include "KorvantCore/graphics/InheritedStructures.h"
#include "KorvantCore/graphics/TolvaneImage.h"

#include <array>
#include <cstdint>
#include <filesystem>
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
    // The text under the name field.
    virtual void showInfo(const std::string& text) = 0;

    // What the pointer over the canvas shows of the tool.
    enum class Cursor { standard, fill, area, pick };
    virtual void setCursor(Cursor) {}
    // The canvas alone is painted again, as while a rubber band follows the pointer.
    virtual void repaintCanvas() { refresh(); }
    // The tip at the pointer over an animation structure; an empty text hides it.
    virtual void showToolTip(const std::string&) {}
    // The overview of the object's icons opens, or comes to the top.
    virtual void showOverview() = 0;
    // The dialog for the structures inherited from the origin, which fills and applies its rows
    // through the editor; a frame's has a column for the links.
    virtual void askInheritedStructures(bool linkColumn) = 0;
    // "Show Animation Numbers": the canvas labels each structure.
    virtual bool showsAnimationNumbers() const { return false; }
    // The number of animation events, the icon's own or not; true on OK with the answer.
    virtual bool askAnimationEvents(int& events, bool& own) = 0;
    // The window of the structures of the object the editor offers (ImgEditor::picker) opens
    // centred on the screen, of which it tells the size first; false when it cannot.
    struct ScreenSize {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    virtual ScreenSize screenSize() const { return {}; }
    virtual bool showAnimationPoints() { return false; }
    // That window goes: the link was made or given up.
    virtual void closeAnimationPoints() {}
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
        animationPolyline = 12,
        linkStructure = 13,
        moveStructure = 14,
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
        mouseHover = 673,
        mouseLeave = 675,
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
        cmdCurrent = 3324,
        cmdInheritCurrent = 3331,
        cmdImportPicture = 34277,
        cmdExportPicture = 34300,
        cmdPasteArea = 34306,
        cmdAnimationEvents = 34317,
        cmdClipart = 34318,
        cmdHelpContents = 34320,
        cmdHelpIndex = 34321,
        cmdHelpTopic = 34322,
        cmdInheritIcon = 34573,
        cmdImportIconResource = 34362,
        cmdOverview = 34308,
        cmdOpenLocation = 34089,
        cmdInheritStructures = 34315,
    };
    static constexpr std::uint32_t changedQuestion = 8468;
    static constexpr std::uint32_t uniqueNameMessage = 8334;
    static constexpr std::uint32_t classLibrarySizeQuestion = 8771;
    static constexpr std::uint32_t noStructuresMessage = 8642;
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
    // The pointer rests over the canvas point: the tip of the animation structure there.
    void hover(std::int32_t x, std::int32_t y);
    // The pointer left the canvas: a picture being placed is put away.
    void leave();
    // A picture is placed on the icon by the next left presses; one as large as the icon ends
    // it with its first, a right press or leaving the canvas ends it before.
    void placePicture(std::shared_ptr<const IconBitmap> picture);
    bool isPlacing() const { return placing_ != nullptr; }
    // The rubber band the canvas shows over the picture.
    const IconRubberBand& rubberBand() const { return band_; }
    // The structure being drawn with the animation line tools, its points so far.
    const std::vector<AniObject::Point>& pendingStructure() const { return pending_; }

    // The link tool chose a structure of a frame's icon, to be linked by a click on an object
    // in the frame's window; -1 while not linking.
    std::int32_t linkingStructure() const { return linking_; }
    bool isLinking() const { return linking_ >= 0; }
    // A press in the frame's window while linking, at the frame position, on the object (null:
    // none) under it. Which of the object's structures the link goes to follows from the
    // object, or from the side of a two-lane track clicked; where it does not, the user picks
    // one from the picker's window.
    void linkClicked(NwObj* clicked, double x, double y);
    // The object whose structures the user picks from while linking; null while none.
    const AniPointPicker& picker() const { return picker_; }
    // A left press in the picker's window at the client point links to the structure nearest
    // to it; a right press gives the link up.
    void pickerPressed(std::int32_t x, std::int32_t y, bool left);
    void endLinking();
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

    // A picture file becomes the icon's picture, an icon file the icon with its structures,
    // unlinked; an empty path asks for one. False when there was none, after saying why.
    bool importPicture(std::filesystem::path path);
    // The picture into a picture file by the extension (".png", ".gif", ".bmp", ".dib"), else
    // the icon into an icon file; false, after saying so, when it could not be written.
    bool exportIcon(std::filesystem::path path);

    // The rows of the dialog for inherited structures, and their ticks applied.
    std::vector<InheritedStructures::Row> inheritedRows() const;
    void applyInheritedRows(std::vector<InheritedStructures::Row>& rows);

    // The overview window's rows of icons; a click there goes to the icon under it.
    IconOverview& overview() { return overview_; }
    void overviewClicked(std::int32_t clientWidth, std::int32_t x, std::int32_t y);

    // The editor forgets an object that goes away while it is open: the structures of the
    // working image that link to it link nothing any more.
    void objectDeleted(const NwObj& object);

private:
    // The tools: drawing with the mouse (press, move, release), and the tools for the animation
    // structures that act on presses.
    bool pressAnimationTool(TolvaneImage::Point at, bool left);
    void pressAnimationLine(TolvaneImage::Point at, bool left);
    // The points drawn so far become a structure when they are at least two.
    void finishPendingStructure();
    void pressLinkTool(TolvaneImage::Point at, bool left);
    void link(NwObj& object, std::int16_t index);
    // The index the link to the object goes to, when the object tells it; -1 where the user
    // picks it.
    std::int32_t linkIndexFor(NwIcon& target, double x, double y) const;
    void offerStructuresOf(NwIcon& target);
    void closePicker();
    void pressMoveTool(TolvaneImage::Point at);
    void pressWhilePlacing(std::int32_t x, std::int32_t y, bool left);
    void endPlacing();
    // The pixels from corner to corner become a picture, put on the clipboard and placed
    // where the area's outline was.
    void copyAndPlace(TolvaneImage::Point from, TolvaneImage::Point to,
                      const IconRubberBand::Span& outline);
    // Link mode, the structure being drawn, the moved point and the picture being placed end.
    void endTools();
    // A new structure; with one point allowed it replaces the first own one.
    void addStructure(std::vector<AniObject::Point> points);
    // The last own structure, searching from the end, of one point or of a line, with a point
    // on the pixel.
    void deleteStructureAt(TolvaneImage::Point at, bool line);
    // A canvas point snapped to its cell's corner, as the rubber bands follow the pointer.
    DeviceContext::Point snapped(std::int32_t x, std::int32_t y) const;
    void setCursorFor(int tool);
    void repaintCanvas();
    // The structures being drawn over the picture, in the colour of a new structure.
    void paintPending(DeviceContext& dc) const;
    std::uint32_t pendingColor() const;
    void paintReferencePoint(DeviceContext& dc) const;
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
    // The picture and the structures go to the clipboard.
    void copyIcon();
    // The clipboard's picture becomes the icon's, which stays transparent or opaque; the
    // structures beside it replace the icon's, as far as the object takes them.
    void pasteIcon();
    void pasteStructures(const AniStructClipboard::Content& content);
    void calculateReferencePoint();
    // The picture becomes the icon's, its size the icon's.
    void takePicture(std::shared_ptr<IconBitmap> picture);
    // An icon the user chooses among the desktop's icon files, drawn on the transparent colour.
    void importIconResource();
    // The icon into a file the user names; false when it could not be written.
    bool exportPicture();
    bool importIconFile(const std::filesystem::path& path);
    // The clipboard's picture is placed on the icon, when it fits in it.
    void pasteArea();
    // A derived object's icon of an index its origin has may show the origin's picture.
    bool mayInheritIcon() const;
    void toggleInheritIcon();
    void toggleInheritCurrent();
    void setAnimationEvents();
    void openClipart();
    void showHelp(int command);
    // The origin's icon of the index; none when the origin has no such icon.
    const TolvaneImage* originImage() const;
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
    IconRubberBand band_;
    // The animation line being drawn, its points so far; a polyline holds at most 256.
    std::vector<AniObject::Point> pending_;
    // The structure and point the move tool drags.
    std::int32_t movedStructure_ = -1;
    std::int32_t movedPoint_ = 0;
    std::shared_ptr<const IconBitmap> placing_;
    std::int32_t linking_ = -1;
    AniPointPicker picker_;
    IconEditorWindow::Cursor shownCursor_ = IconEditorWindow::Cursor::standard;
    IconOverview overview_;
};
