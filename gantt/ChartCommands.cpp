/*
 * Carries out the chart's commands: executeCommand picks the work by number and returns 1 for
 * handled, 0 for not a chart command and -1 for cancelled or failed. Questions, file choices,
 * typed texts and the print target are asked through four function members set in the constructor.
 * Bars are counted from 1, and their marking lives in their graphics, beside the chart's own
 * markedCount. Saving splits by chart: a remote one is sent to the core, a local one is written to
 * its file.
 */
#include "gantt/ChartCommands.h"

#include "gantt/Bar.h"
#include "gantt/ChartClipboard.h"
#include "gantt/ChartDialogs.h"
#include "gantt/ChartFileChooser.h"
#include "gantt/ChartFileWriter.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandTransport.h"
#include "gantt/DialogNumbers.h"
#include "gantt/Drawing.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/Group.h"
#include "gantt/InsertDialog.h"
#include "gantt/MessageTexts.h"
#include "gantt/TimeScale.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/PrintSurface.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/UiApplication.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gantt {

namespace {

// The zoom commands in menu order with their factors.
struct ZoomRow {
    int command;
    double factor;
};
// The factors multiply the zoom number, and a smaller number shows more detail. Zooming in by 2 is
// therefore 0.5 and zooming out by 2 is 2.
constexpr ZoomRow zoomRows[] = {{zoomInFirstCommand, 1 / 1.5}, {zoomInFirstCommand + 1, 0.5},
                                {zoomInFirstCommand + 2, 0.2}, {zoomInLastCommand, 0.1},
                                {zoomOutFirstCommand, 1.5},    {zoomOutFirstCommand + 1, 2},
                                {zoomOutFirstCommand + 2, 5},  {zoomOutLastCommand, 10}};

// The upper limit on the repeated estimates in viewAll.
constexpr int viewAllRounds = 9;
// A typed text keeps at most this many bytes.
constexpr std::size_t longestTypedText = 254;
// Insert Item makes a bar this many pixels long.
constexpr int insertedBarPixels = 100;
// How many pixels before the period end a new bar stops when its full length would run past the
// dates.
constexpr int periodEndMargin = 5;
// The picture formats Export writes by a file's extension; any other is written as PNG.
constexpr const char* exportFormats[] = {"png", "bmp", "jpg", "jpeg"};
// The file chooser's language codes.
constexpr int germanLanguageCode = 1;
constexpr int englishLanguageCode = 2;

// A bar without a graphic has no marking to set and is passed over.
void setMarking(Bar& bar, int state) {
    if (bar.graphic())
        bar.graphic()->marking = state;
}

// Strictly inside, on the seconds as unsigned numbers.
bool strictlyBetween(unsigned long long value, unsigned long long low, unsigned long long high) {
    return low < value && value < high;
}

std::optional<std::string> promptInDialog(const std::string& prompt, const std::string& caption,
                                          const std::string& initial) {
    // Where nobody sees the dialog, nobody can type: as cancelled.
    if (!UiApplication::reachesScreen())
        return std::nullopt;
    InsertDialog dialog(QString::fromStdString(caption), QString::fromStdString(prompt),
                        QString::fromStdString(initial));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QString::fromStdU16String(dialog.text()).toStdString();
}

// True when a start or end of one bar lies strictly inside the other. Bars from 10 to 20 and from
// 15 to 30 overlap, since 15 lies inside the first; 10 to 20 and 20 to 30 only touch and do not.
bool overlap(const Bar& p, const Bar& q) {
    const auto ps = static_cast<unsigned long long>(p.startSeconds());
    const auto pe = static_cast<unsigned long long>(p.endSeconds());
    const auto qs = static_cast<unsigned long long>(q.startSeconds());
    const auto qe = static_cast<unsigned long long>(q.endSeconds());
    return strictlyBetween(ps, qs, qe) || strictlyBetween(pe, qs, qe) ||
           strictlyBetween(qs, ps, pe) || strictlyBetween(qe, ps, pe);
}

void showUnwritable(const std::string& path) {
    MessageTexts::showConvertedMessage("Die Datei \"%S\" kann nicht geschrieben werden",
                                       {std::string_view(path)});
}

void showUnsent() {
    MessageTexts::showConvertedMessage("Die Daten können nicht an das Modell gesendet werden", {});
}

} // namespace

