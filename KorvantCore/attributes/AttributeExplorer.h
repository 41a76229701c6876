// The tool object that shows chosen attributes of chosen objects as one table: the objects
// named in its objects table and those a query over a frame or folder finds are the rows, the
// attributes of its attributes table the columns. Its table window is an attribute list that it
// owns, whose cells are read from and written into the objects. Each setting and each of the
// three definition tables is the explorer's own or its origin's, setting by setting.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/AttributeExplorerPages.h"
#include "KorvantCore/attributes/AttributeList.h"
#include "KorvantCore/blocks/InheritableTable.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <memory>
#include <string>

class PathVar;
class QueryVisitor;
class Table;

class KORVANT_CORE_API AttributeExplorer : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ClassFactory::Registration factory;

    // The settings the explorer holds as its own; the others are its origin's.
    enum Own : std::uint16_t {
        ownMode = 0x1,
        ownShowComment = 0x2,
        ownComment = 0x4,
        ownRecursive = 0x8,
        ownShowObject = 0x10,
        ownShowAttribute = 0x20,
        ownFrame = 0x200,
        ownIncludeMUs = 0x400,
        ownAllSettings = 0x63F,
    };
    enum OwnTable : std::uint8_t {
        ownObjects = 1,
        ownAttributes = 2,
        ownQuery = 4,
        ownAllTables = 7,
    };
    // Member row ids.
    enum Member : std::int32_t {
        activeMember = 1,
        modeMember,
        showCommentMember,
        commentMember,
        objectRepresentationMember,
        attributeRepresentationMember,
        objectTableMember,
        attributeTableMember,
        explorerTableMember,
        queryTableMember,
        startNodeMember,
        includeSubframesMember,
        includeMUsMember,
    };

    // Events of the dialog beside filling and Apply.
    enum DialogEvent : int {
        objectsInheritToggled = 1,
        attributesInheritToggled = 2,
        queryInheritToggled = 3,
        showExplorerPressed = 5,
        viewerObjectChanged = 18,
        viewerConfirmed = 19,
        viewerOpened = 24,
        exportChosen = 138,
        importChosen = 139,
    };

    static constexpr std::int32_t showCommand = 34391;
    static constexpr std::uint32_t addsObjectMessage = 8242;
    static constexpr std::uint32_t tableIndexMessage = 8477;
    // Saved column widths above this are read as this.
    static constexpr std::int16_t widestColumn = 180;

    AttributeExplorer(AttributeExplorer* templateObject, int mode);
    ~AttributeExplorer() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "AttributeExplorer {": "isActive", the settings the explorer owns, "colWidths", "winRect"
    // while the window has a place, then the node's part.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Phase 0 makes a missing result list and converts an own query table of the six-column
    // layout; later phases reopen the window of an explorer saved while shown.
    void afterLoad(int phase) override;
    // Hands every setting a derived explorer does not own down to it, tables, comment and start
    // node shared; then the same below it.
    void propagateToDerivatives() override;
    // Definition tables copied from another explorer or along the origins; the table members
    // themselves are not copied as values.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // The frame's command "Show" opens the table window.
    bool handleMenuCommand(std::int32_t command) override;
    // Each object dropped on the explorer, except connectors, is added to its objects table; a
    // missing one ends the drop with the warning sound.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;

    std::uint16_t ownSettings() const { return own_; }
    std::uint8_t ownTables() const { return ownTables_; }
    bool isActive() const { return active_; }
    AttributeList::Mode mode() const { return mode_; }
    bool showsComment() const { return showComment_; }
    const char* comment() const { return comment_ ? comment_->c_str() : nullptr; }
    bool recursive() const { return recursive_; }
    bool includesMUs() const { return includeMUs_; }
    std::uint8_t objectRepresentation() const { return showObject_; }
    std::uint8_t attributeRepresentation() const { return showAttribute_; }
    Table* objectsTable() const { return objects_.get(); }
    Table* attributesTable() const { return attributes_.get(); }
    Table* queryTable() const { return query_.get(); }
    AttributeList* resultList() const { return result_; }
    // Whether the result list's table window is open.
    bool isShown() const;

    // Opens (true) or closes the table window; observers of Active hear of the change.
    void setActive(bool active);
    // An event of the explorer's dialog: filling the pages, Apply, an inherit box of a table
    // page, "Show Explorer", export and import.
    void onDialogEvent(int code, AttributeExplorerPages& pages);

    // The rows and columns of the list, or of the explorer's own result list, from the
    // definition: objects-table rows first, then what the query finds.
    void fillResultList(AttributeList* list = nullptr);
    // The list takes the mode and representations and opens its window.
    void showResultList();
    // Each setter marks the setting own and hands it down; an unchanged value changes nothing.
    void setModeValue(AttributeList::Mode mode);
    void setObjectRepresentation(std::uint8_t representation);
    void setAttributeRepresentation(std::uint8_t representation);

    // The definition tables become own copies of the given cells.
    void assignObjectsTable(const List& table);
    void assignAttributesTable(const List& table);
    // A table of the six-column layout is converted in place first.
    void assignQueryTable(List& table);
    // The objects table by object: a row is added unless one already names the object.
    void addObject(NwObj& object);
    std::int32_t findObjectRow(const NwObj& object) const;

    // The current view as a new table owned by the caller.
    Table* computeExplorerTable();
    // The table becomes the result list, its headers the definition and its values are written
    // into the objects; false, nothing changed, with the error in `error`.
    bool writeExplorerTable(const TransientObject& value, TransientObject& error,
                            const ZYQ_TableStringEntry* name = nullptr);
    // The definition from the result list's headers: objects from the row headers, attributes
    // from the column headers, the query emptied, mode and representations from the list.
    void adoptListSettings();
    // The view as a text file: labels in column 1, aliases in row 1, read-only flags in row 2.
    // False when the file could not be written (reported).
    bool exportView(const char16_t* path, int codePage);
    // A text file of the exported layout becomes the view, and its values are written into the
    // objects; false, nothing changed, when it cannot be read.
    bool importExplorerFile(const char16_t* path);

