// The chart's members that the method language reaches: the data collection's settings, the
// texts, the channel table and the methods that sample, reset and copy the collected values.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

namespace NwChartMember {
enum Id : std::int32_t {
    active = 1,
    collectData = 2,
    update = 4,
    dataInColumn = 7,
    dataRange = 9,
    accumulated = 11,
    stepCurve = 12,
    xLabel = 17,
    yLabel = 18,
    zLabel = 19,
    xLog = 20,
    yLog = 21,
    xGrid = 22,
    yGrid = 23,
    legend = 13,
    xScaleMin = 33,
    xScaleMax = 34,
    yScaleMin = 35,
    yScaleMax = 36,
    copyBitmapToFile = 39,
    useMetricPrefix = 55,
    scrollbar = 70,
    useInputChannels = 27,
    sampleInterval = 30,
    inputChannels = 31,
    title = 43,
    subtitle = 44,
    nullValue = 53,
    gapWhenNull = 54,
    numValues = 69,
    stepSize = 71,
    firstInterval = 72,
    numIntervals = 73,
    putValuesIntoTable = 74,
    resetValues = 75,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).observable().writable(),
    member(active, "Aktiv", german, dtBoolean).observable().writable(),
    member(collectData, "CollectData", english, dtBoolean).writable(),
    member(collectData, "DatenSammeln", german, dtBoolean).writable(),
    member(update, "update", english, dtBoolean).method(),
    member(update, "zeichneNeu", german, dtBoolean).method(),
    member(dataInColumn, "DataInColumn", english, dtBoolean).writable(),
    member(dataInColumn, "DatenInSpalte", german, dtBoolean).writable(),
    member(dataRange, "DataRange", english, dtString).writable(),
    member(dataRange, "Datenbereich", german, dtString).writable(),
    member(accumulated, "Accumulated", english, dtBoolean).writable(),
    member(accumulated, "Akkumuliert", german, dtBoolean).writable(),
    member(stepCurve, "StepCurve", english, dtBoolean).writable(),
    member(stepCurve, "Treppenkurve", german, dtBoolean).writable(),
    member(legend, "Legend", english, dtBoolean).writable(),
    member(legend, "Legende", german, dtBoolean).writable(),
    member(xLabel, "XLabel", english, dtString).writable(),
    member(xLabel, "XAchse", german, dtString).writable(),
    member(yLabel, "YLabel", english, dtString).writable(),
    member(yLabel, "YAchse", german, dtString).writable(),
    member(zLabel, "ZLabel", english, dtString).writable(),
    member(zLabel, "ZAchse", german, dtString).writable(),
    member(xLog, "XLog", both, dtBoolean).writable(),
    member(yLog, "YLog", both, dtBoolean).writable(),
    member(xGrid, "XGrid", english, dtBoolean).writable(),
    member(xGrid, "XGitter", german, dtBoolean).writable(),
    member(yGrid, "YGrid", english, dtBoolean).writable(),
    member(yGrid, "YGitter", german, dtBoolean).writable(),
    member(inputChannels, "InputChannels", english, dtTable).writable(),
    member(inputChannels, "Eingangskanäle", german, dtTable).writable(),
    member(useInputChannels, "UseInputChannels", english, dtBoolean).writable(),
    member(useInputChannels, "BenutzeEingangskanäle", german, dtBoolean).writable(),
    member(sampleInterval, "SampleInterval", english, dtTime).writable(),
    member(sampleInterval, "Sampleintervall", german, dtTime).writable(),
    member(xScaleMin, "XScaleMin", english, dtInteger).writable(),
    member(xScaleMin, "XSkalaMin", german, dtInteger).writable(),
    member(xScaleMax, "XScaleMax", english, dtInteger).writable(),
    member(xScaleMax, "XSkalaMax", german, dtInteger).writable(),
    member(yScaleMin, "YScaleMin", english, dtReal).writable(),
    member(yScaleMin, "YSkalaMin", german, dtReal).writable(),
    member(yScaleMax, "YScaleMax", english, dtReal).writable(),
    member(yScaleMax, "YSkalaMax", german, dtReal).writable(),
    member(numValues, "NumValues", english, dtInteger).writable(),
    member(numValues, "AnzahlWerte", german, dtInteger).writable(),
    member(scrollbar, "Scrollbar", both, dtBoolean).writable(),
    member(firstInterval, "FirstInterval", english, dtInteger).writable(),
    member(firstInterval, "ErstesIntervall", german, dtInteger).writable(),
    member(numIntervals, "NumIntervals", english, dtInteger).writable(),
    member(numIntervals, "AnzahlIntervalle", german, dtInteger).writable(),
    member(stepSize, "StepSize", english, dtReal).writable(),
    member(stepSize, "Schrittweite", german, dtReal).writable(),
    member(putValuesIntoTable, "putValuesIntoTable", english, dtVoid).method().args({dtTable}, 1),
    member(putValuesIntoTable, "schreibeWerteInTabelle", german, dtVoid).method().args({dtTable}, 1),
    member(copyBitmapToFile, "copyBitmapToFile", english, dtBoolean).method().args({dtString, dtInteger, dtInteger}, 3),
    member(copyBitmapToFile, "kopiereBitmapInDatei", german, dtBoolean).method().args({dtString, dtInteger, dtInteger}, 3),
    member(title, "Title", english, dtString).writable(),
    member(title, "Überschrift", german, dtString).writable(),
    member(subtitle, "Subtitle", english, dtString).writable(),
    member(subtitle, "Untertitel", german, dtString).writable(),
    member(nullValue, "NullValue", english, dtReal).writable(),
    member(nullValue, "UngültigerWert", german, dtReal).writable(),
    member(gapWhenNull, "GapWhenNull", english, dtBoolean).writable(),
    member(gapWhenNull, "LückeWennUngültig", german, dtBoolean).writable(),
    member(useMetricPrefix, "UseMetricPrefix", english, dtBoolean).writable(),
    member(useMetricPrefix, "BenutzeEinheitenpräfix", german, dtBoolean).writable(),
    member(resetValues, "resetValues", english, dtVoid).method(),
    member(resetValues, "setzeWerteZurück", german, dtVoid).method(),
    endOfRows(NwChart::members),
};
// clang-format on

} // namespace NwChartMember

