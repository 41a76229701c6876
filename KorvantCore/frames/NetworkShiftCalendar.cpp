// The frame's shift calendar: the path to the calendar whose pauses the frame keeps, shared by
// the derived frames until they set their own.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/util/PathVar.h"

#include <optional>
#include <string>

namespace {

// Resolves the path from the given frame and checks the kind before the cast. A null path, a path
// that leads nowhere and a path to another kind of object all give null.
NwShift* calendarOf(const PathVar* path, NwObj* context) {
    NwObj* object = path ? path->resolveObject(context) : nullptr;
    return object && object->isKindOf(NwShift::Class()) ? static_cast<NwShift*>(object) : nullptr;
}

// The same pointer, two nulls or two equal paths count as the same; a null and a path do not.
bool samePath(const PathVar* a, const PathVar* b) {
    return a == b || (a && b && *a == *b);
}

// Goes one level down only; the callers recurse. A derived frame with its own setting is skipped,
// and so are the frames below it.
template <typename Visit> void forEachSharingFrame(Network& frame, Visit visit) {
    for (std::int32_t i = 0; i < frame.derivativeCount(); ++i) {
        NwObj* derived = frame.derivativeAt(i);
        if (derived->isKindOf(Network::Class()) &&
            !static_cast<Network*>(derived)->owns(Network::ownShiftCtrl))
            visit(*static_cast<Network*>(derived));
    }
}

} // namespace

NwShift* Network::shiftCalendar() const {
    return calendarOf(shiftCtrl_, const_cast<Network*>(this));
}

void Network::setShiftControl(const PathVar* path, bool own) {
    // Without an origin that is a frame there is nothing to share, so the setting becomes the
    // frame's own.
    auto* originFrame = dynamic_cast<Network*>(origin());
    if (!originFrame)
        own = true;
    const PathVar* next =
        own ? (path && !path->isVoid() ? path : nullptr) : originFrame->shiftCtrl_;
    if (own == owns(ownShiftCtrl) && samePath(next, shiftCtrl_))
        return;
    // The registrations must move while shiftCtrl_ still holds the old path: shiftCalendar() finds
    // the calendar to leave through it, here and in the sharing frames.
    reregisterShiftCalendar(next);
    // The copy is made before the old path goes: the caller may hand that one in.
    PathVar* kept = own && next ? PathVar::createCopy(*next) : const_cast<PathVar*>(next);
    if (owns(ownShiftCtrl))
        PathVar::destroy(shiftCtrl_);
    shiftCtrl_ = kept;
    if (own)
        ownFlags_ |= ownShiftCtrl;
    else
        ownFlags_ &= ~ownShiftCtrl;
    // Sharing frames hold the pointer itself, not a copy, so they must get the new one in place of
    // a path just destroyed.
    propagateShiftControl();
}

void Network::editShiftCalendar() {
    FrameWindows* windows = FrameWindows::installed();
    if (!windows)
        return;
    const std::optional<std::string> current = shiftCtrl_ ? shiftCtrl_->getPath() : std::nullopt;
    const std::optional<ShiftCalendarChoice> answer = windows->askShiftCalendar(
        *this, {BaseDLL::toUnicodeString(current ? current->c_str() : ""), owns(ownShiftCtrl)});
    if (!answer)
        return;
    PathVar* typed = PathVar::createTyped(BaseDLL::toUtf8String(answer->path));
    // An own path is copied there, so the typed one can be destroyed right after.
    setShiftControl(typed, answer->own);
    PathVar::destroy(typed);
}

// Each frame resolves the path from itself, so the calendars are looked up anew at every level
// instead of being passed down.
void Network::reregisterShiftCalendar(const PathVar* path) {
    NwShift* old = shiftCalendar();
    NwShift* next = calendarOf(path, this);
    if (old != next) {
        if (old)
            old->unregisterObject(*this);
        if (next)
            next->registerObject(*this);
    }
    forEachSharingFrame(*this, [path](Network& derived) { derived.reregisterShiftCalendar(path); });
}

void Network::propagateShiftControl() {
    forEachSharingFrame(*this, [this](Network& derived) {
        derived.shiftCtrl_ = shiftCtrl_;
        derived.propagateShiftControl();
    });
}
