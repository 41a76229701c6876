/*
 * Implements a text note in the object tree that can inherit each of its values from an origin
 * comment. A bit per value in localFlags_ marks it as the comment's own; script assignments, the
 * dialog and the file reader set it along with the value, and writeTo stores only values that have
 * it. setText, setContent, setRtf and applySettings end in propagateToDerivatives, which lets
 * derived comments refresh what they do not own through takeInheritedFrom. rtf_ tells whether
 * content_ holds RTF or plain text. After readFrom, afterLoad must run to fetch the inherited
 * values from the origin.
 */
#include "KorvantCore/displays/Comment.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/CommentWindows.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/RtfText.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstring>

namespace CommentMember {
// Several rows may carry one id, as the English and German names of a member do. Both switches in
// accessOwnMember treat an id without a case as saveAsRichedit, so a new member needs a case in
// each.
enum Id : std::int32_t {
    text = 1,
    content,
    font,
    color,
    backgroundColor,
    transparent,
    saveAsRichedit,
    openComment,
    appendToContent
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(text, "Text", both, dtString).writable(),
    member(content, "Cont", english, dtString).writable(),
    member(content, "Inhalt", german, dtString).writable(),
    member(font, "Font", english, dtInteger).writable(),
    member(font, "Schrift", german, dtInteger).writable(),
    member(color, "Color", english, dtInteger).writable(),
    member(color, "Farbe", german, dtInteger).writable(),
    member(backgroundColor, "BackgroundColor", english, dtInteger).writable(),
    member(backgroundColor, "Hintergrundfarbe", german, dtInteger).writable(),
    member(transparent, "Transparent", both, dtBoolean).writable(),
    member(saveAsRichedit, "SaveAsRichedit", english, dtBoolean).writable(),
    member(saveAsRichedit, "SichereInRichedit", german, dtBoolean).writable(),
    member(openComment, "openComment", english, dtBoolean).method(),
    member(openComment, "öffneKommentar", german, dtBoolean).method(),
    member(appendToContent, "appendToContent", english, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(appendToContent, "hängeAnInhaltAn", german, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(text, "DisplayText", outdated, dtString).writable().help("Text"),
    member(text, "Anzeige", outdated, dtString).writable().help("Text"),
    endOfRows(Comment::members),
};
// clang-format on
} // namespace CommentMember

namespace CommentKeyword {
// Ids start at 1 because readFrom takes 0 from the table as "not a keyword of this class". An id
// without a case there is read as a single integer and dropped.
enum Id : std::int32_t {
    ident = 1,
    abbreviation,
    plaintext,
    rtftext,
    font,
    color,
    bgColor,
    isTransparent,
    saveAsRtf,
    text,
    textmarks,
    displaystyle,
    stylemask,
    tabsize,
    shiftwidth,
    identoffset,
    icnCoord
};

constinit const KeywordRow rows[] = {
    {ident, "ident"},
    {abbreviation, "abbreviation"},
    {plaintext, "plaintext"},
    {rtftext, "rtftext"},
    {font, "font"},
    {color, "color"},
    {bgColor, "bgColor"},
    {isTransparent, "is_transparent"},
    {saveAsRtf, "save_as_rtf"},
    {text, "text"},
    {textmarks, "textmarks"},
    {displaystyle, "displaystyle"},
    {stylemask, "stylemask"},
    {tabsize, "tabsize"},
    {shiftwidth, "shiftwidth"},
    {identoffset, "identoffset"},
    {icnCoord, "icn_coord"},
    {0, nullptr},
};
} // namespace CommentKeyword

constinit MemberTable Comment::members("Comment", CommentMember::rows, nonStationHiddenNames);
constinit KeywordTable Comment::keywords("Comment", CommentKeyword::rows);
std::int32_t Comment::classNumber = 0;

XQHRuntimeClass Comment::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "Comment",
                                              sizeof(Comment)};

// Creates a comment without a template; the mode alone decides whether the constructor fills in
// the defaults of a new comment.
const ClassFactory::Registration Comment::factory = {
    "Comment", "Comment", [](int mode) -> NwObj* { return new Comment(nullptr, mode); }};

namespace {

// The class's keyword, of which new comments take their names.
constexpr std::uint32_t commentKeyword = 446;
// Files up to this packed version keep the content as wide text.
constexpr int lastWideContentVersion = (14 << 16) + (255 << 8) + 254;

// One empty string serves all comments that have no content yet, so content_ can be dereferenced
// from construction on.
const std::shared_ptr<const std::string>& emptyText() {
    static const auto text = std::make_shared<const std::string>();
    return text;
}

// Texts are immutable once made: a change puts a new string in the pointer, so comments that share
// the old one are not altered behind their backs.
std::shared_ptr<const std::u16string> newText(std::u16string_view text) {
    return std::make_shared<const std::u16string>(text);
}

std::shared_ptr<const std::string> newContent(std::string_view text) {
    return std::make_shared<const std::string>(text);
}

} // namespace

Comment::Comment(Comment* templateObject, int mode) : NwObj(templateObject, mode) {
    // Set before any branch, so that the early return for modeCopy also leaves a content that is
    // not null.
    content_ = emptyText();
    if (!templateObject) {
        // A bare copy gets an empty text, no name and no own flags. In the other modes a comment
        // without a template owns all its values, as there is nothing to inherit from.
        abbreviation_ = newText(u"");
        if (mode == modeCopy)
            return;
        abbreviation_ = newText(u"Text");
        localFlags_ = allLocal;
        ident_ = std::make_shared<const std::string>(ClassKeywords::displayName(commentKeyword));
        return;
    }
    font_ = templateObject->font_;
    color_ = templateObject->color_;
    bgColor_ = templateObject->bgColor_;
    transparent_ = templateObject->transparent_;
    rtf_ = templateObject->rtf_;
    // A new class owns everything but the background colour, which keeps following the template. A
    // duplicate owns just what its template owns. In any other mode no flag is set here, so the
    // texts below are shared.
    if (mode == modeNewClass)
        localFlags_ = allLocal & ~localBackground;
    else if (mode == modeDuplicate)
        localFlags_ = templateObject->localFlags_ & allLocal;
    // Own texts are copies, the others the template's very texts.
    auto share = [&](std::uint8_t flag, auto& field, const auto& from) {
        using Text = typename std::decay_t<decltype(*from)>;
        // A template without a name hands on the null pointer, even when the name counts as own.
        field = (localFlags_ & flag) && from ? std::make_shared<const Text>(*from) : from;
    };
    share(localName, ident_, templateObject->ident_);
    share(localText, abbreviation_, templateObject->abbreviation_);
    share(localContent, content_, templateObject->content_);
}

Comment::~Comment() {
    // An open window refers to this comment, so it is closed before the object goes.
    if (CommentWindows* windows = CommentWindows::installed())
        windows->close(*this);
}

const XQHRuntimeClass* Comment::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Comment::cloneObject(int mode) {
    return new Comment(this, mode);
}

// Counts only own texts, since inherited ones are shared with the origin and would be counted
// twice. The display text has two bytes a unit and a two-byte end: an own "Text" adds 2 × 4 + 2 =
// 10.
std::size_t Comment::memUsage() const {
    return NwObj::memUsage() + (hasOwnName() && ident_ ? ident_->size() + 1 : 0) +
           ((localFlags_ & localText) ? 2 * abbreviation_->size() + 2 : 0) +
           ((localFlags_ & localContent) ? content_->capacity() : 0);
}

bool Comment::setName(const char* name, int mode) {
    if (!name)
        return false;
    // Mode 4 sets the name bare: no check, no notice to observers and nothing passed on to derived
    // comments.
    if (mode == 4) {
        ident_ = std::make_shared<const std::string>(name);
        localFlags_ |= localName;
        return true;
    }
    if (hasOwnName() && ident_ && *ident_ == name)
        return true;
    // The checks run only for a comment that has a place and a name that really differs. Taking
    // the inherited name as an own one passes without them, but still sets the flag below.
    if (NwObj* place = location(); place && getName() != std::string_view(name)) {
        if (!acceptsAsName(name, mode))
            return false;
        ZYQ_TableString wanted(name);
        if (!confirmNewAttributeName(wanted.getEntry(), mode == 1))
            return false;
    }
    const std::string oldName = getName();
    // The rename is announced while ident_ still holds the old name; the place and the observers
    // are told after the change.
    notifyRenamed(oldName.c_str(), name, mode);
    ident_ = std::make_shared<const std::string>(name);
    localFlags_ |= localName;
    if (NwObj* place = location())
        place->childRenamed();
    // The upper 16 bits hold NwObj's class number and the lower ones the number 1: class number 3
    // would give 196609.
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    return true;
}

// An empty text is refused and leaves everything as it was; callers turn the false into their own
// message. redraw is called once with the old text and once with the new.
bool Comment::setText(std::u16string_view text) {
    if (text.empty())
        return false;
    redraw();
    abbreviation_ = newText(text);
    localFlags_ |= localText;
    redraw();
    propagateToDerivatives();
    return true;
}

// Takes the content in the format the comment has now: rtf_ is not touched, so for an RTF comment
// the caller passes RTF. Empty content is allowed, unlike an empty text.
void Comment::setContent(std::string_view content) {
    content_ = newContent(content);
    localFlags_ |= localContent;
    showContentInWindow();
    propagateToDerivatives();
}

bool Comment::openCommentWindow() {
    // Without an installed window service the answer is false and nothing happens.
    CommentWindows* windows = CommentWindows::installed();
    return windows && windows->open(*this);
}

void Comment::executeCommand(ObjCommand& command) {
    if (command.kind == showCommentCommand)
        openCommentWindow();
    else
        NwObj::executeCommand(command);
}

void Comment::showContentInWindow() const {
    if (CommentWindows* windows = CommentWindows::installed())
        windows->contentChanged(*this);
}

void Comment::setRtf(bool rtf) {
    // Returning early matters for inheritance: asking for the format already in use does not turn
    // inherited content into own content.
    if (rtf == isRtf())
        return;
    // The content is converted along with the switch, so rtf_ and content_ keep matching. The
    // result is this comment's own, even when the source was inherited.
    content_ =
        newContent(rtf ? RtfText::fromPlainText(*content_) : RtfText::toPlainText(*content_));
    rtf_ = rtf ? 1 : 0;
    localFlags_ |= localContent;
    propagateToDerivatives();
}

std::string Comment::plainContent() const {
    return isRtf() ? RtfText::toPlainText(*content_) : *content_;
}

// Writes the display text as UTF-8, cut to the buffer's size and always ended with a zero, unless
// the size is 0, when nothing is written.
void Comment::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    const std::string text = BaseDLL::toUtf8String(*abbreviation_);
    if (text.size() < size) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return;
    }
    // The ellipsis and the zero end within the buffer.
    constexpr std::string_view ellipsis = "\u2026";
    // The ellipsis takes three bytes and the end one: a buffer of 10 keeps at most 6 bytes of
    // text, 6 + 3 + 1 = 10.
    std::size_t kept = size > ellipsis.size() ? size - ellipsis.size() - 1 : 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back to a byte that starts
    // one keeps a character from being cut in half.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    std::string shown = text.substr(0, kept);
    // Fails only for buffers of 1 to 3 bytes, which have no room for the ellipsis and the end;
    // they get an empty string.
    if (kept + ellipsis.size() < size)
        shown += ellipsis;
    std::memcpy(buffer, shown.c_str(), shown.size() + 1);
}

