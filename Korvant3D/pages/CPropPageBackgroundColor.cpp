/*
 * Moves a frame's background setting between its attribute and the page's check box, colour button
 * and four sliders. OnInitDialog creates the controls, InitPage sets the slider ranges and loads
 * the values, and CommitValues writes them back. User edits raise the change flag of the check box
 * control, and that flag decides at commit whether the setting is written or inherited again. The
 * four brightness values are packed as signed bytes in one 32-bit mask.
 */
#include "Korvant3D/pages/CPropPageBackgroundColor.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QSlider>

#include <cmath>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using BackgroundPage = CPropPageBackgroundColor;

// The placeholder rows of the colour button and the sliders only give position and size;
// OnInitDialog puts the real controls over them. The literal ids are those listed in
// sliderLabelIds, through which the labels are enabled and disabled.
constexpr Row backgroundRows[] = {
    {BackgroundPage::ownColorId, K::placeholder, 0, 7, 7, 236, 134,
     u"Assign a background color of its own"},
    {BackgroundPage::baseColorLabelId, K::staticText, 0, 16, 25, 50, 8, u"Base color:"},
    {BackgroundPage::colorButtonId, K::placeholder, 0, 70, 22, 40, 14},
    {BackgroundPage::cornerGroupId, K::groupBox, 0, 16, 44, 218, 90, u"Corner brightness"},
    {5284, K::staticText, 0, 24, 58, 40, 8, u"Darker"},
    {5285, K::staticText, 0, 80, 58, 40, 8, u"Brighter"},
    {BackgroundPage::upperLeftSliderId, K::placeholder, 0, 24, 68, 96, 18},
    {5287, K::staticText, 0, 130, 58, 40, 8, u"Darker"},
    {5288, K::staticText, 0, 186, 58, 40, 8, u"Brighter"},
    {BackgroundPage::upperRightSliderId, K::placeholder, 0, 130, 68, 96, 18},
    {5290, K::staticText, 0, 24, 98, 40, 8, u"Darker"},
    {5291, K::staticText, 0, 80, 98, 40, 8, u"Brighter"},
    {BackgroundPage::lowerLeftSliderId, K::placeholder, 0, 24, 108, 96, 18},
    {5293, K::staticText, 0, 130, 98, 40, 8, u"Darker"},
    {5294, K::staticText, 0, 186, 98, 40, 8, u"Brighter"},
    {BackgroundPage::lowerRightSliderId, K::placeholder, 0, 130, 108, 96, 18},
};
constexpr DialogTemplate backgroundLayout{BackgroundPage::templateId, 0, 250, 148, backgroundRows};

// Ordered as Corner is, because one index picks the slider, its id and its byte in the mask.
constexpr std::array<int, 4> cornerSliderIds = {
    BackgroundPage::upperLeftSliderId, BackgroundPage::upperRightSliderId,
    BackgroundPage::lowerLeftSliderId, BackgroundPage::lowerRightSliderId};
enum Corner { upperLeft, upperRight, lowerLeft, lowerRight };
// The corners' bytes in the brightness mask, low byte first.
constexpr std::array<int, 4> maskByteOfCorner = {1, 0, 3, 2};

// The frame's background setting; null for an object of another kind.
Attr<BackgroundColor>* backgroundOf(GraphObject* object) {
    if (!object ||
        !(object->isKindOf(Network3D::myClass) || object->isKindOf(NwObjFolder3D::myClass)))
        return nullptr;
    Attribute* setting = object->attribute(Network3D::backgroundColorAttribute);
    // The exact class is compared before the cast, since static_cast checks nothing itself. An
    // attribute of another type counts as no setting.
    return setting && setting->getMetaClass() == &Attr<BackgroundColor>::myClass
               ? static_cast<Attr<BackgroundColor>*>(setting)
               : nullptr;
}

// In the mask 0x00008040 the upper left corner is byte 1, 0x80, which reads as -128, and the upper
// right is byte 0, 0x40, which reads as 64.
std::int8_t cornerOf(const BackgroundColor& background, Corner corner) {
    const auto mask = static_cast<std::uint32_t>(background.brightnessMask);
    return static_cast<std::int8_t>(mask >> (8 * maskByteOfCorner[corner]) & 0xFF);
}

void setCorner(BackgroundColor& background, Corner corner, std::int8_t brightness) {
    const int shift = 8 * maskByteOfCorner[corner];
    auto mask = static_cast<std::uint32_t>(background.brightnessMask);
    // The conversion to std::uint8_t stops sign extension: -1 becomes 0xFF and fills one byte,
    // where a direct conversion to 32 bits would also set the bits of the bytes above it.
    mask = (mask & ~(0xFFu << shift)) | static_cast<std::uint32_t>(std::uint8_t(brightness))
                                            << shift;
    background.brightnessMask = static_cast<std::int32_t>(mask);
}

} // namespace

CPropPageBackgroundColor::CPropPageBackgroundColor(DlgObjProperties& host)
    : PropPageBase(templateId, host) {
    DialogTemplates::add(backgroundLayout);
    setWindowTitle(QStringLiteral("Background"));
}

