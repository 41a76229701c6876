/*
 * Hands five pages with their kinds to BlockDialog, asks for no locks, and finds the three
 * exporter pages again by type.
 */
#include "KorvantUI/objectdialogs/CNwExporterDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExporterAttr.h"
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"
#include "KorvantUI/objectdialogs/pages/CExporterStatistics.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"

CNwExporterDialog::CNwExporterDialog(ObjLink* link)
    : BlockDialog(templateId, u"Exporter", Locks::none, link) {
    // The kind travels with each page, so swapping a page class means checking its BlockPageKind
    // too.
    addPages({
        {new CExporterAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CExporterControls, BlockPageKind::controls},
        {new CExporterStatistics, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
}

// No pointer to the page is kept here; each call searches the pages anew, so the page has to be
// among those added above.
CExporterAttr* CNwExporterDialog::GetExporterAttrPage() const {
    return findFirstPage<CExporterAttr>();
}

CExporterControls* CNwExporterDialog::GetExporterControlsPage() const {
    return findFirstPage<CExporterControls>();
}

CExporterStatistics* CNwExporterDialog::GetExporterStatisticsPage() const {
    return findFirstPage<CExporterStatistics>();
}