ChartCommands::ChartCommands(GanttChart& chart)
    : chart_(chart), groups_(chart),
      question_([](std::string_view caption, std::uint32_t type, std::string_view key) {
          return MessageTexts::askConvertedMessage(caption, type, key);
      }),
      fileChoice_([](const std::string& suggestion) -> std::optional<std::string> {
          // The chooser takes its path in and out through this one string, so a suggestion that is
          // too long is cut to its limit first.
          std::u16string path = QString::fromStdString(suggestion)
                                    .left(ChartFileChooser::longestPath)
                                    .toStdU16String();
          const int language = MessageTexts::messageColumn() == MessageTexts::german
                                   ? germanLanguageCode
                                   : englishLanguageCode;
          if (!ChartFileChooser::chooseChartFile(nullptr, path, ChartFileChooser::saveMode,
                                                 language))
              return std::nullopt;
          return QString::fromStdU16String(path).toStdString();
      }),
      textPrompt_(promptInDialog), printTarget_([]() -> std::unique_ptr<PrintSurface> {
          // Where nobody sees the print dialog, nobody can choose a printer.
          return UiApplication::reachesScreen() ? PrinterSurface::chosen() : nullptr;
      }) {}

// One list for the whole process, not one for each chart: bars copied in one chart can be pasted
// into another, and they outlast the chart they came from.
std::vector<ChartCommands::CopiedBar>& ChartCommands::clipboard() {
    static std::vector<CopiedBar> bars;
    return bars;
}

bool ChartCommands::clipboardHasBars() {
    return !clipboard().empty();
}

int ChartCommands::ask(std::uint32_t type, std::string_view key, std::string_view caption) {
    return question_(caption, type, key);
}

// Cases that noModify blocks still return 1, so the frame does not take them for unknown commands.
// Close, Save, Save As and Export can answer -1, and the frame keeps the chart open when Close
// does.
int ChartCommands::executeCommand(int command) {
    for (const ZoomRow& row : zoomRows)
        if (row.command == command) {
            // The left edge is the anchor: the date shown there stays there after zooming.
            zoomBy(row.factor, chart_.leftEdge);
            return 1;
        }
    switch (command) {
    case deleteCommand:
        // Only Yes deletes, but the command counts as handled whatever the answer.
        if (ask(MessageBoxWindow::yesNo | MessageBoxWindow::iconQuestion,
                "Markierte Elemente löschen?", chart_.title()) == MessageBoxWindow::idYes)
            deleteMarked();
        return 1;
    case selectAllCommand:
        markAll(DrawingGraphic::marked);
        return 1;
    case plausibilityCommand:
        if (!chart_.noModify)
            checkPlausibility();
        return 1;
    case projectSettingsCommand:
    case settingsCommand:
    case layersCommand:
        if (!chart_.noModify)
            openDialog(command);
        return 1;
    case groupCommand:
    case ungroupCommand:
    case ungroupAllCommand:
    case groupAutomaticallyCommand:
        if (!chart_.noModify)
            runStructureCommand(command);
        return 1;
    case viewAllCommand:
        viewAll();
        return 1;
    case resourcesViewCommand:
    case ordersViewCommand: {
        const int wanted =
            command == ordersViewCommand ? GanttChart::ordersView : GanttChart::resourcesView;
        // The rows are rebuilt only when the view really changes.
        if (chart_.view != wanted) {
            chart_.view = wanted;
            chart_.restructure();
        }
        return 1;
    }
    case copyChartCommand:
        ChartClipboard::copyChart(chart_);
        return 1;
    case closeCommand:
        return confirmClose();
    case saveCommand:
        return saveChart();
    case saveAsCommand:
        return saveChartAs();
    case printCommand:
        return printChart();
    case exportCommand:
        return exportChart();
    case insertResourceCommand:
        insertResource();
        return 1;
    case insertOrderCommand:
        insertOrder();
        return 1;
    case insertItemCommand:
        insertItem();
        return 1;
    case goToLineCommand:
        goToLine();
        return 1;
    case goToEndCommand:
        goToEnd();
        return 1;
    case copyCommand:
        copyMarked();
        return 1;
    case cutCommand:
        cutMarked();
        return 1;
    case pasteCommand:
        pasteBars();
        return 1;
    default:
        // Lets the frame try its own commands, such as About.
        return 0;
    }
}

