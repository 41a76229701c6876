#include "KorvantCore/startup/ReaderRegistries.h"

namespace ReaderRegistries {

ReaderClassRegistry<NwObj>& nodeClasses() {
    static ReaderClassRegistry<NwObj> registry(true);
    return registry;
}

ReaderClassRegistry<Object, NwObj*>& nodeStructures() {
    static ReaderClassRegistry<Object, NwObj*> registry(false);
    return registry;
}

ReaderClassRegistry<Object>& lists() {
    static ReaderClassRegistry<Object> registry(false);
    return registry;
}

ReaderClassRegistry<ProdElement>& productionElements() {
    static ReaderClassRegistry<ProdElement> registry(false);
    return registry;
}

} // namespace ReaderRegistries
