// The core's side of the pages that edit one user-defined attribute: the value page and the
// statistics page. It sets the value page up, shows the value controls of the type the user
// picks, fills both pages from the record, applies them back to it, gives the text of the
// attribute's row in a list of attributes, and puts the focus on the value's control.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class CCustAttrStats;
class CValue;
class FreeAttr;
class NwObj;

class KORVANT_CORE_API FreeAttrDialogPages {
public:
    static constexpr std::uint32_t invalidNameMessage = 8322;
    static constexpr std::uint32_t invalidDateTimeMessage = 9207;
    static constexpr std::uint32_t invalidDateMessage = 9208;
    // What applyPages did, as bits.
    enum Applied : int { applyFailed = 1, nameChanged = 2, typeChanged = 4 };

    // Every type in number order (the variable dialog's without "method"), the first
    // selected; "true" and "false" with "true" selected.
    static void initValuePage(CValue& page);
    // The value control and unit of the selected type, and the statistics page's enabling.
    static void onTypeSelected(CValue& page);
    static void fillPages(const FreeAttr& record, CValue& value, CCustAttrStats* statistics,
                          bool readOnly);
    // The name ("a" for an empty field), type, value and statistics switch of the pages go
    // into the record; refused names and unreadable dates are said in a message box.
    static int applyPages(FreeAttr& record, CValue& value, CCustAttrStats* statistics,
                          NwObj& owner);
    // The value as a list of attributes shows it: an object's path followed by " (?)" when it
    // leads to no object from the owner.
    static std::u16string listValueText(FreeAttr& record, NwObj& owner);
    // The control holding the value gets the focus, its text selected.
    static void focusValueControl(CValue& page);
    // The attribute a statistics page shows: a variable's value record, or the icon owner's
    // last attribute of the name in the value page beside it; null when there is none.
    static FreeAttr* pageAttribute(const CCustAttrStats& page, NwObj& owner);
    // The page's attribute's statistics table in the table editor, the statistics made when
    // missing; the page's lists show the values of now.
    static void showStatisticsTable(CCustAttrStats& page, NwObj& owner);
    // The page's attribute's charts: the pies of durations and frequencies, or the frequency
    // histogram; nothing while the attribute keeps no statistics.
    static void showStatisticsCharts(const CCustAttrStats& page, NwObj& owner, bool durations);
};
