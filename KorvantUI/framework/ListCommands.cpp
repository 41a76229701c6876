/*
 * Translates a list command into its table-editor code through one constant table, searched from
 * the front. The pairs follow no single offset, 34073 giving 141 but 34103 giving 174, so each
 * command needs its own row. A command without a row, closeCommand among them, gives null, which a
 * caller must test for before reading the code.
 */
#include "KorvantUI/framework/ListCommands.h"

#include <algorithm>
#include <array>

namespace {

constexpr ListCommands::Row sentRow(int command, int code) {
    return {command, code, false};
}
constexpr ListCommands::Row updatedRow(int command, int code) {
    return {command, code, true};
}

constexpr auto listCommandRows = std::to_array<ListCommands::Row>({
    sentRow(34073, 141),    sentRow(34074, 142),    sentRow(34072, 140),    sentRow(34075, 143),
    sentRow(34076, 144),    sentRow(34077, 145),    updatedRow(34079, 147), sentRow(34080, 148),
    updatedRow(34081, 149), updatedRow(34082, 150), sentRow(34083, 152),    sentRow(34084, 153),
    updatedRow(34085, 154), updatedRow(34086, 155), sentRow(34070, 189),    sentRow(34071, 190),
    updatedRow(34087, 156), updatedRow(34088, 157), updatedRow(34090, 159), updatedRow(34091, 160),
    updatedRow(34092, 161), updatedRow(34093, 162), updatedRow(34103, 174), updatedRow(34094, 168),
    updatedRow(34096, 170), updatedRow(34097, 171), sentRow(34098, 173),    updatedRow(34099, 183),
    updatedRow(34100, 177), updatedRow(34101, 178), sentRow(34015, 175),
});

} // namespace

const ListCommands::Row* ListCommands::find(int command) {
    auto found = std::find_if(listCommandRows.begin(), listCommandRows.end(),
                              [command](const Row& row) { return row.command == command; });
    // The pointer leads into the static table, so it stays valid for the whole run and must not be
    // freed.
    return found == listCommandRows.end() ? nullptr : &*found;
}
