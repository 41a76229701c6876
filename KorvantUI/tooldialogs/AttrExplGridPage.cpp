#include "KorvantUI/tooldialogs/AttrExplGridPage.h"

#include "platform/ui/QtText.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr std::uint32_t windowBorder = 0x00800000;
constexpr int margin = 6;
constexpr int boxSide = 14;

} // namespace

AttrExplGridPage::AttrExplGridPage(int templateId, int columns, int inheritAction)
    : CBasePropertyPage(templateId), inherit(this), columns_(columns),
      inheritAction_(inheritAction) {}

bool AttrExplGridPage::OnInitDialog() {
    const std::uint32_t style = (CGridCtrl::s_dwDefaultStyle & ~windowBorder) |
                                CGridCtrl::WS_HSCROLL | CGridCtrl::WS_VSCROLL;
    if (!grid.Create(QRect(), this, gridId, style))
        return false;
    grid.SetOwner(this);
    grid.SetColumnCount(columns_ + 1);
    grid.SetRowCount(2);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    inherit.setObjectName(QStringLiteral("inherit"));
    connect(&inherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, inheritAction_, false); });
    layOut();
    return true;
}

void AttrExplGridPage::showRows(const Rows& rows, bool inherited) {
    grid.SetRowCount(static_cast<int>(std::max<std::size_t>(rows.size(), 1)) + 1);
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        grid.SetItemText(row, 0, std::to_wstring(row).c_str());
        for (int col = 1; col <= columns_; ++col) {
            const std::size_t at = static_cast<std::size_t>(row - 1);
            const std::size_t cell = static_cast<std::size_t>(col - 1);
            const bool shown = at < rows.size() && cell < rows[at].size();
            const std::wstring text = shown ? toStdWString(rows[at][cell]) : L"";
            grid.SetItemText(row, col, text.c_str());
        }
    }
    inherit.SetCheck(inherited);
    grid.SetEditable(!inherited);
    grid.update();
}

AttrExplGridPage::Rows AttrExplGridPage::rows() {
    Rows rows;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        rows.emplace_back();
        for (int col = 1; col <= columns_; ++col) {
            const std::wstring text = grid.GetItemText(row, col);
            rows.back().emplace_back(text.begin(), text.end());
        }
    }
    return rows;
}

void AttrExplGridPage::layOut() {
    inherit.setGeometry(margin, margin, boxSide, boxSide);
    const int top = margin + boxSide + margin;
    grid.setGeometry(margin, top, std::max(0, width() - 2 * margin),
                     std::max(0, height() - top - margin - roomBelowGrid()));
}

void AttrExplGridPage::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    if (isCreated())
        layOut();
}
