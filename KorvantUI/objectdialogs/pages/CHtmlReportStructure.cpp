/*
 * Builds a page tree beside a grid of the page's contents in code and turns the user's input into
 * action numbers for the owner. Menus and buttons share two command methods, which check again
 * whether a command is allowed, change the widgets or open a format dialog, and send the action.
 * The tree marks input events as the user's while it handles them, so that selections made by the
 * program are not reported. OnInitDialog creates the widgets, so it has to run before the methods
 * that use them.
 */
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include "KorvantUI/objectdialogs/CHtmlObjectFormatDialog.h"
#include "KorvantUI/objectdialogs/CHtmlPageFormatDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

using Structure = CHtmlReportStructure;

// The modal run of a dialog registered in `open` while it runs. A page that goes while the
// dialog runs takes the dialog with it (a child), so neither is touched afterwards; -1 then.
template <class Dialog> int runRegistered(Dialog* dialog, Dialog*& open) {
    // The QPointer turns null when the dialog is destroyed, which is how the code after the modal
    // loop learns that the page has gone.
    QPointer<Dialog> alive(dialog);
    open = dialog;
    const int result = dialog->DoModal();
    // This check must precede the writes below: `open` refers to a member of the page, which no
    // longer exists in this case.
    if (!alive)
        return -1;
    open = nullptr;
    delete dialog;
    return result;
}

// The context menus in their order; 0 is a separator.
constexpr Structure::MenuEntry treeMenuEntries[] = {
    {Structure::newCommand, "New"},       {Structure::formatCommand, "Format"},
    {Structure::openCommand, "Open"},     {0, nullptr},
    {Structure::cutCommand, "Cut"},       {Structure::copyCommand, "Copy"},
    {Structure::pasteCommand, "Paste"},   {Structure::deleteCommand, "Delete"},
    {Structure::renameCommand, "Rename"},
};
constexpr Structure::MenuEntry gridMenuEntries[] = {
    {Structure::cellFormatCommand, "Format"},
    {0, nullptr},
    {Structure::cellCutCommand, "Cut"},
    {Structure::cellCopyCommand, "Copy"},
    {Structure::cellPasteCommand, "Paste"},
    {Structure::cellDeleteCommand, "Delete"},
    {0, nullptr},
    {Structure::insertRowCommand, "Insert Row"},
    {Structure::cutRowCommand, "Cut Row"},
};

// The tree of pages, whose labels are edited only where the page allows, and which tells the
// report each edit that ended. The user selects only pages without pages below them; such a
// page is still expanded and collapsed, and the program selects any.
class PageTree : public QTreeWidget {
public:
    // An editor opens on a click on an item already selected or on the platform's edit key. A
    // double click is left free to open the page.
    explicit PageTree(Structure& page) : QTreeWidget(&page), page_(page) {
        setEditTriggers(SelectedClicked | EditKeyPressed);
    }

    // Whether the selection changing now is the user's, by mouse or keys.
    bool selectingByUser() const { return byUser_; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // While user input is handled, an item with children yields no selection change. Outside
        // it the base decides, so setCurrentItem can select such an item.
        if (byUser_ && model()->hasChildren(index))
            return QItemSelectionModel::NoUpdate;
        return QTreeWidget::selectionCommand(index, event);
    }
    // Another button than the left one only points at an item: it selects nothing, and the
    // context menu selects its item as the program.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            asUser([&] { QTreeWidget::mousePressEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        asUser([&] { QTreeWidget::mouseMoveEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        asUser([&] { QTreeWidget::mouseReleaseEvent(event); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        asUser([&] { QTreeWidget::mouseDoubleClickEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        asUser([&] { QTreeWidget::keyPressEvent(event); });
    }
    // Every attempt to edit passes through here, including editItem, so this one check covers
    // clicks, keys and the Rename command. Tree items are not editable by default, so the flag is
    // added just before the base looks at it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        QTreeWidgetItem* item = itemFromIndex(index);
        if (!item || !page_.canRename(*item))
            return false;
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        return QTreeWidget::edit(index, trigger, event);
    }
    // The base closes the editor first. The hint is not examined, so an edit ended by Escape is
    // reported as well, with the item's text unchanged.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        QTreeWidget::closeEditor(editor, hint);
        if (!page_.isReadOnly())
            Structure::invokeOwnerAttribute(&page_, Structure::renameAction, true);
    }

