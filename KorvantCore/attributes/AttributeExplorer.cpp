#include "KorvantCore/attributes/AttributeExplorer.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/QueryTableLayout.h"
#include "KorvantCore/attributes/QueryVisitor.h"
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/RelativePath.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <strings.h>
#include <vector>

XQHRuntimeClass AttributeExplorer::myXQHRuntimeClass = {
    &Node::myXQHRuntimeClass, 0, 0, "AttributeExplorer", sizeof(AttributeExplorer)};
std::int32_t AttributeExplorer::classNumber = 0;
const ClassFactory::Registration AttributeExplorer::factory = {
    "AttributeExplorer", "AttributeExplorer",
    [](int mode) -> NwObj* { return new AttributeExplorer(nullptr, mode); }};

namespace {

// A definition table's column: its data type and the message number of its header.
struct ExplorerColumn {
    std::uint8_t type;
    std::uint32_t heading;
};

constexpr ExplorerColumn objectsColumns[] = {{ldtObject, 9075}};
constexpr ExplorerColumn attributesColumns[] = {
    {ldtString, 9443}, {ldtString, 9444}, {ldtBoolean, 9445}};
constexpr ExplorerColumn queryColumns[] = {{ldtString, 9041}, {ldtString, 8956}, {ldtString, 8977},
                                           {ldtString, 9161}, {ldtString, 9041}, {ldtString, 9081},
                                           {ldtString, 8974}};

std::span<const ExplorerColumn> columnsOf(AttributeExplorer::OwnTable which) {
    switch (which) {
    case AttributeExplorer::ownObjects:
        return objectsColumns;
    case AttributeExplorer::ownAttributes:
        return attributesColumns;
    default:
        return queryColumns;
    }
}

// The text of a cell, empty when it holds none.
std::string_view cellText(const List& table, std::int32_t column, std::int32_t row,
                          TransientObject& cell) {
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString && cell.getString()
               ? std::string_view(cell.getString())
               : std::string_view();
}

bool isCurrentFrame(const PathVar& path) {
    const std::optional<std::string> text = path.getPath();
    return text && *text == "current";
}

void clearTable(List& table) {
    for (std::int32_t column = table.lastUsedColumn(); column >= 1; --column)
        for (std::int32_t row = table.lastUsedRow(); row >= 1; --row)
            table.clearCell(column, row, false);
}

} // namespace

AttributeExplorer::AttributeExplorer(AttributeExplorer* templateObject, int mode)
    : Node(templateObject, mode) {
    if (!templateObject) {
        // The reader's explorer owns nothing until its file says what it owned.
        if (mode == modeCopy)
            return;
        own_ = ownAllSettings;
        startTables();
        frame_ = std::make_shared<PathVar>();
        frame_->assignText("current");
        result_ = newResultList(nullptr);
        return;
    }
    if (mode == modeDuplicate) {
        own_ = templateObject->own_;
        ownTables_ = templateObject->ownTables_;
    } else if (mode == modeCopy || mode == modeNewClass) {
        own_ = ownAllSettings;
        ownTables_ = ownAllTables;
    }
    takeSettingsOf(*templateObject);
    active_ = templateObject->active_;
    if ((own_ & ownComment) && comment_)
        comment_ = std::make_shared<const std::string>(*comment_);
    if ((own_ & ownFrame) && frame_)
        frame_ = std::make_shared<PathVar>(*frame_);
    objects_.takeFrom(templateObject->objects_);
    attributes_.takeFrom(templateObject->attributes_);
    query_.takeFrom(templateObject->query_);
    result_ = newResultList(templateObject->result_);
}

AttributeExplorer::~AttributeExplorer() {
    if (result_) {
        // The closing window must not call back into an explorer that is going.
        result_->setOwner(nullptr);
        result_->releaseFrom(nullptr);
    }
}

const XQHRuntimeClass* AttributeExplorer::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* AttributeExplorer::cloneObject(int mode) {
    return new AttributeExplorer(this, mode);
}

AttributeExplorer* AttributeExplorer::asExplorer(NwObj* object) {
    return object && object->isKindOf(Class()) ? static_cast<AttributeExplorer*>(object) : nullptr;
}

InheritableTable* AttributeExplorer::objectsOf(NwObj* object) {
    AttributeExplorer* explorer = asExplorer(object);
    return explorer ? &explorer->objects_ : nullptr;
}

InheritableTable* AttributeExplorer::attributesOf(NwObj* object) {
    AttributeExplorer* explorer = asExplorer(object);
    return explorer ? &explorer->attributes_ : nullptr;
}

