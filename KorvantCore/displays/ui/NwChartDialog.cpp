/*
 * Translates between a chart's settings and the six pages of its dialog. Filling takes one
 * settings snapshot and spreads it over the pages; applying starts from a fresh snapshot,
 * overwrites it from the controls and hands it back to the chart in one call. Ownership travels
 * beside the values, partly as bits in a mask and partly as separate flags. The channel and
 * annotation tables take another path: they open in the list editor, and their ownership is set on
 * the chart directly. The remaining dialog actions act on the chart at once, without waiting for
 * an apply.
 */
#include "KorvantCore/displays/ui/NwChartDialog.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/ChartLineStyles.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TrimmedText.h"
#include "KorvantUI/objectdialogs/CNwChart_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Axes.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Color.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Data.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Display.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Font.h"
#include "KorvantUI/objectdialogs/pages/CNwChart_Labeling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// "Do you really want to delete the collected values?"
constexpr std::uint32_t resetQuestion = 8118;
// These two values mark an automatic bound, shown as "*". They are compared for exact equality, so
// filling and reading must use the same constants.
constexpr double automaticMinimum = 1e308;
constexpr double automaticMaximum = -1e308;

CVantrixDialog* createChartDialog(NwObj& object) {
    return new CNwChart_Dialog(object.getObjLink());
}

// Borrowed pointers to the dialog's pages, gathered afresh for each event. They may be used only
// after created() has returned true.
struct Pages {
    CNwChart_Data* data;
    CNwChart_Display* display;
    CNwChart_Axes* axes;
    CNwChart_Labeling* labels;
    CNwChart_Font* fonts;
    CNwChart_Color* colors;

    // The null checks come first, so no missing page is asked whether it is created.
    bool created() const {
        return data && display && axes && labels && fonts && colors && data->isCreated() &&
               display->isCreated() && axes->isCreated() && labels->isCreated() &&
               fonts->isCreated() && colors->isCreated();
    }
};

void writeBound(QLineEdit* field, double value, double automatic) {
    if (field)
        field->setText(QString::fromStdString(NwChartDialog::boundText(value, automatic)));
}

// A missing field reads as automatic, and so does a text that starts with "*".
double readBound(const QLineEdit* field, double automatic) {
    return field ? NwChartDialog::boundOf(field->text().toStdString(), automatic) : automatic;
}

void setChecked(QCheckBox* box, bool checked) {
    if (box)
        box->setChecked(checked);
}

// The fallback is the setting the chart already has, so a missing box changes nothing where the
// caller passes that.
bool isChecked(const QCheckBox* box, bool fallback) {
    return box ? box->isChecked() : fallback;
}

// The plotter draws a step curve, the other categories accumulate.
void showCategorySwitch(CNwChart_Display& page, std::uint8_t category) {
    // Exactly one of the two boxes is meant to show for a category. Hiding a box does not change
    // its check, and apply reads both.
    const bool plotter = category == NwChart::plotter;
    if (QCheckBox* box = page.stepCurve())
        box->setVisible(plotter);
    if (QCheckBox* box = page.accumulated())
        box->setVisible(!plotter);
}

// A font's style is packed in one byte: the size step in the lowest three bits, then bold, then
// italic. 0x1C is step 4 with bold and italic.
constexpr std::uint8_t sizeStepMask = 0x7;
constexpr std::uint8_t boldBit = 0x8;
constexpr std::uint8_t italicBit = 0x10;
// The size step of a group whose size shows no choice.
constexpr std::uint8_t defaultSizeStep = 4;

// The names of the data source's and the order's entries.
constexpr const char16_t* sourceNames[] = {u"Table", u"Input Channels"};
constexpr const char16_t* orderNames[] = {u"In Rows", u"In Columns"};
// Reading maps the selected row through this array, while filling selects the row by the mode's
// value itself. The entries therefore have to stand in the order of their values, counted from 0.
constexpr std::uint8_t sampleModes[] = {NwChart::onChange, NwChart::atIntervals,
                                        NwChart::afterEveryEvent};

