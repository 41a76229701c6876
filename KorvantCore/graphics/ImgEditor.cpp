/*
 * Edits the icons of one object at a time: the work happens on image_, a copy of the icon at
 * index_, and store hands it back to the object. loadIcon refills that copy after an opening or a
 * change of icon, and updateFlags derives from object, image and zoom which commands apply. Input
 * arrives through command, surfaceMessage and overviewClicked, while paint and paintSurface draw
 * from the same state. Pixel edits go through editPixels, which first separates the picture from
 * the object's icon. Display and dialogs run through the installed IconEditorWindow, which may be
 * absent.
 */
#include "KorvantCore/graphics/ImgEditor.h"

#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/AniStructClipboard.h"
#include "KorvantCore/graphics/IconCanvas.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Not owned here and null until install is called, so its users test it first.
IconEditorWindow* installedWindow = nullptr;

// Darkness as the grid lines beside a pixel see it.
bool isDark(std::uint32_t color) {
    // Each channel has its own limit, with red in the lowest byte: 0x800000, blue 128, is dark,
    // while 0x808080 already fails on red, 128 against 113.
    return (color & 0xFF) <= 113 && ((color >> 8) & 0xFF) <= 94 && ((color >> 16) & 0xFF) <= 149;
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

// State icons instead of LEDs can be chosen.
bool showsStateIcons(const NwIcon& object) {
    // The cast is valid only because the class is tested first. An object that is no Node has no
    // carrier here, but can still qualify by its own class below.
    const TolvaneObject* carrier =
        object.isKindOf(Node::Class()) ? static_cast<const Node&>(object).getCarrier() : nullptr;
    if ((carrier && carrier->isKindOf(MatCarrier::Class())) || object.isKindOf(MatToken::Class()) ||
        object.isKindOf(Network::Class()))
        return true;
    const auto* type = object.getClass();
    // Compared by exact class, so an object of a class derived from one of these five does not
    // qualify here.
    return type == NwExporter::Class() || type == NwFootPath::Class() || type == NwShift::Class() ||
           type == NwLockoutZone::Class() || type == NwSocket::Class();
}

// A station holding one unit shows it at one animation point, unless it converts, dismantles
// or moves units.
bool hasOnePoint(const NwIcon& object) {
    const TolvaneObject* carrier =
        object.isKindOf(Node::Class()) ? static_cast<const Node&>(object).getCarrier() : nullptr;
    // Without a carrier the answer is false, and the three excluded classes outweigh a fitting
    // carrier.
    return carrier && carrier->isKindOf(SingleCarrier::Class()) &&
           !object.isKindOf(NwConverter::Class()) && !object.isKindOf(NwDismantle::Class()) &&
           !object.isKindOf(NwRoboter::Class());
}

// A one-pixel frame of that outer size.
void frameRect(DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t width,
               std::int32_t height, std::uint32_t color) {
    // right and bottom lie just outside the frame: left 0 and width 29 put the right edge in
    // column 28.
    const std::int32_t right = left + width;
    const std::int32_t bottom = top + height;
    dc.fillRect(left, top, right, top + 1, color);
    dc.fillRect(left, bottom - 1, right, bottom, color);
    dc.fillRect(left, top, left + 1, bottom, color);
    dc.fillRect(right - 1, top, right, bottom, color);
}

// The colour swatch of the transparency and of the current colours, in surface pixels.
constexpr std::int32_t swatchWidth = 41;
constexpr std::int32_t swatchHeight = 20;
// Hits beyond these on the current colours' swatch fall on the background colour.
constexpr std::int32_t drawingColorRight = 27;
constexpr std::int32_t drawingColorBottom = 22;

} // namespace

void IconEditorWindow::install(IconEditorWindow* window) {
    installedWindow = window;
}

IconEditorWindow* IconEditorWindow::installed() {
    return installedWindow;
}

ImgEditor& ImgEditor::global() {
    static ImgEditor editor;
    return editor;
}

// Returns false when the user cancels, when storing the old object's changes is refused, or when
// the window does not open; in the first two cases the old object stays in the editor. An editor
// that is already open keeps its zoom, colours and mode, while a fresh opening resets them.
bool ImgEditor::open(NwIcon& object, bool keepIndex) {
    if (isOpen()) {
        if (IconEditorWindow* window = IconEditorWindow::installed())
            window->bringToTop();
        if (isChanged()) {
            int answer = showMessageId(changedQuestion, buttonsYesNoCancel, iconQuestion);
            if (answer == answerCancel)
                return false;
            // applyAndGoTo still works on the old object here, so the question has to be settled
            // before object_ is replaced.
            if (answer == answerYes && !applyAndGoTo(stay, true))
                return false;
        }
        object_ = &object;
        // cmdEditOrigin keeps the index to show the same icon of the origin. Index 3 in an origin
        // with two icons falls back to the current icon, and a negative current to 0.
        if (!keepIndex || index_ >= object.icons().count())
            index_ = std::max(0, object.icons().current());
    } else {
        IconEditorWindow* window = IconEditorWindow::installed();
        object_ = &object;
        index_ = std::max(0, object.icons().current());
        zoom_ = startZoom;
        drawingColor_ = black;
        backgroundColor_ = transparentColor;
        flags_ = 0;
        tool_ = freehand;
        // Without an installed window the editor opens all the same. If the window refuses,
        // object_ is taken back so that no object stays bound.
        if (window && !window->open()) {
            object_ = nullptr;
            return false;
        }
    }
    // Catches a current icon beyond the end of the table.
    if (index_ >= object.icons().count())
        index_ = 0;
    NwIcon::inIconEditor = &object;
    changed_ = false;
    loadIcon();
    return true;
}

