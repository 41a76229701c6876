// A toolkit object that remembers being changed since it was last stored or drawn.
#pragma once

#include "platform/jt/JtBase.h"

class JT_API JtNotifyBase : public JtBase {
    JT_DECLARE_TYPE
public:
    void setModifiedFlag(bool modified) { modified_ = modified; }
    bool isModified() const { return modified_; }

protected:
    JtNotifyBase() = default;
    JtNotifyBase(const JtNotifyBase&) = default;

private:
    bool modified_ = false;
};
