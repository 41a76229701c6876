// The database interfaces' dialog: a fill shows the object's database, user name, masked
// password and choices; an apply and a login reach the object; the ODBC object (on unixODBC with
// the SQLite ODBC driver) offers the data sources the driver manager knows and shows its
// information tables while connected; the Oracle objects hide what they do not use, refuse
// texts their client cannot carry and, without a client on this machine, say so at login.
#include "KorvantCore/dataio/ui/DatabaseDialog.h"

#include "KorvantCore/dataio/NwOdbc.h"
#include "KorvantCore/dataio/NwOracle.h"
#include "KorvantCore/dataio/NwOracle110.h"
#include "KorvantCore/dataio/OracleClient.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/DatabaseDlg.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/dataio/oracle/OracleDoubleControls.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The driver is named by its file, so the connect texts and the ini files below need no entry in
// the system's list of drivers. Tests that must log in through it skip themselves when the file is
// absent.
const char* const sqliteDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// The user data sources of the driver manager come from a file of the test's own while it lives.
class UserDataSources {
public:
    // ODBCINI names the file from which unixODBC reads the user's data sources. The file need not
    // exist: one test names a file it never writes, to have no user sources.
    explicit UserDataSources(const fs::path& file) {
        // The old value is copied, since setenv may invalidate the pointer getenv returned. An
        // empty optional means that the variable was not set, which differs from set but empty.
        if (const char* was = std::getenv("ODBCINI"))
            previous_ = was;
        setenv("ODBCINI", file.c_str(), 1);
    }
    ~UserDataSources() {
        if (previous_)
            setenv("ODBCINI", previous_->c_str(), 1);
        else
            unsetenv("ODBCINI");
    }
    UserDataSources(const UserDataSources&) = delete;
    UserDataSources& operator=(const UserDataSources&) = delete;

private:
    std::optional<std::string> previous_;
};

// A connection of the test's own, never closed, keeps the SQLite driver loaded for the rest of
// the run: what the driver never frees of a data source it reads then shows under its name.
void keepDriverLoaded(const std::string& connectText) {
    // Both handles are static. The first call sets connection, so any later call returns at once,
    // whatever text it brings.
    static SQLHENV environment = SQL_NULL_HENV;
    static SQLHDBC connection = SQL_NULL_HDBC;
    if (connection)
        return;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    // The ODBC version must be declared before a connection handle can be allocated from the
    // environment; the number itself travels in the pointer argument.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
    // SQLDriverConnect wants a non-const text and SQL_NTS a terminating zero, hence the copy with
    // a zero appended.
    std::vector<SQLCHAR> text(connectText.begin(), connectText.end());
    text.push_back(0);
    SQLDriverConnect(connection, nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                     SQL_DRIVER_NOPROMPT);
}

// What the driver manager itself answers about a connection, asked without the object.
std::string infoOf(const std::string& connectText, SQLUSMALLINT type) {
    // An environment of its own keeps this answer independent of the object under test. A failed
    // connect or a failed SQLGetInfo gives an empty string, so a caller comparing against it must
    // also check that the value is not empty.
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
    std::string answer;
    std::vector<SQLCHAR> text(connectText.begin(), connectText.end());
    text.push_back(0);
    if (SQL_SUCCEEDED(SQLDriverConnect(connection, nullptr, text.data(), SQL_NTS, nullptr, 0,
                                       nullptr, SQL_DRIVER_NOPROMPT))) {
        SQLCHAR buffer[256] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetInfo(connection, type, buffer, sizeof buffer, &length)))
            answer = reinterpret_cast<const char*>(buffer);
        SQLDisconnect(connection);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return answer;
}

