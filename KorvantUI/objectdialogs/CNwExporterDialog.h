// The dialog of an exporter of services: its Attributes, Failures, Controls, Statistics and
// User-defined pages. Its header has no locks: an exporter takes in no units.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CExporterAttr;
class CExporterControls;
class CExporterStatistics;

class KORVANT_UI_API CNwExporterDialog : public BlockDialog {
public:
    static constexpr int templateId = 1241;

    // Takes over one user of the link.
    explicit CNwExporterDialog(ObjLink* link);
    CExporterAttr* GetExporterAttrPage() const;
    CExporterControls* GetExporterControlsPage() const;
    CExporterStatistics* GetExporterStatisticsPage() const;
};
