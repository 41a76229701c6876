#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/objectdialogs/CHtmlObjectFormatDialog.h"
#include "KorvantUI/objectdialogs/CHtmlPageFormatDialog.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QString>
#include <QTableWidget>
#include <QTreeWidget>

#include <charconv>
#include <variant>
#include <vector>

namespace {

constexpr int pageIndexRole = CHtmlReportStructure::pageRole;
constexpr int rowIndexRole = Qt::UserRole;
constexpr const char* newPageName = "New Page";

CVantrixDialog* createReportDialog(NwObj& object) {
    return new CNwHtmlReportDialog(object.getObjLink());
}

void fillGeneral(NwHtmlReport& report, CHtmlReportGeneral& page, int code) {
    const std::pair<EditChCtrl*, NwHtmlReport::OwnFlag> fields[] = {
        {&page.simName, NwHtmlReport::ownSimName},
        {&page.simVersion, NwHtmlReport::ownSimVersion},
        {&page.inCharge, NwHtmlReport::ownInCharge},
        {&page.saveDir, NwHtmlReport::ownSaveDir},
        {&page.saveFile, NwHtmlReport::ownSaveFile},
        {&page.windowWidth, NwHtmlReport::ownWindowWidth},
        {&page.windowHeight, NwHtmlReport::ownWindowHeight},
        {&page.refreshInterval, NwHtmlReport::ownRefreshInterval},
    };
    for (const auto& [field, flag] : fields) {
        if (code == HtmlReportDialog::actionFill) {
            const std::u16string text =
                QString::fromStdString(report.valueText(flag)).toStdU16String();
            field->SetEditField(text.c_str());
            field->SetChangeFlag(report.owns(flag));
        } else {
            report.applyValueText(flag, field->GetEditFieldUtf8(), field->GetChangeFlag());
        }
    }
}

bool isResultPage(const NwHtmlReport& report, std::int32_t page) {
    return page > 0 && static_cast<std::size_t>(page) < report.pages().size() &&
           !isChapter(report.pages(), static_cast<std::size_t>(page));
}

std::int32_t selectedPage(const CHtmlReportStructure& page) {
    const QList<QTreeWidgetItem*> selected = page.tree()->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, pageIndexRole).toInt();
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The grid's texts become the current page's headlines and cell names. The rows the grid no
// longer shows come back, in their order.
std::vector<PageLayout> readGrid(NwHtmlReport& report, const CHtmlReportStructure& page) {
    const std::int32_t current = report.currentPage();
    if (!report.owns(NwHtmlReport::ownPages) || !isResultPage(report, current))
        return {};
    const std::vector<PageLayout>& before = report.pages()[static_cast<std::size_t>(current)].rows;
    const QTableWidget& grid = *page.grid();
    const auto cellText = [&](int row, int column) {
        const QTableWidgetItem* item = grid.item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    std::vector<PageLayout> rows;
    std::vector<bool> shown(before.size());
    for (int r = 0; r < grid.rowCount(); ++r) {
        // A row keeps the settings of the row it showed; an inserted row starts empty.
        const QTableWidgetItem* headline = grid.item(r, 0);
        const QVariant index = headline ? headline->data(rowIndexRole) : QVariant();
        const std::size_t from = index.isValid() ? index.toULongLong() : before.size();
        if (from < before.size())
            shown[from] = true;
        PageLayout& row = rows.emplace_back(from < before.size() ? before[from] : PageLayout{});
        row.header = cellText(r, 0);
        ObjectFormat* cells[] = {&row.col1, &row.col2, &row.col3};
        for (int c = 1; c < CHtmlReportStructure::gridColumns; ++c)
            cells[c - 1]->name = cellText(r, c);
    }
    std::vector<PageLayout> dropped;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!shown[i])
            dropped.push_back(before[i]);
    report.setPageRows(static_cast<std::size_t>(current), std::move(rows));
    return dropped;
}

void fillGrid(const NwHtmlReport& report, CHtmlReportStructure& page) {
    QTableWidget& grid = *page.grid();
    const std::int32_t current = report.currentPage();
    const bool shown = isResultPage(report, current);
    grid.setHidden(!shown);
    if (!shown) {
        grid.setRowCount(0);
        return;
    }
    const std::vector<PageLayout>& rows = report.pages()[static_cast<std::size_t>(current)].rows;
    grid.clearContents();
    // A page without rows offers one empty row to type into.
    grid.setRowCount(std::max<int>(static_cast<int>(rows.size()), 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string* texts[] = {&rows[r].header, &rows[r].col1.name, &rows[r].col2.name,
                                      &rows[r].col3.name};
        for (int c = 0; c < CHtmlReportStructure::gridColumns; ++c)
            grid.setItem(static_cast<int>(r), c, new QTableWidgetItem(text(*texts[c])));
        grid.item(static_cast<int>(r), 0)->setData(rowIndexRole, static_cast<qulonglong>(r));
    }
}

// The pages nested by level under the root, the current page selected, else the first result
// page below the root.
void fillPageTree(NwHtmlReport& report, CHtmlReportStructure& page) {
    const QSignalBlocker quiet(page.tree());
    QTreeWidget& tree = *page.tree();
    tree.clear();
    const PageTree& pages = report.pages();
    std::vector<QTreeWidgetItem*> parents;
    QTreeWidgetItem* selected = nullptr;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        parents.resize(std::min<std::size_t>(pages[i].level, parents.size()));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, text(i == 0 ? report.getName() : pages[i].name));
        item->setData(0, pageIndexRole, static_cast<int>(i));
        parents.push_back(item);
        if (static_cast<std::int32_t>(i) == report.currentPage())
            selected = item;
    }
    if (!isResultPage(report, report.currentPage())) {
        report.setCurrentPage(firstResultPage(pages, 0));
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, pageIndexRole).toInt() == report.currentPage())
                selected = *it;
    }
    tree.expandAll();
    if (selected)
        tree.setCurrentItem(selected);
    const bool own = report.owns(NwHtmlReport::ownPages);
    page.inherit()->setChecked(!own);
    page.inherit()->setEnabled(report.origin() != nullptr);
    page.setReadOnly(!own);
    fillGrid(report, page);
}