// Each test gets an NwOdbc named O and opens dialogs through open, which notes the object so that
// TearDown can close what is left. The tests set widgets, then click a button or invoke an action,
// and compare the object, the status field and the console output.
class DatabaseDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        odbc = add<NwOdbc>("O");
        // This text names the driver and the database file directly, so it connects without a data
        // source entry in any ini file.
        connectText = std::string("Driver=") + sqliteDriver +
                      ";Database=" + (files.path() / "odbc.db").string();
    }
    void TearDown() override {
        // Dialogs close while their objects still exist; any widget left to deleteLater is then
        // destroyed here, as no event loop runs between tests, and only after that does the base
        // class take the model down.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    bool driverPresent() const { return fs::exists(sqliteDriver); }
    // Opens the dialog and records the object for TearDown. A test that closes the dialog or
    // deletes the object itself must take it out of opened again.
    DatabaseDlg& open(NwObj& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<DatabaseDlg*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Closes the dialog and forgets the object, so that the next open builds a new dialog and
    // fills it afresh.
    void reopen(NwObj& object) {
        ObjectDialogs::close(object);
        std::erase(opened, &object);
    }
    static bool checked(const DatabaseDlg& dialog, int id) {
        return dialog.checkBox(id)->isChecked();
    }
    static bool enabled(const DatabaseDlg& dialog, int id) {
        return dialog.control(id)->isEnabled();
    }
    static QString status(const DatabaseDlg& dialog) {
        return dialog.messageField()->toPlainText();
    }
    // A cell that holds no string, or a null one, reads as an empty text; a cell with a number
    // reads as empty too.
    static std::string cell(const Table& table, int column, int row) {
        TransientObject value;
        table.getCell(column, row, value);
        const char* text = value.getKind() == TransientObject::kindString ? value.getString() : "";
        return text ? text : "";
    }

    NwOdbc* odbc = nullptr;
    std::string connectText;
    std::vector<NwObj*> opened;
};

TEST_F(DatabaseDialogTest, AFillShowsTheObjectsValuesWithThePasswordMasked) {
    odbc->setDatabaseName("Stock");
    odbc->setUserName("scott");
    odbc->setPassword("tiger");
    odbc->setSavesPassword(true);
    // The three rows take both values of each flag. Formatting on hides the conversion choice;
    // with it off, the second row shows index 0 (by driver) and the third index 1 (by
    // application).
    const struct {
        bool errorStop, formatTable, convertingDriver;
    } cases[] = {{true, true, true}, {false, false, true}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.errorStop << c.formatTable << c.convertingDriver);
        // The object stores the opposite of what the box says: errorStopOffFlag set means an
        // unticked box.
        odbc->setFlag(DataBase::errorStopOffFlag, !c.errorStop);
        odbc->setFlag(DataBase::formatTableFlag, c.formatTable);
        odbc->setFlag(DataBase::convertingDriverFlag, c.convertingDriver);
        DatabaseDlg& dialog = open(*odbc);
        EXPECT_EQ(dialog.databaseField()->currentText(), QStringLiteral("Stock"));
        EXPECT_TRUE(dialog.databaseField()->isEditable());
        EXPECT_EQ(dialog.userNameField()->text(), QStringLiteral("scott"));
        QLineEdit* password = dialog.passwordField();
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->text(), QStringLiteral("tiger"));
        EXPECT_FALSE(password->displayText().contains(QStringLiteral("tiger")));
        EXPECT_TRUE(checked(dialog, DatabaseDlg::savePasswordId));
        EXPECT_EQ(checked(dialog, DatabaseDlg::stopOnErrorsId), c.errorStop);
        EXPECT_EQ(checked(dialog, DatabaseDlg::formatTableId), c.formatTable);
        QComboBox* conversion = dialog.conversionChoice();
        ASSERT_EQ(conversion->count(), 2);
        EXPECT_EQ(conversion->itemText(0), QStringLiteral("Data Conversion By Driver"));
        EXPECT_EQ(conversion->itemText(1), QStringLiteral("Data Conversion By Application"));
        // isVisibleTo asks whether the choice would show together with the dialog, so it also
        // works when the dialog itself is not on screen.
        EXPECT_EQ(conversion->isVisibleTo(&dialog), !c.formatTable);
        EXPECT_EQ(conversion->currentIndex(), c.convertingDriver ? 0 : 1);
        EXPECT_TRUE(status(dialog).isEmpty());
        for (int id : {DatabaseDlg::databaseId, DatabaseDlg::userNameId, DatabaseDlg::passwordId,
                       DatabaseDlg::savePasswordId})
            EXPECT_TRUE(enabled(dialog, id)) << id;
        for (int id : {DatabaseDlg::driverId, DatabaseDlg::dataSourceId, DatabaseDlg::dataTypesId})
            EXPECT_FALSE(enabled(dialog, id)) << "not connected: " << id;
        reopen(*odbc);
    }
}

TEST_F(DatabaseDialogTest, TickingFormatTableHidesTheConversionChoice) {
    // The flag is cleared before the dialog opens so that the fill starts with the choice shown.
    // No apply follows the clicks: the choice reacts to the box alone.
    odbc->setFlag(DataBase::formatTableFlag, false);
    DatabaseDlg& dialog = open(*odbc);
    QComboBox* conversion = dialog.conversionChoice();
    ASSERT_TRUE(conversion->isVisibleTo(&dialog));
    dialog.checkBox(DatabaseDlg::formatTableId)->click();
    EXPECT_FALSE(conversion->isVisibleTo(&dialog));
    dialog.checkBox(DatabaseDlg::formatTableId)->click();
    EXPECT_TRUE(conversion->isVisibleTo(&dialog));
}