// The old entries are dropped first, so filling the page again does not double them, and the
// selection is made only once its row exists.
void fillChoice(ComboChCtrl& choice, std::initializer_list<const char16_t*> names, long selected,
                bool own) {
    choice.ResetContent();
    for (const char16_t* name : names)
        choice.AddString(name);
    choice.SetCurSel(selected);
    choice.SetChangeFlag(own);
}

void writeText(TextChCtrl& field, const std::string& text, bool own) {
    field.SetEditField(BaseDLL::toUnicodeString(text.c_str()).c_str());
    field.SetChangeFlag(own);
}

void fillData(const NwChart::DialogSettings& settings, CNwChart_Data& page) {
    // Tests one ownership bit of the snapshot; the other fill functions do the same.
    const auto own = [&settings](std::uint32_t bit) { return (settings.own & bit) != 0; };
    fillChoice(page.source, {sourceNames[0], sourceNames[1]}, settings.useInputChannels ? 1 : 0,
               own(NwChart::ownUseChannels));
    writeText(page.table, settings.dataTable, own(NwChart::ownDataTable));
    writeText(page.range, settings.range, own(NwChart::ownRange));
    fillChoice(page.order, {orderNames[0], orderNames[1]}, settings.dataInColumns ? 1 : 0,
               own(NwChart::ownDataInColumns));
    page.mode.ResetContent();
    for (std::uint8_t mode : sampleModes)
        page.mode.AddString(BaseDLL::toUnicodeString(NwChart::sampleModeName(mode)).c_str());
    page.mode.SetCurSel(settings.sampleMode);
    page.mode.SetChangeFlag(own(NwChart::ownSampleMode));
    writeText(page.interval, PhysTime(settings.sampleInterval).getTimeString(),
              own(NwChart::ownSampleInterval));
    // These two come after the fields are filled, so they find the source and the mode just
    // selected.
    page.showSourceFields();
    page.showInterval();
}

// The field's time; 0, which the chart does not take, when it holds none.
double timeIn(TextChCtrl& field) {
    // Blanks around the time do not count, and a field of blanks alone is treated as empty.
    const std::string text = trimmedText(field.GetEditFieldUtf8());
    return text.empty() ? 0 : double(PhysTime(text.c_str()));
}

// Sets bits in own but never clears one, so the caller has to start with an empty mask.
void readData(CNwChart_Data& page, NwChart::DialogSettings& wanted, std::uint32_t& own) {
    const auto mark = [&own](std::uint32_t bit, bool isOwn) {
        if (isOwn)
            own |= bit;
    };
    wanted.useInputChannels = page.source.GetCurSel() != CNwChart_Data::tableSource;
    mark(NwChart::ownUseChannels, page.source.GetChangeFlag());
    // The table's name loses its surrounding blanks; the range below is taken as typed.
    wanted.dataTable = trimmedText(page.table.GetEditFieldUtf8());
    mark(NwChart::ownDataTable, page.table.GetChangeFlag());
    wanted.range = page.range.GetEditFieldUtf8();
    mark(NwChart::ownRange, page.range.GetChangeFlag());
    // Only row 1 means columns, so a list without a selection reads as rows.
    wanted.dataInColumns = page.order.GetCurSel() == 1;
    mark(NwChart::ownDataInColumns, page.order.GetChangeFlag());
    const long mode = page.mode.GetCurSel();
    // Without a valid row the mode already in wanted stays.
    if (mode >= 0 && mode < static_cast<long>(std::size(sampleModes)))
        wanted.sampleMode = sampleModes[mode];
    mark(NwChart::ownSampleMode, page.mode.GetChangeFlag());
    wanted.sampleInterval = timeIn(page.interval);
    mark(NwChart::ownSampleInterval, page.interval.GetChangeFlag());
}

void writeNumber(QLineEdit* field, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    if (field)
        field->setText(QString::fromUtf8(text));
}

// The fallback covers only a missing field. In an existing field "12.5 m" reads as 12.5, and a
// text without a leading number as 0.
double numberIn(const QLineEdit* field, double fallback) {
    return field ? std::strtod(field->text().toStdString().c_str(), nullptr) : fallback;
}

// "*" for the automatic x bound -1; a text that holds no number reads as 0.
void writeXBound(QLineEdit* field, std::int32_t value) {
    if (field)
        field->setText(value == -1 ? QStringLiteral("*") : QString::number(value));
}

