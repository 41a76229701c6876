// The chart's data collection: its channels and buffers, the sampling events, the plotter's
// samples and the histogram's classes.
#include "KorvantCore/attributes/InputChannel.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Lies below the clock times a run reaches, so the first sample after a reset passes the test time
// > scrollTime_ in samplePlotter and reckons the scroll limit afresh.
constexpr double notScrolled = -1e300;
// The longest channel text taken from a cell that is no text.
constexpr std::size_t maxChannelText = 8000;

// Times and dates are left out: sampleOf stores their numbers unchanged, although unitColumnType
// still gives them a column type of their own.
bool isUnitKind(std::uint8_t kind) {
    return kind == TransientObject::kindLength || kind == TransientObject::kindWeight ||
           kind == TransientObject::kindSpeed || kind == TransientObject::kindAcceleration;
}

// The factor that turns a value of the unit kind into the user's unit.
double plottingFactor(std::uint8_t kind) {
    // A factor of 0 counts as no conversion, since its reciprocal would be infinite.
    const double factor = TransientObject::displayUnitFactor(kind);
    return factor == 0 ? 1 : 1 / factor;
}

// The column type of a channel's values in a table; ldtReal for a kind without a unit.
std::uint8_t unitColumnType(std::uint8_t kind) {
    switch (kind) {
    case TransientObject::kindLength:
        return ldtLength;
    case TransientObject::kindWeight:
        return ldtWeight;
    case TransientObject::kindSpeed:
        return ldtSpeed;
    case TransientObject::kindTime:
        return ldtTime;
    case TransientObject::kindAcceleration:
        return ldtAcceleration;
    case TransientObject::kindDate:
        return ldtDate;
    case TransientObject::kindDateTime:
        return ldtDateTime;
    default:
        return ldtReal;
    }
}

void setRealCell(Table& table, std::int32_t column, std::int32_t row, double value) {
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, value);
    table.setCellConverted(column, row, cell);
}

void setTextCell(Table& table, std::int32_t column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    table.setCell(column, row, cell, false);
}

std::string printedBound(const char* prefix, double bound) {
    char text[40];
    // Fifteen digits keep a bound such as 0.1 from printing with rounding noise; the text needs at
    // most 22 characters besides the prefix.
    std::snprintf(text, sizeof text, "%s%.15g", prefix, bound);
    return text;
}

} // namespace