private:
    // The view moves its current item even where it selects nothing; a refused item does not
    // become current either.
    template <class Handle> void asUser(Handle handle) {
        // A persistent index follows its item if the handler inserts or removes rows; a plain one
        // could point to a different item afterwards.
        const QPersistentModelIndex before = currentIndex();
        byUser_ = true;
        // Selection signals are emitted inside this call, while the flag is still set; that is
        // what lets the page's handler recognise them.
        handle();
        byUser_ = false;
        // If Down moves from childless page A to B, which has children, B is not selected and the
        // current item returns to A. NoUpdate leaves the selection untouched.
        if (currentIndex() != before && model()->hasChildren(currentIndex()))
            selectionModel()->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
    }

    Structure& page_;
    bool byUser_ = false;
};

} // namespace

// Passes 0 as the template id and registers no layout; the widgets are made in OnInitDialog.
CHtmlReportStructure::CHtmlReportStructure() : CBasePropertyPage(0) {
    setWindowTitle(QStringLiteral("Structure"));
}

// Uses the grid and the buttons directly, so they must exist already. The tree needs no change
// here because it asks canRename at each attempt to edit.
void CHtmlReportStructure::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // A double click opens the cell's format instead of its editor.
    grid_->setEditTriggers(
        readOnly ? QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers)
                 : QAbstractItemView::AllEditTriggers &
                       ~QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
    for (QAbstractButton* button : {newPage_, deletePage_, insertRow_, removeRow_})
        button->setEnabled(!readOnly);
}

// An item without a parent is the root, whose label stays fixed.
bool CHtmlReportStructure::canRename(const QTreeWidgetItem& item) const {
    return !readOnly_ && item.parent();
}

void CHtmlReportStructure::send(int action) {
    invokeOwnerAttribute(this, action, true);
}

// Edits whichever item is current. The tree's own check refuses the root and a read-only page.
void CHtmlReportStructure::startRename() {
    if (QTreeWidgetItem* item = tree_->currentItem())
        tree_->editItem(item);
}

// The dialog receives the number stored with the item, or 0 if the item holds none.
void CHtmlReportStructure::showPageFormat(const QTreeWidgetItem& item) {
    runRegistered(new CHtmlPageFormatDialog(item.data(0, pageRole).toInt(), this), pageFormatDlg_);
}

void CHtmlReportStructure::showObjectFormat() {
    // The cell is fixed before the dialog opens, so the result goes back to it even if the current
    // cell changes meanwhile. Column 0 holds the headline and has no object to format.
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (row < 0 || column < 1)
        return;
    auto* dialog = new CHtmlObjectFormatDialog(row, column, this);
    QString shown;
    // The text is fetched at the moment of acceptance, because runRegistered deletes the dialog
    // before it returns.
    connect(dialog, &QDialog::accepted, this,
            [&shown, dialog] { shown = QString::fromStdU16String(dialog->result()); });
    // The -1 for a page that has gone differs from Accepted too, so the method returns without
    // touching the grid.
    if (runRegistered(dialog, objectFormatDlg_) != QDialog::Accepted)
        return;
    // A cell that was never filled has no item; the grid takes ownership of the one created here.
    if (QTableWidgetItem* cell = grid_->item(row, column))
        cell->setText(shown);
    else
        grid_->setItem(row, column, new QTableWidgetItem(shown));
}

// Builds the menu anew for each request, so its entries reflect the state at that moment. The
// previous menu is deleted, which makes a pointer returned earlier invalid. The two member
// pointers let tree and grid share this code.
template <std::size_t Count>
QMenu* CHtmlReportStructure::freshMenu(QMenu*& menu, const MenuEntry (&entries)[Count],
                                       bool (CHtmlReportStructure::*enabled)(int) const,
                                       void (CHtmlReportStructure::*run)(int)) {
    delete menu;
    menu = new QMenu(this);
    for (const MenuEntry& entry : entries) {
        if (!entry.command) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.command);
        action->setEnabled((this->*enabled)(entry.command));
        connect(action, &QAction::triggered, this,
                [this, run, command = entry.command] { (this->*run)(command); });
    }
    return menu;
}

