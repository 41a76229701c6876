// The dialog of the database interfaces: the database or data source, the buttons that show
// the ODBC information tables, the user name and the masked password, the error and table
// choices, the status text, and login and logout. The core fills and reads the fields and
// carries out the buttons' actions.
#pragma once

#include "KorvantUI/framework/CVantrixDialog.h"

#include <cstdint>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class KORVANT_UI_API DatabaseDlg : public CVantrixDialog {
public:
    static constexpr int templateId = 1414;
    static constexpr int databaseId = 2538;
    static constexpr int driverId = 2539;
    static constexpr int dataSourceId = 2540;
    static constexpr int dataTypesId = 2541;
    static constexpr int userNameId = 2542;
    static constexpr int passwordId = 2543;
    static constexpr int stopOnErrorsId = 2544;
    static constexpr int savePasswordId = 2545;
    static constexpr int formatTableId = 2546;
    static constexpr int messageId = 2547;
    static constexpr int loginId = 2548;
    static constexpr int logoutId = 2549;
    static constexpr int conversionId = 2550;
    // The entries of the conversion choice, separated by ";".
    static constexpr std::uint32_t conversionTexts = 2550;
    // The buttons' actions.
    static constexpr int actionLogin = 1;
    static constexpr int actionLogout = 2;
    static constexpr int actionDataTypes = 3;
    static constexpr int actionDriver = 4;
    static constexpr int actionDataSource = 5;

    // Takes over one user of the link.
    explicit DatabaseDlg(ObjLink* link);

    int CreateDlg() override;
    bool OnCommand(int command) override;

    // An editable choice: the typed database, the data sources to choose from.
    QComboBox* databaseField() const;
    QLineEdit* userNameField() const;
    QLineEdit* passwordField() const;
    QAbstractButton* checkBox(int id) const { return button(id); }
    QPlainTextEdit* messageField() const { return message_; }
    QComboBox* conversionChoice() const;

protected:
    void OnInitDialog() override;

private:
    QPlainTextEdit* message_ = nullptr;
};
