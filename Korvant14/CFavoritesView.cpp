/*
 * Shows the core's favourites in a dock pane with buttons and keys to add, remove, refill and open
 * them. The list mirrors the core's own list by position, so each removal must take the same row
 * from both. Button states are recomputed when the selection changes and after the list is
 * refilled, cleared or shortened.
 */
#include "Korvant14/CFavoritesView.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/CFavoritesListCtrl.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CFavoritesView::CFavoritesView(QWidget* parent)
    : QDockWidget(AppStrings::text(AppStrings::favorites), parent),
      add_(new QPushButton(AppStrings::text(AppStrings::addToFavorites))),
      remove_(new QPushButton()), list_(new CFavoritesListCtrl()) {
    // The pane's number serves as its object name, by which Qt saves and restores a dock widget's
    // place.
    setObjectName(QString::number(paneId));
    remove_->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogDiscardButton));
    auto* content = new QWidget(this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(add_, 1);
    buttons->addWidget(remove_);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(buttons);
    layout->addWidget(list_, 1);
    setWidget(content);

    connect(add_, &QPushButton::clicked, this, &CFavoritesView::addActive);
    connect(remove_, &QPushButton::clicked, this, &CFavoritesView::removeSelected);
    // Turns the clicked item into its row, since the core knows favourites by index.
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openAt(list_->row(item)); });
    connect(list_, &QListWidget::itemSelectionChanged, this, &CFavoritesView::updateCommands);
    auto* removeKey = new QAction(content);
    removeKey->setShortcut(Qt::Key_Delete);
    // Limits the key to the pane: it works only while the content or one of its children has the
    // focus.
    removeKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(removeKey, &QAction::triggered, this, &CFavoritesView::removeSelected);
    auto* refillKey = new QAction(content);
    refillKey->setShortcut(Qt::Key_F5);
    refillKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refillKey, &QAction::triggered, this,
            [] { VantrixAPI::Vantrix()->updateFavoritesView(); });
    // A shortcut works only once its action belongs to a widget, here the one whose focus counts.
    content->addActions({removeKey, refillKey});
    updateCommands();
}

void CFavoritesView::clearFavorites() {
    list_->clear();
    updateCommands();
}

// Replaces the whole list; the names must come in the core's order, as rows are used as indexes.
void CFavoritesView::fillFavorites(const std::vector<std::string>& names) {
    list_->clear();
    for (const std::string& name : names)
        list_->addItem(QString::fromStdString(name));
    updateCommands();
}

void CFavoritesView::updateCommands() {
    // Asks the core whether the active window can be a favourite.
    add_->setEnabled(VantrixAPI::Vantrix()->IsActiveMDIChildFavoritesAware());
    remove_->setEnabled(list_->selectedRow() >= 0);
}

void CFavoritesView::addActive() {
    // The core adds the favourite and returns its name; an empty name means there is nothing to
    // show. Appending keeps rows and indexes equal as long as the core appends too.
    const std::string name = VantrixAPI::Vantrix()->addToFavorites();
    if (!name.empty())
        list_->addItem(QString::fromStdString(name));
}

void CFavoritesView::removeSelected() {
    // Read before the item is taken, because taking it can move the selection. The Delete key also
    // gets here with nothing selected, hence the test.
    const int row = list_->selectedRow();
    if (row < 0)
        return;
    // Taking an item passes its ownership to the caller, so it is deleted here.
    delete list_->takeItem(row);
    VantrixAPI::Vantrix()->rmFromFavorites(static_cast<unsigned>(row));
    updateCommands();
}

// A favourite that the core cannot open is dropped from both lists with a beep. If row 2 fails,
// the old row 3 becomes row 2 in the list and in the core alike.
void CFavoritesView::openAt(int row) {
    if (row < 0 || VantrixAPI::Vantrix()->openFavorite(static_cast<unsigned>(row)))
        return;
    delete list_->takeItem(row);
    VantrixAPI::Vantrix()->rmFromFavorites(static_cast<unsigned>(row));
    QApplication::beep();
}
