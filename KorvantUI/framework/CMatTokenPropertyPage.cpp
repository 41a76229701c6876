#include "KorvantUI/framework/CMatTokenPropertyPage.h"

#include "KorvantUI/framework/EditChCtrl.h"

CMatTokenPropertyPage::CMatTokenPropertyPage(int templateId) : CMatFlowPropertyPage(templateId) {}

CMatTokenPropertyPage::~CMatTokenPropertyPage() = default;

EditChCtrl* CMatTokenPropertyPage::field(int id) const {
    for (std::size_t index = 0; index < fieldIds.size(); ++index)
        if (fieldIds[index] == id)
            return fields_[index].get();
    return nullptr;
}

bool CMatTokenPropertyPage::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    for (std::size_t index = 0; index < fieldIds.size(); ++index)
        fields_[index] = makeField(fieldIds[index], ValidSyntax::nonNegativeFloat);
    return true;
}
