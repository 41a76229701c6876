// The display page of a digital display's dialog: the display type, the font (shown in digital
// mode), transparency and the bounds of bar and pie (shown outside digital mode), each with its
// inherit state. The colour stays with the method language.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CDigitDpy_Display : public CBasePropertyPage {
public:
    static constexpr int templateId = 1662;
    static constexpr int typeId = 7631;
    static constexpr int fontLabelId = 7632;
    static constexpr int fontId = 7633;
    static constexpr int transparentId = 7634;
    static constexpr int minimumLabelId = 7635;
    static constexpr int minimumId = 7636;
    static constexpr int maximumLabelId = 7637;
    static constexpr int maximumId = 7638;

    CDigitDpy_Display();

    // Entries in mode order: digital, bar, pie.
    ComboChCtrl type;
    // Entries in font order: small to x-large.
    ComboChCtrl font;
    CheckChCtrl transparent;
    EditChCtrl minimum;
    EditChCtrl maximum;
    // The font in digital mode, the bounds in the others.
    void showForDigitalMode(bool digital);

protected:
    bool OnInitDialog() override;
};