double NwChart::now() const {
    const EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

// Empty vectors make hasPlotterBuffers and hasHistogramBuffers answer false, and that is how the
// sampling methods learn that there is nothing to write to.
void NwChart::freeBuffers() {
    sampleTimes_ = {};
    plotValues_ = {};
    classTimes_ = {};
    classIndex_ = {};
}

std::string NwChart::channelText(std::int32_t column, std::int32_t row) const {
    TransientObject cell;
    inputChannels_->getCell(column, row, cell);
    // Text is returned directly and so is not cut to the local buffer's length; a null string
    // becomes an empty expression.
    if (cell.getKind() == TransientObject::kindString)
        return cell.getString() ? cell.getString() : "";
    char text[maxChannelText + 1];
    cell.printOn(text, sizeof text);
    return text;
}

// Replaces the channels by new ones made from the table's cells. The collected values survive if
// the number of channels stays the same; otherwise resizeBuffers keeps those of the channels that
// still exist.
void NwChart::rebuildChannels(bool report) {
    // Cleared before the work, so that a subjectChanged notice arriving meanwhile marks the
    // channels as outdated again.
    displayFlags_ &= ~channelsOutdated;
    // Buffers read from a file stand for as many channels as they were saved with.
    const std::int32_t oldCount = channels_.empty() && loadedChannelCount_ > 0
                                      ? loadedChannelCount_
                                      : static_cast<std::int32_t>(channels_.size());
    loadedChannelCount_ = 0;
    const bool hadBuffer = !plotValues_.empty() || !classTimes_.empty();
    while (!channels_.empty())
        channels_.pop_back();
    tableChannel_.reset();
    unwatchDataList();
    NwObj* context = getLocation() ? getLocation() : NwObjFolder::rootFolder();
    if ((displayFlags_ & useInputChannels) && inputChannels_) {
        const std::int32_t rows = inputChannels_->lastUsedRow();
        const std::int32_t columns = inputChannels_->lastUsedColumn();
        channels_.reserve(static_cast<std::size_t>(rows) * columns);
        // A histogram must hear of each change whatever its sample mode, because the time passed
        // is credited to the class held until then.
        const bool watched = sampleMode_ == onChange || category_ == histogram;
        bool failed = false;
        // Channels are numbered down the columns: with 3 rows, column 2 row 1 is channel 3. Every
        // cell gets a channel, even an empty one, so putValuesIntoTable can reckon the number from
        // the cell.
        for (std::int32_t column = 1; column <= columns; ++column)
            for (std::int32_t row = 1; row <= rows; ++row) {
                auto channel = std::make_unique<PrimitiveInputChannel>(this, context);
                const std::string text = channelText(column, row);
                if (!channel->setExpression(text.c_str(), !watched)) {
                    // The expression is set again without watching, so the channel keeps its place
                    // in the numbering and can still be read. One message after the loop covers
                    // all such cells.
                    channel->setExpression(text.c_str(), true);
                    failed = true;
                }
                channels_.push_back(std::move(channel));
            }
        ListEditor::refreshEditorsOf(*inputChannels_);
        if (failed && report)
            ResMessage::loadUtf8With1(notWatchableMessage, MsgArg::fromString(getName()))
                .showErrorUtf8();
    } else if (sampleMode_ == onChange && dataTable_) {
        // Without input channels, sampling on change depends on the data table alone: a linked
        // list is watched directly, while a two-dimensional list or time sequence is watched
        // through an expression on its path.
        if (List* list = dataTable_->linkedList())
            watchDataList(*list);
        NwObj* table = dataTable_->resolveObject(context);
        if (table &&
            (table->isKindOf(NwList2D::Class()) || table->isKindOf(NwTimeSequence::Class()))) {
            std::string text = dataTable_->getPath().value_or("");
            if (text.starts_with('*'))
                text.erase(0, 1);
            tableChannel_ = std::make_unique<InputChannel>(this, context);
            if (!tableChannel_->setExpression((text + ".changed").c_str(), false))
                tableChannel_.reset();
        }
    }
    const auto count = static_cast<std::int32_t>(channels_.size());
    // Also holds for buffers read from a file, whose saved channel count stands in for the old
    // one; without this return they would be resized and partly reset.
    if (count == oldCount && hadBuffer)
        return;
    // An old count of 0 makes every channel count as new, which resets all values and the start
    // time as well.
    resizeBuffers(hadBuffer ? oldCount : 0, hadBuffer);
}

// Goes down the derivation tree only through charts that use the channels without a table of their
// own. A chart with its own table ends the descent, so what is derived from it is not visited from
// here.
void NwChart::rebuildDerivedChannels() {
    rebuildChannels(true);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwChart*>(derivativeAt(i));
            derived && (derived->displayFlags_ & useInputChannels) &&
            !(derived->ownFlags_ & ownChannelTable))
            derived->rebuildDerivedChannels();
}

void NwChart::resizeBuffers(std::int32_t oldCount, bool hadBuffer) {
    const auto count = static_cast<std::size_t>(channels_.size());
    if (count == 0) {
        freeBuffers();
        return;
    }
    if (category_ == plotter) {
        const auto length = static_cast<std::size_t>(numValues_);
        // Each channel owns one run of numValues_ floats, so a changed channel count moves
        // nothing: going from 2 to 3 channels with 100 values keeps entries 0 to 199 and resets
        // 200 to 299.
        plotValues_.resize(count * length);
        sampleTimes_.resize(length);
        resetPlotterValues(hadBuffer ? oldCount : 0);
    } else if (category_ == histogram) {
        // Two open classes are added: class 0 for values below firstInterval_ and class
        // numClasses_ + 1 for those beyond the last bound.
        const auto classes = static_cast<std::size_t>(numClasses_) + 2;
        std::vector<std::int32_t> classIndex(count, 0);
        std::vector<double> classTimes(count * classes, 0);
        if (hadBuffer) {
            // Class-major: the old rows are as long as the old channel count.
            const std::size_t kept = std::min(count, static_cast<std::size_t>(oldCount));
            const std::size_t oldClasses = classTimes_.size() / std::max<std::size_t>(oldCount, 1);
            // Each entry must move, because the row length is the channel count: going from 2 to 3
            // channels, class 1 of channel 0 moves from entry 2 to entry 3.
            for (std::size_t k = 0; k < std::min(classes, oldClasses); ++k)
                for (std::size_t i = 0; i < kept; ++i)
                    classTimes[i + count * k] = classTimes_[i + oldCount * k];
            std::copy_n(classIndex_.begin(), std::min(kept, classIndex_.size()),
                        classIndex.begin());
        }
        classIndex_ = std::move(classIndex);
        classTimes_ = std::move(classTimes);
        resetHistogramValues(hadBuffer ? oldCount : 0);
    }
}