bool ImgEditor::isChanged() const {
    // The typed name stays apart from image_ until store copies it over, so a rename counts as a
    // change without markChanged.
    return changed_ || typedName_ != image_.name.getText();
}

// Asks about unsaved changes, then moves through applyAndGoTo. The result is the user's answer; it
// is answerNo when there was nothing to ask and answerCancel when the editor is closed.
int ImgEditor::goTo(int target) {
    if (!isOpen())
        return answerCancel;
    int answer = answerNo;
    if (isChanged()) {
        answer = showMessageId(changedQuestion, buttonsYesNoCancel, iconQuestion);
        if (answer == answerCancel)
            return answer;
        if (target == stay) {
            // Staying with No keeps the changes where they are.
            if (answer == answerYes)
                applyAndGoTo(stay, true);
            return answer;
        }
    }
    // After No the changes are not stored, and loadIcon overwrites the working copy, which
    // discards them.
    applyAndGoTo(target, answer == answerYes);
    return answer;
}

// Moves without asking: stores if told to, derives index_ from the target and reloads. A refused
// store returns false before index_ moves, so the edits stay. A target that is neither a named one
// nor a valid index leaves index_ alone, but the icon is still reloaded.
bool ImgEditor::applyAndGoTo(int target, bool apply) {
    if (!isOpen())
        return false;
    if (apply && !store())
        return false;
    changed_ = false;
    const std::int32_t count = object_->icons().count();
    switch (target) {
    case newIcon: {
        IconTable::Icon added;
        added.name.assign(typedName_.c_str());
        auto pixels = IconBitmap::create(added.width, added.height);
        pixels->fill(transparentColor);
        added.bitmap = std::move(pixels);
        object_->addIcon(added);
        // The added icon is taken to be the last one, and it also becomes the object's current
        // icon.
        index_ = object_->icons().count() - 1;
        object_->setIcon(index_);
        break;
    }
    case nextIcon:
        // Both directions wrap: with 3 icons, next takes index 2 to 0 and previous takes 0 to 2.
        index_ = index_ + 1 >= count ? 0 : index_ + 1;
        break;
    case previousIcon:
        index_ = index_ <= 0 ? count - 1 : index_ - 1;
        break;
    case stay:
        break;
    default:
        if (target >= 0 && target < count)
            index_ = target;
        break;
    }
    loadIcon();
    return true;
}

// Replaces the working copy with the icon at index_, so edits not stored before are lost. The
// flags are rebuilt before the tool is chosen, because imageInherited decides which tool fits.
void ImgEditor::loadIcon() {
    index_ = std::clamp(index_, 0, std::max(0, object_->icons().count() - 1));
    if (object_->icons().count() > 0)
        image_ = object_->icons().at(index_);
    else
        image_ = TolvaneImage::blackDefault(SpelledName());
    // Ensures a bitmap, which editPixels and copyIcon dereference without a test.
    if (!image_.bitmap) {
        auto pixels = IconBitmap::create(image_.width, image_.height);
        pixels->fill(black);
        image_.bitmap = std::move(pixels);
    }
    // Forgets the private bitmap of the previous icon; otherwise the next edit would draw into
    // that one instead of the new icon's.
    pixels_.reset();
    typedName_ = image_.name.getText();
    endTools();
    updateFlags();
    // Outside animation mode an inherited picture gets the colour picker instead of a drawing
    // tool. An icon with a picture of its own turns the picker back into freehand.
    if ((flags_ & imageInherited) && !(flags_ & animationMode))
        tool_ = pickColor;
    else if (tool_ == pickColor)
        tool_ = freehand;
    refresh();
}

