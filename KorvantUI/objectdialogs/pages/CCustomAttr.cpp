/*
 * Shows attribute rows in a tree widget used as a flat list and turns clicks, double clicks and
 * keys into requests to the core. The row index is the link between both sides: setRows fills the
 * list in the order given, and enableButtons passes the selected index back to ask whether that
 * attribute may be deleted. Each change of selection or rows leads to enableButtons. OnInitDialog
 * creates the list, and until then the methods that use it return early.
 */
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <array>

namespace {

// The key for both the tab's title and its colour in SharedPages.
constexpr std::string_view customAttrPageClass = "CCustomAttr";

using Kind = DialogControlKind;

constexpr std::array<DialogControlRow, 4> customAttrRows = {{
    {CCustomAttr::listId, Kind::placeholder, 0, 4, 4, 276, 130},
    {CCustomAttr::newId, Kind::button, 0, 4, 140, 50, 14, u"New..."},
    {CCustomAttr::editId, Kind::button, 0, 58, 140, 50, 14, u"Edit..."},
    {CCustomAttr::deleteId, Kind::button, 0, 112, 140, 50, 14, u"Delete"},
}};
constexpr DialogTemplate customAttrLayout{CCustomAttr::templateId, 0, 284, 160, customAttrRows};

struct AttributeColumn {
    const char* header;
    int width;
    Qt::Alignment alignment;
};
// The order is that of the column numbers written in setRows, and resizeEvent counts on "Name" and
// "Value" being columns 0 and 1.
constexpr AttributeColumn attributeColumns[] = {
    {"Name", 140, Qt::AlignLeft},     {"Value", 165, Qt::AlignRight},
    {"Type", 70, Qt::AlignLeft},      {"Created here", 22, Qt::AlignLeft},
    {"Inherited", 22, Qt::AlignLeft},
};
// At this list width or less "Name" and "Value" narrow.
constexpr int narrowWidth = 419;

QString mark(bool on) {
    return on ? QStringLiteral("x") : QString();
}

} // namespace

CCustomAttr::CCustomAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(customAttrLayout);
    setWindowTitle(SharedPages::tabTitle(customAttrPageClass));
}

std::optional<QColor> CCustomAttr::getTabColor() const {
    return SharedPages::tabColor(customAttrPageClass);
}

bool CCustomAttr::OnInitDialog() {
    QWidget* placeholder = control(listId);
    if (!placeholder)
        return false;
    // The page is the parent, so Qt deletes the list with it; list_ does not own it.
    list_ = new QTreeWidget(this);
    list_->setGeometry(placeholder->geometry());
    placeholder->hide();
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting and header clicks stay off because a row's index is what the core is asked about;
    // reordered rows would make it stand for another attribute.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    QStringList headers;
    for (const AttributeColumn& column : attributeColumns)
        headers << QString::fromLatin1(column.header);
    list_->setHeaderLabels(headers);
    for (int at = 0; at < int(std::size(attributeColumns)); ++at)
        list_->setColumnWidth(at, attributeColumns[at].width);
    list_->show();
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });
    if (QAbstractButton* edit = button(editId))
        connect(edit, &QAbstractButton::clicked, this, [this] { editSelected(); });
    if (QAbstractButton* remove = button(deleteId))
        connect(remove, &QAbstractButton::clicked, this, [this] { sendForSelected(actionDelete); });
    if (QAbstractButton* add = button(newId))
        connect(add, &QAbstractButton::clicked, this, [this] { openAttributeDialog(false); });
    enableButtons();
    return true;
}

void CCustomAttr::setRows(const std::vector<Row>& rows) {
    if (!list_)
        return;
    // Read before clear(), which deletes the items. The position is kept, not the name: with row 2
    // selected, the new row 2 is selected whatever attribute it holds, and if only two rows come
    // back none is.
    const int selected = selectedRow();
    list_->clear();
    for (const Row& row : rows) {
        // Giving the list as parent appends the item and hands it over to the list.
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdU16String(row.name));
        item->setText(1, QString::fromStdU16String(row.value));
        item->setText(2, QString::fromStdU16String(row.type));
        item->setText(3, mark(row.createdHere));
        item->setText(4, mark(row.inherited));
        for (int at = 0; at < int(std::size(attributeColumns)); ++at)
            item->setTextAlignment(at, attributeColumns[at].alignment | Qt::AlignVCenter);
    }
    if (selected >= 0 && selected < list_->topLevelItemCount()) {
        list_->topLevelItem(selected)->setSelected(true);
        list_->scrollToItem(list_->topLevelItem(selected));
    }
    // The same index may now hold another attribute, and refilling a list without a selection need
    // not emit a selection change, so the buttons are updated here in any case.
    enableButtons();
}

