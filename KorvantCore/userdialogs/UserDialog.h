// The smaller of the two user-defined dialogs: a flat list of elements (static texts, inputs,
// buttons, drop-down lists) at columns and rows, the standard buttons, and callback methods for
// opening, applying and cancelling; each element may name a callback of its own. Its settings
// are own or its origin's; its elements pass from a class dialog to the dialogs derived from it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/userdialogs/DialogElement.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ElementDialogView;
struct MemberAccess;

class KORVANT_CORE_API UserDialog : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static std::int32_t classNumber;
    static const ClassFactory::Registration factory;

    enum Own : std::uint32_t {
        ownX = 0x1,
        ownY = 0x2,
        ownWidth = 0x4,
        ownHeight = 0x8,
        ownOpenCallback = 0x10,
        ownApplyCallback = 0x20,
        ownCancelCallback = 0x40,
        ownShowStandardButtons = 0x80,
        ownBehavior = 0x100,
        ownAll = 0x1FF,
    };
    enum Behavior : std::int32_t { opensDefinition = 1, opensUserDialog = 2 };
    enum Callback { onOpen, onApply, onCancel };
    static constexpr std::int32_t iconNameId = 449;
    static constexpr std::uint32_t callbackMethodText = 8124;
    // Ids 1 to 10 belong to the standard buttons; an input's label has its edit's id + 1000.
    static constexpr std::uint16_t firstControlId = 11;
    static constexpr std::uint16_t lastControlId = 1009;
    static constexpr std::int32_t menuOpen = 34386;

    using Elements = std::vector<std::unique_ptr<DialogElement>>;

    UserDialog(UserDialog* templateObject, int mode);
    ~UserDialog() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint32_t flags() const { return flags_; }
    bool owns(Own bit) const { return (flags_ & bit) != 0; }
    std::int16_t dialogX() const { return dialogX_; }
    std::int16_t dialogY() const { return dialogY_; }
    std::int16_t dialogWidth() const { return dialogWidth_; }
    std::int16_t dialogHeight() const { return dialogHeight_; }
    bool showsStandardButtons() const { return showStandardButtons_ == 1; }
    std::int32_t behavior() const { return behavior_; }
    const PathVar& callback(Callback which) const { return callbacks_[which]; }

    Elements& elements() { return elements_; }
    const Elements& elements() const { return elements_; }
    // The first element of the name, compared regardless of case, or null.
    DialogElement* findElement(std::string_view name);
    // A new own element at the end.
    DialogElement& appendElement();
    // Closes an open window, then deletes an own element with the elements derived from it; an
    // inherited one stays.
    bool eraseElement(std::size_t index);

    // The definition dialog's settings: the position, the standard buttons and the callbacks'
    // paths, with the own bits.
    struct DefinitionSettings {
        std::uint32_t own = 0;
        std::int32_t x = 300;
        std::int32_t y = 300;
        bool showStandardButtons = true;
        std::string callbacks[3];
    };
    DefinitionSettings definitionSettings() const;
    // The own settings are taken, the others follow the origin again; then the derived dialogs
    // follow.
    void applyDefinitionSettings(const DefinitionSettings& settings);

    // What the element dialog sets on an own element.
    struct ElementEdit {
        std::string name;
        std::int32_t kind = DialogElement::staticText;
        std::string text;
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::string callback;
    };
    // Takes the edit and passes it on to the derived dialogs; false, with message 8322 and no
    // change, for a new name that is empty or taken here or in a derived dialog, and for an
    // inherited element.
    bool editElement(DialogElement& element, const ElementEdit& edit);
    // Whether an element here or in a dialog derived from this one has the name, in any case.
    bool elementNameTaken(const std::string& name) const;
    // The element's position, or the number of elements when it is not this dialog's.
    std::size_t indexOf(const DialogElement& element) const;
    // By row, then by column, as the editor lists them and the next window orders its
    // controls; nothing while the window is open.
    void sortElementsByPosition();

    // The window: opened at (x, y), or at the dialog's position when either is negative, then
    // the open callback is queued; false when no window can open.
    bool mapAt(std::int32_t x = -1, std::int32_t y = -1);
    ElementDialogView* window() const { return window_.get(); }
    void closeWindow();
    // Every element takes its control's value, then the apply callback is queued.
    void apply();
    void cancel();
    // What the user does with the window or the definition dialog, by action name and index.
    void action(std::string_view name, std::int32_t index);

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    bool open() override;
    bool handleMenuCommand(std::int32_t command) override;

protected:
    void becomeIndependent() override;

private:
    UserDialog* originDialog() const;
    std::vector<UserDialog*> derivedDialogs() const;
    void takeSettingsFrom(const UserDialog& from, std::uint32_t marks);
    // Each derived dialog takes the settings it does not own and follows this one's elements.
    void passOn();
    // Named elements follow this one's element of the same name; the others become own.
    void bindByName(UserDialog& derived);
    // Each derived dialog's inherited elements follow theirs; missing ones are copied in.
    void synchronise();
    void removeElementsDerivedFrom(const DialogElement& gone);
    // Gives room back when at most half of it is used.
    static void shrinkWhenHalfUsed(Elements& elements);
    void checkReadElements();
    void convertReadSize(std::int64_t fileVersion);
    // Queues the callback method, with the argument when it declares parameters.
    void runCallback(const PathVar& path, const std::string* argument);
    void elementCallback(std::int32_t controlId);

    bool accessDialogMember(std::int32_t id, MemberAccess& request);
    bool elementMember(std::int32_t id, MemberAccess& request, DialogElement& element,
                       std::size_t index);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);

    // The element takes its control's value while the window is open.
    void takeValue(std::size_t index);

    Elements elements_;
    std::unique_ptr<ElementDialogView> window_;
    // Elements read with their origin's saved number, until the numbers are relocated.
    std::vector<std::pair<DialogElement*, std::uint32_t>> pendingOrigins_;
    // Elements whose origin a relocation found, still to be checked against the origin dialog.
    std::vector<std::pair<DialogElement*, const void*>> relocatedOrigins_;
    PathVar callbacks_[3];
    std::uint32_t flags_ = 0;
    std::int32_t behavior_ = opensDefinition;
    std::int64_t readVersion_ = 0;
    std::int16_t dialogX_ = 300;
    std::int16_t dialogY_ = 300;
    std::int16_t dialogWidth_ = 0;
    std::int16_t dialogHeight_ = 0;
    std::uint8_t showStandardButtons_ = 1;
};
