// The icon editor's tools on the canvas: drawing with the mouse, the rubber bands that follow
// the pointer, the area copied and placed again, and the animation structures added, deleted,
// moved and linked.
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/IconCanvas.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using Point = TolvaneImage::Point;
using Shape = IconRubberBand::Shape;

// Halves away from zero.
std::int32_t roundAway(double value) {
    return static_cast<std::int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

bool hasPointAt(const AniObject& structure, Point at) {
    const std::vector<Point>& points = structure.points();
    return std::find(points.begin(), points.end(), at) != points.end();
}

} // namespace

TolvaneImage::Point ImgEditor::pixelAt(std::int32_t x, std::int32_t y) const {
    return {std::clamp(x / zoom_, 0, std::max(0, image_.width - 1)),
            std::clamp(y / zoom_, 0, std::max(0, image_.height - 1))};
}

DeviceContext::Point ImgEditor::snapped(std::int32_t x, std::int32_t y) const {
    return {x - x % zoom_ + 1, y - y % zoom_ + 1};
}

void ImgEditor::press(std::int32_t x, std::int32_t y, bool left) {
    if (!isOpen())
        return;
    if (placing_) {
        pressWhilePlacing(x, y, left);
        return;
    }
    const Point at = pixelAt(x, y);
    if (pressAnimationTool(at, left) || tracking_)
        return;
    const std::uint32_t color = left ? drawingColor_ : backgroundColor_;
    const bool drawing = !(flags_ & animationMode) && !(flags_ & imageInherited);
    switch (tool_) {
    case pickColor:
        (left ? drawingColor_ : backgroundColor_) = image_.bitmap->pixel(at.x, at.y);
        if (!(flags_ & imageInherited))
            tool_ = toolBeforePick_ == pickColor ? freehand : toolBeforePick_;
        setCursorFor(tool_);
        refresh();
        return;
    case freehand:
        if (!drawing)
            return;
        setImagePixel(at, color);
        markChanged();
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
    case line:
    case polyline:
        if (!drawing)
            return;
        band_.start(Shape::line, snapped(x, y));
        break;
    case ellipse:
        if (!drawing)
            return;
        band_.start(Shape::ellipse, snapped(x, y));
        break;
    case rectangle:
    case filledRectangle:
        if (!drawing)
            return;
        band_.start(Shape::rectangle, snapped(x, y));
        break;
    case copyArea:
        if (!drawing)
            return;
        band_.start(Shape::area, snapped(x, y));
        break;
    default:
        return;
    }
    tracking_ = true;
    trackLeft_ = left;
    start_ = at;
    last_ = at;
}

bool ImgEditor::pressAnimationTool(Point at, bool left) {
    if (tool_ < animationPoint || tool_ > moveStructure)
        return false;
    if (!(flags_ & animationMode))
        return true;
    switch (tool_) {
    case animationPoint:
        if (left)
            addStructure({at});
        else
            deleteStructureAt(at, false);
        markChanged();
        refresh();
        break;
    case animationLine:
    case animationPolyline:
        pressAnimationLine(at, left);
        break;
    case linkStructure:
        if (flags_ & isFrame)
            pressLinkTool(at, left);
        break;
    case moveStructure:
        if (!tracking_)
            pressMoveTool(at);
        break;
    default:
        break;
    }
    return true;
}

void ImgEditor::addStructure(std::vector<AniObject::Point> points) {
    std::vector<AniObject>& structures = image_.structures;
    if (flags_ & singlePoint) {
        // An object with one animation point moves it instead of adding one.
        if (structures.size() > image_.numInherited)
            structures[image_.numInherited] = AniObject(std::move(points));
        else if (structures.empty())
            structures.emplace_back(std::move(points));
        return;
    }
    if (structures.size() < TolvaneImage::maxStructures)
        structures.emplace_back(std::move(points));
}

