/*
 * Shows a value in a frame as digits, a bar or a pie. An expression feeds a channel, and the
 * channel's value arrives either by notification or by refresh events that each schedule the next;
 * both paths end in takeChannelValue, which keeps the value and the running minimum and maximum.
 * Settings carry own marks in flags_: a setting without its mark follows the origin, and
 * propagateToDerivatives hands changes down the derivation tree. The showing flag is worked out
 * from other state, so a change of activity, expression or value source has to be followed by
 * recomputeShowing before sampling or refreshing relies on it.
 */
#include "KorvantCore/displays/NwDigitDpy.h"

#include "KorvantCore/attributes/FormulaInputChannel.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

namespace NwDigitDpyMember {
// Several names in the rows below share one id, so an English, a German and an outdated name reach
// the same case in the read and write switches. The id also fills the low 16 bits of the number
// under which accessOwnMember notifies observers.
enum Id : std::int32_t {
    minVal = 1,
    maxVal,
    getMinimum,
    getMaximum,
    smpPeriod,
    active,
    sampler,
    displayMode,
    displayType,
    path,
    font,
    color,
    transparent,
    comment,
    value,
    setValue,
    getValue,
    resetMinMax
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(minVal, "MinVal", english, dtReal).writable(),
    member(minVal, "MinWert", german, dtReal).writable(),
    member(maxVal, "MaxVal", english, dtReal).writable(),
    member(maxVal, "MaxWert", german, dtReal).writable(),
    member(getMinimum, "getMinimum", english, dtReal),
    member(getMinimum, "holeMinimum", german, dtReal),
    member(getMaximum, "getMaximum", english, dtReal),
    member(getMaximum, "holeMaximum", german, dtReal),
    member(smpPeriod, "SmpPeriod", english, dtTime).writable(),
    member(smpPeriod, "SmpIntervall", german, dtTime).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(transparent, "Transparent", both, dtBoolean).writable().expert().in(categoryAnimation),
    member(displayType, "DisplayType", english, dtString).writable(),
    member(displayType, "DisplayTyp", german, dtString).writable(),
    member(sampler, "Sampler", both, dtBoolean).writable(),
    member(path, "Path", english, dtString).writable(),
    member(path, "Pfad", german, dtString).writable(),
    member(font, "Font", english, dtInteger).writable(),
    member(font, "Schrift", german, dtInteger).writable(),
    member(color, "Color", english, dtInteger).writable(),
    member(color, "Farbe", german, dtInteger).writable(),
    member(comment, "Comment", english, dtString).writable(),
    member(comment, "Kommentar", german, dtString).writable(),
    member(value, "Value", english, dtAny).writable(),
    member(value, "Wert", german, dtAny).writable(),
    member(resetMinMax, "resetMinMax", english, dtVoid).method(),
    member(resetMinMax, "minMaxZurücksetzen", german, dtVoid).method(),
    member(setValue, "setValue", outdated, dtVoid).method().args({dtReal}, 1).help("Value"),
    member(setValue, "setzeWert", outdated, dtVoid).method().args({dtReal}, 1).help("Wert"),
    member(getValue, "getValue", outdated, dtAny).method().help("Value"),
    member(getValue, "holeWert", outdated, dtAny).method().help("Wert"),
    member(displayMode, "DisplayMode", outdated, dtAny).writable(),
    member(displayMode, "Typ", outdated, dtAny).writable(),
    member(displayMode, "BarMode", outdated, dtAny).writable(),
    member(displayMode, "BalkenModus", outdated, dtAny).writable(),
    member(path, "Expression", outdated, dtString).writable().help("Path"),
    member(path, "Ausdruck", outdated, dtString).writable().help("Pfad"),
    endOfRows(NwDigitDpy::members),
};
// clang-format on
} // namespace NwDigitDpyMember

namespace NwDigitDpyKeyword {
// Ids start at 1 because readFrom takes 0 from the lookup as "not a keyword of this class" and
// hands the entry to NwDisplay.
enum Id : std::int32_t {
    currVal = 1,
    yValue,
    smpPeriod,
    comment,
    active,
    sampler,
    dpyMode,
    minVal,
    maxVal,
    font,
    color,
    transparent,
    visible,
    currentMin,
    currentMax,
    currentVal,
    useChannel,
    nextEvent
};

// The texts have to match those that writeTo puts into the file, or a saved setting would not be
// found again. "nextEvent" is accepted when reading though writeTo does not produce it.
constinit const KeywordRow rows[] = {
    {currVal, "currVal"},
    {yValue, "yValue"},
    {smpPeriod, "smpPeriod"},
    {comment, "comment"},
    {active, "active"},
    {sampler, "sampler"},
    {dpyMode, "dpyMode"},
    {minVal, "minVal"},
    {maxVal, "maxVal"},
    {font, "font"},
    {color, "color"},
    {transparent, "transparent"},
    {visible, "visible"},
    {currentMin, "currentMin"},
    {currentMax, "currentMax"},
    {currentVal, "currentVal"},
    {useChannel, "useChannel"},
    {nextEvent, "nextEvent"},
    {0, nullptr},
};
} // namespace NwDigitDpyKeyword

constinit MemberTable NwDigitDpy::members("NwDigitDpy", NwDigitDpyMember::rows,
                                          nonStationHiddenNames);
constinit KeywordTable NwDigitDpy::keywords("NwDigitDpy", NwDigitDpyKeyword::rows);
std::int32_t NwDigitDpy::classNumber = 0;

XQHRuntimeClass NwDigitDpy::myXQHRuntimeClass = {&NwDisplay::myXQHRuntimeClass, 0, 0, "NwDigitDpy",
                                                 sizeof(NwDigitDpy)};

// Passes no template, so the constructor's first branch decides what such a display starts with.
const ClassFactory::Registration NwDigitDpy::factory = {
    "NwDigitDpy", "NwDigitDpy", [](int mode) -> NwObj* { return new NwDigitDpy(nullptr, mode); }};

