// The chart's statistics set-up: the wizard's settings, the objects of the frame they take,
// the objects dropped on the chart, and the channel table, scales, labels and series of a
// statistics chart.
#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/StatisticsWizard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ChoicePrompt.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/StringTable.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// One series of a statistics chart: its displayed name, its look, and the attribute read for an
// object. The position in a list matters twice: entry i goes to row i + 1 of the channel table,
// and sort criterion i + 1 selects the same entry. Moving an entry therefore changes what a stored
// criterion sorts by.
struct StatisticsEntry {
    const char* english;
    const char* german;
    // 0xAABBGGRR.
    std::uint32_t colour;
    std::int32_t marker;
    // The attribute pair is picked by modelLanguage, the name pair above by StringTable's
    // language, so a German name can stand beside an English attribute.
    const char* attributeEnglish;
    const char* attributeGerman;
};

// clang-format off
constexpr StatisticsEntry stationEntries[] = {
    {"Working", "Arbeiten", 0xFF00F500, 3, "StatWorkingPortion", "StatArbeitsAnteil"},
    {"Set-up", "Rüsten", 0xFF328EBE, 5, "StatSetupPortion", "StatRüstAnteil"},
    {"Waiting", "Warten", 0xFFBEBEBE, 5, "StatWaitingPortion", "StatWarteAnteil"},
    {"Blocked", "Blockiert", 0xFF00EBF5, 7, "StatBlockingPortion", "StatBlockiertAnteil"},
    {"Powering up/down", "Hoch-/Herunterfahren", 0xFFFF1EBE, 6, "StatPoweringUpDownPortion", "StatHochRunterfahrenAnteil"},
    {"Failed", "Gestört", 0xFF0000FF, 9, "StatFailPortion", "StatStörungsAnteil"},
    {"Stopped", "Angehalten", 0xFFAA9BFF, 8, "StatStoppedPortion", "StatAngehaltenAnteil"},
    {"Paused", "Pausiert", 0xFFFF0000, 11, "StatPausingPortion", "StatPausenAnteil"},
    {"Unplanned", "Ungeplant", 0xFFFFA040, 10, "StatUnplannedPortion", "StatUngeplantAnteil"},
};
// The AA byte is 0x99 here, 153 of 255, where the other lists use 0xFF. Six entries give six rows
// in the channel table, and addObjectChannels() recognises an energy chart by that row count.
constexpr StatisticsEntry energyEntries[] = {
    {"Working", "Arbeiten", 0x9900F500, 3, "StatEnergyWorkingConsumptionPortion", "StatEnergieArbeitsVerbrauchAnteil"},
    {"Set-up", "Rüsten", 0x99328EBE, 5, "StatEnergySetupConsumptionPortion", "StatEnergieRüstVerbrauchAnteil"},
    {"Operational", "Betriebsbereit", 0x9960E9C9, 7, "StatEnergyOperationalConsumptionPortion", "StatEnergieBetriebsbereitVerbrauchAnteil"},
    {"Failed", "Gestört", 0x990000FF, 9, "StatEnergyFailConsumptionPortion", "StatEnergieStörungsVerbrauchAnteil"},
    {"Standby", "Standby", 0x99888888, 11, "StatEnergyStandbyConsumptionPortion", "StatEnergieStandbyVerbrauchAnteil"},
    {"Off", "Aus", 0x99333333, 10, "StatEnergyOffConsumptionPortion", "StatEnergieAusVerbrauchAnteil"},
};
// Three rows. addObjectChannels() tests for the literal 3, for units and for vehicles dropped on a
// unit chart, so a change in the number of entries must be made there too.
constexpr StatisticsEntry unitEntries[] = {
    {"Production", "Produktion", 0xFF00F500, 3, "StatProductionTimePortion", "StatProduktionszeitAnteil"},
    {"Transport", "Transport", 0xFF00B178, 92, "StatTransportTimePortion", "StatTransportzeitAnteil"},
    {"Storage", "Lagerung", 0xFF0096AA, 5, "StatStorageTimePortion", "StatLagerzeitAnteil"},
};
// Two rows; a chart that already has channels takes a worker pool when it is of category chart and
// has this many rows.
constexpr StatisticsEntry workerPoolEntries[] = {
    {"Paused", "Pausiert", 0xFFFF0000, 11, "StatPausingPortion", "StatPausenAnteil"},
    {"Unplanned", "Ungeplant", 0xFFFFA040, 10, "StatUnplannedPortion", "StatUngeplantAnteil"},
};
// Four rows, which addObjectChannels() compares with the used rows to tell exporter statistics
// from service statistics.
constexpr StatisticsEntry exporterEntries[] = {
    {"Operational", "Einsatzbereit", 0xFF00F500, 3, "statExporterOperationalPortion", "statExporterEinsatzbereitAnteil"},
    {"Paused", "Pausiert", 0xFFFF0000, 11, "statExporterPausedPortion", "statExporterPausiertAnteil"},
    {"Unplanned", "Ungeplant", 0xFFFFA040, 10, "statExporterUnplannedPortion", "statExporterUngeplantAnteil"},
    {"Failed", "Gestört", 0xFF0000FF, 9, "statExporterFailedPortion", "statExporterGestörtAnteil"},
};
// Eight rows, two more than serviceEntries: Transporting and En Route to Job. The two lists
// otherwise share names, colours, markers and attributes, so an edit to a shared entry belongs in
// both.
constexpr StatisticsEntry transportServiceEntries[] = {
    {"Set-up", "Rüsten", 0xFF328EBE, 4, "statServicesSetupPortion", "statDiensteRüstenAnteil"},
    {"Working", "Arbeiten", 0xFF00F500, 2, "statServicesWorkingPortion", "statDiensteArbeitendAnteil"},
    {"Repairing", "Entstören", 0xFF7800DC, 8, "statServicesRepairingPortion", "statDiensteEntstörAnteil"},
    {"Transporting", "Tragen", 0xFF00B178, 92, "statServicesTransportingPortion", "statDiensteTragendAnteil"},
    {"En Route to Job", "Unterwegs zum Auftrag", 0xFF00A0FF, 94, "statServicesEnRouteToJobPortion", "statDiensteUnterwegsZuAuftragAnteil"},
    {"Waiting for Importer", "Warten auf Importeur", 0xFFBEBEBE, 5, "statServicesWaitingImpPortion", "statDiensteWartendImpAnteil"},
    {"Waiting for MU", "Warten auf BE", 0xFF888888, 7, "statServicesWaitingMUPortion", "statDiensteWartendBEAnteil"},
    {"Failed", "Gestört", 0xFF0000FF, 9, "statServicesFailedPortion", "statDiensteGestörtAnteil"},
};
// Six rows, for exporters that are not a WorkerExporter.
constexpr StatisticsEntry serviceEntries[] = {
    {"Set-up", "Rüsten", 0xFF328EBE, 4, "statServicesSetupPortion", "statDiensteRüstenAnteil"},
    {"Working", "Arbeiten", 0xFF00F500, 2, "statServicesWorkingPortion", "statDiensteArbeitendAnteil"},
    {"Repairing", "Entstören", 0xFF7800DC, 8, "statServicesRepairingPortion", "statDiensteEntstörAnteil"},
    {"Waiting for Importer", "Warten auf Importeur", 0xFFBEBEBE, 5, "statServicesWaitingImpPortion", "statDiensteWartendImpAnteil"},
    {"Waiting for MU", "Warten auf BE", 0xFF888888, 7, "statServicesWaitingMUPortion", "statDiensteWartendBEAnteil"},
    {"Failed", "Gestört", 0xFF0000FF, 9, "statServicesFailedPortion", "statDiensteGestörtAnteil"},
};
// Seven rows. addObjectChannels() compares the used rows with a literal 7, which has to follow the
// length of this list.
constexpr StatisticsEntry vehicleEntries[] = {
    {"Occupied with Order", "Belegt mit Auftrag", 0xFF00F500, 3, "StatOrderOccPortion", "StatAuftragBelegtAnteil"},
    {"Empty with Order", "Leer mit Auftrag", 0xFF00BE00, 2, "StatOrderEmptyPortion", "StatAuftragLeerAnteil"},
    {"Return to Base", "Heimfahrt", 0xFF828500, 7, "StatHomeDrivingPortion", "StatHeimfahrAnteil"},
    {"Operational", "Betriebsbereit", 0xFFBEBEBE, 5, "StatTspReadyPortion", "StatFzgBereitAnteil"},
    {"Failed", "Gestört", 0xFF0000FF, 9, "StatTspFailPortion", "StatFzgStörungsanteil"},
    {"Paused", "Pausiert", 0xFFFF0000, 11, "StatTspPausingPortion", "StatFzgPausenAnteil"},
    {"Unplanned", "Ungeplant", 0xFFFFA040, 10, "StatTspUnplannedPortion", "StatFzgUngeplantAnteil"},
};
// clang-format on

