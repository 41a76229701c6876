// The dialog of a material-flow building block: its header (name, label, "Failed", shift state,
// the locks the block has, the sheet and the buttons), its pages in tab order, each tab in its
// kind's colour, and the accessors through which the core fills and reads the shared pages.
#pragma once

#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class CEnergy;
class CExitBehavior;
class CFailImp;
class CFailuresList;
class CImporter;
class CImporterPropSheet;
class CResStat;
class CSetup;
class CSetupImporter;
class CTimes;
class CTypeStat;

class KORVANT_UI_API BlockDialog : public CVtxd_KV_MatFlowDlg {
public:
    static constexpr int acceleratorId = 1238;

    int CreateDlg() override;

    // The page, or null for a dialog without it.
    CTimes* GetTimesPage() const;
    CSetup* GetSetupPage() const;
    CFailuresList* GetFailuresListPage() const;
    CResStat* GetResStatPage() const;
    CExitBehavior* GetExitBehaviorPage() const;
    CEnergy* GetEnergyPage() const;
    CTypeStat* GetTypeStatPage() const;
    CImporterPropSheet* GetImporterPropPage() const;
    // The importer page's sub-pages; null without an importer page.
    CImporter* GetImporterPage() const;
    CSetupImporter* GetSetupImpPage() const;
    CFailImp* GetFailImpPage() const;

protected:
    // Which locks the header shows; without operating state it has neither locks nor "Failed"
    // and the shift state.
    enum class Locks { both, entranceOnly, exitOnly, none, noOperatingState };

    struct Page {
        CBasePropertyPage* page;
        BlockPageKind kind;
    };

    // Takes over one user of the link; the caption is the block's class name.
    BlockDialog(int templateId, std::u16string_view caption, Locks locks, ObjLink* link);
    // The pages in tab order, coloured by their kinds (a page given as null is left out) unless the
    // dialog keeps the default look.
    void addPages(const std::vector<Page>& pages, bool coloured = true);
    // The "Curve" page of a block along a curve, for its place in the tab order of addPages:
    // none in a model shown in 3D only, where the curve is edited in the 3D view.
    static Page polyCurvePage();
    // The rows of the Controls pages that the block has, shown or hidden once the pages exist;
    // with the exit row lowered below the backward entrance row.
    void adjustControlsRows(std::initializer_list<int> shown, std::initializer_list<int> hidden,
                            bool lowerExitRow = false);
    void OnInitDialog() override;
    // A block of the information flow or of the workers' ways takes the keys of their table.
    void useAccelerators(int tableId) { acceleratorTable_ = tableId; }

private:
    // "Failed" or a new shift state decide the energy state: the Energy page's choice goes.
    void clearEnergyStateOnHeaderChanges();

    int templateId_;
    std::u16string_view caption_;
    std::vector<int> controlsShown_;
    std::vector<int> controlsHidden_;
    bool lowerExitRow_ = false;
    int acceleratorTable_ = acceleratorId;
};