void ImgEditor::deleteStructureAt(Point at, bool line) {
    // Inherited structures stay: they follow the origin's icon.
    std::vector<AniObject>& structures = image_.structures;
    for (std::size_t i = structures.size(); i-- > image_.numInherited;) {
        const std::vector<Point>& points = structures[i].points();
        if (points.empty() || (points.size() >= 2) != line || !hasPointAt(structures[i], at))
            continue;
        structures.erase(structures.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void ImgEditor::pressAnimationLine(Point at, bool left) {
    const int dot = std::max(2, zoom_);
    const DeviceContext::Point centre{at.x * zoom_ + (dot + 1) / 2, at.y * zoom_ + (dot + 1) / 2};
    if (!pending_.empty()) {
        // Each left press fixes a point; the right button's release ends a polyline.
        if (!left)
            return;
        pending_.push_back(at);
        const std::size_t most = tool_ == animationLine ? 2 : AniObject::maxPoints;
        if (pending_.size() >= most) {
            finishPendingStructure();
            return;
        }
        band_.startLines(&centre, 1, band_.pointer(), std::max(zoom_ - 2, 1), pendingColor());
        repaintCanvas();
        return;
    }
    if (!left) {
        deleteStructureAt(at, true);
        markChanged();
        refresh();
        return;
    }
    pending_.reserve(AniObject::maxPoints);
    pending_.assign(1, at);
    band_.startLines(&centre, 1, centre, std::max(zoom_ - 2, 1), pendingColor());
    repaintCanvas();
}

void ImgEditor::finishPendingStructure() {
    if (pending_.size() >= 2) {
        addStructure(pending_);
        markChanged();
    }
    pending_.clear();
    band_.stop();
    refresh();
}

void ImgEditor::pressLinkTool(Point at, bool left) {
    if (!left && isLinking()) {
        endLinking();
        return;
    }
    const std::int32_t nearest = AniObject::nearestStructure(image_.structures, at.x, at.y);
    if (nearest < 0)
        return;
    if (!left) {
        image_.structures[static_cast<std::size_t>(nearest)].setLink(nullptr, -1);
        markChanged();
        refresh();
        return;
    }
    linking_ = nearest;
    repaintCanvas();
    // The frame's window shows the objects to link to.
    object_->openDialog(true);
}

void ImgEditor::linkClicked(NwObj* clicked, double x, double y) {
    if (!isOpen() || !isLinking())
        return;
    auto* target = dynamic_cast<NwIcon*>(clicked);
    if (!target || target->location() != object_) {
        UiApplication::beep();
        return;
    }
    if (target->laneCount() == 0) {
        endLinking();
        return;
    }
    const std::int32_t index = linkIndexFor(*target, x, y);
    if (index < 0)
        offerStructuresOf(*target);
    else
        link(*target, static_cast<std::int16_t>(index));
}

std::int32_t ImgEditor::linkIndexFor(NwIcon& target, double x, double y) const {
    const std::int32_t count = target.laneCount();
    if (target.isKindOf(Nw2Way::Class())) {
        // A two-lane track's structures are its lanes, chosen by the side clicked.
        if (const PolyCurve* curve = static_cast<Nw2Way&>(target).curve())
            return curve->laneSideAt(x, y) ? Nw2Way::laneA : Nw2Way::laneB;
    } else if (target.isKindOf(NwConverter::Class())) {
        // A converter's second point takes the next link once its first is linked.
        if (static_cast<NwConverter&>(target).curve()) {
            const bool firstLinked = std::any_of(
                image_.structures.begin(), image_.structures.end(),
                [&](const AniObject& s) { return s.link() == &target && s.linkIndex() == 0; });
            return firstLinked ? 1 : 0;
        }
    } else if (count < 0 && !target.isKindOf(Network::Class())) {
        return 0;
    }
    return count == 1 ? 0 : -1;
}

void ImgEditor::offerStructuresOf(NwIcon& target) {
    IconEditorWindow* window = IconEditorWindow::installed();
    const IconEditorWindow::ScreenSize screen =
        window ? window->screenSize() : IconEditorWindow::ScreenSize{};
    picker_.show(target, screen.width, screen.height);
    if (window && window->showAnimationPoints())
        return;
    // Without its window no structure can be picked.
    UiApplication::beep();
    endLinking();
}

void ImgEditor::pickerPressed(std::int32_t x, std::int32_t y, bool left) {
    NwIcon* target = picker_.object();
    if (!isLinking() || !target)
        return;
    const std::int32_t index = left ? picker_.structureAt(x, y) : -1;
    if (index >= 0)
        link(*target, static_cast<std::int16_t>(index));
    else
        endLinking();
}

void ImgEditor::link(NwObj& object, std::int16_t index) {
    closePicker();
    // The chosen structure may have gone with another tool meanwhile.
    if (static_cast<std::size_t>(linking_) >= image_.structures.size()) {
        endLinking();
        return;
    }
    // One structure links to a point of an object.
    for (AniObject& structure : image_.structures)
        if (structure.link() == &object && structure.linkIndex() == index)
            structure.setLink(nullptr, -1);
    image_.structures[static_cast<std::size_t>(linking_)].setLink(&object, index);
    linking_ = -1;
    markChanged();
    if (IconEditorWindow* window = IconEditorWindow::installed())
        window->bringToTop();
    refresh();
}

void ImgEditor::endLinking() {
    closePicker();
    if (!isLinking())
        return;
    linking_ = -1;
    repaintCanvas();
}

void ImgEditor::closePicker() {
    if (!picker_.object())
        return;
    picker_.clear();
    if (IconEditorWindow* window = IconEditorWindow::installed())
        window->closeAnimationPoints();
}

void ImgEditor::pressMoveTool(Point at) {
    const std::vector<AniObject>& structures = image_.structures;
    for (std::size_t i = 0; i < structures.size(); ++i) {
        const std::vector<Point>& points = structures[i].points();
        const auto found = std::find(points.begin(), points.end(), at);
        if (found == points.end())
            continue;
        movedStructure_ = static_cast<std::int32_t>(i);
        movedPoint_ = static_cast<std::int32_t>(found - points.begin());
        const int half = (std::max(2, zoom_) + 1) / 2;
        DeviceContext::Point neighbours[2];
        int count = 0;
        if (found != points.begin())
            neighbours[count++] = {(found - 1)->x * zoom_ + half, (found - 1)->y * zoom_ + half};
        if (found + 1 != points.end())
            neighbours[count++] = {(found + 1)->x * zoom_ + half, (found + 1)->y * zoom_ + half};
        band_.startLines(neighbours, count, {at.x * zoom_ + half, at.y * zoom_ + half},
                         std::max(cellSize() - 2, 2));
        tracking_ = true;
        start_ = at;
        last_ = at;
        repaintCanvas();
        return;
    }
}

void ImgEditor::moveTo(std::int32_t x, std::int32_t y) {
    if (!isOpen())
        return;
    setCursorFor(tool_);
    if (placing_) {
        // The outline stays inside the canvas.
        const IconRubberBand::Span outline = band_.span(zoom_);
        const std::int32_t width = outline.bottomRight.x - outline.topLeft.x + 1;
        const std::int32_t height = outline.bottomRight.y - outline.topLeft.y + 1;
        const DeviceContext::Point corner = snapped(x, y);
        band_.follow({std::clamp(corner.x, 0, std::max(0, canvasWidth() - width)),
                      std::clamp(corner.y, 0, std::max(0, canvasHeight() - height))});
        repaintCanvas();
        return;
    }
    if (band_.active()) {
        band_.follow(snapped(x, y));
        repaintCanvas();
    }
    if (!tracking_)
        return;
    const Point at = pixelAt(x, y);
    if (tool_ == freehand && !(at == last_)) {
        drawLine(last_, at, trackLeft_ ? drawingColor_ : backgroundColor_);
        markChanged();
        refresh();
    }
    last_ = at;
}

void ImgEditor::release(std::int32_t x, std::int32_t y, bool left) {
    if (!pending_.empty() && !left) {
        finishPendingStructure();
        return;
    }
    if (!tracking_)
        return;
    const Point at = pixelAt(x, y);
    if (movedStructure_ >= 0) {
        AniObject& structure = image_.structures[static_cast<std::size_t>(movedStructure_)];
        std::vector<Point> points = structure.points();
        points[static_cast<std::size_t>(movedPoint_)] = at;
        structure.setPoints(std::move(points));
        movedStructure_ = -1;
        tracking_ = false;
        band_.stop();
        markChanged();
        refresh();
        return;
    }
    const std::uint32_t color = trackLeft_ ? drawingColor_ : backgroundColor_;
    // A rubber band released with the other button draws nothing.
    const bool accepted = left == trackLeft_;
    // A polyline goes on from the end of each segment until the other button is released.
    tracking_ = tool_ == polyline && accepted;
    const IconRubberBand::Span area = band_.span(zoom_);
    band_.stop();
    switch (tool_) {
    case freehand:
        if (!(at == last_))
            drawLine(last_, at, color);
        break;
    case line:
    case polyline:
        if (accepted)
            drawLine(start_, at, color);
        start_ = at;
        last_ = at;
        if (tracking_)
            band_.start(Shape::line, snapped(x, y));
        break;
    case ellipse:
        if (accepted)
            drawEllipse(start_, at, color);
        break;
    case rectangle:
    case filledRectangle:
        if (accepted)
            drawRectangle(start_, at, color, tool_ == filledRectangle);
        break;
    case copyArea:
        if (accepted)
            copyAndPlace(start_, at, area);
        refresh();
        return;
    default:
        break;
    }
    if (accepted)
        markChanged();
    refresh();
}

void ImgEditor::copyAndPlace(Point from, Point to, const IconRubberBand::Span& outline) {
    const std::int32_t left = std::min(from.x, to.x);
    const std::int32_t top = std::min(from.y, to.y);
    std::shared_ptr<IconBitmap> picture = IconBitmap::cut(
        *image_.bitmap, std::abs(to.x - from.x) + 1, std::abs(to.y - from.y) + 1, left, top);
    picture->setTransparent(image_.transparent);
    picture->copyToClipboard();
    placePicture(std::move(picture));
    band_.follow(outline.topLeft);
}

void ImgEditor::placePicture(std::shared_ptr<const IconBitmap> picture) {
    band_.startPicture({picture->width() * zoom_, picture->height() * zoom_}, {0, 0});
    placing_ = std::move(picture);
    tracking_ = false;
    repaintCanvas();
}

void ImgEditor::pressWhilePlacing(std::int32_t x, std::int32_t y, bool left) {
    if (!left) {
        endPlacing();
        return;
    }
    moveTo(x, y);
    const Point corner = pixelAt(band_.pointer().x, band_.pointer().y);
    for (std::int32_t j = 0; j < placing_->height(); ++j)
        for (std::int32_t i = 0; i < placing_->width(); ++i)
            setImagePixel({corner.x + i, corner.y + j}, placing_->pixel(i, j));
    markChanged();
    // A picture as large as the icon has but one place.
    if (placing_->width() == image_.width && placing_->height() == image_.height)
        endPlacing();
    else
        refresh();
}

void ImgEditor::endPlacing() {
    placing_.reset();
    band_.stop();
    refresh();
}

void ImgEditor::leave() {
    if (placing_)
        endPlacing();
}

void ImgEditor::hover(std::int32_t x, std::int32_t y) {
    IconEditorWindow* window = IconEditorWindow::installed();
    if (!isOpen() || !window)
        return;
    window->showToolTip(IconCanvas::structureTip(*object_, image_, pixelAt(x, y)));
}

void ImgEditor::setCursorFor(int tool) {
    IconEditorWindow* window = IconEditorWindow::installed();
    if (!window)
        return;
    using Cursor = IconEditorWindow::Cursor;
    const Cursor cursor = tool == fillArea    ? Cursor::fill
                          : tool == copyArea  ? Cursor::area
                          : tool == pickColor ? Cursor::pick
                                              : Cursor::standard;
    if (cursor == shownCursor_)
        return;
    shownCursor_ = cursor;
    window->setCursor(cursor);
}

void ImgEditor::repaintCanvas() {
    if (IconEditorWindow* window = IconEditorWindow::installed(); window && isOpen())
        window->repaintCanvas();
}

std::uint32_t ImgEditor::pendingColor() const {
    return (flags_ & isFrame) ? IconCanvas::unlinkedFrameColor : IconCanvas::structureColor;
}

void ImgEditor::paintPending(DeviceContext& dc) const {
    band_.draw(dc, zoom_);
    if (pending_.empty())
        return;
    const std::uint32_t color = pendingColor();
    const int dot = std::max(2, zoom_);
    const int half = (dot + 1) / 2;
    dc.setPen(DeviceContext::solid, std::max(zoom_ - 2, 1), color);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::int32_t x = pending_[i].x * zoom_;
        const std::int32_t y = pending_[i].y * zoom_;
        dc.fillRect(x, y, x + dot, y + dot, color);
        if (i > 0)
            dc.line({pending_[i - 1].x * zoom_ + half, pending_[i - 1].y * zoom_ + half},
                    {x + half, y + half});
    }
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

void ImgEditor::drawEllipse(TolvaneImage::Point from, TolvaneImage::Point to, std::uint32_t color) {
    const std::int32_t x0 = std::min(from.x, to.x);
    const std::int32_t x1 = std::max(from.x, to.x);
    const std::int32_t y0 = std::min(from.y, to.y);
    const std::int32_t y1 = std::max(from.y, to.y);
    const double a = (x1 - x0) / 2.0;
    const double b = (y1 - y0) / 2.0;
    if (a == 0 || b == 0)
        return;
    const double cx = x0 + a;
    const double cy = y0 + b;
    // A point and its mirror images about the centre.
    auto plot = [&](std::int32_t x, std::int32_t y) {
        for (std::int32_t px : {x, x0 + x1 - x})
            for (std::int32_t py : {y, y0 + y1 - y})
                setImagePixel({px, py}, color);
    };
    auto whole = [](double value) { return static_cast<std::int32_t>(std::floor(value)); };
    for (std::int32_t x = x0; x <= cx; ++x) {
        const std::int32_t r = whole(b * std::sqrt(1 - (cx - x) * (cx - x) / (a * a)) + 0.5);
        for (std::int32_t y = y0; y <= cy; ++y)
            if (whole(cy - y) == r)
                plot(x, y);
    }
    for (std::int32_t y = y0; y <= cy; ++y) {
        const std::int32_t r = whole(a * std::sqrt(1 - (cy - y) * (cy - y) / (b * b)) + 0.5);
        for (std::int32_t x = x0; x <= cx; ++x)
            if (whole(cx - x) == r)
                plot(x, y);
    }
}

void ImgEditor::floodFill(TolvaneImage::Point start, std::uint32_t color) {
    const std::uint32_t replaced = image_.bitmap->pixel(start.x, start.y);
    if (replaced == color)
        return;
    IconBitmap& pixels = editPixels();
    // Pixels are painted when queued, so none is queued twice. A neighbour found while the ring
    // is full stays as it is, so the fill ends inside the image whatever its size.
    std::size_t head = 0;
    std::size_t count = 0;
    auto queue = [&](TolvaneImage::Point at) {
        if (count == fillRing_.size())
            return;
        pixels.setPixel(at.x, at.y, color);
        fillRing_[(head + count++) % fillRing_.size()] = at;
    };
    queue(start);
    while (count > 0) {
        const TolvaneImage::Point at = fillRing_[head];
        head = (head + 1) % fillRing_.size();
        --count;
        const TolvaneImage::Point neighbours[] = {
            {at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}};
        for (const TolvaneImage::Point& next : neighbours)
            if (next.x >= 0 && next.y >= 0 && next.x < pixels.width() && next.y < pixels.height() &&
                pixels.pixel(next.x, next.y) == replaced)
                queue(next);
    }
}

void ImgEditor::endTools() {
    tracking_ = false;
    band_.stop();
    pending_.clear();
    movedStructure_ = -1;
    placing_.reset();
    linking_ = -1;
    closePicker();
}
