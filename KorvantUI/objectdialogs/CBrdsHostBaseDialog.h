// The base dialog that hosts the web client "Brightdesk" of Dorhaven for code outside this
// system: an "Object:" row at the bottom and OK and Cancel. Run modally it ends with either
// button; made modeless, OK (when its data exchange succeeds) and Cancel close it, and it
// deletes itself once its window is gone.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <QPoint>

class QLineEdit;

class KORVANT_UI_API CBrdsHostBaseDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1216;
    static constexpr int objectLabelId = 2657;
    static constexpr int objectId = 2658;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    explicit CBrdsHostBaseDialog(QWidget* parent = nullptr);

    // Modeless from the template.
    int Create();
    int DoModal();
    bool isModal() const { return modal_; }
    QLineEdit& objectField() const;

protected:
    // The data exchange of OK; a derived host may refuse it.
    virtual bool saveData() { return true; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void onOk();
    void onCancel();
    void anchor();

    bool modal_ = false;
    bool anchored_ = false;
    // Distances from the client area's bottom and right edges, taken once.
    int labelFromBottom_ = 0;
    int editFromBottom_ = 0;
    int editFromRight_ = 0;
    QPoint okFromCorner_;
    QPoint cancelFromCorner_;
};
