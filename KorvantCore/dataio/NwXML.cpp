/*
 * Holds an XML document in memory for a named file and opens, creates, writes and deletes it. Its
 * settings can be inherited from an origin object: bits in ownFlags_ tell which values are the
 * object's own, and changes are pushed down to derivatives that lack an own value. Saving writes
 * own values only, and afterLoad() fills in the inherited ones. Opening, creating and deleting
 * start with close(), so node pointers never outlive the document they point into.
 */
#include "KorvantCore/dataio/NwXML.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlReport.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/TrimmedText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

XQHRuntimeClass NwXML::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwXML",
                                            sizeof(NwXML)};

const ClassFactory::Registration NwXML::factory = {
    "XMLInterface", "NwXML", [](int mode) -> NwObj* { return new NwXML(nullptr, mode); }};

namespace {

namespace NwXMLKeyword {
// Numbering starts at 1 because readOwnKeyword() takes 0 from the lookup as an unknown keyword.
enum Id : std::int32_t {
    filename = 1,
    context,
    readMode,
    readDestination,
};

// The row with the null name ends the table and must stay last.
constinit const KeywordRow rows[] = {
    {filename, "filename"}, {context, "context"},
    {readMode, "readMode"}, {readDestination, "readDestination"},
    {0, nullptr},
};
} // namespace NwXMLKeyword

// The parser's report on a document that is not well formed, for the error stream.
void reportParseError(const XmlDocument::ParseError& error) {
    std::string text = "XML Parser Error:\n";
    if (!error.url.empty())
        text += error.url + "\n";
    if (error.line > 0) {
        text += "Line: " + std::to_string(error.line);
        if (error.position > 0)
            text += ", " + std::to_string(error.position);
        text += "\n";
    }
    if (!error.reason.empty())
        text += error.reason + "\n";
    std::cerr << text << std::flush;
}

} // namespace

// constinit has the table ready before any dynamic initializer runs, whatever the order of the
// source files.
constinit KeywordTable NwXML::keywords("NwXML", NwXMLKeyword::rows);

// With a template, all four values are copied in every mode; the mode only decides which of them
// count as own. Without one there is nothing to copy, and every mode but modeCopy selects the
// predefined icon.
NwXML::NwXML(NwXML* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode == modeCopy) {
            ownFlags_ = 0;
        } else {
            selectIconByNameId(iconNameId);
        }
        return;
    }
    fileName_ = templateObject->fileName_;
    context_ = templateObject->context_;
    readMode_ = templateObject->readMode_;
    readDestination_ = templateObject->readDestination_;
    if (mode == modeNewClass) {
        ownFlags_ = ownEverything;
    } else if (mode == modeDuplicate) {
        // A template that owns its file name and its destination gives a duplicate that owns the
        // file name, the destination and the import mode.
        const std::uint8_t from = templateObject->ownFlags_;
        // The import mode and its destination are own or inherited together.
        ownFlags_ = static_cast<std::uint8_t>(
            (from & (ownFilename | ownContext)) |
            ((from & ownReadDestination) ? ownReadMode | ownReadDestination : 0));
    } else {
        // The values equal the template's for now but count as inherited, so later changes passed
        // on by the origin replace them.
        ownFlags_ = 0;
    }
}

NwXML::~NwXML() {
    // Lets close() tear down the document state in its fixed order instead of leaving that to the
    // order of the members.
    close();
}

const XQHRuntimeClass* NwXML::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwXML::cloneObject(int mode) {
    return new NwXML(this, mode);
}

std::size_t NwXML::memUsage() const {
    std::size_t usage = NwIcon::memUsage();
    if (ownFlags_ & ownFilename)
        usage += fileName_.size() + 5;
    if (ownFlags_ & ownContext)
        usage += context_.size() + 5;
    return usage;
}

// Null when there is no origin or the origin is of another class; callers then treat the object as
// the top of its inheritance chain. The isKindOf() check is what makes the cast valid.
NwXML* NwXML::originXml() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwXML*>(from) : nullptr;
}