// Only animationMode is carried over; the other bits are worked out anew from the object, the
// image and the zoom.
void ImgEditor::updateFlags() {
    const std::uint32_t kept = flags_ & animationMode;
    flags_ = kept;
    if (object_->isKindOf(Network::Class()))
        flags_ |= isFrame | linesAllowed;
    const bool derived = object_->origin() != nullptr;
    if (derived)
        flags_ |= isDerived;
    if (image_.transparent)
        flags_ |= transparentIcon;
    // A Network already has linesAllowed from above, so one that does not use animation lines ends
    // up with both lines and points.
    flags_ |= object_->usesAnimationLines() ? linesAllowed : pointsAllowed;
    if (object_->hasAnimationEvents())
        flags_ |= eventsSettable;
    if (zoom_ < mostZoom)
        flags_ |= zoomInPossible;
    if (zoom_ >= 2)
        flags_ |= zoomOutPossible;
    if (showsStateIcons(*object_))
        flags_ |= stateIconsAvailable;
    if (object_->mayRotateAroundRefPoint())
        flags_ |= rotationAvailable;
    if (object_->mayRotateUnits())
        flags_ |= orientationAvailable;
    if (hasOnePoint(*object_))
        flags_ |= singlePoint;
    const std::uint8_t own = object_->ownFlags();
    const std::uint8_t values = object_->iconFlags();
    if (values & NwIcon::statusWithIcons)
        flags_ |= stateIconsUsed;
    // The value comes from iconFlags in either case; a missing own bit on a derived object only
    // marks it as inherited.
    if (derived && !(own & NwIcon::ownStatusWithIcons))
        flags_ |= stateIconsInherited;
    if (values & NwIcon::rotateAroundRefPoint)
        flags_ |= rotateAroundReference;
    if (derived && !(own & NwIcon::ownRotateAroundRefPoint))
        flags_ |= rotationInherited;
    if (mayInheritIcon()) {
        flags_ |= inheritIconAvailable;
        // An icon that shares its origin's picture has none of its own.
        const auto& origin = static_cast<const NwIcon&>(*object_->origin());
        // Compares the bitmaps' identity, not their pixels. Once editPixels has given the image a
        // bitmap of its own, the next updateFlags no longer finds the picture inherited.
        if (image_.bitmap && image_.bitmap == origin.icons().at(index_).bitmap)
            flags_ |= imageInherited;
    }
    if (values & NwIcon::rotateUnits)
        flags_ |= rotateUnitsWithObject;
    if (derived && !(own & NwIcon::ownRotateUnits))
        flags_ |= orientationInherited;
}

// Writes the working copy and the object's icon options back. The only refusal is a name that
// another icon of the object already has, ignoring case, and that test runs even when nothing was
// changed. changed_ is left for the callers to clear.
bool ImgEditor::store() {
    const IconTable& icons = object_->icons();
    for (std::int32_t other = 0; other < icons.count(); ++other)
        if (other != index_ && sameNameIgnoringCase(icons.at(other).name.getText(), typedName_)) {
            showMessageId(uniqueNameMessage, buttonsOk, iconError);
            return false;
        }
    if (isChanged()) {
        // True only on the rename itself, so later stores of the same icon do not ask again. The
        // spelling must match exactly, and after No the icon is stored at its present size.
        const bool becomesClassLibrary =
            typedName_ == "ClassLibrary" && std::string(image_.name.getText()) != "ClassLibrary";
        if (becomesClassLibrary && (image_.width != 16 || image_.height != 16) &&
            showMessageId(classLibrarySizeQuestion, buttonsYesNo, iconQuestion) == answerYes)
            image_.resize(16, 16);
        // Has to precede storeIcon, so that the icon is stored under the typed name. It also makes
        // isChanged see no rename any more.
        image_.name.assign(typedName_.c_str());
        object_->storeIcon(index_, image_);
        // The stored icon may now share this bitmap, so the next edit has to start with a fresh
        // copy.
        pixels_.reset();
        // The second argument says whether the value is the object's own, the reverse of the
        // inherited flag.
        object_->setStatusWithIcons((flags_ & stateIconsUsed) != 0,
                                    !(flags_ & stateIconsInherited));
        object_->setRotateAroundRefPoint((flags_ & rotateAroundReference) != 0,
                                         !(flags_ & rotationInherited));
        object_->setRotateUnits((flags_ & rotateUnitsWithObject) != 0,
                                !(flags_ & orientationInherited));
    }
    return true;
}

// With ask false, unsaved edits are dropped. False comes back only when the user cancels or store
// refuses, and the editor then stays open as it was; closing a closed editor succeeds.
bool ImgEditor::close(bool ask) {
    if (!isOpen())
        return true;
    if (ask && isChanged()) {
        int answer = showMessageId(changedQuestion, buttonsYesNoCancel, iconQuestion);
        if (answer == answerCancel)
            return false;
        if (answer == answerYes && !store())
            return false;
    }
    endTools();
    replaceColor_ = false;
    object_ = nullptr;
    NwIcon::inIconEditor = nullptr;
    changed_ = false;
    image_ = TolvaneImage();
    pixels_.reset();
    typedName_.clear();
    // Closed last, when the editor no longer holds an object or a picture.
    if (IconEditorWindow* window = IconEditorWindow::installed())
        window->close();
    return true;
}

// Does nothing and returns false for an object other than the edited one. With keep, a refused
// store also returns false and leaves the editor open.
bool ImgEditor::closeFor(const NwIcon& object, bool keep) {
    if (object_ != &object)
        return false;
    if (keep && !applyAndGoTo(stay, true))
        return false;
    return close(false);
}

