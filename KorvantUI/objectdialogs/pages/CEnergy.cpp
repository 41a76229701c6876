/*
 * Builds a page of twelve power and time fields from one table, energyRows, which drives the
 * layout, the creation of the controls and the lookup of a field or its label. The position of a
 * row in that table is also the position of its control in fields_. OnActiveButton is the centre
 * of the enabling: it runs at initialisation, at each click on "Active" and when called with a new
 * kind. It keeps the kind in kind_, so that a later click works with the last one named.
 */
#include "KorvantUI/objectdialogs/pages/CEnergy.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>
#include <vector>

namespace {

constexpr std::string_view energyPageClass = "CEnergy";
constexpr const char16_t* stateLabel = u"State:";

using Kind = DialogControlKind;

// The order carries meaning: the first six rows are power inputs for the left box, the last six
// transition times for the right one, and each index selects the matching entry of fields_. A row
// added or moved across that border needs the split at 6 in energyLayout changed too, and a longer
// table needs a larger fields_.
constexpr std::array<CEnergy::Row, 12> energyRows = {{
    {CEnergy::working, 3723, u"Working:"},
    {CEnergy::settingUp, 3731, u"Setting-up:"},
    {CEnergy::operational, 3721, u"Operational:"},
    {CEnergy::failed, 3722, u"Failed:"},
    {CEnergy::standby, 3730, u"Standby:"},
    {CEnergy::off, 3720, u"Off:"},
    {CEnergy::operationalToOff, 3728, u"Operational \u2192 Off:"},
    {CEnergy::offToOperational, 3729, u"Off \u2192 Operational:"},
    {CEnergy::operationalToStandby, 3727, u"Operational \u2192 Standby:"},
    {CEnergy::standbyToOperational, 3726, u"Standby \u2192 Operational:"},
    {CEnergy::standbyToOff, 3725, u"Standby \u2192 Off:"},
    {CEnergy::offToStandby, 3724, u"Off \u2192 Standby:"},
}};

// Power inputs on the left, transition times on the right, a row each 15 dialog units.
const DialogTemplate& energyLayout() {
    // Built once, at the first call. Rows and layout are both static, so the reference returned
    // stays valid after the function ends.
    static const std::vector<DialogControlRow> rows = [] {
        std::vector<DialogControlRow> laid{
            {0, Kind::groupBox, 0, 4, 4, 130, 110, u"Power input [kW]"},
            {CEnergy::activeId, Kind::placeholder, 0, 10, 14, 60, 12, u"Active"},
            {0, Kind::groupBox, 0, 140, 4, 140, 110, u"Transition times"},
            {CEnergy::stateTransitionId, Kind::button, 0, 140, 120, 70, 14, u"State Transition"},
            {CEnergy::stateLabelId, Kind::staticText, 0, 10, 123, 30, 10, stateLabel},
            {CEnergy::stateId, Kind::comboBox, 0, 42, 121, 90, 12},
        };
        // Each table row becomes a label and a placeholder. For offToOperational at index 7, the
        // right column gives x = 146 and y = 30 + (7 - 6) * 15 = 45, so the label stands at 146,
        // 47 and the field at 231, 45.
        for (std::size_t at = 0; at < energyRows.size(); ++at) {
            const bool power = at < 6;
            const int x = power ? 10 : 146;
            const int y = 30 + static_cast<int>(power ? at : at - 6) * 15;
            laid.push_back({energyRows[at].labelId, Kind::staticText, 0, x, y + 2, power ? 55 : 80,
                            10, energyRows[at].label});
            laid.push_back(
                {energyRows[at].field, Kind::placeholder, 0, x + (power ? 60 : 85), y, 45, 12});
        }
        return laid;
    }();
    static const DialogTemplate layout{CEnergy::templateId, 0, 284, 140, rows};
    return layout;
}

// The rows of steps 1 and 2 of the enabling: always with "Active".
constexpr CEnergy::Field alwaysRows[] = {CEnergy::off, CEnergy::operational, CEnergy::failed,
                                         CEnergy::offToOperational, CEnergy::operationalToOff};
// The power input in standby and the four transitions that touch standby; OnActiveButton leaves
// them alone for a station of kind withoutStandby.
constexpr CEnergy::Field standbyRows[] = {CEnergy::standby, CEnergy::offToStandby,
                                          CEnergy::standbyToOff, CEnergy::standbyToOperational,
                                          CEnergy::operationalToStandby};

} // namespace

