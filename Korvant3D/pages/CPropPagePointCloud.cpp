/*
 * Edits the point-cloud record of a frame through a change-flagged group of path, position, axis
 * and angle edits. OnInitDialog creates the controls, and the first InitPage after that attaches
 * the spin buttons and loads the values. Each text change reaches edited(), which raises the
 * change flag unless filling_ says that the page itself is writing. CommitValues either stores the
 * shown record or inherits it again, and refreshes the views when the value differs from before.
 * Lengths are shown in the user's unit and angles in degrees, while the record holds metres and
 * radians.
 */
#include "Korvant3D/pages/CPropPagePointCloud.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgAddRotation.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PointClouds.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>

#include <filesystem>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using CloudPage = CPropPagePointCloud;

// The placeholder rows only reserve a place: OnInitDialog puts the group, edits and spin controls
// over them by id. Ids written as numbers here must therefore match the id arrays of the class.
constexpr Row cloudRows[] = {
    {CloudPage::groupId, K::placeholder, 0, 7, 7, 290, 128, u"Point cloud"},
    {5185, K::staticText, 0, 14, 22, 40, 8, u"File path:"},
    {CloudPage::pathId, K::placeholder, 0, 56, 20, 234, 12},
    {5180, K::groupBox, 0, 14, 38, 130, 90, u"Position"},
    {5181, K::staticText, 0, 20, 52, 10, 8, u"X:"},
    {5200, K::placeholder, 0, 32, 50, 70, 12},
    {5201, K::placeholder, 0, 102, 50, 10, 12},
    {5195, K::staticText, 0, 114, 52, 26, 8, u""},
    {5182, K::staticText, 0, 20, 66, 10, 8, u"Y:"},
    {5202, K::placeholder, 0, 32, 64, 70, 12},
    {5203, K::placeholder, 0, 102, 64, 10, 12},
    {5196, K::staticText, 0, 114, 66, 26, 8, u""},
    {5183, K::staticText, 0, 20, 80, 10, 8, u"Z:"},
    {5204, K::placeholder, 0, 32, 78, 70, 12},
    {5205, K::placeholder, 0, 102, 78, 10, 12},
    {5197, K::staticText, 0, 114, 80, 26, 8, u""},
    {CloudPage::moveToZeroId, K::button, 0, 20, 96, 70, 14, u"Move to Zero"},
    {5184, K::groupBox, 0, 150, 38, 140, 90, u"Rotation"},
    {5206, K::staticText, 0, 156, 52, 32, 8, u"Angle:"},
    {CloudPage::angleId, K::placeholder, 0, 190, 50, 60, 12},
    {5207, K::staticText, 0, 252, 52, 8, 8, u"\u00B0"},
    {5208, K::staticText, 0, 156, 66, 32, 8, u"Axis X:"},
    {5187, K::placeholder, 0, 190, 64, 60, 12},
    {5188, K::button, 0, 252, 64, 14, 12, u"<"},
    {5209, K::staticText, 0, 156, 80, 32, 8, u"Axis Y:"},
    {5189, K::placeholder, 0, 190, 78, 60, 12},
    {5190, K::button, 0, 252, 78, 14, 12, u"<"},
    {5210, K::staticText, 0, 156, 94, 32, 8, u"Axis Z:"},
    {5191, K::placeholder, 0, 190, 92, 60, 12},
    {5192, K::button, 0, 252, 92, 14, 12, u"<"},
    {CloudPage::addRotationId, K::button, 0, 156, 108, 60, 14, u"Add Rotation"},
};
constexpr DialogTemplate cloudLayout{CloudPage::templateId, 0, 304, 142, cloudRows};

constexpr std::array<DCoordinate3d, 3> presetAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};

constexpr char noPointCloudLibrary[] =
    "The point cloud cannot be read: no point-cloud library for point databases (*.pod) is "
    "available on this system.";

} // namespace

CPropPagePointCloud::CPropPagePointCloud(DlgObjProperties& host) : PropPageBase(templateId, host) {
    DialogTemplates::add(cloudLayout);
    setWindowTitle(QStringLiteral("Point Cloud"));
}

CPropPagePointCloud::~CPropPagePointCloud() = default;

Attr<PointCloudConfigurationData>* CPropPagePointCloud::setting() const {
    GraphObject* frame = GetGraphObject();
    Attribute* found = frame && frame->isKindOf(Network3D::myClass)
                           ? frame->attribute(Network3D::pointCloudConfigurationAttribute)
                           : nullptr;
    // The comparison with the exact metaclass is what makes the static cast valid. The result is
    // null for an object that is no frame, a missing attribute or another record type, and loading
    // and committing both stop on null.
    return found && found->getMetaClass() == &Attr<PointCloudConfigurationData>::myClass
               ? static_cast<Attr<PointCloudConfigurationData>*>(found)
               : nullptr;
}

