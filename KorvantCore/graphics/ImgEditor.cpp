#include "KorvantCore/graphics/ImgEditor.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>

namespace {

IconEditorWindow* installedWindow = nullptr;

// Darkness as the grid lines beside a pixel see it.
bool isDark(std::uint32_t color) {
    return (color & 0xFF) <= 113 && ((color >> 8) & 0xFF) <= 94 && ((color >> 16) & 0xFF) <= 149;
}

// Halves away from zero.
std::int32_t roundAway(double value) {
    return static_cast<std::int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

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

bool ImgEditor::open(NwIcon& object, bool keepIndex) {
    if (isOpen()) {
        if (IconEditorWindow* window = IconEditorWindow::installed())
            window->refresh();
        if (isChanged()) {
            int answer = showMessageId(changedQuestion, buttonsYesNoCancel, iconQuestion);
            if (answer == answerCancel)
                return false;
            if (answer == answerYes && !applyAndGoTo(stay, true))
                return false;
        }
        object_ = &object;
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
        if (window && !window->open()) {
            object_ = nullptr;
            return false;
        }
    }
    if (index_ >= object.icons().count())
        index_ = 0;
    NwIcon::inIconEditor = &object;
    changed_ = false;
    loadIcon();
    return true;
}

bool ImgEditor::isChanged() const {
    return changed_ || typedName_ != image_.name.getText();
}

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
    applyAndGoTo(target, answer == answerYes);
    return answer;
}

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
        index_ = object_->icons().count() - 1;
        object_->setIcon(index_);
        break;
    }
    case nextIcon:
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

void ImgEditor::loadIcon() {
    index_ = std::clamp(index_, 0, std::max(0, object_->icons().count() - 1));
    if (object_->icons().count() > 0)
        image_ = object_->icons().at(index_);
    else
        image_ = TolvaneImage::blackDefault(SpelledName());
    if (!image_.bitmap) {
        auto pixels = IconBitmap::create(image_.width, image_.height);
        pixels->fill(black);
        image_.bitmap = std::move(pixels);
    }
    pixels_.reset();
    typedName_ = image_.name.getText();
    updateFlags();
    if ((flags_ & imageInherited) && !(flags_ & animationMode))
        tool_ = pickColor;
    else if (tool_ == pickColor)
        tool_ = freehand;
    refresh();
}

void ImgEditor::updateFlags() {
    const std::uint32_t kept = flags_ & animationMode;
    flags_ = kept;
    if (dynamic_cast<Network*>(static_cast<NwObj*>(object_)))
        flags_ |= isFrame | linesAllowed;
    const bool derived = object_->origin() != nullptr;
    if (derived)
        flags_ |= isDerived;
    if (image_.transparent)
        flags_ |= transparentIcon;
    flags_ |= pointsAllowed | linesAllowed;
    if (zoom_ < mostZoom)
        flags_ |= zoomInPossible;
    if (zoom_ >= 2)
        flags_ |= zoomOutPossible;
    flags_ |= stateIconsAvailable | rotationAvailable;
    const std::uint8_t own = object_->ownFlags();
    const std::uint8_t values = object_->iconFlags();
    if (values & NwIcon::statusWithIcons)
        flags_ |= stateIconsUsed;
    if (derived && !(own & NwIcon::ownStatusWithIcons))
        flags_ |= stateIconsInherited;
    if (values & NwIcon::rotateAroundRefPoint)
        flags_ |= rotateAroundReference;
    if (derived && !(own & NwIcon::ownRotateAroundRefPoint))
        flags_ |= rotationInherited;
}

