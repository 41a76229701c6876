/*
 * A list widget preset to single selection, which lets the selected row be read from the first
 * selected item.
 */
#include "Korvant14/CFavoritesListCtrl.h"

CFavoritesListCtrl::CFavoritesListCtrl(QWidget* parent) : QListWidget(parent) {
    setObjectName("FavoritesList");
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Leaves context menus to the parent widget.
    setContextMenuPolicy(Qt::NoContextMenu);
}

int CFavoritesListCtrl::selectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}
