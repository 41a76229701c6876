// The display page of a comment's dialog: its name, the font, transparency and the shown text
// of one or more lines, each with its inherit state. The colours stay with the method language.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QPlainTextEdit>

class KORVANT_UI_API CComment_Display : public CBasePropertyPage {
public:
    static constexpr int templateId = 1421;
    static constexpr int nameId = 7651;
    static constexpr int fontId = 7652;
    static constexpr int transparentId = 7653;
    static constexpr int textId = 7654;
    static constexpr int textInheritId = 7655;

    CComment_Display();

    EditChCtrl name;
    // Entries in font order: small to x-large.
    ComboChCtrl font;
    CheckChCtrl transparent;
    QPlainTextEdit text;
    // Pressed while the shown text is the origin's.
    CInheritButton textInherit;

protected:
    bool OnInitDialog() override;
};
