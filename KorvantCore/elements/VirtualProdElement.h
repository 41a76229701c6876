// The view of one place of a multi-place element, as the station's member "PE" hands it out.
// Every request makes a view of its own: two views held at once never alias, and a view kept
// after its element is gone answers 8046. The element answers for the place while a view's
// access runs: its place hint is set to the view's place for the call.
#pragma once

#include "KorvantCore/objects/TolvaneObjectAccess.h"

class ProdElement;

class KORVANT_CORE_API VirtualProdElement : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // Places are numbered from 1.
    VirtualProdElement(ProdElement& target, int placeIndex);

    const XQHRuntimeClass* getClass() const override;
    // The element, null once it is gone.
    ProdElement* element() const;
    int placeIndex() const { return placeIndex_; }

    bool accessMember(MemberAccess& request) override;

private:
    int placeIndex_;
};