// Drops the editor's references to an object that is going away. If it is the edited one, the
// editor closes without a question, as there is nothing left to store into. Otherwise linking to
// it ends, and structures of the working copy that point to it lose their link.
void ImgEditor::objectDeleted(const NwObj& object) {
    if (object_ && static_cast<const NwObj*>(object_) == &object) {
        close(false);
        return;
    }
    if (static_cast<const NwObj*>(picker_.object()) == &object)
        endLinking();
    bool unlinked = false;
    for (AniObject& structure : image_.structures)
        if (structure.link() == &object) {
            structure.setLink(nullptr, -1);
            unlinked = true;
        }
    if (unlinked)
        repaintCanvas();
}

void ImgEditor::markChanged() {
    changed_ = true;
}

void ImgEditor::refresh() {
    if (IconEditorWindow* window = IconEditorWindow::installed(); window && isOpen())
        window->refresh();
}

// Flips one flag and clears others with it. Toggling rotateAroundReference, for example, clears
// rotationInherited, because a value chosen here is no longer the origin's.
void ImgEditor::toggleFlag(std::uint32_t flag, std::uint32_t cleared) {
    flags_ ^= flag;
    flags_ &= ~cleared;
    markChanged();
    refresh();
}

std::int32_t ImgEditor::canvasWidth() const {
    // Above zoom 3 the grid needs one more pixel for its closing line: 16 columns take 129 pixels
    // at zoom 8, but 48 at zoom 3.
    return image_.width * zoom_ + (zoom_ > 3 ? 1 : 0);
}

std::int32_t ImgEditor::canvasHeight() const {
    return image_.height * zoom_ + (zoom_ > 3 ? 1 : 0);
}

void ImgEditor::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, mostZoom);
    // Going through resize rebuilds zoomInPossible and zoomOutPossible for the new zoom and
    // refreshes the window.
    resize(0, 0);
}

void ImgEditor::resize(std::int32_t width, std::int32_t height) {
    // updateFlags below derives transparentIcon from image_, so the flag's state has to be in
    // image_ before that.
    if (image_.transparent != ((flags_ & transparentIcon) != 0))
        image_.transparent = (flags_ & transparentIcon) != 0;
    // Zero means success; another result is the number of the message to show.
    if (std::uint32_t message = image_.resize(width, height))
        showMessageId(message, buttonsOk, iconError);
    // Makes the next edit copy the bitmap that image_ holds now, not go on writing into an earlier
    // one.
    pixels_.reset();
    updateFlags();
    refresh();
}

bool ImgEditor::askIconSize() {
    IconSizeQuestion question;
    question.width = image_.width;
    question.height = image_.height;
    question.unit = "m";
    question.editable = !(flags_ & imageInherited);
    IconEditorWindow* window = IconEditorWindow::installed();
    if (!window || !window->askIconSize(question))
        return false;
    resize(question.width, question.height);
    markChanged();
    return true;
}

// Returns the editor's private bitmap, making it on the first call. It does not set changed_, so
// an edit also needs markChanged.
IconBitmap& ImgEditor::editPixels() {
    // The picture is shared with the object's icon until the first edit.
    if (!pixels_) {
        pixels_ = std::make_shared<IconBitmap>(*image_.bitmap);
        image_.setBitmap(pixels_);
    }
    return *pixels_;
}

void ImgEditor::setImagePixel(TolvaneImage::Point at, std::uint32_t color) {
    // Points outside the image are ignored, before a private copy is made for them.
    if (at.x < 0 || at.y < 0 || at.x >= image_.width || at.y >= image_.height)
        return;
    editPixels().setPixel(at.x, at.y, color);
}

void ImgEditor::calculateReferencePoint() {
    auto place = [](std::int32_t side, double fraction) {
        // Picks the middle pixel, and the left or upper of two for an even side: 16 gives 8 - 1 =
        // 7, 17 gives 9 - 1 = 8, and 1 gives 0.
        return std::min(side - 1,
                        std::max(0, static_cast<std::int32_t>(std::ceil(side * fraction)) - 1));
    };
    image_.refX = place(image_.width, 0.5);
    image_.refY = place(image_.height, 0.5);
    markChanged();
    refresh();
}

