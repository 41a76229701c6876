/*
 * Turns a trigger's times and values into window coordinates and keeps the visible part of the
 * time axis in step with the window, the scroll bar and the time unit. The steps build on one
 * another: the value axis gives the margin, margin and width give the visible units, and these
 * give the scroll bar's range. Painting reads that state and leaves it unchanged.
 */
#include "KorvantCore/infoflow/TriggerEditor.h"

#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerGraph.h"
#include "KorvantCore/infoflow/TriggerXAxis.h"
#include "KorvantCore/infoflow/TriggerYAxis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The scroll bar counts at most this many units; positions beyond fold back.
constexpr std::int32_t scrollFold = 32000;

// Held by pointer, so that an editor handed out by show or find keeps its address when the vector
// grows.
std::vector<std::unique_ptr<TriggerEditor>>& openTriggerEditors() {
    static std::vector<std::unique_ptr<TriggerEditor>> editors;
    return editors;
}

} // namespace

TriggerEditor::Window::~Window() = default;

TriggerEditor::TriggerEditor(Trigger& trigger, Window& window)
    : trigger_(trigger), window_(&window), timeAxis_(TriggerXAxis::make(trigger.timeUnit())),
      graph_(std::make_unique<TriggerGraph>(*this)) {}

TriggerEditor::~TriggerEditor() {
    trigger_.unwatchValueTable();
}

TriggerEditor& TriggerEditor::show(Trigger& trigger, Window& window) {
    TriggerEditor* editor = find(trigger);
    if (!editor) {
        openTriggerEditors().push_back(
            std::unique_ptr<TriggerEditor>(new TriggerEditor(trigger, window)));
        editor = openTriggerEditors().back().get();
        // Watched once, when the editor is made, to match the one unwatchValueTable in the
        // destructor.
        trigger.watchValueTable();
    }
    editor->window_ = &window;
    editor->redrawAll();
    return *editor;
}

TriggerEditor* TriggerEditor::find(const Trigger& trigger) {
    for (const std::unique_ptr<TriggerEditor>& editor : openTriggerEditors())
        if (&editor->trigger_ == &trigger)
            return editor.get();
    return nullptr;
}

void TriggerEditor::close(const Trigger& trigger) {
    std::erase_if(openTriggerEditors(), [&trigger](const std::unique_ptr<TriggerEditor>& editor) {
        return &editor->trigger_ == &trigger;
    });
}

void TriggerEditor::useFont(DeviceContext& dc) {
    dc.setFont("Tahoma", 8);
}

// With margin 40, first unit 10 and 20 pixels per unit, unit 12.5 lies at 40 + 2.5 * 20 = 90.
int TriggerEditor::xOfUnit(double unit) const {
    return margin_ +
           static_cast<int>(std::lround((unit - firstUnit_) * timeAxis_->pixelsPerUnit()));
}

void TriggerEditor::buildValueAxis() {
    valueAxis_ = TriggerYAxis::make(*this);
    margin_ = valueAxis_ ? valueAxis_->axisWidth() : 0;
}

void TriggerEditor::redrawAll() {
    if (!window_->isVisible())
        return;
    const DeviceContext::Size size = window_->clientSize();
    width_ = size.width;
    height_ = size.height;
    buildValueAxis();
    firstUnit_ = 0;
    computeVisibleRange();
    setScrollBar();
    window_->repaint(0, 0, width_, height_);
}

void TriggerEditor::computeVisibleRange() {
    const int span = std::max(0, width_ - margin_);
    const int perUnit = timeAxis_->pixelsPerUnit();
    // A unit cut off at the right edge counts as visible: 250 pixels at 20 per unit give 12 + 1 =
    // 13 units.
    lastUnit_ = firstUnit_ + span / perUnit + (span % perUnit != 0 ? 1 : 0);
}

void TriggerEditor::setScrollBar() {
    const std::int32_t page = lastUnit_ - firstUnit_ - 1;
    // First unit 32005 folds to position 5. From the fold on, the minimum goes below 0 (to -12
    // with 13 units visible), which leaves room to move back from position 0.
    const int position = firstUnit_ % scrollFold;
    lastScrollPosition_ = position;
    const int minimum = firstUnit_ >= scrollFold ? firstUnit_ - lastUnit_ + 1 : 0;
    window_->setScrollBar(minimum, lastUnit_ - firstUnit_ + scrollFold - 1, page, position);
}

void TriggerEditor::scroll(int position) {
    // Positions are folded, so the move is taken as a difference: from unit 32005 at position 5,
    // position 8 leads to unit 32008.
    firstUnit_ = std::max(0, firstUnit_ + position - lastScrollPosition_);
    computeVisibleRange();
    setScrollBar();
    window_->repaint(margin_, 0, width_, height_ - timeBand);
}

void TriggerEditor::changeTimeUnit(int unit) {
    // Read before the trigger takes the new unit, as the conversion needs both: 90 units of 1
    // second become 1 unit of 60 seconds, the fraction cut.
    const double before = Trigger::secondsPerUnit(trigger_.timeUnit());
    trigger_.setTimeUnit(unit);
    timeAxis_ = TriggerXAxis::make(unit);
    firstUnit_ = static_cast<std::int32_t>(firstUnit_ * before / Trigger::secondsPerUnit(unit));
    computeVisibleRange();
    setScrollBar();
    window_->repaint(0, 0, width_, height_);
}

void TriggerEditor::valueChanged(const TransientObject* removed, const TransientObject* added) {
    if (!valueAxis_)
        return;
    if (removed)
        valueAxis_->removeValue(*removed);
    if (added)
        valueAxis_->addValue(*added);
    // The axis may have changed its width, and with the margin the number of units that fit beside
    // it changes too.
    margin_ = valueAxis_->axisWidth();
    computeVisibleRange();
    window_->repaint(0, 0, width_, height_);
}

void TriggerEditor::valuesChanged() {
    buildValueAxis();
    computeVisibleRange();
    setScrollBar();
    window_->repaint(0, 0, width_, height_);
}

void TriggerEditor::paint(DeviceContext& dc, int left, int top, int right, int bottom) {
    dc.fillRect(left, top, right, bottom, white);
    // Without a value axis the rectangle stays white; the time axis is left out as well.
    if (!valueAxis_)
        return;
    useFont(dc);
    if (left < margin_)
        valueAxis_->draw(dc);
    if (bottom > height_ - timeBand)
        timeAxis_->draw(dc, *this, left, right);
    graph_->draw(dc);
}
