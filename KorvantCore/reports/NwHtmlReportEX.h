// A model object that describes a report of the model as text in the report description
// language. Its page is generated whenever it is shown, refreshed or saved, so it shows the
// model as it is then. Its style, content, window size and table-of-contents levels are each
// the report's own or shared with its origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>

class CssSetup;

class KORVANT_CORE_API NwHtmlReportEX : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::int32_t showCommand = 34391;
    static constexpr std::uint32_t cannotDisplayMessage = 8003;
    static constexpr std::uint32_t outOfRangeMessage = 8634;
    static constexpr std::int32_t defaultWindowWidth = 900;
    static constexpr std::int32_t defaultWindowHeight = 600;
    static constexpr std::uint8_t defaultTocLevels = 2;

    // Which settings are the report's own; a clear bit shares the origin's.
    enum OwnFlag : std::uint8_t {
        ownStyle = 0x1,
        ownContent = 0x2,
        ownWindowSize = 0x4,
        ownTocLevels = 0x8,
        ownEverything = 0xF,
    };

    // From a template its settings, shared: a derived report owns none, a new class all (as
    // copies), a duplicate the template's. Without template, for a file to fill (mode 3)
    // nothing; else all own, the default style and an empty content.
    NwHtmlReportEX(NwHtmlReportEX* templateObject, int mode);
    // Closes the report's window.
    ~NwHtmlReportEX() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownFlags() const { return own_; }
    bool owns(OwnFlag flag) const { return (own_ & flag) != 0; }
    // Empty while a report being read has none yet.
    const std::string& content() const;
    bool sharesContentOf(const NwHtmlReportEX& other) const {
        return content_ && content_ == other.content_;
    }
    // Null while a report being read has none yet.
    const CssSetup* style() const { return style_.get(); }
    std::int32_t windowWidth() const { return windowWidth_; }
    std::int32_t windowHeight() const { return windowHeight_; }
    std::uint8_t tocLevels() const { return tocLevels_; }
    bool isBeingTranslated() const { return translations_ != 0; }
    // Counted, so that an inner translation's end leaves an outer one in force.
    void beginTranslation() { ++translations_; }
    void endTranslation() { --translations_; }
    // The content to translate; an empty one or one without a final line feed gets one.
    const std::string& contentForTranslation();

    // Each makes the setting own and passes the settings on to derived reports. Carriage
    // returns never enter the content.
    void setContent(std::string_view text);
    void appendContent(std::string_view text);
    // The origin's content from now on, passed on to derived reports; nothing without origin.
    void followOriginContent();
    // Appended so that it reads literally in the description language.
    void appendPlainText(std::string_view text);
    // False, changing nothing, outside 1 to 4.
    bool setTocLevels(std::int32_t levels);
    void setWindowSize(std::int32_t width, std::int32_t height);
    // The window size as the user left it; it becomes own when it differs.
    void takeClosedWindowSize(std::int32_t width, std::int32_t height);

    // The label, else the path.
    std::string title() const;
    // Shows the report in its window; false when none can be shown.
    bool show();
    // Regenerates the page of the open window.
    void refresh();
    // Whether a window was open.
    bool close();
    // Writes a page without buttons and links to the file; 0 or an error code (HRESULT).
    std::uint32_t save(const std::u16string& path);
    // The default description of the model language, naming the drain class's path.
    static std::string defaultDescription(bool german, const std::string& drainClassPath);

    bool handleMenuCommand(std::int32_t command) override;
    std::optional<Pair> dialogPosition() const override { return dialogPosition_; }
    std::optional<Pair> dialogSize() const override { return dialogSize_; }
    void setDialogPosition(std::optional<Pair> position) override { dialogPosition_ = position; }
    void setDialogSize(std::optional<Pair> size) override { dialogSize_ = size; }

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Without origin the style, content and levels are own, a missing style the default and a
    // missing content empty.
    void afterLoad(int phase) override;
    // After a new model or loaded libraries (kind 2): an empty content gets the default
    // description.
    void notifyAttributeObservers(int kind) override;
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    NwHtmlReportEX* originReport() const;
    void passSettingsToDerivatives();
    void takeUnownedSettingsFrom(const NwHtmlReportEX& from);
    // The content as the report's own text: a new empty one when it was shared.
    std::string& ownedContent();
    bool accessReportMember(std::int32_t id, MemberAccess& request);
    // The failure code as the result's error: the member's name, ": " and the code's text.
    static void setComErrorValue(MemberAccess& request, const char* member, std::uint32_t code);
    // True, with the contains-itself error, while the report's page is being made.
    bool refuseWhileTranslated(MemberAccess& request) const;

    std::shared_ptr<CssSetup> style_;
    std::shared_ptr<std::string> content_;
    std::int32_t windowWidth_ = defaultWindowWidth;
    std::int32_t windowHeight_ = defaultWindowHeight;
    std::uint8_t tocLevels_ = defaultTocLevels;
    std::uint8_t own_ = 0;
    std::int32_t translations_ = 0;
    std::optional<Pair> dialogPosition_;
    std::optional<Pair> dialogSize_;
};