TEST_F(DatabaseDialogTest, AnApplyReachesTheObject) {
    DatabaseDlg& dialog = open(*odbc);
    dialog.databaseField()->setEditText(QStringLiteral("Plant"));
    dialog.userNameField()->setText(QStringLiteral("anna"));
    dialog.passwordField()->setText(QStringLiteral("s3cret"));
    dialog.checkBox(DatabaseDlg::savePasswordId)->setChecked(true);
    dialog.checkBox(DatabaseDlg::stopOnErrorsId)->setChecked(false);
    dialog.checkBox(DatabaseDlg::formatTableId)->setChecked(false);
    dialog.conversionChoice()->setCurrentIndex(1);
    ObjectDialogs::invoke(*odbc, DatabaseDialog::actionApply);
    EXPECT_EQ(odbc->databaseName(), "Plant");
    EXPECT_EQ(odbc->userName(), "anna");
    EXPECT_STREQ(odbc->getPassword(), "s3cret");
    EXPECT_TRUE(odbc->savesPassword());
    EXPECT_FALSE(odbc->errorStop());
    EXPECT_FALSE(odbc->formatTable());
    EXPECT_FALSE(odbc->convertingDriver());

    // The second apply goes through the same open dialog, now with a password stored, and has to
    // remove it rather than skip the empty field.
    dialog.passwordField()->clear();
    ObjectDialogs::invoke(*odbc, DatabaseDialog::actionApply);
    EXPECT_FALSE(odbc->hasPassword()) << "an emptied field leaves none";
}

TEST_F(DatabaseDialogTest, TheDataSourceChoiceListsWhatTheDriverManagerKnows) {
    const fs::path sources = files.path() / "odbc.ini";
    {
        // The inner block closes the stream, so the file is written out in full before the driver
        // manager reads it.
        std::ofstream ini(sources);
        ini << "[KvStock]\nDriver=" << sqliteDriver
            << "\nDatabase=" << (files.path() / "stock.db").string()
            << "\n[KvPlant]\nDriver=" << sqliteDriver
            << "\nDatabase=" << (files.path() / "plant.db").string() << "\n";
    }
    UserDataSources user(sources);
    // The machine may have system data sources too, so the expected list comes from the object
    // under the same ODBCINI, not from the two names written above.
    const std::vector<std::string> names = odbc->dataSourceNames();
    DatabaseDlg& dialog = open(*odbc);
    QComboBox* field = dialog.databaseField();
    ASSERT_EQ(field->count(), static_cast<int>(names.size()));
    for (int i = 0; i < field->count(); ++i)
        EXPECT_EQ(field->itemText(i).toStdString(), names[static_cast<std::size_t>(i)]);
    EXPECT_NE(field->findText(QStringLiteral("KvStock")), -1);
    EXPECT_NE(field->findText(QStringLiteral("KvPlant")), -1);
    // Filling the list must not choose an entry, as a later apply would store it as the database.
    EXPECT_TRUE(field->currentText().isEmpty()) << "no database chosen yet";
}

// A data source name logs in with the user and password typed (the driver manager reads its
// fixed-size buffers' whole length from each of them).
TEST_F(DatabaseDialogTest, ADataSourceNameLogsInWithTheTypedUserAndPassword) {
    if (!driverPresent())
        GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    keepDriverLoaded(connectText);
    const fs::path sources = files.path() / "odbc.ini";
    // The temporary stream is destroyed at the end of this statement, which flushes the file
    // before the login needs it.
    std::ofstream(sources) << "[KvStock]\nDriver=" << sqliteDriver
                           << "\nDatabase=" << (files.path() / "stock.db").string() << "\n";
    UserDataSources user(sources);
    DatabaseDlg& dialog = open(*odbc);
    dialog.databaseField()->setEditText(QStringLiteral("KvStock"));
    dialog.userNameField()->setText(QStringLiteral("anna"));
    dialog.passwordField()->setText(QStringLiteral("s3cret"));
    console.output.clear();
    dialog.button(DatabaseDlg::loginId)->click();
    EXPECT_TRUE(odbc->isConnected()) << status(dialog).toStdString();
    EXPECT_EQ(status(dialog), QStringLiteral("Ok"));
    EXPECT_EQ(console.output.find("s3cret"), std::string::npos) << "no password in the log";
    dialog.button(DatabaseDlg::logoutId)->click();
    EXPECT_FALSE(odbc->isConnected());
}