namespace {

// The display types by mode, as `DisplayType` names them.
constexpr const char* modeNames[] = {"Digital", "Bar", "Pie"};

// The flags a new display starts with: no statistic, the value from the channel.
constexpr std::uint32_t startFlags = NwDigitDpy::minUndefined | NwDigitDpy::maxUndefined |
                                     NwDigitDpy::valueUndefined | NwDigitDpy::fromChannel;
// What a template passes on besides its local marks.
constexpr std::uint32_t copiedStates =
    NwDigitDpy::sampler | NwDigitDpy::active | NwDigitDpy::transparent;
// The files that read no expression as an empty one; older ones as "0".
constexpr std::int64_t firstEmptyExpressionVersion = 11004999;
// Files before this one may keep the channel's value beside "currentVal".
constexpr std::int64_t lastValueBesideCurrentVersion = 17000254;

bool isNumberValue(const TransientObject& value) {
    return TransientObject::isNumberKind(value.getKind());
}

} // namespace

// The template's settings are copied in each mode; the mode decides which of them count as own:
// all for modeNewClass, the template's marks for modeDuplicate, otherwise none apart from the
// activation below. Current value, statistic and channel are not taken over, so a copy starts with
// an undefined minimum and maximum and makes its channel when it first needs one.
NwDigitDpy::NwDigitDpy(NwDigitDpy* templateObject, int mode) : NwDisplay(templateObject, mode) {
    flags_ = startFlags;
    currVal_.resetToKind(TransientObject::kindNone);
    if (!templateObject) {
        flags_ |= sampler;
        // A display made for copying stops here, with no own marks, no icon chosen and an empty
        // expression.
        if (mode == modeCopy)
            return;
        flags_ |= allOwn;
        selectIconByNameId(iconNameId);
        expression_ = "0";
        return;
    }
    flags_ |= templateObject->flags_ & copiedStates;
    minVal_ = templateObject->minVal_;
    maxVal_ = templateObject->maxVal_;
    smpPeriod_ = templateObject->smpPeriod_;
    mode_ = templateObject->mode_;
    font_ = templateObject->font_;
    color_ = templateObject->color_;
    expression_ = templateObject->expression_;
    if (mode == modeNewClass)
        flags_ |= allOwn;
    else if (mode == modeDuplicate)
        flags_ |= templateObject->flags_ & allOwn;
    // Deriving from an inactive primitive display gives an active one. The own mark has to come
    // with it, or the next takeInheritedFrom would put the origin's inactive state back.
    if (mode == modeDerive && templateObject->NwObj::hasFlag(flagPrimitive) &&
        !templateObject->hasDisplayFlag(active))
        flags_ |= active | ownActive;
    // Relies on the own marks set just above. An own comment gets a string of its own, while an
    // inherited one shares the template's string.
    if (templateObject->comment_)
        comment_ = hasDisplayFlag(ownComment)
                       ? std::make_shared<const std::string>(*templateObject->comment_)
                       : templateObject->comment_;
    // Comes last because it reads the active state and the expression copied above.
    recomputeShowing();
}

// Refresh events are scheduled for this very object, so a pending one is cancelled before the
// object is gone.
NwDigitDpy::~NwDigitDpy() {
    if (hasDisplayFlag(sampler))
        if (EventCtl* controller = getEventCtl())
            controller->cancelEventsFor(this);
}

const XQHRuntimeClass* NwDigitDpy::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDigitDpy::cloneObject(int mode) {
    return new NwDigitDpy(this, mode);
}

// A comment that is not own is left out, since its string is shared with the display it came from
// and would be counted twice.
std::size_t NwDigitDpy::memUsage() const {
    return NwDisplay::memUsage() + expression_.capacity() + currVal_.payloadMemUsage() +
           (channel_ ? channel_->memUsage() : 0) +
           (comment_ && hasDisplayFlag(ownComment) ? comment_->capacity() + 1 : 0);
}

// The channel and the value

FormulaInputChannel* NwDigitDpy::ensureChannel() {
    // Without a frame there is nothing to resolve the expression against, so no channel is made
    // and callers have to expect null.
    NwObj* frame = location();
    if (!frame)
        return nullptr;
    // The channel belongs to one frame. Once the display sits in another, the old channel is
    // replaced and the expression bound again there.
    if (!channel_ || channelFrame_ != frame) {
        channelFrame_ = frame;
        channel_ = std::make_unique<FormulaInputChannel>(this, frame, expression_.c_str());
        // channel_ is already set at this point, so bindChannel binds it and does not come back
        // here to make another.
        bindChannel();
    }
    return channel_.get();
}

// Has to run after a change of the expression or of the sampler flag, as the channel is given
// both. With no channel yet, ensureChannel makes one and calls back here, so the binding is still
// done once; with no frame nothing happens.
void NwDigitDpy::bindChannel() {
    if (!channel_) {
        ensureChannel();
        return;
    }
    // A text that names no attribute is evaluated as a formula, in either mode.
    if (!channel_->setExpression(expression_.c_str(), hasDisplayFlag(sampler)))
        channel_->setFormula(expression_.c_str());
    // A new binding may name a different value, so a value that is not a number may be reported
    // once more.
    flags_ &= ~notNumericReported;
}

bool NwDigitDpy::channelBound() const {
    return channel_ && (channel_->isConnected() || channel_->isFormula());
}

// Returns a reference, either to the channel's value or, without a frame, to currVal_ itself.
// takeChannelValue therefore has to cope with being handed its own field.
const TransientObject& NwDigitDpy::readChannel() {
    if (FormulaInputChannel* channel = ensureChannel())
        return channel->channelValue();
    return currVal_;
}

// Null counts as an empty expression. Setting fromChannel ends the reign of a directly assigned
// Value. An active display that does not sample fetches the new value at once, while a sampling
// one waits for its next refresh. The showing flag is left to the caller; writeOwnMember
// recomputes it afterwards.
void NwDigitDpy::setExpression(const char* text) {
    expression_ = text ? text : "";
    flags_ |= ownExpression | fromChannel;
    bindChannel();
    if (hasDisplayFlag(active) && !hasDisplayFlag(sampler))
        refreshFromChannel();
}