// Sampling events

void NwChart::scheduleSampling() {
    EventCtl* controller = getEventCtl();
    if (!controller || !controller->isInitialized())
        return;
    // Removed first in every case, so that repeated calls do not enter the chart twice and a chart
    // that left this mode is no longer sampled after each event.
    controller->removeFromRecList(this);
    // Plotters and histograms go on collecting with their window closed; other categories are
    // sampled only while there is a window.
    if (collectData_ && sampleMode_ != onChange &&
        (window_ || category_ == plotter || category_ == histogram)) {
        if (sampleMode_ == atIntervals) {
            // An event already pending is kept, since a second one would double the sampling.
            if (!controller->eventList().findEvent(this, sampleEventType))
                controller->insertEvent((new EventRecord)->init(0, sampleEventType, *this, this));
            return;
        }
        if (sampleMode_ == afterEveryEvent) {
            controller->addToRecList((new EventRecord)->init(0, sampleEventType, *this, this));
            return;
        }
    }
    controller->cancelEventsOfType(this, sampleEventType);
}

void NwChart::NotifyObserver(std::uint64_t id, SubjectMessage message,
                             const ZYQ_TableString* name) {
    if (message == ObserverList::subjectChanged) {
        // Only noted here; resetValues rebuilds the channels when it finds the flag set.
        displayFlags_ |= channelsOutdated;
        return;
    }
    if (message != ObserverList::valueChanged) {
        NwIcon::NotifyObserver(id, message, name);
        return;
    }
    const EventCtl* controller = getEventCtl();
    const bool resetting = controller && controller->hasFlag(EventCtl::flagResetting);
    // The check for 0 keeps a key of 0 from matching a notice that carries no id.
    if (id != 0 && id == channelListObserverKey_) {
        if (resetting)
            displayFlags_ |= channelsOutdated;
        else
            rebuildDerivedChannels();
        return;
    }
    // Values changing during a reset are not samples of the run, so they are ignored.
    if (collectData_ && !resetting) {
        if (category_ == histogram)
            sampleHistogram();
        else if (category_ == plotter)
            samplePlotter();
    }
    if (window_ && sampleMode_ == onChange)
        queueRedraw();
}

// The plotter

float NwChart::sampleOf(std::int32_t channel) {
    const TransientObject& value = channels_[channel]->channelValue();
    const std::uint8_t kind = value.getKind();
    if (kind != TransientObject::kindTime && kind <= TransientObject::kindBoolean &&
        kind != TransientObject::kindTimeSequence)
        displayFlags_ &= ~plottingTimes;
    switch (kind) {
    case TransientObject::kindInteger:
        return static_cast<float>(value.getInteger());
    case TransientObject::kindBoolean:
        return value.getBoolean() ? 1.0F : 0.0F;
    case TransientObject::kindReal:
    case TransientObject::kindTime:
    case TransientObject::kindMagnitude:
    case TransientObject::kindDate:
    case TransientObject::kindDateTime:
        return static_cast<float>(value.getNumber());
    default:
        // Stored in the user's unit: with a display factor of 0.01 a value of 2 is kept as 200,
        // and putPlotterValues multiplies it by 0.01 again.
        if (isUnitKind(kind))
            return static_cast<float>(value.getNumber() * plottingFactor(kind));
        // Anything without a number becomes the null value, which putPlotterValues leaves out of
        // the table.
        return nullValue_;
    }
}

