// The chart's members that the method language reaches: the data collection's settings, the
// texts, the channel table and the methods that sample, reset and copy the collected values.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/ChartLineStyles.h"
#include "KorvantCore/displays/ChartWindowCalls.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace NwChartMember {
// Gives the method language access to a chart. accessMember looks a name up in the rows, passes
// names it does not find to NwIcon, checks the arguments and hands the row's id to
// accessOwnMember. That method runs the methods and window commands itself and leaves the
// remaining ids to accessSetting, which reads or writes the chart's fields. Each setting has a bit
// in ownFlags_ or ownFlags2_ saying that this chart holds its own value; reads mostly report it as
// the request's ownership, and writes set it. Once a write has been handled, changedBySetting
// passes the settings on to the derived charts, so value and bit must be stored before that.
// Settings that affect the data also rebuild the channels or reschedule sampling.
enum Id : std::int32_t {
    active = 1,
    collectData = 2,
    dataTable = 3,
    update = 4,
    category = 5,
    chartType = 6,
    dataInColumn = 7,
    graphTable = 16,
    mode = 29,
    copyBitmapToClipboard = 38,
    printChart = 41,
    showPrintDialog = 42,
    columnwise = 8,
    dataRange = 9,
    displayInFrame = 10,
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
    legendLocation = 14,
    effect = 15,
    xScaleMin = 33,
    xScaleMax = 34,
    yScaleMin = 35,
    yScaleMax = 36,
    sizeInFrame = 37,
    copyBitmapToFile = 39,
    copyBitmapToIcon = 40,
    useMetricPrefix = 55,
    scrollbar = 70,
    markers = 24,
    colorMap = 25,
    // This id and that of inputChannels come from constants of the class, so code that cannot see
    // this enum can use the same numbers. A new member must avoid their values too, although they
    // are not written out here.
    annotations = NwChart::annotationsMemberId,
    useInputChannels = 27,
    sampler = 28,
    scaling = 32,
    labelFont = 49,
    titleFont = 50,
    subtitleFont = 51,
    tableFont = 52,
    setRGB = 56,
    getLineStyle = 57,
    setLineStyle = 58,
    getRValue = 59,
    getGValue = 60,
    getBValue = 61,
    rotation = 62,
    height = 63,
    xGridLines = 64,
    yGridLineInterval = 65,
    setWindowPosition = 66,
    xRange = 67,
    feedRate = 68,
    setLabelFont = 45,
    setTitleFont = 46,
    setSubtitleFont = 47,
    setTableFont = 48,
    sampleInterval = 30,
    inputChannels = NwChart::inputChannelsMemberId,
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
    addObject = 76,
    getHTMLCode = 77,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).observable().writable(),
    member(active, "Aktiv", german, dtBoolean).observable().writable(),
    member(collectData, "CollectData", english, dtBoolean).writable(),
    member(collectData, "DatenSammeln", german, dtBoolean).writable(),
    member(dataTable, "DataTable", english, dtPath).writable(),
    member(dataTable, "Datentabelle", german, dtPath).writable(),
    member(update, "update", english, dtBoolean).method(),
    member(update, "zeichneNeu", german, dtBoolean).method(),
    member(category, "Category", english, dtString).writable(),
    member(category, "Kategorie", german, dtString).writable(),
    member(chartType, "ChartType", english, dtString).writable(),
    member(chartType, "Diagrammtyp", german, dtString).writable(),
    member(dataInColumn, "DataInColumn", english, dtBoolean).writable(),
    member(dataInColumn, "DatenInSpalte", german, dtBoolean).writable(),
    member(dataRange, "DataRange", english, dtString).writable(),
    member(dataRange, "Datenbereich", german, dtString).writable(),
    member(displayInFrame, "DisplayInFrame", english, dtBoolean).writable(),
    member(displayInFrame, "AnzeigeImNetzwerk", german, dtBoolean).writable(),
    member(accumulated, "Accumulated", english, dtBoolean).writable(),
    member(accumulated, "Akkumuliert", german, dtBoolean).writable(),
    member(stepCurve, "StepCurve", english, dtBoolean).writable(),
    member(stepCurve, "Treppenkurve", german, dtBoolean).writable(),
    member(legend, "Legend", english, dtBoolean).writable(),
    member(legend, "Legende", german, dtBoolean).writable(),
    member(legendLocation, "LegendLocation", english, dtString).writable(),
    member(legendLocation, "LegendenPosition", german, dtString).writable(),
    member(effect, "Effect", english, dtString).writable(),
    member(effect, "Effekt", german, dtString).writable(),
    member(graphTable, "GraphTable", english, dtString).writable(),
    member(graphTable, "GraphTabelle", german, dtString).writable(),
    member(xLabel, "XLabel", english, dtString).writable(),
    member(xLabel, "XAchse", german, dtString).writable(),
    member(yLabel, "YLabel", english, dtString).writable(),
    member(yLabel, "YAchse", german, dtString).writable(),
    member(zLabel, "ZLabel", english, dtString).writable(),
    member(zLabel, "ZAchse", german, dtString).writable(),
    member(xLog, "XLog", both, dtBoolean).writable(),
    member(yLog, "YLog", both, dtBoolean).writable(),
    member(xGridLines, "XGridLines", english, dtInteger).writable(),
    member(xGridLines, "XGitterlinien", german, dtInteger).writable(),
    member(yGridLineInterval, "YGridLineInterval", english, dtReal).writable(),
    member(yGridLineInterval, "YGitterlinienAbstand", german, dtReal).writable(),
    member(xGrid, "XGrid", english, dtBoolean).writable(),
    member(xGrid, "XGitter", german, dtBoolean).writable(),
    member(yGrid, "YGrid", english, dtBoolean).writable(),
    member(yGrid, "YGitter", german, dtBoolean).writable(),
    member(setRGB, "setRGB", english, dtVoid).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -5, 4).help("ColorNo:integer, R:integer, G:integer, B:integer [, Opacity:integer]"),
    member(setRGB, "setzeRGB", german, dtVoid).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -5, 4).help("FarbNr:integer, R:integer, G:integer, B:integer [, Deckkraft:integer]"),
    member(getLineStyle, "getLineStyle", english, dtVoid).args({dtInteger, dtString, dtString, dtString}, 4).help("ColorNo:integer, byref Style:string, byref Weight:string, byref Marker:string"),
    member(getLineStyle, "holeLinienart", german, dtVoid).args({dtInteger, dtString, dtString, dtString}, 4).help("FarbNr:integer, byref Linienart:string, byref Linienstärke:string, byref Markierung:string"),
    member(setLineStyle, "setLineStyle", english, dtVoid).args({dtInteger, dtString, dtString, dtString}, -4, 3).help("ColorNo:integer, Style:string, Weight:string [, Marker:string]"),
    member(setLineStyle, "setzeLinienart", german, dtVoid).args({dtInteger, dtString, dtString, dtString}, -4, 3).help("FarbNr:integer, Linienart:string, Linienstärke:string [, Markierung:string]"),
    member(getRValue, "getRValue", english, dtInteger).args({dtInteger}, 1).help("ColorNo:integer"),
    member(getRValue, "holeRWert", german, dtInteger).args({dtInteger}, 1).help("FarbNr:integer"),
    member(getGValue, "getGValue", english, dtInteger).args({dtInteger}, 1).help("ColorNo:integer"),
    member(getGValue, "holeGWert", german, dtInteger).args({dtInteger}, 1).help("FarbNr:integer"),
    member(getBValue, "getBValue", english, dtInteger).args({dtInteger}, 1).help("ColorNo:integer"),
    member(getBValue, "holeBWert", german, dtInteger).args({dtInteger}, 1).help("FarbNr:integer"),
    member(annotations, "Annotations", english, dtTable).writable(),
    member(annotations, "Anmerkungen", german, dtTable).writable(),
    member(inputChannels, "InputChannels", english, dtTable).writable(),
    member(inputChannels, "Eingangskanäle", german, dtTable).writable(),
    member(useInputChannels, "UseInputChannels", english, dtBoolean).writable(),
    member(useInputChannels, "BenutzeEingangskanäle", german, dtBoolean).writable(),
    member(mode, "Mode", english, dtString).writable(),
    member(mode, "Modus", german, dtString).writable(),
    member(sampleInterval, "SampleInterval", english, dtTime).writable(),
    member(sampleInterval, "Sampleintervall", german, dtTime).writable(),
    member(xRange, "XRange", english, dtTime).writable(),
    member(xRange, "XBereich", german, dtTime).writable(),
    member(feedRate, "FeedRate", english, dtReal).writable(),
    member(feedRate, "Vorschub", german, dtReal).writable(),
    member(xScaleMin, "XScaleMin", english, dtInteger).writable(),
    member(xScaleMin, "XSkalaMin", german, dtInteger).writable(),
    member(xScaleMax, "XScaleMax", english, dtInteger).writable(),
    member(xScaleMax, "XSkalaMax", german, dtInteger).writable(),
    member(yScaleMin, "YScaleMin", english, dtReal).writable(),
    member(yScaleMin, "YSkalaMin", german, dtReal).writable(),
    member(yScaleMax, "YScaleMax", english, dtReal).writable(),
    member(yScaleMax, "YSkalaMax", german, dtReal).writable(),
    member(sizeInFrame, "SizeInFrame", english, dtArray).writable(),
    member(sizeInFrame, "GrößeImNetzwerk", german, dtArray).writable(),
    member(rotation, "Rotation", english, dtReal).writable(),
    member(rotation, "Drehung", german, dtReal).writable(),
    member(height, "Height", english, dtReal).writable(),
    member(height, "Höhe", german, dtReal).writable(),
    member(numValues, "NumValues", english, dtInteger).writable(),
    member(numValues, "AnzahlWerte", german, dtInteger).writable(),
    member(scrollbar, "Scrollbar", both, dtBoolean).writable(),
    member(firstInterval, "FirstInterval", english, dtInteger).writable(),
    member(firstInterval, "ErstesIntervall", german, dtInteger).writable(),
    member(numIntervals, "NumIntervals", english, dtInteger).writable(),
    member(numIntervals, "AnzahlIntervalle", german, dtInteger).writable(),
    member(stepSize, "StepSize", english, dtReal).writable(),
    member(stepSize, "Schrittweite", german, dtReal).writable(),
    member(setWindowPosition, "setWindowPosition", english, dtBoolean).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(setWindowPosition, "setzeFensterPosition", german, dtBoolean).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Breite:integer, Höhe:integer"),
    member(putValuesIntoTable, "putValuesIntoTable", english, dtVoid).args({dtAny}, 1).help("Table:table"),
    member(putValuesIntoTable, "schreibeWerteInTabelle", german, dtVoid).args({dtAny}, 1).help("Tabelle:table"),
    member(copyBitmapToClipboard, "copyBitmapToClipboard", english, dtBoolean).method().args({dtInteger, dtInteger}, -2, 0).help("[Width:integer, Height:integer]"),
    member(copyBitmapToClipboard, "kopiereBitmapInZwischenAblage", german, dtBoolean).method().args({dtInteger, dtInteger}, -2, 0).help("[Breite:integer, Höhe:integer]"),
    member(copyBitmapToFile, "copyBitmapToFile", english, dtBoolean).method().args({dtString, dtInteger, dtInteger}, 3).help("Filename:string, Width:integer, Height:integer"),
    member(copyBitmapToFile, "kopiereBitmapInDatei", german, dtBoolean).method().args({dtString, dtInteger, dtInteger}, 3).help("Dateiname:string, Breite:integer, Höhe:integer"),
    member(copyBitmapToIcon, "copyBitmapToIcon", english, dtInteger).method().args({dtObject, dtAny, dtInteger, dtInteger}, -4, 2).help("Destination:object, IconNoOrName:integer/string [, Width:integer, Height:integer]"),
    member(copyBitmapToIcon, "kopiereBitmapInBild", german, dtInteger).method().args({dtObject, dtAny, dtInteger, dtInteger}, -4, 2).help("Ziel:object, BildNrOderName:integer/string [, Breite:integer, Höhe:integer]"),
    member(showPrintDialog, "showPrintDialog", english, dtBoolean).method().args({dtReal, dtReal}, -2, 0).help("[Width:real, Height:real]"),
    member(showPrintDialog, "zeigeDruckDialog", german, dtBoolean).method().args({dtReal, dtReal}, -2, 0).help("[Breite:real, Höhe:real]"),
    member(printChart, "printChart", english, dtBoolean).method().args({dtReal, dtReal, dtInteger}, -3, 0).help("[Width:real, Height:real, Orientation:integer]"),
    member(printChart, "druckeDiagramm", german, dtBoolean).method().args({dtReal, dtReal, dtInteger}, -3, 0).help("[Breite:real, Höhe:real, Ausrichtung:integer]"),
    member(title, "Title", english, dtString).writable(),
    member(title, "Überschrift", german, dtString).writable(),
    member(subtitle, "Subtitle", english, dtString).writable(),
    member(subtitle, "Untertitel", german, dtString).writable(),
    member(labelFont, "LabelFont", english, dtString).writable(),
    member(labelFont, "SchriftAchsen", german, dtString).writable(),
    member(titleFont, "TitleFont", english, dtString).writable(),
    member(titleFont, "SchriftÜberschrift", german, dtString).writable(),
    member(subtitleFont, "SubtitleFont", english, dtString).writable(),
    member(subtitleFont, "SchriftUntertitel", german, dtString).writable(),
    member(tableFont, "TableFont", english, dtString).writable(),
    member(tableFont, "SchriftTabelle", german, dtString).writable(),
    member(nullValue, "NullValue", english, dtReal).writable(),
    member(nullValue, "UngültigerWert", german, dtReal).writable(),
    member(gapWhenNull, "GapWhenNull", english, dtBoolean).writable(),
    member(gapWhenNull, "LückeWennUngültig", german, dtBoolean).writable(),
    member(useMetricPrefix, "UseMetricPrefix", english, dtBoolean).writable(),
    member(useMetricPrefix, "BenutzeEinheitenpräfix", german, dtBoolean).writable(),
    member(resetValues, "resetValues", english, dtVoid).method(),
    member(resetValues, "setzeWerteZurück", german, dtVoid).method(),
    member(addObject, "addObject", english, dtBoolean).args({dtObject}, 1),
    member(addObject, "fügeObjektHinzu", german, dtBoolean).args({dtObject}, 1),
    member(getHTMLCode, "getHTMLCode", english, dtString).method().args({dtAny, dtAny, dtAny, dtAny}, -4, 0).help("[OptionalCaption:any, Width:integer, Height:any, inMM:boolean]"),
    member(getHTMLCode, "holeHTMLCode", german, dtString).method().args({dtAny, dtAny, dtAny, dtAny}, -4, 0).help("[OptionaleBeschriftung:any, Breite:integer, Höhe:any, inMM:boolean]"),
    member(colorMap, "ColorMap", unlisted, dtList).writable(),
    member(colorMap, "FarbTabelle", unlisted, dtList).writable(),
    member(setLabelFont, "setLabelFont", english, dtVoid).args({dtInteger, dtBoolean, dtBoolean, dtInteger}, 4),
    member(setLabelFont, "setzeSchriftAchsen", outdated, dtVoid).args({dtInteger, dtBoolean, dtBoolean, dtInteger}, 4),
    member(setTitleFont, "setTitleFont", english, dtVoid).args({dtInteger, dtBoolean, dtBoolean, dtInteger}, 4),
    member(setTitleFont, "setzeSchriftÜberschrift", outdated, dtVoid).args({dtInteger, dtBoolean, dtBoolean, dtInteger}, 4),
    member(setSubtitleFont, "setSubtitleFont", english, dtVoid).args({dtInteger, dtBoolean, dtBoolean}, 3),
    member(setSubtitleFont, "setzeSchriftUntertitel", outdated, dtVoid).args({dtInteger, dtBoolean, dtBoolean}, 3),
    member(setTableFont, "setTableFont", english, dtVoid).args({dtInteger, dtInteger}, 2),
    member(setTableFont, "setzeSchriftTabelle", outdated, dtVoid).args({dtInteger, dtInteger}, 2),
    member(title, "Ueberschrift", outdated, dtString).writable(),
    member(inputChannels, "Eingangskanaele", outdated, dtTable).writable(),
    member(useInputChannels, "benutzeEingangskanaele", outdated, dtBoolean).writable(),
    member(sampler, "Sampler", outdated, dtBoolean).writable(),
    member(chartType, "graphicsMode", outdated, dtString).writable(),
    member(chartType, "Grafikmodus", outdated, dtString).writable(),
    member(columnwise, "columnwise", outdated, dtBoolean).writable(),
    member(columnwise, "Spaltenorientiert", outdated, dtBoolean).writable(),
    member(scaling, "scaling", outdated, dtString).writable(),
    member(scaling, "Skalierung", outdated, dtString).writable(),
    member(markers, "markers", outdated, dtBoolean).writable(),
    member(markers, "Markierungen", outdated, dtBoolean).writable(),
    member(annotations, "gridlines", outdated, dtTable).writable(),
    member(annotations, "Gitterlinien", outdated, dtTable).writable(),
    endOfRows(NwChart::members),
};
// clang-format on

