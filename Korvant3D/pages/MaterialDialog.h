// The modal "Material" dialog behind a material button: the free material page alone, on a
// copy of the button's material; OK gives the button the result.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class CMaterialButton;
class QWidget;

class KORVANT_3D_API MaterialDialog {
public:
    static constexpr std::uint32_t titleText = 5680;

    // True when the user chose OK; false on Cancel and when the engine has no material page.
    static bool editButtonMaterial(CMaterialButton& button, QWidget* parent);
};
