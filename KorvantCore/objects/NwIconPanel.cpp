// The display panel an icon object may carry: made when first needed, copied with the object,
// and passed on to the derived objects.
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/DisplayPanelAccess.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

void NwIcon::copyDisplayPanel(const NwIcon& templateObject, int mode) {
    // Needs a template that has a panel, since its pointer is followed unasked, and no panel here
    // yet, since panel_ is overwritten without being freed.
    panel_ = new DisplayPanel(*templateObject.panel_, mode, this);
}

void NwIcon::destroyDisplayPanel() {
    delete panel_;
    // Cleared so that ensureDisplayPanel makes a new panel and a second call deletes null, which
    // does nothing.
    panel_ = nullptr;
}

DisplayPanel& NwIcon::ensureDisplayPanel() {
    if (panel_)
        return *panel_;
    NwIcon* origin = originIcon();
    // panel_ is set before the derived objects are visited; a visited object whose originIcon() is
    // this one then takes its settings over from it. A derived object that already has a panel
    // returns at once.
    panel_ = new DisplayPanel(origin != nullptr);
    if (origin && origin->panel_)
        panel_->takeOver(*origin->panel_, this);
    // Objects derived later copy the panel as they are made.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->ensureDisplayPanel();
    return *panel_;
}

bool NwIcon::refreshPanelValues() {
    // Needs a panel. An inactive one is not updated and answers false.
    return panel_->isActive() && panel_->updateValues();
}

void NwIcon::propagateDisplayPanel(NwIcon& derived) {
    if (!panel_)
        return;
    if (!derived.panel_)
        derived.panel_ = new DisplayPanel(true);
    derived.panel_->takeOver(*panel_, &derived);
}

void NwIcon::redrawDisplayPanel() const {
    NwObj* place = location();
    if (!panel_ || !place || !place->isKindOf(Network::Class()))
        return;
    auto& frame = static_cast<Network&>(*place);
    if (!frame.showsDisplayPanels())
        return;
    // Sums beyond 16 bits are held at the limit, where a plain cast would wrap: 40000 becomes
    // 32767, not -25536.
    const auto coordinate = [](std::int32_t value) {
        return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
    };
    frame.addToUpdateRect(coordinate(positionX() + panel_->x()),
                          coordinate(positionY() + panel_->y()), panel_->width(), panel_->height());
}

void NwIcon::accessDisplayPanel(MemberAccess& request) {
    if (!request.rest) {
        // A read answers the panel for its members; the panel itself takes no value.
        if (request.mode == MemberAccess::assignment) {
            request.result->setErrorId(DisplayPanel::subMembersOnlyMessage);
            return;
        }
        ensureDisplayPanel();
        request.result->setAccessObject(new DisplayPanelAccess(*this));
        return;
    }
    // Only the first name is split off: "a.b.c" gives the name "a" and the rest "b.c", and "a"
    // alone gives a null rest.
    const char* point = std::strchr(request.rest, '.');
    const std::string first = point ? std::string(request.rest, point) : request.rest;
    ZYQ_TableString name(first.c_str());
    MemberAccess forwarded = request;
    forwarded.name = name.getEntry();
    forwarded.rest = point ? point + 1 : nullptr;
    if (!ensureDisplayPanel().accessMember(forwarded, *this))
        request.result->setUnknownMemberError(forwarded);
    // The member worked on a copy of the request, so the ownership it set must be carried back by
    // hand.
    request.ownership = forwarded.ownership;
}
