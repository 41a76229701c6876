/*
 * Builds the layout of the type statistics page from one table of rows and controls which of those
 * rows are seen. The constructor registers the layout and sets the tab title; OnInitDialog later
 * makes the check box, connects the table button and shows the rows through SetStatValuesVisible.
 * Layout and visibility walk the same table, so a label and its figure are placed and hidden
 * together.
 */
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>
#include <vector>

namespace {

constexpr std::string_view typeStatPageClass = "CTypeStat";

struct TypeStatRow {
    int labelId;
    CTypeStat::Value value;
    const char16_t* label;
    const char16_t* placeholder;
};

// The order decides the place: the first portionRows entries fill the left column, the rest the
// right one. The size is fixed, so a row taken out without lowering 13 would leave a last entry
// with id 0 and null texts.
constexpr std::array<TypeStatRow, 13> typeStatRows = {{
    {3094, CTypeStat::working, u"Working:", u"0.00%"},
    {3006, CTypeStat::settingUp, u"Setting-up:", u"0.00%"},
    {3095, CTypeStat::waiting, u"Waiting:", u"0.00%"},
    {2471, CTypeStat::stopped, u"Stopped:", u"0.00%"},
    {3097, CTypeStat::failed, u"Failed:", u"0.00%"},
    {3098, CTypeStat::paused, u"Paused:", u"0.00%"},
    {3099, CTypeStat::unplanned, u"Unplanned:", u"0.00%"},
    {3108, CTypeStat::averageLifespan, u"Average lifespan:", u"0"},
    {3114, CTypeStat::averageExitInterval, u"Average exit interval:", u"0"},
    {3106, CTypeStat::totalThroughput, u"Total throughput:", u"0"},
    {3944, CTypeStat::throughputPerMinute, u"Throughput per minute:", u"0.00"},
    {3110, CTypeStat::throughputPerHour, u"Throughput per hour:", u"0.00"},
    {3112, CTypeStat::throughputPerDay, u"Throughput per day:", u"0.00"},
}};
// The portions at the left, the other figures at the right.
constexpr std::size_t portionRows = 7;

std::vector<DialogControlRow> makeTypeStatRows() {
    std::vector<DialogControlRow> rows = {
        {CTypeStat::typeStatisticsId, DialogControlKind::placeholder, 0, 7, 4, 140, 12},
        {CTypeStat::detailedTableId, DialogControlKind::button, 0, 160, 3, 95, 14,
         u"Detailed Statistics Table"},
        {CTypeStat::separatorId, DialogControlKind::staticText, 0, 118, 22, 1, 100},
    };
    for (std::size_t line = 0; line < typeStatRows.size(); ++line) {
        const TypeStatRow& row = typeStatRows[line];
        const bool left = line < portionRows;
        const int x = left ? 7 : 124;
        const int y = 24 + 12 * static_cast<int>(left ? line : line - portionRows);
        rows.push_back({row.labelId, DialogControlKind::staticText, 0, x, y, 75, 10, row.label});
        rows.push_back(
            {row.value, DialogControlKind::staticText, 0, x + 78, y, 50, 10, row.placeholder});
    }
    return rows;
}

const DialogTemplate& typeStatLayout() {
    // Both statics are made on the first call. The rows must come first because the layout is
    // built from them, and being older they are also destroyed after it.
    static const std::vector<DialogControlRow> rows = makeTypeStatRows();
    static const DialogTemplate layout{CTypeStat::templateId, 0, 268, 130, rows};
    return layout;
}

} // namespace

CTypeStat::CTypeStat() : CBasePropertyPage(templateId) {
    DialogTemplates::add(typeStatLayout());
    setWindowTitle(SharedPages::tabTitle(typeStatPageClass));
}

std::optional<QColor> CTypeStat::getTabColor() const {
    return SharedPages::tabColor(typeStatPageClass);
}

// Null when the control is no QLabel, so a caller has to test the result.
QLabel* CTypeStat::value(Value id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CTypeStat::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CTypeStat::OnInitDialog() {
    if (!typeStatistics.createControl(*this, typeStatisticsId, 0))
        return false;
    if (const std::u16string* caption = DialogIF::LoadString(typeStatisticsText))
        typeStatistics.SetCheckBoxName(QString::fromStdU16String(*caption));
    if (auto* table = button(detailedTableId))
        connect(table, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionDetailedTable, false); });
    // This first pass is what takes "Unplanned:" off the page, as the layout contains its label
    // and figure like those of the other rows.
    SetStatValuesVisible(true);
    return true;
}

void CTypeStat::SetStatValuesVisible(bool visible) {
    PageRows::show(*this, {separatorId}, visible);
    for (const TypeStatRow& row : typeStatRows) {
        const bool shown = visible && row.value != unplanned;
        PageRows::show(*this, {row.labelId, row.value}, shown);
    }
}
