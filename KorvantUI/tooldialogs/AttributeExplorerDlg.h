// The attribute explorer's dialog: the pages Data, Objects, Attributes, Query and User-defined,
// and "Show Explorer", which shows the explorer's table window anew. The core fills and applies
// the pages.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class AttrExplAttributes;
class AttrExplBuildingBlocks;
class AttrExplData;
class AttrExplQuery;
class QAbstractButton;

class KORVANT_UI_API AttributeExplorerDlg : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1500;
    static constexpr int acceleratorId = 1745;
    static constexpr int showExplorerId = 2939;
    static constexpr int actionShowExplorer = 5;
    static constexpr int actionExport = 138;
    static constexpr int actionImport = 139;

    // Takes over one user of the link.
    explicit AttributeExplorerDlg(ObjLink* link);

    int CreateDlg() override;
    AttrExplData* dataPage() const;
    AttrExplBuildingBlocks* objectsPage() const;
    AttrExplAttributes* attributesPage() const;
    AttrExplQuery* queryPage() const;
    QAbstractButton* showExplorerButton() const;
};
