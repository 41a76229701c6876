/*
 * Edits the caption settings of one object: whether the caption shows, its position, rotation and
 * scale. InitPage attaches the spin controls and calls LoadValues, which fills the controls while
 * filling_ is set, so that edited() ignores those changes. A later edit sets the change flag of
 * enabled_ and asks the host for a preview. PreviewValues stores what the controls show and keeps
 * the first replaced value in saved_ for OnHostCancel. CommitValues stores the record or lets the
 * setting be inherited again, depending on that flag.
 */
#include "Korvant3D/pages/CPropPageCaptions.h"

#include "Korvant3D/dialogs/DlgAddRotation.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using CaptionsPage = CPropPageCaptions;

// Serves both as the smallest scale factor taken as typed and as the tolerance for comparing
// factors and axis components.
constexpr double smallestFactor = 1e-6;

constexpr Row captionRows[] = {
    {CaptionsPage::enabledId, K::placeholder, 0, 7, 7, 300, 170, u"Name / label enabled"},
    {5552, K::groupBox, 0, 14, 20, 140, 72, u"Position"},
    {5553, K::staticText, 0, 20, 34, 10, 8, u"X:"},
    {5554, K::placeholder, 0, 32, 32, 70, 12},
    {5555, K::placeholder, 0, 102, 32, 10, 12},
    {5556, K::staticText, 0, 114, 34, 30, 8, u""},
    {5557, K::staticText, 0, 20, 48, 10, 8, u"Y:"},
    {5558, K::placeholder, 0, 32, 46, 70, 12},
    {5559, K::placeholder, 0, 102, 46, 10, 12},
    {5560, K::staticText, 0, 114, 48, 30, 8, u""},
    {5561, K::staticText, 0, 20, 62, 10, 8, u"Z:"},
    {5562, K::placeholder, 0, 32, 60, 70, 12},
    {5563, K::placeholder, 0, 102, 60, 10, 12},
    {5564, K::staticText, 0, 114, 62, 30, 8, u""},
    {CaptionsPage::standardPositionId, K::button, 0, 20, 75, 80, 14, u"Standard Position"},
    {5538, K::groupBox, 0, 160, 20, 140, 90, u"Rotation"},
    {5539, K::staticText, 0, 166, 34, 32, 8, u"Angle:"},
    {5540, K::placeholder, 0, 200, 32, 60, 12},
    {5541, K::staticText, 0, 262, 34, 8, 8, u"\u00B0"},
    {5542, K::staticText, 0, 166, 50, 32, 8, u"Axis X:"},
    {5543, K::placeholder, 0, 200, 48, 60, 12},
    {5544, K::button, 0, 262, 48, 14, 12, u"<"},
    {5545, K::staticText, 0, 166, 64, 32, 8, u"Axis Y:"},
    {5546, K::placeholder, 0, 200, 62, 60, 12},
    {5547, K::button, 0, 262, 62, 14, 12, u"<"},
    {5548, K::staticText, 0, 166, 78, 32, 8, u"Axis Z:"},
    {5549, K::placeholder, 0, 200, 76, 60, 12},
    {5550, K::button, 0, 262, 76, 14, 12, u"<"},
    {CaptionsPage::addRotationId, K::button, 0, 166, 92, 60, 14, u"Add Rotation"},
    {5573, K::groupBox, 0, 14, 96, 140, 74, u"Scale"},
    {CaptionsPage::uniformId, K::checkBox, 0, 20, 108, 90, 10, u"Uniform"},
    {5567, K::staticText, 0, 20, 124, 10, 8, u"X:"},
    {5568, K::placeholder, 0, 32, 122, 70, 12},
    {5575, K::placeholder, 0, 102, 122, 10, 12},
    {5569, K::staticText, 0, 20, 138, 10, 8, u"Y:"},
    {5570, K::placeholder, 0, 32, 136, 70, 12},
    {5576, K::placeholder, 0, 102, 136, 10, 12},
    {5571, K::staticText, 0, 20, 152, 10, 8, u"Z:"},
    {5572, K::placeholder, 0, 32, 150, 70, 12},
    {5577, K::placeholder, 0, 102, 150, 10, 12},
};
constexpr DialogTemplate captionsLayout{CaptionsPage::templateId, 0, 314, 184, captionRows};

