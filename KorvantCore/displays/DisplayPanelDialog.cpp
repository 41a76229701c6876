#include "KorvantCore/displays/DisplayPanelDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/DashboardDialogView.h"
#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/displays/DashboardElementRows.h"
#include "KorvantCore/displays/DashboardWindows.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace DashboardElementRows;
using View = DashboardDialogView;

// The order in which the element dialog offers the types.
constexpr int typeOrder[] = {DashboardElement::textType, DashboardElement::barType,
                             DashboardElement::ledType, DashboardElement::staticType};

NwIcon* originIconOf(const NwIcon& icon) {
    NwObj* origin = icon.origin();
    return origin && origin->isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(origin) : nullptr;
}

// The list's index (from 1) of the stored value, and back; unknown names keep the default.
int indexOfName(std::span<const char* const> names, const std::string& name, int fallback) {
    const int value = valueOf(names, name);
    return value >= 0 ? value + 1 : fallback;
}

const char* nameOfIndex(std::span<const char* const> names, int index) {
    const char* name = nameOf(names, index - 1);
    return name ? name : names[0];
}

std::vector<std::string> choices(std::span<const char* const> names) {
    return {names.begin(), names.end()};
}

std::string integerText(const List& table, std::int32_t column, std::int32_t row) {
    const std::optional<std::int32_t> value = integerCell(table, column, row);
    return value ? std::to_string(*value) : std::string();
}

} // namespace

List* DisplayPanelDialog::tableOf(const View& dialog) {
    const ObjLink* link = dialog.getTableLink();
    OLObject* table = link ? link->getOLObject() : nullptr;
    return table && table->isKindOf(List::Class()) ? static_cast<List*>(table) : nullptr;
}

bool DisplayPanelDialog::canEdit(const NwObj* object) {
    return object && object->isKindOf(NwIcon::Class()) && !object->isKindOf(MatToken::Class()) &&
           !object->isKindOf(NwArc::Class());
}

void DisplayPanelDialog::open(NwIcon& icon) {
    DashboardWindows* windows = DashboardWindows::installed();
    if (!windows)
        return;
    if (View* shown = windows->find(icon)) {
        shown->bringToTop();
        return;
    }
    auto* table = new Table(nullptr, List::copyMode);
    View* dialog = windows->create(icon, *table);
    if (!dialog) {
        delete table;
        return;
    }
    const std::string name = icon.getPath().value_or("") +
                             (modelLanguage == memberGerman ? ".Anzeigetafel" : ".DisplayPanel");
    table->setName(name.c_str());
    dialog->setTitle(name + (modelLanguage == memberGerman ? ".Elemente" : ".Elements"));
    fill(*dialog, icon);
    dialog->bringToTop();
}

void DisplayPanelDialog::onAction(View& dialog, NwIcon& icon, int action) {
    if (!tableOf(dialog))
        return;
    switch (action) {
    case View::actionSave:
        savePanelFile(dialog);
        break;
    case View::actionLoad:
        loadPanelFile(dialog);
        break;
    case View::actionOpenTable:
        openTable(dialog);
        break;
    case View::actionMoved:
    case View::actionCancel:
        moveLive(dialog, icon, action == View::actionCancel);
        break;
    case View::actionEdit:
        editElementRow(dialog, dialog.getSelectedGridRow());
        break;
    case View::actionNew:
        editElementRow(dialog, 0);
        break;
    case View::actionInheritElements:
        setTableEditMode(dialog);
        updateElementButtons(dialog);
        break;
    case View::actionDelete:
        if (const int row = dialog.getSelectedGridRow(); row > 0) {
            tableOf(dialog)->removeRow(row);
            refreshElementList(dialog);
        }
        break;
    case View::actionClosed:
        discardTable(dialog);
        break;
    case View::actionFill:
        fill(dialog, icon);
        break;
    case View::actionApply:
        apply(dialog, icon);
        break;
    default:
        break;
    }
}

void DisplayPanelDialog::discardTable(View& dialog) {
    delete tableOf(dialog);
    dialog.forgetTable();
}

void DisplayPanelDialog::moveLive(View& dialog, NwIcon& icon, bool saved) {
    DisplayPanel& panel = icon.ensureDisplayPanel();
    // The panel is erased where it stood.
    DisplayPanel::redrawPanels(icon);
    const View::PosAndSize values = saved ? dialog.savedPosAndSize() : dialog.getPosAndSize();
    panel.setPosition(values.x, values.y);
    panel.setSize(values.width, values.height);
    icon.propagateToDerivatives();
    DisplayPanel::redrawPanels(icon);
}

