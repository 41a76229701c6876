/*
 * Lets a list stand in a frame as a node: the list is the node's carrier, and the node is set as
 * its owner when it is created or read. The node's `Kind` decides how the list is created, which
 * inherited members are hidden, the block name in the object file and the default editor size. The
 * editor's position and size are kept in the list itself, and `open` turns them into a window
 * rectangle. The carrier can be missing or of another class, so the methods go through `list()`
 * and check for null.
 */
#include "KorvantCore/infoflow/ListNode.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"

namespace ListNodeMember {
// The one-column lists and the time sequences hide the first two names too.
constinit const char* const oneColumnHiddenNames[] = {"getHTMLCode",
                                                      "holeHTMLCode",
                                                      "AvailableCtrl",
                                                      "VerfügbarSt",
                                                      "NotAvailableCtrl",
                                                      "NichtVerfügbarSt",
                                                      "FailCtrl",
                                                      "StörenSt",
                                                      "PauseCtrl",
                                                      "PausierenSt",
                                                      "ConnectCtrl",
                                                      "VerbindenSt",
                                                      "setAniPoint",
                                                      "setzeAniPunkt",
                                                      "delAniPoint",
                                                      "löscheAniPunkt",
                                                      "delAniPoints",
                                                      "löscheAniPunkte",
                                                      "linkAniPoint",
                                                      "verbindeAniPunkt",
                                                      "unlinkAniPoint",
                                                      "löseAniPunkt",
                                                      "initStat",
                                                      "statistics",
                                                      "statistik",
                                                      "deleteMovables",
                                                      "vernichteBEs",
                                                      "connectAutomatically",
                                                      "verbindeAutomatisch",
                                                      nullptr};
// Skips the first two entries, so the HTML names stay visible where this shorter list is used.
// Those two must stay at the front of the array, since a name inserted before them would shift
// what is skipped.
constexpr const char* const* hiddenNames = oneColumnHiddenNames + 2;
// The lists and tables hide their neighbours too; a time sequence keeps them.
constinit const char* const neighbourNames[] = {
    "pred",          "vg",      "predConnector", "vgKante",  "numPred", "anzahlVG", "succ", "nf",
    "succConnector", "nfKante", "numSucc",       "anzahlNF", nullptr};
} // namespace ListNodeMember

constinit MemberTable ListNode::members("ListNode", nullptr, ListNodeMember::hiddenNames);
constinit MemberTable ListNode::oneColumnMembers("ListNode", nullptr,
                                                 ListNodeMember::oneColumnHiddenNames);
constinit MemberTable ListNode::neighbourMembers("ListNode", nullptr,
                                                 ListNodeMember::neighbourNames);

XQHRuntimeClass ListNode::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "ListNode",
                                               sizeof(ListNode)};

// Only a node without template and in a mode other than `modeCopy` makes a list here. A `create`
// function in the kind takes precedence over `listCode`.
ListNode::ListNode(const Kind& kind, ListNode* templateObject, int mode)
    : Node(templateObject, mode), kind_(kind) {
    if (templateObject || mode == modeCopy)
        return;
    std::unique_ptr<List> list = kind.create ? kind.create() : List::newNestedList(kind.listCode);
    list->setOwner(this);
    setCarrier(std::move(list));
}

// With a reference count of 1 the node is the sole holder and the carrier is left to the base
// class. With more, the list must outlive the node, so it is taken out of the carrier without
// being deleted.
ListNode::~ListNode() {
    List* held = list();
    if (!held || held->refCount() <= 1)
        return;
    // The other holders keep an independent list, which no object owns any more.
    releaseCarrier().release();
    held->setOwner(nullptr);
    // Each part is made the list's own while this node's reference still stands; `releaseFrom`
    // comes last because the steps before it still use the list.
    for (int part : {List::formatPart, List::contentsPart, List::commentPart})
        held->makeOwn(part);
    held->releaseFrom(nullptr);
}

List* ListNode::list() const {
    TolvaneObject* carrier = getCarrier();
    return carrier && carrier->isKindOf(List::Class()) ? static_cast<List*>(carrier) : nullptr;
}

