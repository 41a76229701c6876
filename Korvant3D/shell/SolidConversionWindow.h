// The window a solid conversion shows while the engine waits for the converter: the program's
// name as caption, "Importing 3D Graphics", a bar that moves one step at a time and a cancel
// button.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/ConverterPrograms.h"
#include "platform/ui/ProgressWindow.h"

class KORVANT_3D_API SolidConversionWindow final : public ConversionProgress {
public:
    SolidConversionWindow();

    // The bar starts again from the left once it is full; the window takes its input.
    void step() override;
    bool cancelled() override;

    const ProgressWindow& window() const { return window_; }

private:
    ProgressWindow window_;
};
