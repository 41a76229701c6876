#include "gantt/Drawing.h"

#include "gantt/DrawingDates.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace gantt {

namespace {

template <class T> void eraseOwned(std::list<std::unique_ptr<T>>& owned, const T* item) {
    owned.remove_if([&](const std::unique_ptr<T>& held) { return held.get() == item; });
}

} // namespace

std::string DrawingLabel::shownText() const {
    std::string text = textTemplate;
    for (std::size_t at = text.find("[$a]"); at != std::string::npos;
         at = text.find("[$a]", at + fields[operation].size())) {
        text.replace(at, 4, fields[operation]);
    }
    return text;
}

Drawing::~Drawing() = default;

std::array<QColor, Drawing::paletteSize> Drawing::initialPalette() {
    // The bar colour of layer 1 when a chart gives no looks (a mid blue that the black bar text
    // and the red marking show on), then the named colours white, blue, red, pink, green, cyan,
    // yellow, black, dark grey, dark blue, dark red, dark pink, dark green, dark cyan, brown and
    // grey.
    constexpr QRgb named[17] = {0x6495ED, 0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00,
                                0x00FFFF, 0xFFFF00, 0x000000, 0x808080, 0x000080, 0x800000,
                                0x800080, 0x008000, 0x008080, 0x804000, 0xC0C0C0};
    std::array<QColor, paletteSize> palette;
    palette.fill(QColor(Qt::black));
    for (int i = 0; i < 17; ++i)
        palette[static_cast<std::size_t>(i)] = QColor::fromRgb(named[i]);
    palette[paletteSize - 1] = QColor(Qt::lightGray);
    return palette;
}

QColor Drawing::paletteColour(int index) const {
    return index >= 0 && index < paletteSize ? palette_[static_cast<std::size_t>(index)]
                                             : QColor(Qt::black);
}

bool Drawing::setPaletteColour(int index, const QColor& colour) {
    if (index < 0 || index >= paletteSize)
        return false;
    palette_[static_cast<std::size_t>(index)] = colour;
    for (const auto& style : styles_)
        if (style->colourIndex == index)
            style->colour = colour;
    return true;
}

std::array<int, 256> Drawing::identityIndices() {
    std::array<int, 256> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int>(i);
    return indices;
}

void Drawing::setLinkColourIndex(int style, int index) {
    if (style >= 0 && style < static_cast<int>(linkColourIndices_.size()))
        linkColourIndices_[static_cast<std::size_t>(style)] = index;
}

QColor Drawing::linkColour(int style) const {
    return style >= 0 && style < static_cast<int>(linkColourIndices_.size())
               ? paletteColour(linkColourIndices_[static_cast<std::size_t>(style)])
               : QColor(Qt::black);
}

void Drawing::setStyleColour(DrawingStyle& style, int index) const {
    style.colourIndex = index;
    style.colour = paletteColour(index);
}

DrawingGraphic* Drawing::createBarObject() {
    graphics_.push_back(std::make_unique<DrawingGraphic>());
    return graphics_.back().get();
}

void Drawing::deleteObject(DrawingGraphic* graphic) {
    if (!graphic)
        return;
    for (const auto& collection : collections_)
        removeMember(*collection, graphic);
    links_.remove_if([&](const std::unique_ptr<DrawingLink>& link) {
        return link->from == graphic || link->to == graphic;
    });
    eraseOwned(graphics_, graphic);
}

DrawingLabel* Drawing::createLabel() {
    labels_.push_back(std::make_unique<DrawingLabel>());
    return labels_.back().get();
}

void Drawing::deleteLabel(DrawingLabel* label) {
    for (const auto& graphic : graphics_)
        if (graphic->label == label)
            graphic->label = nullptr;
    eraseOwned(labels_, label);
}

DrawingStyle* Drawing::createStyle() {
    styles_.push_back(std::make_unique<DrawingStyle>());
    return styles_.back().get();
}

DrawingLink* Drawing::createLink(DrawingGraphic* from, DrawingGraphic* to, int style) {
    links_.push_back(std::make_unique<DrawingLink>(DrawingLink{from, to, style}));
    return links_.back().get();
}

void Drawing::deleteLink(DrawingLink* link) {
    eraseOwned(links_, link);
}

DrawingCalendar* Drawing::createCalendar() {
    calendars_.push_back(std::make_unique<DrawingCalendar>());
    return calendars_.back().get();
}

void Drawing::deleteCalendar(DrawingCalendar* calendar) {
    eraseOwned(calendars_, calendar);
}

Drawing::Collection* Drawing::createCollection() {
    collections_.push_back(std::make_unique<Collection>());
    return collections_.back().get();
}

