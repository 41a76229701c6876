/*
 * Holds the data of one chart and keeps its drawing in step: names, bars, groups, layer styles,
 * rows, period and zoom. A load begins with startTransmission, which empties the name lists and
 * suspends painting, and ends with complete(), which settles rows and period and resumes painting.
 * Changes of period or zoom go through applyAxis, which gives the drawing the scale for turning
 * dates into pixels. Chart columns are the drawing's columns shifted by leftEdge. A chart can
 * exist without a window; steps that address the window are then skipped.
 */
#include "gantt/GanttChart.h"

#include "gantt/Bar.h"
#include "gantt/Calendar.h"
#include "gantt/ChartDialogs.h"
#include "gantt/ChartGroups.h"
#include "gantt/ChartWindow.h"
#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"
#include "gantt/Group.h"
#include "gantt/MessageTexts.h"
#include "gantt/NameComparison.h"
#include "gantt/VectorLibrary.h"

#include <algorithm>
#include <cstdio>

namespace gantt {

namespace {

constexpr std::size_t listStep = 100;
constexpr int lastLibraryRow = 10000;

// Qt's brush styles of the fill patterns 1 solid, 2 vertical, 3 horizontal, 4 diagonal up,
// 5 diagonal down, 6 cross and 7 diagonal cross; any other pattern fills solid.
int brushOfPattern(int pattern) {
    constexpr Qt::BrushStyle brushes[] = {Qt::SolidPattern,    Qt::VerPattern,   Qt::HorPattern,
                                          Qt::BDiagPattern,    Qt::FDiagPattern, Qt::CrossPattern,
                                          Qt::DiagCrossPattern};
    return pattern >= 1 && pattern <= 7 ? brushes[pattern - 1] : Qt::SolidPattern;
}
// The end that complete() sets, together with earliestDateTime as the start, when the dates found
// give a reversed period.
constexpr std::string_view emptyChartEnd = "02.01.1990;00:00:00;";

std::string cutName(std::string_view name) {
    return std::string(name.substr(0, GanttChart::maxNameBytes));
}

// The two overloads let findName search the resource entries and the plain name lists with the
// same code.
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

// The default calendar and the bar collection are made from the drawing, so drawing_ has to be
// declared before them in the class: members are initialised in the order of declaration.
GanttChart::GanttChart(VectorLibrary& library, std::string name)
    : library_(library), drawing_(library.createDrawing()),
      defaultCalendar_(std::make_unique<Calendar>(*drawing_)),
      barCollection_(drawing_->createCollection()), name_(std::move(name)) {
    dialogs_ = std::make_unique<ChartDialogs>(*this);
    for (int layer = 1; layer <= layerCount; ++layer) {
        layerStyles_[static_cast<std::size_t>(layer)] = drawing_->createStyle();
        // Layer k starts with the fill of colour entry k - 1 at the full bar height.
        setLayerLook(layer, {layer - 1, 1, 100, 0});
    }
    nonWorkingStyle_ = drawing_->createStyle();
    nonWorkingStyle_->colour = Qt::lightGray;
    nonWorkingStyle_->height = barPixels(fullBarUnits / 12);
    for (auto* list : {&orders_, &parts_})
        list->reserve(listStep);
    resources_.reserve(listStep);
    // Each list gets a blank entry 0. Real names therefore count from 1, and findName can return 0
    // for a name that is not listed.
    resources_.emplace_back();
    orders_.emplace_back();
    parts_.emplace_back();
}

// The order matters. Dialogs and window go first, while the chart they show is still whole;
// groups, bars and calendars follow while the drawing they were made in exists; the drawing itself
// goes last.
GanttChart::~GanttChart() {
    dialogs_->closeAll();
    window_.reset();
    // Groups, then bars: their graphics, labels and links live in the drawing.
    selectionGroup = nullptr;
    groups_.clear();
    bars_.clear();
    resources_.clear();
    defaultCalendar_.reset();
    library_.deleteDrawing(drawing_);
}

// Searches in list order from entry 1, so the first of several equal names wins.
template <class Entries> int GanttChart::findName(const Entries& entries, std::string_view name) {
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (compareNames(nameOf(entries[i]), name) == 0)
            return static_cast<int>(i);
    return 0;
}

// The declared flag is used for a new entry only; a name already in the list keeps the flag it
// has. A new resource gets a calendar of its own.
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

// Entry 0 is refused like an index past the end. The pointer, like those of orderAt and partAt,
// holds only until the list next grows, since growing may move the entries.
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

// Shrinks to the blank entry 0 instead of clearing, because the numbering from 1 depends on it.
// The calendars of the dropped resources go with them.
void GanttChart::clearNameLists() {
    resources_.resize(1);
    orders_.resize(1);
    parts_.resize(1);
}

// The bar's graphic joins the collection at the end, and barAt numbers bars by that collection.
// The reference stays valid while bars_ grows, as the vector holds pointers to the bars.
Bar& GanttChart::newBar(const Bar* source) {
    bars_.push_back(std::make_unique<Bar>(*this, source, true));
    Bar& bar = *bars_.back();
    Drawing::addMember(*barCollection_, bar.graphic());
    return bar;
}

void GanttChart::deleteBar(Bar& bar) {
    // The selection may be this very bar, and its pointer would dangle after the erase. The
    // caller's reference is dead after the call as well.
    if (selectionGroup == &bar)
        selectionGroup = nullptr;
    bars_.erase(
        std::remove_if(bars_.begin(), bars_.end(),
                       [&](const std::unique_ptr<Bar>& held) { return held.get() == &bar; }),
        bars_.end());
}

void GanttChart::recomputeWorkingEnds() {
    // Bars whose layer is 0 or below keep the end they have.
    for (const std::unique_ptr<Bar>& bar : bars_)
        if (bar->layer() > 0)
            bar->computeEndFromDuration();
}

// Counts the collection and not bars_, so that the range check in barAt fits the list it indexes.
int GanttChart::barCount() const {
    return static_cast<int>(barCollection_->size());
}

Group& GanttChart::newGroup() {
    groups_.push_back(std::make_unique<Group>(*this));
    return *groups_.back();
}

void GanttChart::destroyGroup(Group& group) {
    if (selectionGroup == &group)
        selectionGroup = nullptr;
    std::erase_if(groups_,
                  [&](const std::unique_ptr<Group>& held) { return held.get() == &group; });
}

Bar* GanttChart::barAt(int i) const {
    if (i < 1 || i > barCount())
        return nullptr;
    // The cast is valid because ownerOf returns an owner only when its type code is that of a bar;
    // otherwise the result is null.
    return static_cast<Bar*>(
        ownerOf((*barCollection_)[static_cast<std::size_t>(i - 1)], DrawingGraphic::bar));
}

// Checks the graphic's kind and also the owner's type code, so callers can cast the result to the
// class that goes with the kind.
Object* GanttChart::ownerOf(const DrawingGraphic* graphic, int kind) const {
    if (!graphic || graphic->kind != kind || !graphic->owner)
        return nullptr;
    const int wanted = kind == DrawingGraphic::bar     ? Object::barType
                       : kind == DrawingGraphic::group ? Object::groupType
                                                       : -1;
    return graphic->owner->typeCode() == wanted ? graphic->owner : nullptr;
}

// Any number outside 1 to layerCount, such as 0, gets the style of non-working time.
DrawingStyle* GanttChart::layerStyle(int layer) const {
    return layer >= 1 && layer <= layerCount ? layerStyles_[static_cast<std::size_t>(layer)]
                                             : nonWorkingStyle_;
}

// Keeps the clamped look, which layerLook gives back, and carries it over to the layer's style and
// to link style layer - 1, so links of that style take the layer's colour.
bool GanttChart::setLayerLook(int layer, const LayerLook& look) {
    if (layer < 1 || layer > layerCount)
        return false;
    LayerLook& kept = layerLooks_[static_cast<std::size_t>(layer)];
    kept = look;
    kept.height = std::clamp(look.height, 0, 500);
    kept.offset = std::clamp(look.offset, -500, 500);
    DrawingStyle& style = *layerStyles_[static_cast<std::size_t>(layer)];
    drawing_->setStyleColour(style, kept.colour);
    drawing_->setLinkColourIndex(layer - 1, kept.colour);
    style.pattern = brushOfPattern(kept.pattern);
    // A height of 100 is 600 units before conversion to pixels. The offset counts in
    // two-hundredths of that height: offset 50 at height 100 gives 50 * 100 * 6 / 200 = 150 units,
    // a quarter of the bar.
    style.height = barPixels(kept.height * 6);
    style.offset = barPixels(kept.offset * kept.height * 6 / 200);
    return true;
}

// A number out of range gets the nearest entry. Entry 0 is not written by setLayerLook.
const GanttChart::LayerLook& GanttChart::layerLook(int layer) const {
    return layerLooks_[static_cast<std::size_t>(std::clamp(layer, 0, layerCount))];
}

// Only stores the texts. setPeriod checks them first and brings the axis up to date afterwards.
void GanttChart::setPeriodTexts(std::string_view start, std::string_view end) {
    periodStart_ = start;
    periodEnd_ = end;
}

} // namespace gantt

namespace gantt {

void GanttChart::setFitTextIntoBar(bool fits) {
    drawing_->setTextFitsBars(fits);
}

bool GanttChart::fitTextIntoBar() const {
    return drawing_->textFitsBars();
}

// The window comes last so that it finds the table width, header height and axis already set.
// Without a frame the chart works with no window.
void GanttChart::setUp(CMainFrame* frame) {
    measureTable();
    // Two unit rows and the row of the default calendar.
    headerHeight = 3 * rowPixels;
    numberTitle = MessageTexts::messageText("Nr.");
    nameTitle = MessageTexts::messageText("Ressource/Auftrag");
    applyZoom();
    if (frame)
        window_ = std::make_unique<ChartWindow>(*this, *frame);
}

void GanttChart::suspendUpdates() {
    // One suspension however often asked: DeleteAll and StartChart both suspend, and one
    // completion must resume.
    if (!suspended_)
        drawing_->suspendUpdates();
    suspended_ = true;
}

void GanttChart::resumeUpdates() {
    if (suspended_)
        drawing_->resumeUpdates();
    // A call with no suspension pending leaves the drawing's nested count alone, so it cannot end
    // a suspension made by someone else.
    suspended_ = false;
}

void GanttChart::redraw() const {
    if (window_)
        window_->refresh();
}

void GanttChart::measureTable() {
    // This is the width of the number and name columns in pixels; xOfDate adds it and dateAtX
    // takes it off again.
    leftEdge = (numberColumnWidth + nameColumnWidth) / widthUnitsPerPixel;
    if (window_)
        window_->updateScrollSizes();
}

// Leaves painting suspended; complete() resumes it. The selection is cleared first because it may
// point to a group or bar destroyed just below.
void GanttChart::deleteAll() {
    dialogs_->closeAll();
    suspendUpdates();
    selectionGroup = nullptr;
    markedCount = 0;
    groups_.clear();
    bars_.clear();
    // Each entry keeps its name and gets an empty calendar until StartChart empties the list.
    for (std::size_t i = 1; i < resources_.size(); ++i)
        resources_[i].calendar = std::make_unique<Calendar>(*drawing_);
    rows_.clear();
}

void GanttChart::resetLoadState() {
    // These two outlive a reset within a load; startTransmission clears them itself.
    const int itemLines = load.itemLines;
    const bool faultShown = load.optionFaultShown;
    load = LoadState{};
    load.itemLines = itemLines;
    load.optionFaultShown = faultShown;
    noModify = false;
    noChangeView = false;
    // The extremes start the wrong way round, so that complete() can tell when no date has
    // replaced them.
    earliestStart = latestDateTime;
    latestEnd = earliestDateTime;
}

void GanttChart::startTransmission() {
    resetLoadState();
    load.itemLines = 0;
    load.optionFaultShown = false;
    clearNameLists();
    suspendUpdates();
}

// Painting resumes only at the very end, so no half-finished state shows. Rows come first, then
// the period and the axis, and automatic grouping runs on the finished layout.
void GanttChart::complete() {
    updateRows();
    if (layoutState == 1)
        measureTable();
    // A date given in the load takes precedence over the extreme found, separately for start and
    // end.
    std::string start = load.startGiven ? load.fileStart : earliestStart;
    std::string end = load.endGiven ? load.fileEnd : latestEnd;
    // With no dates given or found, start is still latestDateTime and end earliestDateTime; the
    // reversed pair is replaced by the empty chart's period.
    if (compareDateTime(end, start) == 1) {
        start = earliestDateTime;
        end = emptyChartEnd;
    }
    setPeriod(start, end);
    applyZoom();
    noTimeScaleYet = false;
    layoutState = 2;
    if (load.autoGroup)
        ChartGroups(*this).groupAutomatically();
    if (window_)
        window_->completed(load.scrollGiven ? load.scrollPosition : periodStart());
    resumeUpdates();
}

// Nothing is stored until the checks have passed, so a refused call leaves the old period and axis
// in force. The start must read as a date because it becomes the axis origin.
bool GanttChart::setPeriod(std::string_view start, std::string_view end) {
    if (compareDateTime(start, latestDateTime) != 1 || compareDateTime(end, earliestDateTime) != -1)
        return false;
    if (!DrawingDates::toSeconds(start))
        return false;
    setPeriodTexts(start, end);
    applyAxis();
    if (window_)
        window_->updateScrollSizes();
    return true;
}

void GanttChart::applyAxis() {
    DrawingAxis axis;
    axis.originSeconds = DrawingDates::toSeconds(periodStart()).value_or(0);
    // zoom is the number of seconds in stepPixels pixels. Dividing as double keeps the fraction: a
    // zoom of 90 over 60 pixels would be 1.5 seconds per pixel, not 1.
    axis.secondsPerPixel = double(zoom) / stepPixels;
    axis.rowHeight = rowPixels;
    drawing_->setAxis(axis);
}

void GanttChart::setTimeMark(std::string_view text) {
    setTimeMarkDate(text.substr(0, 99));
    if (window_)
        window_->refresh();
}

namespace {

// Day, month and time of "%d.%d.%d;%d:%d:%d", the year dropped; empty when six numbers do not
// read.
std::string dayAndTimeOf(std::string_view text) {
    int f[6] = {};
    const std::string input(text.substr(0, 100));
    if (std::sscanf(input.c_str(), "%d.%d.%d;%d:%d:%d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]) !=
        6)
        return {};
    char out[64];
    std::snprintf(out, sizeof out, "%d.%d;%d:%d:%d;", f[0], f[1], f[3], f[4], f[5]);
    return out;
}

} // namespace

void GanttChart::setDaylightSavingStart(std::string_view text) {
    // A text that does not read leaves the earlier setting in place; there is no way to clear it
    // here.
    if (std::string day = dayAndTimeOf(text); !day.empty())
        daylightSavingStart_ = std::move(day);
}

void GanttChart::setDaylightSavingEnd(std::string_view text) {
    if (std::string day = dayAndTimeOf(text); !day.empty())
        daylightSavingEnd_ = std::move(day);
}

// Puts the year of the period's start into the stored day: "29.3;2:0:0;" in a period starting in
// 2001 becomes "29.3.2001;2:0:0;". The result therefore changes with the period, and a period that
// crosses into another year still gets the first year's date.
std::string GanttChart::daylightSavingIn(const std::string& dayAndTime) const {
    if (dayAndTime.empty())
        return {};
    int day = 0, month = 0, year = 0;
    // The year 1998 serves only when the period's start does not read.
    if (std::sscanf(periodStart().c_str(), "%d.%d.%d", &day, &month, &year) != 3)
        year = 1998;
    const std::size_t semicolon = dayAndTime.find(';');
    return dayAndTime.substr(0, semicolon) + "." + std::to_string(year) +
           dayAndTime.substr(semicolon);
}

std::string GanttChart::daylightSavingStart() const {
    return daylightSavingIn(daylightSavingStart_);
}

std::string GanttChart::daylightSavingEnd() const {
    return daylightSavingIn(daylightSavingEnd_);
}

void GanttChart::applyZoom() {
    // Clamping comes first, as both the time scale and the axis are derived from the clamped
    // value.
    zoom = TimeScale::clampZoom(zoom);
    timeScale_ = TimeScale::forZoom(zoom);
    applyAxis();
    if (window_)
        window_->updateScrollSizes();
}

int GanttChart::effectiveGridUnit() const {
    // The automatic unit is looked up at each call, so it follows the zoom, while a fixed unit
    // stays.
    return gridUnit == automaticUnit ? timeScale_.automaticGrid : gridUnit;
}

const GanttChart::Row* GanttChart::rowAt(int row) const {
    return row >= 1 && row <= rowCount() ? &rows_[static_cast<std::size_t>(row - 1)] : nullptr;
}

// Row n takes the name of order or resource n, depending on the view. A row beyond the end of that
// list has its number and a blank name.
void GanttChart::addRow() {
    const int number = rowCount() + 1;
    Row row{std::to_string(number), {}};
    if (view == ordersView) {
        if (const std::string* name = orderAt(number))
            row.name = *name;
    } else if (const ResourceEntry* entry = resourceAt(number)) {
        row.name = entry->name;
    }
    if (rows_.size() == rows_.capacity())
        rows_.reserve(rows_.capacity() + listStep);
    rows_.push_back(std::move(row));
}

// Adjusts only the number of rows and does not rename those that stay; restructure does that. With
// no rows at all it does nothing, so the first row has to come from addRow.
void GanttChart::updateRows() {
    if (rows_.empty())
        return;
    const int wanted = view == ordersView ? lastOrder() : lastResource();
    if (rowCount() > wanted)
        rows_.resize(static_cast<std::size_t>(std::max(wanted, 0)));
    while (rowCount() < wanted)
        addRow();
    if (window_)
        window_->updateScrollSizes();
}

void GanttChart::restructure() {
    // Only rows that have both a place in the table and an entry in the list are renamed here.
    // Surplus rows are dropped by updateRows, and rows it adds name themselves.
    const int relabelled = std::min(rowCount(), view == ordersView ? lastOrder() : lastResource());
    for (int r = 1; r <= relabelled; ++r)
        rows_[static_cast<std::size_t>(r - 1)].name =
            view == ordersView ? *orderAt(r) : resourceAt(r)->name;
    updateRows();
    // A bar's row is the index of its order or resource in the list the view shows, so a change of
    // view moves the bars.
    for (const std::unique_ptr<Bar>& bar : bars_)
        bar->setRow(view == ordersView ? findOrAddOrder(bar->orderNumber())
                                       : findOrAddResource(bar->resource(), true));
    if (window_)
        window_->restructured();
}

// An empty or unreadable date gives 0, which callers should take as no position.
int GanttChart::xOfDate(std::string_view text) const {
    if (text.empty())
        return 0;
    const std::optional<int> x = drawing_->xOfDate(text);
    return x ? leftEdge + *x : 0;
}

int GanttChart::rowAtY(int y) const {
    // Library row 1 is the time scale; chart rows start at library row 2.
    const int below = y - headerHeight;
    // The division rounds away from zero above the header's lower edge, so -1 already falls in the
    // row before. With 20-pixel rows and a header of 60, y 85 gives library row 3 and chart row 2,
    // while y 59 gives library row 1 and chart row 0.
    const int libraryRow =
        below >= 0 ? below / rowPixels + 2 : 1 - (-below + rowPixels - 1) / rowPixels + 1;
    // Chart rows end at 9999, one less than the library's last row; below that the answer is -1,
    // while the header gives 0.
    if (libraryRow > lastLibraryRow)
        return -1;
    return libraryRow <= 0 ? 0 : libraryRow - 1;
}

std::string GanttChart::dateAtX(int x) const {
    // There is no usable axis until complete() has run once.
    if (noTimeScaleYet)
        return {};
    const int end = xOfPeriodEnd();
    const auto onAxis = [&](int column) { return column > leftEdge && column <= end; };
    // The table's edge itself does not count as part of the axis, so a point exactly on it is read
    // one pixel further right, provided the period reaches that far.
    if (!onAxis(x) && x == leftEdge)
        ++x;
    if (!onAxis(x))
        return {};
    return drawing_->dateAtX(x - leftEdge);
}

} // namespace gantt
