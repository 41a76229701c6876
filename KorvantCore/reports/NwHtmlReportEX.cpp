/*
 * Holds a report's description text and display settings, with one bit per setting in own_ telling
 * whether the report has its own value or shares its origin's. A setter stores the value, sets its
 * bit and calls passSettingsToDerivatives, which hands the result down the tree of derived
 * reports. show and refresh build the page anew from the content and give it to the installed
 * ReportWindows, while save goes straight to ReportPage. A report created for loading starts
 * without style and content; readFrom fills in what is stored and afterLoad must then supply the
 * rest.
 */
#include "KorvantCore/reports/NwHtmlReportEX.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/CssSetup.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/reports/ReportWindows.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>

XQHRuntimeClass NwHtmlReportEX::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0,
                                                     "NwHtmlReportEX", sizeof(NwHtmlReportEX)};

// The creator passes no template, so the mode alone decides between a bare report and one with
// defaults.
const ClassFactory::Registration NwHtmlReportEX::factory = {
    "NwHtmlReportEX", "NwHtmlReportEX",
    [](int mode) -> NwObj* { return new NwHtmlReportEX(nullptr, mode); }};

namespace {

// The drain's path when the class library has none.
constexpr const char* defaultDrainPath = ".MaterialFlow.Drain";
// The notice after a new model or loaded class libraries.
constexpr int modelCreatedNotice = 2;

// Drops each '\r' and keeps everything else: "a\r\nb" becomes "a\nb", and a lone '\r' vanishes
// without a replacement, so "a\rb" becomes "ab".
std::string withoutCarriageReturns(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(cleaned),
                 [](char c) { return c != '\r'; });
    return cleaned;
}

// The same index holds the same line in both languages. A line added to one array must be added to
// the other, and drainLine must move when the new line comes before it. An element left without
// text would be a null pointer, which defaultDescription must not append.
struct DescriptionLines {
    std::array<const char*, 27> english;
    std::array<const char*, 27> german;
};

// Line 16 names the drain class between its two parts.
constexpr std::size_t drainLine = 15;

// clang-format off
constexpr DescriptionLines description = {{
    "[!self, Header, *]",
    "# General Information",
    "## Overview",
    "* Model file: [=modelFile]",
    "* Simulation root: [EventController.Location]",
    "* Simulation time: [EventController.SimTime]",
    "* End time: [EventController.End]",
    "* Generated on: [=sysdate]",
    "",
    "## Model",
    "><[current, *]",
    "# Statistics",
    "## State Statistics",
    "[current, %States]",
    "## Drain Statistics",
    "[",
    "--## Resources Statistics",
    "-- Uncomment the next two lines if you are using a Broker in your model.",
    "--### Broker",
    "--[Broker,1,2,4,5,8,10,11]",
    "-- Uncomment the next two lines if you are using a WorkerChart in your model.",
    "--### Worker Chart",
    "--[WorkerChart]",
    "-- Uncomment the next line if you are using the EnergyAnalyzer in your model.",
    "--[.Tools.EnergyAnalyzer.EnergyAnalyzer*]",
    "Harnwick, [=day(sysdate)].[=month(sysdate)].[=year(sysdate)+1900]",
    "<span style=\"font-family: Segoe Script; font-size:32pt\">John Doe</span>",
}, {
    "[!self, Header, *]",
    "# Allgemeine Informationen",
    "## Übersicht",
    "* Modelldatei: [=modelFile]",
    "* Simulationsnetzwerk: [Ereignisverwalter.Standort]",
    "* Simulationszeit: [EventController.Zeit]",
    "* Endzeit: [EventController.Ende]",
    "* Generiert am: [=sysdate]",
    "",
    "## Modell",
    "><[current, *]",
    "# Statistik",
    "## Zustandsstatistik",
    "[current, %Stati]",
    "## Senkenstatistik",
    "[",
    "--## Ressourcenstatistik",
    "-- Heben Sie die Auskommentierung der nächsten zwei Zeilen auf, wenn Sie einen Broker im Modell verwenden!",
    "--### Broker",
    "--[Broker,1,2,4,5,8,10,11]",
    "-- Heben Sie die Auskommentierung der nächsten zwei Zeilen auf, wenn Sie ein Werkerdiagramm im Modell verwenden!",
    "--### Worker Chart",
    "--[Werkerdiagramm]",
    "-- Heben Sie die Auskommentierung der nächsten Zeile auf, wenn Sie die Energieanalyse im Modell verwenden!",
    "--[.Tools.Energieanalyse.Energieanalyse*]",
    "Harnwick, [=day(sysdate)].[=month(sysdate)].[=year(sysdate)+1900]",
    "<span style=\"font-family: Segoe Script; font-size:32pt\">Max Mustermann</span>",
}};
// clang-format on

} // namespace