void DisplayPanelDialog::fill(View& dialog, NwIcon& icon) {
    const DisplayPanel& panel = icon.ensureDisplayPanel();
    const std::uint8_t flags = panel.flags();
    dialog.setActiveBox(panel.isActive(), (flags & DisplayPanel::activeLocal) != 0);
    dialog.setPosAndSize({panel.x(), panel.y(), panel.width(), panel.height()});
    dialog.setOwn(View::position, (flags & DisplayPanel::positionLocal) != 0);
    dialog.setOwn(View::size, (flags & DisplayPanel::sizeLocal) != 0);
    dialog.setColor(View::frameColorButton, panel.frameColor());
    dialog.setOwn(View::frameColor, (flags & DisplayPanel::frameColorLocal) != 0);
    dialog.setColor(View::bgColorButton, panel.bgColor());
    dialog.setOwn(View::bgColor, (flags & DisplayPanel::bgColorLocal) != 0);
    dialog.setOwn(View::elements, (flags & DisplayPanel::elementsLocal) != 0);
    panel.getElements(*tableOf(dialog));
    refreshElementList(dialog);
}

void DisplayPanelDialog::apply(View& dialog, NwIcon& icon) {
    DisplayPanel& panel = icon.ensureDisplayPanel();
    NwIcon* origin = originIconOf(icon);
    DisplayPanel::redrawPanels(icon);
    if (dialog.activeBox() != panel.isActive())
        panel.setActive(dialog.activeBox(), icon);
    const auto own = [&](bool ownInDialog) { return !origin || ownInDialog; };
    panel.setFlag(DisplayPanel::activeLocal, own(dialog.activeOwn()));
    panel.setFlag(DisplayPanel::positionLocal, own(dialog.isOwn(View::position)));
    panel.setFlag(DisplayPanel::sizeLocal, own(dialog.isOwn(View::size)));
    panel.setFlag(DisplayPanel::frameColorLocal, own(dialog.isOwn(View::frameColor)));
    panel.setFlag(DisplayPanel::bgColorLocal, own(dialog.isOwn(View::bgColor)));
    const View::PosAndSize values = dialog.getPosAndSize();
    panel.setPosition(values.x, values.y);
    panel.setSize(values.width, values.height);
    panel.setFrameColor(dialog.color(View::frameColorButton));
    panel.setBgColor(dialog.color(View::bgColorButton));
    if (own(dialog.isOwn(View::elements)))
        panel.setElementsFromDialog(*tableOf(dialog), icon);
    else if (panel.flags() & DisplayPanel::elementsLocal)
        panel.clearElements();
    // What is inherited comes back from the origin at once.
    if (origin)
        panel.takeOver(origin->ensureDisplayPanel(), &icon);
    icon.propagateToDerivatives();
    DisplayPanel::redrawPanels(icon);
}

void DisplayPanelDialog::refreshElementList(View& dialog) {
    const List& table = *tableOf(dialog);
    std::vector<View::ElementRow> rows;
    const std::int32_t count = table.lastUsedRow();
    for (std::int32_t row = 1; row <= count; ++row)
        rows.push_back({stringCell(table, valueColumn, row).value_or(""),
                        integerText(table, xColumn, row), integerText(table, yColumn, row),
                        stringCell(table, typeColumn, row).value_or("")});
    dialog.showElementRows(rows);
    updateElementButtons(dialog);
}

void DisplayPanelDialog::updateElementButtons(View& dialog) {
    const std::int32_t count = tableOf(dialog)->lastUsedRow();
    dialog.enableDisableButtons(count <= 0                          ? emptyListButtons
                                : count < DisplayPanel::maxElements ? listButtons
                                                                    : fullListButtons);
}

void DisplayPanelDialog::setTableEditMode(View& dialog) {
    tableOf(dialog)->setEditMode(dialog.isOwn(View::elements) ? List::editableEditMode
                                                              : List::readOnlyEditMode);
}

void DisplayPanelDialog::openTable(View& dialog) {
    List& table = *tableOf(dialog);
    if (!ListEditor::findForList(&table)) {
        setTableEditMode(dialog);
        table.setChangeCallback(&DisplayPanelDialog::tableEdited, nullptr);
    }
    ListEditor::open(table);
}

void DisplayPanelDialog::tableEdited(List& table, void*) {
    DashboardWindows* windows = DashboardWindows::installed();
    if (View* dialog = windows ? windows->findForTable(table) : nullptr)
        refreshElementList(*dialog);
}

