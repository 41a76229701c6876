/*
 * Carries a page from its first load to the closing of its dialog. Loading lays out and fills the
 * controls, RememberOwnership notes which live settings are owned, and OK or Cancel then closes
 * the page. Cancel also puts the noted ownership back. Both ownership steps do nothing unless the
 * page previews or edits live.
 */
#include "Korvant3D/pages/PropPageBase.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"

#include <QKeyEvent>

PropPageBase::PropPageBase(int templateId, DlgObjProperties& host)
    : CBasePropertyPage(templateId), host_(host) {}

PropPageBase::~PropPageBase() = default;

void PropPageBase::InitPage(bool) {
    LayoutControls(rect().size());
    LoadValues();
    for (QWidget* child : findChildren<QWidget*>())
        child->setFont(font());
}

void PropPageBase::OnHostOK() {
    DiscardUndoData();
    closed_ = true;
}

void PropPageBase::OnHostCancel() {
    DiscardUndoData();
    RestoreOwnership();
    closed_ = true;
}

PropPageBase::LiveAttributes& PropPageBase::GetLiveAttributes() {
    static LiveAttributes none;
    // Emptied on each call, since callers get a mutable reference to the one shared list.
    none.clear();
    return none;
}

void PropPageBase::RememberOwnership() {
    if (!PreviewsLive() && !EditsLive())
        return;
    for (LiveAttribute& entry : GetLiveAttributes())
        entry.wasOwned = entry.attribute->hasFlag(Attribute::owned);
}

void PropPageBase::RestoreOwnership() {
    if (!PreviewsLive() && !EditsLive())
        return;
    for (const LiveAttribute& entry : GetLiveAttributes()) {
        Attribute& attribute = *entry.attribute;
        // Only a setting whose ownership flipped is touched here; one still owned keeps its
        // present value.
        if (entry.wasOwned == attribute.hasFlag(Attribute::owned))
            continue;
        if (entry.wasOwned)
            attribute.makeOwn(true);
        else
            reinheritSetting(attribute);
    }
}

void PropPageBase::reinheritSetting(Attribute& attribute) {
    // Announced only where the setting is attached; mode 0: a setting without origin is not
    // marked as owned by default.
    attribute.reinherit(true, 0);
}

GraphObject* PropPageBase::GetGraphObject() const {
    return host_.GetGraphObject();
}

std::optional<QColor> PropPageBase::getTabColor() const {
    const std::uint32_t bgr = GetTabColor();
    // The low byte is red: 0xCD5F3A gives red 0x3A, green 0x5F and blue 0xCD.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void PropPageBase::keyPressEvent(QKeyEvent* event) {
    // The host's accelerators come first; the page handles only keys the host declined.
    if (!host_.TranslateHostAccelerators(event))
        CBasePropertyPage::keyPressEvent(event);
}
