#include "KorvantUI/tooldialogs/CMenuDefinitionDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

using Kind = DialogControlKind;
using MenuDefinition = CMenuDefinitionDialog;

constexpr int menuRowTop = 48;
constexpr int menuRowStep = 16;

// The fixed controls, then one text field and one method field per row.
std::vector<DialogControlRow> menuDefinitionRows() {
    std::vector<DialogControlRow> rows = {
        {MenuDefinition::titleLabelId, Kind::staticText, 0, 7, 9, 40, 8, u"Title:"},
        {MenuDefinition::titleId, Kind::edit, 0, 50, 7, 150, 12},
        {MenuDefinition::activeId, Kind::checkBox, 0, 210, 7, 60, 12, u"Active"},
        {0, Kind::staticText, 0, 7, 34, 120, 8, u"Text to display:"},
        {0, Kind::staticText, 0, 135, 34, 120, 8, u"Method to execute:"},
    };
    for (int row = 0; row < MenuDefinition::rows; ++row) {
        const int y = menuRowTop + row * menuRowStep;
        rows.push_back({MenuDefinition::firstTextId + row, Kind::edit, 0, 7, y, 120, 12});
        rows.push_back(
            {MenuDefinition::firstMethodId + row, Kind::placeholder, 0, 135, y, 160, 12});
    }
    const int buttonsTop = menuRowTop + MenuDefinition::rows * menuRowStep + 6;
    rows.push_back({MenuDefinition::okId, Kind::button, 0, 191, buttonsTop, 50, 14, u"OK"});
    rows.push_back({MenuDefinition::cancelId, Kind::button, 0, 245, buttonsTop, 50, 14, u"Cancel"});
    return rows;
}

const DialogTemplate& menuDefinitionLayout() {
    static const std::vector<DialogControlRow> rows = menuDefinitionRows();
    static const DialogTemplate layout{MenuDefinition::templateId, 0, 302,
                                       menuRowTop + MenuDefinition::rows * menuRowStep + 27, rows};
    return layout;
}

} // namespace

CMenuDefinitionDialog::CMenuDefinitionDialog(BaseMenu* menu, NwObj* owner, QWidget* parent,
                                             bool titleVisible)
    : CBaseDialog(parent), menu_(menu), titleVisible_(titleVisible) {
    setWindowTitle(QStringLiteral("Configure Commands"));
    DialogTemplates::add(menuDefinitionLayout());
    DialogTemplates::build(menuDefinitionLayout(), *this);
    VantrixAPI* facade = DialogIF::facade();
    ownerLink_ = facade && owner ? facade->GetObjLink(owner) : nullptr;
    for (int row = 0; row < rows; ++row) {
        EditPushChCtrl& field = methodFields_[row];
        field.createControlWithMType(*this, methodKind, firstMethodId + row, 0);
        // A menu's entries are not inherited one by one.
        field.SetChangeFlagWindowVisible(0);
        field.setObjLink(ownerLink_);
    }
    control(titleId)->setVisible(titleVisible_);
    control(titleLabelId)->setVisible(titleVisible_);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

CMenuDefinitionDialog::~CMenuDefinitionDialog() {
    if (ownerLink_)
        ownerLink_->forgetIt();
}

QLineEdit& CMenuDefinitionDialog::titleField() const {
    return *static_cast<QLineEdit*>(control(titleId));
}

QCheckBox& CMenuDefinitionDialog::activeBox() const {
    return *static_cast<QCheckBox*>(control(activeId));
}

QLineEdit& CMenuDefinitionDialog::textField(int row) const {
    return *static_cast<QLineEdit*>(control(firstTextId + row));
}

void CMenuDefinitionDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->MenuDefinitionDlg(menu_, true);
    }
    CBaseDialog::showEvent(event);
}

void CMenuDefinitionDialog::OnOK() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->MenuDefinitionDlg(menu_, false);
    accept();
}
