// A toolbar of the toolbox: a class of the class library whose buttons stand for classes, each
// tab of the toolbox showing one shown toolbar. Its name is the toolbar's title; a label, when
// there is one, is what its tab shows instead. A null button is a separator.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjLink;

class KORVANT_CORE_API NwToolbar : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr const char* defaultTitle = "Toolbar";
    static constexpr std::uint32_t replaceRefusedMessage = 8360;

    // Always a class. Fresh: "Toolbar", shown. Read: shown, the rest from the file. From a
    // template: its title, label, shown flag and buttons.
    NwToolbar(NwToolbar* templateObject, int mode);
    ~NwToolbar() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    const char* getName() const override { return title_.c_str(); }
    bool hasOwnName() const override { return true; }
    // A new name must be free in the folder.
    bool setName(const char* name, int mode) override;
    // The title and the label in the rename dialog; the title goes through setName as the user's.
    void rename() override;
    // Rename (117) is the toolbar's own, whatever is selected; the rest as every object.
    void executeCommand(ObjCommand& command) override;
    // What the tab shows: the label, else the title.
    const std::string& tabText() const { return label_.empty() ? title_ : label_; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    bool isShown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }

    std::int32_t buttonCount() const { return static_cast<std::int32_t>(buttons_.size()); }
    // The class of the button (from 0); null for a separator or a class that is gone.
    NwObj* buttonClass(std::int32_t index) const;
    bool isSeparator(std::int32_t index) const { return buttons_[index] == nullptr; }
    // A button for the object's class (an instance stands for the first class up its origins),
    // a separator for null. Positions 1 to the count insert before that button, 0 and beyond
    // append, -1 keeps the class library's order. Folders and toolbars get no button.
    bool addObject(NwObj* object, std::int32_t position);
    // Removes the first button of the object's class; its position from 1, 0 when none.
    std::int32_t delObject(NwObj* object);
    // The button or separator at the index (from 0) goes; false for an index out of range.
    bool removeButton(std::int32_t index);
    // The button at `from` takes the place of the one at `to` (both from 0), the buttons
    // between moving up by one; false for an index out of range.
    bool moveButton(std::int32_t from, std::int32_t to);
    // Buttons whose class is gone are dropped; separators stay.
    void dropLostButtons();

    // Only a toolbar takes a toolbar's place, and a toolbar only another's.
    bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error) override;

    // "NwToolbar {", the network object's keys, "AToolWin {" with the title, the label, a
    // hidden flag and the buttons, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The buttons read by number become links; one that names no object is found by its path.
    void relocate() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    // A button as read: the class's saved number, and its path in object files.
    struct ReadButton {
        std::uint32_t number = 0;
        std::string path;
        bool separator = false;
    };

    void readToolWindow(ObjFileReader& reader);
    bool accessToolbarMember(std::int32_t id, MemberAccess& request);
    std::size_t libraryOrderPosition(const NwObj& buttonClass) const;
    std::int32_t indexOf(const NwObj& buttonClass) const;

    std::string title_ = defaultTitle;
    std::string label_;
    std::vector<ObjLink*> buttons_;
    std::vector<ReadButton> readButtons_;
    bool shown_ = true;
};