InheritableTable* AttributeExplorer::queryOf(NwObj* object) {
    AttributeExplorer* explorer = asExplorer(object);
    return explorer ? &explorer->query_ : nullptr;
}

// Settings

bool AttributeExplorer::isTrue(const TransientObject& cell) {
    if (cell.getKind() == TransientObject::kindBoolean)
        return cell.getBoolean();
    const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
    return text && (strcasecmp(text, "true") == 0 || std::string_view(text) == "1");
}

void AttributeExplorer::headTable(List& table, OwnTable which) {
    std::int32_t column = 0;
    for (const ExplorerColumn& layout : columnsOf(which))
        table.headColumn(++column, layout.type, layout.heading);
}

void AttributeExplorer::takeSettingsOf(const AttributeExplorer& other) {
    mode_ = other.mode_;
    showComment_ = other.showComment_;
    comment_ = other.comment_;
    recursive_ = other.recursive_;
    includeMUs_ = other.includeMUs_;
    showObject_ = other.showObject_;
    showAttribute_ = other.showAttribute_;
    frame_ = other.frame_;
}

void AttributeExplorer::startTables() {
    objects_.startEmpty({});
    headTable(*objects_.get(), ownObjects);
    attributes_.startEmpty({});
    headTable(*attributes_.get(), ownAttributes);
    query_.startEmpty({});
    headTable(*query_.get(), ownQuery);
}

void AttributeExplorer::makeOwn(InheritableTable& table, OwnTable which) {
    if (ownTables_ & which)
        return;
    // The derived explorers that follow take the new table as it is handed down.
    table.makeOwn({});
    headTable(*table.get(), which);
}

void AttributeExplorer::copyTableCells(InheritableTable& table, OwnTable which, const List& cells) {
    makeOwn(table, which);
    if (&cells == table.get())
        return;
    clearTable(*table.get());
    cells.copyCellsInto(*table.get());
}

void AttributeExplorer::setComment(const char* text) {
    comment_ = text && *text ? std::make_shared<const std::string>(text) : nullptr;
    own_ |= ownComment;
}

void AttributeExplorer::setModeValue(AttributeList::Mode mode) {
    if (mode == mode_ && (own_ & ownMode))
        return;
    mode_ = mode;
    own_ |= ownMode;
    propagateToDerivatives();
}

void AttributeExplorer::setObjectRepresentation(std::uint8_t representation) {
    representation &= 3;
    if (representation == showObject_ && (own_ & ownShowObject))
        return;
    showObject_ = representation;
    own_ |= ownShowObject;
    propagateToDerivatives();
}

void AttributeExplorer::setAttributeRepresentation(std::uint8_t representation) {
    representation &= 1;
    if (representation == showAttribute_ && (own_ & ownShowAttribute))
        return;
    showAttribute_ = representation;
    own_ |= ownShowAttribute;
    propagateToDerivatives();
}

void AttributeExplorer::assignObjectsTable(const List& table) {
    copyTableCells(objects_, ownObjects, table);
}

void AttributeExplorer::assignAttributesTable(const List& table) {
    copyTableCells(attributes_, ownAttributes, table);
}

void AttributeExplorer::assignQueryTable(List& table) {
    makeOwn(query_, ownQuery);
    if (&table == query_.get())
        return;
    clearTable(*query_.get());
    if (QueryTableLayout::isOld(table))
        QueryTableLayout::convert(table);
    table.copyCellsInto(*query_.get());
}

// Objects

std::int32_t AttributeExplorer::findObjectRow(const NwObj& object) const {
    const Table* table = objects_.get();
    if (!table)
        return -1;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table->lastUsedRow(); ++row) {
        table->getCell(1, row, cell);
        if (table->objectNamedBy(cell) == &object)
            return row;
    }
    return -1;
}

void AttributeExplorer::addObject(NwObj& object) {
    if (findObjectRow(object) >= 0)
        return;
    makeOwn(objects_, ownObjects);
    const std::string full = object.getPath().value_or("");
    // A unit moves on; other objects are named as seen from the explorer's frame.
    const std::string text =
        object.isKindOf(MatToken::Class()) ? full : RelativePath::fromLocation(this, &object, full);
    PathVar path;
    path.assignText(text.c_str());
    TransientObject cell;
    cell.setPathVar(&path, false);
    objects_->setCell(1, objects_->lastUsedRow() + 1, cell, false);
}

