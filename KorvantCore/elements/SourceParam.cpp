/*
 * Draws the times of a source entry and finds the object its path names, either a unit class or
 * the holder of a table. The resolved object is kept through a link and looked up again once the
 * link no longer gives an object. For random and percent selection, a unit selection is built from
 * the table on first use and then kept. Changing the path or the kind of selection drops both, so
 * the next use starts again from the path.
 */
#include "KorvantCore/elements/SourceParam.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

SourceParam::SourceParam(SourceBase& owner, const DistributedTime& start,
                         const DistributedTime& stop, const DistributedTime& interval,
                         const PathVar& path, std::int32_t timeSelection, std::int32_t muSelection,
                         std::int32_t batchGeneration, std::int32_t number, bool blockMode)
    : owner_(owner), timeSelection_(timeSelection), muSelection_(muSelection),
      batchGeneration_(batchGeneration), blockMode_(blockMode), numCreationTimes_(number),
      path_(path) {
    start_.assign(start);
    stop_.assign(stop);
    interval_.assign(interval);
}

std::unique_ptr<SourceParam> SourceParam::fromTriggerValue(SourceBase& owner, std::int32_t count,
                                                           const char* pathText, int kind,
                                                           const char* parameters, bool blockMode) {
    DistributedTime start;
    start.setConstant(0);
    DistributedTime stop;
    stop.setConstant(0);
    DistributedTime interval;
    interval.setKindAndParameters(kind, parameters);
    PathVar path;
    path.assignText(pathText);
    return std::make_unique<SourceParam>(owner, start, stop, interval, path,
                                         SourceBase::timingTrigger, SourceBase::selectionConstant,
                                         0, count, blockMode);
}

// The link taken in keepResolved is given back here.
SourceParam::~SourceParam() {
    if (resolved_)
        resolved_->forgetIt();
}

double SourceParam::draw(DistributedTime& time) {
    // Nearly every source time is a constant, drawn for each part: from its second draw on, its
    // value is the one kept, which is also what a source without a station gives.
    double kept = 0;
    if (time.keepsConstantValue(kept))
        return kept;
    // Without a station there is no random stream to draw from, so the time's present value is
    // used as it stands.
    MatCarrier* station = owner_.stationCarrier();
    if (!station)
        return time.getValue();
    // A constant's first draw needs no context either.
    double constant = 0;
    if (time.drawConstant(constant))
        return constant;
    DrawContext context{&owner_};
    const double value = time.draw(station->randomStream(), context, nullptr);
    if (context.message)
        ResMessage::load(MatCarrier::negativeTimeMessage).reportError();
    return value;
}

NwObj* SourceParam::resolveSource() {
    // The link can outlast its object. It then gives null, and the path is resolved again instead
    // of a dead object being returned.
    if (resolved_)
        if (OLObject* object = resolved_->getOLObject())
            return static_cast<NwObj*>(object);
    return resolveFromPath();
}

// Out of line: every part made asks for the kept object, which needs no frame for the lookup.
[[gnu::noinline]] NwObj* SourceParam::resolveFromPath() {
    // A delivery table needs a table even with constant selection; otherwise constant selection
    // needs a unit class.
    if (muSelection_ != SourceBase::selectionConstant ||
        timeSelection_ == SourceBase::timingDeliveryTable)
        return resolveTableFromPath();
    NwObj* object = path_.resolveObject(owner_.location());
    if (object && object->isKindOf(MatToken::Class()) &&
        !static_cast<MatToken*>(object)->isWorker()) {
        keepResolved(object);
        return object;
    }
    // Nothing is kept after a failure, so each further call looks the path up again and reports
    // again until it leads to a unit.
    reportOnPath(notAUnitMessage);
    return nullptr;
}

NwObj* SourceParam::resolveTableFromPath() {
    NwObj* object = path_.resolveObject(owner_.location());
    List* table = tableOf(object);
    if (!table) {
        reportOnPath(notATableMessage);
        return nullptr;
    }
    // An empty table makes no units, and says nothing of it.
    if ((muSelection_ == selectionRandom || muSelection_ == selectionPercent) &&
        timeSelection_ != SourceBase::timingDeliveryTable && table->lastUsedRow() <= 0)
        return nullptr;
    // The holder is kept, not its list; tableOf fetches the list from it again whenever it is
    // needed.
    keepResolved(object);
    return object;
}

List* SourceParam::tableOf(NwObj* object) {
    auto* holder = dynamic_cast<Node*>(object);
    return holder ? dynamic_cast<List*>(holder->getCarrier()) : nullptr;
}

bool SourceParam::reportOnPath(std::uint32_t message) {
    const std::string text = pathText();
    return ResMessage::loadUtf8With2(message, MsgArg::fromString(owner_.getName()),
                                     MsgArg::fromString(text.c_str()))
        .reportErrorUtf8();
}

// The selection was read from the former object's table, so it must not outlive the change. The
// lookups call keepResolved instead, because finding the object again is no reason to lose a
// selection already built or adopted.
void SourceParam::setResolved(NwObj* object) {
    dropSelection();
    keepResolved(object);
}

void SourceParam::keepResolved(NwObj* object) {
    if (resolved_)
        resolved_->forgetIt();
    resolved_ = object ? object->getObjLink() : nullptr;
}

void SourceParam::setPath(const PathVar& path) {
    path_ = path;
    setResolved(nullptr);
}

// The kind of selection decides whether the path has to lead to a unit or to a table, so an object
// resolved for the old kind cannot be kept.
void SourceParam::setMuSelection(std::int32_t selection) {
    muSelection_ = selection;
    setResolved(nullptr);
}

MuSelection* SourceParam::selection(std::uint32_t& message) {
    message = 0;
    // An existing selection is returned without looking at the table, so later changes to the
    // table show only after dropSelection.
    if (selection_ || (muSelection_ != selectionRandom && muSelection_ != selectionPercent))
        return selection_.get();
    // resolveSource reports a path without a table itself; `message` then stays 0 and the result
    // is null.
    NwObj* holder = resolveSource();
    List* table = tableOf(holder);
    if (!table)
        return nullptr;
    auto selection = std::make_unique<MuSelection>();
    if (muSelection_ == selectionRandom) {
        const MatCarrier* station = owner_.stationCarrier();
        // Without a station the random choice is seeded with 0.
        MuSelection::createRandomMuSelection(*selection, owner_, *table, owner_.getEventCtl(),
                                             station ? station->seed() : 0, message);
    } else {
        MuSelection::createPercentMuSelection(*selection, owner_, *table, batchGeneration_ != 1,
                                              message);
    }
    // The selection is kept even when reading set a message. Later calls then return it with
    // `message` 0, so only the call that built it learns of the problem.
    selection_ = std::move(selection);
    return selection_.get();
}

void SourceParam::dropSelection() {
    selection_.reset();
}

// With an adopted selection in place, selection() does not read the table.
void SourceParam::adoptSelection(std::unique_ptr<MuSelection> selection) {
    selection_ = std::move(selection);
}

std::size_t SourceParam::memUsage() const {
    return sizeof(SourceParam) + path_.contentSize() + (selection_ ? selection_->memUsage() : 0);
}