// The chart's enumerations: English and German names and the value, in row order.
using EnumRow = EnumTable::Row;
// The assignments below take a result of 0 from the enumeration table as "nothing chosen" and
// leave the setting alone. No row in this or the following tables may therefore carry the value 0.
constexpr EnumRow categoryRows[] = {{"Chart", "Diagramm", NwChart::chart},
                                    {"Histogram", "Histogramm", NwChart::histogram},
                                    {"Plotter", "Plotter", NwChart::plotter},
                                    {"XY Chart", "XY-Diagramm", NwChart::xyChart}};
// These values lie one above the stored sampleMode_, which keeps 0 free for "nothing chosen".
// "Watch" is 1 here and is stored as 0, "Every Event" is 3 and is stored as 2. Reading, writing
// and sampleModeName each apply this offset.
constexpr EnumRow modeRows[] = {
    {"Watch", "Beobachten", 1}, {"Sample", "Abtasten", 2}, {"Every Event", "Jedes Ereignis", 3}};
// The value is kept inside displayFlags_, shifted left by 8 under graphOrTableMask: "Table" with
// its 2 becomes 0x200. The shift in accessSetting and this numbering belong together.
constexpr EnumRow graphTableRows[] = {
    {"Graph", "Grafik", 1}, {"Table", "Tabelle", 2}, {"Graph and Table", "Grafik und Tabelle", 3}};
