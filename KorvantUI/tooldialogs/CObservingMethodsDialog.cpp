/*
 * Shows one object's observers in a modeless tree and turns commands into action numbers invoked
 * on the object's link. Buttons, double clicks and keys end in the insert, modify and delete
 * handlers. An action carries only its number, so the row or the edited observer has to be in
 * row_, attribute_, method_ and created_ before send() runs. Inserting and modifying go through
 * the modal editor first, which works on copies until its result is accepted. The link is taken in
 * the constructor and given back in the destructor, while the tree exists only from OnInitDialog
 * on.
 */
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CObservingMethsSelect.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace {

using Kind = DialogControlKind;
using Observers = CObservingMethodsDialog;

// In template units. The placeholder only reserves the list's place: 7 + 300 + 7 gives the dialog
// width of 314, and 26 + 120 + 7 its height of 153.
constexpr std::array<DialogControlRow, 4> observersRows = {{
    {Observers::newId, Kind::button, 0, 7, 7, 50, 14, u"New..."},
    {Observers::editId, Kind::button, 0, 61, 7, 50, 14, u"Edit..."},
    {Observers::deleteId, Kind::button, 0, 115, 7, 50, 14, u"Delete"},
    {Observers::listId, Kind::placeholder, 0, 7, 26, 300, 120},
}};
constexpr DialogTemplate observersLayout{Observers::templateId, 0, 314, 153, observersRows};

struct ColumnSpec {
    const char16_t* title;
    int width;
};
constexpr ColumnSpec columns[] = {
    {u"Observed Value", 150},
    {u"Method", 202},
    {u"Created here", 90},
};

// An observed value of the object itself is stored without this.
constexpr char16_t ownValuePrefix[] = u"self.";

std::u16string trimmed(const std::u16string& text) {
    return QString::fromStdU16String(text).trimmed().toStdU16String();
}

} // namespace

// A default QSize is invalid, which marks that no window has recorded its size yet.
QSize CObservingMethodsDialog::minimumTrackSize;

// Without a facade link_ stays null, and the destructor then has nothing to give back. The
// template is registered here because CreateDlg refers to it by number only.
CObservingMethodsDialog::CObservingMethodsDialog(NwObj* object) {
    VantrixAPI* facade = DialogIF::facade();
    link_ = facade ? facade->GetObjLink(object) : nullptr;
    setWindowTitle(QStringLiteral("Observers"));
    DialogTemplates::add(observersLayout);
}

CObservingMethodsDialog::~CObservingMethodsDialog() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
}

int CObservingMethodsDialog::CreateDlg() {
    return Create(templateId);
}

void CObservingMethodsDialog::OnInitDialog() {
    QWidget* placeholder = control(listId);
    list_ = DialogTemplates::withControlId(new QTreeWidget(this), listId);
    list_->setGeometry(placeholder->geometry());
    // The tree has already copied the geometry and carries the same id, so the placeholder must go
    // for listId to mean one control.
    delete placeholder;
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setColumnCount(static_cast<int>(std::size(columns)));
    QStringList titles;
    for (const ColumnSpec& column : columns)
        titles << QString::fromStdU16String(column.title);
    list_->setHeaderLabels(titles);
    // Otherwise the last column would be stretched over the remaining width instead of keeping its
    // 90 pixels.
    list_->header()->setStretchLastSection(false);
    for (int index = 0; index < list_->columnCount(); ++index)
        list_->setColumnWidth(index, columns[index].width);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnObsMethsModify(); });
    connect(button(newId), &QAbstractButton::clicked, this, [this] { OnObsMethsInsert(false); });
    connect(button(editId), &QAbstractButton::clicked, this, [this] { OnObsMethsModify(); });
    connect(button(deleteId), &QAbstractButton::clicked, this, [this] { OnObsMethsDelete(); });
    if (!minimumTrackSize.isValid())
        minimumTrackSize = size();
    setMinimumSize(minimumTrackSize);
}

// A resize can arrive before OnInitDialog has made the list. Afterwards the list's left margin is
// repeated at the right and the bottom: with x at 10 and a width of 400 the list becomes 380 wide.
void CObservingMethodsDialog::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    if (!list_)
        return;
    const int margin = list_->x();
    list_->setGeometry(margin, list_->y(), width() - 2 * margin, height() - list_->y() - margin);
}

int CObservingMethodsDialog::getSelectedRow() {
    row_ = -1;
    if (list_)
        for (int row = 0; row < list_->topLevelItemCount(); ++row)
            if (list_->topLevelItem(row)->isSelected()) {
                row_ = row;
                break;
            }
    return row_;
}

