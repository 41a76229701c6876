/*
 * Lays out two columns of label and value pairs from two tables and gives the owner access to them
 * by value id. The tables drive everything: the template is generated from them, and the row
 * methods look up a value's label there. Initialisation hides the right column, one state row and
 * both buttons, so a dialog has to show what it needs afterwards. A button click goes to the owner
 * as an action number.
 */
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <span>
#include <vector>

namespace {

constexpr std::string_view fluidStatPageClass = "CFluidStat";

// Ties a value's control id to the id of its label. The two numbers follow no common offset, so
// the label has to be looked up rather than computed.
struct FluidStatRow {
    int labelId;
    CFluidStat::Value value;
    const char16_t* label;
    const char16_t* placeholder;
};

// The operating states, in the left column.
constexpr std::array<FluidStatRow, 9> stateRows = {{
    {1786, CFluidStat::working, u"Working:", u"0.00%"},
    {3193, CFluidStat::settingUp, u"Setting-up:", u"0.00%"},
    {1788, CFluidStat::waiting, u"Waiting:", u"0.00%"},
    {1789, CFluidStat::blocked, u"Blocked:", u"0.00%"},
    {3681, CFluidStat::poweringUpDown, u"P. up/down:", u"0.00%"},
    {1790, CFluidStat::failed, u"Failed:", u"0.00%"},
    {3554, CFluidStat::stopped, u"Stopped:", u"0.00%"},
    {1791, CFluidStat::paused, u"Paused:", u"0.00%"},
    {2860, CFluidStat::unplanned, u"Unplanned:", u"0.00%"},
}};

// The right column, each row hidden until a dialog shows it.
constexpr std::array<FluidStatRow, 9> optionalRows = {{
    {2048, CFluidStat::amount, u"Amount of material:", u"0 l"},
    {3106, CFluidStat::throughput, u"Total throughput:", u"0 l"},
    {3110, CFluidStat::throughputPerHour, u"Throughput per hour:", u"0 l"},
    {3112, CFluidStat::throughputPerDay, u"Throughput per day:", u"0 l"},
    {3800, CFluidStat::maxFlowRate, u"Maximum flow rate:", u"0 l/s"},
    {1792, CFluidStat::relEmpty, u"Relatively empty:", u"0.00%"},
    {2181, CFluidStat::relFull, u"Relatively full:", u"0.00%"},
    {1793, CFluidStat::relOccupation, u"Relative occupation:", u"0.00%"},
    {2205, CFluidStat::waitingResources, u"Waiting resources:", u"0.00%"},
}};

// Searches both tables in turn. An id in neither gives null, which the callers check before they
// use the row.
const FluidStatRow* findRow(CFluidStat::Value id) {
    for (const auto& rows :
         {std::span<const FluidStatRow>(stateRows), std::span<const FluidStatRow>(optionalRows)})
        for (const FluidStatRow& row : rows)
            if (row.value == id)
                return &row;
    return nullptr;
}

// Generates the fixed controls first, then two controls for each table row. A new table entry
// therefore needs no coordinates of its own, but it does need room in the column.
std::vector<DialogControlRow> makeRows() {
    std::vector<DialogControlRow> rows = {
        {CFluidStat::separatorId, DialogControlKind::staticText, 0, 128, 7, 1, 110},
        {CFluidStat::detailedTableId, DialogControlKind::button, 0, 7, 150, 100, 14,
         u"Detailed Statistics Table"},
        {CFluidStat::energyStatisticsId, DialogControlKind::button, 0, 188, 150, 70, 14,
         u"Energy Statistics"},
    };
    int line = 0;
    for (const FluidStatRow& row : stateRows) {
        const int y = 9 + 12 * line++;
        rows.push_back({row.labelId, DialogControlKind::staticText, 0, 7, y, 65, 10, row.label});
        rows.push_back(
            {row.value, DialogControlKind::staticText, 0, 75, y, 50, 10, row.placeholder});
    }
    // Restarts the count so that the right column begins at the same height as the left one.
    line = 0;
    for (const FluidStatRow& row : optionalRows) {
        const int y = 9 + 12 * line++;
        rows.push_back({row.labelId, DialogControlKind::staticText, 0, 135, y, 75, 10, row.label});
        rows.push_back(
            {row.value, DialogControlKind::staticText, 0, 212, y, 60, 10, row.placeholder});
    }
    return rows;
}

const DialogTemplate& fluidStatLayout() {
    // Both statics are built on the first call and kept until the program ends. The rows come
    // first because the layout is constructed from them.
    static const std::vector<DialogControlRow> rows = makeRows();
    static const DialogTemplate layout{CFluidStat::templateId, 0, 280, 168, rows};
    return layout;
}

} // namespace

CFluidStat::CFluidStat() : CBasePropertyPage(templateId) {
    DialogTemplates::add(fluidStatLayout());
    setWindowTitle(SharedPages::tabTitle(fluidStatPageClass));
}

std::optional<QColor> CFluidStat::getTabColor() const {
    return SharedPages::tabColor(fluidStatPageClass);
}

// Null if the id has no control or its control is not a QLabel.
QLabel* CFluidStat::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

QLabel* CFluidStat::label(Value id) const {
    const FluidStatRow* row = findRow(id);
    return row ? qobject_cast<QLabel*>(control(row->labelId)) : nullptr;
}

bool CFluidStat::OnInitDialog() {
    for (const FluidStatRow& row : optionalRows)
        setRowVisible(row.value, false);
    // This row stands in the left column, so the loop over the right one does not reach it.
    setRowVisible(poweringUpDown, false);
    const struct {
        int id;
        int action;
    } buttons[] = {{detailedTableId, actionDetailedTable},
                   {energyStatisticsId, actionEnergyStatistics}};
    // A button that is not found is skipped and does not fail the initialisation. The lambda
    // copies the action number, since the array it comes from is gone once this method returns.
    for (const auto& entry : buttons)
        if (QAbstractButton* pressed = button(entry.id)) {
            pressed->hide();
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { invokeOwnerAttribute(this, action, false); });
        }
    return true;
}

// Switches label and value together; an id without a row changes nothing.
void CFluidStat::setRowVisible(Value id, bool visible) {
    if (const FluidStatRow* row = findRow(id))
        PageRows::show(*this, {row->labelId, static_cast<int>(row->value)}, visible);
}

void CFluidStat::setRowEnabled(Value id, bool enabled) {
    if (const FluidStatRow* row = findRow(id))
        for (int control : {row->labelId, static_cast<int>(row->value)})
            if (QWidget* shown = this->control(control))
                shown->setEnabled(enabled);
}

// Asks about the value's control alone, which stands for the row because setRowVisible switches
// both.
bool CFluidStat::isRowShown(Value id) const {
    return PageRows::isShown(*this, id);
}

void CFluidStat::setButtonVisible(int id, bool visible) {
    if (QAbstractButton* shown = button(id))
        shown->setVisible(visible);
}
