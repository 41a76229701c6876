#include "KorvantCore/carriers/ui/StationEnergyWindows.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/carriers/ui/StationEnergyTransitions.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CEnergyStateTransitionDialog.h"
#include "KorvantUI/objectdialogs/CEnergyStatisticDialog.h"

#include <QLabel>
#include <QString>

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

// The open windows of one kind, at most one per station; the last entry takes the place of
// one that leaves.
template <class Dialog> class WindowList {
public:
    Dialog* find(const NwObj& station) const {
        for (const Entry& entry : entries_)
            if (entry.station == &station)
                return entry.dialog;
        return nullptr;
    }
    void add(const NwObj& station, Dialog& dialog) { entries_.push_back({&station, &dialog}); }
    // The station's window, out of the list; null when it had none.
    Dialog* remove(const NwObj& station) {
        for (Entry& entry : entries_)
            if (entry.station == &station) {
                Dialog* dialog = entry.dialog;
                entry = entries_.back();
                entries_.pop_back();
                return dialog;
            }
        return nullptr;
    }

private:
    struct Entry {
        const NwObj* station;
        Dialog* dialog;
    };
    std::vector<Entry> entries_;
};

WindowList<CEnergyStatisticDialog>& statisticsWindows() {
    static WindowList<CEnergyStatisticDialog> windows;
    return windows;
}

WindowList<CEnergyStateTransitionDialog>& transitionWindows() {
    static WindowList<CEnergyStateTransitionDialog> windows;
    return windows;
}

// Made, placed over its owner and shown; null when it cannot be made.
template <class Dialog> Dialog* makeWindow(NwObj& station) {
    auto* dialog = new Dialog(&station);
    if (!dialog->CreateDlg()) {
        delete dialog;
        return nullptr;
    }
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
    return dialog;
}

void bringForward(QWidget& window) {
    window.raise();
    window.activateWindow();
}

void setText(CEnergyStatisticDialog& dialog, int id, const QString& text) {
    if (QLabel* label = dialog.text(id))
        label->setText(text);
}

void setPercent(CEnergyStatisticDialog& dialog, int id, double percent) {
    if (QLabel* label = dialog.text(id))
        DialogFields::writeBoxPercent(*label, percent);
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
        bringForward(*open);
        return;
    }
    CEnergyStatisticDialog* dialog = makeWindow<CEnergyStatisticDialog>(station);
    if (!dialog)
        return;
    statisticsWindows().add(station, *dialog);
    fill(carrier, *dialog);
    dialog->show();
}

void StationEnergyWindows::forgetStatistics(const NwObj& station) {
    statisticsWindows().remove(station);
}

void StationEnergyWindows::openTransitions(MatCarrier& carrier, NwObj& station) {
    if (!carrier.energy())
        return;
    if (CEnergyStateTransitionDialog* open = transitionsOf(station)) {
        bringForward(*open);
        return;
    }
    CEnergyStateTransitionDialog* dialog = makeWindow<CEnergyStateTransitionDialog>(station);
    if (!dialog)
        return;
    transitionWindows().add(station, *dialog);
    StationEnergyTransitions::fill(carrier, *dialog);
    dialog->show();
}

void StationEnergyWindows::applyTransitions(MatCarrier& carrier, const NwObj& station) {
    if (CEnergyStateTransitionDialog* dialog = transitionWindows().remove(station))
        StationEnergyTransitions::apply(carrier, *dialog);
}

void StationEnergyWindows::forgetTransitions(const NwObj& station) {
    transitionWindows().remove(station);
}

void StationEnergyWindows::closeAll(const NwObj& station) {
    // Out of the lists first: closing sends the close action back here.
    if (CEnergyStatisticDialog* dialog = statisticsWindows().remove(station))
        dialog->close();
    if (CEnergyStateTransitionDialog* dialog = transitionWindows().remove(station))
        dialog->close();
}

CEnergyStatisticDialog* StationEnergyWindows::statisticsOf(const NwObj& station) {
    return statisticsWindows().find(station);
}

CEnergyStateTransitionDialog* StationEnergyWindows::transitionsOf(const NwObj& station) {
    return transitionWindows().find(station);
}

void StationEnergyWindows::fill(const MatCarrier& carrier, CEnergyStatisticDialog& dialog) {
    const StationEnergy& energy = *carrier.energy();
    const Consumption total = consumptionText(energy.totalConsumption());
    setText(dialog, CEnergyStatisticDialog::totalId, QString::fromStdString(total.value));
    setText(dialog, CEnergyStatisticDialog::unitId, QString::fromLatin1(total.unit));
    for (const StateShare& share : stateShares)
        setPercent(dialog, share.text, energy.consumptionPortion(share.state) * 100);
}
