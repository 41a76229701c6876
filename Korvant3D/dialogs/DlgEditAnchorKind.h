// The anchor dialog on an anchor of one kind: the anchor stays the editor's, the snapshot taken
// when the dialog is made tells whether the dialog changed it.
#pragma once

#include "Korvant3D/dialogs/DlgEditPathAnchor.h"

template <class Kind> class DlgEditAnchorKind : public DlgEditPathAnchor {
public:
    bool anchorChanged() const override { return !(anchor_ == snapshot_); }
    const Kind& snapshot() const override { return snapshot_; }
    Kind& anchor() const override { return anchor_; }

protected:
    DlgEditAnchorKind(int templateId, QWidget* parent, bool hasVelocity, bool is2D, Kind& anchor)
        : DlgEditPathAnchor(templateId, parent, hasVelocity, is2D), anchor_(anchor),
          snapshot_(anchor) {}

private:
    Kind& anchor_;
    Kind snapshot_;
};
