/*
 * Shows the engine's camera marks in a list and carries each button's action out on the engine
 * first, then on the rows. A row has no link to its mark other than its position, so row n must
 * stand for entry n at all times; swapping and deleting therefore change both sides together, and
 * sorting is off. followSelection sets which buttons are usable whenever the selection changes.
 * OnInitDialog records where the controls stand, and resizeEvent works from that record.
 */
#include "Korvant3D/dialogs/DlgManageCameras.h"

#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgMarkCamera.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace {

constexpr std::uint32_t nameColumnText = 5686;
constexpr std::uint32_t sceneColumnText = 5687;
constexpr std::uint32_t deleteQuestion = 5803;

constexpr std::array<DialogControlRow, 6> manageRows = {{
    {DlgManageCameras::listId, DialogControlKind::placeholder, 0, 7, 7, 200, 120},
    {DlgManageCameras::activateId, DialogControlKind::button, 0, 7, 133, 50, 14, u"Activate"},
    {DlgManageCameras::renameId, DialogControlKind::button, 0, 213, 7, 50, 14, u"Rename..."},
    {DlgManageCameras::upId, DialogControlKind::button, 0, 213, 25, 50, 14, u""},
    {DlgManageCameras::downId, DialogControlKind::button, 0, 213, 43, 50, 14, u""},
    {DlgManageCameras::deleteId, DialogControlKind::button, 0, 213, 61, 50, 14, u"Delete"},
}};
constexpr DialogTemplate manageLayout{DlgManageCameras::templateId, 0, 270, 154, manageRows};

// How each button follows the window's growth: right, down.
struct Anchor {
    int id;
    // True moves the button right by the window's gain in width; false leaves its x alone.
    bool right;
};
// buttonRects_ is filled and read by position in this table, so its size of 5 in the header must
// match the number of rows here.
constexpr std::array<Anchor, 5> anchors = {{
    {DlgManageCameras::activateId, false},
    {DlgManageCameras::renameId, true},
    {DlgManageCameras::upId, true},
    {DlgManageCameras::downId, true},
    {DlgManageCameras::deleteId, true},
}};

} // namespace

DlgManageCameras::DlgManageCameras(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(manageLayout);
    setWindowTitle(QStringLiteral("Camera Marks"));
    setRedrawsViews(false);
    setSizeGripEnabled(true);
}