// Drops the oldest sample of every channel. The last slot is not filled, so the caller must write
// its time and values. The buffers must fit numValues_, or the row iterator would step past the
// end.
void NwChart::shiftSamples() {
    std::shift_left(sampleTimes_.begin(), sampleTimes_.end(), 1);
    const auto length = static_cast<std::ptrdiff_t>(numValues_);
    for (auto row = plotValues_.begin(); row != plotValues_.end(); row += length)
        std::shift_left(row, row + length, 1);
}

// Decides from the three newest stored samples whether the last slot may be overwritten (shift
// false) or the buffer must move on. It therefore needs at least three values per channel, and
// must run before the new sample is written.
void NwChart::compressRepeats(bool& shift) {
    const std::int32_t n = numValues_;
    const double last = sampleTimes_[n - 1];
    const auto sample = [this, n](std::size_t channel, std::int32_t back) {
        return plotValues_[channel * n + n - 1 - back];
    };
    const std::size_t count = channels_.size();
    bool allRepeat = true;
    for (std::size_t i = 0; i < count && allRepeat; ++i)
        allRepeat = sample(i, 0) == sample(i, 1) && sample(i, 1) == sample(i, 2);
    if (allRepeat) {
        // A run of equal values keeps its first and last point.
        sampleTimes_[n - 2] = last;
        shift = false;
        return;
    }
    // Times never decrease within the buffer, so if the third newest equals the last, the one
    // between does too.
    if (sampleTimes_[n - 3] != last) {
        shift = true;
        return;
    }
    // Several samples at one instant keep only the extremes.
    bool keepMiddle = false;
    for (std::size_t i = 0; i < count && !keepMiddle; ++i) {
        const float newest = sample(i, 0);
        const float middle = sample(i, 1);
        const float oldest = sample(i, 2);
        // With values 2, 7, 4 the middle one is an extreme and stays. With 2, 4, 7 it is dropped
        // for chart types below 14, while the others keep any middle value that differs from both
        // neighbours.
        keepMiddle = chartType_ < 14 ? (middle < newest && middle < oldest) ||
                                           (middle > newest && middle > oldest)
                                     : middle != newest && middle != oldest;
    }
    if (keepMiddle) {
        shift = true;
        return;
    }
    // The newest values move over the middle ones, so that the last slot can take the new sample
    // without losing them.
    for (std::size_t i = 0; i < count; ++i)
        plotValues_[i * n + n - 2] = sample(i, 0);
    sampleTimes_[n - 2] = last;
    shift = false;
}

// Makes room for a sample, stamps its time, moves the scroll limit on and reads the channels last.
// Whether room is made by shifting or by overwriting the last slot decides how long the buffer
// reaches back.
void NwChart::samplePlotter() {
    const std::int32_t n = numValues_;
    const double time = now();
    bool shift = true;
    const bool buffered = hasPlotterBuffers();
    if (buffered) {
        const double last = sampleTimes_[n - 1];
        if (sampleMode_ == atIntervals)
            shift = time != last;
        else
            compressRepeats(shift);
        // A step curve first gets the old values repeated at the new time, so that it runs level
        // and then jumps: after 5 at time 1, a new 8 at time 4 gives the points (1, 5), (4, 5) and
        // (4, 8).
        if ((displayFlags_ & stepCurve) && time != last) {
            if (shift)
                shiftSamples();
            sampleTimes_[n - 1] = time;
            bool corner = false;
            for (std::size_t i = 0; i < channels_.size(); ++i) {
                plotValues_[i * n + n - 1] = plotValues_[i * n + n - 2];
                corner = corner || plotValues_[i * n + n - 2] != plotValues_[i * n + n - 3];
            }
            // If the level piece merely continues an earlier one, its end point is moved to the
            // new time instead, and the repeated sample is overwritten. This saves a slot for each
            // unchanged step.
            if (!corner)
                sampleTimes_[n - 2] = sampleTimes_[n - 1];
            shift = corner;
        }
        if (shift)
            shiftSamples();
        // An overwritten last sample takes the new time too, so that the curve ends now.
        sampleTimes_[n - 1] = time;
    }
    if (time > scrollTime_) {
        // The smallest viewInterval + k x step not below now, reckoned at once: a long run
        // would take as many additions as steps.
        const double step = feedRate_ * viewInterval_ / 120;
        // A step of 0 would divide by zero, and one that is not finite would spoil the scroll
        // time.
        if (step > 0 && std::isfinite(step)) {
            // With a view interval of 120 and a step of 30, time 200 gives ceil(80 / 30) = 3 steps
            // and a limit of 210. Times up to 120 give no steps and the limit 120.
            const double steps = std::max(std::ceil((time - viewInterval_) / step), 0.0);
            scrollTime_ = viewInterval_ + steps * step;
            propertiesChanged_ = true;
        }
    }
    // The scroll limit moves on even when there are no buffers to store a sample in.
    if (!buffered)
        return;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        plotValues_[i * n + n - 1] = sampleOf(static_cast<std::int32_t>(i));
}

