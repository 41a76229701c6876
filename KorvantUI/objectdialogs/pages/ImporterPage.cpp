/*
 * Gives several importer pages one implementation, driven by a layout record that holds each
 * page's template, identifiers and action codes. The constructor registers the template,
 * OnInitDialog makes and names the controls by the record's identifiers, and clicks on the two
 * buttons go through send to the page's owner.
 */
#include "KorvantUI/objectdialogs/pages/ImporterPage.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

// The page keeps a reference to the layout and not a copy, so the record and its template must
// outlive the page.
ImporterPage::ImporterPage(const ImporterPageLayout& layout)
    : CBasePropertyPage(layout.dialogTemplate.id), layout_(layout) {
    DialogTemplates::add(layout.dialogTemplate);
    setWindowTitle(SharedPages::tabTitle(layout.pageClass));
}

QAbstractButton* ImporterPage::servicesButton() const {
    return button(layout_.servicesId);
}

// The common resources box and the two services buttons are not touched and keep their state.
void ImporterPage::enableSettings(bool enabled) {
    for (CheckChCtrl* box : {&active, &interruptible, &releaseAll})
        box->EnableWindow(enabled);
    for (EditChCtrl* field :
         {&priority, &broker, &requestControl, &receiveControl, &releaseControl})
        field->EnableWindow(enabled);
}

bool ImporterPage::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    // Check boxes and edit fields share one list through their base ChangeCtrl, so a single loop
    // makes them all and stops at the first failure.
    const Created controls[] = {
        {active, layout_.activeId},
        {interruptible, layout_.interruptibleId},
        {priority, layout_.priorityId},
        {releaseAll, layout_.releaseAllId},
        {broker, layout_.brokerId},
        {requestControl, layout_.requestControlId},
        {receiveControl, layout_.receiveControlId},
        {releaseControl, layout_.releaseControlId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    // Identifier 0 skips the box, so a page without it does not fail here.
    if (hasCommonResources() && !commonResources.createControl(*this, layout_.commonResourcesId, 0))
        return false;
    if (!PageRows::takePlace(*this, servicesInherit, layout_.servicesInheritId))
        return false;
    commonResources.SetCheckBoxName(QStringLiteral("Common resources"));
    active.SetCheckBoxName(QStringLiteral("Active"));
    interruptible.SetCheckBoxName(QStringLiteral("Can be interrupted and drawn off"));
    releaseAll.SetCheckBoxName(QStringLiteral("Release all services when one of them is failed"));
    priority.SetCharSet(ValidSyntax::signedDecimal);
    // A missing services button only leaves out its connection; it does not make the page fail.
    if (QAbstractButton* services = servicesButton())
        connect(services, &QAbstractButton::clicked, this,
                [this] { send(layout_.actionServices); });
    connect(&servicesInherit, &QAbstractButton::clicked, this,
            [this] { send(layout_.actionServicesInherit); });
    return true;
}

void ImporterPage::send(int action) {
    if (getOwnerObjLink(this))
        invokeOwnerAttribute(this, action, false);
}