constexpr std::uint32_t sortCriterionMask = 0xF;
// The wizard's settings are packed into statisticsOptions_: bits 0 to 3 the sort criterion, 4 to 6
// the resource types, 7 the subframes, 8 and 9 the kind of statistics. Criterion 4, all three
// resource types, subframes and energy give 0x4 + 0x70 + 0x80 + 0x100 = 0x1F4.
// reApplyStatisticsBit shares the word and has to lie outside these bits.
constexpr int resourceTypesShift = 4;
constexpr std::uint32_t includeSubframesBit = 0x80;
constexpr int statisticTypeShift = 8;
constexpr std::uint32_t statisticTypeMask = 0x300;

// These values are what the two bits of statisticTypeMask hold after shifting. They differ from
// resourceChoice, occupancyChoice and energyChoice further down, which are bits of a set and are
// not stored.
constexpr int resourceStatistics = 0;
constexpr int energyStatistics = 1;
constexpr int occupancyStatistics = 2;

// A path longer than this is cut in the channel table.
constexpr std::size_t maxPathLength = 460;

// These numbers serve two look-ups: coreText() for the main title and loadResourceStringUtf8() for
// the rows of the choice prompt. Both have to know them.
constexpr std::uint32_t resourceStatisticsTitle = 8862;
constexpr std::uint32_t occupancyTitle = 9625;
constexpr std::uint32_t energyStatisticsTitle = 9628;

// The language of attribute names and axis labels follows the model. Series names in
// configureForStatistics() follow StringTable::getLanguage() instead.
bool germanModel() {
    return modelLanguage == memberGerman;
}

const char* attributeOf(const StatisticsEntry& entry) {
    return germanModel() ? entry.attributeGerman : entry.attributeEnglish;
}

// A number without a text yields an empty string, so the caller can assign the result without a
// null check.
std::u16string coreText(std::uint32_t number) {
    const std::u16string* text = StringTable::find(number);
    return text ? *text : std::u16string();
}

// Works on its own copy, so the caller's path keeps its case. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, and the bytes of an umlaut can be
// negative in a plain char.
std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Vehicles and services are named on the x axis by class keywords.
constexpr std::uint32_t vehicleKeyword = 493;
// servicesTemplate() uses this keyword for worker exporters and servicesKeyword for the others.
constexpr std::uint32_t transportServicesKeyword = 494;
constexpr std::uint32_t servicesKeyword = 454;
constexpr std::uint32_t exporterStatisticsText = 8361;
constexpr std::uint32_t serviceStatisticsText = 9436;
// Counted in bytes, and applied to class keyword names, not to the literal labels of the
// templates.
constexpr std::size_t maxAxisLabelLength = 31;

} // namespace

// What configureForStatistics() needs to know about one kind of statistics: the series plus the
// texts and chart type of a fresh set-up. Both languages are kept, as the instances are built once
// while the choice of language is made at each use.
struct NwChart::StatisticsTemplate {
    std::span<const StatisticsEntry> entries;
    // 0: the title stays.
    std::uint32_t title;
    // The x label in the model language: English and German, or a class keyword's name.
    const char16_t* xLabelEnglish;
    const char16_t* xLabelGerman;
    // Not 0: the keyword's name is the label and the two literals above are ignored.
    std::uint32_t xLabelKeyword;
    // The subtitle in the model language; none: it stays.
    const char16_t* subtitleEnglish = nullptr;
    const char16_t* subtitleGerman = nullptr;
    // The chart type of a fresh set-up.
    std::uint8_t chartType = 13;
};

