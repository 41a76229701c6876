// The chart's statistics set-up: the wizard's settings, the objects of the frame they take,
// and the channel table, scales, labels and series of a statistics chart.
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
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/StatisticsWizard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

struct StatisticsEntry {
    const char* english;
    const char* german;
    // 0xAABBGGRR.
    std::uint32_t colour;
    std::int32_t marker;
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
constexpr StatisticsEntry energyEntries[] = {
    {"Working", "Arbeiten", 0x9900F500, 3, "StatEnergyWorkingConsumptionPortion", "StatEnergieArbeitsVerbrauchAnteil"},
    {"Set-up", "Rüsten", 0x99328EBE, 5, "StatEnergySetupConsumptionPortion", "StatEnergieRüstVerbrauchAnteil"},
    {"Operational", "Betriebsbereit", 0x9960E9C9, 7, "StatEnergyOperationalConsumptionPortion", "StatEnergieBetriebsbereitVerbrauchAnteil"},
    {"Failed", "Gestört", 0x990000FF, 9, "StatEnergyFailConsumptionPortion", "StatEnergieStörungsVerbrauchAnteil"},
    {"Standby", "Standby", 0x99888888, 11, "StatEnergyStandbyConsumptionPortion", "StatEnergieStandbyVerbrauchAnteil"},
    {"Off", "Aus", 0x99333333, 10, "StatEnergyOffConsumptionPortion", "StatEnergieAusVerbrauchAnteil"},
};
// clang-format on

constexpr std::uint32_t sortCriterionMask = 0xF;
constexpr int resourceTypesShift = 4;
constexpr std::uint32_t includeSubframesBit = 0x80;
constexpr int statisticTypeShift = 8;
constexpr std::uint32_t statisticTypeMask = 0x300;

constexpr int resourceStatistics = 0;
constexpr int energyStatistics = 1;
constexpr int occupancyStatistics = 2;

// A path longer than this is cut in the channel table.
constexpr std::size_t maxPathLength = 460;

constexpr std::uint32_t resourceStatisticsTitle = 8862;
constexpr std::uint32_t occupancyTitle = 9625;
constexpr std::uint32_t energyStatisticsTitle = 9628;

bool germanModel() {
    return modelLanguage == memberGerman;
}

const char* attributeOf(const StatisticsEntry& entry) {
    return germanModel() ? entry.attributeGerman : entry.attributeEnglish;
}

std::u16string coreText(std::uint32_t number) {
    const std::u16string* text = StringTable::find(number);
    return text ? *text : std::u16string();
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

struct NwChart::StatisticsTemplate {
    std::span<const StatisticsEntry> entries;
    std::uint32_t title;
};

namespace {

const NwChart::StatisticsTemplate& stationTemplate() {
    static const NwChart::StatisticsTemplate instance{stationEntries, resourceStatisticsTitle};
    return instance;
}

const NwChart::StatisticsTemplate& energyTemplate() {
    static const NwChart::StatisticsTemplate instance{energyEntries, energyStatisticsTitle};
    return instance;
}

} // namespace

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

bool NwChart::runStatisticsWizard() {
    StatisticsWizard* wizard = StatisticsWizard::installed();
    if (!wizard)
        return false;
    StatisticsWizard::Setup setup;
    setup.classes = statisticsClasses_;
    setup.sortCriterion = static_cast<int>(statisticsOptions_ & sortCriterionMask);
    setup.statisticsType =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    setup.inherit = !(ownFlags2_ & ownStatistics);
    setup.reapplyAtInit = (statisticsOptions_ & reApplyStatisticsBit) != 0;
    setup.includeSubframes = (statisticsOptions_ & includeSubframesBit) != 0;
    setup.resourceTypes = (statisticsOptions_ >> resourceTypesShift) & 7;
    if (!wizard->ask(setup))
        return false;
    const auto* from = dynamic_cast<const NwChart*>(origin());
    if (from && setup.inherit) {
        ownFlags2_ &= ~ownStatistics;
        statisticsClasses_ = from->statisticsClasses_;
        statisticsOptions_ = from->statisticsOptions_;
    } else {
        ownFlags2_ |= ownStatistics;
        statisticsClasses_ = setup.classes;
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

void NwChart::applyStatisticsSetup() {
    if ((ownFlags_ & ownChannelTable) && inputChannels_)
        inputChannels_->deleteContents();
    const int type =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    const StatisticsTemplate& entries =
        type == energyStatistics ? energyTemplate() : stationTemplate();
    configureForStatistics(type == occupancyStatistics ? histogram : chart, entries);

    struct Taken {
        NwObj* object;
        std::string path;
        double value = 0;
    };
    std::vector<Taken> taken;
    if (const auto* frame = dynamic_cast<const Network*>(location())) {
        std::vector<NwObj*> objects;
        collectStatisticsObjects(*frame, objects);
        for (NwObj* object : objects) {
            std::string path = object->location() == frame
                                   ? std::string(object->getName() ? object->getName() : "")
                                   : object->relativePath(frame).value_or(std::string());
            if (path.size() > maxPathLength)
                path.resize(maxPathLength);
            taken.push_back({object, std::move(path)});
        }
    }
    std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) {
        return lowerCase(a.path) < lowerCase(b.path);
    });
    const auto criterion = static_cast<std::size_t>(statisticsOptions_ & sortCriterionMask);
    if (criterion > 0 && criterion <= entries.entries.size() && type != occupancyStatistics) {
        const ZYQ_TableString attribute(attributeOf(entries.entries[criterion - 1]));
        for (Taken& each : taken) {
            TransientObject value;
            Observer::readAttribute(*each.object, attribute.getEntry(), value);
            each.value = value.getKind() == TransientObject::kindReal ? value.getNumber() : 0;
        }
        std::stable_sort(taken.begin(), taken.end(),
                         [](const Taken& a, const Taken& b) { return a.value > b.value; });
    }

    const char* contentsMember = germanModel() ? ".AnzahlBEs" : ".numMU";
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i + 1);
        if (type == occupancyStatistics) {
            setChannelCell(0, index, taken[i].path);
            setChannelCell(1, index, taken[i].path + contentsMember);
        } else {
            setChannelCell(index, 0, taken[i].path);
            fillStatisticsRow(taken[i].path, index, entries);
        }
    }
    rebuildChannels(false);
    propagateToDerivatives();
    openChartWindow();
    scheduleSampling();
}

