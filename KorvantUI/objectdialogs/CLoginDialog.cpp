/*
 * Runs a login form on private copies of the caller's texts. The constructor builds the controls
 * and loads them through exchangeIn; OK compares them with the copies in exchangeOut and sets a
 * bit for each text that differs. The caller then collects the changes with getPassword or
 * getStrings, which clear the bits they hand over. Cancel skips the comparison, so it leaves the
 * copies and the bits alone.
 */
#include "KorvantUI/objectdialogs/CLoginDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace {

using Kind = DialogControlKind;
using LoginDlg = CLoginDialog;

constexpr std::array<DialogControlRow, 12> loginRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 10, u"User name:"},
    {LoginDlg::userNameId, Kind::edit, 0, 70, 7, 150, 12},
    {0, Kind::staticText, 0, 7, 27, 60, 10, u"Password:"},
    {LoginDlg::passwordId, Kind::edit, 0, 70, 25, 150, 12},
    {LoginDlg::serverLabelId, Kind::staticText, 0, 7, 45, 60, 10, u"Server URL:"},
    {LoginDlg::serverId, Kind::edit, 0, 70, 43, 150, 12},
    {LoginDlg::webClientGroupId, Kind::groupBox, 0, 7, 62, 213, 34},
    {LoginDlg::webClientCheckId, Kind::checkBox, 0, 14, 60, 70, 10, u"Brightdesk"},
    {LoginDlg::webClientLabelId, Kind::staticText, 0, 14, 78, 52, 10, u"Server URL:"},
    {LoginDlg::webClientId, Kind::edit, 0, 70, 76, 143, 12},
    {LoginDlg::okId, Kind::button, 0, 116, 102, 50, 14, u"OK"},
    {LoginDlg::cancelId, Kind::button, 0, 170, 102, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate loginLayout{LoginDlg::templateId, 0, 227, 123, loginRows};

// These rows are hidden as soon as the form is built and shown again by exchangeIn for a mode of 0
// or more, so a new server control has to be listed here too.
constexpr std::array<int, 6> loginServerRows = {
    LoginDlg::serverLabelId,    LoginDlg::serverId,         LoginDlg::webClientGroupId,
    LoginDlg::webClientCheckId, LoginDlg::webClientLabelId, LoginDlg::webClientId};

// The characters are overwritten first because clear alone only resets the length and can leave
// them in the buffer.
void wipeText(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// The caller's password becomes the changed one; both old buffers are wiped.
void handOverPassword(std::string& caller, std::string& held) {
    // The caller's old text is wiped before the assignment, since a longer password can make the
    // string allocate a new buffer and release the old one with its contents. Both arguments must
    // be different strings, or this first wipe would destroy the new password.
    wipeText(caller);
    caller = held;
    wipeText(held);
}

} // namespace

CLoginDialog::CLoginDialog(std::string userName, std::string password, QWidget* parent)
    : CLoginDialog(std::move(userName), std::move(password), std::string(), std::string(), -1,
                   parent) {}

CLoginDialog::CLoginDialog(std::string userName, std::string password, std::string server,
                           std::string webClient, int mode, QWidget* parent)
    : CBaseDialog(parent), userName_(std::move(userName)), password_(std::move(password)),
      server_(std::move(server)), webClient_(std::move(webClient)), mode_(mode) {
    build();
}

CLoginDialog::~CLoginDialog() {
    wipeText(password_);
    if (QLineEdit* typed = qobject_cast<QLineEdit*>(control(passwordId)))
        typed->clear();
}

void CLoginDialog::build() {
    setWindowTitle(QStringLiteral("Dorhaven Login"));
    DialogTemplates::add(loginLayout);
    DialogTemplates::build(loginLayout, *this);
    for (int id : loginServerRows)
        control(id)->hide();
    edit(passwordId).setEchoMode(QLineEdit::Password);
    for (int id : {userNameId, passwordId, serverId, webClientId})
        edit(id).setMaxLength(longestText);
    connect(&webClientCheck(), &QAbstractButton::clicked, this, [this] { onActivateBrdw(); });
    connect(button(okId), &QAbstractButton::clicked, this, [this] {
        exchangeOut();
        accept();
    });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    exchangeIn();
    // Called during construction, so this class's own version runs, not an override in a derived
    // class.
    OnInitDialog();
}

QLineEdit& CLoginDialog::edit(int id) const {
    return *qobject_cast<QLineEdit*>(control(id));
}

QCheckBox& CLoginDialog::webClientCheck() const {
    return *qobject_cast<QCheckBox*>(control(webClientCheckId));
}

void CLoginDialog::exchangeIn() {
    edit(userNameId).setText(QString::fromStdString(userName_));
    edit(passwordId).setText(QString::fromStdString(password_));
    edit(serverId).setText(QString::fromStdString(server_));
    edit(webClientId).setText(QString::fromStdString(webClient_));
    // The tick is not stored: it follows from whether there is a web client address.
    webClientCheck().setChecked(!webClient_.empty());
    // A negative mode ends here with the server rows still hidden. Their edits have been loaded
    // all the same, so exchangeOut compares them like the visible ones.
    if (mode_ < 0)
        return;
    // In modes 0 and 1 everything can be edited, the web client address only while its box is
    // ticked. From 2 on only the password edit stays enabled.
    if (mode_ <= 1) {
        edit(webClientId).setEnabled(webClientCheck().isChecked());
    } else {
        for (int id : {userNameId, serverId, webClientId})
            edit(id).setEnabled(false);
        webClientCheck().setEnabled(false);
    }
    for (int id : loginServerRows)
        control(id)->show();
}

void CLoginDialog::OnInitDialog() {
    // The focus goes to the password only when it is the one thing missing beside a known user
    // name.
    if (!userName_.empty() && password_.empty())
        edit(passwordId).setFocus();
}

void CLoginDialog::exchangeOut() {
    struct Field {
        int id;
        std::string& held;
        Changed mark;
    };
    for (const Field& field :
         {Field{userNameId, userName_, changedUser}, Field{passwordId, password_, changedPassword},
          Field{serverId, server_, changedServer},
          Field{webClientId, webClient_, changedWebClient}}) {
        // An unticked box counts as an empty address, whatever the disabled edit still shows; if
        // an address was held, it is cleared and marked as changed.
        const bool unticked = field.id == webClientId && !webClientCheck().isChecked();
        // The limit counts QString characters, not bytes: 511 accented letters become a longer
        // UTF-8 string.
        std::string typed =
            unticked ? std::string() : edit(field.id).text().left(longestText).toStdString();
        if (typed == field.held) {
            if (field.mark == changedPassword)
                wipeText(typed);
            continue;
        }
        // The old password is overwritten before the move assignment, which may release its
        // buffer.
        if (field.mark == changedPassword)
            wipeText(field.held);
        field.held = std::move(typed);
        changed_ |= field.mark;
    }
}

void CLoginDialog::onActivateBrdw() {
    const bool ticked = webClientCheck().isChecked();
    edit(webClientId).setEnabled(ticked);
    if (!ticked || !edit(webClientId).text().isEmpty())
        return;
    // Ticking the box with an empty edit proposes an address made from the server's: the 5
    // characters of "/dorv" at the end are replaced, so "host/dorv" gives "host/brdwc". An address
    // with another ending is taken over unchanged, and text already in the edit is kept.
    QString address = edit(serverId).text();
    if (address.endsWith(QStringLiteral("/dorv")))
        address = address.left(address.size() - 5) + QStringLiteral("/brdwc");
    edit(webClientId).setText(address);
}

bool CLoginDialog::getPassword(std::string& password) {
    if (!(changed_ & changedPassword))
        return false;
    handOverPassword(password, password_);
    // The held password is empty after the handover, so its bit must go as well; otherwise a later
    // getStrings would replace the caller's password with an empty one.
    changed_ &= ~changedPassword;
    return true;
}

int CLoginDialog::getStrings(std::string& userName, std::string& password, std::string& server,
                             std::string& webClient) {
    // Kept aside because the marks are reset before returning. A changed user name and password
    // give 1 + 2 = 3, and a second call returns 0 and leaves the caller's strings alone.
    const int mask = changed_;
    if (mask & changedUser)
        userName = userName_;
    if (mask & changedPassword)
        handOverPassword(password, password_);
    if (mask & changedServer)
        server = server_;
    if (mask & changedWebClient)
        webClient = webClient_;
    changed_ = 0;
    return mask;
}