void ChartCommands::runStructureCommand(int command) {
    switch (command) {
    case groupCommand:
        groups_.groupMarked();
        break;
    case ungroupCommand:
        groups_.ungroupMarked();
        break;
    case ungroupAllCommand:
        groups_.ungroupAll();
        break;
    // Every other number groups automatically, so callers may pass only the four structure
    // commands.
    default:
        groups_.groupAutomatically();
        break;
    }
}

void ChartCommands::openDialog(int command) {
    ChartDialogs& dialogs = chart_.dialogs();
    if (command == projectSettingsCommand)
        dialogs.openProjectSettings();
    else if (command == settingsCommand)
        dialogs.openDisplaySettings();
    else
        dialogs.openLayers();
}

void ChartCommands::redraw() {
    if (ChartWindow* window = chart_.window())
        window->refresh();
}

// Keeps the date at window column anchorX in view. It is read before the zoom changes, because
// afterwards the same column shows another date.
void ChartCommands::zoomBy(double factor, int anchorX) {
    const std::string anchorDate = chart_.dateAtX(anchorX + chart_.scrollX);
    // Rounded down, then held in range: 100 times 1 / 1.5 is 66 before the clamp.
    chart_.zoom = TimeScale::clampZoom(static_cast<int>(std::floor(chart_.zoom * factor)));
    chart_.applyZoom();
    if (ChartWindow* window = chart_.window()) {
        // Without a date at the anchor the scroll position is left alone, but the window is still
        // redrawn.
        if (!anchorDate.empty())
            window->scrollToDate(anchorDate);
        window->refresh();
    }
}

// Looks for the zoom at which the whole period fits, then scrolls to its start. With the end at x
// 3000 in a window 1000 wide, the share is 3 and a zoom of 100 grows to about 360. The end does
// not move exactly in step with the zoom, so the estimate is repeated from the new position. It
// settles when the share times 1.2 is 1, with the end at five sixths of the width.
void ChartCommands::viewAll() {
    // A client width of 0 skips the loop, which would otherwise divide by it.
    for (int round = 0; round < viewAllRounds && chart_.clientWidth > 0; ++round) {
        const float share =
            static_cast<float>(chart_.xOfPeriodEnd()) / static_cast<float>(chart_.clientWidth);
        chart_.zoom = TimeScale::clampZoom(static_cast<int>(chart_.zoom * share * 1.2));
        chart_.applyZoom();
    }
    if (ChartWindow* window = chart_.window()) {
        window->scrollToDate(chart_.periodStart());
        window->refresh();
    }
}

// Bars on layer 0 or below keep their marking. The count is set as for marking, so a caller that
// unmarks, as pasteBars does, sets it to 0 itself.
void ChartCommands::markAll(int state) {
    for (int i = 1; i <= chart_.barCount(); ++i)
        if (Bar* bar = chart_.barAt(i); bar && bar->layer() > 0)
            setMarking(*bar, state);
    chart_.markedCount = chart_.barCount();
    redraw();
}

void ChartCommands::removeMarkedBars() {
    const int before = chart_.barCount();
    groups_.releaseSelectionGroup();
    // Collected first and deleted afterwards, since deleting inside the loop would change the list
    // that it walks by number.
    std::vector<Bar*> doomed;
    for (int i = 1; i <= before; ++i)
        if (Bar* bar = chart_.barAt(i); bar && bar->graphic()->isMarked())
            doomed.push_back(bar);
    for (Bar* bar : doomed)
        chart_.deleteBar(*bar);
    if (chart_.plausibilityAutomatic)
        checkPlausibility();
    redraw();
    if (chart_.barCount() != before)
        chart_.markedCount = 0;
}

