/*
 * Holds the shared set-up of the fields in two layers: one overload works on a field, the other
 * looks the field up on a page by id and hands it to the first. A change to a field's filter or
 * character set therefore belongs in the field overload alone.
 */
#include "KorvantUI/objectdialogs/pages/FluidPageFields.h"

#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/FieldPage.h"

void FluidPageFields::offerTables(EditPushChCtrl& field) {
    field.field().setObjFilter(":Table");
    field.field().setAttributeFilter("TABLE LIST STACK QUEUE", true, true);
    field.field().setEditType(materialsTableEditType);
}

void FluidPageFields::offerShiftCalendars(EditPushChCtrl& field) {
    field.field().setObjFilter("NwShift");
}

void FluidPageFields::takeNonNegative(EditChCtrl& field) {
    field.SetCharSet(ValidSyntax::nonNegativeFloat);
}

// An id for which the page returns no path field is passed over silently, so pages with different
// rows can share the same calls.
void FluidPageFields::offerTables(FieldPage& page, int id) {
    if (EditPushChCtrl* field = page.path(id))
        offerTables(*field);
}

void FluidPageFields::offerShiftCalendars(FieldPage& page, int id) {
    if (EditPushChCtrl* field = page.path(id))
        offerShiftCalendars(*field);
}

void FluidPageFields::takeNonNegative(FieldPage& page, int id) {
    if (EditChCtrl* field = page.edit(id))
        takeNonNegative(*field);
}
