#include "KorvantUI/framework/CBCGPListCtrlSelectionColorFix.h"

#include "KorvantUI/framework/HighContrastScheme.h"

#include <QApplication>

CBCGPListCtrlSelectionColorFix::CBCGPListCtrlSelectionColorFix(QWidget* parent)
    : QTreeWidget(parent) {
    setRootIsDecorated(false);
}

void CBCGPListCtrlSelectionColorFix::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // The scheme is asked as each row is drawn, so a change of it shows at once.
    const QPalette& system = QApplication::palette();
    bool highContrast = HighContrastScheme::isOn(system);
    QStyleOptionViewItem row = option;
    // A selected row looks the same whether or not the list has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        row.palette.setColor(group, QPalette::Highlight,
                             highContrast ? system.color(group, QPalette::Highlight)
                                          : selectedGround);
        row.palette.setColor(group, QPalette::HighlightedText,
                             highContrast ? system.color(group, QPalette::HighlightedText)
                                          : selectedText);
    }
    QTreeWidget::drawRow(painter, row, index);
}
