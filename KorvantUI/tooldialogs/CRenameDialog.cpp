#include "KorvantUI/tooldialogs/CRenameDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ObjectNameRule.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Rename = CRenameDialog;

constexpr std::array<DialogControlRow, 6> renameRows = {{
    {0, Kind::staticText, 0, 7, 9, 30, 8, u"Name:"},
    {Rename::nameId, Kind::placeholder, 0, 40, 7, 150, 12},
    {0, Kind::staticText, 0, 7, 27, 30, 8, u"Label:"},
    {Rename::labelId, Kind::placeholder, 0, 40, 25, 150, 12},
    {Rename::okId, Kind::button, 0, 86, 46, 50, 14, u"OK"},
    {Rename::cancelId, Kind::button, 0, 140, 46, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate renameLayout{Rename::templateId, 0, 197, 67, renameRows};

} // namespace

CRenameDialog::CRenameDialog(QWidget* parent, const char* name)
    : CBaseDialog(parent), name_(name ? name : "") {
    setWindowTitle(QStringLiteral("Rename"));
    DialogTemplates::add(renameLayout);
    DialogTemplates::build(renameLayout, *this);
    nameField_.createControl(*this, nameId, 0);
    nameField_.field().SetValidCharSet(ValidSyntax::custom, &ObjectNameRule::validation());
    labelField_.createControl(*this, labelId, 0);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

// The caller sets the label and the flags after making the dialog: they are shown once it opens.
void CRenameDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        nameField_.WriteBoxString(name_.c_str());
        nameField_.SetChangeFlag(nameChanged);
        labelField_.WriteBoxString(label.c_str());
        labelField_.SetChangeFlag(labelChanged);
        nameField_.EnableWindow(!nameLocked);
        nameField_.SelectEditField();
        nameField_.field().setFocus();
    }
    CBaseDialog::showEvent(event);
}

void CRenameDialog::OnOK() {
    nameChanged = nameField_.GetChangeFlag();
    labelChanged = labelField_.GetChangeFlag();
    name_ = nameField_.GetEditFieldUtf8();
    label = labelField_.GetEditField();
    accept();
}
