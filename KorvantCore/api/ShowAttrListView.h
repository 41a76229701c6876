// The record behind an object's attribute list window: the window's list control, a link to
// the listed object, and the rows the core put into the list. Each row of the list control
// carries the address of its row record as item data (Qt::UserRole); a user-defined
// attribute's member record is made by the fill and owned here until the next fill.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberRow.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class ObjLink;
class QTreeWidget;
class QTreeWidgetItem;

// Which rows an attribute list shows: in the low byte of `categories` bit 0 the built-in and
// bit 1 the user-defined members, in the high byte one bit per member category; in `flags`
// bit 0 the attributes and bit 1 the methods.
struct ShowAttrListFilter {
    static constexpr std::uint16_t builtIn = 1;
    static constexpr std::uint16_t userDefined = 2;
    static constexpr std::uint8_t attributes = 1;
    static constexpr std::uint8_t methods = 2;

    std::uint16_t categories = 0xFFFF;
    std::uint8_t flags = attributes | methods;
};

class KORVANT_CORE_API ShowAttrListView {
public:
    // Columns of the list control.
    enum Column : int {
        nameColumn = 0,
        valueColumn = 1,
        inheritanceColumn = 2,
        typeColumn = 5,
        columnCount = 7,
    };
    static constexpr std::uint32_t inheritedText = 9276;
    static constexpr std::uint32_t ownText = 9277;
    // The longest value text a row shows.
    static constexpr std::size_t valueTextLimit = 1023;

    struct Row {
        const MemberRow* member;
        // 1: edited in place; -1: a user-defined list or method, which opens its own editor;
        // 0: not edited.
        int level;
    };

    // Holds one use of the link.
    ShowAttrListView(QTreeWidget* list, ObjLink* object);
    ShowAttrListView(const ShowAttrListView&) = delete;
    ShowAttrListView& operator=(const ShowAttrListView&) = delete;
    ~ShowAttrListView();

    QTreeWidget* list() const { return list_; }
    ObjLink* object() const { return object_; }
    // The value kind of the method language that a member of the data type takes.
    static std::uint8_t valueKind(std::uint8_t dataType);
    // Whether a member of the data type has a value kind of its own (every type but void,
    // lists to list ranges and time-or-datetime).
    static bool hasOwnValueKind(std::uint8_t dataType);

    // Empties the list and fills it with the object's members that the filter lets through:
    // built-in ones, then an icon's user-defined attributes, sorted by name; each with its
    // value (a method with its signature; "*" for a value that cannot be read), its
    // inheritance marker and its type.
    void fill(const ShowAttrListFilter& filter);
    // The record of a row of the list control; null for a row that has none.
    const Row* row(int index) const;
    // The row's value and inheritance marker read anew from the object.
    void showValue(int index);
    // Member records the last fill made.
    std::size_t ownedCount() const { return ownedRows_.size(); }

private:
    void show(QTreeWidgetItem& item, const Row& record);

    QTreeWidget* list_;
    ObjLink* object_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<std::unique_ptr<MemberRow>> ownedRows_;
    std::deque<std::string> ownedTexts_;
};
