/*
 * Creates, finds, saves and reads the coding table that the node carries as its content. What
 * differs between codings comes from the Kind: its keyword opens the block in the file and its
 * create function makes the table. The table refers back to its node as owner, which both the
 * constructor and readFrom have to set.
 */
#include "KorvantCore/optimizer/NwChromosomeCoding.h"

#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass NwChromosomeCoding::myXQHRuntimeClass = {
    &Node::myXQHRuntimeClass, 0, 0, "NwChromosomeCoding", sizeof(NwChromosomeCoding)};

// `kind` is kept by reference, so it must outlive the object; the derived classes keep theirs as
// statics.
NwChromosomeCoding::NwChromosomeCoding(const Kind& kind, NwChromosomeCoding* templateObject,
                                       int mode)
    : Node(templateObject, mode), kind_(kind) {
    if (templateObject || mode == modeCopy)
        return;
    std::unique_ptr<ChromosomeCoding> coding = kind.create(List::copyMode);
    // Set before the move, which leaves `coding` empty.
    coding->setOwner(this);
    setCarrier(std::move(coding));
    selectIconByNameId(kind.iconNameId);
}

ChromosomeCoding* NwChromosomeCoding::coding() const {
    TolvaneObject* carrier = getCarrier();
    return carrier && carrier->isKindOf(ChromosomeCoding::Class())
               ? static_cast<ChromosomeCoding*>(carrier)
               : nullptr;
}

bool NwChromosomeCoding::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(kind_.keyword);
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int NwChromosomeCoding::readFrom(ObjFileReader& reader) {
    while (reader.nextBlockKeyword())
        Node::readFrom(reader);
    // In modeCopy the constructor sets no owner, so it is set here once the content has been read.
    if (ChromosomeCoding* held = coding())
        held->setOwner(this);
    return 0;
}
