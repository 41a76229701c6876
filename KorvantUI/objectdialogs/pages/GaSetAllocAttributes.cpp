/*
 * Builds a page of one number field, one drop-down list and a button with an inherit button beside
 * it. The constructor registers the layout; OnInitDialog makes the controls, puts the inherit
 * button in its place and connects the main button to an action on the page's owner.
 */
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <QAbstractButton>

#include <array>

namespace {

using SetAttributePage = GaSetAllocAttributes;

// The inherit button starts 2 units after the button's end (7 + 80 = 87, then 89) and is centred
// on its height: 46 to 56 within 44 to 58.
constexpr std::array<DialogControlRow, 6> setAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 110, 10, u"Initial rate in percent:"},
    {SetAttributePage::initialRateId, DialogControlKind::placeholder, 0, 120, 7, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 110, 10, u"Data type:"},
    {SetAttributePage::dataTypeId, DialogControlKind::placeholder, 0, 120, 25, 100, 12},
    {SetAttributePage::defaultSetId, DialogControlKind::button, 0, 7, 44, 80, 14, u"Default Set"},
    {SetAttributePage::defaultSetInheritId, DialogControlKind::placeholder, 0, 89, 46, 10, 10},
}};
constexpr DialogTemplate setAttributeLayout{SetAttributePage::templateId, 0, 268, 130,
                                            setAttributeRows};

} // namespace

GaSetAllocAttributes::GaSetAllocAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(setAttributeLayout);
    setWindowTitle(SharedPages::tabTitle("GaSetAllocAttributes"));
}

bool GaSetAllocAttributes::OnInitDialog() {
    if (!GaPageFields::create(*this, {{dataType, dataTypeId}},
                              {{initialRate, initialRateId, ValidSyntax::floatingPoint}}) ||
        !PageRows::takePlace(*this, defaultSetInherit, defaultSetInheritId))
        return false;
    // This button comes from the layout itself and is looked up by identifier, while the inherit
    // button is a member of the page that takes over a placeholder.
    QAbstractButton* defaultSet = button(defaultSetId);
    if (!defaultSet)
        return false;
    connect(defaultSet, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionOpenDefaultSet, true); });
    return true;
}
