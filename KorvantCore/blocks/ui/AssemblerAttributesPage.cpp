/*
 * Moves an assembly station's settings to its attribute page and back. Filling writes each value
 * with its ownership flag, translating between the station's values from 1 and the lists' indexes
 * from 0. Applying hands the values to the station's setters, which may answer with a refusal
 * text, and then lets the station recheck its entries and pass the settings on. The edit copy of
 * the table, held by AssemblyTableWindows, is taken over and dropped on the way.
 */
#include "KorvantCore/blocks/ui/AssemblerAttributesPage.h"

#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwAssemblerMembers.h"
#include "KorvantCore/blocks/ui/AssemblyTableWindows.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TrimmedText.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CAssemblerAttr.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace {

using Names = std::span<const MemberValueName>;

// Rebuilds the list on every call, so repeated filling adds no duplicates. Value 3 selects index
// 2.
void showChoice(ComboChCtrl& list, Names names, std::int32_t value, bool own) {
    list.ResetContent();
    for (std::int32_t entry = 1; entry <= static_cast<std::int32_t>(names.size()); ++entry)
        list.AddString(
            QString::fromUtf8(MemberValueNames::nameOf(names, entry)).toStdU16String().c_str());
    list.SetCurSel(value - 1);
    list.SetChangeFlag(own);
}

// The value chosen, from 1; the current one while the list shows none.
std::int32_t chosen(ComboChCtrl& list, Names names, std::int32_t current) {
    // With no selection the index is negative, and the station's current value is used, so
    // applying doesn't alter the setting.
    const long index = list.GetCurSel();
    return index >= 0 && index < static_cast<long>(names.size())
               ? static_cast<std::int32_t>(index) + 1
               : current;
}

bool owns(const NwAssembler& station, std::uint8_t flag) {
    return (station.ownFlags() & flag) != 0;
}

// The first refusal counts: the later ones say the same of the same station.
void keepFirst(std::optional<std::string>& first, std::optional<std::string> refusal) {
    if (!first && refusal)
        first = std::move(refusal);
}

} // namespace

void AssemblerAttributesPage::fill(NwAssembler& station, CAssemblerAttr& page) {
    using namespace NwAssemblerMembers;
    showChoice(page.partList, partListModeNames(), station.partListMode(),
               owns(station, NwAssembler::ownPartListMode));
    showChoice(page.assemblyMode, assemblyModeNames(), station.assemblyMode(),
               owns(station, NwAssembler::ownAssemblyMode));
    showChoice(page.exiting, exitingUnitNames(), station.exitingUnit(),
               owns(station, NwAssembler::ownExitingUnit));
    showChoice(page.sequence, orderSequenceNames(), station.orderSequence(),
               owns(station, NwAssembler::ownOrderSequence));
    // A station without a unit path shows an empty field.
    page.unit.SetEditFieldUtf8(station.newUnitPath().getPath().value_or(std::string()));
    page.unit.SetChangeFlag(owns(station, NwAssembler::ownNewUnit));
    page.mainPart.SetEditFieldUtf8(std::to_string(station.mainPartPredecessor()));
    page.mainPart.SetChangeFlag(owns(station, NwAssembler::ownMainPart));
    // Called after the exiting list has its selection, as is showTableButton for the part list,
    // which reads the selection from the page.
    page.OnExitingUnitChanged();
    showTableButton(page);
}

void AssemblerAttributesPage::showTableButton(CAssemblerAttr& page) {
    // The selection plus one is the mode.
    PageRows::show(page, {CAssemblerAttr::openTableId},
                   page.partList.GetCurSel() + 1 != NwAssembler::noTable);
}

// Every setting is tried even if an earlier one was refused, so one bad field doesn't stop the
// others. The refusals are gathered and shown afterwards.
void AssemblerAttributesPage::apply(NwAssembler& station, CAssemblerAttr& page) {
    using namespace NwAssemblerMembers;
    const bool hasOrigin = station.origin() != nullptr;
    std::optional<std::string> partListRefusal;
    // A station without an origin has nothing to follow, so its value is taken whatever the change
    // flag says.
    if (page.partList.GetChangeFlag() || !hasOrigin) {
        partListRefusal = station.setPartListMode(
            chosen(page.partList, partListModeNames(), station.partListMode()));
        // The edited table is taken only after the station has accepted the mode; a refusal leaves
        // its table as it was.
        if (const Table* copy = AssemblyTableWindows::editCopyOf(station); copy && !partListRefusal)
            station.assignTable(*copy);
    } else {
        station.followOrigin(NwAssembler::ownPartListMode);
    }
    // Must come after assignTable, which reads the copy. It is dropped on both branches, so edits
    // are also discarded when the mode is inherited or refused.
    AssemblyTableWindows::dropEditCopy(station);
    const std::optional<std::string> modeRefusal = station.setAssemblyMode(
        chosen(page.assemblyMode, assemblyModeNames(), station.assemblyMode()));
    const std::optional<std::string> sequenceRefusal = station.setOrderSequence(
        chosen(page.sequence, orderSequenceNames(), station.orderSequence()));
    const std::optional<std::string> exitingRefusal =
        station.setExitingUnit(chosen(page.exiting, exitingUnitNames(), station.exitingUnit()));
    PathVar path;
    path.assignText(trimmedText(page.unit.GetEditFieldUtf8(), lineBlanks).c_str());
    const std::optional<std::string> unitRefusal = station.setNewUnit(path);
    // The order of this list, not the order of the setters, decides which refusal is shown. If
    // both the assembly mode and the unit are refused, the user sees the one for the unit.
    std::optional<std::string> refusal;
    for (const std::optional<std::string>* each :
         std::initializer_list<const std::optional<std::string>*>{
             &unitRefusal, &exitingRefusal, &sequenceRefusal, &modeRefusal, &partListRefusal})
        keepFirst(refusal, *each);
    if (refusal)
        showMessageText(refusal->c_str(), 0);

    // Kept apart from the refusals, so one apply can show two messages, one for the settings above
    // and one for the main part.
    std::optional<std::string> warning;
    if (page.mainPart.GetChangeFlag() || !hasOrigin) {
        // A number below 1, or none, names the first predecessor.
        const long long typed =
            QString::fromStdString(page.mainPart.GetEditFieldUtf8()).toLongLong();
        // Clamped as long long before the cast: text that is no number converts to 0 and becomes
        // 1, and 3000000000 becomes 2147483647 where a plain cast would give a negative number.
        warning = station.setMainPartPredecessor(static_cast<std::int32_t>(
            std::clamp<long long>(typed, 1, std::numeric_limits<std::int32_t>::max())));
    } else {
        station.followOrigin(NwAssembler::ownMainPart);
    }
    if (warning)
        showMessageText(warning->c_str(), 0);
    // These steps run even after a refusal and come last, so that they work on the settings the
    // station ended up with.
    station.revalidatePendingEntries();
    station.warnAboutStores();
    station.propagateToDerivatives();
}
