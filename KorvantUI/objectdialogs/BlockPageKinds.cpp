/*
 * Answers two separate questions from constant tables: which colour a kind of page has, and which
 * kind a page class belongs to. A dialog that knows its kinds asks for the colours of all its tabs
 * at once, which looks each kind up singly. A caller that has just a class name gets the kind
 * first and can then ask for its colour. Nothing is changed at run time, so the order of calls
 * does not matter.
 */
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <algorithm>
#include <array>

namespace {

// The three parts are given as QColor takes them, each from 0 to 255.
struct KindColour {
    BlockPageKind kind;
    int red, green, blue;
};

// One row for each of the eleven kinds, found by its kind and not by its position, so the order is
// free. The size is written out: a new kind needs a row and a larger number. With too few rows the
// compiler stays silent and fills the rest with zeros, which reads as a black row for attributes,
// the first kind.
constexpr std::array<KindColour, 11> kKindColours{{
    {BlockPageKind::attributes, 178, 0, 255},
    {BlockPageKind::times, 0, 245, 0},
    {BlockPageKind::setup, 190, 142, 50},
    {BlockPageKind::failures, 255, 0, 0},
    {BlockPageKind::controls, 99, 184, 255},
    {BlockPageKind::exit, 64, 160, 255},
    {BlockPageKind::statistics, 173, 190, 203},
    {BlockPageKind::importer, 190, 190, 190},
    {BlockPageKind::energy, 238, 238, 0},
    {BlockPageKind::userDefined, 192, 192, 192},
    {BlockPageKind::graphics, 171, 130, 255},
}};

// The name is a view of a string literal and so stays valid for the whole run.
struct ClassKind {
    std::string_view pageClass;
    BlockPageKind kind;
};

// Several classes may share a kind, and the name does not always suggest it: "ShiftCalendar"
// counts as exit and "CNwLockoutZoneResources" as setup. A renamed page class has to be renamed
// here too, since the compiler does not check the link between text and class.
constexpr ClassKind kClassKinds[] = {
    {"CAssemblerAttr", BlockPageKind::attributes},
    {"CBufferAttributes", BlockPageKind::attributes},
    {"CDismantleAttr", BlockPageKind::attributes},
    {"CExporterAttr", BlockPageKind::attributes},
    {"CIOBufferAttr", BlockPageKind::attributes},
    {"CInterfaceAttributes", BlockPageKind::attributes},
    {"CLineAttr", BlockPageKind::attributes},
    {"CNwConverterAttr", BlockPageKind::attributes},
    {"CNwCornerAttr", BlockPageKind::attributes},
    {"CNwDePortionerAttr", BlockPageKind::attributes},
    {"CNwFluidDrainAttr", BlockPageKind::attributes},
    {"CNwFluidSourceAttr", BlockPageKind::attributes},
    {"CNwFootPathAttr", BlockPageKind::attributes},
    {"CNwMixerAttr", BlockPageKind::attributes},
    {"CNwPipeAttr", BlockPageKind::attributes},
    {"CNwPortionerAttr", BlockPageKind::attributes},
    {"CNwRoboterAttr", BlockPageKind::attributes},
    {"CNwSankey_Attribute", BlockPageKind::attributes},
    {"CNwTankAttr", BlockPageKind::attributes},
    {"CNwTurnplateAttr", BlockPageKind::attributes},
    {"CNwWorkerAttr", BlockPageKind::attributes},
    {"CNwWorkerPoolAttributes", BlockPageKind::attributes},
    {"CNwWorkplaceAttr", BlockPageKind::attributes},
    {"CSorterAttributes", BlockPageKind::attributes},
    {"CSourceAttr", BlockPageKind::attributes},
    {"CTrackAttr", BlockPageKind::attributes},
    {"CTurnTableAttr", BlockPageKind::attributes},
    {"CTwoLaneTrackAttr", BlockPageKind::attributes},
    {"CVehicleAttr", BlockPageKind::attributes},
    {"CVehicleLoadbay", BlockPageKind::attributes},
    {"CTimes", BlockPageKind::times},
    {"CWorkplaceTimes", BlockPageKind::times},
    {"ShiftPeriods", BlockPageKind::times},
    {"CSetup", BlockPageKind::setup},
    {"CNwLockoutZoneResources", BlockPageKind::setup},
    {"CNwSankey_Objects", BlockPageKind::setup},
    {"CFailuresList", BlockPageKind::failures},
    {"CControls", BlockPageKind::controls},
    {"CBrokerControls", BlockPageKind::controls},
    {"CExporterControls", BlockPageKind::controls},
    {"CNwLockoutZoneControls", BlockPageKind::controls},
    {"CNwMixerControls", BlockPageKind::controls},
    {"CNwWorkplaceCtrl", BlockPageKind::controls},
    {"CDriving", BlockPageKind::controls},
    {"CExitBehavior", BlockPageKind::exit},
    {"CVehicleRouting", BlockPageKind::exit},
    {"ShiftCalendar", BlockPageKind::exit},
    {"CResStat", BlockPageKind::statistics},
    {"CProdStat", BlockPageKind::statistics},
    {"CTypeStat", BlockPageKind::statistics},
    {"CFluidStat", BlockPageKind::statistics},
    {"CBrokerStatistics", BlockPageKind::statistics},
    {"CExporterStatistics", BlockPageKind::statistics},
    {"CNwLockoutZoneStatistics", BlockPageKind::statistics},
    {"CWorkerStatistics", BlockPageKind::statistics},
    {"CNwWorkerPoolStatistics", BlockPageKind::statistics},
    {"CVehicleStat", BlockPageKind::statistics},
    {"CImporterPropSheet", BlockPageKind::importer},
    {"CEnergy", BlockPageKind::energy},
    {"CBattery", BlockPageKind::energy},
    {"CCustomAttr", BlockPageKind::userDefined},
    {"CMU_VectorgraphicsAttr", BlockPageKind::graphics},
    {"CPolyCurveAttr", BlockPageKind::graphics},
};

} // namespace

// Relies on every kind having its row, as the search result is used directly. For failures the
// search stops at the fourth row and gives QColor(255, 0, 0).
QColor BlockPageKinds::tabColor(BlockPageKind kind) {
    const auto found = std::find_if(kKindColours.begin(), kKindColours.end(),
                                    [kind](const KindColour& entry) { return entry.kind == kind; });
    return QColor(found->red, found->green, found->blue);
}

// Compares the whole name, with upper and lower case kept apart: "CBattery" gives energy,
// "cbattery" gives none. The first match wins, so a second row for the same class would have no
// effect.
std::optional<BlockPageKind> BlockPageKinds::kindOfClass(std::string_view pageClass) {
    for (const ClassKind& entry : kClassKinds)
        if (entry.pageClass == pageClass)
            return entry.kind;
    return std::nullopt;
}

// Gives exactly one colour per entry and keeps repeated kinds, because BlockDialog::addPages
// matches colours to tabs by position. No pages give an empty list.
std::vector<QColor> BlockPageKinds::tabColors(std::span<const BlockPageKind> pages) {
    std::vector<QColor> colours;
    colours.reserve(pages.size());
    for (BlockPageKind kind : pages)
        colours.push_back(tabColor(kind));
    return colours;
}
