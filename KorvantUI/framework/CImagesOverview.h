// "Object Images Overview": every image of one object side by side, of which the user picks
// one by a click and OK or by a double click. The choice stays readable after the dialog
// closed; Cancel leaves none.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class CImagesOverviewCanvas;
class ObjLink;

class KORVANT_UI_API CImagesOverview : public CBaseDialog {
public:
    static constexpr int templateId = 3843;
    static constexpr int canvasId = 3844;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The object's images are asked of the core once, here.
    explicit CImagesOverview(ObjLink* object, QWidget* parent = nullptr);

    // The first image of that name, ignoring ASCII case; false for a null or empty name, no
    // images or no match, and the selection stays.
    bool SetSelImageName(const char* name);
    // Null while none is selected.
    const char* GetSelImageName() const;
    int GetSelImageIdx() const;
    void OnCancel();

    CImagesOverviewCanvas& canvas() const { return *canvas_; }

protected:
    void reject() override;

private:
    CImagesOverviewCanvas* canvas_ = nullptr;
};
