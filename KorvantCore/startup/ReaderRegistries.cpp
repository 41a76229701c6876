#include "KorvantCore/startup/ReaderRegistries.h"

#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <memory>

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

// The structure of the pending keyword, made by the creator its factory knows and handed to
// `adopt`, reads its block whatever its reader answers. False, with the keyword left pending,
// when the factory does not know it. A creator that gives nothing has its block passed over.
// With `noteFailures` that, and a reader that fails, is noted as a read error.
template <class Creator, class Adopt, class... Arguments>
bool readStructure(ObjFileReader& reader, Creator (*find)(const char*), bool noteFailures,
                   Adopt adopt, Arguments... arguments) {
    const char* keyword = reader.peekKeyword();
    Creator creator = find(keyword);
    if (!creator)
        return false;
    // Creators read nothing: the keyword is still pending to name a structure that is missing.
    TolvaneObject* structure = creator(arguments...);
    if (!structure && noteFailures)
        ObjFileReader::reportReadError(keyword);
    reader.consumeKeyword();
    if (!structure) {
        reader.skipBlock();
        return true;
    }
    adopt(structure);
    if (structure->readFrom(reader) != 1 && noteFailures)
        ObjFileReader::reportReadError(structure->getClassName());
    return true;
}

// The structure read, kept by the caller; null for none.
template <class Creator, class... Arguments>
TolvaneObject* readKeptStructure(ObjFileReader& reader, Creator (*find)(const char*),
                                 bool noteFailures, Arguments... arguments) {
    TolvaneObject* kept = nullptr;
    readStructure(
        reader, find, noteFailures, [&kept](TolvaneObject* structure) { kept = structure; },
        arguments...);
    return kept;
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
        readKeptStructure(reader, ClassFactory::find, false, static_cast<int>(NwObj::modeCopy)));
}

TolvaneObject* ReaderRegistries::readCarrier(ObjFileReader& reader, NwObj* node) {
    return readKeptStructure(reader, CarrierFactory::find, true, node);
}

bool ReaderRegistries::readOwnCarrier(ObjFileReader& reader, Node& node) {
    return readStructure(
        reader, CarrierFactory::find, true,
        [&node](TolvaneObject* carrier) {
            node.setCarrier(std::unique_ptr<TolvaneObject>(carrier));
        },
        static_cast<NwObj*>(&node));
}

TolvaneObject* ReaderRegistries::readListObject(ObjFileReader& reader) {
    return readKeptStructure(reader, ListFactory::find, true, nullptr);
}

TolvaneObject* ReaderRegistries::readElement(ObjFileReader& reader) {
    return readKeptStructure(reader, ElementFactory::find, true);
}