// The numbers are the codes kept in chartType_ and have no relation to the row order, so rows can
// be moved but not renumbered. Which of them suit a chart depends on its category and is decided
// by offersChartType.
constexpr EnumRow chartTypeRows[] = {
    {"Bar", "Balken", 2},
    {"Stacked Bar", "Balken gestapelt", 1},
    {"Percentage Bar", "Balken prozentual", 13},
    {"Horizontal Bar", "Horizontale Balken", 20},
    {"Horizontal Stacked Bar", "Horizontale Balken gestapelt", 21},
    {"Horizontal Percentage Bar", "Horizontale Balken prozentual", 22},
    {"Area", "Fläche", 10},
    {"Stacked Area", "Fläche gestapelt", 11},
    {"Percentage Area", "Fläche prozentual", 12},
    {"Line", "Linie", 4},
    {"Step", "Stufen", 14},
    {"Spline", "Spline", 19},
    {"Line and Points", "Linie und Punkte", 15},
    {"Points", "Punkte", 16},
    {"Bubble", "Blasen", 17},
    {"High-Low", "Hoch-Tief", 18},
    {"Scatter", "Streuung", 8},
    {"Pie", "Torte", 5},
    {"3D Bar", "3D-Balken", 3},
    {"3D Surface", "3D-Fläche", 23},
    {"3D Surface and Bars", "3D-Fläche und Balken", 24}};
// Names of older versions, accepted after the current ones.
constexpr EnumRow olderChartTypeRows[] = {{"bar chart", "bar chart", 2},
                                          {"3d bar chart", "balken 3d", 2},
                                          {"cumulative bar chart", "balken kumuliert", 1},
                                          {"points", "points", 16},
                                          {"area chart", "area chart", 10},
                                          {"cumulative area chart", "flächen kumuliert", 11},
                                          {"pie chart", "pie chart", 5},
                                          {"line graph", "line graph", 4},
                                          {"arrows", "pfeile", 4},
                                          {"lines", "linien", 4}};
// Legend codes 2 to 5 stand beside the graph, 6 to 9 inside it, 10 right in reversed order.
constexpr EnumRow legendLocationRows[] = {{"None", "Keine", 1},
                                          {"Right", "Rechts", 2},
                                          {"Right Inside", "Rechts innen", 6},
                                          {"Right Reversed", "Rechts umgekehrt", 10},
                                          {"Left", "Links", 3},
                                          {"Left Inside", "Links innen", 7},
                                          {"Top", "Oben", 4},
                                          {"Top Inside", "Oben innen", 8},
                                          {"Bottom", "Unten", 5},
                                          {"Bottom Inside", "Unten innen", 9}};
// The code goes into displayFlags_ shifted left by 4, next to the legend code in the lowest bits.
// "Gradient" with its 4 is therefore stored as 0x40.
constexpr EnumRow effectRows[] = {{"None", "Keiner", 1},
                                  {"Shadow", "Schatten", 2},
                                  {"Deep Shadow", "Tiefer Schatten", 3},
                                  {"Gradient", "Verlauf", 4},
                                  {"Flat", "Flach", 5}};

// The members whose next name is one of their own: the enumerations' and the fonts' members.
constexpr bool answersNextName(std::int32_t id) {
    // For these members a name may follow, as in LabelFont.Size, and it belongs to the value and
    // not to the chart. accessMember then skips its own argument check, and memberPathReach
    // reports that the next name is used up too. A member added here needs a branch in
    // accessSetting that handles request.rest.
    switch (id) {
    case category:
    case chartType:
    case legendLocation:
    case effect:
    case graphTable:
    case mode:
    case labelFont:
    case titleFont:
    case subtitleFont:
    case tableFont:
        return true;
    default:
        return false;
    }
}

} // namespace NwChartMember

// constinit has the table initialised at compile time, so it can be used while other static
// objects are still being constructed. The rows end with a reference back to this table, which is
// why the two name each other.
constinit MemberTable NwChart::members("NwChart", NwChartMember::rows, nonStationHiddenNames);
std::int32_t NwChart::classNumber = 0;

// The list of NwIcon is built first and handed over, so the result holds the inherited members
// together with the chart's own visible ones.
std::unique_ptr<MemberList> NwChart::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The base class's lookup is passed as a callable, so it runs only if the table asks for it, and
// the chart's own rows can take precedence over inherited names. memberId and canAddUserAttribute
// work the same way.
int NwChart::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwChart::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwChart::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The return value says whether the name was handled, not whether the access succeeded. Errors are
// placed in the request's result and still return true; false means that nobody here knows the
// member.
bool NwChart::accessMember(MemberAccess& request) {
    namespace M = NwChartMember;
    const MemberRow* row = members.find(request.name);
    // Names without a row in the chart's table belong to the base class, which gets the request
    // unchanged.
    if (!row)
        return NwIcon::accessMember(request);
    // The member of an enumeration or a font behind the name checks its own arguments; the
    // data table checks what it is given itself, once its path is its own.
    const bool checksItself = (request.rest && M::answersNextName(row->id)) ||
                              (row->id == M::dataTable && request.mode == MemberAccess::assignment);
    // A request that fails the check ends here with true, because it has been dealt with and must
    // not be tried again as an unknown name. Requests that check themselves go on, since the row
    // describes the chart's member and not the name that follows it.
    if (!checksItself && !MemberDescriptor::checkArguments(*row, request))
        return true;
    return accessOwnMember(row->id, request);
}

namespace {

// A value that is no boolean counts as true when its number differs from 0. The comparison is made
// on the double, so 0.5 is true, while converting it to an integer first would make it false.
bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.numericValue() != 0;
}

// Integers are taken directly; other kinds go through their number and lose the fraction toward
// zero, so 2.9 gives 2 and -2.9 gives -2.
std::int32_t integerOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger
               ? value.getInteger()
               : static_cast<std::int32_t>(value.numericValue());
}

// The size step of a size counted from 1, wrapping as the old font methods do.
std::uint8_t sizeStepOf(std::int32_t size) {
    // The result is 0 to 7 and fits the three low bits of a font's style. Size 1 gives 0 and 8
    // gives 7; 9 wraps to 0. Adding 8 before the second modulo deals with C++ remainders being
    // negative: size 0 gives -1, then 7, and stays 7.
    return static_cast<std::uint8_t>(((size - 1) % 8 + 8) % 8);
}

// The old font numbers of the font methods, by number modulo 8, as indexes of the font list.
constexpr std::uint8_t oldFontIndexes[8] = {10, 0, 3, 4, 5, 7, 8, 9};

// A value without a row gives an empty text and not a null pointer, so callers can use the answer
// as a string without a test.
const char* enumName(std::span<const EnumTable::Row> rows, std::uint8_t value) {
    const char* name = EnumTable(rows).nameOf(value);
    return name ? name : "";
}

// What the chart's state offers: plotter and histogram need input channels, the XY chart the
// data table; chart types and effects fit the category.
bool offersCategory(const void* holder, std::int32_t value) {
    // The enumeration table passes its holder without a type. The cast is right because
    // accessSetting creates these tables with the chart itself as the holder; the two functions
    // below rely on the same.
    const bool channelsUsed =
        (static_cast<const NwChart*>(holder)->displayFlags() & NwChart::useInputChannels) != 0;
    // The plain chart is offered in either state. For the XY chart the comparison is true only
    // without channels, since true != false; for plotter and histogram the left side is false, so
    // it is true only with channels.
    return value == NwChart::chart || (value == NwChart::xyChart) != channelsUsed;
}

bool offersChartType(const void* holder, std::int32_t value) {
    return NwChart::showsChartType(static_cast<const NwChart*>(holder)->category(),
                                   static_cast<std::uint8_t>(value));
}

// An effect depends on both the category and the chart type, so the answer for the same effect can
// change when either of them is set.
bool offersEffectOf(const void* holder, std::int32_t value) {
    const auto* chart = static_cast<const NwChart*>(holder);
    return NwChart::offersEffect(chart->category(), chart->chartType(),
                                 static_cast<std::uint8_t>(value));
}

// What reading ColorMap answers: one table of integers that all charts share and nothing
// fills; it lives as long as the process.
Table& sharedColorMap() {
    // The initialiser of a local static runs once, at the first read, even with several threads.
    // The pointer is never deleted, so tables handed out earlier stay valid during shutdown. The
    // holder added here stands for this function and is not given back.
    static Table* const table = [] {
        auto* made = new Table(nullptr, List::copyMode);
        made->setColumnDataType(1, ldtInteger);
        made->addHolder();
        return made;
    }();
    return *table;
}

// A side of the old scaling text: "*" for automatic, else a number.
double scalingSide(std::string_view text, double automatic, bool& isAutomatic) {
    // Blanks in front are skipped so that a side such as " *" is still seen as automatic. The
    // number is parsed from a copy, because strtod needs a terminated string and the view may end
    // in the middle of the text. Text that is no number gives 0.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    isAutomatic = text.starts_with('*');
    return isAutomatic ? automatic : std::strtod(std::string(text).c_str(), nullptr);
}

} // namespace

const char* NwChart::categoryName(std::uint8_t category) {
    return enumName(NwChartMember::categoryRows, category);
}

const char* NwChart::graphOrTableName(std::uint8_t choice) {
    return enumName(NwChartMember::graphTableRows, choice);
}

const char* NwChart::sampleModeName(std::uint8_t mode) {
    // Adds the offset between the stored mode and the row values: a stored 1 looks up 2 and gives
    // "Sample".
    return enumName(NwChartMember::modeRows, static_cast<std::uint8_t>(mode + 1));
}