void Comment::printOn2(char16_t* buffer, std::size_t size) const {
    if (size == 0)
        return;
    const std::u16string& text = *abbreviation_;
    std::u16string shown = text;
    // Sizes count UTF-16 units here and the ellipsis is one of them: a buffer of 10 gets 8 units
    // of text, the ellipsis and the zero. A buffer of 1 gets just the zero.
    if (text.size() >= size)
        shown = size >= 2 ? text.substr(0, size - 2) + u'\u2026' : std::u16string();
    std::copy(shown.begin(), shown.end(), buffer);
    buffer[shown.size()] = 0;
}

// The dialog's settings

Comment::Settings Comment::settings() const {
    // The content goes out as plain text even for an RTF comment, and applySettings expects it
    // back that way. The colours are not among the settings.
    Settings current;
    current.name = getName();
    current.ownName = hasOwnName();
    current.text = *abbreviation_;
    current.ownText = (localFlags_ & localText) != 0;
    current.content = plainContent();
    current.rtf = isRtf();
    current.ownContent = (localFlags_ & localContent) != 0;
    current.font = font_;
    current.ownFont = (localFlags_ & localFont) != 0;
    current.transparent = isTransparent();
    current.ownTransparent = (localFlags_ & localTransparency) != 0;
    return current;
}

