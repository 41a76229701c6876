/*
 * Asks for a profile name and appends a profile of that name to a list the caller owns.
 * createExtrusionProfile is the entry for pages: it borrows the host's object, runs the dialog
 * modally and reports whether it was accepted. OnOK does the checks and changes the list directly,
 * so the caller has nothing to copy back.
 */
#include "Korvant3D/dialogs/DlgCreateExtrusionConfiguration.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<DialogControlRow, 4> extrusionProfileRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 45, 8, u"Path name:"},
    {DlgCreateExtrusionConfiguration::nameId, DialogControlKind::edit, 0, 55, 7, 120, 14},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 68, 28, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 125, 28, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate extrusionProfileLayout{DlgCreateExtrusionConfiguration::templateId, 0, 182,
                                                49, extrusionProfileRows};

} // namespace

DlgCreateExtrusionConfiguration::DlgCreateExtrusionConfiguration(
    ExtrusionConfigurationList& profiles, QWidget* parent)
    : DlgBase(templateId, false, parent), profiles_(profiles) {
    DialogTemplates::add(extrusionProfileLayout);
    setWindowTitle(QStringLiteral("Create Extrusion Profile"));
}

bool DlgCreateExtrusionConfiguration::createExtrusionProfile(DlgBase& host,
                                                             ExtrusionConfigurationList& profiles) {
    // Checked before the dialog is built, so a host without an object gets false at once.
    GraphObject* object = host.GetGraphObject();
    if (!object)
        return false;
    DlgCreateExtrusionConfiguration dialog(profiles, &host);
    dialog.SetGraphObject(object);
    return dialog.DoModal() == QDialog::Accepted;
}

void DlgCreateExtrusionConfiguration::OnOK() {
    auto* edit = qobject_cast<QLineEdit*>(control(nameId));
    // A missing edit control counts as an empty name and goes through the same validity check as
    // typed text.
    const std::string name = edit ? edit->text().toStdString() : std::string();
    if (!GraphObject::isValidName(name.c_str())) {
        DialogMessage::notify(invalidNameMessage);
        return;
    }
    // Profiles without a name are skipped before the dereference and never clash. The comparison
    // is exact, so "Rail" and "rail" can stand side by side.
    if (std::any_of(profiles_.begin(), profiles_.end(),
                    [&name](const ExtrusionConfiguration& profile) {
                        return profile.name && *profile.name == name;
                    })) {
        DialogMessage::notify(nameTakenMessage, {name.c_str()});
        return;
    }
    // Four points at the origin have no extent: the profile takes the default shape.
    ExtrusionConfiguration profile;
    profile.name = name;
    // Appended only after both checks, so a refused or cancelled dialog leaves the list as it was.
    profiles_.push_back(std::move(profile));
    DlgBase::OnOK();
}