constexpr std::array<int, 3> captionUnitLabelIds = {5556, 5560, 5564};
constexpr std::array<int, 3> captionScaleLabelIds = {5567, 5569, 5571};
// The labels and group boxes of the placement groups, enabled with the label.
constexpr std::array<int, 18> placementStaticIds = {5552, 5553, 5557, 5561, 5556, 5560,
                                                    5564, 5538, 5539, 5541, 5542, 5545,
                                                    5548, 5573, 5567, 5569, 5571, 5565};
// The directions set by the three axis buttons. The Z button gives (0, 0, -1), the same direction
// CommitValues puts in for a zero axis.
constexpr std::array<DCoordinate3d, 3> captionAxisButtonAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};

bool withinMillionth(double value) {
    return value > -smallestFactor && value < smallestFactor;
}

// Zero, tiny and negative factors all become 1, so an empty or half-typed scale does not collapse
// the caption: 0 gives 1, 0.5 stays 0.5.
double readFactor(double value) {
    return value < smallestFactor ? 1.0 : value;
}

} // namespace

CPropPageCaptions::CPropPageCaptions(DlgObjProperties& host) : PropPageBase(templateId, host) {
    DialogTemplates::add(captionsLayout);
    setWindowTitle(QStringLiteral("Captions"));
}

CPropPageCaptions::~CPropPageCaptions() = default;

// Returns null without an object, without the attribute, or when the attribute is of another
// class. The exact class comparison is what makes the static_cast valid; callers must check the
// result.
Attr<CaptionSettings>* CPropPageCaptions::setting() const {
    GraphObject* object = GetGraphObject();
    Attribute* found =
        object ? object->attribute(StationaryObject::captionSettingsAttribute) : nullptr;
    return found && found->getMetaClass() == &Attr<CaptionSettings>::myClass
               ? static_cast<Attr<CaptionSettings>*>(found)
               : nullptr;
}

bool CPropPageCaptions::OnInitDialog() {
    enabled_.createControl(*this, enabledId, static_cast<int>(enabledContext));
    // Kept for GetMinimumSize, which measures the group frame that encloses the other controls.
    sizingGroup_ = &enabled_.group();
    const auto makeEdit = [this](int id) {
        auto* edit = new CNumEdit;
        placeOver(*edit, id);
        edit->show();
        // textChanged also fires when code sets the text. That is how the buttons below reach
        // edited() and the preview, and why LoadValues has to set filling_.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { edited(); });
        return edit;
    };
    const auto makeSpin = [this](int id) {
        auto* spin = new CNumSpinCtrl;
        placeOver(*spin, id);
        spin->show();
        return spin;
    };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        positionEdits_[axis] = makeEdit(positionEditIds[axis]);
        positionSpins_[axis] = makeSpin(positionSpinIds[axis]);
        axisEdits_[axis] = makeEdit(axisEditIds[axis]);
        scaleEdits_[axis] = makeEdit(scaleEditIds[axis]);
        scaleSpins_[axis] = makeSpin(scaleSpinIds[axis]);
    }
    angleEdit_ = makeEdit(angleEditId);
    enabled_.raise();

    QObject::connect(&enabled_, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code != CVantrixCtrl::buttonClicked || filling_)
            return;
        // The preview reads the state of the check box through shownRecord(), not the change flag,
        // so it can run before the flag is set.
        if (!host().isLoading())
            host().PreviewPages();
        enabled_.SetChangeFlag(true);
        applyEnableState();
    });
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (QAbstractButton* pick = button(axisButtonIds[axis]))
            QObject::connect(pick, &QAbstractButton::clicked, this, [this, axis] {
                setAxis(captionAxisButtonAxes[axis]);
                angleEdit_->setFocus();
                angleEdit_->selectAll();
            });
    if (QAbstractButton* standard = button(standardPositionId))
        QObject::connect(standard, &QAbstractButton::clicked, this, [this] {
            GraphObject* object = GetGraphObject();
            DCoordinate3d position;
            // An object that has no standard position leaves the fields as they are.
            if (!object || !object->getStandardCaptionPosition(position))
                return;
            positionEdits_[0]->SetLengthValue(position.x);
            positionEdits_[1]->SetLengthValue(position.y);
            positionEdits_[2]->SetLengthValue(position.z);
        });
    if (QAbstractButton* add = button(addRotationId))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] {
            DlgAddRotation::Rotation rotation{
                {axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(), axisEdits_[2]->GetValue()},
                angleEdit_->GetValue()};
            // The dialog works on a copy of the shown axis and angle. When it returns false, the
            // fields keep their values; otherwise the result is written back.
            if (!DlgAddRotation::runAddRotation(rotation))
                return;
            angleEdit_->SetValue(rotation.angle);
            setAxis(rotation.axis);
            applyEnableState();
        });
    if (QAbstractButton* uniform = button(uniformId))
        QObject::connect(uniform, &QAbstractButton::clicked, this, [this] {
            showScaleRows();
            const double x = scaleEdits_[0]->GetValue();
            // Y and Z take the value of X on unchecking too, so the rows that reappear start from
            // the factor that was in use.
            scaleEdits_[1]->SetValue(x);
            scaleEdits_[2]->SetValue(x);
            applyEnableState();
        });
    return true;
}