void ChartCommands::deleteMarked() {
    removeMarkedBars();
}

// Takes the field values, not the bars themselves, because cutMarked deletes the bars straight
// afterwards. The old content goes first, so copying with nothing marked leaves the clipboard
// empty.
void ChartCommands::copyMarked() {
    std::vector<CopiedBar>& copied = clipboard();
    copied.clear();
    for (int i = 1; i <= chart_.barCount(); ++i) {
        const Bar* bar = chart_.barAt(i);
        if (!bar || !bar->graphic()->isMarked())
            continue;
        copied.push_back({bar->start(), bar->end(), bar->resource(), bar->orderNumber(),
                          bar->operation(), bar->partNumber(), bar->layer(), bar->lotSize()});
    }
}

// Copying must come first: after the removal there is nothing marked left to copy.
void ChartCommands::cutMarked() {
    copyMarked();
    removeMarkedBars();
}

// Unmarks the old bars first, so that the pasted ones are the marked ones and markedCount counts
// just them. The clipboard is kept and can be pasted again.
void ChartCommands::pasteBars() {
    markAll(DrawingGraphic::unmarked);
    chart_.markedCount = 0;
    for (const CopiedBar& copied : clipboard()) {
        ++chart_.markedCount;
        Bar& bar = chart_.newBar(nullptr);
        bar.setStart(copied.start);
        bar.setEnd(copied.end);
        bar.setResource(copied.resource);
        bar.setOrderNumber(copied.orderNumber);
        bar.setOperation(copied.operation);
        if (!chart_.noPartNumber)
            bar.setPartNumber(copied.partNumber);
        bar.setLayer(copied.layer);
        bar.setLotSize(copied.lotSize);
        // Resource and order are both looked up whatever the view, so that the chart has both; the
        // view only decides which of the two numbers becomes the bar's row.
        int row = chart_.findOrAddResource(copied.resource, true);
        const int order = chart_.findOrAddOrder(copied.orderNumber);
        if (chart_.view == GanttChart::ordersView)
            row = order;
        bar.setRow(row);
        // Only a row beyond the present count needs the rows brought up to date.
        if (chart_.rowCount() < row)
            chart_.updateRows();
        bar.computePlainDuration();
        bar.setPlaced(true);
        // The position comes last, once dates, layer and row are all set.
        bar.updatePosition();
        setMarking(bar, DrawingGraphic::marked);
    }
    if (chart_.plausibilityAutomatic)
        checkPlausibility();
    if (ChartWindow* window = chart_.window())
        window->updateScrollSizes();
    redraw();
}

// Checks in one of two ways. A remote chart with a plausibility method is sent to the core,
// followed by the request to check it; true then means only that both went out, and nothing is
// marked here. Otherwise the overlapping bars are looked for and marked here, and true means that
// none were found.
bool ChartCommands::checkPlausibility() {
    if (chart_.load.plausibilityMethod && chart_.remote) {
        if (!sendChartToCore())
            return false;
        if (CommandTransport::sendText(chart_.clientSocket, chart_.name() + ";6;"))
            return true;
        showUnsent();
        return false;
    }
    // With neither criterion chosen nothing can clash, and the present marking stays.
    if (!chart_.plausibilityByResource && !chart_.plausibilityByOrder)
        return true;
    const int count = chart_.barCount();
    for (int i = 1; i <= count; ++i)
        if (Bar* bar = chart_.barAt(i))
            setMarking(*bar, DrawingGraphic::unmarked);
    bool plausible = true;
    for (int i = 1; i <= count; ++i) {
        Bar* p = chart_.barAt(i);
        if (!p || p->layer() <= 0)
            continue;
        // From i on, so each pair is compared once. A bar also meets itself, which overlap() does
        // not report, as neither end lies strictly inside its own span.
        for (int k = i; k <= count; ++k) {
            Bar* q = chart_.barAt(k);
            if (!q || q->layer() <= 0 || !overlap(*p, *q))
                continue;
            // One chosen criterion is enough: two overlapping bars on the same resource clash even
            // when their orders differ.
            if ((chart_.plausibilityByResource && p->resource() == q->resource()) ||
                (chart_.plausibilityByOrder && p->orderNumber() == q->orderNumber())) {
                setMarking(*p, DrawingGraphic::marked);
                setMarking(*q, DrawingGraphic::marked);
                plausible = false;
            }
        }
    }
    // One beep after all pairs, not one for each clash.
    if (!plausible)
        UiApplication::beep();
    redraw();
    return plausible;
}

