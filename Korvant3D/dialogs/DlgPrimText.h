// "Create Text": typed lines of text in a text colour on a background colour, aligned left,
// centred or right, rendered onto a thin plate.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"

#include <QString>

#include <cstdint>

class CColorBtn;
class QPlainTextEdit;

class KORVANT_3D_API DlgPrimText : public PrimitiveDialog {
public:
    static constexpr int templateId = 5023;
    static constexpr unsigned command = 35097;
    static constexpr int textId = 5220;
    static constexpr int textColourId = 5222;
    static constexpr int backgroundColourId = 5223;
    static constexpr int alignmentId = 5221;
    static constexpr std::uint32_t noTextMessage = 5741;
    static constexpr double plateThickness = 0.005;

    struct Settings {
        QString text;
        std::uint32_t textColour = 0;
        std::uint32_t backgroundColour = 0xFFFFFF;
        int alignment = 0;
    };
    static Settings& remembered();

    DlgPrimText();
    void create() override;

    QPlainTextEdit* textEdit() const;
    CColorBtn* colourButton(int id) const;

protected:
    void makeControls() override;
    void showValues() override;
};
