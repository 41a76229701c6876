/*
 * Builds the statistics page from a computed layout and enables its controls by two conditions:
 * the flag given to setPageEnabled and the state of the "Active" check box. Texts come in through
 * setLine, which writes straight into the labels, so the page keeps no copy of them. Clicks go out
 * through a table that pairs each button with a VantrixAPI method. OnInitDialog creates the check
 * box, makes the connections, blanks the lines and ends with enable(), which applies a flag stored
 * before.
 */
#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include <vector>

namespace {

constexpr int frequencyTitleId = 2277;
constexpr int durationTitleId = 1978;

std::vector<DialogControlRow> makeStatsRows() {
    std::vector<DialogControlRow> rows = {
        {CCustAttrStats::activeId, DialogControlKind::placeholder, 0, 7, 4, 80, 12},
        {CCustAttrStats::tableId, DialogControlKind::button, 0, 7, 112, 80, 14,
         u"Statistics Table"},
        {CCustAttrStats::chartsId, DialogControlKind::button, 0, 92, 112, 80, 14, u"Charts"},
        {CCustAttrStats::histogramId, DialogControlKind::button, 0, 177, 112, 84, 14,
         u"Frequency Histogram"},
        {frequencyTitleId, DialogControlKind::staticText, 0, 7, 22, 120, 10, u"Top 5 frequencies:"},
        {durationTitleId, DialogControlKind::staticText, 0, 137, 22, 120, 10, u"Top 5 durations:"},
    };
    for (int line = 0; line < CCustAttrStats::lineCount; ++line) {
        const auto at = static_cast<std::size_t>(line);
        const int y = 36 + 12 * line;
        rows.push_back({CCustAttrStats::frequencyValueIds[at], DialogControlKind::staticText, 0, 7,
                        y, 75, 10});
        rows.push_back({CCustAttrStats::frequencyShareIds[at], DialogControlKind::staticText, 0, 84,
                        y, 45, 10});
        rows.push_back({CCustAttrStats::durationValueIds[at], DialogControlKind::staticText, 0, 137,
                        y, 75, 10});
        rows.push_back({CCustAttrStats::durationShareIds[at], DialogControlKind::staticText, 0, 214,
                        y, 45, 10});
    }
    return rows;
}

const DialogTemplate& statsLayout() {
    // Built once, at the first call; rows has to be declared first because layout is made from it.
    static const std::vector<DialogControlRow> rows = makeStatsRows();
    static const DialogTemplate layout{CCustAttrStats::templateId, 0, 268, 130, rows};
    return layout;
}

// The buttons and what the core shows for them.
struct StatsCommand {
    int button;
    // As a pointer to member it lets one click handler in OnInitDialog serve every button of the
    // table.
    void (VantrixAPI::*show)(CCustAttrStats* page, NwObj* object);
};

constexpr StatsCommand statsCommands[] = {
    {CCustAttrStats::tableId, &VantrixAPI::OnShowStatsTable},
    {CCustAttrStats::chartsId, &VantrixAPI::OnShowStatsDuration},
    {CCustAttrStats::histogramId, &VantrixAPI::OnShowStatsFrequency},
};

// The two titles and the twenty lines.
std::vector<int> labelIds() {
    std::vector<int> ids = {frequencyTitleId, durationTitleId};
    for (const auto& column : {CCustAttrStats::frequencyValueIds, CCustAttrStats::frequencyShareIds,
                               CCustAttrStats::durationValueIds, CCustAttrStats::durationShareIds})
        ids.insert(ids.end(), column.begin(), column.end());
    return ids;
}

} // namespace

CCustAttrStats::CCustAttrStats() : CBasePropertyPage(templateId) {
    DialogTemplates::add(statsLayout());
    setWindowTitle(QStringLiteral("Statistics"));
}

QLabel* CCustAttrStats::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

void CCustAttrStats::setPageEnabled(bool enabled) {
    pageEnabled_ = enabled;
    enable();
}

void CCustAttrStats::setLine(bool byFrequency, int line, const std::string& text,
                             const std::string& share) {
    // A line such as -1 or 5 is ignored, since it would index outside the five ids of each array.
    if (line < 0 || line >= lineCount)
        return;
    const auto at = static_cast<std::size_t>(line);
    if (QLabel* value = label(byFrequency ? frequencyValueIds[at] : durationValueIds[at]))
        value->setText(QString::fromStdString(text));
    if (QLabel* part = label(byFrequency ? frequencyShareIds[at] : durationShareIds[at]))
        part->setText(QString::fromStdString(share));
}

void CCustAttrStats::enable() {
    // Without this control nothing is enabled yet; the flag is already stored, and OnInitDialog
    // calls enable() again.
    if (!control(activeId))
        return;
    active.EnableWindow(pageEnabled_);
    for (int id : labelIds())
        if (QWidget* widget = control(id))
            widget->setEnabled(pageEnabled_);
    // With the flag set and "Active" unchecked, the lists stay enabled and only these three
    // buttons are disabled. The check box itself follows the flag alone, so the user can check it
    // again.
    const bool buttons = pageEnabled_ && active.GetCheckBox();
    for (int id : {tableId, chartsId, histogramId})
        if (QWidget* button = control(id))
            button->setEnabled(buttons);
}

bool CCustAttrStats::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0))
        return false;
    active.SetCheckBoxName(QStringLiteral("Active"));
    // Qt emits toggled for a change made by code as well as for a click, so the buttons follow
    // both unless signals are blocked.
    connect(&active.checkBox(), &QCheckBox::toggled, this, [this] { enable(); });
    for (const StatsCommand& command : statsCommands)
        if (QAbstractButton* pressed = button(command.button))
            connect(pressed, &QAbstractButton::clicked, this, [this, show = command.show] {
                // Looked up at each click, not when the page is set up; without a facade the click
                // does nothing.
                if (VantrixAPI* facade = DialogIF::facade())
                    (facade->*show)(this, getOwnerNwObj(this));
            });
    for (int line = 0; line < lineCount; ++line) {
        setLine(true, line, {}, {});
        setLine(false, line, {}, {});
    }
    enable();
    return true;
}
