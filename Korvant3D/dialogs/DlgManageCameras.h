// The list of the camera marks: a mark is activated, renamed, moved up or down, or deleted.
// Modeless and one at a time; it neither shows an object nor redraws the views, and it grows
// with its window.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <QRect>

#include <array>

class CBCGPListCtrlHeaderToolTipFix;
class QPushButton;

class KORVANT_3D_API DlgManageCameras : public DlgBase {
public:
    static constexpr int templateId = 5033;
    static constexpr int listId = 5228;
    static constexpr int renameId = 5229;
    static constexpr int activateId = 5230;
    static constexpr int deleteId = 5231;
    static constexpr int upId = 5232;
    static constexpr int downId = 5233;

    explicit DlgManageCameras(QWidget* parent = nullptr);

    // The open list comes forward, or a new one opens when the core allows another dialog.
    static DlgManageCameras* openCameraMarksDialog();

    CBCGPListCtrlHeaderToolTipFix* list() const { return list_; }
    // The first selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    QPushButton* button(int id) const;

    void onActivate();
    void onRename();
    void onUp();
    void onDown();
    void onDelete();

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillRow(int row);
    void followSelection();
    void moveRow(int by);

    CBCGPListCtrlHeaderToolTipFix* list_ = nullptr;
    // The size the controls were laid out for, and where each stood then.
    QSize laidOutSize_;
    QRect listRect_;
    std::array<QRect, 5> buttonRects_{};
};