void NwChart::collectStatisticsObjects(const Network& frame, std::vector<NwObj*>& objects) const {
    const int type =
        static_cast<int>((statisticsOptions_ & statisticTypeMask) >> statisticTypeShift);
    for (std::int32_t i = frame.childCount() - 1; i >= 0; --i) {
        NwObj* object = frame.childAt(i);
        if (!object)
            continue;
        if (const auto* subFrame = dynamic_cast<const Network*>(object)) {
            if (statisticsOptions_ & includeSubframesBit)
                collectStatisticsObjects(*subFrame, objects);
            continue;
        }
        const XQHRuntimeClass* objectClass = object->getClass();
        bool classTaken = false;
        for (std::int32_t k = 0; k < statisticsClassCount; ++k)
            if (statisticsClassTable[k].classRecord == objectClass)
                classTaken = (statisticsClasses_ >> k) & 1;
        if (!classTaken)
            continue;
        const MatCarrier* carrier = MatCarrier::carrierOf(object);
        // The carriers' resource types count from production (1); bit 0 of the set takes it.
        if (!carrier || carrier->resourceType() < 1 || carrier->resourceType() > 3 ||
            !((statisticsOptions_ >> (resourceTypesShift + carrier->resourceType() - 1)) & 1))
            continue;
        if ((type == resourceStatistics && !carrier->statisticsOn()) ||
            (type == energyStatistics && !carrier->energyOn()))
            continue;
        objects.push_back(object);
    }
}

void NwChart::fillStatisticsRow(const std::string& path, std::int32_t column,
                                const StatisticsTemplate& entries) {
    for (std::size_t j = 0; j < entries.entries.size(); ++j)
        setChannelCell(column, static_cast<std::int32_t>(j + 1),
                       path + "." + attributeOf(entries.entries[j]));
}

void NwChart::setChannelCell(std::int32_t column, std::int32_t row, const std::string& text) {
    TransientObject cell;
    cell.setString(text.c_str());
    inputChannels_->setCell(column, row, cell, false);
}

void NwChart::configureForStatistics(std::uint8_t category, const StatisticsTemplate& entries) {
    const bool occupancy = category == histogram;
    setDisplayFlag(useInputChannels, true);
    ownFlags_ |= ownUseChannels;
    startOwnChannelTable();
    sampleMode_ = occupancy ? onChange : atIntervals;
    ownFlags_ |= ownSampleMode;
    const bool fresh = category != category_ || inputChannels_->lastUsedColumn() <= 0;
    setCategory(category);
    ownFlags_ |= ownCategory;
    if (fresh) {
        chartType_ = occupancy ? 2 : 13;
        ownFlags_ |= ownChartType;
    }
    if (!(ownFlags_ & ownDataInColumns))
        setDisplayFlag(dataInColumns, false);
    // No legend becomes a legend at location 1.
    if (!(ownFlags_ & ownLegend) && (displayFlags_ & legendMask) == 1)
        displayFlags_ = (displayFlags_ & ~legendMask) | 2;
    if (fresh) {
        yScaleMin_ = 0;
        yScaleMax_ = occupancy ? 102 : 1.02;
        ownFlags_ |= ownYScale;
        if (occupancy) {
            xScale_[0] = xScale_[1] = -1;
            setHistogramClasses(0, 0, 1);
            ownFlags_ |= ownXScaleAndClasses;
        }
    }
    if (!(ownFlags_ & ownCamera)) {
        cameraRotation_ = 0;
        cameraHeight_ = 15;
        ownFlags_ |= ownCamera;
    }
    const bool german = germanModel();
    if (fresh) {
        mainTitle_ = coreText(occupancy ? occupancyTitle : entries.title);
        ownFlags_ |= ownMainTitle;
        if (occupancy) {
            xLabel_ = german ? u"Anzahl BEs" : u"Number of MUs";
            yLabel_ = german ? u"Zeitanteil [%]" : u"Time Portion [%]";
            ownFlags_ |= ownXLabel | ownYLabel;
        } else {
            xLabel_ = u"Station";
            ownFlags_ |= ownXLabel;
        }
    }
    if (&entries == &energyTemplate() && (displayFlags_ & effectMask) == 0x30) {
        displayFlags_ = (displayFlags_ & ~effectMask) | 0x10;
        ownFlags_ |= ownEffect;
    }
    if (category != chart || inputChannels_->lastUsedRow() > 0 ||
        inputChannels_->lastUsedColumn() > 0)
        return;
    makeColorTableOwn();
    const auto count = static_cast<std::int32_t>(entries.entries.size());
    if (colorTable_->seriesCount() < count)
        colorTable_->resize(count);
    const bool germanNames = StringTable::getLanguage() == StringTable::german;
    for (std::int32_t i = 0; i < count; ++i) {
        const StatisticsEntry& entry = entries.entries[static_cast<std::size_t>(i)];
        colorTable_->setColor(i, entry.colour);
        colorTable_->setLineStyle(i, 5);
        colorTable_->setMarker(i, entry.marker);
        setChannelCell(0, i + 1, germanNames ? entry.german : entry.english);
    }
}