TEST_F(DatabaseDialogTest, ALoginThatFailsShowsTheDriverManagersMessage) {
    // none.ini is never written, so the user has no data sources; ones of the system may remain,
    // which is why the count is compared with the object's own list.
    UserDataSources user(files.path() / "none.ini");
    DatabaseDlg& dialog = open(*odbc);
    dialog.userNameField()->setText(QStringLiteral("anna"));
    EXPECT_EQ(dialog.databaseField()->count(), static_cast<int>(odbc->dataSourceNames().size()));
    dialog.databaseField()->setEditText(QStringLiteral("NoSuchSource"));
    dialog.button(DatabaseDlg::loginId)->click();
    EXPECT_FALSE(odbc->isConnected());
    // The click applies the fields and then connects, so the object keeps the typed name even
    // though the connect failed.
    EXPECT_EQ(odbc->databaseName(), "NoSuchSource") << "the login applied first";
    // Copied before anything else can replace the last diagnostic; the check for a non-empty text
    // keeps two empty strings from passing as equal.
    const std::string message = NwOdbc::lastDiagnostic().message;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(status(dialog).toStdString(), message);
    EXPECT_TRUE(enabled(dialog, DatabaseDlg::databaseId));
    EXPECT_FALSE(enabled(dialog, DatabaseDlg::driverId));
}

TEST_F(DatabaseDialogTest, WhileConnectedTheInformationTablesShowWhatTheDriverReports) {
    if (!driverPresent())
        GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    TableWindowsShown windows;
    DatabaseDlg& dialog = open(*odbc);
    dialog.databaseField()->setEditText(QString::fromStdString(connectText));
    dialog.button(DatabaseDlg::loginId)->click();
    ASSERT_TRUE(odbc->isConnected());
    EXPECT_EQ(status(dialog), QStringLiteral("Ok"));
    for (int id : {DatabaseDlg::databaseId, DatabaseDlg::userNameId, DatabaseDlg::passwordId,
                   DatabaseDlg::savePasswordId})
        EXPECT_FALSE(enabled(dialog, id)) << "locked while connected: " << id;

    // Each row pairs a button with its table and with the SQLGetInfo type that answers the table's
    // first line. For the driver, cell (0, 1) must read Driver Name and cell (1, 1) must equal
    // what SQL_DRIVER_NAME returns through infoOf.
    const struct {
        int button;
        NwOdbc::Information kind;
        const char* name;
        const char* firstLabel;
        SQLUSMALLINT firstInfo;
    } cases[] = {
        {DatabaseDlg::driverId, NwOdbc::Information::driver, "Info Driver", "Driver Name",
         SQL_DRIVER_NAME},
        {DatabaseDlg::dataSourceId, NwOdbc::Information::dataSource, "Info Data Source",
         "DBMS name", SQL_DBMS_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(enabled(dialog, c.button));
        dialog.button(c.button)->click();
        Table* table = odbc->informationTable(c.kind);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(ListEditor::findForList(table), nullptr) << "shown in its window";
        EXPECT_STREQ(table->name(), c.name);
        EXPECT_EQ(cell(*table, 0, 1), c.firstLabel);
        EXPECT_EQ(cell(*table, 1, 1), infoOf(connectText, c.firstInfo));
        // infoOf answers an empty text when it fails, so equality alone would let two empty values
        // pass.
        EXPECT_FALSE(cell(*table, 1, 1).empty());
        // A second click must reuse the table: the same pointer comes back, not a newly built one.
        dialog.button(c.button)->click();
        EXPECT_EQ(odbc->informationTable(c.kind), table) << "kept while connected";
    }
    dialog.button(DatabaseDlg::dataTypesId)->click();
    Table* types = odbc->informationTable(NwOdbc::Information::dataTypes);
    ASSERT_NE(types, nullptr);
    EXPECT_STREQ(types->name(), "Info Data Types");
    EXPECT_GT(types->lastUsedRow(), 0);
    EXPECT_NE(ListEditor::findForList(types), nullptr);

    dialog.button(DatabaseDlg::logoutId)->click();
    EXPECT_FALSE(odbc->isConnected());
    EXPECT_TRUE(status(dialog).isEmpty());
    EXPECT_EQ(ListEditor::findForList(types), nullptr) << "the tables go with the connection";
    EXPECT_TRUE(enabled(dialog, DatabaseDlg::databaseId));
    EXPECT_FALSE(enabled(dialog, DatabaseDlg::driverId));
    EXPECT_EQ(odbc->informationTable(NwOdbc::Information::driver), nullptr);
}

TEST_F(DatabaseDialogTest, AConnectedObjectDeletedWithItsDialogOpenLogsOutFirst) {
    if (!driverPresent())
        GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    TableWindowsShown windows;
    DatabaseDlg& dialog = open(*odbc);
    dialog.databaseField()->setEditText(QString::fromStdString(connectText));
    dialog.button(DatabaseDlg::loginId)->click();
    ASSERT_TRUE(odbc->isConnected());
    dialog.button(DatabaseDlg::driverId)->click();
    Table* table = odbc->informationTable(NwOdbc::Information::driver);
    ASSERT_NE(ListEditor::findForList(table), nullptr);
    // The object is about to be deleted; left in opened, TearDown would close the dialog of an
    // object that no longer exists.
    opened.clear();
    // The two steps run in this order with the dialog still open and the connection live, so the
    // deletion itself must log out and close everything.
    odbc->prepareDelete(nullptr);
    odbc->finishDelete();
    odbc = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjectDialogs::openDialogCount(), 0u);
    EXPECT_EQ(ListEditor::openCount(), 0u) << "the information table went with the object";
}