// An open document is not touched: the new name takes effect at the next open, write or delete.
// The name becomes own even when it equals the inherited one.
void NwXML::setFileName(const std::string& name) {
    fileName_ = name;
    ownFlags_ |= ownFilename;
    passOnToDerivatives();
}

void NwXML::setContext(const std::string& context) {
    context_ = context;
    ownFlags_ |= ownContext;
    passOnToDerivatives();
}

void NwXML::setReadDestination(const PathVar& destination, std::int32_t mode) {
    // A destination equal to the inherited one is still taken over, because that turns it into an
    // own value.
    if (!(destination == readDestination_) || !(ownFlags_ & ownReadDestination)) {
        readDestination_ = destination;
        ownFlags_ |= ownReadDestination;
    }
    if (readMode_ != mode) {
        readMode_ = mode;
        ownFlags_ |= ownReadMode;
    }
    passOnToDerivatives();
}

// Walks down the whole tree of derivatives. If this object has "a.xml" and a child owns "b.xml",
// the child keeps "b.xml" and a grandchild without an own name receives "b.xml", not "a.xml".
void NwXML::passOnToDerivatives() {
    forEachDerivativeOf<NwXML>([this](NwXML& xml) {
        if (!(xml.ownFlags_ & ownFilename))
            xml.fileName_ = fileName_;
        if (!(xml.ownFlags_ & ownContext))
            xml.context_ = context_;
        if (!(xml.ownFlags_ & ownReadMode))
            xml.readMode_ = readMode_;
        if (!(xml.ownFlags_ & ownReadDestination))
            xml.readDestination_ = readDestination_;
        // Comes after the assignments, since the next level copies from this derivative; it also
        // runs when the derivative owns everything.
        xml.passOnToDerivatives();
    });
}

void NwXML::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwXML::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // Adds its bit to those already set by the base.
    if (controlInUse(&readDestination_))
        state[0] |= importMethodControlInUse;
}

void NwXML::relocate() {
    NwIcon::relocate();
    // An inherited destination is left as it is.
    if (ownFlags_ & ownReadDestination)
        readDestination_.relocate();
}

void NwXML::afterLoad(int phase) {
    if (phase == 0) {
        // With no XML origin there is nothing to inherit, so file name and context count as own
        // even if the file did not mention them.
        if (!originXml()) {
            ownFlags_ |= ownFilename | ownContext;
        } else {
            // Inherited values come from the nearest origin that owns them.
            for (NwXML* from = originXml(); from; from = from->originXml()) {
                if (!(ownFlags_ & ownFilename) && (from->ownFlags_ & ownFilename))
                    fileName_ = from->fileName_;
                if (!(ownFlags_ & ownContext) && (from->ownFlags_ & ownContext))
                    context_ = from->context_;
                if (!(ownFlags_ & ownReadMode) && (from->ownFlags_ & ownReadMode))
                    readMode_ = from->readMode_;
                if (!(ownFlags_ & ownReadDestination) && (from->ownFlags_ & ownReadDestination))
                    readDestination_ = from->readDestination_;
                if (from->ownFlags_ == ownEverything || !from->originXml())
                    break;
            }
        }
    }
    // The base handles each phase last, when the inherited values are already in place.
    NwIcon::afterLoad(phase);
}

// Inherited values are left out. Since reading marks a value as own when its keyword occurs,
// ownership survives saving and loading without being stored itself.
bool NwXML::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("XMLInterface");
    if (!NwIcon::writeTo(writer))
        return false;
    if (ownFlags_ & ownFilename) {
        writer.writeKeyword("filename");
        writer.writeWideString(BaseDLL::toUnicodeString(fileName_.c_str()).c_str());
    }
    if (ownFlags_ & ownContext) {
        writer.writeKeyword("context");
        writer.writeWideString(BaseDLL::toUnicodeString(context_.c_str()).c_str());
    }
    if (ownFlags_ & ownReadMode) {
        writer.writeKeyword("readMode");
        writer.writeSpacedInt(readMode_);
    }
    if (ownFlags_ & ownReadDestination) {
        writer.writeKeyword("readDestination");
        PathVar::writeTo(&readDestination_, writer);
    }
    writer.endBlock();
    return true;
}