// A missing field counts as "*", which gives -1. "20" gives 20, and "7.9" loses its fraction and
// gives 7.
std::int32_t xBoundIn(const QLineEdit* field) {
    return static_cast<std::int32_t>(
        NwChartDialog::boundOf(field ? field->text().toStdString() : std::string("*"), -1));
}

void fillAxes(const NwChart::DialogSettings& settings, std::uint8_t category, CNwChart_Axes& axes) {
    const auto own = [&settings](std::uint32_t bit) { return (settings.own & bit) != 0; };
    axes.yGrid.WriteChBox(settings.yGrid, own(NwChart::ownYGrid));
    axes.xGrid.WriteChBox(settings.xGrid, own(NwChart::ownXGrid));
    axes.yLog.WriteChBox(settings.yLog, own(NwChart::ownYLog));
    axes.xLog.WriteChBox(settings.xLog, own(NwChart::ownXLog));
    writeBound(axes.yFrom(), settings.yMin, automaticMinimum);
    writeBound(axes.yTo(), settings.yMax, automaticMaximum);
    axes.yRangeInherit.SetChangeFlag(own(NwChart::ownYScale));
    // An interval of 0 shows as an empty field, and an empty field reads back as 0, so the value
    // survives the round trip.
    if (QLineEdit* interval = axes.edit(CNwChart_Axes::yGridIntervalId))
        interval->setText(settings.yGridInterval == 0 ? QString()
                                                      : QString::number(settings.yGridInterval));
    writeNumber(axes.edit(CNwChart_Axes::xGridCountId), settings.xGridLines);
    writeXBound(axes.edit(CNwChart_Axes::xFromId), settings.xFrom);
    writeXBound(axes.edit(CNwChart_Axes::xToId), settings.xTo);
    writeNumber(axes.edit(CNwChart_Axes::stepSizeId), settings.classWidth);
    axes.xRangeInherit.SetChangeFlag(own(NwChart::ownXScaleAndClasses));
    // The view interval is shown as a time text, not as plain seconds, and apply parses it back
    // through PhysTime.
    if (QLineEdit* window = axes.edit(CNwChart_Axes::viewIntervalId))
        window->setText(QString::fromUtf8(PhysTime(settings.viewInterval).getTimeString()));
    writeNumber(axes.edit(CNwChart_Axes::feedRateId), settings.feedRate);
    axes.windowInherit.SetChangeFlag(settings.ownViewInterval);
    writeNumber(axes.edit(CNwChart_Axes::numValuesId), settings.numValues);
    setChecked(axes.scrollBar(), settings.scrollBar);
    axes.valuesInherit.SetChangeFlag(own(NwChart::ownNumValues));
    // The category comes in as its own argument, because whether the plotter's fields show depends
    // on it and not on an axis setting.
    axes.showPlotterWindow(category == NwChart::plotter);
}

// Own without an origin; else as the chart holds it.
bool ownsTable(const NwChart& chart, std::uint32_t bit) {
    // A chart without an origin has nothing to inherit from, so its tables count as own whatever
    // the flags say.
    return !chart.origin() || (chart.ownFlags() & bit);
}

// True picks the input channels and false the annotations, the same meaning the flag has in
// setTableOwn. The callers allow for a null table.
Table* tableOf(const NwChart& chart, bool channels) {
    return channels ? chart.inputChannels() : chart.annotations();
}

// The table in the list editor, editable only while own; an own one first becomes the chart's
// and takes the member's name.
void openChartTable(NwChart& chart, bool channels, const CInheritButton& toggle) {
    const bool own = !chart.origin() || toggle.GetChangeFlag();
    // Ownership is settled before the table is looked up. In the other order the editor could open
    // on the origin's table and change it for the origin too.
    if (own)
        chart.setTableOwn(channels, true);
    Table* table = tableOf(chart, channels);
    if (!table)
        return;
    // The mode is set at each opening, since an earlier one may have left the table in the other
    // mode.
    table->setEditMode(own ? List::editableEditMode : List::readOnlyEditMode);
    if (own) {
        // A chart without a path gives an empty prefix for the member's name.
        const std::optional<std::string> path = chart.getPath();
        table->setName(NwChart::members
                           .qualifiedMemberName(path ? path->c_str() : "",
                                                channels ? NwChart::inputChannelsMemberId
                                                         : NwChart::annotationsMemberId)
                           .c_str());
    }
    ListEditor::open(*table);
}