// A failed save gives -1, after the user has been told by the method that writes or sends.
int ChartCommands::saveChart() {
    if (chart_.remote)
        return sendChartToCore() ? 1 : -1;
    return writeChartFile(chart_.name()) ? 1 : -1;
}

int ChartCommands::saveChartAs() {
    const std::optional<std::string> path = fileChoice_(chart_.name());
    if (!path)
        return -1;
    if (!writeChartFile(*path))
        return -1;
    // Renamed only after the file is written, so a failure keeps the old name. A remote chart
    // keeps its name in any case, because that name heads the texts sent to the core.
    if (!chart_.remote)
        chart_.setChartName(*path);
    return 1;
}

// The false passed to the writer selects the file; sendChartToCore passes true for the connection.
bool ChartCommands::writeChartFile(const std::string& path) {
    // An empty chart writes no lines, and the writer says so: no fault of the file.
    if (ChartFileWriter(chart_).writeChart(path, false) || chart_.barCount() == 0)
        return true;
    showUnwritable(path);
    return false;
}

bool ChartCommands::sendChartToCore() {
    // An empty chart sends nothing, and the writer says so: no fault of the connection.
    if (ChartFileWriter(chart_).writeChart(chart_.name(), true) || chart_.barCount() == 0)
        return true;
    showUnsent();
    return false;
}

// Asks for the printer first, so that giving up costs no picture. The command counts as handled
// even when no printer is chosen or the document cannot be started.
int ChartCommands::printChart() {
    const std::unique_ptr<PrintSurface> surface = printTarget_();
    if (!surface)
        return 1;
    const QImage picture = ChartClipboard::picture(chart_);
    if (!surface->beginDocument(QString::fromStdString(chart_.name()).toStdU16String())) {
        MessageTexts::messageBox(QString::fromStdU16String(surface->lastErrorText()).toStdString(),
                                 chart_.title(), MessageBoxWindow::ok | MessageBoxWindow::iconStop);
        return 1;
    }
    // The picture across the printable width; each page takes the next band of rows.
    const double scale = double(surface->pageWidth()) / picture.width();
    const int width = static_cast<int>(picture.width() * scale);
    // The number of picture rows on one page, at least 1 so that the loop moves on. A picture 2000
    // wide on a page of 4000 by 6000 has scale 2 and bands of 3000 rows; at 7000 rows high it
    // fills pages of 3000, 3000 and 1000.
    const int band = std::max(1, static_cast<int>(surface->pageHeight() / scale));
    for (int top = 0; top < picture.height(); top += band) {
        const QImage slice =
            picture.copy(0, top, picture.width(), std::min(band, picture.height() - top));
        surface->startPage();
        surface->drawPicture(0, 0, width, static_cast<int>(slice.height() * scale),
                             ImageFile::fromImage(slice));
        surface->endPage();
    }
    surface->endDocument();
    return 1;
}

// The extension chooses the format without regard to case: "plan.JPG" is written as jpg, and
// "plan.tif" keeps its name but holds a PNG. Only a cancelled choice gives -1; a failed write is
// reported and still counts as handled.
int ChartCommands::exportChart() {
    const std::optional<std::string> path = fileChoice_(chart_.name() + ".png");
    if (!path)
        return -1;
    const std::string suffix =
        QFileInfo(QString::fromStdString(*path)).suffix().toLower().toStdString();
    const auto* known = std::find(std::begin(exportFormats), std::end(exportFormats), suffix);
    const char* format = known == std::end(exportFormats) ? exportFormats[0] : *known;
    // An export has no comment line: the picture below it.
    const QImage picture = ChartClipboard::picture(chart_);
    const QImage chartOnly = picture.copy(0, GanttChart::rowPixels, picture.width(),
                                          picture.height() - GanttChart::rowPixels);
    if (!ImageFile::save(*path, format, ImageFile::fromImage(chartOnly)))
        showUnwritable(*path);
    return 1;
}

