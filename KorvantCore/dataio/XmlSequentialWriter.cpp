/*
 * Writes XML through libxml2's text writer, always one element behind the caller. startElement()
 * and writeElement() first write the element that waits and then put the new one in its place;
 * endElement() writes the waiting one and then an end tag. Names go onto openElements_ as soon as
 * they are pending, so the top of that stack is the waiting element while pendingCount_ is not 0.
 * While a writer is open, pendingCount_ is 0 or 1, because writeLastElement() takes one off before
 * pend() adds one.
 */
#include "KorvantCore/dataio/XmlSequentialWriter.h"

#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libxml/xmlwriter.h>

namespace {

// The pointer belongs to `text` and holds only as long as that string lives unchanged.
const xmlChar* xml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

} // namespace

XmlSequentialWriter::~XmlSequentialWriter() {
    close();
}

bool XmlSequentialWriter::open(const std::string& path) {
    close();
    // Reset before the file is opened, so that nothing left from an earlier document gets into
    // this one, even when the opening fails.
    pendingCount_ = 0;
    pendingEndsElement_ = false;
    pendingValue_.clear();
    pendingAttributes_.clear();
    openElements_.clear();
    // Cleared so that a failure which sets no errno is reported with the fallback code and not
    // with a stale one.
    errno = 0;
    file_ = std::fopen(path.c_str(), "w+b");
    if (!file_) {
        XmlReport::line(openName_ + ": couldn't create/open the document file " +
                        XmlReport::quoted(path) + ": " + std::strerror(errno ? errno : EACCES));
        return false;
    }
    if (std::fwrite("\xEF\xBB\xBF", 1, 3, file_) != 3) {
        XmlReport::line(openName_ + ": couldn't write the UTF-8 byte order mark: " +
                        std::strerror(errno ? errno : EIO));
        release();
        return false;
    }
    // A buffer made from a FILE flushes it but does not close it, so file_ remains for release()
    // to close.
    xmlOutputBufferPtr output = xmlOutputBufferCreateFile(file_, nullptr);
    writer_ = output ? xmlNewTextWriter(output) : nullptr;
    if (!writer_) {
        XmlReport::line(openName_ + ": couldn't instantiate a 'MXXMLWriter'");
        release();
        return false;
    }
    xmlTextWriterSetIndent(writer_, 1);
    xmlTextWriterSetIndentString(writer_, BAD_CAST "  ");
    if (xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", "yes") < 0) {
        XmlReport::line(openName_ +
                        ": couldn't start the document: " + std::strerror(errno ? errno : EIO));
        release();
        return false;
    }
    return true;
}