void DisplayPanelDialog::editElementRow(View& dialog, std::int32_t row) {
    List& table = *tableOf(dialog);
    View::ElementSettings element;
    for (const int type : typeOrder)
        element.typeChoices.emplace_back(DashboardElement::typeName(type), type);
    element.alignChoices = choices(alignNames);
    element.directionChoices = choices(directionNames);
    element.staticLabel = DashboardElement::typeName(DashboardElement::staticType);
    if (row > 0) {
        if (auto type = stringCell(table, typeColumn, row)) {
            if (const int kind = DashboardElement::typeOfName(*type); kind != 0)
                element.type = kind;
            if (element.type == DashboardElement::ledType)
                element.width = 6;
        }
        element.value = stringCell(table, valueColumn, row).value_or(element.value);
        element.x = integerCell(table, xColumn, row).value_or(element.x);
        element.y = integerCell(table, yColumn, row).value_or(element.y);
        if (auto color = integerCell(table, colorColumn, row))
            element.color = static_cast<std::uint32_t>(*color);
        element.transparent = booleanCell(table, transparentColumn, row).value_or(false);
        if (auto align = stringCell(table, alignColumn, row))
            element.align = indexOfName(alignNames, *align, element.align);
        if (auto places = integerCell(table, placesColumn, row))
            element.places = *places < 0 ? DashboardElementData::placesAsNeeded : *places;
        element.percent = booleanCell(table, percentColumn, row).value_or(false);
        element.width = integerCell(table, widthColumn, row).value_or(element.width);
        element.length = integerCell(table, lengthColumn, row).value_or(element.length);
        if (auto direction = stringCell(table, directionColumn, row))
            element.direction = indexOfName(directionNames, *direction, element.direction);
        element.maximum = numberCell(table, maxValueColumn, row).value_or(element.maximum);
    }
    if (!dialog.editElement(element))
        return;
    if (row > 0) {
        for (std::int32_t column = alignColumn; column <= placesColumn; ++column)
            table.clearCell(column, row, false);
    } else {
        row = std::max(table.lastUsedRow(), 0) + 1;
    }
    const int type = element.type;
    setInteger(table, xColumn, row, element.x);
    setInteger(table, yColumn, row, element.y);
    setInteger(table, colorColumn, row, static_cast<std::int32_t>(element.color));
    setString(table, typeColumn, row, DashboardElement::typeName(type));
    setString(table, valueColumn, row, element.value.c_str());
    if (type == DashboardElement::barType) {
        setString(table, directionColumn, row, nameOfIndex(directionNames, element.direction));
        setInteger(table, lengthColumn, row, element.length);
        setReal(table, maxValueColumn, row, element.maximum);
    }
    if (type == DashboardElement::staticType || type == DashboardElement::textType)
        setString(table, alignColumn, row, nameOfIndex(alignNames, element.align));
    if (type != DashboardElement::ledType)
        setBoolean(table, transparentColumn, row, element.transparent);
    if (type == DashboardElement::textType) {
        setBoolean(table, percentColumn, row, element.percent);
        setInteger(table, placesColumn, row,
                   element.places < DashboardElementData::placesAsNeeded ? element.places : -1);
    }
    if (type == DashboardElement::barType || type == DashboardElement::ledType)
        setInteger(table, widthColumn, row, element.width);
    dialog.setOwn(View::elements, true);
    refreshElementList(dialog);
}

void DisplayPanelDialog::savePanelFile(View& dialog) {
    FileTypeDialog chooser(FileTypeDialog::Mode::save, panelFilesFilter);
    if (chooser.doModal())
        writePanelFile(dialog, chooser.path());
}

void DisplayPanelDialog::loadPanelFile(View& dialog) {
    FileTypeDialog chooser(FileTypeDialog::Mode::open, panelFilesFilter);
    if (chooser.doModal())
        readPanelFile(dialog, chooser.path());
}

