/*
 * Keeps a static list that pairs transporters with their open loading-bay controls windows, and
 * moves values between such a window and the bay's carrier. Opening enters the window in the list
 * before creating it; apply, forget and close take it out through one shared helper. The carrier
 * is looked up afresh on each fill and apply, since the bay may have been rebuilt in between. Each
 * access to the list first drops windows that no longer exist.
 */
#include "KorvantCore/transport/ui/LoadBayControlsWindows.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/StationControlsPage.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ui/LineControlsPage.h"
#include "KorvantCore/transport/LoadBayWindows.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/tooldialogs/CLoadbayControlsDialog.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// The vehicle pointer serves as a key: it is compared, not followed.
struct LoadBayWindow {
    const Vehicle* vehicle;
    // Null once the window is gone without telling (its transporter deleted meanwhile).
    QPointer<CLoadbayControlsDialog> dialog;
};

// The open windows; the list grows by a quarter of its room and four more. Entries whose
// window is gone are dropped first.
std::vector<LoadBayWindow>& loadBayWindows() {
    static std::vector<LoadBayWindow> windows;
    std::erase_if(windows, [](const LoadBayWindow& entry) { return entry.dialog.isNull(); });
    return windows;
}

// The last entry fills the gap, so the order is not kept: taking A from A, B, C leaves C, B. The
// result is null when the vehicle has no window; the window itself is neither closed nor deleted.
CLoadbayControlsDialog* takeLoadBayWindow(const Vehicle& vehicle) {
    std::vector<LoadBayWindow>& windows = loadBayWindows();
    for (LoadBayWindow& entry : windows)
        if (entry.vehicle == &vehicle) {
            CLoadbayControlsDialog* dialog = entry.dialog;
            entry = windows.back();
            windows.pop_back();
            return dialog;
        }
    return nullptr;
}

MatCarrier* loadBayCarrier(Vehicle& vehicle) {
    return dynamic_cast<MatCarrier*>(vehicle.getCarrier());
}

// Null for a carrier without an element and for an element that is no line; isLine is what permits
// the static cast.
PE_Line* loadBayLine(MatCarrier& carrier) {
    ProdElement* element = carrier.getElement();
    return element && element->isLine() ? static_cast<PE_Line*>(element) : nullptr;
}

// An accumulating line as loading bay, whose speed control the station's rows lack.
PE_ActiveLine* loadBayConveyor(MatCarrier& carrier) {
    return dynamic_cast<PE_ActiveLine*>(carrier.getElement());
}

void fillLoadBayWindow(Vehicle& vehicle, CLoadbayControlsDialog& dialog) {
    CControls* page = dialog.GetLoadbayControlsPage();
    MatCarrier* carrier = loadBayCarrier(vehicle);
    if (!page || !carrier)
        return;
    // The station's values come first, then the line's, and last the speed control of an
    // accumulating line.
    StationControlsPage::fill(*carrier, *page);
    if (PE_Line* line = loadBayLine(*carrier)) {
        LineControlsPage linePage(*page, nullptr);
        line->onDialogEvent(PE_Line::dialogFill, linePage);
    }
    if (PE_ActiveLine* conveyor = loadBayConveyor(*carrier))
        DialogFields::writeBoxPathVar(page->speed, conveyor->ownsValue(PE_ActiveLine::ownSpeedCtrl),
                                      conveyor->speedCtrl());
}

} // namespace

void LoadBayControlsWindows::open(Vehicle& vehicle) {
    if (CLoadbayControlsDialog* open = windowOf(vehicle)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new CLoadbayControlsDialog(&vehicle, vehicle.loadBayType());
    std::vector<LoadBayWindow>& windows = loadBayWindows();
    // Starting empty, the room goes 0, 4, 9, 15: 4 + 4/4 + 4 is 9, and 9 + 9/4 + 4 is 15.
    if (windows.size() == windows.capacity())
        windows.reserve(windows.capacity() + windows.capacity() / 4 + 4);
    windows.push_back({&vehicle, dialog});
    // The entry is already in the list while CreateDlg runs, so a failure has to take it out
    // before the dialog is deleted.
    if (!dialog->CreateDlg()) {
        takeLoadBayWindow(vehicle);
        delete dialog;
        return;
    }
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
    fillLoadBayWindow(vehicle, *dialog);
    dialog->show();
}

void LoadBayControlsWindows::apply(Vehicle& vehicle) {
    // Taken out before the checks, so a window with nothing to apply to leaves the list as well.
    CLoadbayControlsDialog* dialog = takeLoadBayWindow(vehicle);
    CControls* page = dialog ? dialog->GetLoadbayControlsPage() : nullptr;
    MatCarrier* carrier = loadBayCarrier(vehicle);
    // A window of a loading bay that has since been rebuilt has nothing to apply to.
    if (!page || !carrier || dialog->kind() != vehicle.loadBayType())
        return;
    StationControlsPage::apply(*carrier, *page);
    PE_Line* line = loadBayLine(*carrier);
    if (!line)
        return;
    LineControlsPage linePage(*page, nullptr);
    line->onDialogEvent(PE_Line::dialogApply, linePage);
    if (PE_ActiveLine* conveyor = loadBayConveyor(*carrier)) {
        PathVar control;
        DialogFields::readBoxPathVarAlways(page->speed, control);
        conveyor->setSpeedCtrl(&control, page->speed.GetChangeFlag());
    }
}

void LoadBayControlsWindows::forget(const Vehicle& vehicle) {
    takeLoadBayWindow(vehicle);
}

void LoadBayControlsWindows::close(const Vehicle& vehicle) {
    if (CLoadbayControlsDialog* dialog = windowOf(vehicle))
        dialog->callAttributeAndCloseDialog(CLoadbayControlsDialog::actionCancel);
    // If cancelling has already reached forget, this second removal finds no entry and does
    // nothing.
    takeLoadBayWindow(vehicle);
}

CLoadbayControlsDialog* LoadBayControlsWindows::windowOf(const Vehicle& vehicle) {
    for (const LoadBayWindow& entry : loadBayWindows())
        if (entry.vehicle == &vehicle)
            return entry.dialog;
    return nullptr;
}

namespace {

class ClosedOnRebuild : public LoadBayWindows {
public:
    void closeUnapplied(const Vehicle& vehicle) override { LoadBayControlsWindows::close(vehicle); }
};

} // namespace

void LoadBayControlsWindows::install() {
    // Static because install hands over only its address, which has to stay valid after this
    // function returns.
    static ClosedOnRebuild windows;
    LoadBayWindows::install(&windows);
}