namespace {

// The accessors return a reference to one static object each. That identity counts:
// configureForStatistics() finds out whether it works on energy statistics by comparing addresses,
// so a template must be handed on by reference and not copied.
const NwChart::StatisticsTemplate& stationTemplate() {
    static const NwChart::StatisticsTemplate instance{stationEntries, resourceStatisticsTitle,
                                                      u"Station", u"Station", 0};
    return instance;
}

const NwChart::StatisticsTemplate& energyTemplate() {
    static const NwChart::StatisticsTemplate instance{energyEntries, energyStatisticsTitle,
                                                      u"Station", u"Station", 0};
    return instance;
}

// Title 0 leaves the chart's main title as it is; the x label becomes MU or, in a German model,
// BE.
const NwChart::StatisticsTemplate& unitTemplate() {
    static const NwChart::StatisticsTemplate instance{unitEntries, 0, u"MU", u"BE", 0};
    return instance;
}

// With no title, label, keyword or subtitle, a fresh set-up leaves the chart's texts alone. The
// last value replaces the default chart type 13 by 1.
const NwChart::StatisticsTemplate& workerPoolTemplate() {
    static const NwChart::StatisticsTemplate instance{
        workerPoolEntries, 0, nullptr, nullptr, 0, nullptr, nullptr, 1};
    return instance;
}

const NwChart::StatisticsTemplate& exporterTemplate() {
    static const NwChart::StatisticsTemplate instance{
        exporterEntries, 0, nullptr, nullptr, 0, u"Exporter Statistics", u"Exporter-Statistik"};
    return instance;
}

// The services of a worker exporter include transporting and walking to the job.
const NwChart::StatisticsTemplate& servicesTemplate(bool transporting) {
    static const NwChart::StatisticsTemplate withTransport{transportServiceEntries,
                                                           0,
                                                           nullptr,
                                                           nullptr,
                                                           transportServicesKeyword,
                                                           u"Service Statistics",
                                                           u"Dienste-Statistik"};
    static const NwChart::StatisticsTemplate plain{
        serviceEntries,      0, nullptr, nullptr, servicesKeyword, u"Service Statistics",
        u"Dienste-Statistik"};
    return transporting ? withTransport : plain;
}

const NwChart::StatisticsTemplate& vehicleTemplate() {
    static const NwChart::StatisticsTemplate instance{vehicleEntries, 0, nullptr, nullptr,
                                                      vehicleKeyword};
    return instance;
}

// The label for the x axis, empty when the template has none, which the caller takes as a sign to
// keep the present label. A keyword goes first and is cut to 31 bytes; otherwise the literal of
// the model language is used.
std::u16string xLabelOf(const NwChart::StatisticsTemplate& entries, bool german) {
    if (entries.xLabelKeyword) {
        std::string name = ClassKeywords::displayName(entries.xLabelKeyword);
        if (name.size() > maxAxisLabelLength)
            name.resize(maxAxisLabelLength);
        return std::u16string(name.begin(), name.end());
    }
    const char16_t* text = german ? entries.xLabelGerman : entries.xLabelEnglish;
    return text ? text : u"";
}

} // namespace

// The index in this table is the bit number in statisticsClasses_: Place is bit 0, Machine bit 1,
// NwCrossing bit 18. Insert a class in the middle and existing settings select other classes, so a
// new one belongs at the end, together with a higher statisticsClassCount.
const NwChart::StatisticsClass NwChart::statisticsClassTable[statisticsClassCount] = {
    {&Place::myXQHRuntimeClass, ClassKeywords::placeName},
    {&Machine::myXQHRuntimeClass, ClassKeywords::machineName},
    {&NwAssembler::myXQHRuntimeClass, ClassKeywords::assemblyName},
    {&NwDismantle::myXQHRuntimeClass, ClassKeywords::dismantleName},
    {&NwRoboter::myXQHRuntimeClass, ClassKeywords::robotName},
    {&NwSource::myXQHRuntimeClass, ClassKeywords::sourceName},
    {&Drain::myXQHRuntimeClass, ClassKeywords::drainName},
    {&NW_Store::myXQHRuntimeClass, ClassKeywords::storeName},
    {&Buffer::myXQHRuntimeClass, ClassKeywords::bufferName},
    {&NwIOBuffer::myXQHRuntimeClass, ClassKeywords::ioBufferName},
    {&Sorter::myXQHRuntimeClass, ClassKeywords::sorterName},
    {&Line::myXQHRuntimeClass, ClassKeywords::lineName},
    {&NwCorner::myXQHRuntimeClass, ClassKeywords::cornerName},
    {&NwConverter::myXQHRuntimeClass, ClassKeywords::converterName},
    {&NwTurnTable::myXQHRuntimeClass, ClassKeywords::turntableName},
    {&NwTurnplate::myXQHRuntimeClass, ClassKeywords::turnplateName},
    {&NW_Way::myXQHRuntimeClass, ClassKeywords::trackName},
    {&Nw2Way::myXQHRuntimeClass, ClassKeywords::twoLaneTrackName},
    {&NwCrossing::myXQHRuntimeClass, ClassKeywords::crossingName},
};

