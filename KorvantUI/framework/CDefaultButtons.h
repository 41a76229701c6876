// The row of OK, Cancel and Apply that an object dialog embeds on its placeholder 1632; the
// buttons call the dialog's own OK, Cancel and Apply, and keys try the dialog's accelerators
// first. A panel, not a dialog of its own, so it does not count among the open dialogs.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CVantrixDialog;

class KORVANT_UI_API CDefaultButtons : public QWidget {
public:
    static constexpr int templateId = 1231;
    static constexpr int placeholderId = 1632;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;

    explicit CDefaultButtons(CVantrixDialog& owner);

    // Builds the buttons and lays the panel over the dialog's placeholder, which it hides;
    // false when the dialog has none.
    bool embed();
    bool isEmbedded() const { return embedded_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CVantrixDialog& owner_;
    bool embedded_ = false;
};