// An editor showing the origin's table while the button now says own gives way to one on the
// chart's own copy.
void followTableInherit(NwChart& chart, bool channels, const CInheritButton& toggle) {
    const std::uint32_t bit = channels ? NwChart::ownChannelTable : NwChart::ownAnnotations;
    // The editor is looked up while the chart still refers to the inherited table, because that is
    // the list it was opened for.
    ListEditor* editor = ListEditor::findForList(tableOf(chart, channels));
    // Goes on only in the step from inherited to own: an editor is open, the chart does not own
    // the table yet, and the button now says own.
    if (!editor || ownsTable(chart, bit) || !toggle.GetChangeFlag())
        return;
    // The old editor goes before the new one opens, so the user is not left with a window on the
    // origin's table.
    ListEditor::discard(editor);
    openChartTable(chart, channels, toggle);
}

// The state of these two buttons comes from the chart itself through ownsTable, so a chart without
// an origin shows both as own.
void fillTableButtons(const NwChart& chart, const Pages& pages) {
    pages.data->channelsInherit.SetChangeFlag(ownsTable(chart, NwChart::ownChannelTable));
    pages.labels->annotationsInherit.SetChangeFlag(ownsTable(chart, NwChart::ownAnnotations));
}

void fillFontGroup(CNwChart_Font& page, int group, NwChart::ChartFont font, bool own) {
    if (QComboBox* names = page.fontName(group)) {
        // Cleared first, because the names are added at each fill. Their order is that of
        // NwChart::fontNames, which lets the font's index serve as the row.
        names->clear();
        for (const char* name : NwChart::fontNames)
            names->addItem(QString::fromUtf8(name));
        names->setCurrentIndex(font.index);
    }
    // The size list is not filled here; the step is used as its row, so only rows 0 to 7 can be
    // selected.
    if (QComboBox* sizes = page.fontSize(group))
        sizes->setCurrentIndex(font.style & sizeStepMask);
    setChecked(page.bold(group), font.style & boldBit);
    setChecked(page.italic(group), font.style & italicBit);
    page.inherit[group].SetChangeFlag(own);
}

// The font comes in as the chart has it, and its index is kept when no valid name is selected.
NwChart::ChartFont readFontGroup(const CNwChart_Font& page, int group, NwChart::ChartFont font) {
    const QComboBox* names = page.fontName(group);
    if (names && names->currentIndex() >= 0 && names->currentIndex() < NwChart::fontNameCount)
        font.index = static_cast<std::uint8_t>(names->currentIndex());
    const QComboBox* sizes = page.fontSize(group);
    const int step = sizes ? sizes->currentIndex() : -1;
    // The style is rebuilt whole, so no old bit survives. Step 2 with bold gives 2 | 8 = 10; with
    // no size selected, bold gives 4 | 8 = 12.
    font.style = static_cast<std::uint8_t>((step >= 0 ? step & sizeStepMask : defaultSizeStep) |
                                           (isChecked(page.bold(group), false) ? boldBit : 0) |
                                           (isChecked(page.italic(group), false) ? italicBit : 0));
    return font;
}

// The setting is the row and not the number shown: a stored 2 shows as "3".
constexpr const char16_t* markerSizeNames[] = {u"1", u"2", u"3", u"4"};
constexpr int firstSeriesRow = CNwChart_Color::firstSeriesRow;