// The comparison is exact, including case, and the first match wins. Without a match focus and
// selection stay as they are.
void CObservingMethodsDialog::selectObserverWithName(const std::u16string& attribute) {
    const QString name = QString::fromStdU16String(attribute);
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        if (item->text(attributeColumn) != name)
            continue;
        list_->setFocus();
        list_->setCurrentItem(item);
        item->setSelected(true);
        list_->scrollToItem(item);
        return;
    }
}

// On failure row_ becomes -1 while the other selected values keep what was read last. Any text in
// the third column counts as created here.
bool CObservingMethodsDialog::readSelectedRow() {
    if (getSelectedRow() < 0)
        return false;
    const QTreeWidgetItem* item = list_->topLevelItem(row_);
    attribute_ = item->text(attributeColumn).toStdU16String();
    method_ = item->text(methodColumn).toStdU16String();
    created_ = !item->text(createdColumn).isEmpty();
    return true;
}

void CObservingMethodsDialog::OnObsMethsInsert(bool fromList) {
    if (fromList) {
        OnObsMethsModify();
        return;
    }
    // New... starts from empty texts, and created_ must be true because openObservingMethsSelect
    // opens the editor read-only and sends nothing otherwise.
    attribute_.clear();
    method_.clear();
    created_ = true;
    openObservingMethsSelect(true);
}

void CObservingMethodsDialog::OnObsMethsModify() {
    if (readSelectedRow())
        openObservingMethsSelect(false);
}

void CObservingMethodsDialog::OnObsMethsDelete() {
    if (getSelectedRow() >= 0)
        send(actionDelete);
}

bool CObservingMethodsDialog::runEditor(std::u16string& attribute, std::u16string& method,
                                        bool readOnly) {
    CObservingMethsSelect editor(this, attribute, method, readOnly);
    if (editor.DoModal() != QDialog::Accepted)
        return false;
    attribute = editor.inqAttribute();
    method = editor.inqMethod();
    return true;
}

// Edits copies, so that Cancel, an empty value or a blank method leaves the selected observer
// untouched and sends no action.
void CObservingMethodsDialog::openObservingMethsSelect(bool isNew) {
    std::u16string attribute = attribute_;
    std::u16string method = method_;
    // An inherited observer can be looked at, not changed.
    if (!runEditor(attribute, method, !created_) || !created_)
        return;
    // The array size counts the terminating null, hence the - 1: six characters less one removes
    // the five of "self.". "self.Speed" becomes "Speed", and "self." alone becomes empty and is
    // dropped below.
    if (attribute.starts_with(ownValuePrefix))
        attribute.erase(0, std::size(ownValuePrefix) - 1);
    if (attribute.empty())
        return;
    method = trimmed(method);
    if (method.empty())
        return;
    attribute_ = attribute;
    method_ = method;
    send(isNew ? actionNew : actionChange);
}

// While the link still leads to an object, the window only reports the wish to close and stays
// open itself. deleteLater waits for the event loop, so the handler now running can finish first.
void CObservingMethodsDialog::OnCancel() {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->GetTolvaneObject(link_))
        send(actionClose);
    else
        deleteLater();
}

void CObservingMethodsDialog::send(int action) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(link_, action);
}

// New... is not clicked like the others, because its click passes false: with the focus in the
// list, Enter has to edit the selected observer instead.
void CObservingMethodsDialog::onEnter() {
    for (int id : {editId, deleteId, newId})
        if (auto* shown = qobject_cast<QPushButton*>(button(id)); shown && shown->isDefault()) {
            if (id == newId)
                OnObsMethsInsert(list_->hasFocus());
            else
                shown->click();
            return;
        }
}

void CObservingMethodsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onEnter();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

// Sees the list's keys before the tree does; returning true keeps the tree from handling them as
// well. F2 opens the selected row's method, looked up from the observed object's link.
bool CObservingMethodsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return CBaseDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Insert:
        OnObsMethsInsert(false);
        return true;
    case Qt::Key_Delete:
        OnObsMethsDelete();
        return true;
    case Qt::Key_F2:
        if (VantrixAPI* facade = DialogIF::facade(); facade && readSelectedRow())
            facade->ObjOpen(link_, QString::fromStdU16String(method_).toStdString().c_str(), false,
                            0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onEnter();
        return true;
    default:
        return CBaseDialog::eventFilter(watched, event);
    }
}
