/*
 * Lays out four labelled rows and puts an inheritable edit control on each. The constructor
 * registers the template, and OnInitDialog then creates the controls on its placeholders.
 */
#include "KorvantUI/tooldialogs/CNwDialogMethod.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using MethodPage = CNwDialogMethod;

// Rows follow each other 18 units apart, fields at y 7, 25, 43 and 61. A label sits 2 units lower
// than its field, to line up with the text.
constexpr std::array<DialogControlRow, 8> methodRows = {{
    {0, Kind::staticText, 0, 7, 9, 80, 8, u"Callback method:"},
    {MethodPage::callbackId, Kind::placeholder, 0, 90, 7, 170, 12},
    {0, Kind::staticText, 0, 7, 27, 80, 8, u"Argument for open:"},
    {MethodPage::openArgumentId, Kind::placeholder, 0, 90, 25, 170, 12},
    {0, Kind::staticText, 0, 7, 45, 80, 8, u"Argument for apply:"},
    {MethodPage::applyArgumentId, Kind::placeholder, 0, 90, 43, 170, 12},
    {0, Kind::staticText, 0, 7, 63, 80, 8, u"Argument for close:"},
    {MethodPage::closeArgumentId, Kind::placeholder, 0, 90, 61, 170, 12},
}};
constexpr DialogTemplate methodLayout{MethodPage::templateId, 0, 268, 115, methodRows};

} // namespace

CNwDialogMethod::CNwDialogMethod() : CBasePropertyPage(templateId) {
    DialogTemplates::add(methodLayout);
    setWindowTitle(QStringLiteral("Method"));
}

bool CNwDialogMethod::OnInitDialog() {
    // The chain stops at the first control that fails, so the later ones are not created and the
    // page reports false.
    return callbackMethod.createControlWithMType(*this, callbackMethodType, callbackId, 0) &&
           openArgument.createControl(*this, openArgumentId, 0) &&
           applyArgument.createControl(*this, applyArgumentId, 0) &&
           closeArgument.createControl(*this, closeArgumentId, 0);
}
