#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CNwDialogPopListDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

using ItemDialogBase = CNwDialogItemDialog;

struct FieldRow {
    ItemDialogBase::Field field;
    int id;
    const char* label;
};
// In the order the dialog shows them.
constexpr std::array<FieldRow, 13> fieldRows = {{
    {ItemDialogBase::caption, ItemDialogBase::captionId, "Caption:"},
    {ItemDialogBase::argument, ItemDialogBase::argumentId, "Callback argument:"},
    {ItemDialogBase::dataType, ItemDialogBase::dataTypeId, "Data type:"},
    {ItemDialogBase::table, ItemDialogBase::tableId, "Table:"},
    {ItemDialogBase::groupId, ItemDialogBase::groupIdId, "Group ID:"},
    {ItemDialogBase::x, ItemDialogBase::xId, "X:"},
    {ItemDialogBase::y, ItemDialogBase::yId, "Y:"},
    {ItemDialogBase::width, ItemDialogBase::widthId, "Width:"},
    {ItemDialogBase::height, ItemDialogBase::heightId, "Height:"},
    {ItemDialogBase::imageId, ItemDialogBase::imageIdId, "Image ID:"},
    {ItemDialogBase::enable, ItemDialogBase::enableId, "Enable"},
    {ItemDialogBase::password, ItemDialogBase::passwordId, "Password"},
    {ItemDialogBase::items, ItemDialogBase::itemsId, "Items..."},
}};

bool numeric(ItemDialogBase::Field field) {
    return field == ItemDialogBase::x || field == ItemDialogBase::y ||
           field == ItemDialogBase::width || field == ItemDialogBase::height ||
           field == ItemDialogBase::groupId;
}

} // namespace

CNwDialogItemDialog::CNwDialogItemDialog(DialogItem* item, QWidget* parent, int templateId,
                                         const QString& title, unsigned fields)
    : CBaseDialog(parent), item_(item), templateId_(templateId), fields_(fields) {
    setWindowTitle(title);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"),
                 DialogTemplates::withControlId(new QLineEdit(this), nameId));
    for (const FieldRow& row : fieldRows) {
        if (!(fields & row.field))
            continue;
        const QString label = QString::fromUtf8(row.label);
        if (row.field == enable || row.field == password) {
            form->addRow(DialogTemplates::withControlId(new QCheckBox(label, this), row.id));
        } else if (row.field == items) {
            auto* button = DialogTemplates::withControlId(new QPushButton(label, this), row.id);
            connect(button, &QPushButton::clicked, this, [this] { OnItems(); });
            form->addRow(button);
        } else if (row.field == dataType) {
            form->addRow(label, DialogTemplates::withControlId(new QComboBox(this), row.id));
        } else {
            auto* edit = DialogTemplates::withControlId(new QLineEdit(this), row.id);
            // Negative numbers too: the core judges the range and keeps the item's value.
            if (numeric(row.field))
                edit->setValidator(new QIntValidator(edit));
            form->addRow(label, edit);
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    DialogTemplates::setControlId(*ok, okId);
    DialogTemplates::setControlId(*cancel, cancelId);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setDialogState(bound);
}

CNwDialogItemDialog::~CNwDialogItemDialog() = default;

QLineEdit* CNwDialogItemDialog::textField(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QCheckBox* CNwDialogItemDialog::checkField(int id) const {
    return qobject_cast<QCheckBox*>(control(id));
}

QComboBox* CNwDialogItemDialog::dataTypeField() const {
    return qobject_cast<QComboBox*>(control(dataTypeId));
}

QComboBox* CNwDialogItemDialog::inqItemsList() const {
    return popup_ ? popup_->itemsList() : nullptr;
}

void CNwDialogItemDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(item_, actionFill);
        disableInherited();
    }
    CBaseDialog::showEvent(event);
}

void CNwDialogItemDialog::disableInherited() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    if (facade->DialogItemIsInherited(item_)) {
        for (QWidget* field : findChildren<QWidget*>()) {
            const int id = DialogTemplates::controlId(*field);
            if (id && id != enableId && id != itemsId && id != okId && id != cancelId)
                field->setEnabled(false);
        }
        return;
    }
    // A menu with entries under it calls back through them.
    if (facade->getTypeOfDialogItem(item_) == menuType)
        if (QLineEdit* argumentField = textField(argumentId))
            argumentField->setEnabled(!facade->DialogItemHasChildren(item_));
}

void CNwDialogItemDialog::OnOK() {
    VantrixAPI* facade = DialogIF::facade();
    update();
    if (facade && facade->InvokeAttribute(item_, actionOk))
        accept();
}

void CNwDialogItemDialog::OnCancel() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || facade->InvokeAttribute(item_, actionCancel)) {
        QDialog::reject();
        setDialogState(bound);
    }
}

void CNwDialogItemDialog::reject() {
    OnCancel();
}

void CNwDialogItemDialog::OnItems() {
    CNwDialogPopListDialog entries(*this);
    popup_ = &entries;
    entries.DoModal();
    popup_ = nullptr;
}
