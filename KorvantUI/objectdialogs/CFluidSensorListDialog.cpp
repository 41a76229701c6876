#include "KorvantUI/objectdialogs/CFluidSensorListDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using FluidSensorListDlg = CFluidSensorListDialog;
using Column = CBCGPListCtrlScrollFix::Column;

constexpr std::array<DialogControlRow, 4> fluidSensorListRows = {{
    {FluidSensorListDlg::newId, Kind::button, 0, 7, 7, 50, 14, u"New..."},
    {FluidSensorListDlg::editId, Kind::button, 0, 61, 7, 50, 14, u"Edit..."},
    {FluidSensorListDlg::deleteId, Kind::button, 0, 115, 7, 50, 14, u"Delete"},
    {FluidSensorListDlg::listId, Kind::placeholder, 0, 7, 26, 340, 120},
}};
constexpr DialogTemplate fluidSensorListLayout{FluidSensorListDlg::templateId, 0, 354, 153,
                                               fluidSensorListRows};

constexpr std::array<Column, 6> fluidSensorColumns = {{
    {1157, Qt::AlignLeft, 0, 30},
    {1158, Qt::AlignRight, 0, 50},
    {3879, Qt::AlignLeft, 0, 80},
    {3880, Qt::AlignLeft, 0, 80},
    {1160, Qt::AlignLeft, 0, 231},
    {1169, Qt::AlignLeft, 1, 22},
}};

} // namespace

CFluidSensorListDialog::CFluidSensorListDialog(OLObject* sensorList)
    : CSensorListBase(sensorList, listId, fluidSensorColumns) {
    DialogTemplates::add(fluidSensorListLayout);
}

int CFluidSensorListDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Sensor List"));
    setSizeGripEnabled(true);
    return 1;
}
