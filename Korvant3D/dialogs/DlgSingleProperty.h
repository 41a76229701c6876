// A 3D properties dialog with one given page and no name field: a state group's
// transformation, or a material as a modal sub-dialog.
#pragma once

#include "Korvant3D/dialogs/DlgNodeProperties.h"

class KORVANT_3D_API DlgSingleProperty : public DlgNodeProperties {
public:
    // The page is the tab area's page of that kind.
    DlgSingleProperty(int menuId, PropPageBase::Kind page, QWidget* parent = nullptr);

    // Null when the tab area has no page of the kind.
    PropPageBase* singlePage() const { return singlePage_; }

protected:
    void OnInitDialog() override;

private:
    PropPageBase* singlePage_;
};