// The four special colours, then one row per series.
void fillColors(const NwChart::DialogSettings& settings, CNwChart_Color& page) {
    page.markerSize.ResetContent();
    for (const char16_t* name : markerSizeNames)
        page.markerSize.AddString(name);
    page.markerSize.SetCurSel(settings.markerSize);
    page.markerSize.SetChangeFlag(settings.ownMarkerSize);
    const ChartColorTable& table = settings.colors;
    const int series = table.seriesCount();
    // Row 0 takes no colour, the special colours follow from row 1, and the series start at
    // firstSeriesRow. This fits only while firstSeriesRow is one more than the number of special
    // colours.
    page.setRowCount(series + firstSeriesRow);
    for (int row = series + firstSeriesRow - 1; row >= 1; --row) {
        const int position = row - 1;
        if (position < ChartColorTable::specialCount) {
            page.setRowColor(row, table.special(position));
            continue;
        }
        // With four special colours, row 5 is position 4 and so series index 0, which is labelled
        // 1.
        const int index = position - ChartColorTable::specialCount;
        page.setRowColor(row, table.color(index));
        page.grid.SetItemText(row, CNwChart_Color::colorColumn, std::to_wstring(index + 1).c_str());
        // A line style that matches no choice in the dialog leaves the row's style and marker
        // unwritten.
        if (const std::optional<int> choice = ChartLineStyles::choiceOf(table.lineStyle(index)))
            page.setRowStyle(row, static_cast<unsigned>(*choice),
                             std::string(ChartLineStyles::markerName(table.marker(index))).c_str());
    }
    page.inherit.SetChangeFlag(settings.ownColors);
    page.grid.ResizeColumn(CNwChart_Color::weightColumn);
    page.grid.viewport()->update();
}

// Reverses fillColors with the same row arithmetic, so a change to the layout of the rows has to
// be made in both.
void readColors(CNwChart_Color& page, NwChart::DialogSettings& wanted) {
    const long size = page.markerSize.GetCurSel();
    if (size >= 0 && size < static_cast<long>(std::size(markerSizeNames)))
        wanted.markerSize = static_cast<std::uint8_t>(size);
    // The marker size has its own flag and is read before the return below, so it does not depend
    // on who owns the colours.
    wanted.ownMarkerSize = page.markerSize.GetChangeFlag();
    wanted.ownColors = page.inherit.GetChangeFlag();
    // Inherited colours are not read from the grid; the table in wanted stays as the chart gave
    // it.
    if (!wanted.ownColors)
        return;
    ChartColorTable& table = wanted.colors;
    // The table gets its size before the loop, so an entry exists for each series row that is
    // written.
    table.resize(page.grid.GetRowCount() - firstSeriesRow);
    for (int row = page.grid.GetRowCount() - 1; row >= 1; --row) {
        const CNwChart_Color::RowData data = page.getRowData(row);
        const auto colour = static_cast<std::uint32_t>(data.argb);
        const int position = row - 1;
        if (position < ChartColorTable::specialCount) {
            table.setSpecial(position, colour);
            continue;
        }
        const int index = position - ChartColorTable::specialCount;
        table.setColor(index, colour);
        // One number holds two choices, five to a group: style 13 splits into 13 % 5 = 3 and 13 /
        // 5 = 2.
        table.setLineStyle(index, ChartLineStyles::lineCode(static_cast<int>(data.style % 5),
                                                            static_cast<int>(data.style / 5)));
        // A marker name without a code falls back to code 0.
        table.setMarker(index, ChartLineStyles::markerCode(data.marker).value_or(0));
    }
}