// The caption is a message key and is looked up here, while the prompt is shown as it is passed.
// No value means cancelled; an accepted empty text is still a value.
std::optional<std::string> ChartCommands::askText(std::string_view prompt,
                                                  std::string_view captionKey) {
    std::optional<std::string> typed =
        textPrompt_(std::string(prompt), MessageTexts::messageText(captionKey), "");
    if (typed)
        *typed = cutUtf8(std::move(*typed), longestTypedText);
    return typed;
}

void ChartCommands::insertResource() {
    if (const std::optional<std::string> name = askText("Name:", "Ressource einfügen")) {
        chart_.findOrAddResource(*name, true);
        // The rows must be up to date before the scroll sizes are worked out below.
        chart_.updateRows();
    }
    if (ChartWindow* window = chart_.window())
        window->updateScrollSizes();
    redraw();
}

void ChartCommands::insertOrder() {
    if (const std::optional<std::string> name = askText("Name:", "Auftrag einfügen")) {
        chart_.findOrAddOrder(*name);
        chart_.updateRows();
    }
    if (ChartWindow* window = chart_.window())
        window->updateScrollSizes();
    redraw();
}

// Adds a bar in row 1 at the left of the visible time range, marked as inserted. A chart without
// resources or orders first gets one named "1", because the first of each is read without a test
// further down.
void ChartCommands::insertItem() {
    Bar& bar = chart_.newBar(nullptr);
    if (chart_.lastResource() < 1) {
        chart_.findOrAddResource("1", true);
        chart_.updateRows();
    }
    if (chart_.lastOrder() < 1) {
        chart_.findOrAddOrder("1");
        chart_.updateRows();
    }
    bar.setResource(chart_.resourceAt(1)->name);
    bar.setOrderNumber(*chart_.orderAt(1));
    bar.setRow(1);
    // From the window's left edge to the chart's own x: an edge of 200 scrolled by 50 gives 250,
    // and the bar runs from there to 350.
    const int left = chart_.leftEdge + chart_.scrollX;
    std::string start = chart_.dateAtX(left);
    // Where the scale has no date, the start falls back to the period start and the end to a point
    // just before the period end.
    if (start.empty())
        start = chart_.periodStart();
    std::string end = chart_.dateAtX(left + insertedBarPixels);
    if (end.empty())
        end = chart_.dateAtX(chart_.xOfPeriodEnd() - periodEndMargin);
    bar.setStart(start);
    bar.setEnd(end);
    bar.setOperation(MessageTexts::messageText("unbekannt"));
    bar.setLotSize(0);
    bar.computePlainDuration();
    bar.setLayer(1);
    bar.setPlaced(true);
    bar.updatePosition();
    // A chart without part numbers gets none at all; the others get an empty one.
    bar.setPartNumber(chart_.noPartNumber ? std::nullopt : std::optional<std::string_view>(""));
    bar.graphic()->marking = DrawingGraphic::inserted;
    if (ChartWindow* window = chart_.window())
        window->updateScrollSizes();
    redraw();
}

// Does nothing when the window is missing or cannot scroll vertically. The prompt goes through
// messageText here because askText looks up only the caption.
void ChartCommands::goToLine() {
    ChartWindow* window = chart_.window();
    if (!window || !window->scrollsVertically())
        return;
    const std::optional<std::string> typed =
        askText(MessageTexts::messageText("Zeile"), "Gehe zur Zeile");
    if (!typed)
        return;
    const int line = std::atoi(typed->c_str());
    const int last = std::min(line, chart_.rowCount());
    // Rows 2 to the line lie above it.
    window->scrollToY(std::max(0, last - 1) * GanttChart::rowPixels);
}

// Scrolls towards the full height of header and rows, under the same condition as goToLine.
void ChartCommands::goToEnd() {
    if (ChartWindow* window = chart_.window(); window && window->scrollsVertically())
        window->scrollToY(chart_.rowsHeight() + chart_.headerHeight);
}