bool NwChart::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case M::active:
        // Whether the chart is active is not stored. Reading asks whether the window exists, and
        // writing opens or closes it.
        if (!write) {
            result.setBoolean(hasWindow());
            return true;
        }
        if (booleanOf(*request.assigned))
            openChartWindow();
        else
            closeChartWindow();
        // Comes after the window has been opened or closed, so that scheduling sees the new state.
        scheduleSampling();
        return true;
    case M::update:
        // A plotter that collects data takes one more sample before the redraw is queued, so the
        // picture drawn next already contains it. Other categories are only redrawn.
        if (category_ == plotter && collectData_)
            samplePlotter();
        // The answer tells the method whether there is an open window. Without one nothing is
        // marked or queued, and the call returns false.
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
        // With a name that already ends in ".png" the file becomes "plot.png.png". A missing text
        // leaves just the extension.
        const std::u16string path = BaseDLL::toUnicodeString(name ? name : "") + u".png";
        result.setBoolean(
            copyChartToFile(path, static_cast<std::int32_t>(request.arguments[1]->numericValue()),
                            static_cast<std::int32_t>(request.arguments[2]->numericValue())));
        return true;
    }
    case M::setRGB:
    case M::getRValue:
    case M::getGValue:
    case M::getBValue:
        accessColor(id, request);
        return true;
    case M::setLineStyle:
        setLineStyleByName(request);
        return true;
    case M::getLineStyle:
        getLineStyleNames(request);
        return true;
    case M::copyBitmapToIcon:
        copyBitmapToIcon(request);
        return true;
    case M::addObject:
        result.setBoolean(addObjectByMethod(*request.arguments[0]));
        return true;
    case M::getHTMLCode:
        htmlCode(request);
        return true;
    case M::setWindowPosition: {
        // The window is closed before its rectangle changes and opened again afterwards, so that
        // it is created with the new values. Whether it was open must be remembered first, as
        // closing it destroys that information.
        const bool wasOpen = hasWindow();
        closeChartWindow();
        // Coordinates are held to 16 bits, and a negative one becomes 0, so that the window does
        // not start left of or above the origin: -20 gives 0.
        const auto coordinate = [&](std::int32_t argument) {
            const auto value = static_cast<std::int16_t>(integerOf(*request.arguments[argument]));
            return value < 0 ? 0 : value;
        };
        windowRect_.x = coordinate(0);
        windowRect_.y = coordinate(1);
        // Width and height are at least 30, so a call with 10 by 400 gives 30 by 400.
        windowRect_.width = std::max(integerOf(*request.arguments[2]), 30);
        windowRect_.height = std::max(integerOf(*request.arguments[3]), 30);
        // A chart whose window was closed stays closed; the new rectangle then applies the next
        // time it is opened.
        if (wasOpen)
            openChartWindow();
        result.setBoolean(true);
        return true;
    }
    case M::setLabelFont:
    case M::setTitleFont:
    case M::setSubtitleFont: {
        // Position in fonts_ and in fontOwnBits: 0 for the labels, 1 for the title, 2 for the
        // subtitle. The table font has position 3 and its own branch below, because its method
        // takes different arguments.
        const std::int32_t font = id == M::setLabelFont ? 0 : id == M::setTitleFont ? 1 : 2;
        const std::int32_t number = integerOf(*request.arguments[0]);
        const bool italic = booleanOf(*request.arguments[1]);
        const bool bold = booleanOf(*request.arguments[2]);
        // setSubtitleFont has three arguments and no size, so its step is fixed at 5, which is
        // size 6. The test also keeps the fourth argument from being read when it was not given.
        const std::uint8_t step =
            id == M::setSubtitleFont ? 5 : sizeStepOf(integerOf(*request.arguments[3]));
        // The style byte holds the size step in bits 0 to 2, bold in bit 3 and italic in bit 4;
        // the shifts bind tighter than the ORs. Font number 2, italic, not bold, size 4 gives
        // index 3 and style 3 | 16 = 0x13. The double modulo also accepts negative numbers: -1
        // becomes 7 and picks index 9.
        fonts_[font] = {oldFontIndexes[((number % 8) + 8) % 8],
                        static_cast<std::uint8_t>(step | bold << 3 | italic << 4)};
        ownFlags_ |= fontOwnBits[font];
        result.setVoid();
        changedBySetting();
        return true;
    }
    case M::setTableFont: {
        const std::int32_t number = integerOf(*request.arguments[0]);
        // Here the number counts from 1 straight into the font list and not through
        // oldFontIndexes. Numbers outside the list choose its last font. The style gets the size
        // step alone, so bold and italic are switched off.
        fonts_[3] = {static_cast<std::uint8_t>(
                         number >= 1 && number <= fontNameCount ? number - 1 : fontNameCount - 1),
                     sizeStepOf(integerOf(*request.arguments[1]))};
        ownFlags_ |= ownTableFont;
        result.setVoid();
        changedBySetting();
        return true;
    }
    case M::copyBitmapToClipboard:
    case M::printChart:
    case M::showPrintDialog:
        result.setBoolean(copyOrPrint(id, request));
        return true;
    case M::putValuesIntoTable:
        // A table, the table an object carries, or a table variable not made yet, which gets
        // its table here.
        if (Table* table = request.arguments[0]->getTableForAccess(request, 0)) {
            putValuesIntoTable(*table);
            result.setVoid();
        } else {
            result.setArgTypeErrorFor(request.name, 1, dtTable);
        }
        return true;
    default:
        break;
    }
    // Ids that the switch does not handle are settings. If accessSetting does not know the id or
    // the name behind it either, false goes back to the caller as an unknown member.
    if (!accessSetting(id, request))
        return false;
    // Reads must not get here, since passing the settings on redraws charts. Settings written
    // through accessSetting therefore need no notification of their own, unlike the methods above
    // that change fonts.
    if (write)
        changedBySetting();
    return true;
}

bool NwChart::copyOrPrint(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    // Arguments left out by the caller take the fallback, so the optional ones can be asked for
    // without a separate count test.
    const auto number = [&](std::int32_t argument, double fallback) {
        return request.argumentCount > argument ? request.arguments[argument]->numericValue()
                                                : fallback;
    };
    // A size counts only when both numbers are given; with a single argument the window's own
    // width and height are used.
    const bool sized = request.argumentCount >= 2;
    if (id == M::showPrintDialog) {
        // The dialog needs a real window. One is opened if necessary, but a chart displayed in the
        // frame is not given a window for this, and the method returns false.
        if (!hasWindow()) {
            if (displayInFrame_)
                return false;
            openChartWindow();
        }
        if (ChartWindowCalls* calls = windowCalls())
            calls->showPrinterDialog(sized ? number(0, 0) : windowRect_.width,
                                     sized ? number(1, 0) : windowRect_.height);
        return true;
    }
    // This must be matched by endOffscreenCopy below, so nothing in between may return early. If
    // no window calls are available afterwards, the copy or print is left out and the method still
    // returns true.
    beginOffscreenCopy(nullptr);
    if (ChartWindowCalls* calls = windowCalls()) {
        // Without two arguments the clipboard copy passes 0 by 0, whereas printing falls back to
        // the window's size. An orientation that was not given is passed as 0.
        if (id == M::copyBitmapToClipboard)
            calls->copyToClipboard(request.argumentCount == 2 ? static_cast<int>(number(0, 0)) : 0,
                                   request.argumentCount == 2 ? static_cast<int>(number(1, 0)) : 0);
        else
            calls->print(sized ? number(0, 0) : windowRect_.width,
                         sized ? number(1, 0) : windowRect_.height, static_cast<int>(number(2, 0)));
    }
    endOffscreenCopy();
    return true;
}

// Callers store the new value and its ownership bit first, since the stored state is what gets
// passed on.
void NwChart::changedBySetting() {
    // Passing the settings on redraws this chart with all its properties.
    propagateToDerivatives();
}

// Copy on write: the table is held by a shared pointer and may belong to other charts too. The
// first change makes a private copy with the same colours, or an empty table if there was none,
// and marks it as own. Later calls do nothing, so it can be called before each change. Changing
// the table without this call would recolour every chart that shares it.
void NwChart::makeColorTableOwn() {
    if (!(ownFlags_ & ownColorTable) || !colorTable_) {
        colorTable_ = colorTable_ ? std::make_shared<ChartColorTable>(*colorTable_)
                                  : std::make_shared<ChartColorTable>();
        ownFlags_ |= ownColorTable;
    }
}

void NwChart::accessColor(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    TransientObject& result = *request.result;
    const std::int32_t number = integerOf(*request.arguments[0]);
    // Colour numbers -3 to 0 name the special colours, 1 to n the series' colours.
    const auto position = [](std::int32_t colour) { return colour + 3; };
    // Number -3 has position 0 among the special colours and 0 has position 3. From 1 on the
    // number names a series, whose index is the number less 1.
    if (id != M::setRGB) {
        const std::int32_t n = colorTable_ ? colorTable_->seriesCount() : 0;
        // Reading does not extend the table, so series numbers beyond those present are refused
        // here, while setRGB adds them.
        if (number < -3 || number > n) {
            result.setOutOfRangeError();
            return;
        }
        const std::uint32_t colour = position(number) < ChartColorTable::specialCount
                                         ? colorTable_->special(position(number))
                                         : colorTable_->color(number - 1);
        // Red lies in the lowest byte, then green, then blue. For 0x00FF8040 the answers are 64
        // for red, 128 for green and 255 for blue.
        const int shift = id == M::getRValue ? 0 : id == M::getGValue ? 8 : 16;
        result.setInteger(static_cast<std::int32_t>((colour >> shift) & 0xFF));
        return;
    }
    makeColorTableOwn();
    // The upper limit bounds how far one call can enlarge the table, as the resize below creates
    // all series up to the number given.
    if (number < -3 || number > 5000) {
        result.setArgOutOfRangeError(1);
        return;
    }
    std::uint32_t rgb[3];
    for (std::int32_t i = 0; i < 3; ++i) {
        // The cast to unsigned lets one comparison catch both ends: -1 becomes 4294967295 and is
        // refused like 256. The error names the argument counted from 1, and red is the second
        // one, hence i + 2.
        rgb[i] = static_cast<std::uint32_t>(integerOf(*request.arguments[i + 1]));
        if (rgb[i] > 255) {
            result.setArgOutOfRangeError(i + 2);
            return;
        }
    }
    // The table grows until number - 1 is a valid index. Special colours have numbers up to 0 and
    // never cause this.
    if (number > colorTable_->seriesCount())
        colorTable_->resize(number);
    // Opacity sits in the top byte. When the argument is left out, that byte is taken from the
    // first special colour, so the new colour is as opaque as that one and not fully transparent.
    const std::uint32_t opacity = request.argumentCount > 4
                                      ? static_cast<std::uint32_t>(integerOf(*request.arguments[4]))
                                            << 24
                                      : colorTable_->special(0) & 0xFF000000u;
    // For red 255, green 128, blue 0 and opacity 255 this gives 0xFF0080FF.
    const std::uint32_t colour = rgb[0] | rgb[1] << 8 | rgb[2] << 16 | opacity;
    if (position(number) < ChartColorTable::specialCount)
        colorTable_->setSpecial(position(number), colour);
    else
        colorTable_->setColor(number - 1, colour);
    result.setVoid();
    changedBySetting();
}

