/*
 * Ties the page's area controls to one MUAnimationArea setting: load picks the setting and fills
 * the controls, the handlers made in create write user changes into it through writeLive, and
 * commit or cancel settles the result. Fractions and lengths are two views of the same size and
 * centre, so an edit on one side rewrites the other. The flag areaGuard, shared by all instances,
 * keeps values set by code from being taken for user input. create must run before an object is
 * loaded, because show looks the edits up with at, which throws for a missing id.
 */
#include "Korvant3D/pages/MUAreaControls.h"

#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Area = MUAreaControls;

// The two sizes, then the centre's x, y and z. The last three repeat centreLengthIds and must stay
// equal to them.
constexpr std::array<int, 5> areaLengthIds = {Area::lengthLengthId, Area::widthLengthId, 5324, 5327,
                                              5330};
constexpr std::array<int, 5> areaUnitLabelIds = {5173, 5344, 5325, 5328, 5331};
// One axis for each preset button, in the order of axisButtonIds. The third points along negative
// z, so a positive angle turns the opposite way to one about positive z.
constexpr std::array<DCoordinate3d, 3> areaPresetAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
// The controls shown with the check set, the edits and the check aside.
constexpr std::array<int, 27> areaControlIds = {
    5404, 5402, 5403, 5407, 5409, 5173, 5408, 5410, 5344, 5405, 5317, 5318, 5319, 5320,
    5321, 5322, 5325, 5328, 5331, 5406, 5411, 5412, 5413, 5414, 5415, 5395, 5397};

// Keeps the area handlers from running inside one another and inside a load.
bool areaGuard = false;

// Leaves the flag clear at its end whatever it was before, so a scope inside another would open
// the guard too early. writeLive and changedOutside enter one only after finding the flag clear;
// show, which runs inside them, saves and restores the flag instead.
struct GuardScope {
    GuardScope() { areaGuard = true; }
    ~GuardScope() { areaGuard = false; }
};

} // namespace

MUAreaControls::MUAreaControls(QWidget& page) : page_(page) {}

QComboBox* MUAreaControls::orientation() const {
    return qobject_cast<QComboBox*>(DialogTemplates::findControl(page_, orientationId));
}

void MUAreaControls::create(std::function<void(bool)> switched) {
    check_.createControl(page_, areaId, 0);
    const auto addEdit = [this](int id, std::function<void()> written) {
        auto* edit = replacePlaceholder<CNumEdit>(page_, id);
        edits_.emplace(id, edit);
        // textChanged comes for values set by code as well as for typed ones, hence the test of
        // the guard. The edit is the connection's context, so the handler lasts as long as the
        // edit, and this object must live at least as long.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [written] {
            if (!areaGuard)
                written();
        });
        return edit;
    };
    const auto turn = [this] { writeLive([this](MUAnimationArea& area) { setTurn(area); }); };
    for (int id : {lengthId, widthId, centreIds[0], centreIds[1], centreIds[2]})
        addEdit(id, [this] {
            writeLive([this](MUAnimationArea& area) {
                setRelative(area);
                // Only the other side is shown again; rewriting the fractions here would replace
                // the text the user is still typing.
                show(area, false, true);
            });
        });
    for (int id : areaLengthIds)
        addEdit(id, [this] {
            writeLive([this](MUAnimationArea& area) {
                setLengths(area);
                show(area, true, false);
            });
        });
    // Sizes are never negative.
    for (int id : {lengthId, widthId, lengthLengthId, widthLengthId})
        edits_.at(id)->setMinimum(0);
    addEdit(angleId, turn);
    for (int id : axisIds)
        addEdit(id, turn);
    if (QComboBox* box = orientation())
        QObject::connect(box, &QComboBox::activated, box, turn);
    // clicked comes from the user only, so SetCheckBox in load does not get here. The turn is
    // written as well, which makes writeLive save the former area; the check's own state waits for
    // commit.
    QObject::connect(&check_.checkBox(), &QAbstractButton::clicked, &check_,
                     [this, switched, turn](bool on) {
                         check_.SetChangeFlag(true);
                         switched(on);
                         turn();
                     });
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (auto* preset = qobject_cast<QAbstractButton*>(
                DialogTemplates::findControl(page_, axisButtonIds[axis])))
            QObject::connect(preset, &QAbstractButton::clicked, preset, [this, axis] {
                // Runs outside the guard, so each axis edit whose text changes writes the turn at
                // once. The focus then goes to the angle, ready to be typed over.
                const DCoordinate3d& to = areaPresetAxes[axis];
                edits_.at(axisIds[0])->SetValue(to.x);
                edits_.at(axisIds[1])->SetValue(to.y);
                edits_.at(axisIds[2])->SetValue(to.z);
                CNumEdit& angle = *edits_.at(angleId);
                angle.setFocus();
                angle.selectAll();
            });
}