// True means that the id is known, not that the command had an effect; a closed editor and unknown
// ids give false. shift matters only for cmdApply, which it turns into cmdApplyAndClose.
bool ImgEditor::command(int id, bool shift) {
    if (!isOpen())
        return false;
    switch (id) {
    case cmdPrevious:
        goTo(previousIcon);
        return true;
    case cmdNext:
        goTo(nextIcon);
        return true;
    case cmdApply:
        if (shift)
            return command(cmdApplyAndClose);
        applyAndGoTo(stay, true);
        return true;
    case cmdApplyAndClose:
        // close(false) drops unsaved edits, so it may run only after the store succeeded. A name
        // clash therefore keeps the editor open.
        if (applyAndGoTo(stay, true))
            close(false);
        return true;
    case cmdClose:
        close(false);
        return true;
    case cmdZoomIn:
        setZoom(zoom_ + 1);
        return true;
    case cmdZoomOut:
        setZoom(zoom_ - 1);
        return true;
    case cmdDrawMode:
        if (flags_ & animationMode) {
            flags_ &= ~animationMode;
            tool_ = (flags_ & imageInherited) ? pickColor : freehand;
            refresh();
        }
        return true;
    case cmdAnimationMode:
        if (!(flags_ & animationMode)) {
            flags_ |= animationMode;
            // Points take precedence where both kinds are allowed.
            tool_ = (flags_ & pointsAllowed) ? animationPoint : animationLine;
            refresh();
        }
        return true;
    case cmdDeleteIcon: {
        // Zero means the icon is deleted; another result is the number of the message that
        // explains the refusal.
        if (std::uint32_t refused = object_->deleteIcon(index_)) {
            showMessageId(refused, buttonsOk, iconError);
            return true;
        }
        // Nothing may be stored here, since index_ no longer stands for the deleted icon and
        // storing would overwrite another. Deleting index 2 shows index 1, and deleting index 0
        // wraps to the last icon left.
        applyAndGoTo(previousIcon, false);
        return true;
    }
    case cmdDrawingColor:
        chooseColor(drawingColor_);
        refresh();
        return true;
    case cmdReplaceColor:
        // Only arms the replacement; the next left click in the palette carries it out in
        // paletteClicked.
        replaceColor_ = true;
        refresh();
        return true;
    case cmdPickColor:
        // Saved before tool_ is overwritten, so that the earlier tool is still known after the
        // pick.
        toolBeforePick_ = tool_;
        tool_ = pickColor;
        refresh();
        return true;
    case cmdDeleteAll:
        // What goes depends on the mode: the links while linking, the own structures otherwise in
        // animation mode, and the drawing in drawing mode, where white fills the picture.
        if ((flags_ & animationMode) && tool_ == linkStructure) {
            for (AniObject& structure : image_.structures)
                structure.setLink(nullptr, -1);
            linking_ = -1;
        } else if (flags_ & animationMode) {
            // The inherited structures stand first, so cutting the vector to numInherited keeps
            // them. The minimum prevents resize from adding empty ones when there are fewer.
            image_.structures.resize(
                std::min<std::size_t>(image_.structures.size(), image_.numInherited));
        } else {
            editPixels().fill(white);
        }
        markChanged();
        refresh();
        return true;
    case cmdCopyIcon:
        copyIcon();
        return true;
    case cmdCutIcon:
        // The copy has to come first, because a successful deletion loads another icon into
        // image_.
        copyIcon();
        return command(cmdDeleteIcon);
    case cmdPasteIcon:
        pasteIcon();
        return true;
    case cmdNewIcon:
        goTo(newIcon);
        return true;
    case cmdIconSize:
        askIconSize();
        return true;
    case cmdTransparent:
        // Read before toggleFlag flips the bit, so that image, bitmap and flag end with the same
        // value.
        image_.transparent = !(flags_ & transparentIcon);
        editPixels().setTransparent(image_.transparent);
        toggleFlag(transparentIcon);
        return true;
    case cmdUseStateIcons:
        flags_ |= stateIconsUsed;
        flags_ &= ~stateIconsInherited;
        markChanged();
        refresh();
        return true;
    case cmdUseLeds:
        flags_ &= ~(stateIconsUsed | stateIconsInherited);
        markChanged();
        refresh();
        return true;
    case cmdInheritStateIcons:
        if (flags_ & isDerived)
            toggleFlag(stateIconsInherited);
        return true;
    case cmdRotateAroundReference:
        toggleFlag(rotateAroundReference, rotationInherited);
        return true;
    case cmdInheritRotationCenter:
        if (flags_ & isDerived)
            toggleFlag(rotationInherited);
        return true;
    case cmdRotateUnits:
        toggleFlag(rotateUnitsWithObject, orientationInherited);
        return true;
    case cmdInheritUnitOrientation:
        if (flags_ & isDerived)
            toggleFlag(orientationInherited);
        return true;
    case cmdCalculateReference:
        calculateReferencePoint();
        return true;
    case cmdEditOrigin:
        // The cast gives null when there is no origin or it is no NwIcon, and nothing happens
        // then. Otherwise open first asks about unsaved changes.
        if (auto* origin = dynamic_cast<NwIcon*>(object_->origin()))
            open(*origin, true);
        return true;
    case cmdCurrent:
        object_->setIcon(index_);
        refresh();
        return true;
    case cmdInheritCurrent:
        toggleInheritCurrent();
        return true;
    case cmdImportPicture:
        importPicture({});
        return true;
    case cmdExportPicture:
        exportPicture();
        return true;
    case cmdPasteArea:
        if (!(flags_ & imageInherited))
            pasteArea();
        return true;
    case cmdAnimationEvents:
        if (flags_ & eventsSettable)
            setAnimationEvents();
        return true;
    case cmdClipart:
        openClipart();
        return true;
    case cmdHelpContents:
    case cmdHelpIndex:
    case cmdHelpTopic:
        showHelp(id);
        return true;
    case cmdInheritIcon:
        toggleInheritIcon();
        return true;
    case cmdOpenLocation:
        if (!ObjectNavigation::openLocation(*object_, false))
            UiApplication::beep();
        return true;
    case cmdInheritStructures:
        if (!(flags_ & isDerived))
            return true;
        // Without structures in the icon there is nothing to ask about, so a message takes the
        // dialog's place.
        if (image_.structures.empty()) {
            showMessageId(noStructuresMessage, buttonsOk, iconError);
            return true;
        }
        if (IconEditorWindow* window = IconEditorWindow::installed())
            window->askInheritedStructures((flags_ & isFrame) != 0);
        return true;
    case cmdOverview:
        if (IconEditorWindow* window = IconEditorWindow::installed())
            window->showOverview();
        return true;
    case cmdImportIconResource:
        if (!(flags_ & imageInherited))
            importIconResource();
        return true;
    default:
        return false;
    }
}