void NwChart::setLineStyleByName(MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t number = integerOf(*request.arguments[0]);
    // Line styles belong to series, so numbering starts at 1 here; the special colours from -3 to
    // 0 are refused.
    if (number < 1 || number > 5000) {
        result.setArgOutOfRangeError(1);
        return;
    }
    // Gives the position of the text in the list of names, or -1. The comparison is exact,
    // including upper and lower case, and a missing text is compared as an empty one.
    const auto choice = [&](std::int32_t argument, std::span<const std::string_view> names) {
        const char* text = request.arguments[argument]->getString();
        const auto found =
            std::find(names.begin(), names.end(), std::string_view(text ? text : ""));
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    };
    const int style = choice(1, ChartLineStyles::styleNames());
    const int weight = choice(2, ChartLineStyles::weightNames());
    // Stays empty both when no marker was given and when its name is unknown. The argument count
    // tells these two apart below, as only the second is an error.
    std::optional<std::int32_t> marker;
    if (request.argumentCount > 3) {
        const char* name = request.arguments[3]->getString();
        marker = ChartLineStyles::markerCode(name ? name : "");
    }
    // Every argument is checked before the table changes.
    const std::int32_t refused = style < 0                                ? 2
                                 : weight < 0                             ? 3
                                 : (request.argumentCount > 3 && !marker) ? 4
                                                                          : 0;
    // The number of the first bad argument is reported, counted from 1, with style before weight
    // and weight before marker. Nothing has been copied or resized yet, so a refused call leaves a
    // shared table shared.
    if (refused) {
        result.setArgOutOfRangeError(refused);
        return;
    }
    makeColorTableOwn();
    if (number > colorTable_->seriesCount())
        colorTable_->resize(number);
    colorTable_->setLineStyle(number - 1, ChartLineStyles::lineCode(style, weight));
    // Without the optional argument the series keeps the marker it had.
    if (marker)
        colorTable_->setMarker(number - 1, *marker);
    result.setVoid();
    changedBySetting();
}

void NwChart::getLineStyleNames(MemberAccess& request) const {
    TransientObject& result = *request.result;
    const std::int32_t number = integerOf(*request.arguments[0]);
    // The limit is the number of series present and not 5000, because a read must not enlarge the
    // table.
    if (!colorTable_ || number < 1 || number > colorTable_->seriesCount()) {
        result.setArgOutOfRangeError(1);
        return;
    }
    // All three receivers are tested before the first is written, so a wrong third argument does
    // not leave the others already changed.
    for (std::int32_t i = 1; i < 4; ++i)
        if (!request.arguments[i]->isVariable()) {
            result.setErrorId(expectingVariableMessage);
            return;
        }
    // The name is copied into a string because a view need not end with a zero byte, which the
    // call below requires.
    const std::string marker(ChartLineStyles::markerName(colorTable_->marker(number - 1)));
    request.arguments[3]->writeStringResult(marker.c_str());
    // A code that no style and weight give leaves both as they were.
    if (const std::optional<int> choice =
            ChartLineStyles::choiceOf(colorTable_->lineStyle(number - 1))) {
        // The choice packs both positions into one number: the remainder by styleCount is the
        // style, the quotient is the weight.
        const std::string style(
            ChartLineStyles::styleNames()[*choice % ChartLineStyles::styleCount]);
        const std::string weight(
            ChartLineStyles::weightNames()[*choice / ChartLineStyles::styleCount]);
        request.arguments[1]->writeStringResult(style.c_str());
        request.arguments[2]->writeStringResult(weight.c_str());
    }
    result.setVoid();
}

void NwChart::copyBitmapToIcon(MemberAccess& request) {
    TransientObject& result = *request.result;
    NwObj* target = request.arguments[0]->getObjectIfObject();
    // The test is what makes the static_cast below valid. A null argument and an object of another
    // kind get the same error.
    if (!target || !target->isKindOf(NwIcon::Class())) {
        result.setErrorIdString(onlyEditableIconsMessage,
                                request.name ? request.name->getText() : "");
        return;
    }
    auto& destination = static_cast<NwIcon&>(*target);
    const TransientObject& chosen = *request.arguments[1];
    const char* name = chosen.getString();
    std::int32_t number = -1;
    // A text chooses the icon by name, and the name is interned first because the lookup takes a
    // table entry. A name the icon table does not have leads to a new icon with that name further
    // down.
    if (name) {
        ZYQ_TableString interned(name);
        number = destination.icons().indexOfName(interned.getEntry());
    } else if (chosen.getKind() == TransientObject::kindInteger) {
        number = chosen.getInteger();
    } else if (chosen.getKind() == TransientObject::kindReal && chosen.getNumber() >= INT32_MIN &&
               chosen.getNumber() <= INT32_MAX) {
        // The range test before this line keeps the conversion defined; 3.7 chooses icon 3. A real
        // outside that range falls through to the type error.
        number = static_cast<std::int32_t>(chosen.getNumber());
    } else {
        result.setArgEitherTypeError(request.name, 2, dtInteger, dtString);
        return;
    }
    constexpr std::int32_t smallestSide = 32;
    constexpr std::int32_t largestSide = 2000;
    IChartWindows::Rect wanted{0, 0, 0, 0};
    // The size counts only if both width and height are given. Each side is limited on its own, so
    // 10 by 5000 becomes 32 by 2000. Otherwise the rectangle stays empty, and the size comes from
    // the chart.
    if (request.argumentCount == 4) {
        wanted.width = std::clamp(integerOf(*request.arguments[2]), smallestSide, largestSide);
        wanted.height = std::clamp(integerOf(*request.arguments[3]), smallestSide, largestSide);
    }
    IChartWindows::Rect picture = beginOffscreenCopy(&wanted);
    // Without the chart server the icon still gets its blank picture of the size asked for.
    if (picture.width <= 0 || picture.height <= 0)
        picture = request.argumentCount == 4
                      ? wanted
                      : IChartWindows::Rect{0, 0, std::max(windowRect_.width - 6, 1),
                                            std::max(windowRect_.height - 22, 1)};
    // The chart's own size is any that a method or a file gave its window.
    picture.width = std::min(picture.width, largestSide);
    picture.height = std::min(picture.height, largestSide);
    ChartWindowCalls* calls = windowCalls();
    // The picture has to be fetched before endOffscreenCopy, while the offscreen copy still
    // exists. Without window calls the data stays empty, and decoding it fails below.
    const std::vector<unsigned char> png =
        calls ? calls->getPng(picture.width, picture.height) : std::vector<unsigned char>();
    endOffscreenCopy();

    // A reused icon keeps its animation structures; only its picture and name change.
    const bool reused = number >= 0 && number < destination.icons().count();
    // Works on a copy, or on a new icon when the number fits none. Nothing reaches the destination
    // until storeIcon or addIcon, so the changes below are made in one step.
    IconTable::Icon icon = reused ? destination.icons().at(number) : IconTable::Icon();
    // An icon chosen by number is given a newly made unique name, even when it is reused; one
    // chosen by name keeps that name.
    const std::string iconName = name ? std::string(name) : IconTable::uniqueIconName(destination);
    icon.name.assign(iconName.c_str());
    // Points and the reference point beyond a smaller picture move into it.
    if (reused)
        icon.resize(picture.width, picture.height);
    // The bitmap is made opaque and white before decoding. If there is no picture data or it
    // cannot be decoded, this blank picture is what the icon gets.
    std::shared_ptr<IconBitmap> bitmap = IconBitmap::create(picture.width, picture.height);
    bitmap->setTransparent(false);
    bitmap->fill(0xFFFFFF);
    ImageFile::Picture decoded;
    if (ImageFile::decode(png, decoded))
        bitmap->fromHandle(decoded);
    icon.setBitmap(std::move(bitmap));
    if (reused) {
        destination.storeIcon(number, icon);
    } else {
        destination.addIcon(icon);
        // A new icon is appended, so its number is the last one. The method returns this number,
        // which may differ from the one passed in: 50 for an object with three icons gives 3.
        number = destination.icons().count() - 1;
    }
    result.setInteger(number);
}