DlgManageCameras* DlgManageCameras::openCameraMarksDialog() {
    // This dialog is bound to no object, so it is searched for by its type with an empty path.
    if (auto* open = findOpenObjectDialog<DlgManageCameras>(KvPath())) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new DlgManageCameras;
    // A refusal by the core skips Create altogether. In both failing cases the dialog has not been
    // shown, so it is deleted by hand here.
    if (VantrixAPI::checkTooManyPropertyDialogs() || !dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

// Null for an id that is no push button. The callers in this class use the result directly, so an
// id passed here needs a button row in manageRows.
QPushButton* DlgManageCameras::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

void DlgManageCameras::OnInitDialog() {
    DlgBase::OnInitDialog();
    list_ = placeControl(*this, listId, new CBCGPListCtrlHeaderToolTipFix);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row numbers are passed to the engine as mark indexes, so the list has to keep the engine's
    // order. The header is made unclickable below for the same reason.
    list_->setSortingEnabled(false);
    list_->setColumnCount(2);
    list_->setHeaderLabels(QStringList{DialogMessage::caption(nameColumnText),
                                       DialogMessage::caption(sceneColumnText)});
    list_->header()->setSectionsClickable(false);
    list_->setColumnWidth(0, 100);
    list_->setColumnWidth(1, 200);
    const std::vector<CameraMarks::Entry>& marks = CameraMarks::engine().entries();
    for (std::size_t row = 0; row < marks.size(); ++row) {
        // The item goes in empty because fillRow looks it up by row, as it does later when a mark
        // is renamed or moved.
        list_->addTopLevelItem(new QTreeWidgetItem);
        fillRow(static_cast<int>(row));
    }
    button(upId)->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    button(downId)->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    button(activateId)->setDefault(true);
    connect(button(activateId), &QAbstractButton::clicked, this, [this] { onActivate(); });
    connect(button(renameId), &QAbstractButton::clicked, this, [this] { onRename(); });
    connect(button(upId), &QAbstractButton::clicked, this, [this] { onUp(); });
    connect(button(downId), &QAbstractButton::clicked, this, [this] { onDown(); });
    connect(button(deleteId), &QAbstractButton::clicked, this, [this] { onDelete(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { followSelection(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { onActivate(); });
    selectRow(0);
    list_->setFocus();
    // selectRow finds no item in an empty list and then sends no signal, so the button states are
    // set here outright.
    followSelection();
    // Recorded last, once the controls stand where the template put them. Until then laidOutSize_
    // is empty, which keeps resizeEvent from moving anything.
    laidOutSize_ = size();
    listRect_ = list_->geometry();
    for (std::size_t i = 0; i < anchors.size(); ++i)
        buttonRects_[i] = button(anchors[i].id)->geometry();
}

void DlgManageCameras::resizeEvent(QResizeEvent* event) {
    DlgBase::resizeEvent(event);
    // Resize events can arrive before OnInitDialog has placed the list or recorded the layout.
    if (!list_ || laidOutSize_.isEmpty())
        return;
    // The growth is measured from the recorded layout and not from the previous size, so repeated
    // resizing adds up no error. A window laid out 500 wide and now 560 gives dx 60 and a list 60
    // wider; back at 500, dx is 0 and the list has its first width again.
    const int dx = width() - laidOutSize_.width();
    const int dy = height() - laidOutSize_.height();
    list_->setGeometry(listRect_.adjusted(0, 0, dx, dy));
    for (std::size_t i = 0; i < anchors.size(); ++i)
        button(anchors[i].id)
            ->setGeometry(buttonRects_[i].translated(anchors[i].right ? dx : 0, dy));
}

// Rewrites one row's texts from the engine's entry at the same index. A row missing on either side
// is ignored, a negative one included, since the list has no item for it.
void DlgManageCameras::fillRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    const std::vector<CameraMarks::Entry>& marks = CameraMarks::engine().entries();
    if (!item || row >= static_cast<int>(marks.size()))
        return;
    const CameraMarks::Entry& mark = marks[static_cast<std::size_t>(row)];
    item->setText(0, QString::fromStdString(mark.name));
    item->setText(1, QString::fromStdString(mark.camera.scenePath));
}

// The selected state is asked, not the current item, because a list can have a current item while
// nothing is selected.
int DlgManageCameras::selectedRow() const {
    if (!list_)
        return -1;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected())
            return row;
    return -1;
}

void DlgManageCameras::selectRow(int row) {
    // A row out of range gives no item, and the selection then stays as it is.
    if (QTreeWidgetItem* item = list_ ? list_->topLevelItem(row) : nullptr) {
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
}

void DlgManageCameras::followSelection() {
    const int row = selectedRow();
    const bool any = row >= 0;
    // Without a view a mark shows only in a window that can be opened for it.
    button(activateId)
        ->setEnabled(any && (OptViewList::currentView() || CameraMarks::windowOpener()));
    button(renameId)->setEnabled(any);
    button(deleteId)->setEnabled(any);
    // With three marks, row 0 can only go down and row 2 only up. The test for a selection matters
    // for the down button, since -1 would also lie below the last row.
    button(upId)->setEnabled(row > 0);
    button(downId)->setEnabled(any && row < list_->topLevelItemCount() - 1);
}

// A double click comes here as well, whatever the state of the button, so the selection is checked
// again.
void DlgManageCameras::onActivate() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // The window is opened before the mark is applied, so that the camera has a view to go to.
    if (!OptViewList::currentView() && CameraMarks::windowOpener())
        CameraMarks::windowOpener()(currentRoot);
    CameraMarks::engine().reestablish(row);
}

void DlgManageCameras::onRename() {
    const int row = selectedRow();
    if (row < 0)
        return;
    DlgMarkCamera rename(row, this);
    // The rename dialog has already changed the engine's entry when it returns, so only the row's
    // text needs to be read again.
    if (rename.DoModal() == QDialog::Accepted)
        fillRow(row);
}

void DlgManageCameras::moveRow(int by) {
    const int row = selectedRow();
    // Without a selection, row is -1 and moving down gives 0, a valid row; that is why row is
    // tested as well as other.
    const int other = row + by;
    if (row < 0 || other < 0 || other >= list_->topLevelItemCount())
        return;
    // The two marks change places in the engine while the list items stay put, and each row then
    // reads the mark now at its index.
    CameraMarks::engine().swapMarks(row, other);
    fillRow(row);
    fillRow(other);
    // The selection follows the moved mark, so pressing the button again moves the same mark
    // further. Each change of selection also runs followSelection, which turns a button off at the
    // end of the list.
    list_->clearSelection();
    selectRow(other);
}

void DlgManageCameras::onUp() {
    moveRow(-1);
}

void DlgManageCameras::onDown() {
    moveRow(1);
}

void DlgManageCameras::onDelete() {
    const int row = selectedRow();
    if (row < 0 || DialogMessage::show(deleteQuestion, {}, buttonsYesNo, iconQuestion) != answerYes)
        return;
    // Counted before the row is taken out, since afterwards the count would be one less.
    const bool last = list_->topLevelItemCount() == 1;
    CameraMarks::engine().deleteMark(row);
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete list_->takeTopLevelItem(row);
    if (last) {
        // Deleting the last mark closes the dialog, and nothing of it is used after this call.
        OnCancel();
        return;
    }
    // The mark that moved up into the gap is selected, or the new last one. Deleting row 2 of
    // three leaves two rows, and the smaller of 2 and 1 selects row 1; deleting row 0 selects the
    // new row 0.
    selectRow(std::min(row, list_->topLevelItemCount() - 1));
    // The button states depend on the number of rows too, so they are set even if the selected row
    // number is the same as before.
    followSelection();
}
