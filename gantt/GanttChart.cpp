#include "gantt/GanttChart.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/Drawing.h"
#include "gantt/NameComparison.h"
#include "gantt/VectorLibrary.h"

#include <algorithm>

namespace gantt {

namespace {

constexpr std::size_t listStep = 100;

std::string cutName(std::string_view name) {
    return std::string(name.substr(0, GanttChart::maxNameBytes));
}

const std::string& nameOf(const GanttChart::ResourceEntry& entry) {
    return entry.name;
}

const std::string& nameOf(const std::string& name) {
    return name;
}

// The lists grow by 100 entries whenever a new entry crosses a multiple of 100.
template <class Entries> void makeRoom(Entries& entries) {
    if (entries.size() == entries.capacity())
        entries.reserve(entries.capacity() + listStep);
}

} // namespace

GanttChart::GanttChart(VectorLibrary& library, std::string name)
    : library_(library), drawing_(library.createDrawing()),
      defaultCalendar_(std::make_unique<Calendar>(*drawing_)),
      barCollection_(drawing_->createCollection()), name_(std::move(name)) {
    for (int layer = 1; layer <= layerCount; ++layer)
        layerStyles_[static_cast<std::size_t>(layer)] = drawing_->createStyle();
    nonWorkingStyle_ = drawing_->createStyle();
    nonWorkingStyle_->colour = Qt::lightGray;
    for (auto* list : {&orders_, &parts_})
        list->reserve(listStep);
    resources_.reserve(listStep);
    resources_.emplace_back();
    orders_.emplace_back();
    parts_.emplace_back();
}

GanttChart::~GanttChart() {
    // Bars first: their graphics, labels and links live in the drawing.
    bars_.clear();
    resources_.clear();
    defaultCalendar_.reset();
    library_.deleteDrawing(drawing_);
}

template <class Entries> int GanttChart::findName(const Entries& entries, std::string_view name) {
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (compareNames(nameOf(entries[i]), name) == 0)
            return static_cast<int>(i);
    return 0;
}

int GanttChart::findOrAddResource(std::string_view name, bool declared) {
    if (const int found = findName(resources_, name))
        return found;
    makeRoom(resources_);
    resources_.push_back({cutName(name), std::make_unique<Calendar>(*drawing_), declared});
    return lastResource();
}

int GanttChart::findOrAddOrder(std::string_view name) {
    if (const int found = findName(orders_, name))
        return found;
    makeRoom(orders_);
    orders_.push_back(cutName(name));
    return lastOrder();
}

int GanttChart::findOrAddPart(std::string_view name) {
    if (const int found = findName(parts_, name))
        return found;
    makeRoom(parts_);
    parts_.push_back(cutName(name));
    return lastPart();
}

GanttChart::ResourceEntry* GanttChart::resourceAt(int index) {
    return index >= 1 && index <= lastResource() ? &resources_[static_cast<std::size_t>(index)]
                                                 : nullptr;
}

const std::string* GanttChart::orderAt(int index) const {
    return index >= 1 && index <= lastOrder() ? &orders_[static_cast<std::size_t>(index)] : nullptr;
}

const std::string* GanttChart::partAt(int index) const {
    return index >= 1 && index <= lastPart() ? &parts_[static_cast<std::size_t>(index)] : nullptr;
}

void GanttChart::clearNameLists() {
    resources_.resize(1);
    orders_.resize(1);
    parts_.resize(1);
}

Bar& GanttChart::newBar(const Bar* source) {
    bars_.push_back(std::make_unique<Bar>(*this, source, true));
    Bar& bar = *bars_.back();
    Drawing::addMember(*barCollection_, bar.graphic());
    return bar;
}

void GanttChart::deleteBar(Bar& bar) {
    if (selectionGroup == &bar)
        selectionGroup = nullptr;
    bars_.erase(
        std::remove_if(bars_.begin(), bars_.end(),
                       [&](const std::unique_ptr<Bar>& held) { return held.get() == &bar; }),
        bars_.end());
}

void GanttChart::recomputeWorkingEnds() {
    for (const std::unique_ptr<Bar>& bar : bars_)
        if (bar->layer() > 0)
            bar->computeEndFromDuration();
}

int GanttChart::barCount() const {
    return static_cast<int>(barCollection_->size());
}

Bar* GanttChart::barAt(int i) const {
    if (i < 1 || i > barCount())
        return nullptr;
    return static_cast<Bar*>(
        ownerOf((*barCollection_)[static_cast<std::size_t>(i - 1)], DrawingGraphic::bar));
}

Object* GanttChart::ownerOf(const DrawingGraphic* graphic, int kind) const {
    if (!graphic || graphic->kind != kind || !graphic->owner)
        return nullptr;
    const int wanted = kind == DrawingGraphic::bar     ? Object::barType
                       : kind == DrawingGraphic::group ? Object::groupType
                                                       : -1;
    return graphic->owner->typeCode() == wanted ? graphic->owner : nullptr;
}

DrawingStyle* GanttChart::layerStyle(int layer) const {
    return layer >= 1 && layer <= layerCount ? layerStyles_[static_cast<std::size_t>(layer)]
                                             : nonWorkingStyle_;
}

void GanttChart::setPeriodTexts(std::string_view start, std::string_view end) {
    periodStart_ = start;
    periodEnd_ = end;
}

} // namespace gantt
