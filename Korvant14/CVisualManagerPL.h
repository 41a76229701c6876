// The main program's look of its windows' non-client parts: here, how much of a caption bar the
// caption text may take.
#pragma once

class QWidget;

class CVisualManagerPL {
public:
    // The width left for the caption text of a dialog or an MDI child: the caption bar less
    // its borders, its icon and its buttons.
    static int GetCaptionTextWidth(const QWidget& window);
};