// The grid's texts taken into the report and shown again, so that grid row r is the page's
// row r.
void syncGrid(NwHtmlReport& report, CHtmlReportStructure& page) {
    readGrid(report, page);
    fillGrid(report, page);
}

std::u16string u16(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU16String();
}

// 0, the natural size, shows as an empty field.
std::u16string sizeText(std::uint16_t pixels) {
    return pixels == 0 ? std::u16string() : u16(std::to_string(pixels));
}

std::uint16_t typedSize(const std::string& typed) {
    std::uint16_t pixels = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), pixels);
    return pixels;
}

void onPageFormat(NwHtmlReport& report, CHtmlReportStructure& page, CHtmlPageFormatDialog& dialog,
                  int code) {
    if (dialog.page() < 0 || static_cast<std::size_t>(dialog.page()) >= report.pages().size())
        return;
    const auto index = static_cast<std::size_t>(dialog.page());
    const Pages& shown = report.pages()[index];
    if (code == CHtmlPageFormatDialog::fillAction) {
        dialog.name.SetEditField(u16(shown.name).c_str());
        dialog.addCode.SetEditField(u16(shown.format.addCode).c_str());
        dialog.toolTip.SetEditField(u16(shown.format.toolTip).c_str());
        dialog.execBefore.SetEditField(u16(shown.format.execBefore).c_str());
        dialog.barColor.SetEditField(u16(shown.format.stripeColor).c_str());
        dialog.expand.SetCheckBox(shown.format.expand);
        // Only a top-level page has a bar in the hierarchy.
        dialog.showBarColor = shown.level == 1;
        return;
    }
    if (!report.owns(NwHtmlReport::ownPages))
        return;
    readGrid(report, page);
    PageFormat format;
    format.addCode = dialog.addCode.GetEditFieldUtf8();
    format.toolTip = dialog.toolTip.GetEditFieldUtf8();
    format.execBefore = dialog.execBefore.GetEditFieldUtf8();
    format.stripeColor = dialog.barColor.GetEditFieldUtf8();
    format.expand = dialog.expand.GetCheckBox();
    report.setPageFormat(index, std::move(format));
    report.setPageName(index, dialog.name.GetEditFieldUtf8());
    fillPageTree(report, page);
}

ObjectFormat& cellOf(PageLayout& row, int column) {
    return column == 1 ? row.col1 : column == 2 ? row.col2 : row.col3;
}