// Applies the dialog's choices value by value: an own value is stored, any other is taken back
// from the origin. Returns 0, or emptyCommentMessage when a blank text was refused; the other
// settings are applied even then.
std::uint32_t Comment::applySettings(const Settings& wanted) {
    const auto* from = dynamic_cast<const Comment*>(origin());
    // Sets or clears one flag and returns whether the value is own. Without an origin it is always
    // own, which is why the branches below may use from without a null check.
    auto mark = [&](std::uint8_t flag, bool own) {
        own = own || !from;
        localFlags_ = own ? localFlags_ | flag : localFlags_ & static_cast<std::uint8_t>(~flag);
        return own;
    };
    if (wanted.ownName || !from) {
        setName(wanted.name.c_str(), 1);
    } else if (hasOwnName()) {
        // Going back to the origin's name skips the checks of setName, but the rename is still
        // announced before ident_ changes and the place is told after it.
        localFlags_ &= static_cast<std::uint8_t>(~localName);
        const std::string oldName = getName();
        notifyRenamed(oldName.c_str(), from->getName(), 1);
        ident_ = from->ident_;
        if (NwObj* place = location())
            place->childRenamed();
    }
    redraw();
    if (mark(localContent, wanted.ownContent)) {
        rtf_ = wanted.rtf ? 1 : 0;
        // The wanted content is plain text, so for RTF it is built anew from that text.
        content_ = newContent(wanted.rtf ? RtfText::fromPlainText(wanted.content) : wanted.content);
    } else {
        rtf_ = from->rtf_;
        content_ = from->content_;
    }
    showContentInWindow();
    std::uint32_t refused = 0;
    if (wanted.ownText || !from) {
        // Blank means only spaces and control characters, or nothing at all. Then the former text
        // and its flag both stay.
        const bool blank = std::all_of(wanted.text.begin(), wanted.text.end(),
                                       [](char16_t c) { return c <= u' '; });
        if (blank) {
            refused = emptyCommentMessage;
        } else {
            abbreviation_ = newText(wanted.text);
            localFlags_ |= localText;
        }
    } else {
        localFlags_ &= static_cast<std::uint8_t>(~localText);
        abbreviation_ = from->abbreviation_;
    }
    font_ = mark(localFont, wanted.ownFont) ? wanted.font : from->font_;
    transparent_ = (mark(localTransparency, wanted.ownTransparent) ? wanted.transparent
                                                                   : from->transparent_ != 0)
                       ? 1
                       : 0;
    redraw();
    // Done once after all values are set, so derived comments take over the finished state.
    propagateToDerivatives();
    return refused;
}

