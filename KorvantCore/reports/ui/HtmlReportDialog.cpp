#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QString>
#include <QTableWidget>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr int pageIndexRole = Qt::UserRole;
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

// The grid's texts become the current page's headlines and cell names.
void readGrid(NwHtmlReport& report, const CHtmlReportStructure& page) {
    const std::int32_t current = report.currentPage();
    if (!report.owns(NwHtmlReport::ownPages) || !isResultPage(report, current))
        return;
    const std::vector<PageLayout>& before = report.pages()[static_cast<std::size_t>(current)].rows;
    const QTableWidget& grid = *page.grid();
    const auto cellText = [&](int row, int column) {
        const QTableWidgetItem* item = grid.item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    std::vector<PageLayout> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // A row keeps the settings of the row it showed; an inserted row starts empty.
        const QTableWidgetItem* headline = grid.item(r, 0);
        const QVariant shown = headline ? headline->data(rowIndexRole) : QVariant();
        const std::size_t from = shown.isValid() ? shown.toULongLong() : before.size();
        PageLayout& row = rows.emplace_back(from < before.size() ? before[from] : PageLayout{});
        row.header = cellText(r, 0);
        ObjectFormat* cells[] = {&row.col1, &row.col2, &row.col3};
        for (int c = 1; c < CHtmlReportStructure::gridColumns; ++c)
            cells[c - 1]->name = cellText(r, c);
    }
    report.setPageRows(static_cast<std::size_t>(current), std::move(rows));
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
    const bool own = report.owns(NwHtmlReport::ownPages);
    grid.setEditTriggers(own ? QAbstractItemView::AllEditTriggers
                             : QAbstractItemView::NoEditTriggers);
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
        std::int32_t first = 1;
        while (static_cast<std::size_t>(first) < pages.size() && isChapter(pages, first))
            ++first;
        report.setCurrentPage(static_cast<std::size_t>(first) < pages.size() ? first : -1);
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
    for (QAbstractButton* button :
         {page.newPage(), page.deletePage(), page.insertRow(), page.removeRow()})
        button->setEnabled(own);
    fillGrid(report, page);
}

void onStructureEvent(NwHtmlReport& report, CHtmlReportStructure& page, int code) {
    switch (code) {
    case HtmlReportDialog::actionFill:
        fillPageTree(report, page);
        return;
    case HtmlReportDialog::actionApply:
        readGrid(report, page);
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
        if (report.owns(NwHtmlReport::ownPages) && selectedPage(page) > 0)
            report.deletePage(static_cast<std::size_t>(selectedPage(page)));
        fillPageTree(report, page);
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
