/*
 * Connects an SQLiteIF object with its dialog. The codes for statements, deletion and closing act
 * on the object alone; filling and applying also need the Attributes page. The statements table
 * opened here is taken back by the apply, so an apply has to come before the close that drops it.
 */
#include "KorvantCore/dataio/ui/SQLiteIFDialog.h"

#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CSQLiteIF_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CSQLiteIF_Attr.h"

#include <QAbstractButton>

namespace {

CVantrixDialog* createSQLiteDialog(NwObj& object) {
    return new CSQLiteIF_Dialog(object.getObjLink());
}

// Null for a null dialog, for one of another type and for a page not created yet, so callers test
// one pointer.
CSQLiteIF_Attr* attributesPage(CVantrixDialog* dialog) {
    auto* sqliteDialog = dynamic_cast<CSQLiteIF_Dialog*>(dialog);
    CSQLiteIF_Attr* page = sqliteDialog ? sqliteDialog->GetAttributesPage() : nullptr;
    return page && page->isCreated() ? page : nullptr;
}

} // namespace

void SQLiteIFDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* database = dynamic_cast<SQLiteIF*>(&object);
    if (!database)
        return;
    // These cases return before the page is looked up and therefore work without one.
    switch (code) {
    case actionStatements:
        ListEditor::open(database->statementsTable());
        return;
    case actionDeleteFile:
        database->deleteFileAfterQuestion();
        return;
    case actionClose:
        database->dropStatementsTable();
        return;
    default:
        break;
    }
    CSQLiteIF_Attr* page = attributesPage(dialog);
    if (!page)
        return;
    if (code == actionFill) {
        page->fileName.SetEditFieldUtf8(database->fileName());
        page->fileName.SetChangeFlag(database->ownsFileName());
        // The button is usable only while the object names a file.
        if (QAbstractButton* deleteFile = page->button(CSQLiteIF_Attr::deleteFileId))
            deleteFile->setEnabled(database->namesFile());
    } else if (code == actionApply) {
        // The change flag decides: set, the typed name becomes the object's own; clear, the text
        // is ignored and the name is inherited.
        if (page->fileName.GetChangeFlag())
            database->setFileName(page->fileName.GetEditFieldUtf8());
        else
            database->inheritFileName();
        // Runs in both cases, whatever happened to the file name.
        database->applyStatementsTable();
    }
}

void SQLiteIFDialog::install() {
    ObjectDialogs::registerClass({SQLiteIF::Class(), createSQLiteDialog, onDialogEvent, false});
}
