#include "KorvantUI/framework/CBaseDialog.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EscapeFlash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHelpEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QResizeEvent>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t noHelpTextId = 3520;
constexpr int longestCopiedItem = 2048;

// Oldest first.
std::vector<CBaseDialog*>& dialogs() {
    static std::vector<CBaseDialog*> open;
    return open;
}

CBaseDialog* modalDialog = nullptr;

QWidget* mainWindow() {
    VantrixAPI* facade = DialogIF::facade();
    IFrameWindowViewers* frame = facade ? facade->mainFrame() : nullptr;
    return frame ? frame->mainWindow() : nullptr;
}

// The nearest widget from `widget` up to the dialog that carries a control id.
int controlIdAt(QWidget* widget, const QWidget* dialog) {
    for (; widget && widget != dialog; widget = widget->parentWidget())
        if (int id = DialogTemplates::controlId(*widget))
            return id;
    return 0;
}

} // namespace

CBaseDialog::CBaseDialog(QWidget* parent) : QDialog(parent) {
    dialogs().push_back(this);
    EscapeFlash::install();
}

CBaseDialog::~CBaseDialog() {
    auto found = std::find(dialogs().begin(), dialogs().end(), this);
    if (found != dialogs().end())
        dialogs().erase(found);
    if (modalDialog == this)
        modalDialog = nullptr;
}

bool CBaseDialog::buildFrom(int templateId, QWidget* parent, Qt::WindowFlags flags) {
    const DialogTemplate* layout = DialogTemplates::find(templateId);
    if (!parent || !layout)
        return false;
    setParent(parent, flags);
    DialogTemplates::build(*layout, *this);
    create();
    OnInitDialog();
    return true;
}

int CBaseDialog::Create(int templateId) {
    if (!buildFrom(templateId, mainWindow(), Qt::Dialog)) {
        setCreationFailure();
        return 0;
    }
    if (state_ == failed)
        return 0;
    state_ = created;
    return 1;
}

int CBaseDialog::DoModal() {
    if (!parentWidget())
        if (QWidget* owner = mainWindow())
            setParent(owner, windowFlags() | Qt::Dialog);
    VantrixAPI* facade = DialogIF::facade();
    int token = facade ? facade->DisableAllWindows() : 0;
    // Locking its owner disabled this dialog with it.
    setEnabled(true);
    CBaseDialog* outer = modalDialog;
    modalDialog = this;
    int result = facade ? runWhileLocked() : exec();
    modalDialog = outer;
    if (facade)
        facade->EnableAllWindows(token, this);
    return result;
}

int CBaseDialog::runWhileLocked() {
    // The core has disabled the other windows. Qt's own modality would keep their keys from
    // the application, and with them the Escape that flashes this dialog.
    setResult(0);
    QEventLoop loop;
    QObject::connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return result();
}

bool CBaseDialog::setDialogState(DialogStatus state) {
    if (state_ == failed)
        return false;
    state_ = state;
    return true;
}

bool CBaseDialog::initWasSuccessful() const {
    return windowHandle() && state_ != failed;
}

void CBaseDialog::setCreationFailure() {
    QApplication::beep();
    state_ = failed;
}

bool CBaseDialog::checkCreation(int result) {
    if (result == 0)
        setCreationFailure();
    return result == 1;
}

QWidget* CBaseDialog::control(int id) const {
    return DialogTemplates::findControl(*this, id);
}

QAbstractButton* CBaseDialog::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

std::optional<QString> CBaseDialog::toolTipFor(int controlId) {
    const std::u16string* text =
        controlId > 0 ? DialogIF::LoadString(static_cast<std::uint32_t>(controlId)) : nullptr;
    if (!text)
        return std::nullopt;
    return QString::fromStdU16String(text->substr(0, toolTipLength));
}

bool CBaseDialog::isCommandEnabled(int commandId) {
    CTestCmdUI probe(commandId);
    updateCommand(probe);
    return probe.enabled();
}

void CBaseDialog::updateCommand(CTestCmdUI&) {}

bool CBaseDialog::closeInstances() {
    for (std::size_t position = dialogs().size(); position-- > 0;) {
        if (dialogs().empty())
            break;
        position = std::min(position, dialogs().size() - 1);
        CBaseDialog* dialog = dialogs()[position];
        // A closed dialog loses its window, as it would when the core destroys it.
        if (dialog->windowHandle() && dialog->close() && isValidBaseDialog(dialog))
            dialog->destroy();
    }
    return !dialogs().empty();
}

bool CBaseDialog::showInstances(bool show) {
    for (CBaseDialog* dialog : dialogs())
        dialog->setVisible(show);
    return std::all_of(dialogs().begin(), dialogs().end(),
                       [show](const CBaseDialog* dialog) { return dialog->isVisible() == show; });
}

std::size_t CBaseDialog::getInstanceCount() {
    return dialogs().size();
}

CBaseDialog* CBaseDialog::getEnabledBaseDialog() {
    auto found = std::find_if(dialogs().rbegin(), dialogs().rend(), [](const CBaseDialog* dialog) {
        return dialog->isVisible() && dialog->isEnabled();
    });
    return found == dialogs().rend() ? nullptr : *found;
}

bool CBaseDialog::isValidBaseDialog(const CBaseDialog* dialog) {
    return std::find(dialogs().rbegin(), dialogs().rend(), dialog) != dialogs().rend();
}

CBaseDialog* CBaseDialog::lastModalDialog() {
    return modalDialog;
}

CBaseDialog* CBaseDialog::instanceAt(std::size_t position) {
    return position < dialogs().size() ? dialogs()[position] : nullptr;
}

int CBaseDialog::OnVKeyToItem(int key, Qt::KeyboardModifiers modifiers, QListWidget& list) {
    if (!(modifiers & Qt::ControlModifier))
        return -1;
    if (key == Qt::Key_A) {
        list.selectAll();
        return -2;
    }
    if (key != Qt::Key_C)
        return -1;
    QString text;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (item->isSelected() && item->text().size() < longestCopiedItem)
            text += item->text() + '\n';
    }
    QApplication::clipboard()->setText(text);
    return -2;
}

int CBaseDialog::initEmbeddedDialog(CBaseDialog* child, int templateId, int placeholderId) {
    if (!child)
        return 0;
    if (!child->buildFrom(templateId, this, Qt::Widget)) {
        setCreationFailure();
        return 0;
    }
    child->setFocusPolicy(Qt::TabFocus);
    QWidget* placeholder = control(placeholderId);
    if (!placeholder)
        return 0;
    child->setGeometry(placeholder->geometry());
    child->show();
    placeholder->hide();
    return 1;
}

bool CBaseDialog::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        std::optional<QString> tip = toolTipFor(controlIdAt(childAt(help->pos()), this));
        if (tip)
            QToolTip::showText(help->globalPos(), *tip, this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        showContextHelp();
        return true;
    }
    return QDialog::event(event);
}

void CBaseDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (QWidget* separator = control(separatorId))
        separator->setGeometry(separator->x(), separator->y(), event->size().width(), 1);
}

void CBaseDialog::showContextHelp() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    std::u16string page = facade->GetHelpFilePath();
    if (!page.empty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(page)));
        return;
    }
    const std::u16string* text = DialogIF::LoadString(noHelpTextId);
    QMessageBox::information(this, QStringLiteral("Quandrel Korvant"),
                             text ? QString::fromStdU16String(*text) : QString());
}
