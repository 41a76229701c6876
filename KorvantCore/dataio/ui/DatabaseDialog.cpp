/*
 * Moves a database object's settings into its DatabaseDlg and back, and runs the dialog's buttons.
 * onDialogEvent() is the entry: fill() writes the controls, apply() reads them into the object,
 * and login connects only after apply() accepted the texts. One dialog serves several kinds of
 * database, so casts and isKindOf() decide which controls take part. lockWhileConnected() runs
 * after a fill and after each state event, so the fields that can be edited follow the connection.
 */
#include "KorvantCore/dataio/ui/DatabaseDialog.h"

#include "KorvantCore/dataio/DataBaseOra.h"
#include "KorvantCore/dataio/DataBasePwd.h"
#include "KorvantCore/dataio/NwOdbc.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/DatabaseDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CVantrixDialog* createDatabaseDialog(NwObj& object) {
    return new DatabaseDlg(object.getObjLink());
}

// The controls that need a live ODBC connection.
constexpr int informationButtons[] = {DatabaseDlg::driverId, DatabaseDlg::dataSourceId,
                                      DatabaseDlg::dataTypesId};

// A control the dialog does not have is passed over, so callers need not know which ones exist.
void enable(const DatabaseDlg& dialog, int id, bool on) {
    if (QWidget* control = dialog.control(id))
        control->setEnabled(on);
}

void check(const DatabaseDlg& dialog, int id, bool on) {
    if (QAbstractButton* box = dialog.checkBox(id))
        box->setChecked(on);
}

// A missing box counts as unchecked, and apply() then stores it that way.
bool isChecked(const DatabaseDlg& dialog, int id) {
    const QAbstractButton* box = dialog.checkBox(id);
    return box && box->isChecked();
}

std::string textOf(const QLineEdit* field) {
    return field ? field->text().toStdString() : std::string();
}

// While connected the login fields are locked and the information can be asked for.
void lockWhileConnected(const DataBase& database, const DatabaseDlg& dialog) {
    const bool connected = database.isConnected();
    enable(dialog, DatabaseDlg::databaseId, !connected);
    // Only these objects have login texts to lock; the database name is locked for every kind.
    if (database.isKindOf(DataBasePwd::Class()))
        for (int id :
             {DatabaseDlg::userNameId, DatabaseDlg::passwordId, DatabaseDlg::savePasswordId})
            enable(dialog, id, !connected);
    // The opposite of the login fields: enabled while connected.
    if (database.isKindOf(NwOdbc::Class()))
        for (int id : informationButtons)
            enable(dialog, id, connected);
}

void showStatus(const DatabaseDlg& dialog, const QString& text) {
    if (QPlainTextEdit* message = dialog.messageField())
        message->setPlainText(text);
}

void fillPassword(DataBasePwd& database, DatabaseDlg& dialog) {
    if (QLineEdit* user = dialog.userNameField())
        user->setText(QString::fromStdString(database.userName()));
    if (QLineEdit* password = dialog.passwordField())
        password->setText(QString::fromUtf8(database.getPassword()));
    // Called after the field has taken its own QString copy of the password; the order matters, as
    // getPassword() is read just above.
    DataBasePwd::forgetClearPassword();
    check(dialog, DatabaseDlg::savePasswordId, database.savesPassword());
}

void fill(DataBase& database, DatabaseDlg& dialog) {
    if (auto* withPassword = dynamic_cast<DataBasePwd*>(&database))
        fillPassword(*withPassword, dialog);
    if (QComboBox* field = dialog.databaseField()) {
        // The list is rebuilt on each fill, so that repeated fills add no duplicates.
        field->clear();
        if (const auto* odbc = dynamic_cast<const NwOdbc*>(&database))
            for (const std::string& name : odbc->dataSourceNames())
                field->addItem(QString::fromStdString(name));
        // Comes after the items, because the first item added to an empty combo box becomes the
        // current one and would replace the text. The stored name may also be one that is not in
        // the list.
        field->setEditText(QString::fromStdString(database.databaseName()));
    }
    check(dialog, DatabaseDlg::stopOnErrorsId, database.errorStop());
    check(dialog, DatabaseDlg::formatTableId, database.formatTable());
    if (QComboBox* conversion = dialog.conversionChoice()) {
        // Index 0 means a converting driver and 1 means none; apply() reads the same order back.
        // The choice is shown only while the table is not formatted.
        conversion->setCurrentIndex(database.convertingDriver() ? 0 : 1);
        conversion->setVisible(!database.formatTable());
    }
    showStatus(dialog, database.isConnected() ? QStringLiteral("Ok") : QString());
    // Needs the connection state alone, so it also corrects whatever an earlier connection left
    // enabled or locked.
    lockWhileConnected(database, dialog);
    // The Oracle clients take neither ODBC information nor the table choices.
    if (database.isKindOf(DataBaseOra::Class()))
        for (int id : {DatabaseDlg::driverId, DatabaseDlg::dataSourceId, DatabaseDlg::dataTypesId,
                       DatabaseDlg::formatTableId, DatabaseDlg::conversionId})
            if (QWidget* control = dialog.control(id))
                control->hide();
}

