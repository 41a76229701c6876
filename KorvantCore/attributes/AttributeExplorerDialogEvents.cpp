// The explorer's side of its dialog: the pages filled from the settings and the tables, Apply
// taking them back setting by setting (an inherit box or an unchanged control leaves the
// origin's value), the inherit boxes of the table pages, "Show Explorer", export and import.
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/attributes/AttributeExplorerPages.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/attributes/QueryVisitor.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TrimmedText.h"

#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

using Grid = AttributeExplorerPages::Grid;
using Box = AttributeExplorerPages::Box;
using Choice = AttributeExplorerPages::Choice;

} // namespace

AttributeExplorerPages::~AttributeExplorerPages() = default;

InheritableTable& AttributeExplorer::tableOf(Grid which) {
    return which == Grid::objects ? objects_ : which == Grid::attributes ? attributes_ : query_;
}

void AttributeExplorer::onDialogEvent(int code, AttributeExplorerPages& pages) {
    switch (code) {
    case ObjectDialogWindows::dialogFill:
        fillPages(pages);
        break;
    case ObjectDialogWindows::dialogApply:
        applyPages(pages);
        break;
    case objectsInheritToggled:
    case attributesInheritToggled:
    case queryInheritToggled: {
        // The cast has no range check, so the three toggle codes must be consecutive and in the
        // order of Grid: objectsInheritToggled + 2 gives Grid::query.
        const auto which = static_cast<Grid>(code - objectsInheritToggled);
        const bool inherited = pages.tableInherited(which);
        // A toggle is just a preview: ownTables_ and the tables stay as they are until applyPages
        // runs. Without an origin the explorer's current table stays on show.
        const InheritableTable* shown = &tableOf(which);
        if (inherited)
            if (AttributeExplorer* origin = asExplorer(this->origin()))
                shown = &origin->tableOf(which);
        if (shown->get())
            pages.showTable(which, *shown->get(), inherited);
        break;
    }
    case viewerOpened:
        fillViewer(pages);
        break;
    case viewerObjectChanged:
        listViewerAttributes(pages);
        break;
    case viewerConfirmed:
        transferViewerChoice(pages);
        break;
    case showExplorerPressed:
        setActive(false);
        setActive(true);
        break;
    case exportChosen:
        if (const std::u16string file = pages.chooseFile(true); !file.empty())
            exportView(file.c_str(), pages.chosenCodePage());
        break;
    case importChosen:
        if (const std::u16string file = pages.chooseFile(false); !file.empty())
            importExplorerFile(file.c_str());
        break;
    default:
        break;
    }
}

void AttributeExplorer::fillPages(AttributeExplorerPages& pages) {
    // An active explorer first brings its result up to date: an editor open on the list is closed,
    // then the list is refilled and shown anew. active_ is set again after the close, so the
    // refresh runs with the flag true whatever closing did to it.
    if (active_) {
        if (ListEditor* editor = isShown() ? ListEditor::findForList(result_) : nullptr)
            editor->close();
        active_ = true;
        fillResultList();
        showResultList();
    }
    for (auto [which, flag] :
         {std::pair{Grid::objects, ownObjects}, std::pair{Grid::attributes, ownAttributes},
          std::pair{Grid::query, ownQuery}})
        if (const Table* table = tableOf(which).get())
            pages.showTable(which, *table, !(ownTables_ & flag));
    // The last argument changes its sense from call to call: showMode, showComment and showTable
    // take whether the value is inherited, showBox, showChoice and showFrame whether it is the
    // explorer's own. Hence the negation on some lines and not on others.
    pages.showMode(mode_, !(own_ & ownMode));
    pages.showBox(Box::showComment, showComment_, own_ & ownShowComment);
    pages.showComment(comment_ ? *comment_ : std::string(), !(own_ & ownComment));
    pages.showChoice(Choice::objectRepresentation, showObject_, own_ & ownShowObject);
    pages.showChoice(Choice::attributeRepresentation, showAttribute_, own_ & ownShowAttribute);
    pages.showBox(Box::includeSubframes, recursive_, own_ & ownRecursive);
    pages.showBox(Box::includeMUs, includeMUs_, own_ & ownIncludeMUs);
    pages.showFrame(frame_ ? frame_->getPath().value_or("") : std::string(), own_ & ownFrame);
}