bool CPropPagePointCloud::OnInitDialog() {
    group_.createControl(*this, groupId, 0);
    pathEdit_ = new CBaseEdit;
    placeOver(*pathEdit_, pathId);
    pathEdit_->show();
    QObject::connect(pathEdit_, &QLineEdit::textChanged, this, [this] { edited(); });
    // textChanged also fires when the program sets a value, so code that fills these edits without
    // meaning a user change must hold filling_ set.
    const auto makeEdit = [this](int id) {
        auto* edit = new CNumEdit;
        placeOver(*edit, id);
        edit->show();
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { edited(); });
        return edit;
    };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        positionEdits_[axis] = makeEdit(positionEditIds[axis]);
        positionSpins_[axis] = new CNumSpinCtrl;
        placeOver(*positionSpins_[axis], positionSpinIds[axis]);
        positionSpins_[axis]->show();
        axisEdits_[axis] = makeEdit(axisEditIds[axis]);
    }
    angleEdit_ = makeEdit(angleId);
    group_.raise();

    for (std::size_t axis = 0; axis < 3; ++axis)
        if (QAbstractButton* preset = button(axisButtonIds[axis]))
            QObject::connect(preset, &QAbstractButton::clicked, this, [this, axis] {
                // This runs without filling_, so a preset that alters the axis counts as a user
                // edit. The focus then moves to the angle, selected so that typing replaces it.
                setAxis(presetAxes[axis]);
                angleEdit_->setFocus();
                angleEdit_->selectAll();
            });
    if (QAbstractButton* zero = button(moveToZeroId))
        QObject::connect(zero, &QAbstractButton::clicked, this, [this] {
            PointCloudConfigurationData cloud;
            cloud.path = pathEdit_->text().left(longestPath).toStdU16String();
            // The cloud's box would give the centre the position takes negated; without a
            // cloud read the position stays.
            openPointCloud(cloud);
        });
    if (QAbstractButton* add = button(addRotationId))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] {
            // The dialog receives the shown axis and angle and returns the combined rotation in
            // the same variable. The angle stays in degrees, as in the edit. If the call returns
            // false the edits keep their values.
            DlgAddRotation::Rotation rotation{
                {axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(), axisEdits_[2]->GetValue()},
                angleEdit_->GetValue()};
            if (!DlgAddRotation::runAddRotation(rotation))
                return;
            angleEdit_->SetValue(rotation.angle);
            setAxis(rotation.axis);
        });
    return true;
}

void CPropPagePointCloud::InitPage(bool first) {
    PropPageBase::InitPage(first);
    // The spins are attached once, and not before OnInitDialog has created the edits. Later calls
    // stop here and leave the shown values alone.
    if (spinsBound_ || !pathEdit_)
        return;
    // Text changes caused by attaching the spins must not count as edits. The flag is cleared
    // again before LoadValues, which sets and clears it for itself.
    filling_ = true;
    for (std::size_t axis = 0; axis < 3; ++axis)
        positionSpins_[axis]->attachToEdit(*positionEdits_[axis]);
    pathEdit_->EnableFileBrowseButton(QStringLiteral("pod"), DialogMessage::caption(filterText));
    filling_ = false;
    spinsBound_ = true;
    LoadValues();
}

void CPropPagePointCloud::edited() {
    if (filling_)
        return;
    group_.SetChangeFlag(true);
    // The button stays disabled after an edit until LoadValues runs again, which enables it if the
    // stored path is not empty.
    if (QAbstractButton* zero = button(moveToZeroId))
        zero->setEnabled(false);
}

void CPropPagePointCloud::setAxis(const DCoordinate3d& axis) {
    axisEdits_[0]->SetValue(axis.x);
    axisEdits_[1]->SetValue(axis.y);
    axisEdits_[2]->SetValue(axis.z);
}

void CPropPagePointCloud::LoadValues() {
    const Attr<PointCloudConfigurationData>* cloud = setting();
    if (!cloud || !pathEdit_)
        return;
    // Without this, filling the edits would pass through edited(), raise the change flag and
    // disable the Move to Zero button.
    filling_ = true;
    const PointCloudConfigurationData& value = cloud->value();
    pathEdit_->setText(QString::fromStdU16String(value.path));
    const double coordinates[3] = {value.position.x, value.position.y, value.position.z};
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        positionEdits_[axis]->SetLengthValue(coordinates[axis]);
        if (auto* label = qobject_cast<QLabel*>(control(unitLabelIds[axis])))
            label->setText(unit);
    }
    // The record holds radians: a quarter turn, about 1.5708, is shown as 90. shownRecord converts
    // back with the inverse factor.
    angleEdit_->SetValue(value.rotation.angle * degreesPerRadian);
    setAxis(value.rotation.axis);
    // The flag shows whether the frame owns the setting, so that an untouched page commits the
    // same choice between own and inherited.
    group_.SetChangeFlag(cloud->hasFlag(Attribute::owned));
    if (QAbstractButton* zero = button(moveToZeroId))
        zero->setEnabled(!value.path.empty());
    filling_ = false;
}

