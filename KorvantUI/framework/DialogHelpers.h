// Small pieces that many dialogs share: the library's texts as Qt text, combo boxes filled
// from them, the parameter hint of a distribution choice, and a readable text colour on a coloured
// ground.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLabel;
class QWidget;

class KORVANT_UI_API DialogHelpers {
public:
    // The first hint text of a distribution choice; entry i takes the hint of 1058 + i.
    static constexpr std::uint32_t firstDistributionHint = 1058;

    // The library's text of the number (DialogIF::LoadString); empty when it has none and for
    // 0, which names no text.
    static QString libraryText(std::uint32_t number);
    // Adds the ";"-separated pieces of the text whose number is the combo box's id (empty
    // pieces left out); false when the dialog has no combo box of that id.
    static bool FillComboBoxFromStringResource(QWidget& dialog, int comboId);
    // The hint of the selected entry, when it has one; otherwise the label keeps its text.
    static void ShowSelectionHelpText(const QComboBox& combo, QLabel& hint);
    // The ";"-separated pieces of a text, empty ones left out.
    static QStringList comboItems(const QString& text);
    // White or black, whichever reads better on the ground.
    static QColor ContrastTextColor(const QColor& background);
};
