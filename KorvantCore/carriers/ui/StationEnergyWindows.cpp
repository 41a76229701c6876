#include "KorvantCore/carriers/ui/StationEnergyWindows.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantUI/objectdialogs/CEnergyStatisticDialog.h"

#include <QLabel>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Scale {
    double from;
    double divisor;
    const char* unit;
};
// Largest first.
constexpr Scale scales[] = {
    {100000000, 1000000, "GWh"},
    {100000, 1000, "MWh"},
    {0, 1, "kWh"},
};

struct StateShare {
    CEnergyStatisticDialog::Share text;
    StationEnergy::State state;
};
constexpr StateShare stateShares[] = {
    {CEnergyStatisticDialog::working, StationEnergy::working},
    {CEnergyStatisticDialog::settingUp, StationEnergy::settingUp},
    {CEnergyStatisticDialog::operational, StationEnergy::operational},
    {CEnergyStatisticDialog::failed, StationEnergy::failed},
    {CEnergyStatisticDialog::standby, StationEnergy::standby},
    {CEnergyStatisticDialog::off, StationEnergy::off},
};

struct OpenWindow {
    const NwObj* station;
    CEnergyStatisticDialog* dialog;
};

std::vector<OpenWindow>& openWindows() {
    static std::vector<OpenWindow> windows;
    return windows;
}

std::vector<OpenWindow>::iterator findWindow(const NwObj& station) {
    std::vector<OpenWindow>& windows = openWindows();
    return std::find_if(windows.begin(), windows.end(),
                        [&station](const OpenWindow& open) { return open.station == &station; });
}

// The last entry takes the place of the one that leaves.
void removeWindow(std::vector<OpenWindow>::iterator entry) {
    std::vector<OpenWindow>& windows = openWindows();
    *entry = windows.back();
    windows.pop_back();
}

void setText(CEnergyStatisticDialog& dialog, int id, const QString& text) {
    if (QLabel* label = dialog.text(id))
        label->setText(text);
}

} // namespace

StationEnergyWindows::Consumption StationEnergyWindows::consumptionText(double kWh) {
    // Below 0 (no consumption can be) in kWh as well.
    const Scale* shown = &scales[std::size(scales) - 1];
    for (const Scale& scale : scales)
        if (kWh >= scale.from) {
            shown = &scale;
            break;
        }
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", kWh / shown->divisor);
    return {text, shown->unit};
}

void StationEnergyWindows::openStatistics(MatCarrier& carrier, NwObj& station) {
    if (!carrier.energy())
        return;
    carrier.bookEnergyState(carrier.eventController());
    if (CEnergyStatisticDialog* open = statisticsOf(station)) {
        fill(carrier, *open);
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new CEnergyStatisticDialog(&station);
    if (!dialog->CreateDlg()) {
        delete dialog;
        return;
    }
    openWindows().push_back({&station, dialog});
    fill(carrier, *dialog);
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
    dialog->show();
}

void StationEnergyWindows::forgetStatistics(const NwObj& station) {
    auto entry = findWindow(station);
    if (entry != openWindows().end())
        removeWindow(entry);
}

void StationEnergyWindows::closeAll(const NwObj& station) {
    auto entry = findWindow(station);
    if (entry == openWindows().end())
        return;
    CEnergyStatisticDialog* dialog = entry->dialog;
    // Out of the list first: closing sends the close action back here.
    removeWindow(entry);
    dialog->close();
}

CEnergyStatisticDialog* StationEnergyWindows::statisticsOf(const NwObj& station) {
    auto entry = findWindow(station);
    return entry == openWindows().end() ? nullptr : entry->dialog;
}

void StationEnergyWindows::fill(const MatCarrier& carrier, CEnergyStatisticDialog& dialog) {
    const StationEnergy& energy = *carrier.energy();
    const Consumption total = consumptionText(energy.totalConsumption());
    setText(dialog, CEnergyStatisticDialog::totalId, QString::fromStdString(total.value));
    setText(dialog, CEnergyStatisticDialog::unitId, QString::fromLatin1(total.unit));
    for (const StateShare& share : stateShares)
        setText(dialog, share.text,
                QString::asprintf("%.2f%%", energy.consumptionPortion(share.state) * 100));
}