bool AttributeExplorer::handleMenuCommand(std::int32_t command) {
    if (command != showCommand)
        return Node::handleMenuCommand(command);
    setActive(true);
    return true;
}

bool AttributeExplorer::takeDrop(const std::vector<NwObj*>& dropped) {
    for (NwObj* object : dropped) {
        if (!object) {
            UiApplication::beep(UiSound::warning);
            return true;
        }
        if (!object->isKindOf(NwArc::Class()))
            addObject(*object);
    }
    UiApplication::beep();
    return true;
}

// The view

bool AttributeExplorer::isShown() const {
    return result_ && ListEditor::findForList(result_);
}

AttributeList* AttributeExplorer::newResultList(const AttributeList* prototype) {
    auto* list = new AttributeList(prototype, List::copyMode);
    list->setOwner(this);
    if (ListFormat* format = list->format())
        format->setDefaultWidth(9);
    list->setColumnWidth(0, 15);
    return list;
}

void AttributeExplorer::replaceResultList(AttributeList* list) {
    if (result_) {
        if (ListEditor* editor = ListEditor::findForList(result_))
            editor->close();
        result_->setOwner(nullptr);
        result_->releaseFrom(nullptr);
    }
    result_ = list;
    result_->setOwner(this);
}

NwObj* AttributeExplorer::startNode() const {
    if (!frame_ || frame_->isVoid() || isCurrentFrame(*frame_))
        return location();
    return frame_->resolveObject(location());
}

void AttributeExplorer::walk(NwObj& node, QueryVisitor& visitor) const {
    const auto test = [&](NwObj& object) {
        visitor.visit(object);
        if (!includeMUs_ || !object.isKindOf(Node::Class()))
            return;
        if (auto* carrier = dynamic_cast<MatCarrier*>(static_cast<Node&>(object).getCarrier()))
            carrier->visitHeldUnits([&](MatToken& unit) { visitor.visit(unit); });
    };
    test(node);
    node.forEachContained([&](NwObj* child) {
        if (recursive_ && child->isFrameOrFolder())
            walk(*child, visitor);
        else
            test(*child);
        return true;
    });
}

void AttributeExplorer::fillResultList(AttributeList* target) {
    if (AttributeList* list = target ? target : result_)
        fill(*list, showAttribute_);
}

void AttributeExplorer::fill(AttributeList& shown, std::uint8_t attributeRepresentation) {
    AttributeList* list = &shown;
    list->deleteAll();
    list->setOwnComment(comment_ ? comment_->c_str() : "");
    list->setDisplayFlags(
        static_cast<std::uint8_t>(showComment_ ? list->displayFlags() | List::showCommentFlag
                                               : list->displayFlags() & ~List::showCommentFlag));
    std::int32_t rows = 0;
    TransientObject cell;
    if (const Table* objects = objects_.get())
        for (std::int32_t row = 1; row <= objects->lastUsedRow(); ++row) {
            objects->getCell(1, row, cell);
            // Rows whose path names nothing are left out.
            if (cell.getKind() == TransientObject::kindPathVar && objects->objectNamedBy(cell))
                list->setCell(0, ++rows, cell, false);
        }
    NwObj* start = startNode();
    if (start && query_ && start->isFrameOrFolder()) {
        QueryVisitor visitor(*query_.get(), *this);
        if (visitor.usable()) {
            walking_ = true;
            walk(*start, visitor);
            walking_ = false;
        }
        PathVar link;
        for (ObjLink* found : visitor.collected()) {
            auto* object = static_cast<NwObj*>(found->getOLObject());
            if (!object)
                continue;
            link.assignObject(object);
            cell.setPathVar(&link, false);
            list->setCell(0, ++rows, cell, false);
        }
    }
    const Table* attributes = attributes_.get();
    const std::int32_t columns = attributes ? attributes->lastUsedRow() : 0;
    TransientObject heading;
    for (std::int32_t column = 1; column <= columns; ++column) {
        const std::string_view name = cellText(*attributes, 1, column, cell);
        if (name.empty())
            continue;
        const std::string_view alias = cellText(*attributes, 2, column, heading);
        const std::string header(attributeRepresentation == 1 && !alias.empty() ? alias : name);
        heading.setString(header.c_str());
        list->setCell(column, 0, heading, false);
        attributes->getCell(3, column, cell);
        const bool readOnly = isTrue(cell);
        if (ListFormat* format = list->format())
            format->setColumnPermission(column, readOnly ? 2 : 1);
    }
}

void AttributeExplorer::showResultList() {
    if (!result_)
        return;
    result_->setMode(mode_);
    result_->setRepresentations(showObject_, showAttribute_);
    ListEditor::open(*result_);
}