PointCloudConfigurationData
CPropPagePointCloud::shownRecord(const PointCloudConfigurationData& from) const {
    // Starting from a copy keeps any part of the record that the page does not overwrite.
    PointCloudConfigurationData record = from;
    // The limit counts UTF-16 units; a longer text is cut at the end without a message.
    record.path = pathEdit_->text().left(longestPath).toStdU16String();
    // The factor gives the metres in one shown unit. With millimetres it is 0.001, so 2500 in an
    // edit is stored as 2.5.
    const double metres = PhysLength::getCalcPropFactor();
    record.position = {positionEdits_[0]->GetValue() * metres,
                       positionEdits_[1]->GetValue() * metres,
                       positionEdits_[2]->GetValue() * metres};
    record.rotation.axis = {axisEdits_[0]->GetValue(), axisEdits_[1]->GetValue(),
                            axisEdits_[2]->GetValue()};
    record.rotation.angle = angleEdit_->GetValue() * radiansPerDegree;
    return record;
}

void CPropPagePointCloud::CommitValues() {
    Attr<PointCloudConfigurationData>* cloud = setting();
    if (!cloud || !pathEdit_)
        return;
    // This must be a copy: set and reinheritSetting change the attribute's value, and the inherit
    // branch compares against the old one afterwards.
    const PointCloudConfigurationData before = cloud->value();
    if (group_.GetChangeFlag()) {
        const PointCloudConfigurationData shown = shownRecord(before);
        const bool unchanged = shown == before;
        // The record is set even if its values are the same, since the frame may have inherited
        // them until now. In that case just the refresh of the views is skipped.
        cloud->set(shown);
        if (unchanged)
            return;
    } else {
        reinheritSetting(*cloud);
        if (cloud->value() == before)
            return;
    }
    // The value is read again here because after inheriting it is the origin's record, not what
    // the edits show.
    refreshViews(cloud->value());
}

void CPropPagePointCloud::refreshViews(const PointCloudConfigurationData& cloud) const {
    if (GetGraphObject() && GetGraphObject()->isKindOf(Network3D::myClass))
        PointClouds::updateFrameCloud(*static_cast<const Network3D*>(GetGraphObject()));
    const std::vector<OptView*> views = OptViewList::views();
    // The file is tried at most once however many views show the frame, so a failure gives one
    // message instead of one for each view. With an empty path, or no view of this frame, it is
    // not opened here at all.
    bool tried = false;
    bool opened = false;
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if ((*view)->object() != GetGraphObject())
            continue;
        if (!tried && !cloud.path.empty()) {
            tried = true;
            opened = openPointCloud(cloud);
        }
        (*view)->showPointCloud(opened || (*view)->showsPointClouds());
    }
}

bool CPropPagePointCloud::openPointCloud(const PointCloudConfigurationData& cloud) {
    const std::filesystem::path path = PointClouds::resolvePointCloudPath(cloud.path);
    const QFileInfo file(QString::fromStdU16String(path.u16string()));
    // The file is checked before the library, so a wrong path is reported as such even where no
    // library is installed. A file that exists but may not be read gets the same message as a
    // missing one.
    if (path.empty() || !file.isFile() || !file.isReadable()) {
        DialogMessage::notify(notFoundMessage);
        return false;
    }
    if (!PointClouds::ensurePointCloudLibrary()) {
        showMessageUtf8(noPointCloudLibrary, buttonsOk, iconError);
        return false;
    }
    // A result of zero means that the library could not open the file; any other value counts as
    // success.
    if (PointClouds::openFile(path) != 0)
        return true;
    // The temporary UTF-8 string lives until the end of this full expression, so its c_str()
    // pointer stays valid during the call. Keeping the pointer for later would leave it dangling.
    DialogMessage::show(unreadableMessage, {BaseDLL::toUtf8String(path.u16string()).c_str()},
                        buttonsOk, iconError);
    return false;
}

QSize CPropPagePointCloud::GetMinimumSize() const {
    // The group encloses all other controls of the page, so its far corner gives the size; right()
    // and bottom() are the last pixels inside, hence the added one.
    const QRect group = group_.geometry();
    return {group.right() + 1, group.bottom() + 1};
}
