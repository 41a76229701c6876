// The favourites pane ("Favorites"): the model's favourites as the core keeps them, with a
// button that adds the active document window (when the core says it offers one) and one that
// removes the selected entry (also Delete); F5 fills the list anew and a double click opens an
// entry. An entry that no longer opens is dropped from the pane and the core, with a beep.
#pragma once

#include <QDockWidget>

#include <string>
#include <vector>

class CFavoritesListCtrl;
class QPushButton;

class CFavoritesView : public QDockWidget {
public:
    static constexpr int paneId = 33115;

    explicit CFavoritesView(QWidget* parent = nullptr);

    CFavoritesListCtrl* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }

    // The shell services' operations 25 and 26.
    void clearFavorites();
    void fillFavorites(const std::vector<std::string>& names);
    // The buttons as the core and the selection allow them.
    void updateCommands();

private:
    void addActive();
    void removeSelected();
    void openAt(int row);

    QPushButton* add_;
    QPushButton* remove_;
    CFavoritesListCtrl* list_;
};
