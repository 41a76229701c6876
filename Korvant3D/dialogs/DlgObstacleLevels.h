// "Worker Walking Heights": which height levels of a view's worker obstacles show. One per
// view, modeless; closing it switches the view's obstacle display off.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <vector>

class QListWidget;

class KORVANT_3D_API DlgObstacleLevels : public DlgBase {
public:
    static constexpr int templateId = 5047;
    static constexpr int listId = 5250;

    // The heights (metres) of the level list, one per level, which the dialog holds reversed.
    DlgObstacleLevels(OptView& view, const std::vector<float>& levels, QWidget* parent = nullptr);
    ~DlgObstacleLevels() override;

    // For a view that shows its obstacles on at least two levels: its dialog, made, registered
    // and shown; the one it has already; null otherwise.
    static DlgObstacleLevels* openObstacleLevelsDialog(OptView& view);
    // The view's dialog closes; nothing when it has none.
    static void closeObstacleLevelsDialog(const OptView* view);
    // The open dialogs of the engine.
    static const std::vector<DlgObstacleLevels*>& openLevelDialogs();

    const std::vector<double>& heights() const { return heights_; }
    OptView* view() const { return view_; }
    QListWidget* list() const { return list_; }
    // The children of the view's obstacle node show exactly at the checked positions.
    void onCheckChanged();

protected:
    void OnInitDialog() override;
    void OnDestroyDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void leaveView();

    OptView* view_;
    std::vector<double> heights_;
    QListWidget* list_ = nullptr;
    bool initialised_ = false;
};