// Tries the keywords of this class first and leaves the rest to NwIcon, which finds the keyword
// still unconsumed.
int NwXML::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwXML::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only after a match; an unknown keyword has to stay in the reader for the base.
    reader.consumeKeyword();
    switch (id) {
    case NwXMLKeyword::filename:
    case NwXMLKeyword::context: {
        const char16_t* wide = reader.readWideString();
        // A null string is read as empty text, and the value still becomes own.
        std::string text = wide ? BaseDLL::toUtf8String(wide) : std::string();
        if (id == NwXMLKeyword::filename) {
            fileName_ = std::move(text);
            ownFlags_ |= ownFilename;
        } else {
            context_ = std::move(text);
            ownFlags_ |= ownContext;
        }
        break;
    }
    case NwXMLKeyword::readMode:
        readMode_ = reader.readInt();
        ownFlags_ |= ownReadMode;
        break;
    case NwXMLKeyword::readDestination:
        readDestination_.readReference(reader);
        ownFlags_ |= ownReadDestination;
        break;
    }
    return true;
}

void NwXML::applyDialog(const std::string& fileName, bool fileNameOwn, const std::string& context,
                        bool contextOwn, const std::string& importMethod, bool importMethodOwn) {
    NwXML* from = originXml();
    const auto take = [&](std::string& value, const std::string& typed, bool own,
                          const std::string& inherited, std::uint8_t flag) {
        // Without an origin the typed value is kept whatever the own flag says. With an origin
        // holding "base.xml", a typed "x.xml" that is not marked own is dropped: the value becomes
        // "base.xml" and its bit is cleared.
        const bool keep = !from || own;
        value = keep ? typed : inherited;
        ownFlags_ = static_cast<std::uint8_t>(keep ? ownFlags_ | flag : ownFlags_ & ~flag);
    };
    // The conditional produces a temporary string, which lives until the call returns; take() must
    // not keep a reference to it.
    take(fileName_, fileName, fileNameOwn, from ? from->fileName_ : "", ownFilename);
    take(context_, context, contextOwn, from ? from->context_ : "", ownContext);
    if (!from || importMethodOwn) {
        PathVar typed;
        const std::string text = trimmedText(importMethod);
        // Blank input leaves typed as a default PathVar, which replaces the former destination.
        if (!text.empty())
            typed.assignText(text.c_str());
        if (!(typed == readDestination_) || !(ownFlags_ & ownReadDestination)) {
            readDestination_ = typed;
            ownFlags_ |= ownReadDestination;
        }
    } else {
        readDestination_ = from->readDestination_;
        ownFlags_ &= static_cast<std::uint8_t>(~ownReadDestination);
    }
    // Needs the final destination, so it follows both branches above.
    prepareImportMethod();
    passOnToDerivatives();
}

void NwXML::prepareImportMethod() {
    NwObj* frame = getFrameOrFolder();
    // The path is resolved from the enclosing frame or folder, or from location() if there is
    // none. A destination that leads to no method is accepted and nothing is prepared.
    MethodCore* method = readDestination_.resolveMethod(frame ? frame : location(), nullptr);
    if (!method)
        return;
    // The kinds of the import method's four parameters, in order; the count passed to
    // formatSignature() must match this array.
    const std::uint8_t kinds[] = {TransientObject::kindInteger, TransientObject::kindString,
                                  TransientObject::kindString, TransientObject::kindListVar};
    const char* skeleton =
        ControlTemplates::controlTemplateText(importMethodTemplate, method->isOldSyntax());
    // Without a template text for the method's syntax, old or new, its signature stays unchanged.
    if (skeleton)
        method->formatSignature(skeleton, 4, kinds, MethodCore::anyResultKind, 0);
}

