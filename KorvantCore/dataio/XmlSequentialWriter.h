// Writes a new XML file element by element, without a document in memory: indented UTF-8
// after a byte-order mark and a declaration naming UTF-8 and standalone "yes". A started
// element waits until the next writing call, so that attributes added after it still belong to
// it; closing flushes the file and leaves elements that are still open unclosed. Each failure
// prints its line and answers false.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct _xmlTextWriter;

class XmlSequentialWriter {
public:
    // `openName` names the opening in its failure lines.
    explicit XmlSequentialWriter(std::string openName = "openSeqSAXWriter")
        : openName_(std::move(openName)) {}
    ~XmlSequentialWriter();
    XmlSequentialWriter(const XmlSequentialWriter&) = delete;
    XmlSequentialWriter& operator=(const XmlSequentialWriter&) = delete;

    // Closes a writer that is open, forgets every pending element and attribute, and starts
    // the file anew.
    bool open(const std::string& path);
    // Flushes and closes the file.
    void close();

    bool startElement(const std::string& name);
    bool writeElement(const std::string& name, const std::string& value);
    bool endElement();
    // Needs no open writer: the attribute waits for the next element written.
    bool addAttribute(const std::string& name, const std::string& value);
    // At once, before a start tag that still waits; false without an open writer.
    bool writeProcessing(const std::string& target, const std::string& data);

private:
    void pend(const std::string& name, const std::string& value, bool endsElement);
    bool writeLastElement();
    bool writeEndElement();
    void release();

    std::string openName_;
    std::FILE* file_ = nullptr;
    _xmlTextWriter* writer_ = nullptr;
    std::vector<std::pair<std::string, std::string>> pendingAttributes_;
    std::string pendingValue_;
    bool pendingEndsElement_ = false;
    int pendingCount_ = 0;
    std::vector<std::string> openElements_;
};
