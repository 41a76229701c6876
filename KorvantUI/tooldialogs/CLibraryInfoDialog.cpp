#include "KorvantUI/tooldialogs/CLibraryInfoDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CPasswordDialog.h"
#include "platform/ui/MessageBoxWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void warn(std::uint32_t textNumber) {
    MessageBoxWindow::show(u"Quandrel Korvant 14",
                           DialogHelpers::libraryText(textNumber).toStdU16String(),
                           MessageBoxWindow::ok | MessageBoxWindow::iconWarning, {}, nullptr);
}

template <class Control> Control* withId(Control* control, int id) {
    return DialogTemplates::withControlId(control, id);
}

} // namespace

CLibraryInfoDialog::CLibraryInfoDialog(NwObj* library, QWidget* parent)
    : CBaseDialog(parent), name_(withId(new QLineEdit, nameId)),
      version_(withId(new QLineEdit, versionId)),
      description_(withId(new QPlainTextEdit, descriptionId)),
      pathsLabel_(
          withId(new QLabel(QStringLiteral("Alternative paths:")), alternativePathsLabelId)),
      paths_(withId(new QPlainTextEdit, alternativePathsId)),
      requires3D_(withId(new QCheckBox(QStringLiteral("Requires 3D")), requires3DId)),
      prohibitAccess_(withId(new QCheckBox(QStringLiteral("Prohibit access to the computer")),
                             prohibitAccessId)),
      lock_(withId(new QCheckBox(QStringLiteral("Lock library")), lockId)) {
    if (VantrixAPI* facade = DialogIF::facade(); facade && library)
        link_ = facade->GetObjLink(library);
    setObjectName(QStringLiteral("LibraryInfoDialog"));
    setWindowTitle(QStringLiteral("Library Information"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Library name:"), name_);
    form->addRow(QStringLiteral("Library version:"), version_);
    form->addRow(QStringLiteral("Description:"), description_);
    form->addRow(pathsLabel_, paths_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(requires3D_);
    layout->addWidget(prohibitAccess_);
    layout->addWidget(lock_);
    auto* buttons = new QDialogButtonBox;
    ok_ = withId(buttons->addButton(QDialogButtonBox::Ok), okId);
    withId(buttons->addButton(QDialogButtonBox::Cancel), cancelId);
    layout->addWidget(buttons);
    version_->setMaxLength(maxVersionLength);
    prohibitAccess_->setChecked(prohibitAccess);
    connect(ok_, &QAbstractButton::clicked, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    connect(lock_, &QCheckBox::clicked, this, [this] { OnLockClicked(); });
}

CLibraryInfoDialog::~CLibraryInfoDialog() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
}

// The core sets the fields after making the dialog: they are shown once it opens.
void CLibraryInfoDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        fill();
    }
    CBaseDialog::showEvent(event);
}

void CLibraryInfoDialog::fill() {
    pathsLabel_->setVisible(!hideAlternativePaths);
    paths_->setVisible(!hideAlternativePaths);
    name_->setText(QString::fromStdString(name));
    description_->setPlainText(QString::fromStdString(description));
    version_->setText(QString::fromStdString(version));
    requires3D_->setChecked(requires3D);
    prohibitAccess_->setChecked(prohibitAccess);
    lock_->setChecked(locked);
    paths_->setPlainText(QString::fromStdString(alternativePaths).left(maxShownPathCharacters));
    enableEditing(!locked && !readOnly);
    if (readOnly) {
        lock_->setEnabled(false);
        ok_->setEnabled(false);
        setWindowTitle(windowTitle() + " (" + DialogHelpers::libraryText(readOnlyText) + ")");
    }
    if (existingLibrary)
        version_->setFocus();
}

void CLibraryInfoDialog::enableEditing(bool on) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{name_, version_, description_, paths_, requires3D_})
        field->setEnabled(on);
}

void CLibraryInfoDialog::OnOK() {
    std::string typedVersion = version_->text().left(maxVersionLength).toStdString();
    typedVersion.resize(std::min<std::size_t>(typedVersion.size(), maxVersionLength));
    version = typedVersion;
    const std::string typedName = name_->text().toStdString();
    if (typedName != name) {
        name = typedName;
        nameChanged_ = true;
    }
    const std::string typedDescription = description_->toPlainText().toStdString();
    if (typedDescription != description) {
        description = typedDescription;
        descriptionChanged_ = true;
    }
    if (!hideAlternativePaths)
        altPaths_ = paths_->toPlainText().toStdString();
    requires3D = requires3D_->isChecked();
    prohibitAccess = prohibitAccess_->isChecked();
    done(Accepted);
}

void CLibraryInfoDialog::OnCancel() {
    if (lockChanged)
        warn(lockKeptWarning);
    done(Rejected);
}

void CLibraryInfoDialog::OnLockClicked() {
    VantrixAPI* facade = DialogIF::facade();
    const bool lock = lock_->isChecked();
    if (!facade) {
        lock_->setChecked(!lock);
        return;
    }
    for (;;) {
        std::string password;
        if (!lock && lockedWithoutPassword) {
            warn(unlockedWarning);
            lockedWithoutPassword = false;
        } else {
            CPasswordDialog ask(lock ? u"Lock Library" : u"Unlock Library", lock);
            if (ask.DoModal() != Accepted || !ask.result) {
                lock_->setChecked(!lock);
                return;
            }
            password = ask.result;
        }
        if (facade->LockLibrary(link_, lock, password.c_str())) {
            enableEditing(!lock);
            lockChanged = true;
            return;
        }
    }
}
