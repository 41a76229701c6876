#include "KorvantUI/tooldialogs/CSensorListDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using SensorListDlg = CSensorListDialog;
using Column = CBCGPListCtrlScrollFix::Column;

constexpr std::array<DialogControlRow, 4> sensorListRows = {{
    {SensorListDlg::newId, Kind::button, 0, 7, 7, 50, 14, u"New..."},
    {SensorListDlg::editId, Kind::button, 0, 61, 7, 50, 14, u"Edit..."},
    {SensorListDlg::deleteId, Kind::button, 0, 115, 7, 50, 14, u"Delete"},
    {SensorListDlg::listId, Kind::placeholder, 0, 7, 26, 340, 120},
}};
constexpr DialogTemplate sensorListLayout{SensorListDlg::templateId, 0, 354, 153, sensorListRows};

constexpr std::array<Column, 7> sensorColumns = {{
    {1157, Qt::AlignLeft, 0, 30},
    {1158, Qt::AlignRight, 0, 70},
    {1174, Qt::AlignLeft, 0, 44},
    {1175, Qt::AlignLeft, 0, 44},
    {3579, Qt::AlignLeft, 1, 22},
    {1160, Qt::AlignLeft, 0, 261},
    {1169, Qt::AlignLeft, 1, 22},
}};

} // namespace

CSensorListDialog::CSensorListDialog(OLObject* sensorList)
    : CSensorListBase(sensorList, listId, sensorColumns) {
    DialogTemplates::add(sensorListLayout);
}

int CSensorListDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Sensor List"));
    setSizeGripEnabled(true);
    return 1;
}
