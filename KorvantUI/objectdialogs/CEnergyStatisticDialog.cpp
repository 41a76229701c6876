#include "KorvantUI/objectdialogs/CEnergyStatisticDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCloseEvent>
#include <QLabel>

#include <array>

namespace {

using Kind = DialogControlKind;
using Dialog = CEnergyStatisticDialog;

constexpr std::array<DialogControlRow, 16> energyStatisticRows = {{
    {0, Kind::staticText, 0, 7, 7, 70, 10, u"Total consumption:"},
    {Dialog::totalId, Kind::staticText, 0, 80, 7, 60, 10},
    {Dialog::unitId, Kind::staticText, 0, 142, 7, 25, 10, u"kWh"},
    {0, Kind::groupBox, 0, 7, 22, 160, 100, u"Portion of consumption"},
    {0, Kind::staticText, 0, 14, 35, 70, 10, u"Working:"},
    {Dialog::working, Kind::staticText, 0, 90, 35, 60, 10},
    {0, Kind::staticText, 0, 14, 50, 70, 10, u"Setting-up:"},
    {Dialog::settingUp, Kind::staticText, 0, 90, 50, 60, 10},
    {0, Kind::staticText, 0, 14, 65, 70, 10, u"Operational:"},
    {Dialog::operational, Kind::staticText, 0, 90, 65, 60, 10},
    {0, Kind::staticText, 0, 14, 80, 70, 10, u"Failed:"},
    {Dialog::failed, Kind::staticText, 0, 90, 80, 60, 10},
    {0, Kind::staticText, 0, 14, 95, 70, 10, u"Standby:"},
    {Dialog::standby, Kind::staticText, 0, 90, 95, 60, 10},
    {0, Kind::staticText, 0, 14, 110, 70, 10, u"Off:"},
    {Dialog::off, Kind::staticText, 0, 90, 110, 60, 10},
}};
constexpr DialogTemplate energyStatisticLayout{Dialog::templateId, 0, 174, 130,
                                               energyStatisticRows};

} // namespace

CEnergyStatisticDialog::CEnergyStatisticDialog(NwObj* object) : link_(object) {
    DialogTemplates::add(energyStatisticLayout);
    setAttribute(Qt::WA_DeleteOnClose);
}

int CEnergyStatisticDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Energy Statistics"));
    return 1;
}

QLabel* CEnergyStatisticDialog::text(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

void CEnergyStatisticDialog::closeEvent(QCloseEvent* event) {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->InvokeAttribute(link_.get(), actionClosed);
    // Not the dialog's own handling, which would reject, and so close, once more.
    QWidget::closeEvent(event);
}