constinit MemberTable NwChart::members("NwChart", NwChartMember::rows, nonStationHiddenNames);
std::int32_t NwChart::classNumber = 0;

std::unique_ptr<MemberList> NwChart::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwChart::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwChart::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwChart::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwChart::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

namespace {

bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.numericValue() != 0;
}

} // namespace

bool NwChart::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case M::active:
        if (!write) {
            result.setBoolean(hasWindow());
            return true;
        }
        if (booleanOf(*request.assigned))
            openChartWindow();
        else
            closeChartWindow();
        scheduleSampling();
        return true;
    case M::update:
        if (category_ == plotter && collectData_)
            samplePlotter();
        result.setBoolean(hasWindow());
        if (hasWindow()) {
            propertiesChanged_ = true;
            queueRedraw();
        }
        return true;
    case M::resetValues:
        resetValues();
        result.setVoid();
        return true;
    case M::copyBitmapToFile: {
        // The extension is always added, as users of older models expect.
        const char* name = request.arguments[0]->getString();
        const std::u16string path = BaseDLL::toUnicodeString(name ? name : "") + u".png";
        result.setBoolean(
            copyChartToFile(path, static_cast<std::int32_t>(request.arguments[1]->numericValue()),
                            static_cast<std::int32_t>(request.arguments[2]->numericValue())));
        return true;
    }
    case M::putValuesIntoTable:
        // A table variable not made yet gets its table here.
        if (Table* table = request.arguments[0]->getTableForAccess(request, 0))
            putValuesIntoTable(*table);
        result.setVoid();
        return true;
    default:
        break;
    }
    if (!accessSetting(id, request))
        return false;
    if (write) {
        propertiesChanged_ = true;
        if (window_)
            queueRedraw();
        propagateToDerivatives();
    }
    return true;
}

