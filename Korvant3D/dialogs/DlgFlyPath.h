// Flies the camera of the 3D views of a frame along one of the frame's camera paths without a
// simulation run: pick a path and the direction, then play, pause and stop. Modeless, on the
// frame; closing it ends its flight.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class KORVANT_3D_API DlgFlyPath : public DlgBase {
public:
    static constexpr int templateId = 5035;
    static constexpr int pathListId = 5244;
    static constexpr int backwardsId = 5367;
    static constexpr int playId = 5368;
    static constexpr int pauseId = 5369;
    static constexpr int stopId = 5370;

    explicit DlgFlyPath(QWidget* parent = nullptr);

    // A new dialog for a frame with camera paths; null, after telling why, for anything else.
    static DlgFlyPath* openFlyPathDialog(GraphObject* object);

    // Only frames that have camera paths are accepted.
    bool SetGraphObject(GraphObject* object) override;
    // The flight ends with the dialog.
    void OnCancel() override;

    QComboBox* pathList() const;
    QCheckBox* backwardsBox() const;
    QPushButton* button(int id) const;

    // The list closed: Play follows the chosen path.
    void onPathChosen();
    void onPlay();
    void onPause();
    void onStop();

protected:
    void OnInitDialog() override;

private:
    // Idle: the path and the direction may change, Play starts.
    void showIdle();
    // Whether the chosen path has more than one point.
    bool chosenPathMoves() const;
    // The dialog's flight goes (also after its object was deleted), and the test-animation
    // mode ends when no flight is left to move.
    void endFlight();

    // The object of the dialog's flight, kept as the flight's key.
    const GraphObject* flown_ = nullptr;
};