// Unpacks the settings into a Setup, lets the wizard change it, packs the answer again and applies
// it at once. Without an installed wizard, or when the user cancels, it returns false before any
// member has changed.
bool NwChart::runStatisticsWizard() {
    StatisticsWizard* wizard = StatisticsWizard::installed();
    if (!wizard)
        return false;
    StatisticsWizard::Setup setup;
    setup.classes = statisticsClasses_;
    setup.sortCriterion = static_cast<int>(statisticsOptions_ & sortCriterionMask);
    setup.statisticsType =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    // The settings count as inherited as long as ownStatistics is not set.
    setup.inherit = !(ownFlags2_ & ownStatistics);
    setup.reapplyAtInit = (statisticsOptions_ & reApplyStatisticsBit) != 0;
    setup.includeSubframes = (statisticsOptions_ & includeSubframesBit) != 0;
    setup.resourceTypes = (statisticsOptions_ >> resourceTypesShift) & 7;
    if (!wizard->ask(setup))
        return false;
    // Inheriting needs an origin that is itself a chart. When there is none, the cast gives null
    // and the answers are stored as the chart's own, even if inherit is ticked.
    const auto* from = dynamic_cast<const NwChart*>(origin());
    if (from && setup.inherit) {
        ownFlags2_ &= ~ownStatistics;
        statisticsClasses_ = from->statisticsClasses_;
        statisticsOptions_ = from->statisticsOptions_;
    } else {
        ownFlags2_ |= ownStatistics;
        statisticsClasses_ = setup.classes;
        // Clamping keeps each value inside its bits. A criterion of 20, unclamped, would be 0x14
        // and set bit 4, the first resource type; clamped it is 15. A criterion above the number
        // of entries is harmless here, since applyStatisticsSetup() then skips the sort by value.
        statisticsOptions_ = (static_cast<std::uint32_t>(std::clamp(setup.sortCriterion, 0, 15))) |
                             ((setup.resourceTypes & 7) << resourceTypesShift) |
                             (setup.includeSubframes ? includeSubframesBit : 0u) |
                             (static_cast<std::uint32_t>(std::clamp(setup.statisticsType, 0, 2))
                              << statisticTypeShift) |
                             (setup.reapplyAtInit ? reApplyStatisticsBit : 0u);
    }
    applyStatisticsSetup();
    return true;
}

// Rebuilds the chart from the stored settings in a fixed order: empty the table, configure the
// chart, collect and sort the objects, write their cells, rebuild the channels. Configuring must
// come after emptying, because it treats a table without used columns as a fresh set-up and writes
// the series names just for an empty table.
void NwChart::applyStatisticsSetup() {
    // An inherited table is not emptied here, as that would change the contents for its owner;
    // configureForStatistics() starts an own table later.
    if ((ownFlags_ & ownChannelTable) && inputChannels_)
        inputChannels_->deleteContents();
    const int type =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    // Occupancy has no template of its own. It gets the station template as a filler, whose series
    // and texts the histogram branch does not use.
    const StatisticsTemplate& entries =
        type == energyStatistics ? energyTemplate() : stationTemplate();
    configureForStatistics(type == occupancyStatistics ? histogram : chart, entries);

    // The path is the label in the table and also the start of each channel; the value stays 0
    // unless a sort criterion is set.
    struct Taken {
        NwObj* object;
        std::string path;
        double value = 0;
    };
    std::vector<Taken> taken;
    // A chart whose location is not a Network gets no objects, but is still configured.
    if (const auto* frame = dynamic_cast<const Network*>(location())) {
        std::vector<NwObj*> objects;
        collectStatisticsObjects(*frame, objects);
        for (NwObj* object : objects) {
            // Objects in the chart's own frame go by their bare name, those from subframes by
            // their path relative to that frame. A missing name or path becomes an empty string.
            std::string path = object->location() == frame
                                   ? std::string(object->getName() ? object->getName() : "")
                                   : object->relativePath(frame).value_or(std::string());
            if (path.size() > maxPathLength)
                path.resize(maxPathLength);
            taken.push_back({object, std::move(path)});
        }
    }
    // Sorting by path first, ignoring case, sets the order for criterion 0 and also the order of
    // objects with equal values in the second sort, which is stable.
    std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) {
        return lowerCase(a.path) < lowerCase(b.path);
    });
    // Criterion 0 means by name, and n selects entry n - 1: with station statistics 4 picks entry
    // 3, Blocked, with energy statistics Failed. Histograms have no series to sort by and keep the
    // path order.
    const auto criterion = static_cast<std::size_t>(statisticsOptions_ & sortCriterionMask);
    if (criterion > 0 && criterion <= entries.entries.size() && type != occupancyStatistics) {
        const ZYQ_TableString attribute(attributeOf(entries.entries[criterion - 1]));
        for (Taken& each : taken) {
            TransientObject value;
            Observer::readAttribute(*each.object, attribute.getEntry(), value);
            // An attribute that does not deliver a real number counts as 0, so its object comes
            // after those with a positive portion.
            each.value = value.getKind() == TransientObject::kindReal ? value.getNumber() : 0;
        }
        // Largest value first. With portions A 0.2, B 0.5 and C 0.2 the order is B, A, C.
        std::stable_sort(taken.begin(), taken.end(),
                         [](const Taken& a, const Taken& b) { return a.value > b.value; });
    }

    const char* contentsMember = germanModel() ? ".AnzahlBEs" : ".numMU";
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Index 0 is kept for labels, so the first object gets 1. A histogram uses one row per
        // object, a chart one column per object with the series below it.
        const auto index = static_cast<std::int32_t>(i + 1);
        if (type == occupancyStatistics) {
            setChannelCell(0, index, taken[i].path);
            setChannelCell(1, index, taken[i].path + contentsMember);
        } else {
            setChannelCell(index, 0, taken[i].path);
            fillStatisticsRow(taken[i].path, index, entries);
        }
    }
    // The cells were written one by one, so the channels are rebuilt once, when the table is
    // complete, and before the derived charts are updated.
    rebuildChannels(false);
    propagateToDerivatives();
    openChartWindow();
    scheduleSampling();
}

