#include "Meshvert/frontend/BlockDescriptor.h"

#include <ostream>

namespace meshvert {

namespace {

// The dump names only these types; the others show as unknown.
const char* typeName(FieldType type) {
    switch (type) {
    case FieldType::NoType:
        return "NoType";
    case FieldType::TextType:
        return "TextType";
    case FieldType::VecFType:
        return "VecFType";
    case FieldType::VecVecFType:
        return "VecVecFType";
    default:
        return "*UNKNOWN*";
    }
}

const void* pointer(auto function) {
    return reinterpret_cast<const void*>(function);
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TokenDescriptor& token) {
    return out << "Token name: " << token.name << " Type:" << typeName(token.type)
               << " Veclen:" << token.vecLen << " Vecsublen:" << token.vecSubLen;
}

std::ostream& operator<<(std::ostream& out, const BlockDescriptor& block) {
    out << "BlockType: " << (block.type == BlockType::System ? "System" : "Object") << "\n"
        << "BlockName  : " << block.name << "\n"
        << "preCB      : " << pointer(block.preCB) << "\n"
        << "postCB     : " << pointer(block.postCB) << "\n"
        << "tokValCB   : " << pointer(block.tokValCB) << "\n"
        << "userData   : " << block.userData << "\n"
        << "tokens     : \n";
    for (const auto& [name, token] : block.tokens)
        out << "           : " << token << "\n";
    return out;
}

} // namespace meshvert