void AttributeExplorer::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active && !isShown()) {
        fillResultList();
        showResultList();
    } else if (!active) {
        if (ListEditor* editor = result_ ? ListEditor::findForList(result_) : nullptr)
            editor->close();
    }
    notifyObservers((classNumber << 16) + activeMember);
}

// Inheritance

void AttributeExplorer::handDownTo(AttributeExplorer& derived) const {
    const std::uint16_t theirs = derived.own_;
    if (!(theirs & ownMode))
        derived.mode_ = mode_;
    if (!(theirs & ownShowComment))
        derived.showComment_ = showComment_;
    if (!(theirs & ownComment))
        derived.comment_ = comment_;
    if (!(theirs & ownRecursive))
        derived.recursive_ = recursive_;
    if (!(theirs & ownIncludeMUs))
        derived.includeMUs_ = includeMUs_;
    if (!(theirs & ownShowObject))
        derived.showObject_ = showObject_;
    if (!(theirs & ownShowAttribute))
        derived.showAttribute_ = showAttribute_;
    if (!(theirs & ownFrame))
        derived.frame_ = frame_;
    derived.objects_.shareOrigin();
    derived.attributes_.shareOrigin();
    derived.query_.shareOrigin();
}

void AttributeExplorer::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (AttributeExplorer* derived = asExplorer(derivativeAt(i)))
            handDownTo(*derived);
    // The node's part, which goes on down through each derived explorer.
    Node::propagateToDerivatives();
}

void AttributeExplorer::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    const std::span<const TableColumn> none;
    objects_.copyMemberValuesFrom(source, fromSource, none);
    attributes_.copyMemberValuesFrom(source, fromSource, none);
    query_.copyMemberValuesFrom(source, fromSource, none);
    for (std::int32_t id :
         {objectTableMember, attributeTableMember, explorerTableMember, queryTableMember})
        list.removeById(members, id);
    Node::copyMemberValuesFrom(source, list, fromSource);
}

// File

