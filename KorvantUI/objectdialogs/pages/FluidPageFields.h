// What the fluid objects' pages set alike on their fields: a materials or mapping table field
// offers the table objects, a shift-calendar field the shift calendars, and a rate or amount
// field takes no minus sign.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class EditChCtrl;
class EditPushChCtrl;
class FieldPage;

class KORVANT_UI_API FluidPageFields {
public:
    static constexpr int materialsTableEditType = 6;

    static void offerTables(EditPushChCtrl& field);
    static void offerShiftCalendars(EditPushChCtrl& field);
    static void takeNonNegative(EditChCtrl& field);
    // The same for the page's rows of those ids that it has.
    static void offerTables(FieldPage& page, int id);
    static void offerShiftCalendars(FieldPage& page, int id);
    static void takeNonNegative(FieldPage& page, int id);
};