// Paints just the cells that the rectangle touches; right and bottom are exclusive. Animation mode
// has its own painting. In drawing mode the reference point and the pending shape come after the
// pixels and grid, so they lie on top.
void ImgEditor::paint(DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) const {
    if (!isOpen() || left >= right || top >= bottom || !image_.bitmap)
        return;
    const int cell = cellSize();
    const int gap = zoom_ - cell;
    // The grid line after the last column or row belongs to that column or row.
    const std::int32_t firstX = std::clamp(left / zoom_, 0, image_.width - 1);
    // With 16 rows at zoom 8 the closing line lies at y 128, and 128 / 8 = 16 would be a row
    // outside the bitmap; the clamp makes it 15.
    const std::int32_t firstY = std::clamp(top / zoom_, 0, image_.height - 1);
    // One is taken off because right is exclusive: at zoom 8 a right of 16 ends in column 15 / 8 =
    // 1, not 2.
    const std::int32_t lastX = std::min(image_.width - 1, (right - 1) / zoom_);
    const std::int32_t lastY = std::min(image_.height - 1, (bottom - 1) / zoom_);
    if (flags_ & animationMode) {
        paintForAnimation(dc, firstX, firstY, lastX, lastY);
        return;
    }
    for (std::int32_t j = firstY; j <= lastY; ++j)
        for (std::int32_t i = firstX; i <= lastX; ++i) {
            const std::uint32_t color = image_.bitmap->pixel(i, j);
            const std::int32_t cellLeft = i * zoom_ + gap;
            const std::int32_t cellTop = j * zoom_ + gap;
            dc.fillRect(cellLeft, cellTop, cellLeft + cell, cellTop + cell, color);
            if (zoom_ >= 4) {
                // The grid lines before the cell, and after it at the image's right and bottom
                // edges: light beside a dark pixel, else black.
                const std::uint32_t lineColor = isDark(color) ? 0xE5E5E5 : 0x000000;
                const std::int32_t x = i * zoom_;
                const std::int32_t y = j * zoom_;
                // Neighbouring cells share this line. The right or lower one is painted later, so
                // its colour decides.
                dc.fillRect(x, y, x + zoom_ + 1, y + 1, lineColor);
                dc.fillRect(x, y, x + 1, y + zoom_ + 1, lineColor);
                if (i == image_.width - 1)
                    dc.fillRect(x + zoom_, y, x + zoom_ + 1, y + zoom_ + 1, lineColor);
                if (j == image_.height - 1)
                    dc.fillRect(x, y + zoom_, x + zoom_ + 1, y + zoom_ + 1, lineColor);
            }
        }
    paintReferencePoint(dc);
    paintPending(dc);
}

// At zoom 1 the marker is the pixel itself, as an outline would cover its neighbours. Otherwise it
// is a square on the cell's grid lines, doubled inwards above zoom 3: refX 5 at zoom 8 runs from
// 40 to 48, then from 41 to 47.
void ImgEditor::paintReferencePoint(DeviceContext& dc) const {
    constexpr std::uint32_t red = 0x0000FF;
    const std::int32_t x = image_.refX * zoom_;
    const std::int32_t y = image_.refY * zoom_;
    if (zoom_ == 1) {
        dc.setPixel({x, y}, red);
        return;
    }
    dc.setPen(DeviceContext::solid, 1, red);
    dc.setNoBrush();
    auto outline = [&](std::int32_t inset) {
        const DeviceContext::Point corners[] = {{x + inset, y + inset},
                                                {x + zoom_ - inset, y + inset},
                                                {x + zoom_ - inset, y + zoom_ - inset},
                                                {x + inset, y + zoom_ - inset},
                                                {x + inset, y + inset}};
        dc.polyline(corners);
    };
    outline(0);
    if (zoom_ > 3)
        outline(1);
}

