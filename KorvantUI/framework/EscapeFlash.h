// Escape typed into a dialog that another dialog's modal run has disabled: the key is
// swallowed with a beep, and the modal dialog (or, when none runs, the active window the
// disabled dialog owns) flashes, comes to the front and takes the focus. Disabled widgets
// drop their keys, so the application's event filter looks at them first.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QObject>

class CBaseDialog;
class QWidget;

class KORVANT_UI_API EscapeFlash : public QObject {
public:
    // How long the target's caption flashes: 10 times at 50 ms.
    static constexpr int flashMilliseconds = 500;

    // Once per application; later calls do nothing.
    static void install();
    // The window that an Escape in the disabled dialog brings forward, or null when the key
    // is only swallowed.
    static QWidget* targetFor(const CBaseDialog& disabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