TEST_F(DatabaseDialogTest, WithoutAConnectionTheInformationActionSaysSo) {
    open(*odbc);
    // The button is disabled while not connected and a click on it would do nothing, so the action
    // is invoked directly. The refusal must reach both the object's status text and the dialog's
    // field.
    ObjectDialogs::invoke(*odbc, DatabaseDialog::actionDriver);
    EXPECT_EQ(odbc->statusText(), "ODBC not initialized");
    EXPECT_EQ(status(*static_cast<DatabaseDlg*>(ObjectDialogs::dialogOf(*odbc))),
              QStringLiteral("ODBC not initialized"));
}

TEST_F(DatabaseDialogTest, AnOracleObjectHidesWhatItDoesNotUse) {
    for (DataBase* oracle : {static_cast<DataBase*>(add<NwOracle>("A")),
                             static_cast<DataBase*>(add<NwOracle110>("B"))}) {
        SCOPED_TRACE(oracle->getName());
        oracle->setDatabaseName("orcl");
        DatabaseDlg& dialog = open(*oracle);
        for (int id : {DatabaseDlg::driverId, DatabaseDlg::dataSourceId, DatabaseDlg::dataTypesId,
                       DatabaseDlg::formatTableId, DatabaseDlg::conversionId})
            EXPECT_FALSE(dialog.control(id)->isVisibleTo(&dialog)) << id;
        for (int id : {DatabaseDlg::databaseId, DatabaseDlg::userNameId, DatabaseDlg::passwordId,
                       DatabaseDlg::loginId, DatabaseDlg::logoutId, DatabaseDlg::stopOnErrorsId})
            EXPECT_TRUE(dialog.control(id)->isVisibleTo(&dialog)) << id;
        EXPECT_EQ(dialog.databaseField()->currentText(), QStringLiteral("orcl"));
        EXPECT_EQ(dialog.databaseField()->count(), 0) << "no ODBC data sources";
    }
}

TEST_F(DatabaseDialogTest, AnOracleLoginWithoutAClientSaysWhyAndStaysLoggedOut) {
    // The test never creates this folder, so the login finds no client library in it. It must be
    // set before the click, which is when the load is tried.
    OracleClient::setLibraryFolder((files.path() / "no-client").string());
    auto* oracle = add<NwOracle110>("B");
    DatabaseDlg& dialog = open(*oracle);
    dialog.userNameField()->setText(QStringLiteral("scott"));
    dialog.passwordField()->setText(QStringLiteral("tiger"));
    console.output.clear();
    dialog.button(DatabaseDlg::loginId)->click();
    // The folder setting is static, so it is set again straight after the click, before the
    // checks, and the no-client path does not reach later tests.
    OracleClient::setLibraryFolder("");
    EXPECT_FALSE(oracle->isConnected());
    EXPECT_EQ(oracle->userName(), "scott");
    EXPECT_NE(console.output.find("LoadLibrary(\"orasql11.dll\"): "), std::string::npos)
        << console.output;
    EXPECT_NE(status(dialog), QStringLiteral("Ok"));
    EXPECT_EQ(console.output.find("tiger"), std::string::npos) << "no password in the log";
}