// Members

std::unique_ptr<MemberList> Comment::memberTable() {
    return members.collectVisibleMembers(NwObj::memberTable());
}

int Comment::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwObj::memberKind(name); });
}

std::int32_t Comment::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

bool Comment::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

// The table gets two callables: one serves this class's members by id, the other passes the
// request on to NwObj.
bool Comment::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwObj::accessMember(request); });
}

bool Comment::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // The two methods are served first, before the request's mode is looked at, since they are
    // neither read nor assigned.
    if (id == CommentMember::openComment) {
        result.setBoolean(openCommentWindow());
        return true;
    }
    if (id == CommentMember::appendToContent) {
        const char* appended = request.arguments[0]->getString();
        // A null argument appends nothing, but the content still becomes the comment's own.
        content_ = newContent(*content_ + (appended ? appended : ""));
        localFlags_ |= localContent;
        result.setVoid();
        return true;
    }
    // Tells the reader of a member whether the value is own (1) or inherited (0). Format and
    // content share one flag, so both report the same ownership.
    auto answer = [&](std::uint8_t flag) { request.ownership = (localFlags_ & flag) ? 1 : 0; };
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case CommentMember::text:
            result.setStringW(abbreviation_->c_str());
            answer(localText);
            break;
        case CommentMember::content:
            result.setString(content_->c_str());
            answer(localContent);
            break;
        case CommentMember::font:
            // Scripts count fonts from 1 and font_ counts from 0: a stored 0 reads as 1. The
            // assignment below converts back through fontFromOneBased.
            result.setInteger(font_ + 1);
            answer(localFont);
            break;
        case CommentMember::color:
            // Scripts see the colour as a signed number: 0xFF000000 reads as -16777216, and
            // assigning that number gives the same bits again.
            result.setInteger(static_cast<std::int32_t>(color_));
            answer(localColor);
            break;
        case CommentMember::backgroundColor:
            result.setInteger(static_cast<std::int32_t>(bgColor_));
            answer(localBackground);
            break;
        case CommentMember::transparent:
            result.setBoolean(isTransparent());
            answer(localTransparency);
            break;
        default: // saveAsRichedit
            result.setBoolean(isRtf());
            answer(localContent);
            break;
        }
        return true;
    }
    const TransientObject& assigned = *request.assigned;
    switch (id) {
    case CommentMember::text: {
        const char* text = assigned.getString();
        // True only means that the member was handled; the refusal of a null or empty text travels
        // in the result as an error id.
        if (!text || !*text || !setText(BaseDLL::toUnicodeString(text)))
            result.setErrorId(emptyCommentMessage);
        return true;
    }
    case CommentMember::content: {
        const char* text = assigned.getString();
        setContent(text ? text : "");
        return true;
    }
    case CommentMember::font:
        redraw();
        localFlags_ |= localFont;
        font_ = DisplayStyle::fontFromOneBased(assigned.getInteger());
        break;
    case CommentMember::color:
        localFlags_ |= localColor;
        color_ = static_cast<std::uint32_t>(assigned.getInteger());
        break;
    case CommentMember::backgroundColor:
        localFlags_ |= localBackground;
        bgColor_ = static_cast<std::uint32_t>(assigned.getInteger());
        break;
    case CommentMember::transparent: {
        localFlags_ |= localTransparency;
        const std::uint8_t on = DisplayStyle::switchedOn(assigned) ? 1 : 0;
        // The flag is set even if the value stays the same, so assigning the inherited value
        // detaches it from the origin. The extra redraw before the change is needed only for a
        // real change.
        if (on != transparent_) {
            redraw();
            transparent_ = on;
        }
        break;
    }
    default: // saveAsRichedit
        // setRtf passes the change on by itself, so this case returns without the shared steps
        // after the switch.
        setRtf(DisplayStyle::switchedOn(assigned));
        return true;
    }
    redraw();
    propagateToDerivatives();
    return true;
}

