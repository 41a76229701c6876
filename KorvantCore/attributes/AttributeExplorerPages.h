// The pages of an attribute explorer's dialog as the explorer fills and reads them: on the data
// page the mode, the row and column representations, the comment and its box; the grids of the
// objects, attributes and query pages with their inherit boxes; on the query page the start
// node and the walk's two switches. An inherit box is checked while the setting is the origin's;
// a control with a change flag reports whether it shows a value of the explorer's own or the
// user changed it. The windows belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/AttributeList.h"

#include <cstdint>
#include <string>
#include <vector>

class List;

class KORVANT_CORE_API AttributeExplorerPages {
public:
    enum class Grid { objects, attributes, query };
    // The switches with a change flag.
    enum class Box { showComment, includeSubframes, includeMUs };
    enum class Choice { objectRepresentation, attributeRepresentation };
    // A grid's rows as typed, each its data cells' texts from column 1.
    using GridRows = std::vector<std::vector<std::string>>;

    virtual ~AttributeExplorerPages();

    virtual void showMode(AttributeList::Mode mode, bool inherited) = 0;
    virtual AttributeList::Mode chosenMode() const = 0;
    virtual bool modeInherited() const = 0;
    virtual void showBox(Box which, bool checked, bool own) = 0;
    virtual bool boxChecked(Box which) const = 0;
    virtual bool boxChanged(Box which) const = 0;
    // The positions of the choices are the representations' values.
    virtual void showChoice(Choice which, std::uint8_t position, bool own) = 0;
    virtual std::uint8_t chosenPosition(Choice which) const = 0;
    virtual bool choiceChanged(Choice which) const = 0;
    virtual void showComment(const std::string& text, bool inherited) = 0;
    virtual std::string typedComment() const = 0;
    virtual bool commentInherited() const = 0;

    // The table in the grid, which is editable exactly while its inherit box is clear.
    virtual void showTable(Grid which, const List& table, bool inherited) = 0;
    virtual bool tableInherited(Grid which) const = 0;
    virtual GridRows gridRows(Grid which) const = 0;

    virtual void showFrame(const std::string& path, bool own) = 0;
    virtual std::string typedFrame() const = 0;
    virtual bool frameChanged() const = 0;

    // The attribute viewer: the kind of attributes it lists (0 built-in members, 1 user-defined
    // attributes), the object whose attributes it lists, the available and the chosen names.
    virtual void showViewerKind(std::uint8_t kind) = 0;
    virtual std::uint8_t viewerKind() const = 0;
    virtual void showViewerObject(const std::string& path) = 0;
    virtual std::string viewerObject() const = 0;
    virtual void showAvailable(const std::vector<std::string>& names) = 0;
    virtual void showChosen(const std::vector<std::string>& names) = 0;
    virtual std::vector<std::string> chosen() const = 0;
    // The attributes grid gets the rows; its inherit box is cleared and the grid editable.
    virtual void showAttributeRows(const GridRows& rows) = 0;

    // The file to export to or import from; empty when the user cancelled.
    virtual std::u16string chooseFile(bool forExport) = 0;
    // The code page chosen with the export file.
    virtual int chosenCodePage() const = 0;
};
