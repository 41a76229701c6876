// The layer dialog ("Layer"): the layer list, its colour, pattern, bar height and offset. It
// only carries the controls; its holder, LayerDialog, fills and reads them. Choosing another
// layer in the list gives layerChosenNotice.
#pragma once

#include "gantt/ModelessDialog.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace gantt {

class CLayerDialog : public ModelessDialog {
public:
    static constexpr int layerChosenNotice = 1;
    // Message keys of the colours 1 to 16 and of the patterns 1 to 7.
    static const std::array<const char*, 16> colourKeys;
    static const std::array<const char*, 7> patternKeys;

    CLayerDialog();

    QComboBox* layerList() const { return layers_; }
    QComboBox* colourList() const { return colours_; }
    QComboBox* patternList() const { return patterns_; }
    QLineEdit* height() const { return height_; }
    QLineEdit* offset() const { return offset_; }

private:
    QComboBox* layers_;
    QComboBox* colours_;
    QComboBox* patterns_;
    QLineEdit* height_;
    QLineEdit* offset_;
};

} // namespace gantt