// An active display with an empty expression shows nothing as long as its value should come from
// the channel. After an assignment to Value the same display does show, because fromChannel is
// then cleared.
void NwDigitDpy::recomputeShowing() {
    const bool shows =
        hasDisplayFlag(active) && !(hasDisplayFlag(fromChannel) && expression_.empty());
    flags_ = shows ? flags_ | showing : flags_ & ~showing;
}

// Keeps the statistic along with the value. After a reset a first value of 5 makes both minimum
// and maximum 5, since their undefined flags are still set; a following 3 lowers the minimum to 3
// and leaves the maximum at 5. A repeated value returns early and saves the 3D update.
void NwDigitDpy::setCurrentValue(double value) {
    currentVal_ = value;
    if (value == lastValue_ && !hasDisplayFlag(valueUndefined))
        return;
    lastValue_ = value;
    if (hasDisplayFlag(minUndefined) || value < currentMin_)
        currentMin_ = value;
    if (hasDisplayFlag(maxUndefined) || value > currentMax_)
        currentMax_ = value;
    flags_ &= ~(minUndefined | maxUndefined | valueUndefined);
    invalidate3DGraphic();
}

void NwDigitDpy::takeChannelValue(const TransientObject& value) {
    // The value can be currVal_ itself, when readChannel had no channel to ask, and is then not
    // assigned to itself.
    if (&value != &currVal_)
        currVal_.assign(value);
    // While an assigned Value is shown, the channel's value is remembered in currVal_ but touches
    // neither the shown number nor the statistic.
    if (!hasDisplayFlag(fromChannel))
        return;
    if (isNumberValue(currVal_)) {
        setCurrentValue(currVal_.numericValue());
        return;
    }
    // The display goes on with the number it had.
    if (mode_ != digital && !hasDisplayFlag(notNumericReported)) {
        consoleWriteLine(ResMessage::loadUtf8With2(notNumericMessage,
                                                   MsgArg::fromString(expression_.c_str()),
                                                   MsgArg::fromString(getName()))
                             .formatUtf8(),
                         consoleMessage);
        // Limits the message to one for each binding; otherwise each notification or sample would
        // repeat it. A digital display gives no message, as displayText can print a value that is
        // not a number.
        flags_ |= notNumericReported;
    }
    invalidate3DGraphic();
}

// The erasing comes before the new value is taken, while the display still holds what is on
// screen. Digits change their width, as from "100" to "7", and a transparent display has no
// background to cover the old picture; a solid bar or pie is simply drawn over.
void NwDigitDpy::redrawWithValue(const TransientObject& value) {
    if (mode_ == digital || hasDisplayFlag(transparent))
        erase();
    takeChannelValue(value);
    redraw();
}

bool NwDigitDpy::animatedInOpenWindow() const {
    const auto* frame = dynamic_cast<const Network*>(location());
    return frame && (frame->windowRecord() || frame->visibility() != 0);
}

// During a run the display is drawn only with icon animation on; with no run going it is drawn
// regardless of that switch. In both cases the frame has to be visible. When it is not drawn the
// value is still taken, so minimum, maximum and the 3D picture stay up to date.
void NwDigitDpy::refreshFromChannel() {
    if (!hasDisplayFlag(showing))
        return;
    const TransientObject& value = readChannel();
    const EventCtl* controller = getEventCtl();
    const bool idle = !controller || !controller->isRunning();
    if ((Palete::iconAnimation() || idle) && animatedInOpenWindow())
        redrawWithValue(value);
    else
        takeChannelValue(value);
}

// Id 0 is handled as news about the shown value, other ids belong to NwDisplay. A sampling display
// reacts to valueChanged but leaves the other messages to its next sample; one that does not
// sample refreshes on each of them.
void NwDigitDpy::NotifyObserver(std::uint64_t id, SubjectMessage message,
                                const ZYQ_TableString* name) {
    if (id != 0) {
        NwDisplay::NotifyObserver(id, message, name);
        return;
    }
    if (message == ObserverList::valueChanged || !hasDisplayFlag(sampler))
        refreshFromChannel();
}

void NwDigitDpy::notifyAttributeObservers(int mode) {
    NwDisplay::notifyAttributeObservers(mode);
    if (mode == 2)
        return;
    // The channel is dropped and not just rebound, so the expression is resolved from scratch.
    // With no frame the display is left without one.
    channel_.reset();
    ensureChannel();
    if (mode == 1)
        recomputeShowing();
    // The value is taken without drawing. A sampling display is left out because its next refresh
    // brings the value.
    if (channel_ && hasDisplayFlag(showing) && !hasDisplayFlag(sampler))
        takeChannelValue(channel_->channelValue());
}

// Sampling

bool NwDigitDpy::isVisibleForSampling() const {
    return Palete::iconAnimation() && animatedInOpenWindow();
}

// Starts or stops the sampling to fit the present flags and interval. It needs a controller that
// is already initialized; before that the call has no effect, and simInit starts the sampling
// instead.
void NwDigitDpy::rescheduleSampling() {
    if (!dynamic_cast<Network*>(location()))
        return;
    EventCtl* controller = getEventCtl();
    if (!controller || !controller->isInitialized())
        return;
    // Cancelling before anything is scheduled keeps a single chain of refreshes. Without it a
    // second call would leave two chains, each renewing itself in onEvent.
    controller->cancelEventsFor(this);
    if (!hasDisplayFlag(showing) || !hasDisplayFlag(sampler) || smpPeriod_ <= 0)
        return;
    if (isVisibleForSampling()) {
        // The first refresh comes with no delay, and onEvent spaces the following ones by the
        // interval. The flag goes into the model file as "visible".
        flags_ |= samplingPending;
        scheduleRefresh(0, this);
    } else {
        flags_ &= ~samplingPending;
    }
}

