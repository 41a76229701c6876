/*
 * Runs the modeless window for an icon's display panel and passes what the user does to the core.
 * OnInitDialog swaps the template's placeholders for the real widgets; inherit_, colors_, spins_
 * and list_ are null until then, so the view methods need a dialog that CreateDlg has made. Button
 * presses and typed numbers become action codes, which send hands to the facade together with the
 * dialog. s_writing keeps values written by setPosAndSize from coming back as user input, and
 * closing_ marks a window that only waits for its deletion.
 */
#include "KorvantUI/tooldialogs/CDashboardDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CSpinButtonCtrl.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDashboardElemDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace {

using Kind = DialogControlKind;
using DashDlg = CDashboardDialog;

// Rows with id 0 are captions and frames that are not looked up. A placeholder only holds the
// place and the id for a widget made in OnInitDialog. The array size must follow the number of
// rows: one row too many does not compile, one too few leaves an empty row at the end.
constexpr std::array<DialogControlRow, 35> dashboardRows = {{
    {DashDlg::activeId, Kind::placeholder, 0, 7, 7, 90, 12, u"Active"},
    {0, Kind::groupBox, 0, 7, 22, 120, 50, u"Position"},
    {0, Kind::staticText, 0, 14, 36, 14, 10, u"X:"},
    {DashDlg::xId, Kind::edit, 0, 30, 34, 50, 12},
    {0, Kind::staticText, 0, 14, 52, 14, 10, u"Y:"},
    {DashDlg::yId, Kind::edit, 0, 30, 50, 50, 12},
    {DashDlg::positionInheritId, Kind::placeholder, 0, 110, 43, 10, 10},
    {0, Kind::groupBox, 0, 133, 22, 120, 50, u"Size"},
    {0, Kind::staticText, 0, 140, 36, 28, 10, u"Width:"},
    {DashDlg::widthId, Kind::edit, 0, 170, 34, 50, 12},
    {0, Kind::staticText, 0, 140, 52, 28, 10, u"Height:"},
    {DashDlg::heightId, Kind::edit, 0, 170, 50, 50, 12},
    {DashDlg::sizeInheritId, Kind::placeholder, 0, 236, 43, 10, 10},
    {0, Kind::staticText, 0, 7, 80, 60, 10, u"Border color:"},
    {DashDlg::frameColorId, Kind::placeholder, 0, 70, 78, 30, 14},
    {DashDlg::frameColorInheritId, Kind::placeholder, 0, 110, 80, 10, 10},
    {0, Kind::staticText, 0, 133, 80, 66, 10, u"Background color:"},
    {DashDlg::bgColorId, Kind::placeholder, 0, 200, 78, 30, 14},
    {DashDlg::bgColorInheritId, Kind::placeholder, 0, 236, 80, 10, 10},
    {0, Kind::groupBox, 0, 7, 98, 246, 100, u"Elements"},
    {DashDlg::listId, Kind::placeholder, 0, 14, 110, 180, 82},
    {DashDlg::newId, Kind::button, 0, 200, 110, 46, 14, u"New"},
    {DashDlg::editId, Kind::button, 0, 200, 128, 46, 14, u"Edit"},
    {DashDlg::deleteId, Kind::button, 0, 200, 146, 46, 14, u"Delete"},
    {DashDlg::elementsInheritId, Kind::placeholder, 0, 218, 178, 10, 10},
    {DashDlg::loadId, Kind::button, 0, 7, 204, 50, 14, u"Load..."},
    {DashDlg::saveId, Kind::button, 0, 61, 204, 50, 14, u"Save..."},
    {DashDlg::openTableId, Kind::button, 0, 115, 204, 60, 14, u"Open Table..."},
    {DashDlg::okId, Kind::button, 0, 95, 224, 50, 14, u"OK"},
    {DashDlg::cancelId, Kind::button, 0, 149, 224, 50, 14, u"Cancel"},
    {DashDlg::applyId, Kind::button, 0, 203, 224, 50, 14, u"Apply"},
    // Where the spin buttons go; they are made over the edits they serve.
    {DashDlg::xSpinId, Kind::placeholder, 0, 0, 0, 1, 1},
    {DashDlg::ySpinId, Kind::placeholder, 0, 0, 0, 1, 1},
    {DashDlg::widthSpinId, Kind::placeholder, 0, 0, 0, 1, 1},
    {DashDlg::heightSpinId, Kind::placeholder, 0, 0, 0, 1, 1},
}};
constexpr DialogTemplate dashboardLayout{DashDlg::templateId, 1559, 260, 245, dashboardRows};