void XmlSequentialWriter::release() {
    // The writer goes first: flushing and freeing it still writes to file_. Both pointers become
    // null, so a second call does nothing.
    if (writer_) {
        xmlTextWriterFlush(writer_);
        xmlFreeTextWriter(writer_);
        writer_ = nullptr;
    }
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

// Only an endElement() or the start of another element writes the one that waits, so such a call
// has to come before closing.
void XmlSequentialWriter::close() {
    release();
}

void XmlSequentialWriter::pend(const std::string& name, const std::string& value,
                               bool endsElement) {
    // pendingAttributes_ is left as it is: attributes added while nothing waited go to this
    // element.
    openElements_.push_back(name);
    pendingValue_ = value;
    pendingEndsElement_ = endsElement;
    ++pendingCount_;
}

bool XmlSequentialWriter::startElement(const std::string& name) {
    // The answer is about the element before this one. If "a" waits and cannot be written,
    // startElement("b") answers false, yet "b" waits from then on.
    const bool written = pendingCount_ == 0 || writeLastElement();
    pend(name, "", false);
    return written;
}

bool XmlSequentialWriter::writeElement(const std::string& name, const std::string& value) {
    const bool written = pendingCount_ == 0 || writeLastElement();
    pend(name, value, true);
    return written;
}

bool XmlSequentialWriter::endElement() {
    if (pendingCount_ == 0) {
        writeEndElement();
        return true;
    }
    // An element from writeElement() is ended inside writeLastElement(), so the end tag after it
    // belongs to its parent. After startElement("a") and writeElement("b", "1"), this writes b
    // with its text and end tag, then the end of a.
    if (!writeLastElement())
        return false;
    writeEndElement();
    return true;
}

bool XmlSequentialWriter::addAttribute(const std::string& name, const std::string& value) {
    if (!XmlDocument::isXmlName(name) || !XmlDocument::isXmlText(value)) {
        XmlReport::line("addAttribute: couldn't set the attribute " + XmlReport::quoted(name) +
                        ": " +
                        (XmlDocument::isXmlText(value)
                             ? XmlReport::quoted(name) + " is not a valid XML name"
                             : std::string("the value holds characters XML cannot hold")));
        return false;
    }
    // The same name twice would make the element no XML.
    if (std::any_of(pendingAttributes_.begin(), pendingAttributes_.end(),
                    [&](const auto& attribute) { return attribute.first == name; })) {
        XmlReport::line("addAttribute: couldn't set the attribute " + XmlReport::quoted(name) +
                        ": the element has that attribute already");
        return false;
    }
    pendingAttributes_.emplace_back(name, value);
    return true;
}

bool XmlSequentialWriter::writeLastElement() {
    if (!writer_) {
        XmlReport::line("writeLastElement: there is not an open write interface");
        return false;
    }
    // A reference into openElements_, so it must not be read once that entry is popped.
    const std::string& name = openElements_.back();
    if (!XmlDocument::isXmlName(name) || xmlTextWriterStartElement(writer_, xml(name)) < 0) {
        XmlReport::line("writeLastElement: couldn't start the element " + XmlReport::quoted(name) +
                        ": " + XmlReport::quoted(name) + " is not a valid XML name");
        // Never opened: the next end tag ends the element that is open.
        openElements_.pop_back();
        --pendingCount_;
        return false;
    }
    for (const auto& [attribute, value] : pendingAttributes_)
        xmlTextWriterWriteAttribute(writer_, xml(attribute), xml(value));
    // A text XML cannot hold is left out; the element is still ended as asked, so that the file
    // stays well formed.
    bool written = true;
    // An empty value is skipped, and no text is written for it.
    if (!pendingValue_.empty() && (!XmlDocument::isXmlText(pendingValue_) ||
                                   xmlTextWriterWriteString(writer_, xml(pendingValue_)) < 0)) {
        XmlReport::line("writeLastElement: couldn't set the value of the started element " +
                        XmlReport::quoted(name) + ": the text holds characters XML cannot hold");
        written = false;
    }
    pendingValue_.clear();
    pendingAttributes_.clear();
    // pendingEndsElement_ is true after writeElement() and false after startElement(), whose
    // element stays open for children.
    if (pendingEndsElement_)
        writeEndElement();
    --pendingCount_;
    return written;
}

bool XmlSequentialWriter::writeEndElement() {
    if (!writer_) {
        XmlReport::line("writeEndElement: there is not an open write interface");
        return false;
    }
    // Reached by an endElement() for which no element is left open.
    if (openElements_.empty()) {
        XmlReport::line("writeEndElement: too many calls for 'endElement'");
        return false;
    }
    // The name is popped only after the end tag was written, which also keeps it for the failure
    // line.
    if (xmlTextWriterEndElement(writer_) < 0) {
        XmlReport::line("writeEndElement: couldn't end the element " +
                        XmlReport::quoted(openElements_.back()) + ": " +
                        std::strerror(errno ? errno : EIO));
        return false;
    }
    openElements_.pop_back();
    return true;
}

bool XmlSequentialWriter::writeProcessing(const std::string& target, const std::string& data) {
    // A "?>" inside the data would end the instruction early and turn the rest into content.
    // Refusals here print no line.
    if (!writer_ || !XmlDocument::isXmlName(target) || !XmlDocument::isXmlText(data) ||
        data.find("?>") != std::string::npos)
        return false;
    return xmlTextWriterWritePI(writer_, xml(target), xml(data)) >= 0;
}