// Sampling goes on when the frame still has a nonzero visibility and is not a class. Otherwise the
// pending refresh is cancelled, so nothing is sampled for a picture that is not on screen.
void NwDigitDpy::frameWindowClosed() {
    const auto* frame = dynamic_cast<const Network*>(location());
    if (frame && frame->visibility() != 0 && !frame->isClass())
        return;
    flags_ &= ~samplingPending;
    if (EventCtl* controller = getEventCtl())
        controller->cancelEventsFor(this);
}

void NwDigitDpy::simReset(EventCtl& controller) {
    // startFlags contains fromChannel, so a Value assigned during the run gives way to the channel
    // again at a reset.
    flags_ |= startFlags;
    currentMin_ = currentMax_ = lastValue_ = currentVal_ = 0;
    // Showing, the display takes its channel's value anew, which shows it in 3D too.
    refreshFromChannel();
    NwDisplay::simReset(controller);
}

void NwDigitDpy::simInit(EventCtl& controller) {
    NwDisplay::simInit(controller);
    // Tests the same conditions as rescheduleSampling but cancels nothing first.
    if (hasDisplayFlag(showing) && hasDisplayFlag(sampler) && smpPeriod_ > 0 &&
        isVisibleForSampling()) {
        flags_ |= samplingPending;
        scheduleRefresh(0, this);
    }
}

// Each refresh takes one sample and schedules the next. With an interval of 10, and the first
// refresh at time 0, samples follow at 0, 10 and 20 for as long as other kinds of events are
// waiting. Once the chain has ended, rescheduleSampling or simInit has to start a new one.
void NwDigitDpy::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != refreshEventType) {
        NwDisplay::onEvent(record, controller);
        return;
    }
    const TransientObject& value = readChannel();
    // An unseen display whose refresh is still pending takes the value without drawing, so its
    // statistic has no gap.
    if (isVisibleForSampling())
        redrawWithValue(value);
    else
        takeChannelValue(value);
    // Sampling alone never keeps a run going; an interval that is not positive would sample
    // at one instant for ever.
    if (smpPeriod_ > 0 && !controller.eventList().onlyEventsOfType(refreshEventType))
        scheduleRefresh(smpPeriod_, this);
}

// Settings

void NwDigitDpy::setActive(bool on) {
    // A call that changes nothing returns before the own mark is set, so an inherited state stays
    // inherited.
    if (hasDisplayFlag(active) == on)
        return;
    // The derived displays are erased too, and before the flag changes, because
    // propagateToDerivatives may switch them as well and they should vanish in the state in which
    // they were drawn.
    eraseWithDerived();
    flags_ |= ownActive;
    flags_ = on ? flags_ | active : flags_ & ~active;
    recomputeShowing();
    propagateToDerivatives();
    flags_ &= ~notNumericReported;
    // Needs the showing flag from recomputeShowing above. Switching off cancels the refreshes,
    // switching on schedules the first.
    if (hasDisplayFlag(sampler))
        rescheduleSampling();
    updateVisit();
}

// Walks the derivation tree to its end. Active displays fetch their value, which draws them where
// drawing is allowed; inactive ones are just redrawn.
void NwDigitDpy::updateVisit() {
    if (hasDisplayFlag(active))
        refreshFromChannel();
    else
        redraw();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwDigitDpy*>(derivativeAt(i)))
            derived->updateVisit();
}

void NwDigitDpy::eraseWithDerived() {
    erase();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwDigitDpy*>(derivativeAt(i)))
            derived->eraseWithDerived();
}

// The settings are passed on first, so that the derived displays visited by updateVisit are drawn
// with the new ones.
void NwDigitDpy::afterShownChange() {
    propagateToDerivatives();
    if (channelBound())
        updateVisit();
    else
        redraw();
}

// Choosing the mode already in use still makes it own. The caller has to pass 1 to 3, since
// DisplayType later uses the mode less one as an index into modeNames. The old picture is erased
// before the mode changes, and the remembered text size is cleared because it belongs to that
// picture.
void NwDigitDpy::changeMode(std::uint8_t mode) {
    flags_ |= ownMode;
    if (mode == mode_)
        return;
    erase();
    mode_ = mode;
    lastTextSize_[0] = lastTextSize_[1] = 0;
}

// An empty text is stored as no string at all but still marked own, so the display does not fall
// back to its origin's comment. The pointer is replaced and the string itself never altered, so
// displays sharing the old string keep it.
void NwDigitDpy::setComment(const char* text) {
    flags_ |= ownComment;
    if (text && *text)
        comment_ = std::make_shared<const std::string>(text);
    else
        comment_.reset();
}

// Gives the filled part of a bar or pie. With bounds 20 and 100 a value of 60 gives 40 / 80 = 0.5,
// 10 gives 0, and 150 gives 1.625, cut to 1. Equal bounds are caught before the division: a value
// at or above them counts as full.
double NwDigitDpy::fractionOf(double value) const {
    if (value < minVal_)
        return 0;
    if (maxVal_ == minVal_)
        return 1;
    const double share = (value - minVal_) / (maxVal_ - minVal_);
    // NaN fails both comparisons and shows as empty; a share outside [0, 1] is cut.
    if (!(share > 0))
        return 0;
    return share > 1 ? 1 : share;
}

