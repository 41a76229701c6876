#include "KorvantUI/tooldialogs/CDialogElementDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDialogPoptextItemDialog.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using ElementDialogIds = CDialogElementDialog;

// The Items button takes the String field's place.
constexpr std::array<DialogControlRow, 15> elementDialogRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 8, u"Name:"},
    {ElementDialogIds::nameId, Kind::edit, 0, 70, 7, 150, 12},
    {0, Kind::staticText, 0, 7, 27, 60, 8, u"Object type:"},
    {ElementDialogIds::typeId, Kind::comboBox, 0, 70, 25, 150, 60},
    {ElementDialogIds::stringLabelId, Kind::staticText, 0, 7, 45, 60, 8, u"String:"},
    {ElementDialogIds::stringId, Kind::edit, 0, 70, 43, 150, 12},
    {ElementDialogIds::itemsId, Kind::button, 0, 70, 43, 60, 14, u"Items..."},
    {0, Kind::staticText, 0, 7, 63, 60, 8, u"X:"},
    {ElementDialogIds::xId, Kind::edit, 0, 70, 61, 40, 12},
    {0, Kind::staticText, 0, 120, 63, 20, 8, u"Y:"},
    {ElementDialogIds::yId, Kind::edit, 0, 140, 61, 40, 12},
    {ElementDialogIds::methodLabelId, Kind::staticText, 0, 7, 81, 60, 8, u"Method:"},
    {ElementDialogIds::methodId, Kind::placeholder, 0, 70, 79, 150, 12},
    {ElementDialogIds::okId, Kind::button, 0, 116, 104, 50, 14, u"OK"},
    {ElementDialogIds::cancelId, Kind::button, 0, 170, 104, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate elementDialogLayout{ElementDialogIds::templateId, 0, 227, 125,
                                             elementDialogRows};

constexpr CObjectEdit::MethodType elementAnyMethod = 0;

} // namespace

CDialogElementDialog::CDialogElementDialog(DialogElement* element, QWidget* parent)
    : CBaseDialog(parent), element_(element) {
    setWindowTitle(QStringLiteral("Dialog Element"));
    DialogTemplates::add(elementDialogLayout);
    DialogTemplates::build(elementDialogLayout, *this);
    method_.createControlWithMType(*this, elementAnyMethod, methodId, 0);
    for (int id : {xId, yId})
        if (QLineEdit* field = textField(id))
            field->setValidator(new QIntValidator(-32768, 32767, field));
    QPushButton* ok = okButton();
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(qobject_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    connect(qobject_cast<QPushButton*>(control(itemsId)), &QPushButton::clicked, this,
            [this] { OnItems(); });
    // Closing the list up shows the fields of the kind chosen.
    connect(typeList(), &QComboBox::activated, this, [this] { layOutForType(); });
    setDialogState(bound);
}

CDialogElementDialog::~CDialogElementDialog() = default;

QLineEdit* CDialogElementDialog::textField(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QComboBox* CDialogElementDialog::typeList() const {
    return qobject_cast<QComboBox*>(control(typeId));
}

QPushButton* CDialogElementDialog::okButton() const {
    return qobject_cast<QPushButton*>(control(okId));
}

QComboBox* CDialogElementDialog::inqItemsList() const {
    return items_ ? items_->itemsList() : nullptr;
}

void CDialogElementDialog::layOutForType() {
    const auto show = [this](int id, bool shown) {
        if (QWidget* field = control(id))
            field->setVisible(shown);
    };
    const int type = typeList()->currentIndex();
    const bool list = type == dropDownListIndex;
    const bool withMethod = type == inputIndex || type == buttonIndex || list;
    show(stringId, !list);
    show(stringLabelId, !list);
    show(itemsId, list);
    show(methodLabelId, withMethod);
    method_.setVisible(withMethod);
    method_.setEnabled(withMethod);
}

void CDialogElementDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(element_, actionFill);
        layOutForType();
    }
    CBaseDialog::showEvent(event);
}

void CDialogElementDialog::OnOK() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(element_, actionOk);
    accept();
}

void CDialogElementDialog::OnCancel() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(element_, actionCancel);
    QDialog::reject();
}

void CDialogElementDialog::reject() {
    OnCancel();
}

void CDialogElementDialog::OnItems() {
    CDialogPoptextItemDialog entries(this);
    items_ = &entries;
    entries.DoModal();
    items_ = nullptr;
}