std::span<const CEnergy::Row> CEnergy::rows() {
    return energyRows;
}

CEnergy::CEnergy() : CBasePropertyPage(templateId) {
    DialogTemplates::add(energyLayout());
    setWindowTitle(SharedPages::tabTitle(energyPageClass));
}

std::optional<QColor> CEnergy::getTabColor() const {
    return SharedPages::tabColor(energyPageClass);
}

// Searches by control id, since the enum values are ids and not indices. A value that no row
// carries yields the first field, that of "Working:".
EditChCtrl& CEnergy::field(Field which) {
    for (std::size_t at = 0; at < energyRows.size(); ++at)
        if (energyRows[at].field == which)
            return fields_[at];
    return fields_[0];
}

QComboBox* CEnergy::state() const {
    return qobject_cast<QComboBox*>(control(stateId));
}

bool CEnergy::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0))
        return false;
    // Control and row share the index here, which is what field() relies on later.
    for (std::size_t at = 0; at < energyRows.size(); ++at) {
        if (!fields_[at].createControl(*this, energyRows[at].field, 0))
            return false;
    }
    active.SetCheckBoxName(QStringLiteral("Active"));
    // The current state is for display: neither "Active" nor the kind of station enables this list
    // again.
    if (QComboBox* current = state())
        current->setEnabled(false);
    // The lambda reads kind_ at the time of the click, not at the time of connecting, so it
    // follows a kind named later.
    connect(&active.checkBox(), &QAbstractButton::clicked, this, [this] { OnActiveButton(kind_); });
    if (auto* transition = button(stateTransitionId))
        connect(transition, &QAbstractButton::clicked, this, [this] { OnStateMapping(); });
    // Brings the rows in line with the unfilled check box, so the page is consistent before the
    // first call from outside.
    OnActiveButton(kind_);
    return true;
}

void CEnergy::enableRow(Field which, bool enabled) {
    field(which).EnableWindow(enabled);
    for (const Row& row : energyRows)
        if (row.field == which)
            if (QWidget* label = control(row.labelId))
                label->setEnabled(enabled);
}

// The two greyed rows stay grey at later clicks on "Active" only for kind withoutStandby, where
// OnActiveButton returns before it reaches them. The four hidden transitions stay hidden in any
// case, as enabling does not show a row.
void CEnergy::showConveyorRows() {
    enableRow(standby, false);
    enableRow(settingUp, false);
    for (const Row& row : energyRows)
        if (row.field == offToStandby || row.field == standbyToOff ||
            row.field == standbyToOperational || row.field == operationalToStandby)
            PageRows::show(*this, {row.field, row.labelId}, false);
}

// With "Active" checked and kind withoutSettingUpAndWorking (3), the always rows, "State
// Transition" and the standby rows are enabled, "Working:" is disabled and "Setting-up:" is not
// touched.
void CEnergy::OnActiveButton(int kind) {
    kind_ = kind;
    const bool on = active.GetCheckBox();
    for (Field row : alwaysRows)
        enableRow(row, on);
    if (QWidget* transition = control(stateTransitionId))
        transition->setEnabled(on);
    enableRow(working, on && kind != withoutSettingUpAndWorking);
    // Leaving here keeps whatever state the standby rows and "Setting-up:" had, rather than
    // disabling them.
    if (kind == withoutStandby)
        return;
    for (Field row : standbyRows)
        enableRow(row, on);
    if (kind == allRows)
        enableRow(settingUp, on);
}

void CEnergy::SetStateLabel(const char16_t* text) {
    if (auto* label = qobject_cast<QLabel*>(control(stateLabelId)))
        label->setText(QString::fromUtf16(text ? text : stateLabel));
}

void CEnergy::ClearStateSelection() {
    if (QComboBox* current = state())
        current->setCurrentIndex(-1);
}

void CEnergy::OnStateMapping() {
    invokeOwnerAttribute(this, actionStateTransition, false);
}