void NwDigitDpy::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::string text = displayText();
    // Leaves room for the closing zero byte: with a size of 4, "12345" becomes "123". The copy
    // below takes that byte along.
    if (text.size() >= size)
        text.resize(size - 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

// The comment goes straight before the value with no space added, so "n=" and 12.5 give "n=12.5".
// An assigned Value is printed from currentVal_, as currVal_ still holds what the channel last
// delivered.
std::string NwDigitDpy::displayText() const {
    std::string text = comment_ ? *comment_ : std::string();
    if (hasDisplayFlag(fromChannel)) {
        std::string value;
        currVal_.printOn(value);
        return text + value;
    }
    // "%.15g" needs at most 22 characters: a sign, 15 digits, a point and an exponent such as
    // "e-308". The buffer has room to spare.
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", currentVal_);
    return text + number;
}

bool NwDigitDpy::handleMenuCommand(std::int32_t command) {
    if (command != activateCommand && command != deactivateCommand)
        return NwDisplay::handleMenuCommand(command);
    setActive(command == activateCommand);
    return true;
}

// The dialog's settings

NwDigitDpy::Settings NwDigitDpy::settings() const {
    Settings current;
    current.active = hasDisplayFlag(active);
    current.ownActive = hasDisplayFlag(ownActive);
    current.expression = expression_;
    current.ownExpression = hasDisplayFlag(ownExpression);
    current.comment = comment_ ? *comment_ : std::string();
    current.ownComment = hasDisplayFlag(ownComment);
    current.sampler = hasDisplayFlag(sampler);
    current.ownSampler = hasDisplayFlag(ownSampler);
    current.interval = smpPeriod_;
    current.ownInterval = hasDisplayFlag(ownSmpPeriod);
    current.mode = mode_;
    current.ownMode = hasDisplayFlag(ownMode);
    current.font = font_;
    current.ownFont = hasDisplayFlag(ownFont);
    current.transparent = hasDisplayFlag(transparent);
    current.ownTransparent = hasDisplayFlag(ownTransparent);
    current.minimum = minVal_;
    current.ownMinimum = hasDisplayFlag(ownMinVal);
    current.maximum = maxVal_;
    current.ownMaximum = hasDisplayFlag(ownMaxVal);
    return current;
}

// Brings the display to the wanted settings in one go, then passes them on and redraws once.
// Settings holds no colour, so the colour and its mark stay as they are.
void NwDigitDpy::applySettings(const Settings& wanted) {
    eraseWithDerived();
    const auto* from = dynamic_cast<const NwDigitDpy*>(origin());
    // Without an origin there is nothing to inherit; the wanted settings merely fill the place,
    // because mark then returns true for each setting. That is also why from may be used unchecked
    // where mark returned false.
    const Settings inherited = from ? from->settings() : wanted;
    auto mark = [&](std::uint32_t flag, bool own) {
        own = own || !from;
        flags_ = own ? flags_ | flag : flags_ & ~flag;
        return own;
    };
    auto state = [&](std::uint32_t flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; };
    // Taken before the marks and states change, so that the comparisons below can tell which of
    // them really differ.
    const std::uint32_t before = flags_;
    const double periodBefore = smpPeriod_;
    if (mark(ownComment, wanted.ownComment))
        setComment(wanted.comment.c_str());
    else
        comment_ = from->comment_;
    mode_ = mark(ownMode, wanted.ownMode) ? wanted.mode : inherited.mode;
    lastTextSize_[0] = lastTextSize_[1] = 0;
    // In digital mode the bounds and their own marks are left alone and are there again when a bar
    // or pie is chosen later.
    if (mode_ != digital) {
        minVal_ = mark(ownMinVal, wanted.ownMinimum) ? wanted.minimum : inherited.minimum;
        maxVal_ = mark(ownMaxVal, wanted.ownMaximum) ? wanted.maximum : inherited.maximum;
    }
    font_ = mark(ownFont, wanted.ownFont) ? wanted.font : inherited.font;
    state(transparent,
          mark(ownTransparent, wanted.ownTransparent) ? wanted.transparent : inherited.transparent);
    state(sampler, mark(ownSampler, wanted.ownSampler) ? wanted.sampler : inherited.sampler);
    smpPeriod_ = mark(ownSmpPeriod, wanted.ownInterval) ? wanted.interval : inherited.interval;
    const std::string& text =
        mark(ownExpression, wanted.ownExpression) ? wanted.expression : inherited.expression;
    // Has to be known before binding, since the channel is bound differently for sampling. An
    // unchanged text is bound again for that reason, or when the last attempt found nothing.
    const bool samplerChanged = ((before ^ flags_) & sampler) != 0;
    if (text != expression_) {
        expression_ = text;
        bindChannel();
    } else if (samplerChanged || !channelBound()) {
        bindChannel();
    }
    state(active, mark(ownActive, wanted.ownActive) ? wanted.active : inherited.active);
    if ((before ^ flags_) & active)
        flags_ &= ~notNumericReported;
    recomputeShowing();
    // A change from 5 to 10 needs no new start, because onEvent reads the interval anew at each
    // refresh. Going from 0 to 5 or back starts or ends the sampling and does need one.
    // recomputeShowing comes before, as the showing flag is tested there.
    if (((before ^ flags_) & (active | sampler)) || (periodBefore > 0) != (smpPeriod_ > 0))
        rescheduleSampling();
    propagateToDerivatives();
    updateVisit();
}

// The zeros are merely what getMinimum and getMaximum answer in the meantime. The flags make
// setCurrentValue take the next changed value as both, so a series of values above 0 does not keep
// 0 as its minimum.
void NwDigitDpy::resetMinMax() {
    currentMin_ = currentMax_ = 0;
    flags_ |= minUndefined | maxUndefined;
}

// Members

std::unique_ptr<MemberList> NwDigitDpy::memberTable() {
    return members.collectVisibleMembers(NwDisplay::memberTable());
}

int NwDigitDpy::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwDisplay::memberKind(name); });
}

std::int32_t NwDigitDpy::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwDisplay::memberId(name); });
}

bool NwDigitDpy::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwDisplay::canAddUserAttribute(name); });
}

bool NwDigitDpy::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwDisplay::accessMember(request); });
}

bool NwDigitDpy::accessOwnMember(std::int32_t id, MemberAccess& request) {
    switch (id) {
    case NwDigitDpyMember::setValue: {
        // The method setValue is carried out as an assignment to Value. The copy differs from the
        // request in its assigned value alone and shares its result, so a type error still reaches
        // the caller.
        MemberAccess write = request;
        write.assigned = request.arguments[0];
        return writeOwnMember(NwDigitDpyMember::value, write);
    }
    case NwDigitDpyMember::resetMinMax:
        resetMinMax();
        request.result->setVoid();
        return true;
    default:
        break;
    }
    if (request.mode == MemberAccess::assignment) {
        writeOwnMember(id, request);
        // The number joins the class and the member: with class number 5 a change of Path, id 10,
        // is announced as 5 * 65536 + 10 = 327690.
        notifyObservers((classNumber << 16) + id);
        return true;
    }
    readOwnMember(id, request);
    return true;
}

