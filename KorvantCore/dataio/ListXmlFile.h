// A list or table as an XML file, written or read in one operation by one object. The table
// form, rooted in "VantrixTable", keeps a list's shape: index lines, columns with their data
// types, fixed dimensions, every cell at its place (empty ones too) and nested lists as nested
// tables. Any other document is read in the free form: elements become columns and, where they
// have children or attributes, rows of nested tables; attributes become attribute columns. A
// list read so, that still has its shape, is written back as such an element tree.
// Reading streams the document into the list as it comes; nothing is built in memory first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/XmlSaxParser.h"
#include "KorvantCore/dataio/XmlSequentialWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class List;
class ListVar;
class TransientObject;

class KORVANT_CORE_API ListXmlFile : private XmlSaxParser::Handler {
public:
    // The namespace of the "kx" attributes of the table form.
    static constexpr const char* tableNamespace = "urn:schemas-quandrel-com:Vantrix";
    // Lists nested deeper are not written: the parser reads no deeper document.
    static constexpr int deepestNesting = 100;

    // What the list members do: the list written into the file, read from the file or read
    // from the text; true on success, else the failure's message in the result as
    // List::failFileOperation puts it (false when quiet).
    static bool writeFile(List& list, const std::string& fileName, TransientObject& result,
                          bool quiet);
    static bool readFile(List& list, const std::string& fileName, TransientObject& result,
                         bool quiet);
    static bool readText(List& list, std::string_view text, TransientObject& result, bool quiet);

    // For writing into the file.
    explicit ListXmlFile(std::string fileName);
    // For reading the document, the bytes of the file named `fileName` (empty for a text), into
    // the list.
    ListXmlFile(List& target, std::string_view document, std::string fileName);
    // Closes the file.
    ~ListXmlFile() override;
    ListXmlFile(const ListXmlFile&) = delete;
    ListXmlFile& operator=(const ListXmlFile&) = delete;

    // Creates (or empties) the file and starts the document; false with its console line.
    bool openSAXWriter();
    // The list in the form that fits it; false when the table form failed on the way (its line
    // on the console). The free form always succeeds, its failures show on the console only.
    bool writeList(List& list);
    // Flushes and closes the file.
    void close();

    // Reads the whole document into the target, whose contents and format start anew; true
    // when parsing succeeded. A failure leaves what was read until then.
    bool openSAXReader();
    // The parser's error number and text when the document is not well formed or is refused; 0
    // and empty otherwise (also when a handler step failed).
    int fatalErrorCode() const { return fatalErrorCode_; }
    const std::string& fatalErrorText() const { return fatalErrorText_; }

private:
    // One entry of the table form's position stack.
    struct Position {
        List* table;
        std::int32_t column;
        std::int32_t row;
    };

    // Writing.
    // The list, held by the variable (none: the list's own, if it has one).
    bool writeTable(List& list, const ListVar* variable);
    bool writeIndexLine(List& list, const char* element, std::uint8_t type, bool columns);
    void writeCell(List& list, std::int32_t column, std::int32_t row);
    void writeFreeRow(List& list, std::int32_t row);
    void writeFreeRows(List& list, const std::string& name);
    // Whether the list may be written nested now: held in no list being written, not too deep.
    bool mayNest(const List& list);

    // Reading.
    bool startElement(std::string_view localName, std::string_view namespaceUri,
                      const std::vector<XmlSaxParser::Attribute>& attributes) override;
    bool endElement() override;
    void characters(std::string_view text) override;
    bool handlePending(bool ended);
    bool handleTableElement();
    bool handleTableStart();
    // "Name" names the variable of a nested list (none for the list's own table).
    void applyTableAttributes(List& table, ListVar* variable);
    bool handleFreeElement(bool ended);
    // The first column of the table whose header is the name, appended when there is none
    // (`append` appends one in any case); -1, with its line, beyond the columns a list can have.
    std::int32_t freeColumn(List& table, const std::string& name, bool append);
    // The value of the pending element's attribute of the local name, or null.
    const std::string* attribute(const char* localName) const;

    std::string fileName_;
    // Writing.
    XmlSequentialWriter writer_{"openSAXWriter"};
    std::vector<const List*> writing_;

    // Reading.
    List* target_ = nullptr;
    std::string_view document_;
    int fatalErrorCode_ = 0;
    std::string fatalErrorText_;
    int depth_ = -1;
    bool firstElement_ = true;
    bool tableForm_ = false;
    // A free-form document met a list that cannot hold it.
    bool refused_ = false;
    List* current_ = nullptr;
    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    bool alongRow_ = false;
    std::vector<Position> tableStack_;
    std::vector<List*> parentStack_;
    bool pending_ = false;
    std::string pendingName_;
    std::string pendingText_;
    // Local name and value of each attribute of the pending element.
    std::vector<std::pair<std::string, std::string>> attributes_;
    // The first column of each header, per free-form table.
    std::unordered_map<const List*, std::unordered_map<std::string, std::int32_t>> columnsByName_;
};
