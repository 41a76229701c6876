#include "KorvantCore/graphics/NwPolyNode.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

XQHRuntimeClass NwPolyNode::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwPolyNode",
                                                 sizeof(NwPolyNode)};

NwPolyNode::NwPolyNode(NwPolyNode* templateObject, int mode) : Node(templateObject, mode) {
    if (!templateObject)
        return;
    width_ = templateObject->width_;
    ownWidth_ = mode == modeCopy && templateObject->ownWidth_;
}

const XQHRuntimeClass* NwPolyNode::getClass() const {
    return &myXQHRuntimeClass;
}

bool NwPolyNode::setWidth(double width, std::uint32_t& message) {
    if (!(width >= 0) || !std::isfinite(width)) {
        message = negativeWidthMessage;
        return false;
    }
    width_ = width;
    ownWidth_ = true;
    return true;
}

double NwPolyNode::lineLength() const {
    const MatCarrier* carrier = MatCarrier::carrierOf(this);
    const ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element ? element->length() : 0;
}

int NwPolyNode::animationStepCount() const {
    const NwObj* frame = location();
    const double scale = frame && frame->isKindOf(Network::Class())
                             ? static_cast<const Network*>(frame)->scaleFactor()
                             : Network::defaultScaleFactor;
    const double steps = scale > 0 ? std::round(lineLength() / scale) : 0;
    // A line too long for the count has more positions than any view can show.
    return steps < std::numeric_limits<int>::max() ? static_cast<int>(steps)
                                                   : std::numeric_limits<int>::max();
}

void NwPolyNode::writePolyKeys(ObjFileWriter& writer) const {
    if (!ownWidth_)
        return;
    writer.writeKeyword("width");
    writer.writeSpacedDouble(width_);
}

bool NwPolyNode::readPolyKey(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(keyword, "width") != 0)
        return false;
    reader.consumeKeyword();
    const double width = reader.readDouble();
    if (width >= 0 && std::isfinite(width)) {
        width_ = width;
        ownWidth_ = true;
    }
    return true;
}
