#include "KorvantUI/framework/CListCtrlPropertyPage.h"

#include <QHeaderView>
#include <QScreen>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr double referenceDpi = 96.0;

std::unordered_map<std::type_index, std::vector<double>>& widthTables() {
    static std::unordered_map<std::type_index, std::vector<double>> tables;
    return tables;
}

double dpiScale(const QWidget& widget) {
    return widget.logicalDpiX() / referenceDpi;
}

} // namespace

CListCtrlPropertyPage::CListCtrlPropertyPage(int templateId, std::type_index pageClass,
                                             std::span<const double> defaultWidths)
    : CBasePropertyPage(templateId), pageClass_(pageClass) {
    widthTables().try_emplace(pageClass, defaultWidths.begin(), defaultWidths.end());
    list_.setParent(this);
    list_.setRootIsDecorated(false);
    list_.setUniformRowHeights(true);
    list_.header()->setStretchLastSection(false);
}

CListCtrlPropertyPage::~CListCtrlPropertyPage() {
    std::vector<double>& widths = widthTables()[pageClass_];
    int columns = std::min(list_.columnCount(), static_cast<int>(widths.size()));
    for (int column = 0; column < columns; ++column)
        widths[column] = list_.columnWidth(column) / dpiScale(list_);
}

const std::vector<double>* CListCtrlPropertyPage::columnWidths(std::type_index pageClass) {
    auto found = widthTables().find(pageClass);
    return found == widthTables().end() ? nullptr : &found->second;
}

void CListCtrlPropertyPage::InitialColsResize(int availableWidth) {
    const std::vector<double>& widths = widthTables()[pageClass_];
    bool onlyFractions =
        std::all_of(widths.begin(), widths.end(), [](double width) { return width <= 1; });
    for (int column = 0; column < list_.columnCount(); ++column) {
        double width = column < static_cast<int>(widths.size()) ? widths[column] : -1;
        if (onlyFractions && width != -1)
            list_.setColumnWidth(column, static_cast<int>(availableWidth * width));
        else if (!onlyFractions && width > 1)
            list_.setColumnWidth(column, static_cast<int>(width * dpiScale(list_)));
        else
            list_.resizeColumnToContents(column);
    }
}

void CListCtrlPropertyPage::ResizeWindow(const QRect& area, int stretchedColumn) {
    list_.setGeometry(area);
    if (stretchedColumn < 0 || stretchedColumn >= list_.columnCount())
        return;
    int others = 0;
    for (int column = 0; column < list_.columnCount(); ++column)
        if (column != stretchedColumn)
            others += list_.columnWidth(column);
    int clientWidth = area.width() - 2 * list_.frameWidth();
    list_.setColumnWidth(stretchedColumn, std::max(clientWidth - others, 0));
}