void MUAreaControls::showControls(bool shown, bool offered) {
    check_.setVisible(offered);
    for (int id : areaControlIds)
        if (QWidget* widget = DialogTemplates::findControl(page_, id))
            widget->setVisible(shown && offered);
    if (QWidget* lastPreset = DialogTemplates::findControl(page_, axisButtonIds[2]))
        lastPreset->setVisible(shown && offered);
    for (const auto& [id, edit] : edits_)
        edit->setVisible(shown && offered);
}

// Clears setting_ when no area is offered, which turns the live writes, commit, cancel and
// storeTypeChanged into no-ops. An area saved for cancel is not touched here.
bool MUAreaControls::load(GraphObject* object) {
    object_ = object;
    VantrixAPI* facade = DialogIF::facade();
    NwObj* core = object ? object->nearestCoreObject() : nullptr;
    setting_ = core && facade && facade->OffersArrayCarrier(core)
                   ? ObjectSetting<Attr<MUAnimationArea>>(object, GraphObject::muAniAreaAttribute)
                         .attribute()
                   : nullptr;
    if (!setting_) {
        showControls(false, false);
        return false;
    }
    const GuardScope guard;
    const MUAnimationArea& area = setting_->value();
    check_.SetCheckBox(area.enabled);
    // The change flag stands for an area of the object's own; commit inherits the area again when
    // it is clear.
    check_.SetChangeFlag(setting_->hasFlag(Attribute::owned));
    // The list counts orientations from 1, the area from 0: orientation 2 selects token 3, and
    // setTurn takes the 1 off again.
    if (QComboBox* box = orientation())
        VantrixAPI::PopUpMenu_fill(orientationList, *box, area.orientation + 1);
    show(area, true, true);
    for (int id : areaUnitLabelIds)
        if (auto* label = qobject_cast<QLabel*>(DialogTemplates::findControl(page_, id)))
            label->setText(LengthFields::unitName());
    showControls(area.enabled, true);
    return area.enabled;
}

// Needs object_ set. Fills the fractions, the lengths or both, and leaves the guard as it found
// it, so a surrounding live change stays guarded.
void MUAreaControls::show(const MUAnimationArea& shown, bool relative, bool lengths) {
    const bool wasGuarded = areaGuard;
    areaGuard = true;
    // The geometry writes through to the area it is given, as setRelative relies on, so it gets a
    // copy here.
    MUAnimationArea area = shown;
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object_);
    const MUAnimationAreaGeometry geometry(area, measure);
    if (relative) {
        const DCoordinate2d size = geometry.getRelativeSize();
        const DCoordinate3d centre = geometry.getRelativeCenter();
        edits_.at(lengthId)->SetValue(size.x);
        edits_.at(widthId)->SetValue(size.y);
        edits_.at(centreIds[0])->SetValue(centre.x);
        edits_.at(centreIds[1])->SetValue(centre.y);
        edits_.at(centreIds[2])->SetValue(centre.z);
    }
    if (lengths) {
        const DCoordinate2d size = geometry.toAbsoluteSize();
        const DCoordinate3d centre = geometry.toAbsoluteCenter();
        edits_.at(lengthLengthId)->SetLengthValue(size.x);
        edits_.at(widthLengthId)->SetLengthValue(size.y);
        edits_.at(centreLengthIds[0])->SetLengthValue(centre.x);
        edits_.at(centreLengthIds[1])->SetLengthValue(centre.y);
        edits_.at(centreLengthIds[2])->SetLengthValue(centre.z);
    }
    // The turn is filled only on a full show: a change of size or centre leaves it alone. The area
    // keeps the angle in radians, the edit shows degrees.
    if (relative && lengths) {
        edits_.at(angleId)->SetValue(area.muRotation.angle * degreesPerRadian);
        edits_.at(axisIds[0])->SetValue(area.muRotation.axis.x);
        edits_.at(axisIds[1])->SetValue(area.muRotation.axis.y);
        edits_.at(axisIds[2])->SetValue(area.muRotation.axis.z);
    }
    areaGuard = wasGuarded;
}

void MUAreaControls::setRelative(MUAnimationArea& area) const {
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object_);
    MUAnimationAreaGeometry geometry(area, measure);
    geometry.setRelativeSize({edits_.at(lengthId)->GetValue(), edits_.at(widthId)->GetValue()});
    geometry.setRelativeCenter({edits_.at(centreIds[0])->GetValue(),
                                edits_.at(centreIds[1])->GetValue(),
                                edits_.at(centreIds[2])->GetValue()});
}

// The counterpart of setRelative for the length edits. Both change only the size and centre,
// through the geometry, which needs the object's measure to convert.
void MUAreaControls::setLengths(MUAnimationArea& area) const {
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*object_);
    MUAnimationAreaGeometry geometry(area, measure);
    geometry.fromAbsoluteSize({LengthFields::read(*edits_.at(lengthLengthId)),
                               LengthFields::read(*edits_.at(widthLengthId))});
    geometry.fromAbsoluteCenter({LengthFields::read(*edits_.at(centreLengthIds[0])),
                                 LengthFields::read(*edits_.at(centreLengthIds[1])),
                                 LengthFields::read(*edits_.at(centreLengthIds[2]))});
}