void ImgEditor::paintForAnimation(DeviceContext& dc, std::int32_t firstX, std::int32_t firstY,
                                  std::int32_t lastX, std::int32_t lastY) const {
    // The picture at the zoom without a grid; its transparent pixels show the canvas.
    for (std::int32_t j = firstY; j <= lastY; ++j)
        for (std::int32_t i = firstX; i <= lastX; ++i) {
            const std::uint32_t color = image_.bitmap->pixel(i, j);
            if (image_.transparent && color == transparentColor)
                continue;
            dc.fillRect(i * zoom_, j * zoom_, (i + 1) * zoom_, (j + 1) * zoom_, color);
        }
    const std::int32_t width = image_.width * zoom_;
    const std::int32_t height = image_.height * zoom_;
    if (object_->isClass()) {
        // A class's points are placed on a grid of its pixels.
        for (std::int32_t i = firstX; i <= lastX + 1; ++i)
            dc.fillRect(i * zoom_, firstY * zoom_, i * zoom_ + 1, (lastY + 1) * zoom_ + 1, white);
        for (std::int32_t j = firstY; j <= lastY + 1; ++j)
            dc.fillRect(firstX * zoom_, j * zoom_, (lastX + 1) * zoom_ + 1, j * zoom_ + 1, white);
    } else {
        constexpr std::uint32_t lightGrey = 0xE5E5E5;
        // Without the grid, only the picture's right and bottom borders are marked, one pixel
        // outside it.
        dc.fillRect(0, height, width + 1, height + 1, lightGrey);
        dc.fillRect(width, 0, width + 1, height + 1, lightGrey);
    }
    // Drawn after picture and grid so that the structures stay visible, with the pending shape
    // above them.
    IconCanvas::drawStructures(*object_, dc, zoom_);
    paintPending(dc);
}

void ImgEditor::paintSurface(int surface, DeviceContext& dc) const {
    if (!isOpen())
        return;
    switch (surface) {
    case preview:
        if (image_.bitmap)
            for (std::int32_t y = 0; y < image_.height; ++y)
                for (std::int32_t x = 0; x < image_.width; ++x)
                    dc.setPixel({x, y}, image_.bitmap->pixel(x, y));
        break;
    case palette: {
        const IconEditorPalette& colors = IconEditorPalette::global();
        for (int entry = 0; entry < IconEditorPalette::size; ++entry) {
            // Entries run down a column before the next one starts: the quotient by paletteRows is
            // the column and the remainder the row. paletteClicked reverses this, so both have to
            // change together.
            const std::int32_t left = entry / paletteRows * paletteCell;
            const std::int32_t top = entry % paletteRows * paletteCell;
            dc.fillRect(left, top, left + paletteCell, top + paletteCell, colors.color(entry));
            frameRect(dc, left, top, paletteCell, paletteCell, black);
        }
        break;
    }
    case transparencySwatch:
        dc.fillRect(0, 1, swatchWidth, swatchHeight, transparentColor);
        frameRect(dc, 0, 0, swatchWidth - 1, swatchHeight, black);
        break;
    case currentColors:
        // The drawing colour overlaps the background colour.
        dc.fillRect(13, 13, 38, 33, backgroundColor_);
        frameRect(dc, 11, 11, 29, 24, black);
        dc.fillRect(2, 2, 27, 22, drawingColor_);
        frameRect(dc, 0, 0, 29, 24, black);
        break;
    default:
        break;
    }
}

// Dispatches a mouse message by surface. Messages without an effect return early, so the window is
// refreshed only after a message that was handled.
void ImgEditor::surfaceMessage(int surface, int message, std::int32_t x, std::int32_t y) {
    if (!isOpen())
        return;
    switch (surface) {
    case palette:
        paletteClicked(message, x, y);
        return;
    case transparencySwatch:
        if (x < 0 || y < 0 || x >= swatchWidth || y >= swatchHeight)
            return;
        if (message == leftDown)
            drawingColor_ = transparentColor;
        else if (message == rightDown)
            backgroundColor_ = transparentColor;
        else
            return;
        refresh();
        return;
    case currentColors:
        if (message == leftDouble) {
            // Hits between the two squares count as background: a double click at (30, 10) changes
            // the background colour, one at (27, 22) still the drawing colour.
            chooseColor(x > drawingColorRight || y > drawingColorBottom ? backgroundColor_
                                                                        : drawingColor_);
        } else if (replaceColor_) {
            // Another message on this swatch calls off a replacement armed by cmdReplaceColor.
            replaceColor_ = false;
        } else {
            return;
        }
        refresh();
        return;
    default:
        return;
    }
}

void ImgEditor::paletteClicked(int message, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0)
        return;
    const int column = x / paletteCell;
    const int row = y / paletteCell;
    // Without the row test, a click below the last row would count as the top of the next column.
    // The second test rejects the cells after the final entry.
    if (row >= paletteRows || column * paletteRows + row >= IconEditorPalette::size)
        return;
    const int entry = column * paletteRows + row;
    IconEditorPalette& colors = IconEditorPalette::global();
    switch (message) {
    case leftDown: {
        // The replacement needs the earlier drawing colour, which the next line overwrites. With
        // an inherited picture the colour is still taken and the replacement disarmed, but no
        // pixel changes.
        const std::uint32_t old = drawingColor_;
        drawingColor_ = colors.color(entry);
        if (replaceColor_) {
            replaceColor_ = false;
            if (!(flags_ & imageInherited)) {
                replacePixels(old, drawingColor_);
                markChanged();
            }
        }
        break;
    }
    case leftDouble: {
        std::uint32_t chosen = colors.color(entry);
        // A cancelled dialog leaves both the palette entry and the drawing colour as they were.
        if (!chooseColor(chosen))
            return;
        colors.setColor(entry, chosen);
        drawingColor_ = chosen;
        break;
    }
    case rightDown:
        backgroundColor_ = colors.color(entry);
        break;
    default:
        return;
    }
    refresh();
}

