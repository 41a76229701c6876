/*
 * Three constant tables hold the control ids and captions of the page's rows, and both the layout
 * and the showing and hiding run over them, so an entry added to a table is placed and toggled
 * alike. The constructor registers the template built from them, and OnInitDialog later puts the
 * statistics check box on its placeholder. The figures start as plain label texts, which value()
 * hands out by control id.
 */
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <vector>

namespace {

constexpr std::string_view prodStatPageClass = "CProdStat";

struct AreaRow {
    int labelId;
    const char16_t* label;
    int totalId;
    std::array<int, 6> shareIds; // in the order of CProdStat::State
};
// Indexed by CProdStat::Area, so the rows must keep that enum's order: shareId(transport, waiting)
// reads row 1, share 2, which is 1853.
constexpr AreaRow areaRows[] = {
    {1835, u"Production:", 1847, {1855, 2552, 1852, 2534, 3078, 3408}},
    {1836, u"Transport:", 1848, {1856, 2553, 1853, 2535, 3079, 3409}},
    {1837, u"Storage:", 1849, {1857, 2554, 1854, 2536, 3080, 3410}},
};

struct Heading {
    int id;
    const char16_t* text;
};
// Over the total, then one a state.
constexpr Heading stateHeadings[] = {{1841, u"Working"}, {1840, u"Setting-up"}, {1842, u"Waiting"},
                                     {1844, u"Stopped"}, {1843, u"Failed"},     {1845, u"Paused"}};

struct ClassRow {
    int labelId;
    CProdStat::ClassValue value;
    const char16_t* label;
};
constexpr ClassRow classRows[] = {
    {1839, CProdStat::amount, u"Amount:"},
    {1846, CProdStat::deleted, u"Deleted:"},
    {1838, CProdStat::averageLifespan, u"Average lifespan:"},
};

constexpr int firstColumn = 62;
constexpr int columnWidth = 34;

std::vector<DialogControlRow> makeProdStatRows() {
    std::vector<DialogControlRow> rows = {
        {CProdStat::statisticsId, DialogControlKind::placeholder, 0, 7, 4, 120, 12},
        {CProdStat::separatorId, DialogControlKind::staticText, 0, 7, 78, 270, 1},
    };
    // Headings stand in the order of CProdStat::State, like shareIds, so heading n is over share
    // n. The + 1 leaves the total's column free: "Working" goes to 62 + 34 = 96.
    for (std::size_t column = 0; column < std::size(stateHeadings); ++column)
        rows.push_back({stateHeadings[column].id, DialogControlKind::staticText, 0,
                        firstColumn + columnWidth * static_cast<int>(column + 1), 22, columnWidth,
                        10, stateHeadings[column].text});
    // The areas take y 36, 48 and 60, ending at 70 above the separator at 78; the class rows
    // restart below it at 84.
    int y = 36;
    for (const AreaRow& area : areaRows) {
        rows.push_back({area.labelId, DialogControlKind::staticText, 0, 7, y, 55, 10, area.label});
        rows.push_back({area.totalId, DialogControlKind::staticText, 0, firstColumn, y, columnWidth,
                        10, u"0.00%"});
        for (std::size_t column = 0; column < area.shareIds.size(); ++column)
            rows.push_back({area.shareIds[column], DialogControlKind::staticText, 0,
                            firstColumn + columnWidth * static_cast<int>(column + 1), y,
                            columnWidth, 10, u"0.00%"});
        y += 12;
    }
    y = 84;
    for (const ClassRow& row : classRows) {
        rows.push_back({row.labelId, DialogControlKind::staticText, 0, 7, y, 70, 10, row.label});
        rows.push_back({row.value, DialogControlKind::staticText, 0, 80, y, 60, 10, u"0"});
        y += 12;
    }
    return rows;
}

// Both statics are built once, at the first call, rows before the layout that is made from it, so
// the returned reference stays valid for later pages.
const DialogTemplate& prodStatLayout() {
    static const std::vector<DialogControlRow> rows = makeProdStatRows();
    static const DialogTemplate layout{CProdStat::templateId, 0, 280, 124, rows};
    return layout;
}

} // namespace

// Neither this nor shareId checks its range; only the named enumerators are valid arguments.
int CProdStat::totalId(Area area) {
    return areaRows[area].totalId;
}

int CProdStat::shareId(Area area, State state) {
    return areaRows[area].shareIds[state];
}

CProdStat::CProdStat() : CBasePropertyPage(templateId) {
    DialogTemplates::add(prodStatLayout());
    setWindowTitle(SharedPages::tabTitle(prodStatPageClass));
}

std::optional<QColor> CProdStat::getTabColor() const {
    return SharedPages::tabColor(prodStatPageClass);
}

// Null when the control with this id is not a QLabel.
QLabel* CProdStat::value(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CProdStat::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CProdStat::OnInitDialog() {
    if (!statistics.createControl(*this, statisticsId, 0))
        return false;
    // Without a loaded string the check box just keeps the name it has; the page still opens.
    if (const std::u16string* caption = DialogIF::LoadString(statisticsText))
        statistics.SetCheckBoxName(QString::fromStdU16String(*caption));
    return true;
}

// The statistics check box and the separator are left alone. The class rows follow the same flag,
// so a caller that wants them hidden beside visible shares calls SetClassStatValuesVisible(false)
// afterwards.
void CProdStat::SetStatValuesVisible(bool visible) {
    for (const Heading& heading : stateHeadings)
        PageRows::show(*this, {heading.id}, visible);
    for (const AreaRow& area : areaRows) {
        PageRows::show(*this, {area.labelId, area.totalId}, visible);
        for (int id : area.shareIds)
            PageRows::show(*this, {id}, visible);
    }
    SetClassStatValuesVisible(visible);
}

void CProdStat::SetClassStatValuesVisible(bool visible) {
    for (const ClassRow& row : classRows)
        PageRows::show(*this, {row.labelId, row.value}, visible);
}