bool NwChart::accessSetting(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    const auto flag = [&](std::uint32_t bit, std::uint32_t own, std::uint32_t own2) {
        if (!write) {
            result.setBoolean((displayFlags_ & bit) != 0);
            request.ownership = ((ownFlags_ & own) | (ownFlags2_ & own2)) != 0 ? 1 : 0;
            return;
        }
        setDisplayFlag(bit, booleanOf(*value));
        ownFlags_ |= own;
        ownFlags2_ |= own2;
    };
    const auto text = [&](std::u16string& field, std::uint32_t own) {
        if (!write) {
            result.setStringW(field.c_str());
            request.ownership = (ownFlags_ & own) ? 1 : 0;
            return;
        }
        field = BaseDLL::toUnicodeString(value->getString() ? value->getString() : "");
        ownFlags_ |= own;
    };
    const auto histogramClasses = [&](std::int32_t member) {
        if (!write) {
            if (member == M::stepSize)
                result.setNumber(TransientObject::kindReal, classWidth_);
            else
                result.setInteger(member == M::firstInterval ? firstInterval_ : numIntervals_);
            request.ownership = (ownFlags_ & ownXScaleAndClasses) ? 1 : 0;
            return;
        }
        ownFlags_ |= ownXScaleAndClasses;
        const double number = value->numericValue();
        setHistogramClasses(
            member == M::firstInterval ? static_cast<std::int32_t>(number) : firstInterval_,
            member == M::numIntervals ? static_cast<std::int32_t>(number) : numIntervals_,
            member == M::stepSize ? number : classWidth_);
        rebuildChannels(true);
    };
    switch (id) {
    case M::collectData:
        if (!write) {
            result.setBoolean(collectData_);
            request.ownership = (ownFlags2_ & ownCollectData) ? 1 : 0;
            return true;
        }
        ownFlags2_ |= ownCollectData;
        setCollectData(booleanOf(*value));
        return true;
    case M::dataRange:
        if (!write) {
            result.setString(formatDataRange().c_str());
            request.ownership = (ownFlags_ & ownRange) ? 1 : 0;
            return true;
        }
        ownFlags_ |= ownRange;
        parseDataRange(value->getString());
        return true;
    case M::accumulated:
        flag(accumulate, ownCategory, 0);
        return true;
    case M::stepCurve:
        flag(stepCurve, ownCategory, 0);
        return true;
    case M::gapWhenNull:
        flag(gapIfNull, 0, ownNullHandling);
        return true;
    case M::dataInColumn:
        flag(dataInColumns, ownDataInColumns, 0);
        return true;
    case M::xLog:
        flag(xLogarithmic, ownXLog, 0);
        return true;
    case M::yLog:
        flag(yLogarithmic, ownYLog, 0);
        return true;
    case M::xGrid:
        flag(xGrid, ownXGrid, 0);
        return true;
    case M::yGrid:
        flag(yGrid, ownYGrid, 0);
        return true;
    case M::scrollbar:
        flag(scrollBar, ownNumValues, 0);
        return true;
    case M::useMetricPrefix:
        flag(metricPrefixes, 0, ownMetricPrefixes);
        return true;
    case M::legend:
        if (!write) {
            result.setBoolean((displayFlags_ & legendMask) != 1);
            request.ownership = (ownFlags_ & ownLegend) ? 1 : 0;
            return true;
        }
        displayFlags_ = (displayFlags_ & ~legendMask) | (booleanOf(*value) ? 2u : 1u);
        ownFlags_ |= ownLegend;
        return true;
    case M::xScaleMin:
    case M::xScaleMax: {
        std::int32_t& bound = xScale_[id == M::xScaleMin ? 0 : 1];
        if (!write) {
            result.setInteger(bound);
            request.ownership = (ownFlags_ & ownXScaleAndClasses) ? 1 : 0;
            return true;
        }
        bound = static_cast<std::int32_t>(value->numericValue());
        ownFlags_ |= ownXScaleAndClasses;
        // Both 0 stands for the automatic scale.
        if (xScale_[0] == 0 && xScale_[1] == 0)
            xScale_[0] = xScale_[1] = -1;
        return true;
    }
    case M::yScaleMin:
    case M::yScaleMax: {
        double& bound = id == M::yScaleMin ? yScaleMin_ : yScaleMax_;
        if (!write) {
            result.setNumber(TransientObject::kindReal, bound);
            request.ownership = (ownFlags_ & ownYScale) ? 1 : 0;
            return true;
        }
        bound = value->numericValue();
        ownFlags_ |= ownYScale;
        if (yScaleMin_ == 0 && yScaleMax_ == 0) {
            yScaleMin_ = 1e308;
            yScaleMax_ = -1e308;
        }
        return true;
    }
    case M::xLabel:
        text(xLabel_, ownXLabel);
        return true;
    case M::yLabel:
        text(yLabel_, ownYLabel);
        return true;
    case M::zLabel:
        text(zLabel_, ownZLabel);
        return true;
    case M::title:
        text(mainTitle_, ownMainTitle);
        return true;
    case M::subtitle:
        text(subtitle_, ownSubtitle);
        return true;
    case M::useInputChannels:
        if (!write || category_ == plotter || category_ == histogram) {
            result.setBoolean((displayFlags_ & useInputChannels) != 0);
            request.ownership = (ownFlags_ & ownUseChannels) ? 1 : 0;
            return true;
        }
        setDisplayFlag(useInputChannels, booleanOf(*value));
        ownFlags_ |= ownUseChannels;
        if (!(displayFlags_ & useInputChannels) && (statisticsOptions_ & reApplyStatisticsBit)) {
            statisticsOptions_ &= ~reApplyStatisticsBit;
            ownFlags2_ |= ownStatistics;
        }
        rebuildChannels(true);
        return true;
    case M::sampleInterval:
        if (!write) {
            result.setTime(sampleInterval_);
            request.ownership = (ownFlags_ & ownSampleInterval) ? 1 : 0;
            return true;
        }
        ownFlags_ |= ownSampleInterval;
        // Numbers and unit values; dates and what is no number leave the interval.
        if (value->getKind() <= TransientObject::kindMagnitude)
            sampleInterval_ = value->numericValue();
        return true;
    case M::inputChannels:
        if (!write) {
            if (inputChannels_)
                result.setList(inputChannels_);
            request.ownership = (ownFlags_ & ownChannelTable) ? 1 : 0;
            return true;
        }
        if (const Table* table = value->getTable())
            takeChannelTable(*table);
        return true;
    case M::numValues:
        if (!write) {
            result.setInteger(numValues_);
            request.ownership = (ownFlags_ & ownNumValues) ? 1 : 0;
            return true;
        }
        ownFlags_ |= ownNumValues;
        setNumValues(static_cast<std::int32_t>(value->numericValue()));
        return true;
    case M::firstInterval:
    case M::numIntervals:
    case M::stepSize:
        histogramClasses(id);
        return true;
    case M::nullValue:
        if (!write) {
            result.setNumber(TransientObject::kindReal, nullValue_);
            request.ownership = (ownFlags2_ & ownNullHandling) ? 1 : 0;
            return true;
        }
        nullValue_ = static_cast<float>(value->numericValue());
        ownFlags2_ |= ownNullHandling;
        return true;
    default:
        return false;
    }
}

void NwChart::takeChannelTable(const Table& table) {
    unwatchChannelTable();
    if (inputChannels_)
        inputChannels_->releaseFrom(nullptr);
    inputChannels_ = static_cast<Table*>(table.clone(List::copyMode));
    inputChannels_->setOwner(this);
    ownFlags_ |= ownChannelTable;
    setUpChartTables();
    watchChannelTable();
    if (statisticsOptions_ & reApplyStatisticsBit) {
        statisticsOptions_ &= ~reApplyStatisticsBit;
        ownFlags2_ |= ownStatistics;
    }
    rebuildChannels(true);
}
