// The "Data" page of the attribute explorer's dialog: the mode (Watch, Edit, Read Only) with its
// inherit box, how rows and columns name their objects and attributes, and the comment.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QRadioButton;

class KORVANT_UI_API AttrExplData : public CBasePropertyPage {
public:
    static constexpr int templateId = 1503;
    static constexpr int watchId = 2973;
    static constexpr int editId = 2974;
    static constexpr int readOnlyId = 2975;
    static constexpr int modeInheritId = 2977;
    static constexpr int showObjectsId = 2938;
    static constexpr int showAttributesId = 2940;
    static constexpr int showCommentId = 2978;
    static constexpr int commentId = 2979;

    AttrExplData();

    QRadioButton* watch = nullptr;
    QRadioButton* edit = nullptr;
    QRadioButton* readOnly = nullptr;
    CInheritButton modeInherit;
    ComboChCtrl showObjects;
    ComboChCtrl showAttributes;
    CheckChCtrl showComment;
    // Its inherit button is the comment's inherit box.
    EditChCtrl comment;

protected:
    bool OnInitDialog() override;
};