// Adds the objects of one frame that pass each filter: class, resource type and, except for
// occupancy, the matching statistics switch. It appends to the given list and calls itself for
// subframes; the caller sorts, so the order here hardly matters.
void NwChart::collectStatisticsObjects(const Network& frame, std::vector<NwObj*>& objects) const {
    const int type =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    for (std::int32_t i = frame.childCount() - 1; i >= 0; --i) {
        NwObj* object = frame.childAt(i);
        if (!object)
            continue;
        // A frame is not charted itself. Its contents are taken if the settings include subframes,
        // at any depth, and it is skipped otherwise.
        if (const auto* subFrame = dynamic_cast<const Network*>(object)) {
            if (statisticsOptions_ & includeSubframesBit)
                collectStatisticsObjects(*subFrame, objects);
            continue;
        }
        // The class record is compared for identity, so a class derived from a listed one is not
        // taken. An object of a class outside the table leaves classTaken false.
        const XQHRuntimeClass* objectClass = object->getClass();
        bool classTaken = false;
        for (std::int32_t k = 0; k < statisticsClassCount; ++k)
            if (statisticsClassTable[k].classRecord == objectClass)
                classTaken = (statisticsClasses_ >> k) & 1;
        if (!classTaken)
            continue;
        // Resource type 1 is tested at bit 4, type 2 at bit 5 and type 3 at bit 6. Types outside 1
        // to 3 are rejected first, since type 4 would otherwise read bit 7, the subframes setting.
        const MatCarrier* carrier = MatCarrier::carrierOf(object);
        // The carriers' resource types count from production (1); bit 0 of the set takes it.
        if (!carrier || carrier->resourceType() < 1 || carrier->resourceType() > 3 ||
            !((statisticsOptions_ >> (resourceTypesShift + carrier->resourceType() - 1)) & 1))
            continue;
        // Occupancy passes here whatever the two switches say.
        if ((type == resourceStatistics && !carrier->statisticsOn()) ||
            (type == energyStatistics && !carrier->energyOn()))
            continue;
        objects.push_back(object);
    }
}

void NwChart::fillStatisticsRow(const std::string& path, std::int32_t column,
                                const StatisticsTemplate& entries) {
    // Entry j goes to row j + 1, beside its series name in column 0. For an object M1 in an
    // English model, row 1 holds M1.StatWorkingPortion.
    for (std::size_t j = 0; j < entries.entries.size(); ++j)
        setChannelCell(column, static_cast<std::int32_t>(j + 1),
                       path + "." + attributeOf(entries.entries[j]));
}

// Uses inputChannels_ unchecked. The callers start the own channel table first, directly or
// through configureForStatistics().
void NwChart::setChannelCell(std::int32_t column, std::int32_t row, const std::string& text) {
    TransientObject cell;
    cell.setString(text.c_str());
    inputChannels_->setCell(column, row, cell, false);
}

// Brings the chart into the state that channels of this category need, and marks what it sets in
// ownFlags_. It runs again for each dropped object, so it separates a fresh set-up, which may set
// chart type, scales and titles, from a further object, which must not undo changes made to these
// since.
void NwChart::configureForStatistics(std::uint8_t category, const StatisticsTemplate& entries) {
    const bool occupancy = category == histogram;
    setDisplayFlag(useInputChannels, true);
    ownFlags_ |= ownUseChannels;
    // The table must be there before the test for a fresh set-up reads its last used column.
    startOwnChannelTable();
    sampleMode_ = occupancy ? onChange : atIntervals;
    ownFlags_ |= ownSampleMode;
    // Taken before setCategory(), because afterwards category and category_ would be equal and a
    // switch from chart to histogram would go unnoticed.
    const bool fresh = category != category_ || inputChannels_->lastUsedColumn() <= 0;
    setCategory(category);
    ownFlags_ |= ownCategory;
    if (fresh) {
        chartType_ = occupancy ? 2 : entries.chartType;
        ownFlags_ |= ownChartType;
    }
    // A setting the chart already owns stays; the same goes for the legend and camera below.
    if (!(ownFlags_ & ownDataInColumns))
        setDisplayFlag(dataInColumns, false);
    // No legend becomes a legend at location 1.
    if (!(ownFlags_ & ownLegend) && (displayFlags_ & legendMask) == 1)
        displayFlags_ = (displayFlags_ & ~legendMask) | 2;
    if (fresh) {
        yScaleMin_ = 0;
        // The y label of occupancy is in percent, so its axis ends at 102. The other statistics
        // are portions, where 1 is the whole, and end at 1.02.
        yScaleMax_ = occupancy ? 102 : 1.02;
        ownFlags_ |= ownYScale;
        if (occupancy) {
            xScale_[0] = xScale_[1] = -1;
            setHistogramClasses(0, 0, 1);
            ownFlags_ |= ownXScaleAndClasses;
        }
    }
    // Setting ownCamera as well makes this happen once; later calls keep whatever camera the chart
    // has by then.
    if (!(ownFlags_ & ownCamera)) {
        cameraRotation_ = 0;
        cameraHeight_ = 15;
        ownFlags_ |= ownCamera;
    }
    const bool german = germanModel();
    if (fresh) {
        if (occupancy || entries.title) {
            mainTitle_ = coreText(occupancy ? occupancyTitle : entries.title);
            ownFlags_ |= ownMainTitle;
        }
        if (occupancy) {
            xLabel_ = german ? u"Anzahl BEs" : u"Number of MUs";
            yLabel_ = german ? u"Zeitanteil [%]" : u"Time Portion [%]";
            ownFlags_ |= ownXLabel | ownYLabel;
        } else if (std::u16string label = xLabelOf(entries, german); !label.empty()) {
            xLabel_ = std::move(label);
            ownFlags_ |= ownXLabel;
        }
        if (entries.subtitleEnglish) {
            subtitle_ = german ? entries.subtitleGerman : entries.subtitleEnglish;
            ownFlags_ |= ownSubtitle;
        }
    }
    // Recognises energy statistics by the address of the static template. Just this one effect
    // value is replaced; others are kept.
    if (&entries == &energyTemplate() && (displayFlags_ & effectMask) == 0x30) {
        displayFlags_ = (displayFlags_ & ~effectMask) | 0x10;
        ownFlags_ |= ownEffect;
    }
    // From here on the series of an empty chart table are set up. Once the names stand in column
    // 0, the used rows stop a second pass, so colours and names changed later survive further
    // drops.
    if (category != chart || inputChannels_->lastUsedRow() > 0 ||
        inputChannels_->lastUsedColumn() > 0)
        return;
    // Needed before the colours are written, so that they do not land in a colour table the chart
    // does not own.
    makeColorTableOwn();
    const auto count = static_cast<std::int32_t>(entries.entries.size());
    // The colour table grows if needed but does not shrink, so additional series keep their look.
    if (colorTable_->seriesCount() < count)
        colorTable_->resize(count);
    const bool germanNames = StringTable::getLanguage() == StringTable::german;
    for (std::int32_t i = 0; i < count; ++i) {
        const StatisticsEntry& entry = entries.entries[static_cast<std::size_t>(i)];
        colorTable_->setColor(i, entry.colour);
        colorTable_->setLineStyle(i, 5);
        colorTable_->setMarker(i, entry.marker);
        // Writing the names also fixes the number of used rows, by which addObjectChannels() later
        // recognises the kind of statistics: 9 for stations, 6 for energy, 7 for vehicles.
        setChannelCell(0, i + 1, germanNames ? entry.german : entry.english);
    }
}