// The edits with their spin buttons, ranges (the second bound is the up arrow's way) and the
// property they belong to.
struct SpinRow {
    int editId;
    int spinId;
    int first;
    int second;
    DashboardDialogView::Property property;
};
// The order x, y, width, height is shared: spins_ uses the same index, and setPosAndSize pairs its
// four numbers with these rows by position. Y and height run from high to low, so the up arrow on
// Y leads towards -5000 and on height towards 1.
constexpr std::array<SpinRow, 4> spinRows = {{
    {DashDlg::xId, DashDlg::xSpinId, -5000, 5000, DashboardDialogView::position},
    {DashDlg::yId, DashDlg::ySpinId, 5000, -5000, DashboardDialogView::position},
    {DashDlg::widthId, DashDlg::widthSpinId, 1, 255, DashboardDialogView::size},
    {DashDlg::heightId, DashDlg::heightSpinId, 255, 1, DashboardDialogView::size},
}};

// inherit_[i] is made from the i-th id and later read as inherit_[property], so this order must
// equal the values of the Property enum.
constexpr std::array<int, 5> inheritIds = {DashDlg::positionInheritId, DashDlg::sizeInheritId,
                                           DashDlg::frameColorInheritId, DashDlg::bgColorInheritId,
                                           DashDlg::elementsInheritId};

// The field's whole number read base 10 from at most 31 characters; 0 when it holds none.
long fieldNumber(const QLineEdit* field) {
    if (!field)
        return 0;
    // Text that is not wholly a number, such as 12a, and a number too large for long both leave ok
    // false and so give 0.
    bool ok = false;
    const long value = field->text().trimmed().left(31).toLong(&ok, 10);
    return ok ? value : 0;
}

// Replaces the placeholder by the widget at its place.
template <class Widget> Widget* takePlace(QWidget* place, Widget* widget, int id) {
    widget->setGeometry(place->geometry());
    // The id leaves the placeholder before the widget takes it, so that the two do not carry the
    // same id and control(id) finds the new widget from here on.
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*widget, id);
    place->hide();
    widget->show();
    return widget;
}

} // namespace

// One flag for all dialogs: while one of them is being filled, userMoved does nothing in the
// others either.
bool CDashboardDialog::s_writing = false;

CDashboardDialog::CDashboardDialog(NwObj* icon, OLObject* table) : icon_(icon), table_(table) {
    DialogTemplates::add(dashboardLayout);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

bool CDashboardDialog::CreateDlg() {
    return Create(templateId) == 1;
}

// Compares the object behind each dialog's link with the icon. A dialog with closing_ set is
// passed over: it exists until deleteLater takes effect, but must not be handed out again.
CDashboardDialog* CDashboardDialog::findDialog(const NwObj* icon) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !icon)
        return nullptr;
    std::size_t position = 0;
    while (CDashboardDialog* dialog = findNextDialog<CDashboardDialog>(position))
        if (!dialog->closing_ && dialog->icon_ && facade->GetNwObj(dialog->icon_.get()) == icon)
            return dialog;
    return nullptr;
}

CDashboardDialog* CDashboardDialog::findDialogForTable(const OLObject* table) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !table)
        return nullptr;
    std::size_t position = 0;
    while (CDashboardDialog* dialog = findNextDialog<CDashboardDialog>(position))
        if (!dialog->closing_ && dialog->table_ &&
            facade->GetOLObject(dialog->table_.get()) == table)
            return dialog;
    return nullptr;
}

// The order matters: the colour handlers capture a pointer to their inherit button and userMoved
// reaches into inherit_, so those buttons are made first. A missing control reports the failure
// and ends the set-up at once, with the later pointers still null.
void CDashboardDialog::OnInitDialog() {
    if (!active_.createControl(*this, activeId, 0)) {
        setCreationFailure();
        return;
    }
    for (std::size_t i = 0; i < inheritIds.size(); ++i) {
        QWidget* place = control(inheritIds[i]);
        if (!place) {
            setCreationFailure();
            return;
        }
        inherit_[i] = takePlace(place, new CInheritButton(this), inheritIds[i]);
    }
    const std::u16string* transparent = DialogIF::LoadString(transparentText);
    const std::array<int, 2> colorIds = {frameColorId, bgColorId};
    for (std::size_t i = 0; i < colorIds.size(); ++i) {
        QWidget* place = control(colorIds[i]);
        if (!place) {
            setCreationFailure();
            return;
        }
        colors_[i] = takePlace(place, new CmyColorButton(this), colorIds[i]);
        // The automatic entry stands for no colour, and color() reports it to the core as
        // TransparentColor. The English caption serves when the string is not found.
        colors_[i]->setAutomatic(transparent ? QString::fromStdU16String(*transparent)
                                             : QStringLiteral("Transparent"),
                                 CmyColorButton::fromCoreColour(TransparentColor));
        CInheritButton* inherit = inherit_[i == 0 ? frameColor : bgColor];
        connect(colors_[i], &CmyColorButton::colourPicked, this,
                [this, i, inherit] { colors_[i]->PickColorFromDialog(inherit); });
    }
    for (std::size_t i = 0; i < spinRows.size(); ++i) {
        const SpinRow& row = spinRows[i];
        QLineEdit* field = edit(row.editId);
        QWidget* place = control(row.spinId);
        if (!field || !place) {
            setCreationFailure();
            return;
        }
        spins_[i] = takePlace(place, new CSpinButtonCtrl(this), row.spinId);
        spins_[i]->attach(*field);
        spins_[i]->setRange(row.first, row.second);
        connect(field, &QLineEdit::textChanged, this,
                [this, property = row.property] { userMoved(property); });
    }
    buildElementList();
    if (!list_) {
        setCreationFailure();
        return;
    }
    connectButtons();
}