// Resets the channels from firstChannel on. The times are shared by all channels, so they and the
// scroll limit are reset only when every channel is.
void NwChart::resetPlotterValues(std::int32_t firstChannel) {
    displayFlags_ |= plottingTimes;
    if (firstChannel == 0 && !sampleTimes_.empty()) {
        scrollTime_ = notScrolled;
        std::fill(sampleTimes_.begin(), sampleTimes_.end(), now());
    }
    const auto first = static_cast<std::size_t>(firstChannel) * numValues_;
    // After the number of channels has shrunk, the start may lie at or beyond the end, and nothing
    // is left to fill.
    if (first < plotValues_.size())
        std::fill(plotValues_.begin() + static_cast<std::ptrdiff_t>(first), plotValues_.end(),
                  nullValue_);
}

void NwChart::setNumValues(std::int32_t count) {
    count = std::clamp(count, minNumValues, maxNumValues);
    const std::int32_t old = numValues_;
    // While a file is loading only the number is set, and the buffers are left alone.
    if (category_ == plotter && !ObjectFile::loadingObjectFile() && hasPlotterBuffers() &&
        count != old) {
        const std::size_t channels = channels_.size();
        std::vector<double> times(static_cast<std::size_t>(count), 0);
        std::vector<float> values(channels * count, nullValue_);
        // The newest samples are kept at the end of each row: from 5 to 3 values the two oldest
        // go, from 3 to 5 two null samples come in front.
        const std::int32_t kept = std::min(count, old);
        std::copy(sampleTimes_.end() - kept, sampleTimes_.end(), times.end() - kept);
        for (std::size_t i = 0; i < channels; ++i) {
            const auto from = plotValues_.begin() + static_cast<std::ptrdiff_t>((i + 1) * old);
            std::copy(from - kept, from,
                      values.begin() + static_cast<std::ptrdiff_t>((i + 1) * count - kept));
        }
        sampleTimes_ = std::move(times);
        plotValues_ = std::move(values);
    }
    // Assigned last, because hasPlotterBuffers compares the buffer sizes with the old number.
    numValues_ = count;
}

// The histogram

double NwChart::classValueOf(std::int32_t channel) {
    const TransientObject& value = channels_[channel]->channelValue();
    const std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger)
        return value.getInteger();
    return kind <= TransientObject::kindDateTime ? value.getNumber() : 0;
}

void NwChart::growClasses(std::int32_t classes) {
    const std::size_t count = channels_.size();
    // Class-major: the new classes are appended behind the old ones.
    classTimes_.resize(count * (static_cast<std::size_t>(classes) + 2), 0);
    numClasses_ = classes;
}

// Guards the indexing of both buffers; it fails as soon as numClasses_ or the channel count
// changes without them.
bool NwChart::hasHistogramBuffers() const {
    return !classIndex_.empty() && classIndex_.size() == channels_.size() &&
           classTimes_.size() == channels_.size() * (static_cast<std::size_t>(numClasses_) + 2);
}

bool NwChart::hasPlotterBuffers() const {
    return !sampleTimes_.empty() && sampleTimes_.size() == static_cast<std::size_t>(numValues_) &&
           plotValues_.size() == channels_.size() * sampleTimes_.size();
}

