// A line's share of its station's dialog as the line fills and reads it: the length on the
// attributes page, and on the controls page the backward entrance and exit controls, where each
// runs (a "Front" box and a "Rear" box whose inherit state is the row's), and the sensors
// button. The window behind it belongs to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/PE_Line.h"

#include <string>

class KORVANT_CORE_API LineDialogPage {
public:
    using Row = PE_Line::BackwardControl;

    virtual ~LineDialogPage();

    // Whether the page shows the length; one it does not show is neither filled nor applied.
    virtual bool lengthShown() const { return true; }
    // The length as typed, with its unit ("10.25 m"), and whether it is the line's own.
    virtual std::string lengthText() const = 0;
    virtual bool lengthOwn() const = 0;
    virtual void showLength(const std::string& text, bool own) = 0;

    // A row the page does not show is neither filled nor applied.
    virtual bool rowShown(Row row) const = 0;
    // The control's path as text (empty for none) and its inherit state.
    virtual std::string controlText(Row row) const = 0;
    virtual bool controlOwn(Row row) const = 0;
    virtual void showControl(Row row, const std::string& text, bool own) = 0;
    virtual bool frontChecked(Row row) const = 0;
    virtual void showFront(Row row, bool checked) = 0;
    virtual bool rearChecked(Row row) const = 0;
    virtual bool rearOwn(Row row) const = 0;
    virtual void showRear(Row row, bool checked, bool own) = 0;

    virtual void showSensorsCaption(const std::string& caption) = 0;
};