// Leaves list_ null when the placeholder is missing, which OnInitDialog tests. showElementRows
// fills the columns in this same order: value, X, Y, type.
void CDashboardDialog::buildElementList() {
    QWidget* place = control(listId);
    if (!place)
        return;
    list_ = takePlace(place, new QTableWidget(0, 4, this), listId);
    const std::u16string* value = DialogIF::LoadString(valueHeading);
    const std::u16string* type = DialogIF::LoadString(typeHeading);
    list_->setHorizontalHeaderLabels(
        {value ? QString::fromStdU16String(*value) : QStringLiteral("Value"), QStringLiteral("X"),
         QStringLiteral("Y"), type ? QString::fromStdU16String(*type) : QStringLiteral("Type")});
    const struct {
        int width;
        Qt::Alignment alignment;
    } columns[] = {
        {122, Qt::AlignLeft}, {30, Qt::AlignRight}, {30, Qt::AlignRight}, {92, Qt::AlignLeft}};
    for (int column = 0; column < 4; ++column) {
        list_->setColumnWidth(column, columns[column].width);
        if (QTableWidgetItem* heading = list_->horizontalHeaderItem(column))
            heading->setTextAlignment(columns[column].alignment | Qt::AlignVCenter);
    }
    list_->verticalHeader()->hide();
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { send(actionEdit); });
}

void CDashboardDialog::connectButtons() {
    const struct {
        int id;
        void (CDashboardDialog::*handler)();
    } handlers[] = {
        {okId, &DashDlg::OnOK},
        {cancelId, &DashDlg::OnCancel},
        {applyId, &DashDlg::OnApply},
    };
    for (const auto& entry : handlers)
        if (auto* pressed = button(entry.id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, handler = entry.handler] { (this->*handler)(); });
    const struct {
        int id;
        int code;
    } actions[] = {
        {newId, actionNew},   {editId, actionEdit}, {openTableId, actionOpenTable},
        {saveId, actionSave}, {loadId, actionLoad},
    };
    for (const auto& entry : actions)
        if (auto* pressed = button(entry.id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, code = entry.code] { send(code); });
    if (auto* remove = button(deleteId))
        connect(remove, &QAbstractButton::clicked, this, [this] {
            // Set before the action is sent, so that the core already finds the elements marked as
            // own when it handles the deletion.
            inherit_[elements]->SetChangeFlag(true);
            send(actionDelete);
        });
    connect(inherit_[elements], &QAbstractButton::clicked, this,
            [this] { send(actionInheritElements); });
}

QLineEdit* CDashboardDialog::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

// editId must be one of the four number fields in spinRows, because the position of the row found
// is used directly as the index; heightId gives 3. The parameter hides the class constant editId,
// which is the Edit button.
CSpinButtonCtrl& CDashboardDialog::spin(int editId) {
    const auto* row = std::find_if(spinRows.begin(), spinRows.end(),
                                   [&](const SpinRow& entry) { return entry.editId == editId; });
    return *spins_[static_cast<std::size_t>(row - spinRows.begin())];
}

void CDashboardDialog::send(int code) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->DashboardAttribute(this, code);
}

void CDashboardDialog::userMoved(Property property) {
    if (s_writing)
        return;
    // The flag comes first, so that the core finds the property marked as own when it handles the
    // move.
    inherit_[property]->SetChangeFlag(true);
    send(actionMoved);
}

void CDashboardDialog::setPosAndSize(const PosAndSize& values) {
    saved_ = values;
    // setText runs userMoved at once through textChanged, which fires for text set by the program
    // too; without the flag, filling the fields would mark position and size as own. The former
    // value is put back, not plain false, so that a nested call does not lift the flag too early.
    const bool writing = s_writing;
    s_writing = true;
    const std::array<int, 4> numbers = {values.x, values.y, values.width, values.height};
    for (std::size_t i = 0; i < spinRows.size(); ++i)
        if (QLineEdit* field = edit(spinRows[i].editId))
            field->setText(QString::number(numbers[i]));
    s_writing = writing;
}