void AttributeExplorer::takeGrid(const AttributeExplorerPages::GridRows& rows, List& table) {
    // Both loops run downwards, so a used range that shrinks while cells are cleared cannot make
    // them skip one.
    for (std::int32_t column = table.lastUsedColumn(); column >= 1; --column)
        for (std::int32_t row = table.lastUsedRow(); row >= 1; --row)
            table.clearCell(column, row, false);
    std::int32_t row = 0;
    for (const std::vector<std::string>& cells : rows) {
        bool empty = true;
        for (const std::string& text : cells)
            empty = empty && text.empty();
        // Empty rows are dropped; the rows after them move up.
        if (empty)
            continue;
        // Counts just the rows that are kept: typed rows {a}, {empty}, {b} put a in row 1 and b in
        // row 2.
        ++row;
        std::int32_t column = 0;
        for (const std::string& text : cells) {
            // Counted for empty texts as well, so a text keeps its column: {a, empty, c} fills
            // columns 1 and 3 and leaves 2 cleared.
            ++column;
            if (!text.empty())
                table.setCellText({column, row, text.c_str()}, false, false);
        }
    }
}

void AttributeExplorer::applyPages(AttributeExplorerPages& pages) {
    AttributeExplorer* origin = asExplorer(this->origin());
    for (auto [which, flag] :
         {std::pair{Grid::objects, ownObjects}, std::pair{Grid::attributes, ownAttributes},
          std::pair{Grid::query, ownQuery}}) {
        InheritableTable& table = tableOf(which);
        if (pages.tableInherited(which) && origin) {
            if (ownTables_ & flag)
                table.followOrigin();
            continue;
        }
        // A checked box gets here when there is no origin to follow. The objects and attributes
        // tables then stay as they are, while the query table is made own and taken from its grid.
        if (pages.tableInherited(which) && which != Grid::query)
            continue;
        // Has to come before takeGrid, which clears and rewrites a table in place: table.get() is
        // read after it, so the writing goes to the explorer's own table and not to an inherited
        // one.
        makeOwn(table, flag);
        takeGrid(pages.gridRows(which), *table.get());
    }
    // Settles one setting. An owned value, or any value when there is no origin, is stored and its
    // flag set; otherwise the origin's value is copied and the flag cleared. With the subframes
    // box unchanged and the origin's recursive_ true, recursive_ becomes true and ownRecursive is
    // cleared. The fallbacks passed for a missing origin are therefore not stored.
    const auto take = [&](Own flag, bool owned, auto& setting, auto value, auto inherited) {
        if (owned || !origin) {
            setting = value;
            own_ |= flag;
        } else {
            setting = inherited;
            own_ &= static_cast<std::uint16_t>(~flag);
        }
    };
    take(ownMode, !pages.modeInherited(), mode_, pages.chosenMode(),
         origin ? origin->mode_ : mode_);
    take(ownShowComment, pages.boxChanged(Box::showComment), showComment_,
         pages.boxChecked(Box::showComment), origin ? origin->showComment_ : false);
    if (!origin || !pages.commentInherited()) {
        const std::string text = pages.typedComment();
        setComment(text.c_str());
    } else {
        comment_ = origin->comment_;
        own_ &= static_cast<std::uint16_t>(~ownComment);
    }
    take(ownShowObject, pages.choiceChanged(Choice::objectRepresentation), showObject_,
         static_cast<std::uint8_t>(pages.chosenPosition(Choice::objectRepresentation) & 3),
         origin ? origin->showObject_ : std::uint8_t{0});
    take(ownShowAttribute, pages.choiceChanged(Choice::attributeRepresentation), showAttribute_,
         static_cast<std::uint8_t>(pages.chosenPosition(Choice::attributeRepresentation) & 1),
         origin ? origin->showAttribute_ : std::uint8_t{0});
    take(ownRecursive, pages.boxChanged(Box::includeSubframes), recursive_,
         pages.boxChecked(Box::includeSubframes), origin ? origin->recursive_ : false);
    take(ownIncludeMUs, pages.boxChanged(Box::includeMUs), includeMUs_,
         pages.boxChecked(Box::includeMUs), origin ? origin->includeMUs_ : false);
    if (pages.frameChanged()) {
        // A new PathVar each time: frame_ may be the very object shared with the origin by the
        // assignment below, and writing into that would change the origin's start node too.
        auto frame = std::make_shared<PathVar>();
        frame->assignText(trimmedText(pages.typedFrame()).c_str());
        frame_ = std::move(frame);
        own_ |= ownFrame;
    } else if (origin) {
        // Without an origin an unchanged frame and its flag stay as they are, unlike the settings
        // that go through take.
        frame_ = origin->frame_;
        own_ &= static_cast<std::uint16_t>(~ownFrame);
    }
    // The first error of the query is told as soon as the user applies.
    if (query_.get())
        QueryVisitor(*query_.get(), *this, QueryVisitor::LastRow::strict);
    // Comes last, when the settings and their flags are final, so the derivatives do not see a
    // half-applied state.
    propagateToDerivatives();
}

