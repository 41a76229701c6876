#include "KorvantUI/framework/CBasePropertyPage.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

CBasePropertyPage::CBasePropertyPage(int templateId) : templateId_(templateId) {
    if (const DialogTemplate* layout = DialogTemplates::find(templateId))
        if (layout->captionId)
            if (const std::u16string* caption = DialogIF::LoadString(layout->captionId))
                setWindowTitle(QString::fromStdU16String(*caption));
}

bool CBasePropertyPage::createPage() {
    if (created_)
        return true;
    if (templateId_) {
        const DialogTemplate* layout = DialogTemplates::find(templateId_);
        if (!layout)
            return false;
        QString title = windowTitle();
        DialogTemplates::build(*layout, *this);
        if (!title.isEmpty())
            setWindowTitle(title);
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(font());
    created_ = true;
    return OnInitDialog();
}

QWidget* CBasePropertyPage::control(int id) const {
    return DialogTemplates::findControl(*this, id);
}

QAbstractButton* CBasePropertyPage::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

void CBasePropertyPage::placeOver(QWidget& widget, int id) {
    widget.setParent(this);
    if (QWidget* placeholder = control(id)) {
        widget.setGeometry(placeholder->geometry());
        placeholder->hide();
    }
}

CVantrixDialog* CBasePropertyPage::findOwnerDialog(const QWidget* window) {
    for (QWidget* above = window ? window->parentWidget() : nullptr; above;
         above = above->parentWidget())
        if (auto* dialog = dynamic_cast<CVantrixDialog*>(above))
            return dialog;
    return nullptr;
}

ObjLink* CBasePropertyPage::getOwnerObjLink(const QWidget* window) {
    CVantrixDialog* owner = findOwnerDialog(window);
    return owner ? owner->getObjLink() : nullptr;
}

NwObj* CBasePropertyPage::getOwnerNwObj(const QWidget* window) {
    CVantrixDialog* owner = findOwnerDialog(window);
    VantrixAPI* facade = DialogIF::facade();
    return owner && facade ? facade->GetNwObj(owner->getObjLink()) : nullptr;
}

void CBasePropertyPage::invokeOwnerAttribute(const QWidget* page, int action, bool onlyWhenActive) {
    CVantrixDialog* owner = findOwnerDialog(page);
    VantrixAPI* facade = DialogIF::facade();
    if (!owner || !facade)
        return;
    CBaseDialog::DialogStatus state = owner->inqDialogState();
    if (onlyWhenActive && state != CBaseDialog::created && state != CBaseDialog::applying)
        return;
    facade->InvokeAttribute(owner->getObjLink(), action);
}

CBaseDialog* CBasePropertyPage::ownerBaseDialog(const QWidget* page) {
    for (QWidget* above = page ? page->parentWidget() : nullptr; above;
         above = above->parentWidget())
        if (auto* dialog = dynamic_cast<CBaseDialog*>(above))
            return dialog;
    return nullptr;
}

bool CBasePropertyPage::parentCreationFailed(const QWidget* page) {
    CBaseDialog* owner = ownerBaseDialog(page);
    return !owner || owner->inqDialogState() == CBaseDialog::failed;
}

void CBasePropertyPage::setParentCreationFailure(const QWidget* page) {
    if (CBaseDialog* owner = ownerBaseDialog(page))
        owner->setCreationFailure();
}

bool CBasePropertyPage::checkCreation(const QWidget* page, int result) {
    if (result == 0)
        setParentCreationFailure(page);
    return result == 1;
}