bool ImgEditor::store() {
    const IconTable& icons = object_->icons();
    for (std::int32_t other = 0; other < icons.count(); ++other)
        if (other != index_ && sameNameIgnoringCase(icons.at(other).name.getText(), typedName_)) {
            showMessageId(uniqueNameMessage, buttonsOk, iconError);
            return false;
        }
    if (isChanged()) {
        const bool becomesClassLibrary =
            typedName_ == "ClassLibrary" && std::string(image_.name.getText()) != "ClassLibrary";
        if (becomesClassLibrary && (image_.width != 16 || image_.height != 16) &&
            showMessageId(classLibrarySizeQuestion, buttonsYesNo, iconQuestion) == answerYes)
            image_.resize(16, 16);
        image_.name.assign(typedName_.c_str());
        object_->storeIcon(index_, image_);
        pixels_.reset();
        object_->setStatusWithIcons((flags_ & stateIconsUsed) != 0,
                                    !(flags_ & stateIconsInherited));
        object_->setRotateAroundRefPoint((flags_ & rotateAroundReference) != 0,
                                         !(flags_ & rotationInherited));
    }
    return true;
}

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
    tracking_ = false;
    object_ = nullptr;
    NwIcon::inIconEditor = nullptr;
    changed_ = false;
    image_ = TolvaneImage();
    pixels_.reset();
    typedName_.clear();
    if (IconEditorWindow* window = IconEditorWindow::installed())
        window->close();
    return true;
}

bool ImgEditor::closeFor(const NwIcon& object, bool keep) {
    if (object_ != &object)
        return false;
    if (keep && !applyAndGoTo(stay, true))
        return false;
    return close(false);
}

void ImgEditor::objectDeleted(const NwObj& object) {
    if (object_ && static_cast<const NwObj*>(object_) == &object)
        close(false);
}

void ImgEditor::markChanged() {
    changed_ = true;
}

void ImgEditor::refresh() {
    if (IconEditorWindow* window = IconEditorWindow::installed(); window && isOpen())
        window->refresh();
}

void ImgEditor::toggleFlag(std::uint32_t flag, std::uint32_t cleared) {
    flags_ ^= flag;
    flags_ &= ~cleared;
    markChanged();
    refresh();
}

std::int32_t ImgEditor::canvasWidth() const {
    return image_.width * zoom_ + (zoom_ > 3 ? 1 : 0);
}

std::int32_t ImgEditor::canvasHeight() const {
    return image_.height * zoom_ + (zoom_ > 3 ? 1 : 0);
}

void ImgEditor::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, mostZoom);
    resize(0, 0);
}

void ImgEditor::resize(std::int32_t width, std::int32_t height) {
    if (image_.transparent != ((flags_ & transparentIcon) != 0))
        image_.transparent = (flags_ & transparentIcon) != 0;
    if (std::uint32_t message = image_.resize(width, height))
        showMessageId(message, buttonsOk, iconError);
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

IconBitmap& ImgEditor::editPixels() {
    // The picture is shared with the object's icon until the first edit.
    if (!pixels_) {
        pixels_ = std::make_shared<IconBitmap>(*image_.bitmap);
        image_.setBitmap(pixels_);
    }
    return *pixels_;
}

void ImgEditor::setImagePixel(TolvaneImage::Point at, std::uint32_t color) {
    if (at.x < 0 || at.y < 0 || at.x >= image_.width || at.y >= image_.height)
        return;
    editPixels().setPixel(at.x, at.y, color);
}

void ImgEditor::calculateReferencePoint() {
    auto place = [](std::int32_t side, double fraction) {
        return std::min(side - 1,
                        std::max(0, static_cast<std::int32_t>(std::ceil(side * fraction)) - 1));
    };
    image_.refX = place(image_.width, 0.5);
    image_.refY = place(image_.height, 0.5);
    markChanged();
    refresh();
}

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
            tool_ = (flags_ & pointsAllowed) ? animationPoint : animationLine;
            refresh();
        }
        return true;
    case cmdDeleteIcon: {
        if (std::uint32_t refused = object_->deleteIcon(index_)) {
            showMessageId(refused, buttonsOk, iconError);
            return true;
        }
        applyAndGoTo(previousIcon, false);
        return true;
    }
    case cmdPickColor:
        toolBeforePick_ = tool_;
        tool_ = pickColor;
        refresh();
        return true;
    case cmdDeleteAll:
        if (flags_ & animationMode) {
            image_.structures.resize(
                std::min<std::size_t>(image_.structures.size(), image_.numInherited));
        } else {
            editPixels().fill(white);
        }
        markChanged();
        refresh();
        return true;
    case cmdNewIcon:
        goTo(newIcon);
        return true;
    case cmdIconSize:
        askIconSize();
        return true;
    case cmdTransparent:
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
    case cmdCalculateReference:
        calculateReferencePoint();
        return true;
    case cmdEditOrigin:
        if (auto* origin = dynamic_cast<NwIcon*>(object_->origin()))
            open(*origin, true);
        return true;
    case cmdCurrent:
        object_->setIcon(index_);
        refresh();
        return true;
    default:
        return false;
    }
}

