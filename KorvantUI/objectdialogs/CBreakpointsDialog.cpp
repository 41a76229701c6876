/*
 * Shows a controller's breakpoints as a table and turns button clicks, double clicks and closing
 * into numbered commands for the core. OnCommand is the one path for them: it sends the command
 * with the selected row, lets the edit dialog follow the result, then has refresh read the rows
 * back and shows the window. The constructor ends with such a command, which fills the table for
 * the first time. The edit dialog is made once, along with this one, and calls refresh through the
 * callback it is given.
 */
#include "KorvantUI/objectdialogs/CBreakpointsDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CBreakPtDialog.h"

#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Kind = DialogControlKind;
using List = CBreakpointsDialog;

constexpr std::array<DialogControlRow, 5> breakpointListRows = {{
    {List::listId, Kind::placeholder, 0, 7, 7, 386, 120},
    {List::newId, Kind::button, 0, 7, 133, 55, 14, u"New..."},
    {List::editId, Kind::button, 0, 66, 133, 55, 14, u"Edit..."},
    {List::deleteId, Kind::button, 0, 125, 133, 55, 14, u"Delete"},
    {List::closeId, Kind::button, 0, 338, 133, 55, 14, u"Close"},
}};
constexpr DialogTemplate breakpointListLayout{List::templateId, 0, 400, 154, breakpointListRows};

// Titles in the order of the fields of BreakpointRow, since refresh writes field i into column i.
// The size comes from the row type, so a title too many does not compile, while one too few leaves
// a null entry at the end.
constexpr std::array<const char*, std::tuple_size_v<BreakpointRow>> breakpointColumns = {
    "Event Type", "Start Time", "Stop Time", "Receiver", "Sender", "Condition", "Trace File"};

constexpr std::array<std::pair<int, int>, 4> breakpointButtons = {{
    {List::newId, List::commandNew},
    {List::editId, List::commandEdit},
    {List::deleteId, List::commandDelete},
    {List::closeId, List::commandClose},
}};

} // namespace

CBreakpointsDialog::CBreakpointsDialog(ObjLink* link, QWidget* parent)
    : CBaseDialog(parent), link_(link) {
    setWindowTitle(QStringLiteral("Breakpoints"));
    DialogTemplates::add(breakpointListLayout);
    DialogTemplates::build(breakpointListLayout, *this);
    // The rows have columns, which the template's list box has not: the table takes its place.
    QWidget* place = control(listId);
    list_ = new QTreeWidget(this);
    list_->setGeometry(place->geometry());
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const char* column : breakpointColumns)
        headers << QString::fromUtf8(column);
    list_->setHeaderLabels(headers);
    place->hide();
    // The placeholder gives up the id before the table takes it, so two controls never hold listId
    // at once.
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*list_, listId);
    // Each lambda copies its own command. The copy is written as an initializer because a
    // structured binding cannot be captured by its plain name before C++20.
    for (auto [id, command] : breakpointButtons)
        connect(static_cast<QPushButton*>(control(id)), &QPushButton::clicked, this,
                [this, command = command] { OnCommand(command); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnCommand(commandEdit); });
    // Return closes the list, as Escape does.
    static_cast<QPushButton*>(control(closeId))->setDefault(true);
    // The callback holds this, so the edit dialog must not outlive the list dialog; that is why it
    // is owned here and destroyed first in the destructor.
    edit_ = std::make_unique<CBreakPtDialog>(
        link_, [this] { refresh(); }, this);
    // Without a facade OnCommand returns early, and this call then neither fills nor shows the
    // window.
    OnCommand(commandRefresh);
}

CBreakpointsDialog::~CBreakpointsDialog() {
    // The open edit dialog answers while the link still holds.
    edit_.reset();
    if (VantrixAPI* api = DialogIF::facade())
        api->ForgetObjLink(link_);
}

// Rows count from 1 and 0 means no selection: with the third row selected the index is 2 and the
// result 3.
int CBreakpointsDialog::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? 0 : list_->indexOfTopLevelItem(selected.front()) + 1;
}

void CBreakpointsDialog::OnCommand(int command) {
    VantrixAPI* api = DialogIF::facade();
    if (!api)
        return;
    const bool done = api->BreakPointListAttribute(link_, command, selectedRow());
    // Closing hides the window and leaves before the refresh and show() below, which would bring
    // it straight back. Escape comes here too, through reject().
    if (command == commandClose) {
        hide();
        return;
    }
    if (command == commandNew || command == commandEdit) {
        if (done)
            edit_->fill();
        else if (edit_->isOpen())
            // The one edit dialog is taken: it goes to the back, the core has beeped.
            edit_->lower();
    }
    // Deleting a breakpoint closes the core's edit form, whichever breakpoint it shows.
    if (done && command == commandDelete)
        edit_->dismiss();
    refresh();
    show();
}

void CBreakpointsDialog::refresh() {
    std::vector<BreakpointRow> rows;
    VantrixAPI* api = DialogIF::facade();
    if (api)
        api->BreakPointListRows(link_, rows);
    // Read before clear(), which drops the selection along with the items.
    const int selected = selectedRow();
    list_->clear();
    for (const BreakpointRow& row : rows) {
        auto* item = new QTreeWidgetItem(list_);
        for (std::size_t column = 0; column < row.size(); ++column)
            item->setText(static_cast<int>(column), QString::fromStdString(row[column]));
    }
    // The selection is restored by position, not by breakpoint. If the core removes row 2 of 4,
    // the former row 3 is now the second and gets selected; if it removes row 4, 4 exceeds the 3
    // rows left and nothing is selected.
    if (selected > 0 && selected <= list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(selected - 1));
}