void NwChart::htmlCode(MemberAccess& request) {
    TransientObject& result = *request.result;
    // Without arguments the array may be null, so the count is set to 0 and the lambda below is
    // not called.
    const std::int32_t count = request.arguments ? request.argumentCount : 0;
    const auto argument = [&](std::int32_t index) -> const TransientObject& {
        return *request.arguments[index];
    };
    // The forms by count: caption; width, height; width, height, inMM or caption, width,
    // height; caption, width, height, inMM.
    const bool captioned = count == 1 || count == 4 ||
                           (count == 3 && argument(2).getKind() != TransientObject::kindBoolean);
    // With three arguments the last one decides the form. ("Sales", 400, 300) has a caption and
    // its sizes start at index 1; (400, 300, true) ends in a boolean, so there is no caption and
    // the sizes start at 0.
    const std::int32_t firstSize = captioned ? 1 : 0;
    const bool sized = count >= 2;
    const bool withUnitFlag = count == 4 || (count == 3 && !captioned);
    // Checks the two sizes wherever the form has placed them. The error position is counted from
    // 1, so a wrong width after a caption is reported as argument 2.
    for (std::int32_t i = firstSize; sized && i < firstSize + 2; ++i)
        if (!TransientObject::isPlainNumberKind(argument(i).getKind())) {
            result.setArgTypeError(request.name ? request.name->getText() : "", i + 1, "integer");
            return;
        }
    // With four arguments the last must be the unit flag. With three and no caption it is known to
    // be a boolean already, so the test cannot fail there.
    if (withUnitFlag && argument(count - 1).getKind() != TransientObject::kindBoolean) {
        result.setArgTypeError(request.name ? request.name->getText() : "", count, "boolean");
        return;
    }
    std::string caption;
    if (captioned) {
        argument(0).printOn(caption);
        // At most 120 bytes, not cutting a character in two.
        std::size_t end = std::min<std::size_t>(caption.size(), 120);
        // UTF-8 continuation bytes have the form 10xxxxxx. If the byte after the cut is one, the
        // cut lies inside a character and moves back to its start: a two-byte character at bytes
        // 119 and 120 is dropped whole, leaving 119 bytes. A shorter caption does not enter the
        // loop.
        while (end > 0 && end < caption.size() && (caption[end] & 0xC0) == 0x80)
            --end;
        caption.resize(end);
    }
    IChartWindows::Rect size{0, 0, 0, 0};
    if (sized) {
        size.width = integerOf(argument(firstSize));
        size.height = integerOf(argument(firstSize + 1));
    }
    const bool inMillimetres = withUnitFlag && argument(count - 1).getBoolean();
    // A null pointer stands for no caption at all, as opposed to an empty one. A size of 0 by 0
    // means that none was given.
    result.setString(htmlFigure(captioned ? &caption : nullptr, size, inMillimetres).c_str());
}

bool NwChart::addObjectByMethod(const TransientObject& argument) {
    // An argument that is no object gives null, and the method then answers false without trying
    // to add it.
    NwObj* object = argument.getObjectIfObject();
    const bool added = object && addDroppedObjects(*object, false, 0);
    // Channels and picture are brought up to date even if nothing was added. The rebuild comes
    // before the test below, which looks at the channel table.
    rebuildChannels(false);
    refreshChart();
    // A chart of input channels samples once its channels fill one column.
    if (!(displayFlags_ & useInputChannels) ||
        (inputChannels_ && inputChannels_->lastUsedColumn() == 1))
        scheduleSampling();
    return added;
}

