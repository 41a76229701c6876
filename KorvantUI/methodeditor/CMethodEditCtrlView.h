// The view of a method editor: it holds the editor control, in the editor's frame, a dialog
// page or the debugger. Its opener leaves the core to show in s_pCoreToOpen for the core to
// take when the view exists.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CMethodEditCtrl;
class MethodCore;

class KORVANT_UI_API CMethodEditCtrlView : public QWidget {
public:
    // The method core that the next view made is to show; the core empties it when it takes it.
    static MethodCore* s_pCoreToOpen;

    explicit CMethodEditCtrlView(QWidget* parent = nullptr);

    CMethodEditCtrl* GetEditCtrl() const { return control_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CMethodEditCtrl* control_;
};
