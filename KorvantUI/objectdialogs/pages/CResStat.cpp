/*
 * Lays out the rows of figures from two tables, one for the ordinary rows and one for those shown
 * on demand, and finds the same rows again by their Value to show, hide or relabel them.
 * OnInitDialog creates the three composite controls first, then hides what the template keeps back
 * and connects the buttons, whose clicks go to the owner as action numbers. The "Open" button is
 * enabled only while the creation table's box is checked, which one private method keeps true
 * after clicks, commands and showing.
 */
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace {

constexpr std::string_view resStatPageClass = "CResStat";

constexpr int separatorIds[] = {2271, 2272};

// The order matters twice. The first nine rows form the left column and the other eight the right
// one, and relFull must stay last because statisticsRows() leaves out the last row.
constexpr std::array<CResStat::Row, 17> valueRows = {{
    {1786, CResStat::working, u"Working:", u"0.00%"},
    {3193, CResStat::settingUp, u"Setting-up:", u"0.00%"},
    {1788, CResStat::waiting, u"Waiting:", u"0.00%"},
    {1789, CResStat::blocked, u"Blocked:", u"0.00%"},
    {3681, CResStat::poweringUpDown, u"P. up/down:", u"0.00%"},
    {1790, CResStat::failed, u"Failed:", u"0.00%"},
    {3554, CResStat::stopped, u"Stopped:", u"0.00%"},
    {1791, CResStat::paused, u"Paused:", u"0.00%"},
    {2860, CResStat::unplanned, u"Unplanned:", u"0.00%"},
    {1793, CResStat::relOccupation, u"Rel. occupation:", u"0.00%"},
    {1792, CResStat::relEmpty, u"Rel. empty:", u"100.00%"},
    {1794, CResStat::contents, u"Contents:", u"0"},
    {1795, CResStat::minContents, u"Minimum contents:", u"0"},
    {1796, CResStat::maxContents, u"Maximum contents:", u"0"},
    {1797, CResStat::entries, u"Entries:", u"0"},
    {1798, CResStat::exits, u"Exits:", u"0"},
    {2181, CResStat::relFull, u"Rel. full:", u"0.00%"},
}};

// The rows that the core shows for some stations only, hidden by the template.
constexpr CResStat::Row optionalRows[] = {
    {2205, CResStat::waitingResources, u"Waiting resources:", u"0.00%"},
    {2207, CResStat::waitingParts, u"Waiting parts:", u"0.00%"},
    // The turning conveyors' share of their time spent turning, in the waiting rows' place.
    {3143, CResStat::rotationEmpty, u"Rotation empty:", u"0.00%"},
    {3144, CResStat::rotationLoaded, u"Rotation loaded:", u"0.00%"},
};

// The bare numbers are the label ids of the row whose value follows, so that label and value are
// hidden together. A new optional row needs both of its ids here, or it shows from the start.
constexpr int hiddenByTemplate[] = {CResStat::energyStatisticsId,
                                    CResStat::waitingTimesId,
                                    CResStat::creationTableId,
                                    CResStat::openCreationTableId,
                                    2181,
                                    CResStat::relFull,
                                    2205,
                                    CResStat::waitingResources,
                                    2207,
                                    CResStat::waitingParts,
                                    3143,
                                    CResStat::rotationEmpty,
                                    3144,
                                    CResStat::rotationLoaded};

std::vector<DialogControlRow> makeRows() {
    std::vector<DialogControlRow> rows = {
        {CResStat::statisticsId, DialogControlKind::placeholder, 0, 7, 4, 110, 12,
         u"Resource statistics"},
        {1606, DialogControlKind::staticText, 0, 130, 6, 55, 10, u"Resource type:"},
        {CResStat::resourceTypeId, DialogControlKind::placeholder, 0, 188, 4, 70, 12},
        {CResStat::energyStatisticsId, DialogControlKind::button, 0, 188, 150, 70, 14,
         u"Energy Statistics"},
        {CResStat::waitingTimesId, DialogControlKind::button, 0, 110, 150, 70, 14,
         u"Waiting Times"},
        {CResStat::creationTableId, DialogControlKind::placeholder, 0, 7, 150, 70, 12,
         u"Creation table"},
        {CResStat::openCreationTableId, DialogControlKind::button, 0, 80, 150, 25, 14, u"Open"},
        {separatorIds[0], DialogControlKind::staticText, 0, 128, 20, 1, 125},
        {separatorIds[1], DialogControlKind::staticText, 0, 260, 20, 1, 125},
    };
    // Operating states at the left, the rest at the right, one line of 12 each.
    int line = 0;
    for (const CResStat::Row& row : valueRows) {
        const bool left = line < 9;
        const int x = left ? 7 : 135;
        const int y = 22 + 12 * (left ? line : line - 9);
        rows.push_back({row.labelId, DialogControlKind::staticText, 0, x, y, 65, 10, row.label});
        rows.push_back(
            {row.value, DialogControlKind::staticText, 0, x + 68, y, 50, 10, row.placeholder});
        ++line;
    }
    // Two places below the operating states; no station shows both pairs.
    for (std::size_t index = 0; index < std::size(optionalRows); ++index) {
        // Line is 17 here, the number of ordinary rows, and 12 * 9 is taken off again below. Index
        // 0 thus lands at 22 + 12 * 18 - 108 = 130, just under the last operating state, and index
        // 1 at 142; the remainder puts indexes 2 and 3 on the same two places. Another row in
        // valueRows would push these down by 12.
        const CResStat::Row& row = optionalRows[index];
        const int y = 22 + 12 * (line + 1 + static_cast<int>(index % 2));
        rows.push_back(
            {row.labelId, DialogControlKind::staticText, 0, 7, y - 12 * 9, 65, 10, row.label});
        rows.push_back(
            {row.value, DialogControlKind::staticText, 0, 75, y - 12 * 9, 50, 10, row.placeholder});
    }
    return rows;
}

// The rows are a static too, built once before the layout that refers to them, and the same
// template is returned at each call.
const DialogTemplate& resStatLayout() {
    static const std::vector<DialogControlRow> rows = makeRows();
    static const DialogTemplate layout{CResStat::templateId, 0, 268, 168, rows};
    return layout;
}

} // namespace