bool AttributeExplorer::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("AttributeExplorer");
    writer.writeKeyword("isActive");
    writer.writeBool(active_);
    const auto writeSetting = [&](std::uint16_t flag, const char* keyword, int value) {
        if (!(own_ & flag))
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    writeSetting(ownMode, "mode", static_cast<int>(mode_));
    writeSetting(ownShowComment, "showComment", showComment_);
    if ((own_ & ownComment) && comment_) {
        writer.writeKeyword("comment");
        writer.writeString(comment_->c_str());
    }
    writeSetting(ownRecursive, "recursive", recursive_);
    writeSetting(ownIncludeMUs, "includeMUs", includeMUs_);
    writeSetting(ownShowObject, "showObject", showObject_);
    writeSetting(ownShowAttribute, "showAttribute", showAttribute_);
    if (own_ & ownFrame) {
        writer.writeKeyword("frame");
        PathVar::writeTo(frame_.get(), writer);
    }
    const std::pair<InheritableTable*, const char*> tables[] = {
        {&objects_, "buildingBlocks"}, {&attributes_, "attributes"}, {&query_, "query"}};
    for (const auto& [table, keyword] : tables) {
        if (!table->isOwn() || !table->get())
            continue;
        writer.writeKeyword(keyword);
        if (!table->get()->writeTo(writer))
            return false;
    }
    if (result_) {
        std::int32_t columns = result_->columnExtent() > 0 ? result_->columnExtent() - 1 : 0;
        ListFormat* format = result_->format();
        // Widths read for columns the list has not been filled with since are kept as well.
        if (const ListFormatVector* widths = format ? format->columnTable() : nullptr)
            for (std::int32_t i = 0; i < widths->count(); ++i)
                if (const FormatAttributes* entry = widths->at(i); entry->columnWidth() != 0)
                    columns = std::max(columns, entry->index());
        writer.writeKeyword("colWidths");
        writer.writeSpacedInt(columns + 1);
        for (std::int32_t column = 0; column <= columns; ++column) {
            const std::int16_t own = format ? format->getColumnWidth(column) : 0;
            writer.writeSpacedInt(own >= 1 ? own : (format ? format->defaultWidth() : 0));
        }
        const std::int16_t* rect = result_->dialogRect();
        if (rect[0] != List::unsetRect || rect[2] != List::unsetRect) {
            writer.writeKeyword("winRect");
            writer.writeIntQuad(rect[0], rect[1], rect[2], rect[3]);
        }
    }
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int AttributeExplorer::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        const std::string_view key = keyword;
        const auto readNumber = [&](Own flag) {
            reader.consumeKeyword();
            own_ |= flag;
            return reader.readInt();
        };
        if (key == "isActive") {
            reader.consumeKeyword();
            active_ = reader.readBool();
        } else if (key == "mode") {
            const int mode = readNumber(ownMode);
            mode_ = mode >= 1 && mode <= 3 ? static_cast<AttributeList::Mode>(mode)
                                           : AttributeList::Mode::edit;
        } else if (key == "showComment") {
            showComment_ = readNumber(ownShowComment) != 0;
        } else if (key == "recursive") {
            recursive_ = readNumber(ownRecursive) != 0;
        } else if (key == "includeMUs") {
            includeMUs_ = readNumber(ownIncludeMUs) != 0;
        } else if (key == "showObject") {
            showObject_ = static_cast<std::uint8_t>(readNumber(ownShowObject) & 3);
        } else if (key == "showAttribute") {
            showAttribute_ = static_cast<std::uint8_t>(readNumber(ownShowAttribute) & 1);
        } else if (key == "comment") {
            reader.consumeKeyword();
            setComment(reader.readString());
        } else if (key == "frame") {
            reader.consumeKeyword();
            frame_ = std::make_shared<PathVar>();
            frame_->readReference(reader);
            own_ |= ownFrame;
        } else if (key == "buildingBlocks" || key == "attributes" || key == "query") {
            reader.consumeKeyword();
            InheritableTable& table = key == "buildingBlocks" ? objects_
                                      : key == "attributes"   ? attributes_
                                                              : query_;
            const OwnTable flag = key == "buildingBlocks" ? ownObjects
                                  : key == "attributes"   ? ownAttributes
                                                          : ownQuery;
            if (Table* read = Table::createFromStream(reader)) {
                ownTables_ |= flag;
                table.replace(read);
            }
        } else if (key == "attributes3D") {
            reader.consumeKeyword();
            if (Table* read = Table::createFromStream(reader))
                read->releaseFrom(nullptr);
        } else if (key == "colWidths") {
            reader.consumeKeyword();
            if (!result_)
                result_ = newResultList(nullptr);
            // A damaged count reads no further than the line.
            std::int32_t column = 0;
            reader.readCounted([&] {
                const int width = reader.readInt();
                if (width > 0)
                    result_->setColumnWidth(column, std::min<int>(width, widestColumn));
                ++column;
            });
        } else if (key == "winRect") {
            reader.consumeKeyword();
            int rect[4] = {};
            if (reader.readIntQuad(rect)) {
                if (!result_)
                    result_ = newResultList(nullptr);
                result_->setDialogRect(
                    static_cast<std::int16_t>(rect[0]), static_cast<std::int16_t>(rect[1]),
                    static_cast<std::int16_t>(rect[2]), static_cast<std::int16_t>(rect[3]));
            }
        } else if (key == "explorer") {
            reader.consumeKeyword();
            if (AttributeList* read = AttributeList::createFromStream(reader))
                replaceResultList(read);
        } else {
            return false;
        }
        return true;
    });
}

void AttributeExplorer::relocate() {
    Node::relocate();
    if ((own_ & ownFrame) && frame_)
        frame_->relocate();
    if (result_)
        result_->relocate();
}

void AttributeExplorer::afterLoad(int phase) {
    if (result_)
        result_->afterLoad(phase);
    Node::afterLoad(phase);
    objects_.afterLoad(phase);
    attributes_.afterLoad(phase);
    query_.afterLoad(phase);
    if (phase == 0) {
        if (!result_)
            result_ = newResultList(nullptr);
        if (query_.isOwn() && query_ && QueryTableLayout::isOld(*query_.get()))
            QueryTableLayout::convert(*query_.get());
        // A class read without a table of its own starts one; a derived explorer receives its
        // origin's when the loader hands the settings down.
        if (!origin())
            for (auto [table, which] :
                 {std::pair{&objects_, ownObjects}, std::pair{&attributes_, ownAttributes},
                  std::pair{&query_, ownQuery}})
                if (!table->get())
                    makeOwn(*table, which);
        if (!origin())
            own_ = ownAllSettings;
        if (!frame_ && !origin()) {
            frame_ = std::make_shared<PathVar>();
            frame_->assignText("current");
        }
        return;
    }
    result_->setOwner(this);
    if (active_ && !isShown()) {
        fillResultList();
        showResultList();
    }
}
