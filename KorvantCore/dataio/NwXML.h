// The XML interface: an icon object through which methods open an XML file (or start a new
// document), move a context node by XPath queries, walk and read the selected nodes, copy them
// into node tables, build and replace nodes from such tables, delete nodes and write the
// document back as indented UTF-8. Failures print one line on the console and answer false, an
// empty text or an empty table; the caller tests the result.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/XmlSaxImport.h"
#include "KorvantCore/dataio/XmlSequentialWriter.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class List;
class MethodCore;
class Table;
class XmlDocument;
struct MemberAccess;
struct _xmlNode;

class KORVANT_CORE_API NwXML : public NwIcon {
public:
    using Node = _xmlNode;

    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    // "%: No valid method specified."
    static constexpr std::uint32_t noValidMethodMessage = 8737;
    // "%: No valid table specified."
    static constexpr std::uint32_t noValidTableMessage = 8755;
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 519;

    // Which of the saved values are the object's own.
    enum OwnFlag : std::uint8_t {
        ownFilename = 1,
        ownContext = 2,
        ownReadMode = 4,
        ownReadDestination = 8,
        ownEverything = 15,
    };
    // What an import feeds: a table or a method.
    static constexpr std::int32_t readsTable = 1;
    static constexpr std::int32_t readsMethod = 2;
    // The import method's bit among the controls in use.
    static constexpr std::uint64_t importMethodControlInUse = std::uint64_t{1} << 34;
    // Node tables nested deeper than this are refused before they exhaust the stack.
    static constexpr int deepestNodeTable = 256;

    NwXML(NwXML* templateObject, int mode);
    // Closes everything.
    ~NwXML() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const std::string& fileName() const { return fileName_; }
    const std::string& context() const { return context_; }
    std::int32_t readMode() const { return readMode_; }
    const PathVar& readDestination() const { return readDestination_; }
    std::uint8_t ownFlags() const { return ownFlags_; }
    // Own from now on; derived objects that inherit the value follow.
    void setFileName(const std::string& name);
    void setContext(const std::string& context);

    // "XMLInterface {", the icon's keys, the own values, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 0: without origin the file name and the context are own.
    void afterLoad(int phase) override;
    void relocate() override;
    void propagateToDerivatives() override;
    // The base's controls, and the import method while the destination names something.
    void getControlsState(std::uint64_t (&state)[2]) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The dialog's values: each is own when the object has no origin or the field is marked
    // own, else the origin's. The import method's text (trimmed; empty: none, "*...": an
    // object reference) keeps the import mode; a method it names is given the import method's
    // parameters (an empty one at once, another after the user agreed). Derived objects follow.
    void applyDialog(const std::string& fileName, bool fileNameOwn, const std::string& context,
                     bool contextOwn, const std::string& importMethod, bool importMethodOwn);
    // Asks whether to delete the file; on Yes closes everything and deletes it. Whether it went.
    bool deleteFileAfterQuestion();
    // Closes everything and deletes the file, not a folder of that name.
    bool removeFile();

    // Document lifecycle: each answers whether it succeeded; failures print their line.
    bool openDocument();
    bool newDocument(const std::string& elementName);
    bool writeDocument();
    // Releases the document, the selections and the nodes; always true.
    bool close();
    bool hasDocument() const { return document_ != nullptr; }

    // Streams the whole file into the import method or the import table; false when the
    // destination is missing, the file does not read, or a delivery failed.
    bool openRead();

    // Node selection and reading.
    bool setContextNode(const std::string& query);
    bool selectNodes(const std::string& query);
    // A new node table of the selection, empty when the selection failed.
    Table* getNodes(const std::string& query, std::int32_t levels);
    bool getNextNode();
    std::string currentNodeName() const;
    std::string currentNodeValue() const;
    std::int32_t attributeCount() const;
    std::string attributeName(std::int32_t position) const;
    std::string attributeValue(std::int32_t position) const;
    std::string attributeValue(const std::string& name) const;
    bool selectChildren();
    bool closeChildren();

    // Document editing from node tables.
    bool insertNodes(const List& table);
    bool updateNodes(const List& table);
    bool deleteNodes(const std::string& query);

private:
    // A node list with its position of iteration.
    struct Selection {
        std::vector<Node*> nodes;
        std::size_t position = 0;
    };

    NwXML* originXml() const;
    void passOnToDerivatives();
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool accessXmlMember(std::int32_t id, MemberAccess& request);
    bool accessImportDestination(MemberAccess& request, std::int32_t mode);
    // Takes the destination (own) and the import mode and passes them on.
    void setReadDestination(const PathVar& destination, std::int32_t mode);
    // The import method's entry among the controls' templates.
    static constexpr std::int32_t importMethodTemplate = 63;
    void prepareImportMethod();

    // One element handed to the import method; false after an error, which is shown.
    bool callImportMethod(MethodCore& method, const XmlSaxImport::Element& element,
                          const std::string& destination, const std::string& objectName);

    // Selection steps.
    bool select(const std::string& query, const char* operation);
    bool isSelectedElement();
    void getNextElement();
    // Copies the nodes into the node table, with that many levels of children.
    void fillNodeTable(const std::vector<Node*>& nodes, List& table, std::int32_t levels);
    Table* attributeTableOf(const Node* node) const;
    static std::string valueOfFirstText(const Node* node);

    // Editing steps.
    bool insertRows(const List& table, int depth);
    // Value, attributes and children of the row into the element.
    bool fillElement(Node* element, const List& table, std::int32_t row, int depth);

    std::string fileName_ = "Vantrix.xml";
    std::string context_;
    std::int32_t readMode_ = readsMethod;
    PathVar readDestination_;
    std::uint8_t ownFlags_ = ownEverything;

    std::unique_ptr<XmlDocument> document_;
    Node* contextNode_ = nullptr;
    std::unique_ptr<Selection> selection_;
    std::vector<std::unique_ptr<Selection>> selectionStack_;
    Node* currentNode_ = nullptr;
    // The node whose attribute map the attribute members read.
    Node* attributesNode_ = nullptr;
    std::vector<Node*> parentStack_;
    XmlSequentialWriter writer_;
};
