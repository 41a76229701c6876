// A list of the model placed in a frame as an object of its own: a node whose carrier is one
// list of a fixed kind. Everything done with the entries is the list's; the node adds its
// creation, its block in the model file and where the list's editor window sits. The kinds
// differ only in the data of their `Kind` row.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"

#include <cstdint>
#include <optional>

class List;
class MemberTable;

class KORVANT_CORE_API ListNode : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The node members a list object does not offer: controls, animation points, statistics
    // and connectors.
    static MemberTable members;
    // The same and "getHTMLCode", for the one-column lists and the time sequences.
    static MemberTable oneColumnMembers;
    // The neighbour names, which every list object but the time sequence hides as well.
    static MemberTable neighbourMembers;

    struct Kind {
        const char* blockName;
        // The list kind of the carrier (ListDataType).
        std::uint8_t listCode;
        std::int32_t editorWidth;
        std::int32_t editorHeight;
        // Makes the list of a new object; none: the nested list of the kind.
        std::unique_ptr<List> (*create)() = nullptr;
    };

    // Without template, unless about to be read (mode 3), a new empty list of the kind owned
    // by this node; from a template its list is copied in the mode, as every carrier.
    ListNode(const Kind& kind, ListNode* templateObject, int mode);
    // A list that a method's list variable still holds outlives the node, on its own.
    ~ListNode() override;

    List* list() const;

    std::unique_ptr<MemberList> memberTable() override;
    // Opens the list in the list editor at the editor rectangle.
    bool open() override;
    // A list takes no part in the flow: the frame never counts it among its unconnected objects.
    bool isUnconnected() const override { return false; }
    // "<block name> {", the node's part with the list as its carrier, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    // Stored in the list.
    std::optional<Pair> dialogPosition() const override;
    std::optional<Pair> dialogSize() const override;
    void setDialogPosition(std::optional<Pair> position) override;
    void setDialogSize(std::optional<Pair> size) override;

    // Where the list editor opens inside a main window's client area of the extent given
    // (none: no main window): none without a stored position, so that the editor places
    // itself; else the stored position brought into the client area and the stored size, or
    // the kind's default size when none is stored.
    std::optional<Rect> editorRect(std::optional<Pair> clientExtent) const;

private:
    const Kind& kind_;
};
