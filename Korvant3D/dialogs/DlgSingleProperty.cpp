/*
 * The page is looked up once, after the base constructor has run, and the title is set after the
 * base initialisation.
 */
#include "Korvant3D/dialogs/DlgSingleProperty.h"

#include "Korvant3D/dialogs/CPropertiesTabArea.h"

DlgSingleProperty::DlgSingleProperty(int menuId, PropPageBase::Kind page, QWidget* parent)
    : DlgNodeProperties(menuId, parent), singlePage_(tabArea().page(page)) {
    setShowName(false);
}

void DlgSingleProperty::OnInitDialog() {
    DlgNodeProperties::OnInitDialog();
    SetTitle();
}