// Clamps before narrowing, because a plain cast would wrap: 40000 would become -25536 instead of
// 32767, and a width of 300 would become 44 instead of 255. An empty field reads 0. The spin
// ranges are not applied here, so a typed x of 6000 is returned as it stands.
DashboardDialogView::PosAndSize CDashboardDialog::getPosAndSize() const {
    const auto coordinate = [&](int id) {
        return static_cast<std::int16_t>(
            std::clamp<long>(fieldNumber(edit(id)), INT16_MIN, INT16_MAX));
    };
    // Above 255 reads 255; the core decides about sizes below 1.
    const auto extent = [&](int id) {
        return static_cast<std::uint8_t>(std::clamp<long>(fieldNumber(edit(id)), 0, 255));
    };
    return {coordinate(xId), coordinate(yId), extent(widthId), extent(heightId)};
}

void CDashboardDialog::setOwn(Property property, bool own) {
    inherit_[property]->SetChangeFlag(own);
}

bool CDashboardDialog::isOwn(Property property) const {
    return inherit_[property]->GetChangeFlag();
}

void CDashboardDialog::setColor(ColorButton which, std::uint32_t colour) {
    colors_[which]->WriteBox(CmyColorButton::fromCoreColour(colour));
}

std::uint32_t CDashboardDialog::color(ColorButton which) const {
    return colors_[which]->isAutomatic() ? TransparentColor
                                         : CmyColorButton::toCoreColour(colors_[which]->colour());
}

// Replaces the whole list. Clearing the contents also clears the selection, so getSelectedGridRow
// gives 0 until a row is selected again.
void CDashboardDialog::showElementRows(const std::vector<ElementRow>& rows) {
    list_->clearContents();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ElementRow& entry = rows[static_cast<std::size_t>(row)];
        const std::string* texts[] = {&entry.value, &entry.x, &entry.y, &entry.type};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*texts[column]));
            item->setToolTip(item->text());
            item->setTextAlignment((column == 1 || column == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
            list_->setItem(row, column, item);
        }
    }
}

// Bit 0 stands for New, bit 1 for Edit and bit 2 for Delete. With bits 5, binary 101, New and
// Delete are enabled and Edit is greyed.
void CDashboardDialog::enableDisableButtons(int bits) {
    const std::array<int, 3> ids = {newId, editId, deleteId};
    for (std::size_t bit = 0; bit < ids.size(); ++bit)
        if (QAbstractButton* pressed = button(ids[bit]))
            pressed->setEnabled((bits >> bit) & 1);
}

// Rows count from 1, and 0 means that none is selected: a selection on table row 2 returns 3.
// Among several ranges the topmost wins; first == 0 marks that no range has been taken yet.
int CDashboardDialog::getSelectedGridRow() const {
    const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
    int first = 0;
    for (const QTableWidgetSelectionRange& range : ranges)
        if (first == 0 || range.topRow() + 1 < first)
            first = range.topRow() + 1;
    return first;
}

// settings changes only after OK. Cancel and a dialog that could not be made both return false and
// leave the caller's values as they were.
bool CDashboardDialog::editElement(ElementSettings& settings) {
    CDashboardElemDialog element(this);
    element.settings = settings;
    if (element.DoModal() != QDialog::Accepted)
        return false;
    settings = element.settings;
    return true;
}

void CDashboardDialog::setTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void CDashboardDialog::bringToTop() {
    show();
    raise();
    activateWindow();
}

// Sends no actionCancel, unlike finish. closing_ makes a later reject or closeEvent send nothing
// more, and the deletion is deferred because the OK button's click is still being handled inside
// this window.
void CDashboardDialog::OnOK() {
    send(actionApply);
    send(actionClosed);
    closing_ = true;
    hide();
    deleteLater();
}

void CDashboardDialog::OnApply() {
    send(actionApply);
    send(actionFill);
}

void CDashboardDialog::OnCancel() {
    finish();
}

// The common way out for Cancel, reject and closeEvent. closing_ is set before the sends, so a
// call that comes back in while the core works cannot send the two actions again. After OnOK it
// returns at once.
void CDashboardDialog::finish() {
    if (closing_)
        return;
    closing_ = true;
    send(actionCancel);
    send(actionClosed);
    hide();
    deleteLater();
}

void CDashboardDialog::reject() {
    finish();
}

void CDashboardDialog::closeEvent(QCloseEvent* event) {
    finish();
    CBaseDialog::closeEvent(event);
}