bool NwChart::accessSetting(std::int32_t id, MemberAccess& request) {
    namespace M = NwChartMember;
    TransientObject& result = *request.result;
    // The assigned value may be used only under write; the lambdas and branches below answer reads
    // first and return before they touch it.
    const bool write = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    // Reads or writes one bit of displayFlags_. The ownership bit may be in either of two words,
    // so callers pass 0 for the word that does not apply; several settings share one bit and
    // become own together.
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
    // Texts are kept as UTF-16 and converted from the assigned string. A missing string empties
    // the field, and the setting still becomes own.
    const auto text = [&](std::u16string& field, std::uint32_t own) {
        if (!write) {
            result.setStringW(field.c_str());
            request.ownership = (ownFlags_ & own) ? 1 : 0;
            return;
        }
        field = BaseDLL::toUnicodeString(value->getString() ? value->getString() : "");
        ownFlags_ |= own;
    };
    // An enumeration's read: its name, a member of its value, or, asked for the attribute
    // itself with no member named behind it, a reference to it.
    const auto enumeration = [&](const EnumTable& table, std::int32_t current, std::uint32_t own) {
        request.ownership = (ownFlags_ & own) ? 1 : 0;
        if (request.mode == MemberAccess::reference && !request.rest) {
            result.setObjectAttribute(this, request.name);
            return true;
        }
        return table.accessAttribute(current, request);
    };
    // Interval start, count and width are set together by setHistogramClasses, so changing one
    // passes the other two as they are. They also share their ownership bit with the X scale. A
    // width of 0 or less becomes 1.0, since intervals need a positive width: StepSize := 0 reads
    // back as 1.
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
        const double width = member == M::stepSize ? number : classWidth_;
        setHistogramClasses(member == M::firstInterval ? saturatedInt32(number) : firstInterval_,
                            member == M::numIntervals ? saturatedInt32(number) : numIntervals_,
                            width > 0 ? width : 1.0);
        // The classes have changed, so the channels built from them are out of date.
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
    case M::columnwise: {
        // The old name meant data in rows for a chart of the table and in columns otherwise.
        const bool same = ((displayFlags_ & useInputChannels) != 0) == (category_ == xyChart);
        if (!write) {
            result.setBoolean(((displayFlags_ & dataInColumns) != 0) == same);
            request.ownership = (ownFlags_ & ownDataInColumns) ? 1 : 0;
            return true;
        }
        // Writing and reading compare with the same condition, so the two cancel out: a value
        // written reads back unchanged as long as neither the category nor the use of channels has
        // changed in between.
        setDisplayFlag(dataInColumns, booleanOf(*value) == same);
        ownFlags_ |= ownDataInColumns;
        return true;
    }
    case M::dataTable:
        return accessDataTable(request);
    case M::category: {
        // The filter and the chart go along with the names, so the categories offered follow
        // whether input channels are in use at this moment.
        const EnumTable categories(M::categoryRows, offersCategory, this);
        if (!write)
            return enumeration(categories, category_, ownCategory);
        // 0 means that nothing was chosen. The chart is then left as it is, without an ownership
        // bit and without rebuilding.
        const auto chosen = static_cast<std::uint8_t>(categories.assignFromName(request));
        if (!chosen)
            return true;
        // Re-applying statistics ends when the category really changes. The options are marked as
        // own as well, so that the cleared bit counts as this chart's decision.
        if (chosen != category_ && (statisticsOptions_ & reApplyStatisticsBit)) {
            statisticsOptions_ &= ~reApplyStatisticsBit;
            ownFlags2_ |= ownStatistics;
        }
        setCategory(chosen);
        ownFlags_ |= ownCategory;
        // Runs last because the channels are built for the category set above.
        rebuildChannels(true);
        return true;
    }
    case M::mode: {
        const EnumTable modes(M::modeRows);
        if (!write)
            return enumeration(modes, sampleMode_ + 1, ownSampleMode);
        const std::int32_t chosen = modes.assignFromName(request);
        if (!chosen)
            return true;
        // Takes the offset of the mode names off again: "Sample" is 2 in the rows and is stored as
        // 1. Sampling is rescheduled after that, for the new mode.
        sampleMode_ = static_cast<std::uint8_t>(chosen - 1);
        ownFlags_ |= ownSampleMode;
        scheduleSampling();
        return true;
    }
    case M::graphTable: {
        const EnumTable choices(M::graphTableRows);
        if (!write)
            return enumeration(choices,
                               static_cast<std::int32_t>((displayFlags_ & graphOrTableMask) >> 8),
                               ownGraphOrTable);
        const std::int32_t chosen = choices.assignFromName(request);
        if (!chosen)
            return true;
        // The old choice is cleared before the new one is put in; without the mask the bits of
        // both would mix, and 1 followed by 2 would read as 3. The other display flags keep their
        // values.
        displayFlags_ =
            (displayFlags_ & ~graphOrTableMask) | (static_cast<std::uint32_t>(chosen) << 8);
        ownFlags_ |= ownGraphOrTable;
        return true;
    }
    case M::chartType: {
        const EnumTable types(M::chartTypeRows, offersChartType, this);
        if (!write)
            return enumeration(types, chartType_, ownChartType);
        // A name behind the chart type can be read but not assigned to. The other enumerations
        // leave this to assignFromName, which this branch does not use because of the older names.
        if (request.rest) {
            result.setNotAssignableError();
            return true;
        }
        // A leading "xy " in any case is dropped before the search, so "XY Line" is found as
        // "Line".
        std::string_view name = value->getString() ? value->getString() : "";
        if (name.size() >= 3 &&
            equalsIgnoringAsciiCase(std::string(name.substr(0, 3)).c_str(), "xy "))
            name.remove_prefix(3);
        const std::string text(name);
        // Current names are searched first and the older ones only if that fails, so an older name
        // cannot displace a current one. "line graph" is found in the second table and gives 4.
        std::int32_t chosen = types.findByName(text.c_str());
        if (!chosen)
            chosen = EnumTable(M::olderChartTypeRows).findByName(text.c_str());
        if (!chosen) {
            result.setOutOfRangeError();
            return true;
        }
        chartType_ = static_cast<std::uint8_t>(chosen);
        ownFlags_ |= ownChartType;
        return true;
    }
    case M::legendLocation:
    case M::effect: {
        // Both codes live in displayFlags_ and differ only in mask, shift and ownership bit. The
        // legend uses the lowest bits unshifted, so "Left" is stored as 3, while the effect
        // "Shadow" with its 2 is stored as 0x20.
        const bool legendCode = id == M::legendLocation;
        const std::uint32_t mask = legendCode ? legendMask : effectMask;
        const int shift = legendCode ? 0 : 4;
        const std::uint32_t own = legendCode ? ownLegend : ownEffect;
        const EnumTable codes = legendCode ? EnumTable(M::legendLocationRows)
                                           : EnumTable(M::effectRows, offersEffectOf, this);
        if (!write)
            return enumeration(codes, static_cast<std::int32_t>((displayFlags_ & mask) >> shift),
                               own);
        const std::int32_t chosen = codes.assignFromName(request);
        if (!chosen)
            return true;
        displayFlags_ = (displayFlags_ & ~mask) | (static_cast<std::uint32_t>(chosen) << shift);
        ownFlags_ |= own;
        return true;
    }
    case M::displayInFrame:
        if (!write) {
            result.setBoolean(displayInFrame_);
            request.ownership = (ownFlags_ & ownDisplayInFrame) ? 1 : 0;
            return true;
        }
        ownFlags_ |= ownDisplayInFrame;
        // Assigning the value the chart already has does no more than mark it as own; it does not
        // close and reopen the window.
        if (booleanOf(*value) != displayInFrame_) {
            // The frame repaints where the chart was drawn and where it is drawn now.
            invalidateIcon();
            // An open window is destroyed under the old setting and opened again under the new
            // one, so the flag has to change between the two. Clearing frameBitmapSized_ makes the
            // size of the frame's bitmap count as not yet determined.
            const bool wasOpen = hasWindow();
            if (wasOpen)
                destroyChartWindow();
            displayInFrame_ = booleanOf(*value);
            frameBitmapSized_ = false;
            if (wasOpen)
                openChartWindow();
            invalidateIcon();
            // The 3D side is told only if it is installed, the chart is not a class and a graphic
            // is recorded for it. In the other cases the pointer stays null, and nothing is
            // called.
            Vantrix3dAPI* engine = Vantrix3dAPI::installed();
            if (GraphObject* graphic =
                    engine && !isClass() ? GraphObjectRecord::find(this) : nullptr)
                engine->setAutoGraphicActive(graphic, displayInFrame_);
        }
        return true;
    case M::markers:
        // Markers are set per series in the colour table now.
        if (!write)
            result.setBoolean(false);
        // Reads answer false and writes are ignored without an error, so old methods keep running.
        // The value -1 is neither of the two answers other settings give, which are 0 for not own
        // and 1 for own.
        request.ownership = -1;
        return true;
    case M::sampler:
        if (!write) {
            result.setBoolean(sampleMode_ != onChange);
            request.ownership = (ownFlags_ & ownSampleMode) ? 1 : 0;
            return true;
        }
        // This older switch knows two of the three modes. False restores sampling on change and
        // true selects intervals, also when the chart was set to every event before.
        sampleMode_ = booleanOf(*value) ? atIntervals : onChange;
        ownFlags_ |= ownSampleMode;
        scheduleSampling();
        return true;
    case M::scaling: {
        if (!write) {
            char text[64];
            // Fifteen digits keep typical values exact, and two such numbers with signs and
            // exponents take less than 50 characters, so they fit the buffer. An automatic scale
            // appears as "1e+308..-1e+308".
            std::snprintf(text, sizeof text, "%.15g..%.15g", yScaleMin_, yScaleMax_);
            result.setString(text);
            request.ownership = (ownFlags_ & ownYScale) ? 1 : 0;
            return true;
        }
        ownFlags_ |= ownYScale;
        const std::string_view text = value->getString() ? value->getString() : "";
        const std::size_t dots = text.find("..");
        // Text without ".." has no two sides and makes both ends automatic. The pair 1e308 and
        // -1e308, with the minimum above the maximum, stands for that throughout.
        if (dots == std::string_view::npos) {
            yScaleMin_ = 1e308;
            yScaleMax_ = -1e308;
            return true;
        }
        bool minAutomatic = false;
        bool maxAutomatic = false;
        yScaleMin_ = scalingSide(text.substr(0, dots), 1e308, minAutomatic);
        yScaleMax_ = scalingSide(text.substr(dots + 2), -1e308, maxAutomatic);
        // Two fixed sides must be in rising order: "10..5" and "5..5" fall back to automatic. With
        // one side automatic the order is not tested, because the marker value would fail it;
        // "5..*" keeps its minimum of 5.
        if (!minAutomatic && !maxAutomatic && yScaleMax_ <= yScaleMin_) {
            yScaleMin_ = 1e308;
            yScaleMax_ = -1e308;
        }
        return true;
    }
    case M::sizeInFrame: {
        const double metresPerPixel = frameMetresPerPixel();
        if (!write) {
            const double size[2] = {frameWidth_ * metresPerPixel, frameHeight_ * metresPerPixel};
            result.setPoint(size, 2, TransientObject::kindReal);
            request.ownership = (ownFlags2_ & ownFrameSize) ? 1 : 0;
            return true;
        }
        double size[2] = {0, 0};
        // getPoint receives the result as well as the array. If it cannot read two numbers, the
        // size stays unchanged and is not marked as own.
        if (!value->getPoint(size, 2, result))
            return true;
        const auto pixels = [&](double metres) {
            // Sizes come in metres and are kept in whole pixels, rounded by adding one half: 2 m
            // at 0.05 m per pixel is 40.5 and becomes 40. Clamping comes before the cast, because
            // a double outside the 16-bit range must not be converted. Reading gives the rounded
            // size, not the one assigned.
            return static_cast<std::uint16_t>(
                std::clamp(metres / metresPerPixel + 0.5, 0.0, 65535.0));
        };
        frameWidth_ = pixels(size[0]);
        frameHeight_ = pixels(size[1]);
        ownFlags2_ |= ownFrameSize;
        frameBitmapSized_ = false;
        return true;
    }
    case M::rotation:
        if (!write) {
            result.setNumber(TransientObject::kindReal, cameraRotation_);
            request.ownership = (ownFlags_ & ownCamera) ? 1 : 0;
            return true;
        }
        // The step through 64 bits makes negative angles well defined, as converting a negative
        // double straight to an unsigned type is not. -90 is stored, and read back, as 65446.
        cameraRotation_ =
            static_cast<std::uint16_t>(static_cast<std::int64_t>(value->numericValue()));
        ownFlags_ |= ownCamera;
        return true;
    case M::height:
        if (!write) {
            result.setNumber(TransientObject::kindReal, cameraHeight_);
            request.ownership = (ownFlags_ & ownCamera) ? 1 : 0;
            return true;
        }
        // The limits keep the value within a signed byte. It shares its ownership bit with the
        // rotation, so setting either makes both own.
        cameraHeight_ = static_cast<std::int8_t>(std::clamp(integerOf(*value), -50, 50));
        ownFlags_ |= ownCamera;
        return true;
    case M::xGridLines:
        if (!write) {
            result.setInteger(xGridLines_);
            request.ownership = (ownFlags_ & ownXGrid) ? 1 : 0;
            return true;
        }
        // The count is stored in one byte, so 300 becomes 255. XGrid uses the same ownership bit.
        xGridLines_ = static_cast<std::uint8_t>(
            std::min<std::uint32_t>(static_cast<std::uint32_t>(integerOf(*value)), 255));
        ownFlags_ |= ownXGrid;
        return true;
    case M::yGridLineInterval:
        if (!write) {
            result.setNumber(TransientObject::kindReal, yGridLineInterval_);
            request.ownership = (ownFlags_ & ownYGrid) ? 1 : 0;
            return true;
        }
        yGridLineInterval_ = std::max(value->numericValue(), 0.0);
        ownFlags_ |= ownYGrid;
        return true;
    case M::xRange:
        if (!write) {
            result.setTime(viewInterval_);
            request.ownership = (ownFlags2_ & ownViewInterval) ? 1 : 0;
            return true;
        }
        // The range shown must be positive, so 0 or less falls back to 60.
        viewInterval_ = value->numericValue() > 0 ? value->numericValue() : 60.0;
        ownFlags2_ |= ownViewInterval;
        return true;
    case M::feedRate:
        if (!write) {
            result.setNumber(TransientObject::kindReal, feedRate_ * 0.1);
            request.ownership = (ownFlags2_ & ownViewInterval) ? 1 : 0;
            return true;
        }
        // The rate is stored in tenths from 1 to 120. 2.5 is stored as 25; 0 becomes 1 and reads
        // as 0.1; 20 becomes 120 and reads as 12. XRange and FeedRate share one ownership bit.
        feedRate_ = static_cast<std::uint8_t>(
            std::clamp(static_cast<std::int64_t>(value->numericValue() * 10), std::int64_t{1},
                       std::int64_t{120}));
        ownFlags2_ |= ownViewInterval;
        return true;
    case M::annotations:
        if (!write) {
            if (annotations_)
                result.setList(annotations_);
            request.ownership = (ownFlags_ & ownAnnotations) ? 1 : 0;
            return true;
        }
        if (const Table* table = value->getTable()) {
            // The copy is made before the old table is released, so assigning the chart its own
            // annotations works. The chart becomes the owner of the copy, and later changes to the
            // assigned table do not reach it. A value that is no table is ignored.
            Table* copy = static_cast<Table*>(table->clone(List::copyMode));
            copy->setOwner(this);
            if (annotations_)
                annotations_->releaseFrom(nullptr);
            annotations_ = copy;
            initChartTable();
            ownFlags_ |= ownAnnotations;
        }
        return true;
    case M::colorMap:
        if (!write) {
            result.setList(&sharedColorMap());
            request.ownership = (ownFlags_ & ownColorTable) ? 1 : 0;
            return true;
        }
        // The oldest colour form: a table of colour numbers; anything else is ignored.
        if (const Table* table = value->getTable();
            table && table->cellFormatType(1, 1) == ldtInteger)
            setColorsFromTable(*table);
        return true;
    case M::labelFont:
    case M::titleFont:
    case M::subtitleFont:
    case M::tableFont:
        // The subtraction turns the id into the position in fonts_. It relies on the four font ids
        // 49 to 52 following each other in the order labels, title, subtitle, table; renumbering
        // one of them would select the wrong font.
        return accessFont(id - M::labelFont, request);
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
        // This switch is a second view of LegendLocation, where 1 is "None" and 2 is "Right".
        // Switching the legend on puts it on the right, so an earlier location such as "Top" is
        // not kept.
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
        // Each write tests both bounds, because the two are set one after the other. Starting from
        // -1 and -1, setting the minimum to 0 leaves 0 and -1; a maximum of 100 then completes a
        // fixed scale, while a maximum of 0 makes it automatic again.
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
        // 0 for both ends asks for the automatic Y scale, which is stored as the same crossed pair
        // that the old scaling text uses.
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
        // Plotter and histogram work from input channels, so for them an assignment changes
        // nothing and is answered like a read. This keeps the flag in line with what
        // offersCategory demands.
        if (!write || category_ == plotter || category_ == histogram) {
            result.setBoolean((displayFlags_ & useInputChannels) != 0);
            request.ownership = (ownFlags_ & ownUseChannels) ? 1 : 0;
            return true;
        }
        setDisplayFlag(useInputChannels, booleanOf(*value));
        ownFlags_ |= ownUseChannels;
        // Turning the channels off also ends re-applying statistics, in the same way as a change
        // of category does. Both happen before the rebuild, which then works with the final flags.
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
        setNumValues(saturatedInt32(value->numericValue()));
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
        // The value is kept in single precision, so it may read back slightly changed: 0.1 returns
        // as about 0.1000000015. It shares its ownership bit with GapWhenNull.
        nullValue_ = static_cast<float>(value->numericValue());
        ownFlags2_ |= ownNullHandling;
        return true;
    default:
        return false;
    }
}