void CPropPageCaptions::edited() {
    if (filling_)
        return;
    enabled_.SetChangeFlag(true);
    setModified(true);
    // The button follows the axis while it is typed: a zero axis gives no direction to add a
    // rotation about.
    if (QAbstractButton* add = button(addRotationId))
        add->setEnabled(enabled_.GetCheckBox() && !axisIsZero());
    if (!host().isLoading())
        host().PreviewPages();
}

void CPropPageCaptions::setAxis(const DCoordinate3d& axis) {
    axisEdits_[0]->SetValue(axis.x);
    axisEdits_[1]->SetValue(axis.y);
    axisEdits_[2]->SetValue(axis.z);
}

bool CPropPageCaptions::axisIsZero() const {
    double squares = 0;
    for (const CNumEdit* edit : axisEdits_)
        squares += edit->GetValue() * edit->GetValue();
    // The sum of squares is compared with the square of 1e-6, so the axis counts as zero when its
    // length is below 1e-6.
    return squares < 1e-12;
}

// Needs the controls made by OnInitDialog. The Add Rotation button depends on the axis as well as
// on the check box, so it is set apart from the others.
void CPropPageCaptions::applyEnableState() {
    const bool on = enabled_.GetCheckBox();
    for (int id : placementStaticIds)
        if (QWidget* widget = control(id))
            widget->setEnabled(on);
    for (int id : axisButtonIds)
        if (QWidget* widget = control(id))
            widget->setEnabled(on);
    if (QWidget* uniform = control(uniformId))
        uniform->setEnabled(on);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        positionEdits_[axis]->setEnabled(on);
        positionSpins_[axis]->setEnabled(on);
        axisEdits_[axis]->setEnabled(on);
        scaleEdits_[axis]->setEnabled(on);
    }
    angleEdit_->setEnabled(on);
    if (QAbstractButton* add = button(addRotationId))
        add->setEnabled(on && !axisIsZero());
}

// With Uniform checked, one unlabelled scale field remains, the first. Its edit and spin control
// are never hidden here.
void CPropPageCaptions::showScaleRows() {
    const QAbstractButton* uniform = button(uniformId);
    const bool one = uniform && uniform->isChecked();
    if (QWidget* label = control(captionScaleLabelIds[0]))
        label->setVisible(!one);
    for (std::size_t axis = 1; axis < 3; ++axis) {
        if (QWidget* label = control(captionScaleLabelIds[axis]))
            label->setVisible(!one);
        scaleEdits_[axis]->setVisible(!one);
        scaleSpins_[axis]->setVisible(!one);
    }
}

CaptionSettings CPropPageCaptions::shownRecord() const {
    CaptionSettings record;
    record.enabled = enabled_.GetCheckBox();
    const double metres = PhysLength::getCalcPropFactor();
    // The fields hold lengths in the unit on display; the factor converts them to the stored unit.
    // With a factor of 0.001, a shown 250 is stored as 0.25.
    record.position = {positionEdits_[0]->GetValue() * metres,
                       positionEdits_[1]->GetValue() * metres,
                       positionEdits_[2]->GetValue() * metres};
    record.rotation.axis = {axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(),
                            axisEdits_[2]->GetValue()};
    // Degrees are shown and radians stored; LoadValues converts the other way. A shown 90 becomes
    // about 1.5708.
    record.rotation.angle = angleEdit_->GetValue() * radiansPerDegree;
    const QAbstractButton* uniform = button(uniformId);
    const double x = readFactor(scaleEdits_[0]->GetValue());
    // With Uniform checked, the hidden Y and Z fields are not read at all, so old values in them
    // cannot get into the record.
    record.scale = uniform && uniform->isChecked()
                       ? DCoordinate3d{x, x, x}
                       : DCoordinate3d{x, readFactor(scaleEdits_[1]->GetValue()),
                                       readFactor(scaleEdits_[2]->GetValue())};
    return record;
}