void fill(NwChart& chart, CNwChart_Dialog& dialog, const Pages& pages) {
    const NwChart::DialogSettings settings = chart.dialogSettings();
    const auto own = [&settings](std::uint32_t bit) { return (settings.own & bit) != 0; };
    // The prefix state comes from the chart's display flags and not from the snapshot. The dialog
    // keeps a copy, which the prefix action flips.
    dialog.metricPrefix = (chart.displayFlags() & NwChart::metricPrefixes) != 0;
    dialog.collectData.WriteChBox(settings.collectData, settings.ownCollectData);
    fillData(settings, *pages.data);
    fillTableButtons(chart, pages);

    CNwChart_Display& display = *pages.display;
    display.category.ResetContent();
    // The rows follow categoryOrder, so a row is not the category's number. The row just added,
    // count minus 1, is selected when it matches, and apply maps the row back through the same
    // array.
    for (std::uint8_t category : NwChart::categoryOrder) {
        display.category.AddString(
            BaseDLL::toUnicodeString(NwChart::categoryName(category)).c_str());
        if (category == settings.category)
            display.category.SetCurSel(display.category.GetCount() - 1);
    }
    display.category.SetChangeFlag(own(NwChart::ownCategory));
    setChecked(display.accumulated(), settings.accumulate);
    setChecked(display.stepCurve(), settings.stepCurve);
    showCategorySwitch(display, settings.category);
    display.displayInFrame.WriteChBox(settings.displayInFrame, own(NwChart::ownDisplayInFrame));
    display.graphOrTable.ResetContent();
    // The choices count from 1 and the rows from 0, so choice 3 sits in row 2; apply adds the 1
    // again.
    for (std::uint8_t choice = 1; choice <= 3; ++choice)
        display.graphOrTable.AddString(
            BaseDLL::toUnicodeString(NwChart::graphOrTableName(choice)).c_str());
    display.graphOrTable.SetCurSel(settings.graphOrTable - 1);
    display.graphOrTable.SetChangeFlag(own(NwChart::ownGraphOrTable));
    writeNumber(display.edit(CNwChart_Display::rotationId), settings.cameraRotation);
    writeNumber(display.edit(CNwChart_Display::heightId), settings.cameraHeight);
    display.viewInherit.SetChangeFlag(own(NwChart::ownCamera));
    setChecked(display.gapIfNull(), settings.gapIfNull);
    writeNumber(display.edit(CNwChart_Display::nullValueId), settings.nullValue);
    display.nullInherit.SetChangeFlag(settings.ownNullHandling);
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    // The frame's size is held in metres: 0.15 m at a factor of 0.01 shows 15.
    writeNumber(display.edit(CNwChart_Display::frameWidthId), settings.frameWidth / unit.factor);
    writeNumber(display.edit(CNwChart_Display::frameHeightId), settings.frameHeight / unit.factor);
    display.showLengthUnit(QString::fromUtf8(unit.name));
    display.frameSizeInherit.SetChangeFlag(settings.ownFrameSize);
    // Runs once the page's fields are filled, so it works from the box's new state.
    display.OnChangeDisplayInFrame();

    fillAxes(settings, chart.category(), *pages.axes);

    // One index ties a text, its control and its ownership bit together, so the three arrays must
    // keep the same order. The fonts below follow the same rule.
    for (int i = 0; i < CNwChart_Labeling::textCount; ++i) {
        pages.labels->texts[i]->SetEditField(settings.texts[i].c_str());
        pages.labels->texts[i]->SetChangeFlag(own(NwChart::textOwnBits[i]));
    }
    for (int group = 0; group < CNwChart_Font::groupCount; ++group)
        fillFontGroup(*pages.fonts, group, settings.fonts[group], own(NwChart::fontOwnBits[group]));
    fillColors(settings, *pages.colors);
}

