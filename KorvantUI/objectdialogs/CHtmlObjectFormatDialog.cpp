#include "KorvantUI/objectdialogs/CHtmlObjectFormatDialog.h"

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using ObjectDlg = CHtmlObjectFormatDialog;

constexpr std::array<DialogControlRow, 15> objectFormatRows = {{
    {0, Kind::staticText, 0, 7, 9, 80, 10, u"Show object:"},
    {ObjectDlg::showObjectId, Kind::placeholder, 0, 90, 7, 180, 12},
    {0, Kind::staticText, 0, 7, 25, 80, 10, u"As:"},
    {ObjectDlg::asId, Kind::placeholder, 0, 90, 23, 120, 12},
    {ObjectDlg::iconLabelId, Kind::staticText, 0, 7, 41, 80, 10, u"Icon"},
    {ObjectDlg::iconId, Kind::placeholder, 0, 90, 39, 120, 12},
    {ObjectDlg::addCodeLabelId, Kind::staticText, 0, 7, 57, 80, 10, u"Additional HTML code:"},
    {ObjectDlg::addCodeId, Kind::placeholder, 0, 90, 55, 180, 12},
    {ObjectDlg::widthLabelId, Kind::staticText, 0, 7, 73, 80, 10, u"Width:"},
    {ObjectDlg::widthId, Kind::placeholder, 0, 90, 71, 50, 12},
    {ObjectDlg::heightLabelId, Kind::staticText, 0, 150, 73, 40, 10, u"Height:"},
    {ObjectDlg::heightId, Kind::placeholder, 0, 190, 71, 50, 12},
    {ObjectDlg::okId, Kind::button, 0, 110, 92, 50, 14, u"OK"},
    {ObjectDlg::cancelId, Kind::button, 0, 165, 92, 50, 14, u"Cancel"},
    {ObjectDlg::applyId, Kind::button, 0, 220, 92, 50, 14, u"Apply"},
}};
constexpr DialogTemplate objectFormatLayout{ObjectDlg::templateId, 0, 277, 113, objectFormatRows};

} // namespace

CHtmlObjectFormatDialog::CHtmlObjectFormatDialog(int row, int column, QWidget* structurePage)
    : CBaseDialog(structurePage), row_(row), column_(column) {
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("HTML Object Format"));
    DialogTemplates::add(objectFormatLayout);
    DialogTemplates::build(objectFormatLayout, *this);
    connect(button(okId), &QAbstractButton::clicked, this, [this] { onOK(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    connect(button(applyId), &QAbstractButton::clicked, this, [this] { onApply(); });
}

int CHtmlObjectFormatDialog::DoModal() {
    DoDataExchange(false);
    return CBaseDialog::DoModal();
}

void CHtmlObjectFormatDialog::DoDataExchange(bool saving) {
    if (!saving && !fieldsMade_) {
        const std::pair<EditChCtrl*, int> fields[] = {
            {&showObject, showObjectId}, {&addCode, addCodeId}, {&icon, iconId},
            {&width, widthId},           {&height, heightId},
        };
        for (const auto& [field, id] : fields) {
            field->createControl(*this, id, 0);
            field->SetChangeFlagWindowVisible(false);
        }
        for (EditChCtrl* size : {&width, &height})
            size->SetCharSet(ValidSyntax::unsignedDecimal);
        showAs.createControl(*this, asId, 0);
        showAs.SetChangeFlagWindowVisible(false);
        connect(&showAs.list(), &QComboBox::currentIndexChanged, this,
                [this] { updateVisibility(); });
        fieldsMade_ = true;
    }
    CBasePropertyPage::invokeOwnerAttribute(this, saving ? applyAction : fillAction, false);
    updateVisibility();
}

void CHtmlObjectFormatDialog::updateVisibility() {
    const long entry = showAs.GetCurSel();
    const bool iconRows = entry == iconEntry;
    const bool sizeRows = iconRows || entry == sizeEntry;
    for (int id : {iconLabelId, addCodeLabelId})
        control(id)->setVisible(iconRows);
    for (EditChCtrl* field : {&icon, &addCode})
        field->setVisible(iconRows);
    for (int id : {widthLabelId, heightLabelId})
        control(id)->setVisible(sizeRows);
    for (EditChCtrl* field : {&width, &height})
        field->setVisible(sizeRows);
}

void CHtmlObjectFormatDialog::onApply() {
    updateVisibility();
    result_ = showObject.GetEditField();
    CBasePropertyPage::invokeOwnerAttribute(this, applyAction, false);
}

void CHtmlObjectFormatDialog::onOK() {
    onApply();
    DoDataExchange(true);
    accept();
}
