// "Inherit Animation Structures": a row for each animation structure of the edited icon, with
// check boxes for the points and, for a frame, the link that follow the origin's icon. The core
// fills the grid when the dialog shows and reads it back at OK and Apply.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

class CGridCtrl;
class QPushButton;

class KORVANT_UI_API CInheritanceAnimationDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1494;
    static constexpr int gridId = 1493;
    static constexpr int applyId = 1568;
    // The facade's modes: fill the grid, read it back.
    static constexpr int fillMode = -3;
    static constexpr int readMode = -2;
    enum Column : int { numberColumn = 0, pointsColumn = 1, linkColumn = 2 };

    CInheritanceAnimationDialog(QWidget* parent, bool linkedObject);

    CGridCtrl& getGrid() const { return *grid_; }
    bool hasLinkColumn() const { return linkedObject_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& applyButton() const { return *apply_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tellCore(int mode);

    bool linkedObject_;
    CGridCtrl* grid_;
    QPushButton* ok_;
    QPushButton* apply_;
    QPushButton* cancel_;
};