// False, with the object unchanged, when an Oracle object could never log in with the texts.
bool apply(DataBase& database, DatabaseDlg& dialog) {
    const QComboBox* field = dialog.databaseField();
    // The current text, not the selected item, so a name typed by hand counts as well.
    const std::string name = field ? field->currentText().toStdString() : std::string();
    const std::string user = textOf(dialog.userNameField());
    std::string typed = textOf(dialog.passwordField());
    auto* oracle = dynamic_cast<const DataBaseOra*>(&database);
    // The length test concerns Oracle objects only; for others `oracle` is null and nothing is
    // refused. All three texts are tested together before the first setter runs, which is what
    // keeps a refused object unchanged.
    const bool refused = oracle && !DataBaseOra::fitsConnect(user, typed, name);
    if (auto* withPassword = dynamic_cast<DataBasePwd*>(&database); withPassword && !refused) {
        withPassword->setUserName(user);
        withPassword->setPassword(typed.c_str());
        withPassword->setSavesPassword(isChecked(dialog, DatabaseDlg::savePasswordId));
    }
    // Stands ahead of the refusal's return, so that both outcomes pass it, and after setPassword()
    // and fitsConnect(), which still need the text.
    std::fill(typed.begin(), typed.end(), '\0');
    if (refused) {
        oracle->showCredentialsTooLong();
        return false;
    }
    database.setDatabaseName(name);
    // The flag says that stopping is off, so the box is inverted: checked clears the flag,
    // unchecked sets it.
    database.setFlag(DataBase::errorStopOffFlag, !isChecked(dialog, DatabaseDlg::stopOnErrorsId));
    database.setFlag(DataBase::formatTableFlag, isChecked(dialog, DatabaseDlg::formatTableId));
    // Without the choice in the dialog the flag keeps its value.
    if (const QComboBox* conversion = dialog.conversionChoice())
        database.setFlag(DataBase::convertingDriverFlag, conversion->currentIndex() == 0);
    return true;
}

void showInformation(NwOdbc& odbc, int code) {
    // Any code other than the first two selects the data source; the caller passes only the three
    // information codes.
    const NwOdbc::Information kind =
        code == DatabaseDialog::actionDataTypes ? NwOdbc::Information::dataTypes
        : code == DatabaseDialog::actionDriver  ? NwOdbc::Information::driver
                                                : NwOdbc::Information::dataSource;
    // A null table means there is nothing to open, and the status line says so instead.
    if (Table* table = odbc.informationTable(kind))
        ListEditor::open(*table);
    else
        odbc.showStatus("ODBC not initialized");
}

} // namespace

void DatabaseDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* database = dynamic_cast<DataBase*>(&object);
    auto* databaseDialog = dynamic_cast<DatabaseDlg*>(dialog);
    // The cast of a null dialog is null too, so without an open DatabaseDlg no code has an effect
    // here, login and logout included.
    if (!database || !databaseDialog)
        return;
    switch (code) {
    case actionFill:
        fill(*database, *databaseDialog);
        break;
    case actionApply:
        // The answer is not needed: on a refusal apply() has already called
        // showCredentialsTooLong().
        apply(*database, *databaseDialog);
        break;
    case DataBase::dialogStateEvent:
        showStatus(*databaseDialog, QString::fromStdString(database->statusText()));
        lockWhileConnected(*database, *databaseDialog);
        break;
    case actionLogin:
        // A refused apply() leaves the old credentials in the object, and connecting with those
        // would not be what the dialog shows.
        if (apply(*database, *databaseDialog))
            database->connect(nullptr);
        break;
    case actionLogout:
        // disconnect() is called only on a live connection; otherwise the logout just sets the
        // status text.
        if (database->isConnected())
            database->disconnect();
        else
            database->showStatus("");
        break;
    case actionDataTypes:
    case actionDriver:
    case actionDataSource:
        // Other kinds of database ignore these codes.
        if (auto* odbc = dynamic_cast<NwOdbc*>(database))
            showInformation(*odbc, code);
        break;
    default:
        break;
    }
}

void DatabaseDialog::install() {
    // The creator and the handler belong together: onDialogEvent() ignores a dialog that is not
    // the DatabaseDlg made here.
    ObjectDialogs::registerClass({DataBase::Class(), createDatabaseDialog, onDialogEvent, false});
}