// Inheritance

void Comment::takeInheritedFrom(const Comment& origin) {
    // Refreshes every value whose flag is not set and leaves own values alone. Both
    // propagateToDerivatives of the origin and afterLoad come through here.
    redraw();
    // An inherited rename is announced like a direct one, but only if the name differs, so
    // repeated refreshes do not send false rename notices.
    if (!hasOwnName() && origin.ident_ && getName() != std::string_view(*origin.ident_)) {
        const std::string oldName = getName();
        notifyRenamed(oldName.c_str(), origin.ident_->c_str(), 1);
        ident_ = origin.ident_;
        if (NwObj* place = location())
            place->childRenamed();
    }
    if (!(localFlags_ & localText))
        abbreviation_ = origin.abbreviation_;
    // The format comes with the content, because content_ can only be read rightly with the rtf_
    // that belongs to it.
    if (!(localFlags_ & localContent)) {
        content_ = origin.content_;
        rtf_ = origin.rtf_;
        showContentInWindow();
    }
    if (!(localFlags_ & localFont))
        font_ = origin.font_;
    if (!(localFlags_ & localColor))
        color_ = origin.color_;
    if (!(localFlags_ & localBackground))
        bgColor_ = origin.bgColor_;
    if (!(localFlags_ & localTransparency))
        transparent_ = origin.transparent_;
    redraw();
}

