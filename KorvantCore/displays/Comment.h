// A note placed in a frame: a short text of one or more lines, shown while the frame window
// shows comments, optionally in a box with a background colour, and a longer content behind it
// kept as plain text or as rich text (RTF). It is no icon: it keeps its own name and has no
// image. Each setting is the comment's own or follows its origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class KORVANT_CORE_API Comment : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    // "Comment must not be empty."
    static constexpr std::uint32_t emptyCommentMessage = 8337;
    static constexpr std::uint32_t defaultBackground = 0xDCFFDC;
    // The frame's view option that shows comments.
    static constexpr std::uint32_t commentsShownOption = 0x100;

    enum LocalFlag : std::uint8_t {
        localName = 1,
        localText = 2,
        localContent = 4,
        localFont = 8,
        localColor = 16,
        localBackground = 32,
        localTransparency = 64,
        allLocal = 127,
    };

    Comment(Comment* templateObject, int mode);
    ~Comment() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const char* getName() const override { return ident_ ? ident_->c_str() : ""; }
    bool hasOwnName() const override { return (localFlags_ & localName) != 0; }
    bool setName(const char* name, int mode) override;

    std::uint8_t localFlags() const { return localFlags_; }
    const std::u16string& text() const { return *abbreviation_; }
    // False, with nothing changed, for an empty text.
    bool setText(std::u16string_view text);
    const std::string& content() const { return *content_; }
    bool isRtf() const { return rtf_ != 0; }
    void setContent(std::string_view content);
    // The content converted to rich text or back; no change when it is already so.
    void setRtf(bool rtf);
    // The content without formatting.
    std::string plainContent() const;
    // The comment window shows the content; false when none could be opened.
    bool openCommentWindow();
    // The context menu's "Show the comment." opens the comment window; other commands are the
    // network object's.
    static constexpr std::int32_t showCommentCommand = 34423;
    void executeCommand(ObjCommand& command) override;
    std::uint8_t font() const { return font_; }
    std::uint32_t color() const { return color_; }
    std::uint32_t backgroundColor() const { return bgColor_; }
    bool isTransparent() const { return transparent_ != 0; }

    // What its dialog sets, each value with whether it becomes the comment's own; one that is
    // not follows the origin (a comment without origin owns every value).
    struct Settings {
        std::string name;
        bool ownName = true;
        std::u16string text;
        bool ownText = true;
        // Plain text; kept as RTF when `rtf` is set.
        std::string content;
        bool rtf = true;
        bool ownContent = true;
        std::uint8_t font = 0;
        bool ownFont = true;
        bool transparent = false;
        bool ownTransparent = true;
    };
    Settings settings() const;
    // 0, or the message of a setting refused (an empty shown text, which then stays as it was).
    std::uint32_t applySettings(const Settings& wanted);

    // The shown text: UTF-8 cut to the size with "…" where it does not fit; always ends with a
    // zero within the size.
    void printOn2(char* buffer, std::size_t size) const override;
    void printOn2(char16_t* buffer, std::size_t size) const override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

    std::optional<Pair> dialogPosition() const override;
    std::optional<Pair> dialogSize() const override;
    void setDialogPosition(std::optional<Pair> position) override;
    void setDialogSize(std::optional<Pair> size) override;

    // The box of the shown text at the comment's position, measured in its font.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // Only while the frame's window shows comments.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    void updateDisplay(const DrawRecord& record) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool showsComments() const;
    // The comment's area goes to its frame window's pending repaint.
    void redraw();
    void takeInheritedFrom(const Comment& origin);
    // An open comment window shows the new content.
    void showContentInWindow() const;

    static constexpr std::int16_t unset = -32000;
    std::int16_t dialogPosition_[2] = {unset, 0};
    std::int16_t dialogSize_[2] = {unset, 0};
    // Own with their local flags, else the origin's very texts.
    std::shared_ptr<const std::string> ident_;
    std::shared_ptr<const std::u16string> abbreviation_;
    std::shared_ptr<const std::string> content_;
    std::uint32_t color_ = 0;
    std::uint32_t bgColor_ = defaultBackground;
    std::uint8_t font_ = 0;
    std::uint8_t transparent_ = 0;
    std::uint8_t rtf_ = 1;
    std::uint8_t localFlags_ = 0;
};