TEST_F(DatabaseDialogTest, AnOracleLoginThroughTheDialogShowsTheClientsAnswer) {
    OracleClient::setLibraryFolder(ORACLE_CLIENT_FOLDER);
    // The path must name the same file that the object loads: only then do both share one loaded
    // library, and an account added here is known to the client that logs in.
    OracleDoubleControls client(std::string(ORACLE_CLIENT_FOLDER) + "/" +
                                OracleClient::fileNameOf("orasql8"));
    // The library's state can outlast a test, and the log is compared whole at the end, so it is
    // reset before anything else.
    client.reset();
    client.addAccount("scott", "tiger");
    auto* oracle = add<NwOracle>("A");
    DatabaseDlg& dialog = open(*oracle);
    dialog.userNameField()->setText(QStringLiteral("scott"));
    dialog.passwordField()->setText(QStringLiteral("wrong"));
    dialog.button(DatabaseDlg::loginId)->click();
    EXPECT_FALSE(oracle->isConnected());
    const std::string refusal = NwOracle::sharedClient().shortMessage();
    EXPECT_FALSE(refusal.empty());
    EXPECT_EQ(status(dialog).toStdString(), refusal);

    dialog.passwordField()->setText(QStringLiteral("tiger"));
    dialog.button(DatabaseDlg::loginId)->click();
    EXPECT_TRUE(oracle->isConnected());
    EXPECT_EQ(status(dialog), QStringLiteral("Ok"));
    for (int id : {DatabaseDlg::databaseId, DatabaseDlg::userNameId, DatabaseDlg::passwordId,
                   DatabaseDlg::savePasswordId})
        EXPECT_FALSE(enabled(dialog, id)) << "locked while connected: " << id;
    dialog.button(DatabaseDlg::logoutId)->click();
    OracleClient::setLibraryFolder("");
    EXPECT_FALSE(oracle->isConnected());
    EXPECT_TRUE(status(dialog).isEmpty());
    EXPECT_TRUE(enabled(dialog, DatabaseDlg::userNameId));
    // Both logins reached the client, the refused one included, and each is logged with an empty
    // database after the @ as none was typed; the logout adds the last line. No password appears.
    EXPECT_EQ(std::string(client.log()), "CONNECT 0 scott@\nCONNECT 0 scott@\nCOMMIT RELEASE 0\n");
}

TEST_F(DatabaseDialogTest, AnOracleObjectRefusesTextsItsClientCannotCarry) {
    auto* oracle = add<NwOracle>("A");
    oracle->setDatabaseName("orcl");
    oracle->setUserName("scott");
    DatabaseDlg& dialog = open(*oracle);
    // 33 is one more than the 32 characters allowed for a user name or a password.
    const QString tooLong(33, u'x');
    const struct {
        const char* what;
        int field;
    } cases[] = {{"user name", DatabaseDlg::userNameId}, {"password", DatabaseDlg::passwordId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filling again puts the object's values back into the fields. In the second round the
        // user name is scott once more, so only the password is too long.
        ObjectDialogs::invoke(*oracle, DatabaseDialog::actionFill);
        static_cast<QLineEdit*>(dialog.control(c.field))->setText(tooLong);
        // The database text is valid here, so finding orcl unchanged shows that one refused field
        // stops the whole apply.
        dialog.databaseField()->setEditText(QStringLiteral("other"));
        console.output.clear();
        dialog.button(DatabaseDlg::loginId)->click();
        EXPECT_NE(console.output.find("The user name and the password may have at most 32 "
                                      "characters and the database at most 64: 'A' cannot log in."),
                  std::string::npos)
            << console.output;
        EXPECT_EQ(oracle->databaseName(), "orcl") << "nothing changed";
        EXPECT_EQ(oracle->userName(), "scott");
        EXPECT_FALSE(oracle->hasPassword());
        EXPECT_FALSE(oracle->isConnected());
    }
    ObjectDialogs::invoke(*oracle, DatabaseDialog::actionFill);
    // 65 is one more than the 64 allowed, and an apply without a login must refuse it too.
    dialog.databaseField()->setEditText(QString(65, u'd'));
    ObjectDialogs::invoke(*oracle, DatabaseDialog::actionApply);
    EXPECT_EQ(oracle->databaseName(), "orcl") << "a database text beyond 64 is refused as well";
}

} // namespace