void Comment::propagateToDerivatives() {
    // Direct derivatives take the new values first and pass them on afterwards. In a chain A, B,
    // C, the comment B must hold A's value before C copies it from B.
    invalidate3DGraphic();
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<Comment*>(derivativeAt(i)))
            derived->takeInheritedFrom(*this);
    // Each derived comment passes it on.
    NwObj::propagateToDerivatives();
}

// Model file

bool Comment::writeTo(ObjFileWriter& writer) {
    // An inherited value is left out of the block, and its absence is what makes it inherited
    // again after loading. The keywords must match those that readFrom knows.
    writer.beginBlock("Comment");
    if (!NwObj::writeTo(writer))
        return false;
    if (localFlags_ & localName) {
        writer.writeKeyword("ident");
        writer.writeString(getName());
    }
    if (localFlags_ & localText) {
        writer.writeKeyword("abbreviation");
        writer.writeWideString(abbreviation_->c_str());
    }
    if (localFlags_ & localContent) {
        // The keyword carries the format, so rtf_ needs no entry of its own.
        writer.writeKeyword(isRtf() ? "rtftext" : "plaintext");
        writer.writeString(content_->c_str());
    }
    // The 64-bit parameter lets a colour with its top bit set be written as a positive number:
    // 0xFF000000 becomes 4278190080.
    auto integer = [&](std::uint8_t flag, const char* keyword, std::int64_t value) {
        if (!(localFlags_ & flag))
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt64(value);
    };
    integer(localFont, "font", font_);
    integer(localColor, "color", color_);
    integer(localBackground, "bgColor", bgColor_);
    integer(localTransparency, "is_transparent", transparent_);
    writer.endBlock();
    return true;
}