// Without an active token, a result of 0 gives orientation 0 instead of wrapping round in the
// unsigned byte. The axis is taken as typed, not normalised.
void MUAreaControls::setTurn(MUAnimationArea& area) const {
    if (const QComboBox* box = orientation())
        area.orientation = static_cast<std::uint8_t>(
            std::max(VantrixAPI::PopUpMenu_inqActiveToken(orientationList, *box) - 1, 0));
    area.muRotation.axis = {edits_.at(axisIds[0])->GetValue(), edits_.at(axisIds[1])->GetValue(),
                            edits_.at(axisIds[2])->GetValue()};
    area.muRotation.angle = edits_.at(angleId)->GetValue() * radiansPerDegree;
}

// The guard is held until the area is set, so edits that change shows again, or a changedOutside
// that the write leads to, do not start another write.
void MUAreaControls::writeLive(const std::function<void(MUAnimationArea&)>& change) {
    if (areaGuard || !setting_)
        return;
    const GuardScope guard;
    check_.SetChangeFlag(true);
    // Kept from the first change on, so cancel goes back past all later ones; only cancel and
    // discardSaved empty it.
    if (!saved_)
        saved_ = setting_->value();
    // The check reaches the area at commit.
    MUAnimationArea area = setting_->value();
    change(area);
    setting_->set(area);
}

// Does nothing before a first live change, or while the setting still equals the area saved then.
void MUAreaControls::changedOutside() {
    if (areaGuard || !setting_ || !saved_ || *saved_ == setting_->value())
        return;
    const GuardScope guard;
    check_.SetChangeFlag(true);
    show(setting_->value(), true, true);
}

void MUAreaControls::commit() {
    if (!setting_ || !object_)
        return;
    // A clear flag means the user left the area inherited, so the controls are not read. An object
    // without a real origin has nothing to inherit from and keeps its value.
    if (!check_.GetChangeFlag()) {
        if (object_->hasRealOrigin())
            setting_->reinherit(true, 0);
        return;
    }
    MUAnimationArea area = setting_->value();
    area.enabled = check_.GetCheckBox();
    // Where the area follows the object's measure, the fractions are what the user means.
    const auto* store = dynamic_cast<const Store*>(object_);
    const Attribute_Bool* autoGraphics =
        store ? ObjectSetting<Attribute_Bool>(object_, GraphObject::autoGraphicsActiveAttribute)
                    .attribute()
              : nullptr;
    // Only one side is read, since both describe the same area and the geometry derives the other
    // from the object's measure.
    if ((autoGraphics && autoGraphics->value()) ||
        AreaOwnerMeasure::scalesWithMeasurements(*object_))
        setRelative(area);
    else
        setLengths(area);
    // Also picks up an orientation that storeTypeChanged put in the list without a live write.
    setTurn(area);
    setting_->set(area);
}

void MUAreaControls::cancel() {
    if (setting_ && saved_)
        setting_->set(*saved_);
    saved_.reset();
}

// Other types than '0' and '1' leave the area as it is. With no type, only the change flag may be
// cleared here; the inheriting itself happens in commit.
void MUAreaControls::storeTypeChanged(std::optional<char> type) {
    if (!setting_)
        return;
    QComboBox* box = orientation();
    if (!type) {
        GraphObject* origin = object_ ? object_->getOrigin() : nullptr;
        // An object that is its own origin has no class to compare with.
        const auto* inherited =
            origin && origin != object_
                ? ObjectSetting<Attr<MUAnimationArea>>(origin, GraphObject::muAniAreaAttribute)
                      .attribute()
                : nullptr;
        if (inherited && setting_->value().enabled && inherited->value().enabled)
            check_.SetChangeFlag(false);
        return;
    }
    // A floor store shows its units on the floor at its top, a shelf on its front half up.
    int token = 0;
    double height = 0;
    if (*type == '0') {
        token = 3;
        height = 1;
    } else if (*type == '1') {
        token = 2;
        height = 0.5;
    } else {
        return;
    }
    const bool shown = box && VantrixAPI::PopUpMenu_inqActiveToken(orientationList, *box) == token;
    // An area that is already the object's own and has the right orientation keeps its height,
    // which the user may have set.
    if (check_.GetChangeFlag() && shown)
        return;
    check_.SetChangeFlag(true);
    // Filling the list sends no activated signal, so the new orientation is not written by this
    // step.
    if (box)
        VantrixAPI::PopUpMenu_fill(orientationList, *box, token);
    // Set outside the guard on purpose: the changed text runs the live write, which stores the
    // height as a fraction and refreshes the lengths. For type '0' that is 1, the top; for '1' it
    // is 0.5.
    edits_.at(centreIds[2])->SetValue(height);
}