bool NwXML::deleteFileAfterQuestion() {
    // Any answer but yes returns false with the document still open.
    if (showMessageUtf8("Do you really want to delete the file?", buttonsYesNo, iconQuestion) !=
        answerYes)
        return false;
    return removeFile();
}

bool NwXML::removeFile() {
    // Closes the writer before the file is deleted; the document in memory is gone even if the
    // deletion then fails.
    close();
    std::error_code error;
    // std::filesystem::remove() would also delete an empty folder, so folders are ruled out first.
    // symlink_status() does not follow links, so a link to a folder is not taken for one and the
    // link itself is removed.
    const bool folder =
        std::filesystem::is_directory(std::filesystem::symlink_status(fileName_, error));
    // False also when no such file exists; errors end up in the error code instead of being
    // thrown.
    return !folder && std::filesystem::remove(fileName_, error);
}

// Document lifecycle

bool NwXML::openDocument() {
    // The previous document goes first, so a failed open leaves the object without any document.
    close();
    std::string bytes;
    std::string why;
    if (!XmlDocument::readFile(fileName_, bytes, why)) {
        XmlReport::line("openFileForDOM: couldn't load the XML Document " +
                        XmlReport::quoted(fileName_) + ": " + why);
        return false;
    }
    XmlDocument::ParseError error;
    document_ = XmlDocument::parse(bytes, fileName_, error);
    if (!document_) {
        reportParseError(error);
        return false;
    }
    Node* element = document_->documentElement();
    // The root element is the starting context; a document without one falls back to the document
    // node.
    contextNode_ = element ? element : document_->documentNode();
    return true;
}

// Creates the document in memory only; the file is not touched until writeDocument(). A rejected
// element name leaves the object closed.
bool NwXML::newDocument(const std::string& elementName) {
    close();
    std::string why;
    document_ = XmlDocument::withElement(elementName, why);
    if (!document_) {
        XmlReport::line("newDOMDocument: couldn't create the element node " +
                        XmlReport::quoted(elementName) + ": " + why);
        return false;
    }
    contextNode_ = document_->documentElement();
    return true;
}

bool NwXML::writeDocument() {
    if (!document_) {
        XmlReport::line("writeDOMDocument: there is no XML DOM document to be written");
        return false;
    }
    // The text is complete before the open below truncates the file.
    const std::string text = document_->serialize();
    // Cleared so that an earlier error is not reported for this open. Streams need not set errno,
    // hence the substitute codes EACCES and EIO in the messages.
    errno = 0;
    // Binary mode keeps line ends and the byte order mark exactly as given.
    std::ofstream file(fileName_, std::ios::binary | std::ios::trunc);
    if (!file) {
        XmlReport::line("writeDOMDocument: couldn't create/open the document file " +
                        XmlReport::quoted(fileName_) + ": " +
                        std::strerror(errno ? errno : EACCES));
        return false;
    }
    if (!file.write("\xEF\xBB\xBF", 3)) {
        XmlReport::line(
            std::string("writeDOMDocument: couldn't write the UTF-8 byte order mark: ") +
            std::strerror(errno ? errno : EIO));
        return false;
    }
    // The flush belongs to the condition because buffered output may fail only when it reaches the
    // file.
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) {
        XmlReport::line(
            std::string("writeDOMDocument: couldn't let the SAX XML reader parse the XML DOM "
                        "document: ") +
            std::strerror(errno ? errno : EIO));
        return false;
    }
    return true;
}

// Returns the object to its state without a document and can be called repeatedly, also when
// nothing is open. File name, context and the other settings are kept.
bool NwXML::close() {
    writer_.close();
    parentStack_.clear();
    attributesNode_ = nullptr;
    currentNode_ = nullptr;
    selectionStack_.clear();
    selection_.reset();
    contextNode_ = nullptr;
    // Comes last: the node pointers and the selection are cleared while the document still exists.
    document_.reset();
    return true;
}