// Finds the class a channel's value falls into now, without crediting any time. With a first
// interval of 10 and a width of 5, 17 gives class 2, 10 gives class 1 and 9.9 gives class 0.
void NwChart::classifyChannel(std::int32_t channel) {
    if (!hasHistogramBuffers())
        return;
    const double x = classValueOf(channel);
    double k = std::floor((x - firstInterval_) / classWidth_) + 1;
    // Written as a negation so that a NaN, for which every comparison is false, also lands in
    // class 0.
    if (!(k >= 0))
        k = 0;
    // Limited while still a double, because converting a number too large for the integer would be
    // undefined.
    auto index = k > maxClasses + 1 ? maxClasses + 1 : static_cast<std::int32_t>(k);
    if (index > numClasses_) {
        // With a fixed number of intervals, or at the largest number of classes, the value goes
        // into the upper open class. Otherwise classes are added until one holds it.
        if (numIntervals_ > 0 || numClasses_ > maxClasses - 1)
            index = numClasses_ + 1;
        else
            growClasses(std::min(index, maxClasses));
    }
    classIndex_[channel] = index;
}

void NwChart::sampleHistogram() {
    if (!getEventCtl() || !hasHistogramBuffers())
        return;
    const double time = now();
    const double passed = time - scrollTime_;
    scrollTime_ = time;
    const std::size_t count = channels_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The time passed belongs to the class held so far, so it is credited before the channel
        // is classified again: class 2 since time 10 and a change at 14 add 4 to class 2. The
        // entry is reckoned anew each time because classifying may enlarge the buffer.
        classTimes_[i + count * static_cast<std::size_t>(classIndex_[i])] += passed;
        classifyChannel(static_cast<std::int32_t>(i));
    }
}

void NwChart::resetHistogramValues(std::int32_t firstChannel) {
    const std::size_t count = hasHistogramBuffers() ? channels_.size() : 0;
    // Classified before clearing, since that may add classes; the inner loop then runs over the
    // enlarged number.
    for (std::size_t i = count; i-- > static_cast<std::size_t>(firstChannel);) {
        classifyChannel(static_cast<std::int32_t>(i));
        for (std::size_t k = 0; k < static_cast<std::size_t>(numClasses_) + 2; ++k)
            classTimes_[i + count * k] = 0;
    }
    // For a histogram scrollTime_ is the moment up to which time has been credited. It and the
    // start stay as they are when older channels keep their times.
    if (firstChannel == 0) {
        scrollTime_ = now();
        histogramStart_ = scrollTime_;
    }
}

// Pausing and resetting

void NwChart::setCollectData(bool on) {
    if (on == collectData_)
        return;
    collectData_ = on;
    scheduleSampling();
    const double time = now();
    if (category_ == histogram && hasHistogramBuffers()) {
        const double passed = time - scrollTime_;
        // The pause is taken out of the span: begun at 0, stopped at 10 and resumed at 25, the
        // start moves to 15, so at time 30 the span is 15, the time really collected.
        if (on)
            histogramStart_ += passed;
        scrollTime_ = time;
        const std::size_t count = channels_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Changes during the pause were not sampled, so the class has to be found again; on
            // stopping, the time since the last sample is credited instead.
            if (on)
                classifyChannel(static_cast<std::int32_t>(i));
            else
                classTimes_[i + count * static_cast<std::size_t>(classIndex_[i])] += passed;
        }
    } else if (category_ == plotter && hasPlotterBuffers()) {
        // A null sample is put in at both pausing and resuming, so the stored values on either
        // side are parted by a gap.
        shiftSamples();
        sampleTimes_.back() = time;
        for (std::size_t i = 0; i < channels_.size(); ++i)
            plotValues_[(i + 1) * numValues_ - 1] = nullValue_;
    }
}

void NwChart::resetValues() {
    if (displayFlags_ & channelsOutdated)
        rebuildChannels(false);
    if (category_ == plotter) {
        resetPlotterValues(0);
    } else if (category_ == histogram) {
        // Without a fixed number of intervals the histogram starts again with one class and grows
        // as values require.
        if (numIntervals_ <= 0 && numClasses_ != 1) {
            // Asked before numClasses_ changes, because the test compares the buffer size with it.
            const bool buffered = hasHistogramBuffers();
            numClasses_ = 1;
            if (buffered)
                classTimes_.assign(channels_.size() * 3, 0);
        }
        resetHistogramValues(0);
    }
    refreshChart();
}

