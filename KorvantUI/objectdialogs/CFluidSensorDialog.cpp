#include "KorvantUI/objectdialogs/CFluidSensorDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QAbstractButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using FluidSensorDlg = CFluidSensorDialog;

constexpr std::array<DialogControlRow, 10> fluidSensorRows = {{
    {0, Kind::staticText, 0, 7, 9, 40, 8, u"Position:"},
    {FluidSensorDlg::positionId, Kind::placeholder, 0, 50, 7, 90, 12},
    {0, Kind::staticText, 1711, 144, 9, 40, 8, u"[0..1]"},
    {FluidSensorDlg::exceededId, Kind::placeholder, 0, 50, 23, 90, 10, u"Exceeded"},
    {FluidSensorDlg::underrunId, Kind::placeholder, 0, 50, 37, 90, 10, u"Underrun"},
    {0, Kind::staticText, 0, 7, 55, 40, 8, u"Control:"},
    {FluidSensorDlg::controlId, Kind::placeholder, 0, 50, 53, 134, 12},
    {FluidSensorDlg::okId, Kind::button, 0, 26, 74, 50, 14, u"OK"},
    {FluidSensorDlg::cancelId, Kind::button, 0, 80, 74, 50, 14, u"Cancel"},
    {FluidSensorDlg::applyId, Kind::button, 0, 134, 74, 50, 14, u"Apply"},
}};
constexpr DialogTemplate fluidSensorLayout{FluidSensorDlg::templateId, 0, 191, 95, fluidSensorRows};

} // namespace

CFluidSensorDialog::CFluidSensorDialog(OLObject* sensor) : CSensorWindowBase(sensor) {
    DialogTemplates::add(fluidSensorLayout);
}

int CFluidSensorDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Sensor-ID: "));
    return 1;
}

void CFluidSensorDialog::OnInitDialog() {
    if (!position_.createControl(*this, positionId, 0) ||
        !exceeded_.createControl(*this, exceededId, 0) ||
        !underrun_.createControl(*this, underrunId, 0) ||
        !control_.createControlWithMType(*this, controlMethodType, controlId, 0)) {
        setCreationFailure();
        return;
    }
    position_.SetCharSet(ValidSyntax::nonNegativeFloat);
    setPathContext({&control_});
    connect(button(okId), &QAbstractButton::clicked, this, [this] {
        if (OnApply())
            reject();
    });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    connect(button(applyId), &QAbstractButton::clicked, this, [this] { OnApply(); });
}