bool DisplayPanelDialog::writePanelFile(const View& dialog, const std::filesystem::path& path) {
    FileReplacement file(path);
    ObjFileWriter writer("Tolvane");
    if (!writer.open(file.temporary(), "")) {
        ResMessage::loadUtf8(cannotCreateMessage).showErrorUtf8();
        return false;
    }
    // A colour on automatic is saved as none.
    const auto colorText = [&](View::ColorButton button) {
        const std::uint32_t color = dialog.color(button);
        return color == DisplayPanel::transparentColor ? -1 : static_cast<int>(color);
    };
    const View::PosAndSize values = dialog.getPosAndSize();
    writer.beginBlock("DisplayPanel");
    writer.writeKeyword("Active");
    writer.writeBool(dialog.activeBox());
    writer.writeKeyword("Pos");
    writer.writeSpacedInt(values.x);
    writer.writeSpacedInt(values.y);
    writer.writeKeyword("Size");
    writer.writeSpacedInt(values.width);
    writer.writeSpacedInt(values.height);
    writer.writeKeyword("FrameColor");
    writer.writeSpacedInt(colorText(View::frameColorButton));
    writer.writeKeyword("BgColor");
    writer.writeSpacedInt(colorText(View::bgColorButton));
    writer.beginBlock("Elements");
    bool written = true;
    if (List* table = tableOf(dialog)) {
        // The table writes its cells, not a reference to them.
        List::nextSavePass();
        writer.beginBlock(table->classKeyword());
        written = table->writeListFileBody(writer);
        writer.endBlock();
    }
    writer.endBlock();
    writer.endBlock();
    writer.writeKeyword("");
    const bool closed = writer.close();
    if (!written || !closed || !file.commit()) {
        ResMessage::loadUtf8(cannotCreateMessage).showErrorUtf8();
        return false;
    }
    return true;
}

bool DisplayPanelDialog::readPanelFile(View& dialog, const std::filesystem::path& path) {
    const std::string name = path.string();
    ObjFileReader reader("Tolvane");
    errno = 0;
    const int status = FileDataSource::open(reader.stream(), path);
    if (status != CompressedStream::opened || reader.start() != 0) {
        const std::string reason = errno ? std::strerror(errno) : "no keyword text";
        reader.close();
        ResMessage::loadUtf8With2(cannotOpenMessage, MsgArg::fromString(name.c_str()),
                                  MsgArg::fromString(reason.c_str()))
            .showErrorUtf8();
        return false;
    }
    if (std::string_view(reader.peekKeyword()) != "DisplayPanel") {
        reader.close();
        ResMessage::loadUtf8With1(noPanelMessage, MsgArg::fromString(name.c_str())).showErrorUtf8();
        return false;
    }
    reader.consumeKeyword();
    const auto colorOf = [](int value) {
        return value == -1 ? DisplayPanel::transparentColor : static_cast<std::uint32_t>(value);
    };
    View::PosAndSize values = dialog.getPosAndSize();
    reader.readBlockKeywords([&](std::string_view key) {
        if (key == "Active") {
            reader.consumeKeyword();
            dialog.setActiveBox(reader.readBool(), true);
        } else if (key == "Pos") {
            reader.consumeKeyword();
            values.x = static_cast<std::int16_t>(std::clamp(reader.readInt(), -32768, 32767));
            values.y = static_cast<std::int16_t>(std::clamp(reader.readInt(), -32768, 32767));
        } else if (key == "Size") {
            reader.consumeKeyword();
            values.width = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 255));
            values.height = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 255));
            dialog.setOwn(View::position, true);
            dialog.setOwn(View::size, true);
            dialog.setPosAndSize(values);
        } else if (key == "FrameColor" || key == "BgColor") {
            const bool frame = key == "FrameColor";
            reader.consumeKeyword();
            dialog.setColor(frame ? View::frameColorButton : View::bgColorButton,
                            colorOf(reader.readInt()));
            dialog.setOwn(frame ? View::frameColor : View::bgColor, true);
        } else if (key == "Elements") {
            reader.consumeKeyword();
            readElementTable(dialog, reader);
        } else {
            return false;
        }
        return true;
    });
    reader.close();
    return true;
}

void DisplayPanelDialog::readElementTable(View& dialog, ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view key) {
        ListFactory::Creator create = ListFactory::find(std::string(key).c_str());
        std::unique_ptr<TolvaneObject> read(create ? create(nullptr) : nullptr);
        List* table = tableOf(dialog);
        if (!read || !read->isKindOf(Table::Class()) || !table)
            return false;
        reader.consumeKeyword();
        // The table's references are its own.
        ObjFileReader::savedObjects().release();
        read->readFrom(reader);
        ObjFileReader::savedObjects().release();
        auto& list = static_cast<List&>(*read);
        list.relocate();
        list.afterLoad(1);
        table->copyFrom(list, false);
        dialog.setOwn(View::elements, true);
        refreshElementList(dialog);
        return true;
    });
}