// The span views a constant table, so callers may keep it.
std::span<const CResStat::Row> CResStat::statisticsRows() {
    // Without the last row, "Rel. full:", which the core shows itself.
    return std::span(valueRows).first(valueRows.size() - 1);
}

CResStat::CResStat() : CBasePropertyPage(templateId) {
    DialogTemplates::add(resStatLayout());
    setWindowTitle(SharedPages::tabTitle(resStatPageClass));
}

std::optional<QColor> CResStat::getTabColor() const {
    return SharedPages::tabColor(resStatPageClass);
}

// Null when the control is not a label, as with the ids of buttons or check boxes.
QLabel* CResStat::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

// Fails as soon as one of the three composite controls cannot be created; nothing is hidden or
// connected then.
bool CResStat::OnInitDialog() {
    if (!statistics.createControl(*this, statisticsId, 0) ||
        !resourceType.createControl(*this, resourceTypeId, 0) ||
        !creationTable.createControl(*this, creationTableId, 0))
        return false;
    statistics.SetCheckBoxName(QStringLiteral("Resource statistics"));
    creationTable.SetCheckBoxName(QStringLiteral("Creation table"));
    // The creation table is hidden through its own member, the others through their control ids;
    // an id without a control is skipped.
    for (int id : hiddenByTemplate)
        if (QWidget* hidden = id == creationTableId ? &creationTable : control(id))
            hidden->hide();
    // Disabled until the box is checked; from then on enableOpenCreationTable() sets the state.
    if (QAbstractButton* open = button(openCreationTableId))
        open->setEnabled(false);
    const struct {
        int id;
        int action;
    } buttons[] = {{energyStatisticsId, actionEnergyStatistics},
                   {waitingTimesId, actionWaitingTimes},
                   {openCreationTableId, actionOpenCreationTable}};
    // The action is copied into the lambda because the entry and its array are gone by the time a
    // button is clicked.
    for (const auto& entry : buttons)
        if (QAbstractButton* pressed = button(entry.id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { invokeOwnerAttribute(this, action, false); });
    // The toggled signal also comes when code changes the box, not just on a click, so "Open"
    // follows a state that is filled in.
    connect(&creationTable.checkBox(), &QAbstractButton::toggled, this,
            [this] { enableOpenCreationTable(); });
    return true;
}

// The base class still gets the command and decides the result; here only the state of "Open" is
// refreshed.
bool CResStat::OnCommand(int id) {
    if (id == creationTableId)
        enableOpenCreationTable();
    return CBasePropertyPage::OnCommand(id);
}

void CResStat::enableOpenCreationTable() {
    if (QAbstractButton* open = button(openCreationTableId))
        open->setEnabled(creationTable.GetCheckBox());
}

// Searches both tables, so ordinary and optional rows are handled alike, and a value in neither
// changes nothing. The loop variable hides the method of the same name, hence the explicit this.
void CResStat::setRowVisible(Value id, bool visible) {
    for (const auto rows : {std::span<const Row>(valueRows), std::span<const Row>(optionalRows)})
        for (const Row& row : rows)
            if (row.value == id)
                for (int control : {row.labelId, static_cast<int>(row.value)})
                    if (QWidget* shown = this->control(control))
                        shown->setVisible(visible);
}

// The last call comes after the loop so that relFull ends hidden even when visible is true; a
// caller that wants it shown must call setRowVisible for it afterwards.
void CResStat::SetStatValuesVisible(bool visible) {
    for (const Row& row : statisticsRows())
        setRowVisible(row.value, visible);
    for (int id : separatorIds)
        if (QWidget* separator = control(id))
            separator->setVisible(visible);
    setRowVisible(relFull, false);
}

// Changes only the text of the label; a hidden row stays hidden.
void CResStat::setRowLabel(Value id, const QString& label) {
    for (const auto rows : {std::span<const Row>(valueRows), std::span<const Row>(optionalRows)})
        for (const Row& row : rows)
            if (row.value == id)
                if (auto* text = qobject_cast<QLabel*>(control(row.labelId)))
                    text->setText(label);
}

// Undoes the hiding done in OnInitDialog. The state of "Open" is set again because the box may be
// checked by now.
void CResStat::showCreationTable() {
    creationTable.show();
    if (QAbstractButton* open = button(openCreationTableId))
        open->show();
    enableOpenCreationTable();
}

void CResStat::SetEnergyButtonVisible(bool visible) {
    if (QAbstractButton* energy = button(energyStatisticsId))
        energy->setVisible(visible);
}