void NwDigitDpy::readOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Tells the asker whether the value is own (1) or follows the origin (0). Minimum, maximum and
    // Value have no own mark and leave the field untouched.
    auto answer = [&](std::uint32_t own) { request.ownership = (flags_ & own) ? 1 : 0; };
    switch (id) {
    case NwDigitDpyMember::minVal:
        result.setNumber(TransientObject::kindReal, minVal_);
        answer(ownMinVal);
        break;
    case NwDigitDpyMember::maxVal:
        result.setNumber(TransientObject::kindReal, maxVal_);
        answer(ownMaxVal);
        break;
    case NwDigitDpyMember::getMinimum:
        result.setNumber(TransientObject::kindReal, currentMin_);
        break;
    case NwDigitDpyMember::getMaximum:
        result.setNumber(TransientObject::kindReal, currentMax_);
        break;
    case NwDigitDpyMember::smpPeriod:
        result.setTime(smpPeriod_);
        answer(ownSmpPeriod);
        break;
    case NwDigitDpyMember::active:
        result.setBoolean(hasDisplayFlag(NwDigitDpy::active));
        answer(ownActive);
        break;
    case NwDigitDpyMember::sampler:
        result.setBoolean(hasDisplayFlag(NwDigitDpy::sampler));
        answer(ownSampler);
        break;
    case NwDigitDpyMember::displayMode:
        result.setInteger(mode_);
        answer(ownMode);
        break;
    case NwDigitDpyMember::displayType:
        // mode_ runs from 1 to 3 and the names from index 0, so mode 2 gives "Bar". The checks in
        // writeOwnMember and readFrom keep the index within the array.
        result.setString(modeNames[mode_ - 1]);
        answer(ownMode);
        break;
    case NwDigitDpyMember::path:
        result.setString(expression_.c_str());
        answer(ownExpression);
        break;
    case NwDigitDpyMember::font:
        // Fonts are kept from 0 but numbered from 1 in the member, so the stored 0 reads as 1.
        // Writing goes back through fontFromOneBased.
        result.setInteger(font_ + 1);
        answer(ownFont);
        break;
    case NwDigitDpyMember::color:
        result.setInteger(static_cast<std::int32_t>(color_));
        answer(ownColor);
        break;
    case NwDigitDpyMember::transparent:
        result.setBoolean(hasDisplayFlag(NwDigitDpy::transparent));
        answer(ownTransparent);
        break;
    case NwDigitDpyMember::comment:
        result.setString(comment_ ? comment_->c_str() : "");
        answer(ownComment);
        break;
    default: // value, getValue
        // The channel's value is answered in its own kind, which may be a text; an assigned Value
        // is answered as a real.
        if (hasDisplayFlag(fromChannel))
            result.assign(currVal_);
        else
            result.setNumber(TransientObject::kindReal, currentVal_);
        break;
    }
}

// Cases that break go on to the common end, which recomputes showing, passes the settings on and
// redraws. A refused value returns false before anything has changed.
bool NwDigitDpy::writeOwnMember(std::int32_t id, MemberAccess& request) {
    const TransientObject& assigned = *request.assigned;
    TransientObject& result = *request.result;
    switch (id) {
    case NwDigitDpyMember::minVal:
        flags_ |= ownMinVal;
        minVal_ = assigned.numericValue();
        break;
    case NwDigitDpyMember::maxVal:
        flags_ |= ownMaxVal;
        maxVal_ = assigned.numericValue();
        break;
    case NwDigitDpyMember::smpPeriod: {
        flags_ |= ownSmpPeriod;
        const double period = assigned.numericValue();
        if (period == smpPeriod_)
            break;
        // Only crossing zero starts or stops the sampling. From 5 to 10 the running chain picks up
        // the new interval by itself.
        const bool signChanged = (period > 0) != (smpPeriod_ > 0);
        smpPeriod_ = period;
        if (hasDisplayFlag(NwDigitDpy::sampler) && signChanged)
            rescheduleSampling();
        break;
    }
    case NwDigitDpyMember::active:
        // Returns directly, since setActive already recomputes, passes on and redraws.
        setActive(DisplayStyle::switchedOn(assigned));
        return true;
    case NwDigitDpyMember::sampler: {
        flags_ |= ownSampler;
        const bool on = DisplayStyle::switchedOn(assigned);
        if (on == hasDisplayFlag(NwDigitDpy::sampler))
            break;
        flags_ = on ? flags_ | NwDigitDpy::sampler : flags_ & ~NwDigitDpy::sampler;
        // Follows the change of the flag, because bindChannel hands the flag to the channel.
        // Without a channel there is nothing to rebind; the first one made will see the new flag.
        if (channel_)
            bindChannel();
        rescheduleSampling();
        flags_ &= ~notNumericReported;
        break;
    }
    case NwDigitDpyMember::displayType: {
        // The name is compared without regard to case, and its position plus one is the mode:
        // "pie" is found at index 2 and gives 3. A null or unknown name leaves 0, which is refused
        // below.
        const char* name = assigned.getString();
        std::uint8_t found = 0;
        for (std::uint8_t i = 0; name && i < 3; ++i)
            if (strcasecmp(name, modeNames[i]) == 0)
                found = static_cast<std::uint8_t>(i + 1);
        if (!found) {
            result.setOutOfRangeError();
            return false;
        }
        changeMode(found);
        break;
    }
    case NwDigitDpyMember::displayMode: {
        // Stays 0 for a kind not listed here, and 0 fails the range test below. A boolean chooses
        // between bar and digital.
        std::int64_t given = 0;
        if (assigned.getKind() == TransientObject::kindBoolean)
            given = assigned.getBoolean() ? bar : digital;
        else if (assigned.getKind() == TransientObject::kindInteger)
            given = assigned.getInteger();
        else if (assigned.getKind() == TransientObject::kindReal &&
                 assigned.getNumber() >= std::numeric_limits<std::int32_t>::min() &&
                 assigned.getNumber() <= std::numeric_limits<std::int32_t>::max())
            given = static_cast<std::int64_t>(assigned.getNumber());
        if (given < digital || given > pie) {
            result.setOutOfRangeError();
            return false;
        }
        changeMode(static_cast<std::uint8_t>(given));
        break;
    }
    case NwDigitDpyMember::path:
        setExpression(assigned.getString());
        break;
    case NwDigitDpyMember::font:
        // Erased while the old font still applies, since a new one gives the text another size.
        erase();
        flags_ |= ownFont;
        font_ = DisplayStyle::fontFromOneBased(assigned.getInteger());
        lastTextSize_[0] = lastTextSize_[1] = 0;
        break;
    case NwDigitDpyMember::color:
        flags_ |= ownColor;
        color_ = static_cast<std::uint32_t>(assigned.getInteger());
        break;
    case NwDigitDpyMember::transparent:
        flags_ |= ownTransparent;
        erase();
        flags_ = DisplayStyle::switchedOn(assigned) ? flags_ | NwDigitDpy::transparent
                                                    : flags_ & ~NwDigitDpy::transparent;
        break;
    case NwDigitDpyMember::comment:
        erase();
        setComment(assigned.getString());
        break;
    case NwDigitDpyMember::value:
        if (assigned.getKind() != TransientObject::kindInteger &&
            assigned.getKind() != TransientObject::kindReal) {
            result.setAssignmentTypeError(members.nameInModelLanguage(NwDigitDpyMember::value),
                                          "real");
            return false;
        }
        setCurrentValue(assigned.numericValue());
        // From here on the assigned number is shown and the channel's values no longer change it,
        // until an expression is set or the simulation is reset. recomputeShowing below lets it
        // show even with an empty expression.
        flags_ &= ~fromChannel;
        break;
    default:
        return false;
    }
    recomputeShowing();
    afterShownChange();
    return true;
}