// The collected values as a table

void NwChart::putValuesIntoTable(Table& table) {
    table.clearRowsAndNames();
    const auto count = static_cast<std::int32_t>(channels_.size());
    if (category_ == plotter)
        putPlotterValues(table);
    else if (category_ == histogram)
        putHistogramValues(table);
    else if ((displayFlags_ & useInputChannels) && inputChannels_) {
        const std::int32_t rows = inputChannels_->lastUsedRow();
        const std::int32_t columns = inputChannels_->lastUsedColumn();
        for (std::int32_t column = 1; column <= columns; ++column) {
            table.setColumnDataType(column, ldtReal);
            for (std::int32_t row = 1; row <= rows; ++row) {
                // Follows the numbering of rebuildChannels. The table may have grown since then,
                // so cells beyond the last channel get the null value.
                const std::int32_t channel = (column - 1) * rows + row - 1;
                setRealCell(table, column, row,
                            channel < count ? classValueOf(channel) : nullValue_);
            }
        }
    }
    ListEditor::refreshEditorsOf(table);
}

void NwChart::putPlotterValues(Table& table) {
    const auto count = static_cast<std::int32_t>(channels_.size());
    table.setColumnDataType(1, ldtTime);
    std::vector<double> factors(static_cast<std::size_t>(count), 1);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = channels_[i]->channelValue().getKind();
        const std::uint8_t type = unitColumnType(kind);
        table.setColumnDataType(i + 2, type);
        if (type != ldtReal && isUnitKind(kind))
            factors[i] = TransientObject::displayUnitFactor(kind);
    }
    if (!hasPlotterBuffers())
        return;
    const std::int32_t n = numValues_;
    const auto holdsValue = [this, n, count](std::int32_t index) {
        for (std::int32_t i = 0; i < count; ++i)
            if (plotValues_[i * n + index] != nullValue_)
                return true;
        return false;
    };
    // Slots not yet filled since the last reset are skipped. Later samples without values still
    // get a row with their time, so gaps remain visible.
    std::int32_t first = 0;
    while (first < n && !holdsValue(first))
        ++first;
    for (std::int32_t index = first, row = 1; index < n; ++index, ++row) {
        TransientObject time;
        time.setTime(sampleTimes_[index]);
        table.setCellConverted(1, row, time);
        for (std::int32_t i = 0; i < count; ++i)
            if (const float value = plotValues_[i * n + index]; value != nullValue_)
                setRealCell(table, i + 2, row, value * factors[i]);
    }
}

void NwChart::putHistogramValues(Table& table) {
    // Credits the time up to now first. This may add classes, so the number of rows is reckoned
    // only afterwards; while paused, the times stay as they were.
    if (collectData_)
        sampleHistogram();
    if (ListFormat* format = table.format())
        format->setFlags(format->flags() | ListFormat::rowIndexFlag);
    table.setColumnWidth(0, 7);
    const auto count = static_cast<std::int32_t>(channels_.size());
    const std::int32_t classes = numClasses_ + 2;
    for (std::int32_t column = 1; column <= count; ++column)
        table.setColumnDataType(column, ldtReal);
    // The row labels are the lower bounds: a first interval of 10, width 5 and two classes give
    // <10, 10, 15 and >=20.
    setTextCell(table, 0, 1, printedBound("<", firstInterval_).c_str());
    for (std::int32_t k = 1; k <= numClasses_; ++k)
        setTextCell(table, 0, k + 1,
                    printedBound("", firstInterval_ + (k - 1) * classWidth_).c_str());
    setTextCell(table, 0, classes,
                printedBound(">=", firstInterval_ + numClasses_ * classWidth_).c_str());
    if (!hasHistogramBuffers())
        return;
    const double span = scrollTime_ - histogramStart_;
    // Times become percentages of the span, so 5 out of 20 gives 25. A span of 0 uses the factor 1
    // to avoid dividing by zero.
    const double percent = span == 0 ? 1 : 100 / span;
    for (std::int32_t k = 0; k < classes; ++k)
        for (std::int32_t i = 0; i < count; ++i)
            setRealCell(table, i + 1, k + 1, classTimes_[i + count * k] * percent);
}
