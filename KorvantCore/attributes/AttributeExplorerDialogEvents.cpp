// The explorer's side of its dialog: the pages filled from the settings and the tables, Apply
// taking them back setting by setting (an inherit box or an unchanged control leaves the
// origin's value), the inherit boxes of the table pages, "Show Explorer", export and import.
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/attributes/AttributeExplorerPages.h"
#include "KorvantCore/attributes/QueryVisitor.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

namespace {

using Grid = AttributeExplorerPages::Grid;
using Box = AttributeExplorerPages::Box;
using Choice = AttributeExplorerPages::Choice;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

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
        const auto which = static_cast<Grid>(code - objectsInheritToggled);
        const bool inherited = pages.tableInherited(which);
        const InheritableTable* shown = &tableOf(which);
        if (inherited)
            if (AttributeExplorer* origin = asExplorer(this->origin()))
                shown = &origin->tableOf(which);
        if (shown->get())
            pages.showTable(which, *shown->get(), inherited);
        break;
    }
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
        ++row;
        std::int32_t column = 0;
        for (const std::string& text : cells) {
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
        if (pages.tableInherited(which) && which != Grid::query)
            continue;
        makeOwn(table, flag);
        takeGrid(pages.gridRows(which), *table.get());
    }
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
        auto frame = std::make_shared<PathVar>();
        frame->assignText(trimmed(pages.typedFrame()).c_str());
        frame_ = std::move(frame);
        own_ |= ownFrame;
    } else if (origin) {
        frame_ = origin->frame_;
        own_ &= static_cast<std::uint16_t>(~ownFrame);
    }
    // The first error of the query is told as soon as the user applies.
    if (query_.get())
        QueryVisitor(*query_.get(), *this, QueryVisitor::LastRow::strict);
    propagateToDerivatives();
}
