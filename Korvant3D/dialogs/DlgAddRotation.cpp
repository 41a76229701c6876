/*
 * Asks for an angle and an axis in a modal dialog and composes that extra turn onto a rotation
 * held by the caller. While the dialog is built, OnInitDialog puts the edit field and radio
 * buttons over the template's placeholders. OK leads to ApplyValues, which reads them and passes
 * the numbers to addRotation, where the turns are combined as matrices. The dialog keeps only a
 * reference, so the caller's rotation must outlive it; Cancel leaves it untouched.
 */
#include "Korvant3D/dialogs/DlgAddRotation.h"

#include "Korvant3D/dialogs/EditNumber.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QRadioButton>

#include <cmath>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using AddRotation = DlgAddRotation;

// In degrees. A smaller turn either way returns early, so axis and angle keep their exact values
// instead of going through matrices and back.
constexpr double noExtraAngle = 1e-6;

constexpr Row addRotationRows[] = {
    {5006, K::groupBox, 0, 7, 7, 120, 30, u"Angle"},
    {AddRotation::angleEditId, K::placeholder, 0, 14, 18, 90, 12},
    {5007, K::staticText, 0, 108, 20, 10, 8, u"\u00B0"},
    {5008, K::groupBox, 0, 7, 41, 120, 52, u"Axis"},
    {AddRotation::axisButtonIds[0], K::placeholder, 0, 14, 52, 100, 10, u"X (1, 0, 0)"},
    {AddRotation::axisButtonIds[1], K::placeholder, 0, 14, 64, 100, 10, u"Y (0, 1, 0)"},
    {AddRotation::axisButtonIds[2], K::placeholder, 0, 14, 76, 100, 10, u"Z (0, 0, -1)"},
    {DlgBase::okButtonId, K::button, 0, 134, 7, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, K::button, 0, 134, 25, 50, 14, u"Cancel"},
};
constexpr DialogTemplate addRotationLayout{AddRotation::templateId, 0, 191, 100, addRotationRows};

// Same order as axisButtonIds, since the button's index picks the axis. A positive angle about the
// third turns opposite to one about +z.
constexpr std::array<DCoordinate3d, 3> extraAxes = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
};

// The widget takes the place of the template's placeholder.
void placeOverPlaceholder(QWidget& dialog, QWidget& widget, int id) {
    widget.setParent(&dialog);
    if (QWidget* placeholder = DialogTemplates::findControl(dialog, id)) {
        widget.setGeometry(placeholder->geometry());
        placeholder->hide();
    }
}

} // namespace

DlgAddRotation::DlgAddRotation(Rotation& rotation)
    : DlgBase(templateId, false), rotation_(rotation) {
    DialogTemplates::add(addRotationLayout);
    setWindowTitle(QStringLiteral("Add Rotation"));
}

DlgAddRotation::~DlgAddRotation() = default;

bool DlgAddRotation::runAddRotation(Rotation& rotation) {
    // Can live on the stack because DlgBase::close calls deleteLater for modeless dialogs only.
    DlgAddRotation dialog(rotation);
    return dialog.DoModal() == QDialog::Accepted;
}

void DlgAddRotation::OnInitDialog() {
    angleEdit_ = new CBaseEdit;
    angleEdit_->setCharSet(ValidSyntax::floatingPoint);
    placeOverPlaceholder(*this, *angleEdit_, angleEditId);
    angleEdit_->setText(QStringLiteral("0"));
    for (std::size_t index = 0; index < axisButtons_.size(); ++index) {
        QWidget* placeholder = control(axisButtonIds[index]);
        auto* button = new QRadioButton(placeholder ? placeholder->windowTitle() : QString());
        placeOverPlaceholder(*this, *button, axisButtonIds[index]);
        axisButtons_[index] = button;
    }
    axisButtons_[static_cast<std::size_t>(chosenAxis_)]->setChecked(true);
    DlgBase::OnInitDialog();
}

void DlgAddRotation::ApplyValues() {
    const double degrees = numberIn(*angleEdit_);
    int axisIndex = chosenAxis_;
    // With no button checked, the axis chosen before stays.
    for (std::size_t index = 0; index < axisButtons_.size(); ++index)
        if (axisButtons_[index]->isChecked())
            axisIndex = static_cast<int>(index);
    chosenAxis_ = axisIndex;
    addRotation(rotation_, degrees, axisIndex);
}

void DlgAddRotation::addRotation(Rotation& rotation, double degrees, int axisIndex) {
    if (degrees > -noExtraAngle && degrees < noExtraAngle)
        return;
    Matrix4d turned = Matrix4d();
    rotateMatrix(turned, rotation.axis, rotation.angle * radiansPerDegree);
    Matrix4d extra = Matrix4d();
    // An index other than 0 or 1 falls to the third axis, so -1 or 7 cannot read outside the
    // table.
    const DCoordinate3d& extraAxis = extraAxes[axisIndex >= 0 && axisIndex < 2 ? axisIndex : 2];
    rotateMatrix(extra, extraAxis, degrees * radiansPerDegree);
    turned = multiplyMatrices(turned, extra);
    DCoordinate3d translation;
    DCoordinate3d scale;
    // Only the rotation part is used; translation and scale are dropped. For example, 30 degrees
    // about (0, 0, -1) plus 60 about index 2 gives the turn of 90 degrees about that axis.
    Matrix4d pure = Matrix4d();
    decomposeMatrix(turned, translation, pure, scale);
    double radians = rotation.angle * radiansPerDegree;
    getMatrixAxisAngle(pure, rotation.axis, radians);
    rotation.angle = radians * degreesPerRadian;
}
