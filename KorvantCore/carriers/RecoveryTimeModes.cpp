/*
 * Finds mode names by scanning a fixed table and rules stations out first by their element's type,
 * then by the class of their node.
 */
#include "KorvantCore/carriers/RecoveryTimeModes.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/StringTable.h"

namespace {

// The names of the keyword texts belong to the language resources, which this system does not
// take over: they are its own.
constexpr RecoveryTimeModes::Row modeRows[] = {
    {1, 407, "At entrance", "Bei Eintritt"},
    {2, 408, "At processing end", "Bei Bearbeitungsende"},
    {3, 409, "At exit", "Bei Austritt"},
};

constexpr const char* entryOnlyClasses[] = {
    "Machine",  "Buffer", "NwIOBuffer",  "Drain",
    "NW_Store", "Sorter", "NwPortioner", "NwDePortioner",
};

} // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const RecoveryTimeModes::Row> RecoveryTimeModes::rows() {
    return modeRows;
}

const char* RecoveryTimeModes::nameOf(int mode) {
    for (const Row& row : modeRows)
        if (row.mode == mode)
            return StringTable::getLanguage() == StringTable::german ? row.german : row.english;
    // German is used only when it is the language set; any other language gets the English name.
    return nullptr;
}

bool RecoveryTimeModes::supportedBy(const MatCarrier& carrier) {
    // A null element makes the cast give null, so such a station is judged by its class alone.
    if (dynamic_cast<const PE_Line*>(carrier.getElement()))
        return false;
    for (const char* className : entryOnlyClasses)
        if (carrier.node().isKindOf(className))
            return false;
    return true;
}