// Returns false without an installed window, which callers treat like a cancelled choice.
bool ImgEditor::chooseColor(std::uint32_t& color) {
    IconEditorWindow* window = IconEditorWindow::installed();
    return window && window->chooseColor(color);
}

void ImgEditor::replacePixels(std::uint32_t from, std::uint32_t to) {
    // Returns before editPixels, so equal colours do not cost a private copy.
    if (from == to)
        return;
    IconBitmap& pixels = editPixels();
    for (std::int32_t y = 0; y < pixels.height(); ++y)
        for (std::int32_t x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) == from)
                pixels.setPixel(x, y, to);
}

void ImgEditor::pasteIcon() {
    auto pasted = std::make_shared<IconBitmap>();
    if (!pasted->pasteFromClipboard()) {
        // The text table's entry of this number belongs to another message.
        showMessageUtf8(clipboardFormatText, buttonsOk, iconError);
        return;
    }
    // The pasted picture takes over the icon's present transparency.
    pasted->setTransparent(image_.transparent);
    takePicture(std::move(pasted));
    // The structures follow the picture because pasteStructures clamps them to the size that
    // image_ has by then.
    if (std::optional<AniStructClipboard::Content> structures = AniStructClipboard::take()) {
        pasteStructures(*structures);
        refresh();
    }
}

void ImgEditor::overviewClicked(std::int32_t clientWidth, std::int32_t x, std::int32_t y) {
    if (!isOpen())
        return;
    const std::int32_t clicked = overview_.iconAt(object_->icons(), clientWidth, x, y);
    // A click on the icon already shown is ignored, so it raises no question about unsaved
    // changes.
    if (clicked >= 0 && clicked != index_)
        goTo(clicked);
}

void ImgEditor::copyIcon() {
    // The structures go beside the picture, when the picture got there.
    if (image_.bitmap->copyToClipboard())
        AniStructClipboard::put(image_, *object_);
}

// Puts the pasted structures over the present ones from the front and appends the rest up to
// maxStructures. Kinds that the object does not allow are skipped and take no place.
void ImgEditor::pasteStructures(const AniStructClipboard::Content& content) {
    image_.refX = std::clamp<std::int32_t>(content.reference.x, 0, image_.width - 1);
    image_.refY = std::clamp<std::int32_t>(content.reference.y, 0, image_.height - 1);
    std::vector<AniObject>& structures = image_.structures;
    std::size_t accepted = 0;
    for (const AniStructClipboard::Structure& block : content.structures) {
        // Two or more points make a line, fewer an animation point.
        const bool line = block.points.size() >= 2;
        if (!(flags_ & (line ? linesAllowed : pointsAllowed)))
            continue;
        AniObject structure(block.points);
        structure.clampInto(image_.width, image_.height);
        if (!block.linkPath.empty()) {
            PathVar path;
            path.assignText(block.linkPath.c_str());
            // A path that leads to no NwIcon gives null, and the structure is pasted without a
            // link.
            if (auto* linked = dynamic_cast<NwIcon*>(path.resolveObject(object_)))
                structure.setLink(linked, block.linkIndex);
        }
        if (accepted < structures.size())
            structures[accepted] = std::move(structure);
        else if (structures.size() < TolvaneImage::maxStructures)
            structures.push_back(std::move(structure));
        ++accepted;
    }
    // The own structures beyond those pasted go; the inherited ones stay.
    const std::size_t kept = std::max<std::size_t>(accepted, image_.numInherited);
    // Of five structures with three inherited, one pasted gives kept = 3, and the last two go;
    // with four pasted, four remain.
    if (structures.size() > kept)
        structures.resize(kept);
}

void ImgEditor::showInfo(std::int32_t x, std::int32_t y) {
    IconEditorWindow* window = IconEditorWindow::installed();
    if (!isOpen() || !window || !image_.bitmap)
        return;
    const TolvaneImage::Point at = pixelAt(x, y);
    // Skips the update while pixel and tool are unchanged. The tool counts too, because the colour
    // picker shows a different text for the same pixel.
    if (at == shownInfo_ && tool_ == shownInfoTool_)
        return;
    shownInfo_ = at;
    shownInfoTool_ = tool_;
    char text[48];
    if (tool_ == pickColor) {
        // Red is the lowest byte, so 0x0000FF reads "RGB: 255, 0, 0".
        const std::uint32_t color = image_.bitmap->pixel(at.x, at.y);
        std::snprintf(text, sizeof text, "RGB: %d, %d, %d", static_cast<int>(color & 0xFF),
                      static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF));
    } else {
        // Positions are shown counted from 1: the top-left pixel (0, 0) reads "(1, 1)".
        std::snprintf(text, sizeof text, "(%d, %d)", at.x + 1, at.y + 1);
    }
    window->showInfo(text);
}