// Without a current item nothing is enabled. Format, Open and Copy fall to the default and stay
// available on a read-only page.
bool CHtmlReportStructure::treeCommandEnabled(int command) const {
    if (!tree_->currentItem())
        return false;
    switch (command) {
    case newCommand:
    case cutCommand:
    case pasteCommand:
    case deleteCommand:
    case renameCommand:
        return !readOnly_;
    default:
        return true;
    }
}

void CHtmlReportStructure::doTreeCommand(int command) {
    // The buttons call this method without going through a menu, so the state has to be checked
    // here as well.
    if (!treeCommandEnabled(command))
        return;
    switch (command) {
    case cutCommand:
        send(cutAction);
        break;
    case copyCommand:
        send(copyAction);
        break;
    case pasteCommand:
        send(pasteAction);
        break;
    case deleteCommand:
        send(deleteAction);
        break;
    case formatCommand:
        showPageFormat(*tree_->currentItem());
        break;
    // The owner handles the action before renaming starts, so the editor opens on the item that is
    // current when the owner returns.
    case newCommand:
        send(newAction);
        startRename();
        break;
    case renameCommand:
        startRename();
        break;
    case openCommand:
        send(selectAction);
        break;
    default:
        break;
    }
}

// A point beside the items gives null, which the caller checks. The item is made current outside
// user input handling, so even a page with children can be chosen and no select action is sent.
QMenu* CHtmlReportStructure::treeMenuAt(const QPoint& point) {
    QTreeWidgetItem* item = tree_->itemAt(point);
    if (!item)
        return nullptr;
    tree_->setCurrentItem(item);
    return freshMenu(treeMenu_, treeMenuEntries, &CHtmlReportStructure::treeCommandEnabled,
                     &CHtmlReportStructure::doTreeCommand);
}

// With the current cell in column 0, Copy is enabled but Format is not. Paste also needs text on
// the clipboard, whose data may be null. The commands left to the default change the grid and
// depend on the read-only state alone.
bool CHtmlReportStructure::gridCommandEnabled(int command) const {
    // A hidden grid shows no page.
    if (grid_->isHidden() || grid_->currentRow() < 0 || grid_->currentColumn() < 0)
        return false;
    switch (command) {
    case cellFormatCommand:
        return grid_->currentColumn() >= 1;
    case cellCopyCommand:
        return true;
    case cellPasteCommand: {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return !readOnly_ && data && data->hasText();
    }
    default:
        return !readOnly_;
    }
}

void CHtmlReportStructure::doGridCommand(int command) {
    if (!gridCommandEnabled(command))
        return;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // Null for a cell that was never filled: copying then puts an empty text on the clipboard, and
    // setText creates the item.
    QTableWidgetItem* cell = grid_->item(row, column);
    const auto setText = [&](const QString& text) {
        if (cell)
            cell->setText(text);
        else
            grid_->setItem(row, column, new QTableWidgetItem(text));
    };
    // The grid's cut, copy and paste act on the focus cell alone.
    grid_->setCurrentCell(row, column);
    switch (command) {
    case cellFormatCommand:
        showObjectFormat();
        return;
    case cellCutCommand:
    case cellCopyCommand:
        // The report empties a cut cell once it holds what the cell held.
        QGuiApplication::clipboard()->setText(cell ? cell->text() : QString());
        send(command == cellCutCommand ? cellCutAction : cellCopyAction);
        return;
    // Paste and delete change the cell before sending, so an owner reading the grid during the
    // call finds the new text. Cut does the reverse and sends while the cell is still full.
    case cellPasteCommand:
        setText(QGuiApplication::clipboard()->text());
        send(cellPasteAction);
        return;
    case cellDeleteCommand:
        setText(QString());
        send(cellDeleteAction);
        return;
    case insertRowCommand:
        // With row 2 current, the new row becomes 2 and the old one moves to 3. Making the new row
        // current before sending lets the owner find it there.
        grid_->insertRow(row);
        grid_->setCurrentCell(row, column);
        send(insertRowAction);
        return;
    case cutRowCommand:
        // The item found above is deleted with its row, so `cell` must not be used after this
        // call.
        grid_->removeRow(row);
        send(cutRowAction);
        return;
    default:
        return;
    }
}

