#include "KorvantCore/startup/ReaderRegistries.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"

namespace {

// The creator of the pending keyword, which is then consumed with its " {"; null, with the
// keyword left pending, when the factory does not know it.
template <class Creator> Creator takeCreator(ObjFileReader& reader, Creator (*find)(const char*)) {
    Creator creator = find(reader.peekKeyword());
    if (creator)
        reader.consumeKeyword();
    return creator;
}

// The new object of a known keyword; when its creator gives nothing, its block is passed over
// so that the caller goes on behind it.
template <class Product, class Creator, class... Arguments>
Product* create(ObjFileReader& reader, Creator creator, Arguments... arguments) {
    Product* product = creator(arguments...);
    if (!product)
        reader.skipBlock();
    return product;
}

// What a structure whose reader failed is to see besides being kept; null for nothing.
using FailedReadAction = void (*)(const TolvaneObject&);

void noteReadError(const TolvaneObject& structure) {
    ObjFileReader::reportReadError(structure.getClassName());
}

// A structure reads its block whatever its reader answers.
template <class Creator, class... Arguments>
TolvaneObject* readStructure(ObjFileReader& reader, Creator (*find)(const char*),
                             FailedReadAction onFailedRead, Arguments... arguments) {
    Creator creator = takeCreator(reader, find);
    if (!creator)
        return nullptr;
    TolvaneObject* structure = create<TolvaneObject>(reader, creator, arguments...);
    if (structure && structure->readFrom(reader) != 1 && onFailedRead)
        onFailedRead(*structure);
    return structure;
}

} // namespace

NwObj* ReaderRegistries::readObject(ObjFileReader& reader) {
    ClassFactory::Creator creator = takeCreator(reader, ClassFactory::find);
    if (!creator)
        return nullptr;
    NwObj* object = create<NwObj>(reader, creator, static_cast<int>(NwObj::modeCopy));
    // An object whose reader fails is left as it is: it may have registered its saved number.
    return object && object->readFrom(reader) == 1 ? object : nullptr;
}

NwObj* ReaderRegistries::readHeldObject(ObjFileReader& reader) {
    // Not checked: the readers of nodes answer 0 for a good read too.
    return static_cast<NwObj*>(
        readStructure(reader, ClassFactory::find, nullptr, static_cast<int>(NwObj::modeCopy)));
}

TolvaneObject* ReaderRegistries::readCarrier(ObjFileReader& reader, NwObj* node) {
    return readStructure(reader, CarrierFactory::find, noteReadError, node);
}

TolvaneObject* ReaderRegistries::readListObject(ObjFileReader& reader) {
    return readStructure(reader, ListFactory::find, noteReadError, nullptr);
}

TolvaneObject* ReaderRegistries::readElement(ObjFileReader& reader) {
    return readStructure(reader, ElementFactory::find, noteReadError);
}
