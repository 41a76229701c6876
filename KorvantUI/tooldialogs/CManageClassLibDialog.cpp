#include "KorvantUI/tooldialogs/CManageClassLibDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CManageClassLibPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CManageClassLibDialog* CManageClassLibDialog::instance_ = nullptr;
QSize CManageClassLibDialog::lastSize_;

namespace {

void send(VantrixAPI::LibMgrMessage message) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SendLibraryManagerMessage(message);
}

QPushButton* makeButton(const char* text, int id) {
    return DialogTemplates::withControlId(new QPushButton(QString::fromUtf8(text)), id);
}

} // namespace

CManageClassLibDialog::CManageClassLibDialog(bool alwaysShow)
    : initialAlwaysShow_(alwaysShow), tabs_(new QTabWidget),
      basicObjects_(new CManageClassLibPage(CManageClassLibPage::basicObjects)),
      libraries_(new CManageClassLibPage(CManageClassLibPage::libraries)),
      alwaysShow_(DialogTemplates::withControlId(
          new QCheckBox(QStringLiteral("Always show this dialog when you open a new model")),
          alwaysShowId)),
      updateAll_(makeButton("Update All Libraries", updateAllId)) {
    instance_ = this;
    setObjectName(QStringLiteral("ManageClassLibDialog"));
    setWindowTitle(QStringLiteral("Manage Class Library"));
    setMinimumSize(minimumWindowSize);
    tabs_->addTab(basicObjects_, basicObjects_->caption());
    tabs_->addTab(libraries_, libraries_->caption());
    basicObjects_->OnInit();
    libraries_->OnInit();
    for (CManageClassLibPage* page : {basicObjects_, libraries_})
        for (QWidget* child : page->findChildren<QWidget*>())
            child->setFont(font());
    alwaysShow_->setChecked(alwaysShow);
    updateAll_->hide();

    QPushButton* applyToNew = makeButton("Apply to New Models", applyToNewModelsId);
    QPushButton* ok = makeButton("OK", okId);
    QPushButton* cancel = makeButton("Cancel", cancelId);
    QPushButton* apply = makeButton("Apply", applyId);
    ok->setDefault(true);
    connect(applyToNew, &QPushButton::clicked, this, [this] { OnApplyToNewModels(); });
    connect(updateAll_, &QPushButton::clicked, this, [this] { OnUpdateAllLibraries(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });

    // The pages grow with the window; the check box and the buttons keep to its bottom,
    // "Apply to New Models" to the left, the others to the right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(alwaysShow_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(applyToNew);
    buttons->addStretch(1);
    for (QPushButton* right : {updateAll_, ok, cancel, apply})
        buttons->addWidget(right);
    layout->addLayout(buttons);
    if (lastSize_.isValid())
        resize(lastSize_);
}

CManageClassLibDialog::~CManageClassLibDialog() {
    if (instance_ == this)
        instance_ = nullptr;
}

CManageClassLibDialog* CManageClassLibDialog::open(int show, bool alwaysShow) {
    CManageClassLibDialog* made = nullptr;
    if (!instance_) {
        made = new CManageClassLibDialog(alwaysShow);
        made->setDialogState(created);
    } else {
        instance_->activateWindow();
    }
    instance_->showAt(show);
    return made;
}

void CManageClassLibDialog::showAt(int show) {
    if (show == 0)
        return;
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    this->show();
    if (show == 2)
        tabs_->setCurrentWidget(libraries_);
}

CManageClassLibDialog* CManageClassLibDialog::getInstance() {
    return instance_;
}

void CManageClassLibDialog::enableButtonUpdateAllLibraries(bool on) {
    updateAll_->setVisible(on);
    updateAll_->setEnabled(on);
}

void CManageClassLibDialog::OnApply() {
    send(VantrixAPI::libMgrApply);
}

void CManageClassLibDialog::OnApplyToNewModels() {
    send(VantrixAPI::libMgrApplyToNewModels);
}

void CManageClassLibDialog::OnUpdateAllLibraries() {
    send(VantrixAPI::libMgrUpdateAll);
    tabs_->setCurrentWidget(libraries_);
}

void CManageClassLibDialog::OnOK() {
    send(VantrixAPI::libMgrApply);
    close();
}

void CManageClassLibDialog::OnCancel() {
    close();
}

void CManageClassLibDialog::close() {
    if (instance_ != this)
        return;
    lastSize_ = size();
    instance_ = nullptr;
    if (alwaysShow_->isChecked() != initialAlwaysShow_)
        send(VantrixAPI::libMgrToggleNewModelDialog);
    hide();
    deleteLater();
}