int Comment::readFrom(ObjFileReader& reader) {
    // Reads content in either of its two encodings and returns UTF-8; a missing string counts as
    // empty. The limit packs 14, 255 and 254 into bytes, which is 983038, so from 983039 on the
    // content is a narrow string.
    auto readContent = [&] {
        if (reader.packedVersion() <= lastWideContentVersion) {
            const char16_t* wide = reader.readWideString();
            return BaseDLL::toUtf8String(wide ? std::u16string_view(wide) : std::u16string_view());
        }
        const char* text = reader.readString();
        return std::string(text ? text : "");
    };
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            // The keyword has not been consumed yet, so NwObj's reader still finds it. Consuming
            // it before this test would lose it.
            NwObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case CommentKeyword::ident: {
            const char* name = reader.readString();
            ident_ = std::make_shared<const std::string>(name ? name : "");
            // Any value found in the file counts as own, the counterpart of writeTo storing own
            // values only.
            localFlags_ |= localName;
            break;
        }
        case CommentKeyword::abbreviation: {
            const char16_t* text = reader.readWideString();
            abbreviation_ = newText(text ? text : u"");
            localFlags_ |= localText;
            break;
        }
        case CommentKeyword::plaintext:
        case CommentKeyword::text: {
            content_ = newContent(readContent());
            // The keyword "text" does not name the format, so the content itself is examined.
            // After "plaintext" the content stays plain even if it looks like RTF.
            rtf_ = id == CommentKeyword::text && RtfText::isRtf(*content_) ? 1 : 0;
            localFlags_ |= localContent;
            break;
        }
        case CommentKeyword::rtftext: {
            // Read as a narrow string whatever the file's version, unlike the two keywords above.
            const char* text = reader.readString();
            content_ = newContent(text ? text : "");
            rtf_ = 1;
            localFlags_ |= localContent;
            break;
        }
        case CommentKeyword::font:
            // The file holds the font counted from 0, while fontFromOneBased expects it from 1: a
            // stored 2 is passed as 3. Widening to 64 bits first keeps the addition from
            // overflowing.
            font_ = DisplayStyle::fontFromOneBased(std::int64_t{reader.readInt()} + 1);
            localFlags_ |= localFont;
            break;
        case CommentKeyword::color: {
            const std::int64_t stored = reader.readInt64();
            // Depending on the file's version the number is an index into a colour table or the
            // colour itself.
            color_ = DisplayStyle::storesColorIndex(reader.majorVersion(), reader.minorVersion())
                         ? DisplayStyle::colorOfIndex(stored)
                         : static_cast<std::uint32_t>(stored);
            localFlags_ |= localColor;
            break;
        }
        case CommentKeyword::bgColor:
            bgColor_ = static_cast<std::uint32_t>(reader.readInt64());
            localFlags_ |= localBackground;
            break;
        case CommentKeyword::isTransparent:
            transparent_ = reader.readInt() != 0 ? 1 : 0;
            localFlags_ |= localTransparency;
            break;
        case CommentKeyword::textmarks: {
            int a = 0;
            int b = 0;
            // The pairs are read only to move past them; the loop ends with the line or at the
            // first pair that cannot be read.
            while (!reader.atLineEnd() && reader.readIntPair(a, b)) {
            }
            break;
        }
        case CommentKeyword::icnCoord: {
            int a = 0;
            int b = 0;
            reader.readIntPair(a, b);
            break;
        }
        default: // read and dropped
            reader.readInt();
            break;
        }
    }
    return 0;
}

void Comment::afterLoad(int phase) {
    // The repairs and the inheriting belong to phase 0; other phases go straight to NwObj.
    if (phase == 0) {
        auto* from = dynamic_cast<Comment*>(origin());
        // With no origin to supply it, content missing from the file becomes own, plain content.
        // Otherwise it would count as inherited from nobody.
        if (!from && !(localFlags_ & localContent)) {
            localFlags_ |= localContent;
            rtf_ = 0;
        }
        if (hasOwnName() && !ident_)
            ident_ = std::make_shared<const std::string>();
        // Fills in what the file left out. Values read from the file have their flags set and are
        // not overwritten.
        if (from)
            takeInheritedFrom(*from);
    }
    NwObj::afterLoad(phase);
}

// The dialog's place

std::optional<NwObj::Pair> Comment::dialogPosition() const {
    // The first number doubles as the marker: when it is unset, the second one means nothing.
    if (dialogPosition_[0] == unset)
        return std::nullopt;
    return Pair{dialogPosition_[0], dialogPosition_[1]};
}

std::optional<NwObj::Pair> Comment::dialogSize() const {
    if (dialogSize_[0] == unset)
        return std::nullopt;
    return Pair{dialogSize_[0], dialogSize_[1]};
}

void Comment::setDialogPosition(std::optional<Pair> position) {
    // Both numbers are kept in 16 bits. Passing none stores the marker, which makes dialogPosition
    // answer none again.
    dialogPosition_[0] = position ? static_cast<std::int16_t>(position->first) : unset;
    dialogPosition_[1] = position ? static_cast<std::int16_t>(position->second) : 0;
}

void Comment::setDialogSize(std::optional<Pair> size) {
    dialogSize_[0] = size ? static_cast<std::int16_t>(size->first) : unset;
    dialogSize_[1] = size ? static_cast<std::int16_t>(size->second) : 0;
}
