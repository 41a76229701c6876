#include "platform/jt/JtDrawStyle.h"

const JtType* JtDrawStyle::classType() {
    static const JtType type(Jt::toolkitTypeId(120), "JtDrawStyle", JtAttribute::classType(),
                             sizeof(JtDrawStyle), Jt::createDefault<JtDrawStyle>);
    return &type;
}

void JtDrawStyle::setFlag(std::uint32_t flag, bool on) {
    flags_ = on ? flags_ | flag : flags_ & ~flag;
    setModifiedFlag(true);
}

bool JtDrawStyle::setLightingEnable(bool on) {
    lighting_ = on;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtDrawStyle::_virtualClone() const {
    return new JtDrawStyle(*this);
}
