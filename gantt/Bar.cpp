/*
 * Holds the data of one chart bar, keeps its label and graphic in step with it, and applies the
 * edits made in its dialog. The setters store a value and pass it on to the drawing where there is
 * one, so the same code serves bars without a graphic. Start and end exist as text and as seconds,
 * and the duration is a separate value that the compute methods bring into line. An edit runs from
 * the dialog's notice through a snapshot and the change itself to a check against the chart's
 * period, which keeps or undoes it. Bars above layer 0 are work measured by a calendar; the others
 * supply the non-working intervals.
 */
#include "gantt/Bar.h"

#include "gantt/CBarDialog.h"
#include "gantt/Calendar.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartDateFields.h"
#include "gantt/DialogNumbers.h"
#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <limits>

namespace gantt {

// What a rejected edit is rolled back to. The start and end in seconds are left out because
// setStart and setEnd derive them again from the texts.
struct Bar::Snapshot {
    std::string orderNumber;
    std::string operation;
    std::optional<std::string> partNumber;
    std::string resource;
    double lotSize;
    int row;
    int layer;
    std::string start;
    std::string end;
    unsigned duration;
};

namespace {

constexpr std::size_t maxDateBytes = 29;

} // namespace

Bar::Bar(GanttChart& chart, const Bar* source, bool withGraphic) : chart_(chart) {
    if (withGraphic) {
        graphic_ = chart.drawing().createBarObject();
        label_ = chart.drawing().createLabel();
    }
    // The label and graphic must exist by now: the setters used here also fill the label's fields
    // and the graphic's style. Row, group, links and duration are not taken from the source.
    if (source) {
        setStart(source->start_);
        setEnd(source->end_);
        resource_ = source->resource_;
        partNumber_ = source->partNumber_;
        orderNumber_ = source->orderNumber_;
        setOperation(source->operation_);
        setLayer(source->layer_);
        lotSize_ = source->lotSize_;
    }
    if (graphic_) {
        graphic_->label = label_;
        label_->textTemplate = "[$a]";
        graphic_->owner = this;
    }
}

// The dialog goes first, since its notice handler holds a pointer to this bar. The links are
// undone next, so that neither partner keeps a pointer to this bar, and the drawing objects go
// last.
Bar::~Bar() {
    closeItemDialog();
    if (predecessor_ || predecessorLink_)
        setPredecessor(nullptr, nullptr, 0);
    if (successor_)
        setSuccessor(nullptr, nullptr, 0);
    if (graphic_)
        chart_.drawing().deleteObject(graphic_);
    if (label_)
        chart_.drawing().deleteLabel(label_);
}

// A text that cannot be read as a date counts as second 0, though the text itself is kept. Input
// beyond 29 bytes is cut before it is stored and parsed.
void Bar::setStart(std::string_view text) {
    start_ = text.substr(0, maxDateBytes);
    if (label_)
        label_->fields[DrawingLabel::start] = start_;
    startSeconds_ = DrawingDates::toSeconds(start_).value_or(0);
}

void Bar::setEnd(std::string_view text) {
    end_ = text.substr(0, maxDateBytes);
    if (label_)
        label_->fields[DrawingLabel::end] = end_;
    endSeconds_ = DrawingDates::toSeconds(end_).value_or(0);
}

void Bar::setOperation(std::string_view text) {
    operation_ = text;
    if (label_)
        label_->fields[DrawingLabel::operation] = operation_;
}

void Bar::setResource(std::string_view text) {
    resource_ = text;
}

void Bar::setOrderNumber(std::string_view text) {
    orderNumber_ = text;
}

void Bar::setPartNumber(std::optional<std::string_view> text) {
    partNumber_ = text ? std::optional<std::string>(*text) : std::nullopt;
}

void Bar::setLotSize(double value) {
    lotSize_ = value < 0 ? 0 : value;
}

int Bar::setRow(int row) {
    const int old = row_;
    row_ = row;
    if (placed_)
        updatePosition();
    return old;
}

// The key is the negated layer, so layer 3 gets -3 and sorts below layer 1 with -1. Without a
// graphic only the number is stored.
int Bar::setLayer(int layer) {
    const int old = layer_;
    layer_ = layer;
    if (!graphic_)
        return old;
    graphic_->stackingKey = -layer;
    graphic_->style = chart_.layerStyle(layer);
    return old;
}

void Bar::updatePosition() {
    if (!graphic_)
        return;
    graphic_->row = row_;
    graphic_->placed = true;
}

// Expects an end that is not before the start, as the difference becomes unsigned.
// applyItemEditChecked rolls back an edit that breaks this.
void Bar::computePlainDuration() {
    duration_ = static_cast<unsigned>(endSeconds_ - startSeconds_);
}

void Bar::computeWorkingDuration() {
    if (layer_ == 0)
        return;
    duration_ = static_cast<unsigned>(calendar().workingTimeBetween(start_, end_));
}

void Bar::computeEndFromDuration() {
    if (layer_ == 0)
        return;
    setEnd(DrawingDates::toText(calendar().addWorkingTime(startSeconds_, duration_)));
}

// The first test demands exactly 1 while the others also take 0: a bar may touch the period's
// bounds, but one whose start equals its end is refused.
bool Bar::isWithinPeriod() const {
    return compareDateTime(start_, end_) == 1 &&
           compareDateTime(chart_.periodStart(), start_) >= 0 &&
           compareDateTime(end_, chart_.periodEnd()) >= 0;
}

// An object of another type clears the group just as null does, and both return false.
bool Bar::setGroup(Object* object) {
    group_ = object && object->typeCode() == groupType ? object : nullptr;
    return group_ != nullptr;
}

// Links both ends from either side. For a.setSuccessor(b), a's successor is set first;
// b.setPredecessor(a) then finds a already pointing at b and does not call back, which ends the
// mutual recursion. Returns the former successor.
Bar* Bar::setSuccessor(Bar* bar, DrawingLink* link, int style) {
    Bar* old = successor_;
    successor_ = bar;
    if (old && old != bar && old->predecessor_ == this)
        old->setPredecessor(nullptr, nullptr, 0);
    // Also for the same partner: its link object and style are the ones given now.
    if (bar)
        bar->setPredecessor(this, link, style);
    successorLink_ = link;
    successorLinkStyle_ = style;
    return old;
}

Bar* Bar::setPredecessor(Bar* bar, DrawingLink* link, int style) {
    // The link object belongs to the bar at its end.
    if (predecessorLink_ && predecessorLink_ != link)
        chart_.drawing().deleteLink(predecessorLink_);
    // Cleared before the partner is called: that call can come back into this method, which would
    // otherwise delete the same link a second time.
    predecessorLink_ = nullptr;
    Bar* old = predecessor_;
    predecessor_ = bar;
    if (old && old != bar && old->successor_ == this) {
        // The former partner drops its link pointer too, as the link object may just have been
        // deleted.
        old->successor_ = nullptr;
        old->successorLink_ = nullptr;
        old->successorLinkStyle_ = 0;
    }
    if (bar && bar->successor_ != this) {
        bar->setSuccessor(this, link, style);
    } else if (bar) {
        bar->successorLink_ = link;
        bar->successorLinkStyle_ = style;
    }
    predecessorLink_ = link;
    predecessorLinkStyle_ = style;
    return old;
}

namespace {

// The lot size scaled by the change of the duration; kept when there was no duration to scale.
double scaledLotSize(double lotSize, unsigned newDuration, unsigned oldDuration) {
    // A lot of 100 over 3600 s, shortened to 1800 s, becomes 50.
    return oldDuration == 0 ? lotSize : double(newDuration) * lotSize / double(oldDuration);
}

constexpr unsigned longestDuration = std::numeric_limits<unsigned>::max();

// Durations are unsigned seconds: a longer one is the longest there is, not a wrapped one.
unsigned clampedDuration(double seconds) {
    // Compared before the cast, because converting a double outside the range of unsigned is
    // undefined.
    return seconds >= double(longestDuration) ? longestDuration : static_cast<unsigned>(seconds);
}

} // namespace

// The user fixes one of end, duration and lot size, and the others follow from it. An invalid
// start leaves the former one in place. Nothing here checks the chart's period.
void Bar::applyItemEdit(const ItemEdit& edit) {
    const std::string start = joinDateTime(edit.startDate, edit.startTime);
    if (isValidDateTime(start))
        setStart(start);
    switch (edit.choice) {
    case ItemEdit::endChosen: {
        const std::string end = joinDateTime(edit.endDate, edit.endTime);
        if (isValidDateTime(end))
            setEnd(end);
        // Read before the compute methods overwrite it, since the lot size scales by new over old.
        const unsigned oldDuration = duration_;
        if (layer_ <= 0)
            computePlainDuration();
        else
            computeWorkingDuration();
        lotSize_ = scaledLotSize(lotSize_, duration_, oldDuration);
        break;
    }
    case ItemEdit::durationChosen: {
        const long long parsed = parseDuration(edit.durationDays, edit.durationTime);
        const unsigned newDuration =
            parsed <= 0 ? duration_ : clampedDuration(static_cast<double>(parsed));
        lotSize_ = scaledLotSize(lotSize_, newDuration, duration_);
        duration_ = newDuration;
        // This plain end is final for layers up to 0; for work the calendar's end replaces it,
        // skipping non-working time.
        setEnd(DrawingDates::toText(startSeconds_ + newDuration));
        if (layer_ > 0)
            computeEndFromDuration();
        break;
    }
    case ItemEdit::lotSizeChosen: {
        // "inf", "nan" and a number beyond double are read by "%lf" but are no lot size.
        const std::optional<double> typed = leadingNumber(edit.lotSize.substr(0, 100));
        if (typed && std::isfinite(*typed)) {
            // The duration grows in proportion: from 50 to 100 pieces, 3600 s become 7200 s. It
            // must be worked out before setLotSize replaces the old size. If either size is not
            // above 0, the duration stays.
            const double newLotSize = *typed;
            if (newLotSize > 0 && lotSize_ > 0)
                duration_ = clampedDuration(newLotSize / lotSize_ * double(duration_));
            setLotSize(newLotSize);
        }
        // Also runs when no number was typed, because the start may have moved.
        computeEndFromDuration();
        break;
    }
    }
    if (layer_ > 0) {
        setOperation(edit.operation);
        // List positions count from 0 and work layers from 1; fillItemDialog does the reverse.
        setLayer(edit.layerPosition + 1);
    }
}

void Bar::replaceNonWorkingInterval() {
    GanttChart::ResourceEntry* entry = chart_.resourceAt(chart_.findOrAddResource(resource_, true));
    if (!entry || !entry->calendar)
        return;
    // The bar's former interval has to go first, or the calendar would count both the old and the
    // new time as non-working.
    if (nonWorkingInterval_)
        entry->calendar->removeInterval(nonWorkingInterval_);
    nonWorkingInterval_ = entry->calendar->addInterval(start_, end_);
}

// The edit is carried out on the bar and judged afterwards, as the end to be checked may only come
// out of the calendar.
bool Bar::applyItemEditChecked(const ItemEdit& edit) {
    takeSnapshot();
    applyItemEdit(edit);
    const bool accepted = isWithinPeriod();
    // The calendar takes only an accepted interval: the snapshot does not hold it.
    if (!accepted)
        restoreSnapshot();
    else if (layer_ <= 0)
        replaceNonWorkingInterval();
    updatePosition();
    // New non-working time moves the ends of the work measured against it.
    if (layer_ == 0)
        chart_.recomputeWorkingEnds();
    return accepted;
}

void Bar::openItemDialog() {
    if (itemDialog_)
        return;
    itemDialog_ = new CBarDialog;
    itemDialog_->setNoticeHandler([this](int code) { onItemDialogNotice(code); });
    if (layer_ <= 0)
        itemDialog_->hideWorkFields();
    fillItemDialog();
    itemDialog_->operation()->selectAll();
    itemDialog_->show();
}

void Bar::closeItemDialog() {
    if (itemDialog_)
        itemDialog_->dismiss();
    // With the pointer cleared, late notices are ignored and openItemDialog can create a new
    // dialog.
    itemDialog_ = nullptr;
}

void Bar::onItemDialogNotice(int code) {
    if (!itemDialog_)
        return;
    if (code == ModelessDialog::cancelNotice || code == ModelessDialog::closedAfterOk) {
        closeItemDialog();
        return;
    }
    if (code != ModelessDialog::applyNotice)
        return;
    applyItemEditChecked(itemDialog_->edit());
    // Filled again even after a rejected edit, so the fields show the restored values and the
    // derived ones.
    fillItemDialog();
    if (chart_.plausibilityAutomatic)
        ChartCommands(chart_).checkPlausibility();
    chart_.redraw();
}

void Bar::fillItemDialog() {
    if (!itemDialog_)
        return;
    CBarDialog& dialog = *itemDialog_;
    const auto shown = [](const std::string& text) { return QString::fromStdString(text); };
    const QString unknown = shown(MessageTexts::messageText("unbekannt"));
    // Layer 0 gives index -1, which leaves the list without a selection.
    dialog.layerList()->setCurrentIndex(layer_ - 1);
    dialog.start().show(start_);
    dialog.end().show(end_);
    const DurationFields duration = durationText(duration_);
    dialog.duration().days->setText(shown(duration.days));
    dialog.duration().time->setText(shown(duration.time));
    dialog.lotSize()->setText(QString::fromStdString(fixedDecimals(lotSize_)));
    // Without a lot size above 0 there is no ratio to scale the duration by.
    dialog.lotSizeChoice()->setEnabled(lotSize_ > 0);
    dialog.resource()->setText(shown(resource_));
    dialog.operation()->setText(shown(operation_));
    dialog.partNumber()->setText(partNumber_ ? shown(*partNumber_) : unknown);
    dialog.orderNumber()->setText(orderNumber_.empty() ? unknown : shown(orderNumber_));
}

void Bar::takeSnapshot() {
    snapshot_ =
        std::make_unique<Snapshot>(Snapshot{orderNumber_, operation_, partNumber_, resource_,
                                            lotSize_, row_, layer_, start_, end_, duration_});
}

// Values shown in the drawing go back through their setters, so that label, style and seconds
// follow; the rest are assigned directly.
void Bar::restoreSnapshot() {
    if (!snapshot_)
        return;
    const Snapshot& s = *snapshot_;
    orderNumber_ = s.orderNumber;
    setOperation(s.operation);
    partNumber_ = s.partNumber;
    resource_ = s.resource;
    lotSize_ = s.lotSize;
    row_ = s.row;
    setLayer(s.layer);
    duration_ = s.duration;
    setStart(s.start);
    setEnd(s.end);
    updatePosition();
}

// A resource's own calendar counts only once it holds an interval; until then the chart's default
// applies.
Calendar& Bar::calendar() const {
    GanttChart::ResourceEntry* entry = chart_.resourceAt(chart_.findOrAddResource(resource_, true));
    if (entry && entry->calendar && entry->calendar->hasIntervals())
        return *entry->calendar;
    return chart_.defaultCalendar();
}

} // namespace gantt