void apply(NwChart& chart, CNwChart_Dialog& dialog, const Pages& pages) {
    // Whatever the pages do not overwrite, such as the value behind a missing control, stays as
    // the chart has it.
    NwChart::DialogSettings wanted = chart.dialogSettings();
    // Starts empty and only gains bits, so a setting whose button now says inherited ends up
    // without its bit.
    std::uint32_t own = 0;
    const auto mark = [&own](std::uint32_t bit, bool isOwn) {
        if (isOwn)
            own |= bit;
    };
    dialog.collectData.ReadChBox(wanted.collectData, wanted.ownCollectData);
    readData(*pages.data, wanted, own);

    CNwChart_Display& display = *pages.display;
    const long row = display.category.GetCurSel();
    // With no valid row selected the chart keeps its category.
    if (row >= 0 && row < static_cast<long>(std::size(NwChart::categoryOrder)))
        wanted.category = NwChart::categoryOrder[row];
    wanted.accumulate = isChecked(display.accumulated(), wanted.accumulate);
    wanted.stepCurve = isChecked(display.stepCurve(), wanted.stepCurve);
    mark(NwChart::ownCategory, display.category.GetChangeFlag());
    bool flagOwn = false;
    display.displayInFrame.ReadChBox(wanted.displayInFrame, flagOwn);
    mark(NwChart::ownDisplayInFrame, flagOwn);
    wanted.graphOrTable = static_cast<std::uint8_t>(display.graphOrTable.GetCurSel() + 1);
    mark(NwChart::ownGraphOrTable, display.graphOrTable.GetChangeFlag());
    wanted.cameraRotation = static_cast<std::int32_t>(
        numberIn(display.edit(CNwChart_Display::rotationId), wanted.cameraRotation));
    // Clamped before the cast, because converting a double outside the range of a 32-bit integer
    // is undefined. A typed 5e9 becomes 1000000000.
    wanted.cameraHeight = static_cast<std::int32_t>(std::clamp(
        numberIn(display.edit(CNwChart_Display::heightId), wanted.cameraHeight), -1e9, 1e9));
    mark(NwChart::ownCamera, display.viewInherit.GetChangeFlag());
    wanted.gapIfNull = isChecked(display.gapIfNull(), wanted.gapIfNull);
    wanted.nullValue =
        static_cast<float>(numberIn(display.edit(CNwChart_Display::nullValueId), wanted.nullValue));
    wanted.ownNullHandling = display.nullInherit.GetChangeFlag();
    const double metresPerUnit = PredestSettings::lengthUnitInEffect().factor;
    // A missing size field counts as 0 here, unlike the numbers above, which fall back on the
    // present setting.
    wanted.frameWidth = numberIn(display.edit(CNwChart_Display::frameWidthId), 0) * metresPerUnit;
    wanted.frameHeight = numberIn(display.edit(CNwChart_Display::frameHeightId), 0) * metresPerUnit;
    wanted.ownFrameSize = display.frameSizeInherit.GetChangeFlag();

    CNwChart_Axes& axes = *pages.axes;
    // Each entry refers straight into wanted, so reading a box stores its value there. The
    // ownership state goes through flagOwn and is marked before the next box overwrites it.
    const struct {
        CheckChCtrl& box;
        bool& value;
        std::uint32_t ownBit;
    } switches[] = {{axes.yGrid, wanted.yGrid, NwChart::ownYGrid},
                    {axes.xGrid, wanted.xGrid, NwChart::ownXGrid},
                    {axes.yLog, wanted.yLog, NwChart::ownYLog},
                    {axes.xLog, wanted.xLog, NwChart::ownXLog}};
    for (const auto& entry : switches) {
        entry.box.ReadChBox(entry.value, flagOwn);
        mark(entry.ownBit, flagOwn);
    }
    // Each bound needs its own automatic marker, the same one that fillAxes passed for that field.
    wanted.yMin = readBound(axes.yFrom(), automaticMinimum);
    wanted.yMax = readBound(axes.yTo(), automaticMaximum);
    mark(NwChart::ownYScale, axes.yRangeInherit.GetChangeFlag());
    if (const QLineEdit* interval = axes.edit(CNwChart_Axes::yGridIntervalId))
        wanted.yGridInterval = std::strtod(interval->text().toStdString().c_str(), nullptr);
    wanted.xGridLines = static_cast<std::int32_t>(
        numberIn(axes.edit(CNwChart_Axes::xGridCountId), wanted.xGridLines));
    wanted.xFrom = xBoundIn(axes.edit(CNwChart_Axes::xFromId));
    wanted.xTo = xBoundIn(axes.edit(CNwChart_Axes::xToId));
    wanted.classWidth = numberIn(axes.edit(CNwChart_Axes::stepSizeId), wanted.classWidth);
    mark(NwChart::ownXScaleAndClasses, axes.xRangeInherit.GetChangeFlag());
    if (const QLineEdit* window = axes.edit(CNwChart_Axes::viewIntervalId)) {
        const std::string text = trimmedText(window->text().toStdString());
        // An empty field means 0 and is not passed to the time parser.
        wanted.viewInterval = text.empty() ? 0 : double(PhysTime(text.c_str()));
    }
    wanted.feedRate = numberIn(axes.edit(CNwChart_Axes::feedRateId), wanted.feedRate);
    wanted.ownViewInterval = axes.windowInherit.GetChangeFlag();
    const double values = numberIn(axes.edit(CNwChart_Axes::numValuesId), wanted.numValues);
    // The limit of 2e9 lies just inside the 32-bit range, which ends at 2147483647, so a typed 3e9
    // becomes 2000000000.
    wanted.numValues = static_cast<std::int32_t>(std::clamp(values, -2e9, 2e9));
    wanted.scrollBar = isChecked(axes.scrollBar(), wanted.scrollBar);
    mark(NwChart::ownNumValues, axes.valuesInherit.GetChangeFlag());

    for (int i = 0; i < CNwChart_Labeling::textCount; ++i) {
        wanted.texts[i] = pages.labels->texts[i]->GetEditField();
        mark(NwChart::textOwnBits[i], pages.labels->texts[i]->GetChangeFlag());
    }
    for (int group = 0; group < CNwChart_Font::groupCount; ++group) {
        // The present font goes in as the base, so a group without a valid name selection keeps
        // its font index.
        wanted.fonts[group] = readFontGroup(*pages.fonts, group, wanted.fonts[group]);
        mark(NwChart::fontOwnBits[group], pages.fonts->inherit[group].GetChangeFlag());
    }
    readColors(*pages.colors, wanted);
    wanted.own = own;
    // The mask built above has no bits for the two tables, so their ownership is passed on
    // separately, before the settings are applied.
    chart.setTableOwn(true, pages.data->channelsInherit.GetChangeFlag());
    chart.setTableOwn(false, pages.labels->annotationsInherit.GetChangeFlag());
    chart.applyDialogSettings(wanted);
}

} // namespace