// Inheritance

void NwDigitDpy::takeInheritedFrom(const NwDigitDpy& origin, bool loading) {
    // Copies a setting only where its own mark is missing; takeState does the same for settings
    // that are single bits in flags_.
    auto take = [&](std::uint32_t own, auto& field, const auto& value) {
        if (!(flags_ & own))
            field = value;
    };
    auto takeState = [&](std::uint32_t own, std::uint32_t state) {
        if (!(flags_ & own))
            flags_ = (flags_ & ~state) | (origin.flags_ & state);
    };
    take(ownComment, comment_, origin.comment_);
    takeState(ownTransparent, transparent);
    take(ownMode, mode_, origin.mode_);
    take(ownFont, font_, origin.font_);
    take(ownColor, color_, origin.color_);
    take(ownMinVal, minVal_, origin.minVal_);
    take(ownMaxVal, maxVal_, origin.maxVal_);
    // Taken just before the activity, the interval and the sampler may change, as these three
    // decide whether sampling has to be started or stopped.
    const std::uint32_t before = flags_;
    const double periodBefore = smpPeriod_;
    takeState(ownActive, active);
    take(ownSmpPeriod, smpPeriod_, origin.smpPeriod_);
    takeState(ownSampler, sampler);
    // While loading, only data is copied. The channel is dropped instead of bound, so it is made
    // later by ensureChannel, and no sampling is scheduled.
    if (loading) {
        take(ownExpression, expression_, origin.expression_);
        channel_.reset();
        recomputeShowing();
        return;
    }
    const bool samplerChanged = ((before ^ flags_) & sampler) != 0;
    if (!(flags_ & ownExpression)) {
        expression_ = origin.expression_;
        bindChannel();
    } else if (samplerChanged && channel_) {
        // An own expression stays as it is, but a changed sampler flag still needs a new binding.
        bindChannel();
    }
    if (((before ^ flags_) & (active | sampler)) || (periodBefore > 0) != (smpPeriod_ > 0)) {
        recomputeShowing();
        rescheduleSampling();
    }
}

// Also works on a display whose settings did not change, which is how a change reaches displays
// further down: each derived one takes over what it does not own and then passes its settings on
// in turn.
void NwDigitDpy::propagateToDerivatives() {
    invalidate3DGraphic(true);
    recomputeShowing();
    const bool loading = Palete::modelState() == Palete::modelLoading;
    for (std::int32_t i = derivativeCount(); i-- > 0;)
        if (auto* derived = dynamic_cast<NwDigitDpy*>(derivativeAt(i)))
            derived->takeInheritedFrom(*this, loading);
    // Each derived display passes it on.
    NwDisplay::propagateToDerivatives();
}

// Model file

bool NwDigitDpy::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwDigitDpy");
    if (!NwDisplay::writeTo(writer))
        return false;
    writer.writeKeyword("currVal");
    currVal_.writeTo(writer);
    // Writes the keyword only if the flag is set and says whether a value has to follow. Settings
    // that are not own stay out of the file, and afterLoad fetches them from the origin.
    auto keyed = [&](std::uint32_t flag, const char* keyword) {
        if (!(flags_ & flag))
            return false;
        writer.writeKeyword(keyword);
        return true;
    };
    if (keyed(ownExpression, "yValue"))
        writer.writeString(expression_.c_str());
    if (keyed(ownSmpPeriod, "smpPeriod"))
        writer.writeSpacedDouble(smpPeriod_);
    if (keyed(ownMinVal, "minVal"))
        writer.writeSpacedDouble(minVal_);
    if (keyed(ownMaxVal, "maxVal"))
        writer.writeSpacedDouble(maxVal_);
    if (keyed(ownComment, "comment"))
        writer.writeString(comment_ ? comment_->c_str() : "");
    if (keyed(ownActive, "active"))
        writer.writeBool(hasDisplayFlag(active));
    if (keyed(ownTransparent, "transparent"))
        writer.writeBool(hasDisplayFlag(transparent));
    if (keyed(ownMode, "dpyMode"))
        writer.writeSpacedInt(mode_);
    if (keyed(ownSampler, "sampler"))
        writer.writeBool(hasDisplayFlag(sampler));
    if (keyed(ownFont, "font"))
        writer.writeSpacedInt(font_);
    if (keyed(ownColor, "color"))
        writer.writeSpacedInt64(color_);
    // Stands alone without a value; its mere presence sets the flag again when read.
    keyed(samplingPending, "visible");
    if (!hasDisplayFlag(minUndefined))
        writer.writeKeyedDouble("currentMin", currentMin_);
    if (!hasDisplayFlag(maxUndefined))
        writer.writeKeyedDouble("currentMax", currentMax_);
    if (!hasDisplayFlag(valueUndefined))
        writer.writeKeyedDouble("currentVal", currentVal_);
    // Written only when false. A new display starts with fromChannel set, so a missing entry means
    // the channel.
    if (!hasDisplayFlag(fromChannel)) {
        writer.writeKeyword("useChannel");
        writer.writeBool(false);
    }
    writer.endBlock();
    return true;
}