void Drawing::deleteCollection(Collection* collection) {
    eraseOwned(collections_, collection);
}

void Drawing::addMember(Collection& collection, DrawingGraphic* graphic) {
    if (graphic && !isMember(collection, graphic))
        collection.push_back(graphic);
}

bool Drawing::removeMember(Collection& collection, DrawingGraphic* graphic) {
    const auto found = std::find(collection.begin(), collection.end(), graphic);
    if (found == collection.end())
        return false;
    collection.erase(found);
    return true;
}

bool Drawing::isMember(const Collection& collection, const DrawingGraphic* graphic) {
    return std::find(collection.begin(), collection.end(), graphic) != collection.end();
}

std::optional<int> Drawing::xOfDate(std::string_view text) const {
    const std::optional<long long> seconds = DrawingDates::toSeconds(text);
    if (!seconds || axis_.secondsPerPixel <= 0)
        return std::nullopt;
    const double x = double(*seconds - axis_.originSeconds) / axis_.secondsPerPixel;
    return static_cast<int>(std::clamp(std::floor(x), -1.0e9, 1.0e9));
}

std::string Drawing::dateAtX(int x) const {
    const double seconds = double(axis_.originSeconds) + double(x) * axis_.secondsPerPixel;
    return DrawingDates::toText(static_cast<long long>(std::floor(seconds)));
}

int Drawing::rowAtY(int y) const {
    if (axis_.rowHeight <= 0)
        return 0;
    const int row = y >= 0 ? y / axis_.rowHeight : -((-y + axis_.rowHeight - 1) / axis_.rowHeight);
    return row + 1;
}

bool Drawing::extentOf(const DrawingGraphic& graphic, int& left, int& right) const {
    if (!graphic.placed || !graphic.label)
        return false;
    const std::optional<int> start = xOfDate(graphic.label->fields[DrawingLabel::start]);
    const std::optional<int> end = xOfDate(graphic.label->fields[DrawingLabel::end]);
    if (!start || !end)
        return false;
    left = std::min(*start, *end);
    right = std::max(*start, *end);
    return true;
}

void Drawing::paint(QPainter& painter) const {
    if (updatesSuspended())
        return;
    std::vector<const DrawingGraphic*> order;
    for (const auto& graphic : graphics_)
        order.push_back(graphic.get());
    // Higher stacking keys lie in front: -layer puts layer 1 over layer 2.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->stackingKey < b->stackingKey; });
    for (const DrawingGraphic* graphic : order) {
        int left = 0, right = 0;
        if (!extentOf(*graphic, left, right))
            continue;
        const DrawingStyle style = graphic->style ? *graphic->style : DrawingStyle{};
        const int top = (graphic->row - 1) * axis_.rowHeight + style.offset;
        const QRect box(left, top, std::max(1, right - left), std::max(1, style.height));
        painter.fillRect(box, QBrush(style.colour, static_cast<Qt::BrushStyle>(style.pattern)));
        painter.setPen(graphic->showsMarked()                            ? QPen(Qt::red, 2)
                       : graphic->marking == DrawingGraphic::highlighted ? QPen(Qt::darkMagenta, 2)
                                                                         : QPen(Qt::black));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter | (textFitsBars_ ? 0 : Qt::TextDontClip),
                         QString::fromStdString(graphic->label->shownText()));
    }
    // Links from the end of a bar to the start of its successor, in front of the bars.
    for (const auto& link : links_) {
        int fromLeft = 0, fromRight = 0, toLeft = 0, toRight = 0;
        if (!link->from || !link->to || !extentOf(*link->from, fromLeft, fromRight) ||
            !extentOf(*link->to, toLeft, toRight))
            continue;
        const auto middle = [&](const DrawingGraphic& graphic) {
            const DrawingStyle style = graphic.style ? *graphic.style : DrawingStyle{};
            return (graphic.row - 1) * axis_.rowHeight + style.offset + style.height / 2;
        };
        painter.setPen(QPen(linkColour(link->style), 1));
        painter.drawLine(fromRight, middle(*link->from), toLeft, middle(*link->to));
    }
}

DrawingGraphic* Drawing::hitTest(int x, int y) const {
    DrawingGraphic* hit = nullptr;
    for (const auto& graphic : graphics_) {
        int left = 0, right = 0;
        if (!extentOf(*graphic, left, right))
            continue;
        const DrawingStyle style = graphic->style ? *graphic->style : DrawingStyle{};
        const int top = (graphic->row - 1) * axis_.rowHeight + style.offset;
        if (x >= left && x <= right && y >= top && y < top + std::max(1, style.height) &&
            (!hit || graphic->stackingKey >= hit->stackingKey))
            hit = graphic.get();
    }
    return hit;
}

} // namespace gantt
