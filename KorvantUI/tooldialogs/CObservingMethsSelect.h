// The modal editor of one observer: the observed value, an attribute of the observed object
// that can be observed, and the method executed when it changes. An inherited observer is
// shown but cannot be changed.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <string>

class KORVANT_UI_API CObservingMethsSelect : public CBaseDialog {
public:
    static constexpr int templateId = 3308;
    static constexpr int attributeLabelId = 3178;
    static constexpr int attributeId = 3175;
    static constexpr int methodLabelId = 2303;
    static constexpr int methodId = 3176;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The kind of control method an observer runs.
    static constexpr CObjectEdit::MethodType observerMethodType = 14;

    // The fields read paths from the object of the observers dialog that is the parent.
    CObservingMethsSelect(QWidget* parent, const std::u16string& attribute,
                          const std::u16string& method, bool readOnly);

    const std::u16string& inqAttribute() const { return attribute_; }
    const std::u16string& inqMethod() const { return method_; }
    EditPushChCtrl& attributeField() { return attributeField_; }
    EditPushChCtrl& methodField() { return methodField_; }

    // The method field gets the focus empty: it proposes the method named after the observed
    // value ("~" alone stands for the location).
    void OnMethodSetFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOK();

    std::u16string attribute_;
    std::u16string method_;
    EditPushChCtrl attributeField_;
    EditPushChCtrl methodField_;
};