int NwDigitDpy::readFrom(ObjFileReader& reader) {
    bool expressionRead = false;
    auto setState = [&](std::uint32_t state, bool on) {
        flags_ = on ? flags_ | state : flags_ & ~state;
    };
    while (const char* keyword = reader.nextBlockKeyword()) {
        // An unknown keyword is not consumed, so NwDisplay still finds it at the reader's position
        // and can read the entry itself.
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            NwDisplay::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwDigitDpyKeyword::currVal:
            TransientObject::readFrom(currVal_, reader);
            break;
        case NwDigitDpyKeyword::yValue: {
            const char* text = reader.readString();
            expression_ = text ? text : "";
            expressionRead = true;
            flags_ |= ownExpression;
            break;
        }
        case NwDigitDpyKeyword::smpPeriod:
            smpPeriod_ = reader.readDouble();
            flags_ |= ownSmpPeriod;
            break;
        case NwDigitDpyKeyword::comment: {
            const char* text = reader.readString();
            setComment(text);
            break;
        }
        case NwDigitDpyKeyword::active:
            setState(NwDigitDpy::active, reader.readBool());
            flags_ |= ownActive;
            break;
        case NwDigitDpyKeyword::sampler:
            setState(NwDigitDpy::sampler, reader.readBool());
            flags_ |= ownSampler;
            break;
        case NwDigitDpyKeyword::dpyMode: {
            const int mode = reader.readInt();
            // A number outside 1 to 3 becomes digital, as the mode later serves as an index into
            // modeNames.
            mode_ = static_cast<std::uint8_t>(mode >= digital && mode <= pie ? mode : digital);
            flags_ |= ownMode;
            break;
        }
        case NwDigitDpyKeyword::minVal:
            // A damaged bound keeps the one of a new display.
            if (const double bound = reader.readDouble(); std::isfinite(bound))
                minVal_ = bound;
            flags_ |= ownMinVal;
            break;
        case NwDigitDpyKeyword::maxVal:
            // A damaged bound keeps the one of a new display.
            if (const double bound = reader.readDouble(); std::isfinite(bound))
                maxVal_ = bound;
            flags_ |= ownMaxVal;
            break;
        case NwDigitDpyKeyword::font:
            // The file keeps the font from 0, the helper expects it from 1. The sum is formed in
            // 64 bits, so even the largest int read cannot overflow.
            font_ = DisplayStyle::fontFromOneBased(std::int64_t{reader.readInt()} + 1);
            flags_ |= ownFont;
            break;
        case NwDigitDpyKeyword::color: {
            const std::int64_t stored = reader.readInt64();
            // Depending on its version a file holds the colour as an index, which is translated,
            // or as the colour itself.
            color_ = DisplayStyle::storesColorIndex(reader.majorVersion(), reader.minorVersion())
                         ? DisplayStyle::colorOfIndex(stored)
                         : static_cast<std::uint32_t>(stored);
            flags_ |= ownColor;
            break;
        }
        case NwDigitDpyKeyword::transparent:
            setState(NwDigitDpy::transparent, reader.readBool());
            flags_ |= ownTransparent;
            break;
        case NwDigitDpyKeyword::visible:
            flags_ |= samplingPending;
            break;
        case NwDigitDpyKeyword::currentMin:
            currentMin_ = reader.readDouble();
            flags_ &= ~minUndefined;
            break;
        case NwDigitDpyKeyword::currentMax:
            currentMax_ = reader.readDouble();
            flags_ &= ~maxUndefined;
            break;
        case NwDigitDpyKeyword::currentVal:
            currentVal_ = reader.readDouble();
            flags_ &= ~valueUndefined;
            // Older files may follow it with the channel's value on the same line.
            if (reader.fileVersion() < lastValueBesideCurrentVersion) {
                // With nothing more on the line the number just read serves as the channel's value
                // too, so a digital display has something to print before its channel delivers.
                if (!reader.atLineEnd())
                    TransientObject::readFrom(currVal_, reader);
                else
                    currVal_.setNumber(TransientObject::kindReal, currentVal_);
            }
            break;
        case NwDigitDpyKeyword::useChannel:
            setState(fromChannel, reader.readBool());
            break;
        default: // nextEvent
            // The value is read and dropped, which brings the reader to the next keyword.
            reader.readHex();
            break;
        }
    }
    // Older files read no expression as the formula "0".
    if (!expressionRead && reader.fileVersion() <= firstEmptyExpressionVersion)
        expression_ = "0";
    return 0;
}

void NwDigitDpy::afterLoad(int phase) {
    // The marks read from the file are complete by now, so a missing one means that the setting
    // comes from the origin. A display without an origin has nowhere to take these from and is
    // marked as owning them.
    if (phase == 0) {
        if (auto* from = dynamic_cast<NwDigitDpy*>(origin()))
            takeInheritedFrom(*from, true);
        else
            flags_ |= ownExpression | ownComment | ownTransparent | ownMinVal | ownMaxVal |
                      ownFont | ownColor;
        // Reading sets flags and expression directly, so showing is worked out here, before
        // NwDisplay goes on with the phase.
        recomputeShowing();
    }
    NwDisplay::afterLoad(phase);
}