int CCustomAttr::selectedRow() const {
    if (!list_)
        return -1;
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // Single selection mode leaves at most one item here, so the first is the selected one.
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.front());
}

void CCustomAttr::selectAttrWithName(const char* utf8Name) {
    if (!list_ || !utf8Name)
        return;
    const QString name = QString::fromUtf8(utf8Name);
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        // Both sides are QStrings by now, the row's from UTF-16 and the searched one from UTF-8;
        // the comparison is case-sensitive and the first match ends the search.
        if (item->text(0) != name)
            continue;
        list_->setFocus();
        list_->clearSelection();
        item->setSelected(true);
        list_->scrollToItem(item);
        return;
    }
}

void CCustomAttr::enableButtons() {
    const int row = selectedRow();
    CVantrixDialog* owner = findOwnerDialog(this);
    VantrixAPI* facade = DialogIF::facade();
    // The core is asked only when a row, the owner dialog and the facade are all there, so it does
    // not get -1 as an index. "Edit..." needs just the row.
    const bool deletable =
        row >= 0 && owner && facade && facade->IsCustomAttrDeletable(owner->getObjLink(), row);
    if (QAbstractButton* edit = button(editId))
        edit->setEnabled(row >= 0);
    if (QAbstractButton* remove = button(deleteId))
        remove->setEnabled(deletable);
}

void CCustomAttr::sendForSelected(int action) {
    // Keys arrive here too, with or without a selection; without one nothing is sent.
    if (selectedRow() >= 0)
        invokeOwnerAttribute(this, action, false);
}

void CCustomAttr::editSelected() {
    if (selectedRow() < 0)
        return;
    // The modifier is read when the handler runs, so one handler serves the button and the double
    // click, with and without Shift.
    if (QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        invokeOwnerAttribute(this, actionOpenSelectedValue, false);
    else
        openAttributeDialog(true);
}

void CCustomAttr::openAttributeDialog(bool modify) {
    CVantrixDialog* owner = findOwnerDialog(this);
    if (VantrixAPI* facade = DialogIF::facade(); facade && owner)
        facade->EditCustomAttribute(owner->getObjLink(), this, modify);
}

void CCustomAttr::keyPressEvent(QKeyEvent* event) {
    // Keys the focused list ignores travel on to the page as its parent. The three handled here
    // stop at this point, the others go to the base class.
    switch (event->key()) {
    case Qt::Key_Insert:
        openAttributeDialog(false);
        return;
    case Qt::Key_Delete:
        sendForSelected(actionDelete);
        return;
    case Qt::Key_F2:
        sendForSelected(actionOpenValue);
        return;
    default:
        CBasePropertyPage::keyPressEvent(event);
    }
}

void CCustomAttr::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    // Qt may resize the page before OnInitDialog has created the list.
    if (!list_)
        return;
    // The buttons stay below the list.
    const QAbstractButton* below = button(newId);
    // Leaves 4 pixels above the buttons: with "New..." at y 200 and the list at y 6, the list
    // becomes 196 - 6 = 190 high. The max calls below keep a very small page from giving negative
    // sizes.
    const int bottom = below ? below->y() - 4 : height() - 1;
    list_->setGeometry(list_->x(), list_->y(), std::max(width() - 1 - list_->x(), 0),
                       std::max(bottom - list_->y(), 0));
    // The limit equals the sum of the initial widths, 140 + 165 + 70 + 22 + 22 = 419; with 90 and
    // 97 the columns need 301. The viewport is measured after setGeometry so that it reflects the
    // new size.
    if (list_->viewport()->width() <= narrowWidth) {
        list_->setColumnWidth(0, 90);
        list_->setColumnWidth(1, 97);
    }
}