NwHtmlReportEX::NwHtmlReportEX(NwHtmlReportEX* templateObject, int mode)
    : NwIcon(templateObject, mode) {
    // In modeCopy style_ and content_ stay null and no bit is set, so that afterLoad can tell what
    // the file left out.
    if (!templateObject) {
        if (mode == modeCopy)
            return;
        own_ = ownEverything;
        style_ = std::make_shared<CssSetup>(CssSetup::createDefaultReportStyle());
        content_ = std::make_shared<std::string>();
        return;
    }
    // The pointers are shared first; whether they are replaced by copies depends on own_, which is
    // settled below.
    style_ = templateObject->style_;
    content_ = templateObject->content_;
    windowWidth_ = templateObject->windowWidth_;
    windowHeight_ = templateObject->windowHeight_;
    tocLevels_ = templateObject->tocLevels_;
    if (mode == modeDerive || mode == modeDeriveClass)
        own_ = 0;
    else if (mode == modeNewClass)
        own_ = ownEverything;
    else
        own_ = templateObject->own_;
    // An owner needs its own object because ownedContent lets it be changed in place. Without the
    // copy, appending to a duplicate would also change the template's text.
    if (owns(ownStyle) && style_)
        style_ = std::make_shared<CssSetup>(*style_);
    if (owns(ownContent) && content_)
        content_ = std::make_shared<std::string>(*content_);
}

NwHtmlReportEX::~NwHtmlReportEX() {
    close();
}

const XQHRuntimeClass* NwHtmlReportEX::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwHtmlReportEX::cloneObject(int mode) {
    return new NwHtmlReportEX(this, mode);
}

std::size_t NwHtmlReportEX::memUsage() const {
    // Shared content is counted at its owner and not again at each report that points to it.
    return NwIcon::memUsage() + (owns(ownContent) && content_ ? content_->size() + 25 : 0);
}

const std::string& NwHtmlReportEX::content() const {
    // A static empty string gives the returned reference something lasting to refer to while
    // content_ is null.
    static const std::string none;
    return content_ ? *content_ : none;
}

const std::string& NwHtmlReportEX::contentForTranslation() {
    if (!content_)
        content_ = std::make_shared<std::string>();
    // The line feed goes into the string in place, so reports sharing it see it too, and own_
    // stays as it is. "abc" becomes "abc\n" and an empty content becomes "\n".
    if (content_->empty() || content_->back() != '\n')
        content_->push_back('\n');
    return *content_;
}

NwHtmlReportEX* NwHtmlReportEX::originReport() const {
    NwObj* from = origin();
    // The class is checked before the cast because an origin is known only as a NwObj.
    return from && from->isKindOf(Class()) ? static_cast<NwHtmlReportEX*>(from) : nullptr;
}

std::string& NwHtmlReportEX::ownedContent() {
    // Shared text must not be edited through this report, so it lets go of the pointer and starts
    // empty. When a derived report shares "A" and appends "B", its content is then "B" and the
    // origin still holds "A".
    if (!owns(ownContent) || !content_) {
        content_ = std::make_shared<std::string>();
        own_ |= ownContent;
    }
    return *content_;
}

void NwHtmlReportEX::setContent(std::string_view text) {
    // The right side of an assignment is evaluated first, so the cleaned copy is finished before
    // ownedContent can release the old string. The text passed in may therefore be a view of the
    // present content.
    ownedContent() = withoutCarriageReturns(text);
    passSettingsToDerivatives();
}

void NwHtmlReportEX::appendContent(std::string_view text) {
    ownedContent() += withoutCarriageReturns(text);
    passSettingsToDerivatives();
}

void NwHtmlReportEX::followOriginContent() {
    const NwHtmlReportEX* from = originReport();
    if (!from)
        return;
    content_ = from->content_;
    // Clearing the bit makes later changes at the origin arrive here through
    // takeUnownedSettingsFrom.
    own_ &= static_cast<std::uint8_t>(~ownContent);
    passSettingsToDerivatives();
}

void NwHtmlReportEX::appendPlainText(std::string_view text) {
    std::string& own = ownedContent();
    // The text is escaped in a buffer of its own, so position 0 is the start of the new text and
    // directives already in the content keep their effect.
    HtmlTextBuffer literal;
    literal.append(withoutCarriageReturns(text));
    literal.escapeDescriptionFrom(0);
    own += literal.text();
    passSettingsToDerivatives();
}

bool NwHtmlReportEX::setTocLevels(std::int32_t levels) {
    // The check comes before the narrowing to eight bits, as 257 would otherwise turn into 1 and
    // pass.
    if (levels < 1 || levels > 4)
        return false;
    tocLevels_ = static_cast<std::uint8_t>(levels);
    own_ |= ownTocLevels;
    passSettingsToDerivatives();
    return true;
}

void NwHtmlReportEX::setWindowSize(std::int32_t width, std::int32_t height) {
    windowWidth_ = width;
    windowHeight_ = height;
    own_ |= ownWindowSize;
    passSettingsToDerivatives();
}

void NwHtmlReportEX::takeClosedWindowSize(std::int32_t width, std::int32_t height) {
    // Closing a window at its known size must not cut the link to the origin. At 900 by 600 an
    // unchanged close leaves the size shared; a close at 900 by 700 makes it own.
    if (width != windowWidth_ || height != windowHeight_)
        setWindowSize(width, height);
}