// Drops

namespace {

// Bits that statisticsChoices() adds up and askStationStatistics() tests; each must stay a
// separate power of two.
constexpr int resourceChoice = 1;
constexpr int occupancyChoice = 2;
constexpr int energyChoice = 4;
// An object holding a table of this many rows counts as the statistics of a frame's station.
constexpr std::int32_t statisticsTableRows = 9;

// Null both for an object that is no ListNode and for one whose list is not a List2D.
List2D* tableOf(const NwObj& object) {
    const auto* holder = dynamic_cast<const ListNode*>(&object);
    return holder ? dynamic_cast<List2D*>(holder->list()) : nullptr;
}

// Storage objects get occupancy as the preferred statistics, and kindred classes count too, as
// isKindOf() accepts derived classes.
bool isStorage(const NwObj& object) {
    return object.isKindOf(Buffer::Class()) || object.isKindOf(NwIOBuffer::Class()) ||
           object.isKindOf(Sorter::Class()) || object.isKindOf(NW_Store::Class());
}

// What the choice of statistics may offer for the dropped objects: resource statistics when
// one collects them, occupancy when one holds units, energy when one has energy data.
int statisticsChoices(const std::vector<NwObj*>& objects) {
    int collecting = 0;
    int energy = 0;
    int carriers = 0;
    // A std::function, as the lambda has to call itself for the children of a frame; nested frames
    // are followed to any depth.
    std::function<void(NwObj&)> count = [&](NwObj& object) {
        if (auto* frame = dynamic_cast<Network*>(&object)) {
            for (std::int32_t i = 0; i < frame->childCount(); ++i)
                if (NwObj* child = frame->childAt(i))
                    count(*child);
            return;
        }
        // A lockout zone counts as collecting but not as a carrier, so a zone dropped alone offers
        // resource statistics and no occupancy.
        if (object.isKindOf(NwLockoutZone::Class())) {
            ++collecting;
            return;
        }
        auto* node = dynamic_cast<Node*>(&object);
        // Worker pools and exporters are left out because addObjectChannels() handles them in
        // branches that do not look at these choices.
        if (object.isKindOf(NwWorkerPool::Class()) || (node && node->resourceExporter()))
            return;
        const MatCarrier* carrier = MatCarrier::carrierOf(&object);
        if (!carrier)
            return;
        ++carriers;
        collecting += carrier->statisticsOn() ? 1 : 0;
        energy += carrier->energyOn() ? 1 : 0;
    };
    for (NwObj* object : objects)
        count(*object);
    // One carrier with statistics off and energy on gives 0 + 2 + 4 = 6, that is occupancy and
    // energy. No carrier and no zone gives 0.
    const int statistics = collecting > 0 ? resourceChoice : 0;
    return (carriers == 0 ? statistics : statistics + occupancyChoice) +
           (energy > 0 ? energyChoice : 0);
}

struct StatisticsOffer {
    int choice;
    std::uint32_t text;
};

// The user's choice among the kinds of statistics offered; none when cancelled. Without message
// boxes the preferred one holds.
std::optional<int> askStatisticsType(const std::vector<StatisticsOffer>& offers, int preferred) {
    if (offers.empty())
        return std::nullopt;
    // The prompt counts rows from 1. Row 1 is preselected when the preferred kind is not on offer.
    int preselected = 1;
    std::vector<std::string> rows;
    for (const StatisticsOffer& offer : offers) {
        rows.push_back(loadResourceStringUtf8(offer.text));
        if (offer.choice == preferred)
            preselected = static_cast<int>(rows.size());
    }
    // Without boxes nobody is asked: the preferred statistics stand.
    const std::optional<int> chosen = ChoicePrompt::choose(
        loadResourceStringUtf8(NwChart::statisticsTypeTitle),
        loadResourceStringUtf8(NwChart::statisticsTypePrompt), rows, preselected);
    if (!chosen)
        return std::nullopt;
    // Back from the row to the offer: with energy and occupancy offered, row 2 is offers[1],
    // occupancy.
    return offers[static_cast<std::size_t>(*chosen - 1)].choice;
}

// The statistics a first station may show, by the choices the dropped objects allow.
std::optional<int> askStationStatistics(int choices, bool storage) {
    // The order of the calls below is the order of the rows in the prompt.
    std::vector<StatisticsOffer> offers;
    if (choices & resourceChoice)
        offers.push_back({resourceChoice, resourceStatisticsTitle});
    // Above 3 means that the energy bit is set, since resource and occupancy together make 3.
    if (choices > 3)
        offers.push_back({energyChoice, energyStatisticsTitle});
    if (choices & occupancyChoice)
        offers.push_back({occupancyChoice, occupancyTitle});
    return askStatisticsType(offers, storage ? occupancyChoice : resourceChoice);
}

// Codes for the exporter prompt alone. They overlap with resourceChoice and occupancyChoice, so
// the two sets must not be mixed.
constexpr int serviceChoice = 1;
constexpr int exporterChoice = 2;

} // namespace

// Serves two calls: with a hint it describes what a drop would do and changes no channels, without
// one it carries the drop out. Whatever the base class accepts is not looked at further. Shift
// means replace instead of add, in the hint as in the drop.
bool NwChart::onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) {
    if (NwObj::onDrop(drop, point, mode, hint))
        return true;
    const std::vector<NwObj*>& objects = drop.objects();
    if (!hint)
        return takeDroppedObjects(objects, KeyboardState::shiftHeld());
    if (objects.empty())
        return false;
    *hint = loadResourceStringUtf8(tableOf(*objects.front()) || KeyboardState::shiftHeld()
                                       ? displaysObjectHint
                                       : addsChannelsHint);
    return true;
}

