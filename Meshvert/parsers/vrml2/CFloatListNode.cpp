/*
 * Reads one named float list and keeps a count of its entries; the derived node types add only
 * their own clone here.
 */
#include "Meshvert/parsers/vrml2/CFloatListNode.h"

#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"

namespace meshvert {

// fieldName_ is a view, so the text must outlive the node; the derived classes pass literals.
// floatsPerCount is a divisor and must not be 0.
CFloatListNode::CFloatListNode(std::string_view fieldName, int floatsPerCount)
    : fieldName_(fieldName), floatsPerCount_(floatsPerCount) {}

void CFloatListNode::reset() {
    values_.clear();
    count_ = 0;
    name_.assign(kUnnamed);
}

// Other field names are ignored. At three floats an entry, seven numbers count as two.
void CFloatListNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, fieldName_))
        count_ = readFloats(text, values_) / floatsPerCount_;
}

std::unique_ptr<CInstanceableNode> CCoordinateNode::clone() const {
    return std::make_unique<CCoordinateNode>(*this);
}

std::unique_ptr<CInstanceableNode> CNormalNode::clone() const {
    return std::make_unique<CNormalNode>(*this);
}

std::unique_ptr<CInstanceableNode> CTextureCoordinateNode::clone() const {
    return std::make_unique<CTextureCoordinateNode>(*this);
}

std::unique_ptr<CInstanceableNode> CColorNode::clone() const {
    return std::make_unique<CColorNode>(*this);
}

} // namespace meshvert
