#include "KorvantCore/util/ui/ObjectPathsGrid.h"

#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CObjectPathsPage.h"

#include <QString>

namespace {

// "Objects"
constexpr std::uint32_t objectsHeading = 9075;

} // namespace

void ObjectPathsGrid::show(CObjectPathsPage& page, const std::vector<std::string>& paths,
                           bool inherited) {
    CGridCtrl& grid = page.grid;
    grid.SetRowCount(static_cast<int>(paths.size()) + 2);
    grid.SetItemText(0, 1,
                     QString::fromStdString(ResMessage::loadUtf8(objectsHeading).formatUtf8())
                         .toStdWString()
                         .c_str());
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        const std::size_t at = static_cast<std::size_t>(row - 1);
        const std::string& path = at < paths.size() ? paths[at] : std::string();
        grid.SetItemText(row, 0, std::to_wstring(row).c_str());
        grid.SetItemText(row, 1, QString::fromStdString(path).toStdWString().c_str());
    }
    page.inherit.SetCheck(inherited);
    grid.SetEditable(!inherited);
    grid.ResizeColumn(1);
    grid.viewport()->update();
}

std::vector<std::string> ObjectPathsGrid::rows(CObjectPathsPage& page) {
    std::vector<std::string> texts;
    for (int row = 1; row < page.grid.GetRowCount(); ++row)
        texts.emplace_back(DialogFields::gridCellTextUtf8(page.grid, row, 1));
    return texts;
}