void AttributeExplorer::fillViewer(AttributeExplorerPages& pages) {
    // Read from the grid rather than from attributes_, so names typed but not yet applied count as
    // chosen.
    std::vector<std::string> chosen;
    for (const std::vector<std::string>& row : pages.gridRows(Grid::attributes))
        if (!row.empty() && !row.front().empty())
            chosen.push_back(row.front());
    pages.showChosen(chosen);
    pages.showViewerKind(viewerKind_);
    PathVar path;
    path.assignText(viewerObject_.c_str());
    // When the remembered path leads to no object, the first row of the objects table whose column
    // 1 holds a path naming one supplies it. If no row does, the old text stays.
    if (!path.resolveObject(location()))
        if (const Table* objects = objects_.get()) {
            TransientObject cell;
            for (std::int32_t row = 1; row <= objects->lastUsedRow(); ++row) {
                objects->getCell(1, row, cell);
                if (cell.getKind() == TransientObject::kindPathVar &&
                    objects->objectNamedBy(cell)) {
                    viewerObject_ = cell.getPathVar()->getPath().value_or("");
                    break;
                }
            }
        }
    // Kind and object must be on the page before listViewerAttributes runs, as it reads both back
    // from there.
    pages.showViewerObject(viewerObject_);
    listViewerAttributes(pages);
}

void AttributeExplorer::listViewerAttributes(AttributeExplorerPages& pages) const {
    std::vector<std::string> names;
    PathVar path;
    path.assignText(pages.viewerObject().c_str());
    if (NwObj* object = path.resolveObject(location())) {
        // Kind 1 finds names on icons alone, and the static_cast relies on the isKindOf test. An
        // unresolved path or another kind of object ends with an empty list, which still replaces
        // the names shown before.
        if (pages.viewerKind() == 1) {
            if (object->isKindOf(NwIcon::Class())) {
                const FreeAttrList& attributes = static_cast<NwIcon*>(object)->userAttributes();
                for (std::int32_t i = 0; i < attributes.count(); ++i)
                    names.emplace_back(attributes.at(i).name().getText());
            }
        } else if (std::unique_ptr<MemberList> members = object->memberTable()) {
            for (const MemberRow* row : members->rows())
                if (row->writable)
                    names.emplace_back(row->name);
        }
    }
    pages.showAvailable(names);
}

void AttributeExplorer::transferViewerChoice(AttributeExplorerPages& pages) {
    // Rows that carry an alias or a read-only flag keep them while their name stays chosen.
    AttributeExplorerPages::GridRows kept;
    for (const std::vector<std::string>& row : pages.gridRows(Grid::attributes))
        if (row.size() > 1 && (!row[1].empty() || (row.size() > 2 && !row[2].empty())))
            kept.push_back(row);
    AttributeExplorerPages::GridRows rows;
    for (const std::string& name : pages.chosen())
        rows.push_back({name, "", ""});
    // A blank row at the end of the grid; takeGrid drops it on Apply if it is still empty.
    rows.push_back({"", "", ""});
    // Names match in any letter case and the newly chosen spelling wins: old {Speed, v, x} and
    // chosen speed give {speed, v, x}. The first match takes the values; a kept row whose name is
    // no longer chosen finds none and is lost.
    for (const std::vector<std::string>& old : kept)
        for (std::vector<std::string>& row : rows)
            if (strcasecmp(row[0].c_str(), old[0].c_str()) == 0) {
                row[1] = old[1];
                row[2] = old.size() > 2 ? old[2] : std::string();
                break;
            }
    pages.showAttributeRows(rows);
    viewerObject_ = pages.viewerObject();
    viewerKind_ = pages.viewerKind();
}