std::string NwChartDialog::boundText(double value, double automatic) {
    // Exact equality is meant: only the marker itself turns into "*", and any other value is
    // printed with up to 15 significant digits, as 2.5 gives "2.5".
    if (value == automatic)
        return "*";
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

double NwChartDialog::boundOf(const std::string& text, double automatic) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Only the first character after blanks and tabs decides, so " * " is automatic too. An empty
    // text is not: it falls through to strtod and gives 0.
    if (first != std::string::npos && text[first] == '*')
        return automatic;
    return std::strtod(text.c_str(), nullptr);
}

void NwChartDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* chart = dynamic_cast<NwChart*>(&object);
    auto* chartDialog = dynamic_cast<CNwChart_Dialog*>(dialog);
    if (!chart || !chartDialog)
        return;
    const Pages pages{chartDialog->GetNwChartDataPage(), chartDialog->GetNwChartDisplayPage(),
                      chartDialog->GetNwChartAxesPage(), chartDialog->GetNwChartLabelingPage(),
                      chartDialog->GetNwChartFontPage(), chartDialog->GetNwChartColorPage()};
    // All six pages must exist for any action, even one that uses none of them, such as showing
    // the chart.
    if (!pages.created())
        return;
    if (code == actionFill) {
        fill(*chart, *chartDialog, pages);
    } else if (code == actionApply) {
        apply(*chart, *chartDialog, pages);
    } else if (code == CNwChart_Dialog::metricPrefixAction) {
        // The dialog's copy is flipped first, and the new state then goes to the chart at once.
        chartDialog->metricPrefix = !chartDialog->metricPrefix;
        chart->setDisplayBits(NwChart::metricPrefixes, chartDialog->metricPrefix, 0,
                              NwChart::ownMetricPrefixes);
    } else if (code == CNwChart_Dialog::resetValuesAction) {
        // The values are dropped only after the user has agreed.
        if (ResMessage::load(resetQuestion).askYesNo())
            chart->resetValues();
    } else if (code == CNwChart_Data::channelsAction ||
               code == CNwChart_Labeling::annotationsAction) {
        // Both tables share one branch; the flag picks the table and the inherit button that
        // belongs to it.
        const bool channels = code == CNwChart_Data::channelsAction;
        openChartTable(*chart, channels,
                       channels ? pages.data->channelsInherit : pages.labels->annotationsInherit);
    } else if (code == CNwChart_Data::channelsInheritAction ||
               code == CNwChart_Labeling::annotationsInheritAction) {
        const bool channels = code == CNwChart_Data::channelsInheritAction;
        followTableInherit(*chart, channels,
                           channels ? pages.data->channelsInherit
                                    : pages.labels->annotationsInherit);
    } else if (code == CNwChart_Dialog::showChartAction) {
        // Goes through the chart's own menu command, so the dialog and the menu show the chart in
        // the same way.
        chart->handleMenuCommand(NwChart::showCommand);
    }
}

void NwChartDialog::install() {
    ObjectDialogs::registerClass({NwChart::Class(), createChartDialog, onDialogEvent, false});
}
