/*
 * Fills combo boxes from fixed value lists and turns the chosen row back into its token. Each
 * constant table pairs a keyword number, which yields the shown text, with a token, and entriesOf
 * finds the table by its list id. Row order in a table is row order in the box, so filling and
 * reading back must use the same list id.
 */
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/registry/ClassKeywords.h"

#include <QComboBox>

#include <span>

namespace {

struct ValueEntry {
    std::uint32_t keyword;
    int token;
};

constexpr ValueEntry graphicObstacle[] = {{23, 2}, {540, 1}, {541, 3}};
constexpr ValueEntry extrusionObstacle[] = {{23, 2}, {541, 4}};
constexpr ValueEntry networkObstacle[] = {{23, 2}, {541, 3}};
constexpr ValueEntry shapeObstacle[] = {{23, 2}, {540, 1}};
constexpr ValueEntry stairsObstacle[] = {{23, 2}, {540, 1}, {541, 3}, {542, 5}};
constexpr ValueEntry stateDisplays[] = {{60, 1}, {537, 2}, {538, 3}};
// The tokens here are character codes: '0' is 48, not 0.
constexpr ValueEntry storeForms[] = {{543, '0'}, {544, '1'}};
constexpr ValueEntry areaPlanes[] = {{545, 1}, {546, 2}, {547, 3}};

struct ValueList {
    int id;
    std::span<const ValueEntry> entries;
};

constexpr ValueList valueLists[] = {
    {8, graphicObstacle}, {9, extrusionObstacle}, {10, networkObstacle}, {11, shapeObstacle},
    {12, stairsObstacle}, {13, stateDisplays},    {14, storeForms},      {15, areaPlanes},
};

std::span<const ValueEntry> entriesOf(int listId) {
    for (const ValueList& list : valueLists)
        if (list.id == listId)
            return list.entries;
    return {};
}

} // namespace

void VantrixAPI::PopUpMenu_fill(int listId, QComboBox& combo, int token) {
    combo.clear();
    int selected = -1;
    for (const ValueEntry& entry : entriesOf(listId)) {
        if (entry.token == token)
            selected = combo.count();
        combo.addItem(QString::fromUtf8(ClassKeywords::text(entry.keyword)));
    }
    // A token that is not in the list leaves -1, so the box shows no choice.
    combo.setCurrentIndex(selected);
}

int VantrixAPI::PopUpMenu_inqActiveToken(int listId, const QComboBox& combo) {
    const std::span<const ValueEntry> entries = entriesOf(listId);
    if (entries.empty())
        return 0;
    const int index = combo.currentIndex();
    // Without a choice the list's first token counts: list 9 gives 2, while its row 1 gives 4.
    if (index < 0)
        return entries.front().token;
    return index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)].token
                                                    : 0;
}