// Adds channels for each dropped object and then refreshes the chart once for all of them. It
// returns true if at least one object was added, so a mixed selection succeeds even when some
// objects were refused.
bool NwChart::takeDroppedObjects(const std::vector<NwObj*>& objects, bool replace) {
    if (objects.empty()) {
        UiApplication::beep(UiSound::warning);
        return false;
    }
    // Emptying must precede the count of choices below, as that is made for a table without rows.
    if (replace) {
        if ((ownFlags_ & ownChannelTable) && inputChannels_)
            inputChannels_->deleteContents();
        else
            startOwnChannelTable();
    }
    // The kinds on offer are worked out from the whole selection and just for an empty chart. With
    // rows present the kind is settled, and 0 is passed because nobody is asked.
    const int choices =
        !inputChannels_ || inputChannels_->lastUsedRow() <= 0 ? statisticsChoices(objects) : 0;
    // The call stands left of the || so that it runs for every object; the other way round, the
    // first success would skip the rest.
    bool added = false;
    for (NwObj* object : objects)
        added = addDroppedObjects(*object, true, choices) || added;
    if (!added) {
        UiApplication::beep(UiSound::warning);
        return false;
    }
    rebuildChannels(false);
    propagateToDerivatives();
    openChartWindow();
    scheduleSampling();
    UiApplication::beep();
    return true;
}

// Breaks a dropped object down into the single objects that get channels: the members of a lockout
// zone, the direct children of a frame, or the object itself. The result is true if one of them
// was added.
bool NwChart::addDroppedObjects(NwObj& object, bool ask, int choices) {
    // Dropped channels are not described by the wizard's settings. Applying these again would
    // empty the own table and lose the channels, so the bit is cleared, and the settings become
    // the chart's own.
    statisticsOptions_ &= ~reApplyStatisticsBit;
    ownFlags2_ |= ownStatistics;
    if (const auto* zone = dynamic_cast<const NwLockoutZone*>(&object)) {
        bool added = false;
        // Members are requested as chart, so a buffer in a zone does not make occupancy the
        // preferred statistics.
        for (Node* member : zone->memberNodes())
            added = addObjectChannels(*member, nullptr, chart, ask, choices) || added;
        return added;
    }
    auto* frame = dynamic_cast<Network*>(&object);
    if (!frame)
        return addObjectChannels(object, nullptr, -1, ask, choices);
    bool added = false;
    for (std::int32_t i = 0; i < frame->childCount(); ++i) {
        NwObj* child = frame->childAt(i);
        if (!child)
            continue;
        // Relative to the chart's location, or else the full path. Passing it as extra tells
        // addObjectChannels() that the object came out of a dropped frame, which lets a table of
        // nine rows count as a station's statistics.
        const std::string path =
            child->relativePath(location()).value_or(child->getPath().value_or(std::string()));
        added = addObjectChannels(*child, &path, -1, ask, choices) || added;
    }
    return added;
}

