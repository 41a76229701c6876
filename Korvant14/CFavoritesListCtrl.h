// The favourites' names in the core's order, one a row, a single one selected at a time; an
// item's row is the favourite's index in the core's list.
#pragma once

#include <QListWidget>

class CFavoritesListCtrl : public QListWidget {
public:
    explicit CFavoritesListCtrl(QWidget* parent = nullptr);

    // The selected row; -1 when none is.
    int selectedRow() const;
};
