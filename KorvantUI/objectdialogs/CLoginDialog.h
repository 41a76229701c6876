// The modal login to Dorhaven: user name and password, and with a mode of 0 or more also the
// server's address and that of its web client "Brightdesk". The dialog works on copies: what
// the user changed is handed over through getPassword and getStrings, with the changed marks.
// Every password buffer the dialog held is overwritten with zeros before it goes.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CLoginDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1225;
    static constexpr int userNameId = 2518;
    static constexpr int passwordId = 2519;
    static constexpr int serverLabelId = 2807;
    static constexpr int serverId = 2808;
    static constexpr int webClientGroupId = 1482;
    static constexpr int webClientCheckId = 1483;
    static constexpr int webClientLabelId = 1484;
    static constexpr int webClientId = 1485;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The bits of getStrings.
    enum Changed : int {
        changedUser = 1,
        changedPassword = 2,
        changedServer = 4,
        changedWebClient = 8
    };
    // Edits are read up to this many characters.
    static constexpr int longestText = 511;

    // Without server rows (mode -1).
    CLoginDialog(std::string userName, std::string password, QWidget* parent = nullptr);
    // The mode is the operation that needs the login (0 to 3); from 2 on only the password can
    // be changed.
    CLoginDialog(std::string userName, std::string password, std::string server,
                 std::string webClient, int mode, QWidget* parent = nullptr);
    ~CLoginDialog() override;

    // A changed password replaces the caller's, whose old text is wiped first; false, with
    // nothing changed, when the user did not change it.
    bool getPassword(std::string& password);
    // Every changed text replaces the caller's (the old password wiped first); the mask of the
    // changed ones.
    int getStrings(std::string& userName, std::string& password, std::string& server,
                   std::string& webClient);
    const std::string& userName() const { return userName_; }

    QLineEdit& edit(int id) const;
    QCheckBox& webClientCheck() const;

protected:
    void OnInitDialog() override;

private:
    void build();
    void exchangeIn();
    void exchangeOut();
    void onActivateBrdw();

    std::string userName_;
    std::string password_;
    std::string server_;
    std::string webClient_;
    int mode_ = -1;
    int changed_ = 0;
};
