#include "KorvantUI/objectdialogs/DatabaseDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

namespace {

using Dlg = DatabaseDlg;

constexpr std::array<DialogControlRow, 20> databaseDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {0, DialogControlKind::staticText, 0, 7, 44, 60, 10, u"Database:"},
    {Dlg::databaseId, DialogControlKind::comboBox, 0, 70, 42, 225, 12},
    {Dlg::driverId, DialogControlKind::button, 0, 70, 58, 70, 14, u"Driver"},
    {Dlg::dataSourceId, DialogControlKind::button, 0, 147, 58, 70, 14, u"Data Source"},
    {Dlg::dataTypesId, DialogControlKind::button, 0, 224, 58, 71, 14, u"Data Types"},
    {0, DialogControlKind::staticText, 0, 7, 80, 60, 10, u"User name:"},
    {Dlg::userNameId, DialogControlKind::edit, 0, 70, 78, 150, 12},
    {0, DialogControlKind::staticText, 0, 7, 96, 60, 10, u"Password:"},
    {Dlg::passwordId, DialogControlKind::edit, 0, 70, 94, 150, 12},
    {Dlg::savePasswordId, DialogControlKind::checkBox, 0, 226, 95, 69, 10, u"Save"},
    {Dlg::stopOnErrorsId, DialogControlKind::checkBox, 0, 7, 114, 90, 10, u"Stop on errors"},
    {Dlg::formatTableId, DialogControlKind::checkBox, 0, 100, 114, 80, 10, u"Format table"},
    {Dlg::conversionId, DialogControlKind::comboBox, 0, 183, 112, 112, 12},
    {0, DialogControlKind::staticText, 0, 7, 132, 60, 10, u"Message:"},
    {Dlg::messageId, DialogControlKind::placeholder, 0, 70, 130, 225, 36},
    {Dlg::loginId, DialogControlKind::button, 0, 70, 172, 70, 14, u"Login"},
    {Dlg::logoutId, DialogControlKind::button, 0, 147, 172, 70, 14, u"Logout"},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 135, 194, 160, 14},
}};
constexpr DialogTemplate databaseDialogLayout{Dlg::templateId, 0, 302, 214, databaseDialogRows};

constexpr int actionButtons[][2] = {
    {Dlg::loginId, Dlg::actionLogin},           {Dlg::logoutId, Dlg::actionLogout},
    {Dlg::dataTypesId, Dlg::actionDataTypes},   {Dlg::driverId, Dlg::actionDriver},
    {Dlg::dataSourceId, Dlg::actionDataSource},
};

} // namespace

DatabaseDlg::DatabaseDlg(ObjLink* link) : CVantrixDialog(templateId, link) {
    DialogTemplates::add(databaseDialogLayout);
}

int DatabaseDlg::CreateDlg() {
    if (!Create(templateId, 0))
        return 0;
    setWindowTitle(QStringLiteral("Dialog"));
    return 1;
}

void DatabaseDlg::OnInitDialog() {
    if (QComboBox* conversion = conversionChoice()) {
        const std::u16string* texts = DialogIF::LoadString(conversionTexts);
        if (texts)
            conversion->addItems(QString::fromStdU16String(*texts).split(u';'));
    }
    if (QComboBox* database = databaseField())
        database->setEditable(true);
    if (QLineEdit* password = passwordField())
        password->setEchoMode(QLineEdit::Password);
    if (QWidget* place = control(messageId)) {
        message_ = DialogTemplates::withControlId(new QPlainTextEdit(this), messageId);
        message_->setGeometry(place->geometry());
        message_->setReadOnly(true);
        delete place;
    }
    for (const auto& [id, action] : actionButtons)
        if (QAbstractButton* pressed = button(id))
            QObject::connect(pressed, &QAbstractButton::clicked, this,
                             [this, id] { OnCommand(id); });
    // A formatted table takes its columns' types from the result: no conversion to choose.
    if (QAbstractButton* format = button(formatTableId))
        QObject::connect(format, &QAbstractButton::toggled, this, [this](bool ticked) {
            if (QComboBox* conversion = conversionChoice())
                conversion->setVisible(!ticked);
        });
    CVantrixDialog::OnInitDialog();
}

bool DatabaseDlg::OnCommand(int command) {
    for (const auto& [id, action] : actionButtons) {
        if (id != command)
            continue;
        if (VantrixAPI* facade = DialogIF::facade())
            facade->InvokeAttribute(getObjLink(), action);
        return true;
    }
    return CVantrixDialog::OnCommand(command);
}

QComboBox* DatabaseDlg::databaseField() const {
    return qobject_cast<QComboBox*>(control(databaseId));
}

QLineEdit* DatabaseDlg::userNameField() const {
    return qobject_cast<QLineEdit*>(control(userNameId));
}

QLineEdit* DatabaseDlg::passwordField() const {
    return qobject_cast<QLineEdit*>(control(passwordId));
}

QComboBox* DatabaseDlg::conversionChoice() const {
    return qobject_cast<QComboBox*>(control(conversionId));
}