// Style and content are taken as pointers, not copied, so an in-place change at the owner is seen
// here at once. Numbers are copied and need another pass after each change.
void NwHtmlReportEX::takeUnownedSettingsFrom(const NwHtmlReportEX& from) {
    if (!owns(ownStyle))
        style_ = from.style_;
    if (!owns(ownContent))
        content_ = from.content_;
    if (!owns(ownTocLevels))
        tocLevels_ = from.tocLevels_;
    if (!owns(ownWindowSize)) {
        windowWidth_ = from.windowWidth_;
        windowHeight_ = from.windowHeight_;
    }
}

void NwHtmlReportEX::passSettingsToDerivatives() {
    forEachDerivativeOf<NwHtmlReportEX>([this](NwHtmlReportEX& derived) {
        // Each derived report must take its settings before it passes them on, so that deeper
        // levels get the value of their nearest owner. If this report has 3 levels, a derived one
        // owns 2 and a third derives from that one, the third ends up with 2.
        derived.takeUnownedSettingsFrom(*this);
        derived.passSettingsToDerivatives();
    });
}

void NwHtmlReportEX::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passSettingsToDerivatives();
}

void NwHtmlReportEX::afterLoad(int phase) {
    // The settings are completed in phase 0, before the icon handles that phase; other phases go
    // to the icon alone.
    if (phase == 0) {
        if (NwHtmlReportEX* from = originReport()) {
            // The origin's own phase may not have run yet: take what it has now.
            takeUnownedSettingsFrom(*from);
        } else {
            // ownWindowSize is left out, so a size the file did not give stays unowned at its
            // initial value.
            own_ |= ownStyle | ownContent | ownTocLevels;
        }
        // This also applies when the origin had no style to give at this moment; the report then
        // owns a default one.
        if (!style_) {
            style_ = std::make_shared<CssSetup>(CssSetup::createDefaultReportStyle());
            own_ |= ownStyle;
        }
        if (!content_) {
            content_ = std::make_shared<std::string>();
            own_ |= ownContent;
        }
    }
    NwIcon::afterLoad(phase);
}

std::string NwHtmlReportEX::defaultDescription(bool german, const std::string& drainClassPath) {
    const auto& lines = german ? description.german : description.english;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text.append(lines[i]);
        // The array holds just "[" at this index, and the path and "*]" complete it:
        // ".MaterialFlow.Drain" gives "[.MaterialFlow.Drain*]".
        if (i == drainLine)
            text.append(drainClassPath).append("*]");
        text.push_back('\n');
    }
    return text;
}

void NwHtmlReportEX::notifyAttributeObservers(int kind) {
    // The text is written into the existing string, so all reports sharing it receive the
    // description together and no ownership changes. A sharer notified later finds the content
    // filled and leaves it alone.
    if (kind == modelCreatedNotice && content_ && content_->empty()) {
        const NwObj* drain = Palete::findInClassLibrary(Drain::Class());
        const std::string path =
            drain ? drain->getPath().value_or(defaultDrainPath) : std::string(defaultDrainPath);
        *content_ =
            defaultDescription(Palete::modelLanguageCode() == Palete::germanLanguageCode, path);
        passSettingsToDerivatives();
    }
    NwIcon::notifyAttributeObservers(kind);
}

std::string NwHtmlReportEX::title() const {
    // A null label and an empty one are treated alike. Without a path the name is used, and
    // without a name an empty title.
    if (const char16_t* text = label(); text && *text)
        return BaseDLL::toUtf8String(text);
    return getPath().value_or(getName() ? getName() : "");
}

bool NwHtmlReportEX::show() {
    ReportWindows* windows = ReportWindows::installed();
    if (!windows)
        return false;
    const std::string name = title();
    // The page's directives may delete the report.
    const KeptInUse kept(*this);
    std::string page = ReportPage::build(*this, name, true);
    // kept holds the object so that its flag can still be read after the build; a report deleted
    // meanwhile is not shown.
    return !hasFlag(flagDeleted) && windows->show(*this, name, page);
}

void NwHtmlReportEX::refresh() {
    ReportWindows* windows = ReportWindows::installed();
    // Without an open window the page is not built at all, so the directives in the description do
    // not run.
    if (!windows || !windows->hasWindow(*this))
        return;
    const std::string name = title();
    const KeptInUse kept(*this);
    std::string page = ReportPage::build(*this, name, true);
    if (!hasFlag(flagDeleted))
        windows->refresh(*this, name, page);
}

bool NwHtmlReportEX::close() {
    ReportWindows* windows = ReportWindows::installed();
    return windows && windows->close(*this);
}

std::uint32_t NwHtmlReportEX::save(const std::u16string& path) {
    return ReportPage::save(*this, nullptr, path);
}

bool NwHtmlReportEX::handleMenuCommand(std::int32_t command) {
    if (command != showCommand)
        return NwIcon::handleMenuCommand(command);
    // A failed show is reported to the user here, and the command still counts as handled.
    if (!show())
        ResMessage::loadUtf8With2(cannotDisplayMessage, MsgArg::fromObjectName(this),
                                  MsgArg::fromString(ReportPage::noWindowText()))
            .showErrorUtf8();
    return true;
}
