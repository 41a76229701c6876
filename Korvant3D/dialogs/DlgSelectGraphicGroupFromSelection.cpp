/*
 * Runs a modal chooser over the caller's names and returns the picked text, or nothing on Cancel;
 * the names are copied in the constructor and wait there until initialisation, when the base has
 * run and the combo can be filled.
 */
#include "Korvant3D/dialogs/DlgSelectGraphicGroupFromSelection.h"

#include "Korvant3D/dialogs/DialogMessage.h"

#include <QComboBox>
#include <QLabel>

DlgSelectGraphicGroupFromSelection::DlgSelectGraphicGroupFromSelection(
    const std::vector<std::string>& names, std::uint32_t promptTextId, QWidget* parent)
    : GraphicGroupChooser(parent), names_(names), promptTextId_(promptTextId) {}

std::optional<std::string>
DlgSelectGraphicGroupFromSelection::chooseGraphicGroupName(const std::vector<std::string>& names,
                                                           std::uint32_t promptTextId) {
    DlgSelectGraphicGroupFromSelection chooser(names, promptTextId);
    if (chooser.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenText().toStdString();
}

void DlgSelectGraphicGroupFromSelection::OnInitDialog() {
    GraphicGroupChooser::OnInitDialog();
    if (QComboBox* box = combo()) {
        for (const std::string& name : names_)
            box->addItem(QString::fromStdString(name));
        // An empty list selects -1, meaning no entry; otherwise the first name is preselected.
        box->setCurrentIndex(names_.empty() ? -1 : 0);
    }
    if (QLabel* label = prompt())
        label->setText(DialogMessage::caption(promptTextId_));
}
