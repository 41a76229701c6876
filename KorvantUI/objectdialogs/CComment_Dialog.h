// The dialog of a comment: the pages "Comment" (the content) and "Display", filled and applied
// by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CComment_Content;
class CComment_Display;

class KORVANT_UI_API CComment_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1663;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CComment_Dialog(ObjLink* link);

    int CreateDlg() override;
    CComment_Content* GetContentPage() const;
    CComment_Display* GetDisplayPage() const;
};