// Adds one object in three stages: sort out what it is, find the template that fits the object and
// the rows already there, then configure and write the cells. extra is the label to use for a
// frame's child, else null; request is a category, or -1 for a free choice. False means refused,
// cancelled or not chartable.
bool NwChart::addObjectChannels(NwObj& object, const std::string* extra, int request, bool ask,
                                int choices) {
    NwObj* place = location();
    std::string text = object.location() == place
                           ? std::string(object.getName() ? object.getName() : "")
                           : object.relativePath(place).value_or(object.getPath().value_or(""));
    if (text.size() > maxPathLength)
        text.resize(maxPathLength);
    MatCarrier* carrier = MatCarrier::carrierOf(&object);
    const auto* node = dynamic_cast<const Node*>(&object);
    const ResExporter* exporter = node ? node->resourceExporter() : nullptr;
    const bool workerPool = object.isKindOf(NwWorkerPool::Class());
    const bool unit = object.isKindOf(MatToken::Class());
    const List2D* table = tableOf(object);
    // Without extra, a table of nine rows dropped directly is shown as an ordinary table.
    const bool statisticsTable = extra && table && table->lastUsedRow() == statisticsTableRows;
    // None of the known sources of statistics: a table becomes the chart's data table, a variable
    // one more channel, and anything else is not taken.
    if (!carrier && !exporter && !workerPool && !unit && !statisticsTable) {
        if (table) {
            showTable(object, text);
            return true;
        }
        if (object.isKindOf(NwData::Class())) {
            addVariableChannel(text);
            return true;
        }
        return false;
    }

    // The number of used rows decides from here on: 0 allows any statistics, another number must
    // match the template's series.
    const std::int32_t rows = inputChannels_ ? inputChannels_->lastUsedRow() : 0;
    bool storage = isStorage(object);
    std::uint8_t category = chart;
    // A given request wins, then the category of a chart that already has rows, and only then the
    // kind of object: a buffer dropped on an empty chart starts as histogram, a machine as chart.
    if (request >= 0) {
        category = static_cast<std::uint8_t>(request);
        storage = storage && request != chart;
    } else if (rows > 0 && (ownFlags_ & ownCategory) && category_ != xyChart) {
        category = category_;
        storage = category == histogram || (storage && category != chart);
    } else {
        category = storage ? histogram : chart;
    }

    const StatisticsTemplate* entries = nullptr;
    auto refuse = [] {
        UiApplication::beep(UiSound::error);
        return false;
    };
    if (exporter) {
        const bool workers = dynamic_cast<const WorkerExporter*>(exporter) != nullptr;
        // 8 for a worker exporter, 6 for the others, so the services of one kind do not fit a
        // chart of the other.
        const std::int32_t serviceRows =
            static_cast<std::int32_t>(servicesTemplate(workers).entries.size());
        // On a chart with rows nobody is asked: 4 rows take the exporter template, as many rows as
        // the services have take that one, and other counts or a histogram are refused.
        if (rows > 0) {
            if (category == histogram)
                return refuse();
            if (rows == static_cast<std::int32_t>(std::size(exporterEntries)))
                entries = &exporterTemplate();
            else if (rows == serviceRows)
                entries = &servicesTemplate(workers);
            else
                return refuse();
        } else if (ask) {
            const std::optional<int> chosen = askStatisticsType(
                {{serviceChoice, serviceStatisticsText}, {exporterChoice, exporterStatisticsText}},
                serviceChoice);
            if (!chosen)
                return false;
            entries = *chosen == exporterChoice ? &exporterTemplate() : &servicesTemplate(workers);
        } else {
            entries = &servicesTemplate(workers);
        }
        category = chart;
    } else if (workerPool) {
        // An empty chart takes a worker pool without asking; otherwise it has to hold the two rows
        // of another pool.
        if (rows > 0 &&
            !(category == chart && rows == static_cast<std::int32_t>(std::size(workerPoolEntries))))
            return refuse();
        entries = &workerPoolTemplate();
        category = chart;
    } else if (object.isKindOf(Vehicle::Class())) {
        // Seven rows are vehicle statistics, three are unit statistics, in which a vehicle can be
        // shown as well. This branch comes before the one for units, so an object that is both
        // starts with the vehicle template.
        if (rows > 0 && !(category == chart && (rows == 7 || rows == 3)))
            return refuse();
        entries = rows == 3 ? &unitTemplate() : &vehicleTemplate();
    } else if (unit) {
        if (rows > 0 && !(category == chart && rows == 3))
            return refuse();
        entries = &unitTemplate();
    } else if (!ask || !carrier || statisticsTable) {
        // The station template is also the filler for a histogram, where its series are not
        // written.
        entries = &stationTemplate();
    } else if (rows > 0) {
        if (category == histogram) {
            entries = &stationTemplate();
        } else if (rows == static_cast<std::int32_t>(std::size(energyEntries)) &&
                   carrier->energyOn()) {
            entries = &energyTemplate();
        } else if (rows == static_cast<std::int32_t>(std::size(stationEntries))) {
            // A station dropped on resource statistics gets its statistics switched on if they are
            // off. Energy is not switched on in the same way: six rows need a carrier with energy
            // on, or the object is refused.
            if (!carrier->statisticsOn())
                carrier->setStatistics(true, true);
            entries = &stationTemplate();
        } else {
            return refuse();
        }
    } else {
        // The first station on an empty chart asks the user; its answer gives the table rows, so
        // the following objects of the same drop are not asked again.
        const std::optional<int> chosen = askStationStatistics(choices, storage);
        if (!chosen)
            return false;
        category = *chosen == occupancyChoice ? histogram : chart;
        entries = *chosen == energyChoice ? &energyTemplate() : &stationTemplate();
    }

    // Refused and cancelled objects have returned above, so the chart is configured just for an
    // object that is going to be added.
    configureForStatistics(category, *entries);
    if (category == histogram) {
        // Read after configuring, which may have started another table. Each object takes the next
        // row, with its label in column 0 and its channel in column 1.
        const std::int32_t row = inputChannels_->lastUsedRow() + 1;
        setChannelCell(0, row, extra ? *extra : text);
        setChannelCell(1, row, text + (germanModel() ? ".AnzahlBEs" : ".numMU"));
        return true;
    }
    // Column 0 holds the series names, so the first object goes to column 1. Row 0 takes the
    // label, and the series follow from row 1.
    const std::int32_t column = inputChannels_->lastUsedColumn() + 1;
    setChannelCell(column, 0, extra ? *extra : text);
    // The channels point into the held table instead of at attributes: for a table Stat, row 3
    // holds Stat[1,3]. The nine rows lie beside the nine names of the station series.
    if (statisticsTable) {
        for (std::int32_t row = 1; row <= statisticsTableRows; ++row)
            setChannelCell(column, row, text + "[1," + std::to_string(row) + "]");
        return true;
    }
    fillStatisticsRow(text, column, *entries);
    return true;
}

// Turns the chart from input channels to the contents of one table. The channel table is left as
// it is, merely no longer used.
void NwChart::showTable(NwObj& holder, const std::string& text) {
    // A data table that is not the chart's own is replaced by a new PathVar instead of written to,
    // so whoever shares the old one keeps its path. The deleter hands the object back to
    // PathVar::destroy(), the counterpart of create().
    if (!(ownFlags_ & ownDataTable) || !dataTable_) {
        dataTable_ = std::shared_ptr<PathVar>(PathVar::create(),
                                              [](PathVar* path) { PathVar::destroy(path); });
        ownFlags_ |= ownDataTable;
    }
    dataTable_->assignText(text.c_str());
    setDisplayFlag(useInputChannels, false);
    sampleMode_ = onChange;
    // A time sequence is drawn as an xy chart with its data in columns; other tables keep their
    // present orientation.
    const bool timeSequence = holder.isKindOf(NwTimeSequence::Class());
    setCategory(timeSequence ? xyChart : chart);
    chartType_ = timeSequence ? 4 : 1;
    if (timeSequence) {
        setDisplayFlag(dataInColumns, true);
        ownFlags_ |= ownDataInColumns;
    }
    ownFlags_ |= ownUseChannels | ownSampleMode | ownCategory | ownChartType | ownGraphOrTable;
}

// Appends a variable as a row: its path in column 0, its value channel in column 1. A variable X
// gives X.val, or X.Wert in a German model. Category, scales and titles are not touched, unlike in
// configureForStatistics().
void NwChart::addVariableChannel(const std::string& text) {
    chartType_ = 2;
    setDisplayFlag(useInputChannels, true);
    setDisplayFlag(dataInColumns, true);
    ownFlags_ |= ownChartType | ownUseChannels | ownDataInColumns;
    // Has to come before the row is worked out, since both the last used row and the cells belong
    // to the own table.
    startOwnChannelTable();
    const std::int32_t row = inputChannels_->lastUsedRow() + 1;
    setChannelCell(0, row, text);
    setChannelCell(1, row, text + (germanModel() ? ".Wert" : ".val"));
}
