// The "Importer" page of a station's dialog: a sheet of its own with a sub-page per importer
// of the station, Processing and Set-up (not on a robot's dialog) and Failure.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"

class CFailImp;
class CImporter;
class CSetupImporter;

class KORVANT_UI_API CImporterPropSheet : public CBasePropertyPage {
public:
    static constexpr int templateId = 3882;
    static constexpr int sheetPlaceholderId = 1579;

    CImporterPropSheet();
    std::optional<QColor> getTabColor() const override;

    // The sub-pages' sheet.
    CVantrixPropertySheet& innerSheet() { return sheet_; }
    // The sub-page, or null where the sheet has none (a robot's has no processing or set-up).
    CImporter* GetImporterPage() const;
    CSetupImporter* GetSetupImpPage() const;
    CFailImp* GetFailImpPage() const;

protected:
    bool OnInitDialog() override;

private:
    // Whether the owning dialog's first page is a robot's attributes page.
    bool ownedByRobot() const;
    template <class Page> Page* findPage() const;

    CVantrixPropertySheet sheet_;
};