bool CPropPageBackgroundColor::OnInitDialog() {
    ownColor_.createControl(*this, ownColorId, 0);
    sizingGroup_ = &ownColor_.group();
    DialogTemplates::setControlId(colorButton_, colorButtonId);
    placeOver(colorButton_, colorButtonId);
    colorButton_.show();
    for (std::size_t corner = 0; corner < sliders_.size(); ++corner) {
        auto* slider = new QSlider(Qt::Horizontal);
        placeOver(*slider, cornerSliderIds[corner]);
        DialogTemplates::setControlId(*slider, cornerSliderIds[corner]);
        slider->show();
        // Only a released slider counts: dragging changes nothing yet.
        QObject::connect(slider, &QSlider::sliderReleased, this, [this] { markChanged(); });
        sliders_[corner] = slider;
    }
    ownColor_.raise();
    QObject::connect(&ownColor_, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code != CVantrixCtrl::buttonClicked)
            return;
        // Switching the box on or off is itself an edit to commit, so the flag is raised in both
        // cases.
        ownColor_.SetChangeFlag(true);
        enableColorControls();
    });
    QObject::connect(&colorButton_, &CColorBtn::colorUpdated, this, [this](int) {
        // Picking the loaded colour again marks nothing. Once a pick has differed, later picks
        // mark the page too, until a load clears the button's flag.
        if (colorButton_.isChanged())
            markChanged();
    });
    return true;
}

// Needs the sliders made by OnInitDialog, as the pointers are null before it. An unknown id gives
// the upper left slider.
QSlider& CPropPageBackgroundColor::slider(int id) const {
    for (std::size_t corner = 0; corner < cornerSliderIds.size(); ++corner)
        if (cornerSliderIds[corner] == id)
            return *sliders_[corner];
    return *sliders_[0];
}

void CPropPageBackgroundColor::InitPage(bool first) {
    PropPageBase::InitPage(first);
    ownColor_.SetChangeFlagWindowVisible(host().HasInheritableName());
    // The range comes before LoadValues because a slider clamps its value to its current range,
    // and Qt's default range ends at 99.
    for (QSlider* slider : sliders_) {
        slider->setRange(0, 100);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
    }
    LoadValues();
    // Follows LoadValues, which may change the check box that this reads.
    enableColorControls();
}

void CPropPageBackgroundColor::enableColorControls() {
    const bool own = ownColor_.GetCheckBox();
    for (int id : {baseColorLabelId, cornerGroupId})
        if (QWidget* label = control(id))
            label->setEnabled(own);
    for (int id : sliderLabelIds)
        if (QWidget* label = control(id))
            label->setEnabled(own);
    colorButton_.setEnabled(own);
    for (QSlider* slider : sliders_)
        slider->setEnabled(own);
}

void CPropPageBackgroundColor::markChanged() {
    ownColor_.SetChangeFlag(true);
    setModified(true);
}

// Scales the 256 brightness levels, shifted to 0 to 255, onto the slider and drops the fraction:
// -128 gives 0, 0 gives 50 (from 50.19) and 127 gives 100.
int CPropPageBackgroundColor::sliderPosition(std::int8_t brightness) {
    return static_cast<int>(std::trunc((brightness + 128) * 0.3921568627450981));
}

// Position 0 gives -128. Position 50 gives a product of about -127.5, which is cut to -127, and so
// the brightness -1.
std::int8_t CPropPageBackgroundColor::brightnessAt(int position) {
    return static_cast<std::int8_t>(-128 - static_cast<int>(std::trunc(position * -2.55)));
}

void CPropPageBackgroundColor::LoadValues() {
    // The sliders are made together in OnInitDialog, so the first one tells whether the page has
    // its controls yet.
    if (!sliders_[0])
        return;
    GraphObject* object = GetGraphObject();
    const Attr<BackgroundColor>* own = backgroundOf(object);
    if (own) {
        ownColor_.SetCheckBox(own->value().color != noOwnColor);
        // For other frames the change flag is left as it was.
        if (object->isMemberOf(Network3D::myClass))
            ownColor_.SetChangeFlag(own->hasFlag(Attribute::owned));
    }
    // Without a colour of its own the page shows the inherited background, looked up from the
    // parent on, so that the disabled controls still display what the frame looks like.
    const BackgroundColor shown =
        own && own->value().color != noOwnColor
            ? own->value()
            : OptView::effectiveBackgroundColor(object ? object->parent() : nullptr);
    colorButton_.loadColor(shown.color);
    // Setting a value from code emits no sliderReleased, so loading does not mark the page as
    // changed.
    for (std::size_t corner = 0; corner < sliders_.size(); ++corner)
        sliders_[corner]->setValue(sliderPosition(cornerOf(shown, static_cast<Corner>(corner))));
}

void CPropPageBackgroundColor::CommitValues() {
    if (!sliders_[0])
        return;
    Attr<BackgroundColor>* own = backgroundOf(GetGraphObject());
    // A raised flag writes the page's values, a cleared one lets the setting be inherited again.
    // An object without the attribute is left alone in both cases.
    if (ownColor_.GetChangeFlag()) {
        BackgroundColor value;
        // noOwnColor cannot clash with a real colour, whose top byte is 0. The corners are stored
        // even then, but LoadValues ignores them as long as the colour is noOwnColor.
        value.color = ownColor_.GetCheckBox() ? colorButton_.reportedColor() : noOwnColor;
        // The four corners cover all four bytes, so nothing of the mask's initial value remains.
        for (std::size_t corner = 0; corner < sliders_.size(); ++corner)
            setCorner(value, static_cast<Corner>(corner), brightnessAt(sliders_[corner]->value()));
        if (own)
            own->set(value);
    } else if (own) {
        reinheritSetting(*own);
    }
    OptViewList::requestRedraw();
}

QSize CPropPageBackgroundColor::GetMinimumSize() const {
    // QRect::right() is left + width - 1, hence the added 1: a group at 7 with width 236 needs
    // 243. Before the group exists, the empty rectangle's -1 gives a size of 0 by 0.
    const QRect group = sizingGroup_ ? sizingGroup_->geometry() : QRect();
    return {group.right() + 1, group.bottom() + 1};
}