void CPropPageCaptions::LoadValues() {
    // The angle edit is the last one OnInitDialog makes, so a null pointer means that the controls
    // do not exist yet.
    if (!angleEdit_)
        return;
    liveAttributes_.clear();
    Attr<CaptionSettings>* captions = setting();
    if (!captions)
        return;
    // Without this, each SetValue below would reach edited(), mark the setting as changed and
    // start a preview from half-filled fields.
    filling_ = true;
    const CaptionSettings& value = captions->value();
    enabled_.SetCheckBox(value.enabled);
    const double coordinates[3] = {value.position.x, value.position.y, value.position.z};
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        positionEdits_[axis]->SetLengthValue(coordinates[axis]);
        if (auto* label = qobject_cast<QLabel*>(control(captionUnitLabelIds[axis])))
            label->setText(unit);
    }
    angleEdit_->SetValue(value.rotation.angle * degreesPerRadian);
    setAxis(value.rotation.axis);
    const double factors[3] = {value.scale.x, value.scale.y, value.scale.z};
    for (std::size_t axis = 0; axis < 3; ++axis)
        scaleSpins_[axis]->SetValue(factors[axis]);
    for (std::size_t axis = 0; axis < 3; ++axis)
        scaleEdits_[axis]->SetValue(factors[axis]);
    // Factors that differ by less than 1e-6 count as equal: 2, 2 and 2.0000001 check the box, 2, 2
    // and 2.1 do not. setChecked does not emit clicked, so the rows have to be updated by hand
    // below.
    if (QAbstractButton* uniform = button(uniformId))
        uniform->setChecked(withinMillionth(value.scale.x - value.scale.y) &&
                            withinMillionth(value.scale.x - value.scale.z));
    showScaleRows();
    // Starts as the owned state of the setting. If nothing is edited, CommitValues keeps an owned
    // value and reinherits an inherited one.
    enabled_.SetChangeFlag(captions->hasFlag(Attribute::owned));
    liveAttributes_.push_back({captions});
    filling_ = false;
    RememberOwnership();
}

void CPropPageCaptions::InitPage(bool first) {
    PropPageBase::InitPage(first);
    // The spin controls are attached once, however often the page is initialised. filling_ is set
    // because attaching and setting the range may change the text of the edits.
    if (!spinsBound_) {
        filling_ = true;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            positionSpins_[axis]->attachToEdit(*positionEdits_[axis]);
            scaleEdits_[axis]->setMagnitudeStepping(true);
            scaleSpins_[axis]->attachToEdit(*scaleEdits_[axis]);
            scaleSpins_[axis]->SetValueRange(0, std::numeric_limits<double>::max());
        }
        filling_ = false;
        spinsBound_ = true;
    }
    LoadValues();
    applyEnableState();
}

void CPropPageCaptions::CommitValues() {
    Attr<CaptionSettings>* captions = setting();
    if (!angleEdit_ || !captions)
        return;
    // A rotation needs a direction, so a zero axis is replaced with (0, 0, -1) before the record
    // is read. filling_ keeps this repair from setting the change flag or starting a preview.
    if (withinMillionth(axisEdits_[0]->GetValue()) && withinMillionth(axisEdits_[1]->GetValue()) &&
        withinMillionth(axisEdits_[2]->GetValue())) {
        filling_ = true;
        axisEdits_[2]->SetValue(-1);
        filling_ = false;
    }
    if (enabled_.GetChangeFlag())
        captions->set(shownRecord());
    else
        reinheritSetting(*captions);
}

void CPropPageCaptions::PreviewValues() {
    Attr<CaptionSettings>* captions = setting();
    OptViewList::requestRedraw();
    if (!angleEdit_ || !captions)
        return;
    // Only the first preview takes the copy. A later one would save a previewed value, and Cancel
    // would no longer return to the start. DiscardUndoData clears it, so the next preview takes a
    // new copy.
    if (!saved_)
        saved_ = captions->value();
    captions->set(shownRecord());
}

void CPropPageCaptions::OnHostCancel() {
    OptViewList::requestRedraw();
    if (Attr<CaptionSettings>* captions = setting(); captions && saved_)
        captions->set(*saved_);
    PropPageBase::OnHostCancel();
}

QSize CPropPageCaptions::GetMinimumSize() const {
    // Before OnInitDialog has run there is no group. An empty QRect has right and bottom at -1, so
    // the size comes out as 0 by 0.
    const QRect group = sizingGroup_ ? sizingGroup_->geometry() : QRect();
    return {group.right() + 1, group.bottom() + 1};
}
