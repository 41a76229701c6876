#include "KorvantCore/elements/SourceParam.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/TimeGenerator.h"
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
    if (resolved_)
        if (OLObject* object = resolved_->getOLObject())
            return static_cast<NwObj*>(object);
    return resolveFromPath();
}

// Out of line: every part made asks for the kept object, which needs no frame for the lookup.
[[gnu::noinline]] NwObj* SourceParam::resolveFromPath() {
    NwObj* object = path_.resolveObject(owner_.location());
    if (object && object->isKindOf(MatToken::Class()) &&
        !static_cast<MatToken*>(object)->isWorker()) {
        setResolved(object);
        return object;
    }
    const std::string text = path_.getPath().value_or("");
    ResMessage::loadUtf8With2(notAUnitMessage, MsgArg::fromString(owner_.getName()),
                              MsgArg::fromString(text.c_str()))
        .reportErrorUtf8();
    return nullptr;
}

void SourceParam::setResolved(NwObj* object) {
    if (resolved_)
        resolved_->forgetIt();
    resolved_ = object ? object->getObjLink() : nullptr;
}

std::size_t SourceParam::memUsage() const {
    return sizeof(SourceParam) + path_.contentSize();
}