// Filters the inherited members in up to two passes. A table loses the shorter hidden list and the
// neighbours, a sequence loses the longer list only, and the other kinds lose the longer list and
// the neighbours.
std::unique_ptr<MemberList> ListNode::memberTable() {
    const MemberTable& table = kind_.listCode == ldtTable ? members : oneColumnMembers;
    std::unique_ptr<MemberList> visible = table.collectVisibleMembers(Node::memberTable());
    // Without `std::move` the conditional would have to copy the `unique_ptr`, which does not
    // compile.
    return kind_.listCode == ldtSequence
               ? std::move(visible)
               : neighbourMembers.collectVisibleMembers(std::move(visible));
}

bool ListNode::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(kind_.blockName);
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Passes each block to the base class and returns 0 whatever the blocks held. The owner is set
// after the loop, when the carrier has been read.
int ListNode::readFrom(ObjFileReader& reader) {
    while (reader.nextBlockKeyword())
        Node::readFrom(reader);
    // The list read as the carrier belongs to this node.
    if (List* held = list())
        held->setOwner(this);
    return 0;
}

// `dialogRect` holds x, y, width and height. `unsetRect` in entry 0 marks a missing position and
// in entry 2 a missing size, so either can be set without the other.
std::optional<NwObj::Pair> ListNode::dialogPosition() const {
    const List* held = list();
    if (!held || held->dialogRect()[0] == List::unsetRect)
        return std::nullopt;
    return Pair{held->dialogRect()[0], held->dialogRect()[1]};
}

std::optional<NwObj::Pair> ListNode::dialogSize() const {
    const List* held = list();
    if (!held || held->dialogRect()[2] == List::unsetRect)
        return std::nullopt;
    return Pair{held->dialogRect()[2], held->dialogRect()[3]};
}

// Changes the first two entries and passes the size back unaltered. Clearing the position of a 300
// by 200 editor stores `unsetRect`, 0, 300, 200; the 0 is never read as a y, since entry 0 is
// tested first. Values are cut to 16 bits.
void ListNode::setDialogPosition(std::optional<Pair> position) {
    if (List* held = list()) {
        const std::int16_t* rect = held->dialogRect();
        held->setDialogRect(position ? static_cast<std::int16_t>(position->first) : List::unsetRect,
                            position ? static_cast<std::int16_t>(position->second) : 0, rect[2],
                            rect[3]);
    }
}

void ListNode::setDialogSize(std::optional<Pair> size) {
    if (List* held = list()) {
        const std::int16_t* rect = held->dialogRect();
        held->setDialogRect(rect[0], rect[1],
                            size ? static_cast<std::int16_t>(size->first) : List::unsetRect,
                            size ? static_cast<std::int16_t>(size->second) : 0);
    }
}

std::optional<NwObj::Rect> ListNode::editorRect(std::optional<Pair> clientExtent) const {
    const std::optional<Pair> position = dialogPosition();
    if (!position)
        return std::nullopt;
    auto [x, y] = *position;
    if (clientExtent) {
        // An x up to 9 becomes 0 and a larger one wraps: with width 1000, x 1500 gives 1500 % 992
        // = 508. The result stays below width - 8, and the test for 9 keeps the divisor at 1 or
        // more.
        const auto [width, height] = *clientExtent;
        // Within the client area, so that a window saved on a larger screen stays reachable.
        x = x > 9 ? (width >= 9 ? x % (width - 8) : x) : 0;
        // Slightly negative values survive, because the remainder keeps the sign: with height 800,
        // y -5 stays -5, -13 becomes 0 and 900 becomes 108.
        y = y < -12 ? 0 : (height >= 9 ? y % (height - 8) : y);
    }
    // The size is not fitted to the client area, so the right and bottom edges may lie outside it.
    const Pair size = dialogSize().value_or(Pair{kind_.editorWidth, kind_.editorHeight});
    return Rect{x, y, x + size.first, y + size.second};
}

bool ListNode::open() {
    List* held = list();
    if (!held)
        return false;
    ListEditorWindows* windows = ListEditorWindows::installed();
    // Without installed windows the saved position is used unwrapped. Without a saved position
    // `place` is empty and the editor gets a null rectangle, even if a size is stored.
    const std::optional<Rect> place = editorRect(windows ? windows->clientExtent() : std::nullopt);
    return ListEditor::open(*held, place ? &*place : nullptr) != nullptr;
}