// A point outside the cells keeps the current cell and still gives a menu, so unlike treeMenuAt
// this does not return null.
QMenu* CHtmlReportStructure::gridMenuAt(const QPoint& point) {
    const QModelIndex cell = grid_->indexAt(point);
    if (cell.isValid())
        grid_->setCurrentCell(cell.row(), cell.column());
    return freshMenu(gridMenu_, gridMenuEntries, &CHtmlReportStructure::gridCommandEnabled,
                     &CHtmlReportStructure::doGridCommand);
}

bool CHtmlReportStructure::OnInitDialog() {
    // Kept under its own type because the selection handler below calls selectingByUser, which
    // QTreeWidget lacks.
    auto* pageTree = new PageTree(*this);
    tree_ = pageTree;
    tree_->setHeaderHidden(true);
    grid_ = new QTableWidget(0, gridColumns, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Headline"), QStringLiteral("First column"),
                                      QStringLiteral("Second column"),
                                      QStringLiteral("Third column")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    inherit_ = new QCheckBox(QStringLiteral("Inherited"), this);
    newPage_ = new QPushButton(QStringLiteral("New Page"), this);
    deletePage_ = new QPushButton(QStringLiteral("Delete Page"), this);
    insertRow_ = new QPushButton(QStringLiteral("Insert Row"), this);
    removeRow_ = new QPushButton(QStringLiteral("Cut Row"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(inherit_);
    buttons->addStretch();
    buttons->addWidget(insertRow_);
    buttons->addWidget(removeRow_);
    buttons->addWidget(newPage_);
    buttons->addWidget(deletePage_);
    auto* panes = new QHBoxLayout;
    // The stretch factors share the width 1 to 3: of 400 pixels the tree gets about 100 and the
    // grid 300, as far as their minimum sizes allow.
    panes->addWidget(tree_, 1);
    panes->addWidget(grid_, 3);
    auto* page = new QVBoxLayout(this);
    page->addLayout(panes);
    page->addLayout(buttons);

    // Without this policy the views do not emit customContextMenuRequested, to which both menus
    // are connected.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(grid_)})
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The signal's point is in viewport coordinates, so the viewport has to map it; the view
        // itself would be off by its frame and headers.
        if (QMenu* menu = treeMenuAt(point))
            menu->exec(tree_->viewport()->mapToGlobal(point));
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        gridMenuAt(point)->exec(grid_->viewport()->mapToGlobal(point));
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column >= 1)
            showObjectFormat();
    });
    // Only the user's selections open a page; the program's (a fill, a right click's item)
    // leave the grid as it is.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this, pageTree] {
        if (pageTree->selectingByUser())
            send(selectAction);
    });
    // The root's pages stay in view.
    connect(tree_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (!item->parent())
            item->setExpanded(true);
    });
    // Double-clicking a page already selected changes no selection, so the action is sent here
    // explicitly.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        tree_->setFocus();
        send(selectAction);
    });
    // Connected to clicked, which setChecked does not emit, so setting the box from code is not
    // reported as a change by the user.
    connect(inherit_, &QAbstractButton::clicked, this, [this] { send(inheritAction); });
    // The buttons use the menu's command numbers and therefore pass the same checks and steps as
    // the menu entries.
    const std::pair<QAbstractButton*, int> treeButtons[] = {{newPage_, newCommand},
                                                            {deletePage_, deleteCommand}};
    for (const auto& [button, command] : treeButtons)
        connect(button, &QAbstractButton::clicked, this,
                [this, command] { doTreeCommand(command); });
    const std::pair<QAbstractButton*, int> gridButtons[] = {{insertRow_, insertRowCommand},
                                                            {removeRow_, cutRowCommand}};
    for (const auto& [button, command] : gridButtons)
        connect(button, &QAbstractButton::clicked, this,
                [this, command] { doGridCommand(command); });
    // Applies the stored state to the new widgets. It stands last because it uses the grid and
    // four of the buttons.
    setReadOnly(readOnly_);
    return true;
}