TolvaneImage::Point ImgEditor::pixelAt(std::int32_t x, std::int32_t y) const {
    return {std::clamp(x / zoom_, 0, std::max(0, image_.width - 1)),
            std::clamp(y / zoom_, 0, std::max(0, image_.height - 1))};
}

void ImgEditor::press(std::int32_t x, std::int32_t y, bool left) {
    if (!isOpen() || tracking_)
        return;
    const TolvaneImage::Point at = pixelAt(x, y);
    const std::uint32_t color = left ? drawingColor_ : backgroundColor_;
    const bool drawing = !(flags_ & animationMode) && !(flags_ & imageInherited);
    switch (tool_) {
    case pickColor:
        (left ? drawingColor_ : backgroundColor_) = image_.bitmap->pixel(at.x, at.y);
        if (!(flags_ & imageInherited))
            tool_ = toolBeforePick_ == pickColor ? freehand : toolBeforePick_;
        refresh();
        return;
    case freehand:
        if (!drawing)
            return;
        setImagePixel(at, color);
        break;
    case fillArea:
        if (!drawing)
            return;
        floodFill(at, color);
        markChanged();
        refresh();
        return;
    case referencePoint:
        image_.refX = at.x;
        image_.refY = at.y;
        markChanged();
        refresh();
        return;
    case animationPoint:
        if (!(flags_ & animationMode))
            return;
        if (left) {
            image_.structures.emplace_back(std::vector<AniObject::Point>{{at.x, at.y}});
        } else {
            for (std::size_t i = image_.structures.size(); i-- > image_.numInherited;) {
                const auto& points = image_.structures[i].points();
                if (points.size() <= 1 && !points.empty() && points[0].x == at.x &&
                    points[0].y == at.y) {
                    image_.structures.erase(image_.structures.begin() +
                                            static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        markChanged();
        refresh();
        return;
    case line:
    case rectangle:
    case filledRectangle:
        if (!drawing)
            return;
        break;
    default:
        return;
    }
    tracking_ = true;
    trackLeft_ = left;
    start_ = at;
    last_ = at;
}

void ImgEditor::moveTo(std::int32_t x, std::int32_t y) {
    if (!tracking_)
        return;
    const TolvaneImage::Point at = pixelAt(x, y);
    if (tool_ == freehand && !(at == last_)) {
        drawLine(last_, at, trackLeft_ ? drawingColor_ : backgroundColor_);
        markChanged();
        refresh();
    }
    last_ = at;
}

void ImgEditor::release(std::int32_t x, std::int32_t y, bool left) {
    if (!tracking_)
        return;
    tracking_ = false;
    const TolvaneImage::Point at = pixelAt(x, y);
    const std::uint32_t color = trackLeft_ ? drawingColor_ : backgroundColor_;
    // A rubber band released with the other button draws nothing.
    const bool accepted = left == trackLeft_;
    switch (tool_) {
    case freehand:
        if (!(at == last_))
            drawLine(last_, at, color);
        break;
    case line:
        if (accepted)
            drawLine(start_, at, color);
        break;
    case rectangle:
    case filledRectangle:
        if (accepted)
            drawRectangle(start_, at, color, tool_ == filledRectangle);
        break;
    default:
        break;
    }
    if (accepted)
        markChanged();
    refresh();
}

void ImgEditor::drawLine(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color) {
    const std::int32_t dx = to.x - from.x;
    const std::int32_t dy = to.y - from.y;
    if (std::abs(dx) < std::abs(dy)) {
        const double slope = static_cast<double>(dx) / dy;
        for (std::int32_t y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y)
            setImagePixel({from.x + roundAway(slope * (y - from.y)), y}, color);
    } else {
        const double slope = dx == 0 ? 0.0 : static_cast<double>(dy) / dx;
        for (std::int32_t x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x)
            setImagePixel({x, from.y + roundAway(slope * (x - from.x))}, color);
    }
}

void ImgEditor::drawRectangle(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color,
                              bool filled) {
    const std::int32_t x0 = std::min(from.x, to.x);
    const std::int32_t x1 = std::max(from.x, to.x);
    const std::int32_t y0 = std::min(from.y, to.y);
    const std::int32_t y1 = std::max(from.y, to.y);
    IconBitmap& pixels = editPixels();
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (filled || x == x0 || x == x1 || y == y0 || y == y1)
                pixels.setPixel(x, y, color);
}

void ImgEditor::floodFill(TolvaneImage::Point start, std::uint32_t color) {
    const std::uint32_t replaced = image_.bitmap->pixel(start.x, start.y);
    if (replaced == color)
        return;
    IconBitmap& pixels = editPixels();
    // Pixels are painted when queued, so none is queued twice.
    std::deque<TolvaneImage::Point> queue{start};
    pixels.setPixel(start.x, start.y, color);
    while (!queue.empty()) {
        const TolvaneImage::Point at = queue.front();
        queue.pop_front();
        const TolvaneImage::Point neighbours[] = {
            {at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}};
        for (const TolvaneImage::Point& next : neighbours)
            if (next.x >= 0 && next.y >= 0 && next.x < pixels.width() && next.y < pixels.height() &&
                pixels.pixel(next.x, next.y) == replaced) {
                pixels.setPixel(next.x, next.y, color);
                queue.push_back(next);
            }
    }
}

void ImgEditor::paint(DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) const {
    if (!isOpen() || left >= right || top >= bottom || !image_.bitmap)
        return;
    const int cell = cellSize();
    const int gap = zoom_ - cell;
    const std::int32_t firstX = std::max(0, left / zoom_);
    const std::int32_t firstY = std::max(0, top / zoom_);
    const std::int32_t lastX = std::min(image_.width - 1, (right - 1) / zoom_);
    const std::int32_t lastY = std::min(image_.height - 1, (bottom - 1) / zoom_);
    for (std::int32_t j = firstY; j <= lastY; ++j)
        for (std::int32_t i = firstX; i <= lastX; ++i) {
            const std::uint32_t color = image_.bitmap->pixel(i, j);
            const std::int32_t cellLeft = i * zoom_ + gap;
            const std::int32_t cellTop = j * zoom_ + gap;
            dc.fillRect(cellLeft, cellTop, cellLeft + cell, cellTop + cell, color);
            if (zoom_ >= 4) {
                // The grid line before the cell: light beside a dark pixel, else black.
                const std::uint32_t lineColor = isDark(color) ? 0xE5E5E5 : 0x000000;
                dc.fillRect(i * zoom_, j * zoom_, i * zoom_ + zoom_ + 1, j * zoom_ + 1, lineColor);
                dc.fillRect(i * zoom_, j * zoom_, i * zoom_ + 1, j * zoom_ + zoom_ + 1, lineColor);
            }
        }
    if (!(flags_ & animationMode)) {
        constexpr std::uint32_t red = 0x0000FF;
        const std::int32_t x = image_.refX * zoom_;
        const std::int32_t y = image_.refY * zoom_;
        if (zoom_ == 1) {
            dc.setPixel({x, y}, red);
        } else {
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
    }
}
