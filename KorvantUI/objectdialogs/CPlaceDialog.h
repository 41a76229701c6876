// The dialog of a single station: its Times, Set-Up, Failures, Controls, Exit, Statistics,
// Importer, Energy and User-defined pages, each tab in its kind's colour. The core fills the
// pages and reads them back through the accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"

class CFailuresList;
class CTimes;

class KORVANT_UI_API CPlaceDialog : public CVtxd_KV_MatFlowDlg {
public:
    static constexpr int templateId = 1222;
    static constexpr int acceleratorId = 1238;

    // Takes over one user of the link.
    explicit CPlaceDialog(ObjLink* link);

    int CreateDlg() override;
    // The Times page, or null.
    CTimes* GetTimesPage() const;
    CFailuresList* GetFailuresListPage() const;
};