private:
    static InheritableTable* objectsOf(NwObj* object);
    static InheritableTable* attributesOf(NwObj* object);
    static InheritableTable* queryOf(NwObj* object);
    static AttributeExplorer* asExplorer(NwObj* object);
    InheritableTable& tableOf(AttributeExplorerPages::Grid which);
    void fillPages(AttributeExplorerPages& pages);
    void applyPages(AttributeExplorerPages& pages);
    // The grid's rows into the table's data cells, each text read for its column's data type;
    // rows without text are dropped.
    static void takeGrid(const AttributeExplorerPages::GridRows& rows, List& table);
    // The attribute viewer: filled from the attributes grid and the objects table, its list of
    // the object's attributes of the chosen kind, and its choice taken into the attributes grid
    // with the aliases and read-only flags of the names that stay.
    void fillViewer(AttributeExplorerPages& pages);
    void listViewerAttributes(AttributeExplorerPages& pages) const;
    void transferViewerChoice(AttributeExplorerPages& pages);

    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void readTableMember(MemberAccess& request, const Table* table, std::int32_t id);
    bool assignTableMember(MemberAccess& request, std::int32_t id);
    void readStartNode(TransientObject& result) const;
    void writeStartNode(const TransientObject& value);

    // Own empty tables with the headers of their kind.
    void startTables();
    void makeOwn(InheritableTable& table, OwnTable which);
    void copyTableCells(InheritableTable& table, OwnTable which, const List& cells);
    void setComment(const char* text);
    void takeSettingsOf(const AttributeExplorer& other);
    void handDownTo(AttributeExplorer& derived) const;
    AttributeList* newResultList(const AttributeList* prototype);
    void replaceResultList(AttributeList* list);
    NwObj* startNode() const;
    void walk(NwObj& node, QueryVisitor& visitor) const;
    // The list's rows and columns with the columns headed by name (0) or alias (1).
    void fill(AttributeList& list, std::uint8_t attributeRepresentation);
    static void headTable(List& table, OwnTable which);
    // A read-only flag: true, or a text "true" or "1" as a text file gives it.
    static bool isTrue(const TransientObject& cell);
    // The steps of adoptListSettings: the objects from the row headers, the attributes from the
    // column headers (alias and read-only flag from the old attributes table, or after an
    // import from the list's rows 1 and 2), the query emptied.
    void adoptObjects();
    void adoptAttributes(bool fromListRows);
    void resetQuery();

    std::uint16_t own_ = 0;
    std::uint8_t ownTables_ = 0;
    bool active_ = false;
    AttributeList::Mode mode_ = AttributeList::Mode::edit;
    bool showComment_ = false;
    bool recursive_ = false;
    bool includeMUs_ = false;
    std::uint8_t showObject_ = 0;
    std::uint8_t showAttribute_ = 0;
    std::shared_ptr<const std::string> comment_;
    std::shared_ptr<PathVar> frame_;
    InheritableTable objects_{*this, ownTables_, ownObjects, InheritableTable::Start::empty,
                              &objectsOf};
    InheritableTable attributes_{*this, ownTables_, ownAttributes, InheritableTable::Start::empty,
                                 &attributesOf};
    InheritableTable query_{*this, ownTables_, ownQuery, InheritableTable::Start::empty, &queryOf};
    AttributeList* result_ = nullptr;
    // The viewer's kind of attributes and object, kept while the model is open.
    std::uint8_t viewerKind_ = 0;
    std::string viewerObject_;
    // While the query walks: a condition reading this explorer's ExplorerTable gets the view as
    // it stands instead of a fill that would walk again without end.
    bool walking_ = false;
};