void onObjectFormat(NwHtmlReport& report, CHtmlReportStructure& page,
                    CHtmlObjectFormatDialog& dialog, int code) {
    const bool fill = code == CHtmlObjectFormatDialog::fillAction;
    if (!fill && !report.owns(NwHtmlReport::ownPages))
        return;
    syncGrid(report, page);
    const std::int32_t current = report.currentPage();
    if (!isResultPage(report, current) || dialog.column() < 1 ||
        dialog.column() >= CHtmlReportStructure::gridColumns)
        return;
    std::vector<PageLayout> rows = report.pages()[static_cast<std::size_t>(current)].rows;
    if (dialog.row() < 0 || static_cast<std::size_t>(dialog.row()) >= rows.size())
        return;
    ObjectFormat& cell = cellOf(rows[static_cast<std::size_t>(dialog.row())], dialog.column());
    if (fill) {
        dialog.showObject.SetEditField(u16(cell.name).c_str());
        dialog.showAs.ResetContent();
        for (const char* name : ObjectFormat::includeAsNames)
            dialog.showAs.AddString(u16(name).c_str());
        dialog.showAs.SetCurSel(cell.includeAs);
        dialog.addCode.SetEditField(u16(cell.addCode).c_str());
        dialog.icon.SetEditField(u16(cell.icon).c_str());
        dialog.width.SetEditField(sizeText(cell.width).c_str());
        dialog.height.SetEditField(sizeText(cell.height).c_str());
        // An inherited tree's cells are shown, not changed.
        const bool own = report.owns(NwHtmlReport::ownPages);
        for (EditChCtrl* field :
             {&dialog.showObject, &dialog.addCode, &dialog.icon, &dialog.width, &dialog.height})
            field->EnableWindow(own);
        dialog.showAs.EnableWindow(own);
        return;
    }
    cell.name = dialog.showObject.GetEditFieldUtf8();
    if (const long entry = dialog.showAs.GetCurSel(); entry >= 0)
        cell.includeAs = static_cast<std::int32_t>(entry);
    cell.addCode = dialog.addCode.GetEditFieldUtf8();
    cell.icon = dialog.icon.GetEditFieldUtf8();
    cell.width = typedSize(dialog.width.GetEditFieldUtf8());
    cell.height = typedSize(dialog.height.GetEditFieldUtf8());
    report.setPageRows(static_cast<std::size_t>(current), std::move(rows));
    fillGrid(report, page);
}

// The tree's labels become the pages' names; an emptied label shows the name again. The root
// page's label is the report's.
void readLabels(NwHtmlReport& report, CHtmlReportStructure& page) {
    const QSignalBlocker quiet(page.tree());
    for (QTreeWidgetItemIterator it(page.tree()); *it; ++it) {
        const int index = (*it)->data(0, pageIndexRole).toInt();
        const std::string typed = (*it)->text(0).toStdString();
        if (index == 0) {
            if (!typed.empty() && typed != report.getName())
                report.setLabel(u16(typed).c_str(), 1);
            continue;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= report.pages().size())
            continue;
        report.setPageName(static_cast<std::size_t>(index), typed);
        (*it)->setText(0, text(report.pages()[static_cast<std::size_t>(index)].name));
    }
}

void deleteSelectedPage(NwHtmlReport& report, CHtmlReportStructure& page) {
    if (report.owns(NwHtmlReport::ownPages) && selectedPage(page) > 0) {
        readGrid(report, page);
        report.deletePage(static_cast<std::size_t>(selectedPage(page)));
    }
    fillPageTree(report, page);
}

void onTreeClipboard(NwHtmlReport& report, CHtmlReportStructure& page, int code) {
    const std::int32_t selected = selectedPage(page);
    if (selected < 0)
        return;
    if (code == CHtmlReportStructure::pasteAction) {
        if (!report.owns(NwHtmlReport::ownPages))
            return;
        readGrid(report, page);
        if (report.pastePages(static_cast<std::size_t>(selected)))
            fillPageTree(report, page);
        return;
    }
    report.copyPages(static_cast<std::size_t>(selected));
    if (code == CHtmlReportStructure::cutAction)
        deleteSelectedPage(report, page);
}

