// Reading the objects whose class only the keyword in front of their block tells. The keyword
// is looked up in the class factories (ClassFactory, CarrierFactory, ListFactory,
// ElementFactory); when one knows it, the keyword and its " {" are consumed, the creator makes an
// empty object and the object reads the rest of its block itself (its readFrom). A keyword that
// no factory knows stays unread, so that the caller can skip it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Node;
class NwObj;
class ObjFileReader;
class TolvaneObject;

class KORVANT_CORE_API ReaderRegistries {
public:
    // An entry of a folder's or a frame's object list, by its class keyword in any letter case,
    // created for reading: the object when its reader answers 1, else null.
    static NwObj* readObject(ObjFileReader& reader);
    // The same entry as a folder, a frame or an object file reads it: kept whatever its reader
    // answers.
    static NwObj* readHeldObject(ObjFileReader& reader);
    // The structures below are kept whatever their readers answer; a reader that fails is
    // noted on the console as a read error.
    // A structure that the node owns in its carrier's place: a carrier, or a list kind. The
    // creator gets the node.
    static TolvaneObject* readCarrier(ObjFileReader& reader, NwObj* node);
    // The same inside the node's own block: the node holds its new carrier before the carrier
    // reads, since what it reads may ask the node for it. False, with the keyword left
    // pending, when the keyword names no carrier.
    static bool readOwnCarrier(ObjFileReader& reader, Node& node);
    // A list read on its own, created without owner.
    static TolvaneObject* readListObject(ObjFileReader& reader);
    // The production element of a single carrier.
    static TolvaneObject* readElement(ObjFileReader& reader);
};