// Gives the bars whose name matches the state and unmarks the others, counting the matches anew;
// nameOf picks the text to compare. An empty name matches nothing and so clears the marking. Bars
// on layer 0 or below are left alone.
template <class Names>
void ChartCommands::markByName(std::string_view name, int state, Names nameOf) {
    chart_.markedCount = 0;
    for (int i = 1; i <= chart_.barCount(); ++i) {
        Bar* bar = chart_.barAt(i);
        if (!bar || bar->layer() <= 0)
            continue;
        const bool named = !name.empty() && nameOf(*bar) == name;
        setMarking(*bar, named ? state : DrawingGraphic::unmarked);
        chart_.markedCount += named ? 1 : 0;
    }
    redraw();
}

void ChartCommands::markByOrder(std::string_view name, int state) {
    markByName(name, state, [](const Bar& bar) -> const std::string& { return bar.orderNumber(); });
}

void ChartCommands::markByResource(std::string_view name, int state) {
    markByName(name, state, [](const Bar& bar) -> const std::string& { return bar.resource(); });
}

// The corners may come in any order. A bar must lie wholly inside: between x 100 and 300, one from
// 120 to 280 is marked, while one from 120 to 320 is unmarked. Its row must also be among those
// the rectangle touches.
void ChartCommands::markInRectangle(int x1, int y1, int x2, int y2) {
    const int firstRow = std::min(chart_.rowAtY(y1), chart_.rowAtY(y2));
    const int lastRow = std::max(chart_.rowAtY(y1), chart_.rowAtY(y2));
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    chart_.markedCount = 0;
    for (int i = 1; i <= chart_.barCount(); ++i) {
        Bar* bar = chart_.barAt(i);
        if (!bar || bar->layer() <= 0)
            continue;
        const int start = chart_.xOfDate(bar->start());
        const int end = chart_.xOfDate(bar->end());
        const bool inside =
            bar->row() >= firstRow && bar->row() <= lastRow && start >= left && end <= right;
        setMarking(*bar, inside ? DrawingGraphic::marked : DrawingGraphic::unmarked);
        chart_.markedCount += inside ? 1 : 0;
    }
    // After the loop, when the marking of all bars is settled.
    groups_.makeSelectionGroup();
    redraw();
}

// Returns -1 to keep the chart open and 1 to let it close. The question is skipped for a chart
// with noSave or without bars. A remote chart without a socket is treated like a local one and
// offered a file.
int ChartCommands::confirmClose() {
    const bool linked = chart_.remote && chart_.clientSocket >= 0;
    if (!chart_.noSave && chart_.barCount() > 0) {
        constexpr std::uint32_t box =
            MessageBoxWindow::yesNoCancel | MessageBoxWindow::iconQuestion;
        if (linked) {
            const int answer = ask(box, "Daten aktualisieren?", chart_.title());
            if (answer == MessageBoxWindow::idCancel)
                return -1;
            if (answer == MessageBoxWindow::idYes && !sendChartToCore())
                return -1; // the edits would be lost
        } else {
            const int answer = ask(box, "Projekt sichern?", chart_.name());
            if (answer == MessageBoxWindow::idCancel)
                return -1;
            if (answer == MessageBoxWindow::idYes)
                if (const std::optional<std::string> path = fileChoice_(chart_.name());
                    path && !writeChartFile(*path))
                    return -1; // the edits would be lost
        }
    }
    if (linked) {
        // The placement is read just before the text is made, so that the numbers sent are the
        // current ones.
        if (ChartWindow* window = chart_.window())
            window->readWindowPlacement();
        // Gives, for a chart named "plan", the text "plan;1;10;20;800;600;": position, then width
        // and height. Four numbers of up to 11 characters with their separators fit easily, and
        // the name is added outside the buffer, so its length does not matter.
        char text[160];
        std::snprintf(text, sizeof text, ";1;%d;%d;%d;%d;", chart_.windowX, chart_.windowY,
                      chart_.windowWidth, chart_.windowHeight);
        CommandTransport::sendText(chart_.clientSocket, chart_.name() + text);
    }
    return 1;
}

} // namespace gantt