bool NwChart::accessDataTable(MemberAccess& request) {
    TransientObject& result = *request.result;
    NwObj* context = getLocation();
    if (request.mode != MemberAccess::assignment) {
        // A directly linked list is answered first. Otherwise the path is resolved from the
        // chart's location, so a relative path can give different objects in different frames. A
        // path that leads nowhere reads as void, not as an error.
        if (List* list = dataTable_ ? dataTable_->linkedList() : nullptr)
            result.setList(list);
        else if (NwObj* object = dataTable_ ? dataTable_->resolveObject(context) : nullptr)
            result.setObject(object);
        else
            result.setVoid();
        request.ownership = (ownFlags_ & ownDataTable) ? 1 : 0;
        return true;
    }
    // The path becomes own before the value is checked.
    if (!(ownFlags_ & ownDataTable) || !dataTable_) {
        // An inherited path is replaced by a new, empty one and not altered, as other charts may
        // hold the same object. The deleter is needed because a PathVar from create has to go back
        // through destroy and not through delete.
        dataTable_ = std::shared_ptr<PathVar>(PathVar::create(),
                                              [](PathVar* path) { PathVar::destroy(path); });
        ownFlags_ |= ownDataTable;
    }
    const TransientObject& value = *request.assigned;
    switch (value.getKind()) {
    case TransientObject::kindString:
        // A text is stored as the path without a test here whether it leads to a table, so a table
        // can be named before it exists.
        dataTable_->assignText(value.getString());
        break;
    case TransientObject::kindVoid:
        dataTable_->clear();
        break;
    case TransientObject::kindObject:
    case TransientObject::kindPathVar: {
        NwObj* object = value.getKind() == TransientObject::kindObject ? value.getObjectIfObject()
                                                                       : value.getObjectInContext();
        // Only a node that carries a two-dimensional list can supply data. The cast also gives
        // null for a null object, so a variable that refers to nothing is refused in the same way.
        const auto* node = dynamic_cast<const ListNode*>(object);
        if (!node || !dynamic_cast<List2D*>(node->list())) {
            result.setIncompatibleAssignError();
            return true;
        }
        dataTable_->assignObject(object);
        break;
    }
    case TransientObject::kindList:
    case TransientObject::kindListVar: {
        // A list variable that has no list yet is passed over without an error and without
        // rebuilding the channels.
        List* list = value.getList();
        if (!list)
            return true;
        if (!dynamic_cast<List2D*>(list)) {
            result.setIncompatibleAssignError();
            return true;
        }
        // A table that a node carries is linked through its node, which the model file names.
        if (auto* node = dynamic_cast<ListNode*>(list->owner()); node && node->list() == list)
            dataTable_->assignObject(node);
        else
            dataTable_->assignList(list);
        break;
    }
    default:
        result.setAssignmentTypeError(request.name ? request.name->getText() : "", "path");
        return true;
    }
    // Only accepted values get this far; the refused ones have returned with their error, and the
    // channels are not rebuilt for them.
    rebuildChannels(true);
    return true;
}

bool NwChart::accessFont(std::int32_t font, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // A reference, so the assignments below change the chart's font directly.
    ChartFont& chosen = fonts_[font];
    request.ownership = 1;
    if (request.mode == MemberAccess::reference && !request.rest) {
        result.setObjectAttribute(this, request.name);
        return true;
    }
    if (request.rest) {
        // The font's own members: its size step counted from 1, bold and italic.
        enum FontMember { size, bold, italic };
        constexpr struct {
            FontMember member;
            const char* english;
            const char* german;
        } fontMembers[] = {
            {size, "Size", "Größe"}, {bold, "Bold", "Fett"}, {italic, "Italic", "Kursiv"}};
        const auto* found =
            std::find_if(std::begin(fontMembers), std::end(fontMembers), [&](const auto& row) {
                return equalsIgnoringAsciiCase(request.rest, row.english) ||
                       equalsIgnoringAsciiCase(request.rest, row.german);
            });
        // An unknown name behind a font returns false and is treated as an unknown member by the
        // caller, unlike an unknown font name, which is a range error.
        if (found == std::end(fontMembers))
            return false;
        // The same bits that the old font methods set: 0x8 for bold and 0x10 for italic. The size
        // branches do not use this value.
        const std::uint8_t bit = found->member == bold ? 0x8 : 0x10;
        if (!write) {
            if (found->member == size)
                result.setInteger((chosen.style & 7) + 1);
            else
                result.setBoolean((chosen.style & bit) != 0);
            return true;
        }
        // Each of the three parts changes without disturbing the others. Style 0x13 is italic with
        // size 4; assigning size 6 clears the low three bits to 0x10 and adds step 5, giving 0x15.
        if (found->member == size)
            chosen.style = static_cast<std::uint8_t>((chosen.style & ~7) |
                                                     sizeStepOf(integerOf(*request.assigned)));
        else
            chosen.style = static_cast<std::uint8_t>(
                booleanOf(*request.assigned) ? chosen.style | bit : chosen.style & ~bit);
        ownFlags_ |= fontOwnBits[font];
        return true;
    }
    if (!write) {
        // The stored index is limited to the list, so a number beyond it reads as the last font
        // and not past the end of the array.
        result.setString(fontNames[std::min<std::int32_t>(chosen.index, fontNameCount - 1)]);
        return true;
    }
    const char* name = request.assigned->getString();
    // The font name is matched without regard to case, and only the index changes; size, bold and
    // italic stay. A value that is no text ends the loop at once and is answered as out of range,
    // like an unknown name.
    for (std::int32_t index = fontNameCount - 1; name && index >= 0; --index)
        if (equalsIgnoringAsciiCase(name, fontNames[index])) {
            chosen.index = static_cast<std::uint8_t>(index);
            ownFlags_ |= fontOwnBits[font];
            return true;
        }
    result.setOutOfRangeError();
    return true;
}

NwObj::MemberPathReach NwChart::memberPathReach(const ZYQ_TableStringEntry* member,
                                                const ZYQ_TableStringEntry* next) const {
    namespace M = NwChartMember;
    // Uses the same test as accessMember, so a path such as Category followed by a name is
    // resolved as one access here and there. If the two differed, the name behind the member would
    // be looked up on the wrong object.
    if (const MemberRow* row = members.find(member); row && M::answersNextName(row->id))
        return MemberPathReach::nextName;
    return NwIcon::memberPathReach(member, next);
}

void NwChart::takeChannelTable(const Table& table) {
    // The watch is taken off while the old table still exists, and the new table is watched once
    // it has been set up, so its preparation is not reported as a change. The chart works on a
    // copy that it owns and does not follow later changes to the table it was given.
    unwatchChannelTable();
    if (inputChannels_)
        inputChannels_->releaseFrom(nullptr);
    inputChannels_ = static_cast<Table*>(table.clone(List::copyMode));
    inputChannels_->setOwner(this);
    ownFlags_ |= ownChannelTable;
    initChartTable();
    watchChannelTable();
    // A new channel table ends re-applying statistics, as turning the channels off does. The
    // rebuild comes last so that it sees both the new table and the cleared option.
    if (statisticsOptions_ & reApplyStatisticsBit) {
        statisticsOptions_ &= ~reApplyStatisticsBit;
        ownFlags2_ |= ownStatistics;
    }
    rebuildChannels(true);
}