// An action of the grid's menu on its focus cell, or for Cut Row on the row the grid dropped.
void onCellAction(NwHtmlReport& report, CHtmlReportStructure& page, int code) {
    QTableWidget& grid = *page.grid();
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    std::vector<PageLayout> dropped = readGrid(report, page);
    const std::int32_t current = report.currentPage();
    if (!isResultPage(report, current))
        return;
    std::vector<PageLayout> rows = report.pages()[static_cast<std::size_t>(current)].rows;
    const bool own = report.owns(NwHtmlReport::ownPages);
    if (code == CHtmlReportStructure::cutRowAction) {
        if (!dropped.empty())
            report.setCellClipboard(std::move(dropped.front()));
        // A page keeps one row to type into.
        if (rows.empty())
            rows.emplace_back();
    } else {
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 ||
            column >= CHtmlReportStructure::gridColumns)
            return;
        PageLayout& focus = rows[static_cast<std::size_t>(row)];
        const bool cut = code == CHtmlReportStructure::cellCutAction;
        if (cut || code == CHtmlReportStructure::cellCopyAction) {
            if (column == 0)
                report.setCellClipboard(focus.header);
            else
                report.setCellClipboard(cellOf(focus, column));
            if (!cut)
                return;
        }
        const NwHtmlReport::CellClipboard& kept = report.cellClipboard();
        if (cut || code == CHtmlReportStructure::cellDeleteAction) {
            if (column == 0)
                focus.header.clear();
            else
                cellOf(focus, column) = ObjectFormat{};
        } else if (code == CHtmlReportStructure::cellPasteAction) {
            if (const auto* header = std::get_if<std::string>(&kept); header && column == 0)
                focus.header = *header;
            else if (const auto* cell = std::get_if<ObjectFormat>(&kept); cell && column > 0)
                cellOf(focus, column) = *cell;
        } else if (const auto* copied = std::get_if<PageLayout>(&kept)) {
            // Insert Row: the grid's new empty row takes a cut row.
            focus = *copied;
        }
    }
    if (!own)
        return;
    report.setPageRows(static_cast<std::size_t>(current), std::move(rows));
    fillGrid(report, page);
    if (row >= 0 && row < grid.rowCount())
        grid.setCurrentCell(row, column);
}

void onStructureEvent(NwHtmlReport& report, CHtmlReportStructure& page, int code) {
    switch (code) {
    case HtmlReportDialog::actionFill:
        fillPageTree(report, page);
        return;
    case HtmlReportDialog::actionApply:
        readGrid(report, page);
        return;
    case CHtmlPageFormatDialog::fillAction:
    case CHtmlPageFormatDialog::applyAction:
        if (CHtmlPageFormatDialog* dialog = page.inqPageFormatDlg())
            onPageFormat(report, page, *dialog, code);
        return;
    case CHtmlObjectFormatDialog::fillAction:
    case CHtmlObjectFormatDialog::applyAction:
        if (CHtmlObjectFormatDialog* dialog = page.inqObjectFormatDlg())
            onObjectFormat(report, page, *dialog, code);
        return;
    case CHtmlReportStructure::selectAction: {
        readGrid(report, page);
        const std::int32_t selected = selectedPage(page);
        // A chapter is not opened: the grid keeps the current page, the chapter stays
        // selected for the buttons.
        if (isResultPage(report, selected)) {
            report.setCurrentPage(selected);
            fillGrid(report, page);
        }
        return;
    }
    case CHtmlReportStructure::newAction: {
        const std::int32_t selected = selectedPage(page);
        if (!report.owns(NwHtmlReport::ownPages) || selected < 0)
            return;
        readGrid(report, page);
        report.setCurrentPage(static_cast<std::int32_t>(
            report.insertChildPage(static_cast<std::size_t>(selected), newPageName)));
        fillPageTree(report, page);
        return;
    }
    case CHtmlReportStructure::deleteAction:
        deleteSelectedPage(report, page);
        return;
    case CHtmlReportStructure::cutAction:
    case CHtmlReportStructure::copyAction:
    case CHtmlReportStructure::pasteAction:
        onTreeClipboard(report, page, code);
        return;
    case CHtmlReportStructure::renameAction:
        if (report.owns(NwHtmlReport::ownPages))
            readLabels(report, page);
        return;
    case CHtmlReportStructure::cellCutAction:
    case CHtmlReportStructure::cellCopyAction:
    case CHtmlReportStructure::cellPasteAction:
    case CHtmlReportStructure::cellDeleteAction:
    case CHtmlReportStructure::insertRowAction:
    case CHtmlReportStructure::cutRowAction:
        onCellAction(report, page, code);
        return;
    case CHtmlReportStructure::inheritAction:
        readGrid(report, page);
        report.setInheritsPages(page.inherit()->isChecked());
        fillPageTree(report, page);
        return;
    default:
        return;
    }
}

} // namespace

void HtmlReportDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* report = dynamic_cast<NwHtmlReport*>(&object);
    if (report && code == actionShow) {
        report->show();
        return;
    }
    auto* reportDialog = dynamic_cast<CNwHtmlReportDialog*>(dialog);
    if (!report || !reportDialog)
        return;
    CHtmlReportGeneral* general = reportDialog->GetGeneralPage();
    if (general && general->isCreated() && (code == actionFill || code == actionApply))
        fillGeneral(*report, *general, code);
    if (CHtmlReportStructure* structure = reportDialog->GetStructurePage();
        structure && structure->isCreated())
        onStructureEvent(*report, *structure, code);
}

void HtmlReportDialog::install() {
    ObjectDialogs::registerClass({NwHtmlReport::Class(), createReportDialog, onDialogEvent, false});
}
