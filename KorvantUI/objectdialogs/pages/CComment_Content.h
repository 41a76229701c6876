// The content page of a comment's dialog: the long text with its inherit state, and whether it
// is kept as rich text.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CRichEditCtrlEx.h"

#include <QCheckBox>

class KORVANT_UI_API CComment_Content : public CBasePropertyPage {
public:
    static constexpr int templateId = 1422;
    static constexpr int contentId = 7671;
    static constexpr int contentInheritId = 7672;
    static constexpr int saveAsRtfId = 7673;
    static constexpr int insertDateOrTimeCommand = 34055;

    CComment_Content();

    CRichEditCtrlEx content;
    // Pressed while the content is the origin's.
    CInheritButton contentInherit;
    QCheckBox saveAsRtf;
    void setSaveAsRtf(bool rtf) { saveAsRtf.setChecked(rtf); }

    // "Insert Date or Time" puts the line chosen in the date dialog in place of the selection.
    bool OnCommand(int command) override;

protected:
    bool OnInitDialog() override;

private:
    void insertDateOrTime();
};
