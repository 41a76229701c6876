// The facade's operations of the method editors: each reaches the core's editor behind the
// link the control holds.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/PrinterChoice.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/EditorAssistance.h"
#include "KorvantCore/methods/EditorFontSizes.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/methods/ui/MethodEditorFrames.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CompileEntry.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#ifdef KORVANT_PRINT_SUPPORT
#include <QPrinter>
#include <QPrinterInfo>
#endif

#include <string>
#include <vector>

namespace {

// The printer the user chose last; empty until then.
QString& chosenPrinter() {
    // Handed out by reference to one static string, so PrinterSetDevModeAndNames,
    // PrinterFillDlgCfg and PrinterCreateDC all work on the same choice.
    static QString name;
    return name;
}

// Serves as the divisor in the font sums below and as the resolution EditorGetPrintParameters
// reports, so a change here affects the print font and the editor's font steps too.
constexpr int printResolution = 72;
// In the order left, top, right, bottom, which EditorGetPrintParameters relies on when it reads
// them by index.
constexpr int printMargins[] = {60, 40, 10, 40};
constexpr const char* printFontFamily = "Consolas";
constexpr int printFontPoints = 10;

// The path of the method an editor shows; null for a link to no editor.
const char* editedMethodPath(ObjLink* editor) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->core() ? edit->core()->getPathName() : nullptr;
}

} // namespace

void VantrixAPI::OnEditorCreate(CMethodEditCtrlView* view) {
    if (view)
        MethodEditorFrames::viewCreated(*view);
}

bool VantrixAPI::OnEditorCommand(ObjLink* editor, unsigned command) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    // Without an editor the answer is true, unlike the breakpoint and tooltip calls below, which
    // then report -1 or false.
    return !edit || edit->onCommand(command);
}

bool VantrixAPI::OnEditorUpdateCommandUI(ObjLink* editor, unsigned attribute, bool& enabled,
                                         bool& checked, bool& hasText, std::u16string& text) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    std::string menuText;
    if (!edit || !edit->updateCommandState(static_cast<int>(attribute), enabled, checked, menuText))
        return false;
    hasText = !menuText.empty();
    // The caller's text is written only when there is a menu text; otherwise it keeps its old
    // content, so hasText has to be checked first.
    if (hasText)
        text = BaseDLL::ConvertToUnicode(menuText.c_str());
    return true;
}

bool VantrixAPI::IsEditorOpenObjCmdVisible(ObjLink* editor, int mode) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    // Any mode other than lookupIndirect counts as a direct lookup, so no unknown number is passed
    // on.
    return edit && edit->objectUnderCursor(mode == MethodEdit::lookupIndirect
                                               ? MethodEdit::lookupIndirect
                                               : MethodEdit::lookupDirect) != nullptr;
}

void VantrixAPI::OnEditorUpdateTitle(ObjLink* editor, QWidget*, bool modified) {
    if (MethodEdit* edit = MethodEdit::fromLink(editor))
        edit->updateTitle(modified);
}

int VantrixAPI::EditorFindBreakPoint(ObjLink* editor, int line, bool instance) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit ? edit->findBreakPoint(line, instance) : -1;
}

bool VantrixAPI::OnEditorToggleBreakPoint(ObjLink* editor, int& line, bool instance, bool) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->toggleBreakPoint(line, instance);
}

bool VantrixAPI::OnEditorChangeBreakPoint(ObjLink* editor, int from, int& to, bool instance) {
    MethodEdit* edit = MethodEdit::fromLink(editor);
    return edit && edit->changeBreakPoint(from, to, instance);
}

const char* VantrixAPI::GetObjPath(ObjLink* link) {
    // The method editor is tried first; the link is looked up as an object only when that yields
    // no path.
    if (const char* method = editedMethodPath(link))
        return method;
    NwObj* object = GetNwObj(link);
    if (!object)
        return nullptr;
    // Static so that the text outlives the return. The next call for an object replaces it, so a
    // caller that wants to keep the path must copy it. An object without a path gives an empty
    // string, a link without an object gives null.
    static std::string path;
    path = object->getPath().value_or("");
    return path.c_str();
}

bool VantrixAPI::EditorUpdateTooltip(ObjLink* editor, int cursor, std::u16string& text) {
    // Cleared first, so a false result never leaves an old tooltip behind.
    text.clear();
    MethodEdit* edit = MethodEdit::fromLink(editor);
    std::string shown;
    if (!edit || !edit->valueTooltip(cursor, shown))
        return false;
    text = BaseDLL::toUnicodeString(shown.c_str());
    return true;
}

void VantrixAPI::EditorGetPathExtensionList(ObjLink* editor, int cursor, int& prefixLength,
                                            PathExtensionList*& list) {
    // Both results are reset first. A link without an editor thus yields a null list, which the
    // size, count and fill operations below accept as an empty one.
    prefixLength = 0;
    list = nullptr;
    MethodEdit* edit = MethodEdit::fromLink(editor);
    if (!edit)
        return;
    std::size_t typed = 0;
    list = edit->pathExtensionsAt(cursor, typed, is3DOnlyModel());
    prefixLength = static_cast<int>(typed);
}

void VantrixAPI::EditorSetPathExtensionListValidity(ObjLink* editor, bool valid) {
    if (MethodEdit* edit = MethodEdit::fromLink(editor))
        edit->setCompletionValid(valid);
}

bool VantrixAPI::EditorIsTooltipToBeOpened(ObjLink* editor, int cursor, char16_t character,
                                           std::u16string& text, int& nameEnd) {
    text.clear();
    nameEnd = 0;
    MethodEdit* edit = MethodEdit::fromLink(editor);
    std::string shown;
    std::size_t end = 0;
    if (!edit || !edit->completionTooltip(cursor, character, is3DOnlyModel(), shown, end))
        return false;
    // The name's end counted in the wide text's units.
    text = BaseDLL::toUnicodeString(shown.substr(0, end).c_str());
    // The end counts in the narrow text, so the name is converted by itself and measured before
    // the rest is added. A name of 7 bytes that becomes 5 wide characters has an end of 7 but a
    // nameEnd of 5.
    nameEnd = static_cast<int>(text.size());
    text += BaseDLL::toUnicodeString(shown.substr(end).c_str());
    return true;
}

void VantrixAPI::PrinterSetDevModeAndNames(const QString& printerName) {
    chosenPrinter() = printerName;
}

bool VantrixAPI::PrinterFillDlgCfg([[maybe_unused]] QPrinter& printer) {
#ifdef KORVANT_PRINT_SUPPORT
    // Without a choice the system's default printer is taken and also remembered, so later calls
    // stay with it until the choice is set or cleared.
    if (chosenPrinter().isEmpty())
        chosenPrinter() = QPrinterInfo::defaultPrinterName();
    // Still empty means that the system names no default printer; the caller's printer is then
    // left untouched.
    if (chosenPrinter().isEmpty())
        return false;
    printer.setPrinterName(chosenPrinter());
    return true;
#else
    return false;
#endif
}

QPrinter* VantrixAPI::PrinterCreateDC([[maybe_unused]] const QString& name) {
    // The remembered choice is dropped even when no printer can be made, so PrinterFillDlgCfg goes
    // back to the default unless a name is set in between.
    chosenPrinter().clear();
#ifdef KORVANT_PRINT_SUPPORT
    QString found = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) {
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        const qsizetype index = PrinterChoice::pick(printers, name);
        // A name that fits none of the printers empties the result, so the call returns null and
        // does not fall back on the default printer.
        found = index < 0 ? QString() : printers[index];
    }
    if (found.isEmpty())
        return nullptr;
    // The caller becomes the owner and has to delete the printer; no pointer to it is kept here.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPrinterName(found);
    return printer;
#else
    return nullptr;
#endif
}

std::u16string VantrixAPI::EditorGetMethodPath(ObjLink* editor) {
    const char* path = editedMethodPath(editor);
    return path ? BaseDLL::toUnicodeString(path) : std::u16string();
}

void VantrixAPI::EditorGetMethodSymbols(ObjLink* editor, const std::u16string& text) {
    if (MethodEdit* edit = MethodEdit::fromLink(editor))
        CompileEntry::collectMethodSymbols(BaseDLL::toUtf8String(text).c_str(), edit->flags());
}

void VantrixAPI::EditorGetPrintParameters(int& resolution, int& left, int& top, int& right,
                                          int& bottom) {
    resolution = printResolution;
    left = printMargins[0];
    top = printMargins[1];
    right = printMargins[2];
    bottom = printMargins[3];
}

std::unique_ptr<QFont> VantrixAPI::EditorGetPrintFont(int verticalResolution) {
    auto font = std::make_unique<QFont>(QString::fromLatin1(printFontFamily));
    // At a resolution of 600 this gives 10 * 600 / 72 = 83 pixels. Below 8 the integer division
    // gives 0, a size QFont does not accept, hence the lower bound of 1.
    font->setPixelSize(std::max(1, printFontPoints * verticalResolution / printResolution));
    font->setWeight(QFont::Normal);
    font->setFixedPitch(true);
    // Where the named family is not installed, the hint steers Qt's substitution towards a
    // monospaced font.
    font->setStyleHint(QFont::TypeWriter);
    return font;
}

int VantrixAPI::EditorGetAdjustedFontSize(short step, const QFont& current, int resolution) {
    // The sizes are gathered once, from the family of the first font asked for.
    static const EditorFontSizes sizes = [&current] {
        std::vector<int> family;
        for (int size : QFontDatabase::pointSizes(current.family()))
            family.push_back(size);
        return EditorFontSizes(family);
    }();
    // QFont::pixelSize gives -1 for a font set in points, and the height then comes from the point
    // size: 12 points at 96 give -(12 * 96 / 72) = -16. A font set to 16 pixels gives -16 as well,
    // so adjustedHeight gets the same form for both.
    const int height = current.pixelSize() > 0
                           ? -current.pixelSize()
                           : -(current.pointSize() * resolution / printResolution);
    return sizes.adjustedHeight(step, height, resolution);
}

std::u16string VantrixAPI::EditorFormatForPrinting(const std::u16string& text, int width,
                                                   const QFontMetrics* metrics) {
    // Without metrics no piece can be measured, so the width is 0 and the measuring function
    // empty.
    if (!metrics)
        return EditorAssistance::formatForPrinting(text, MethodEdit::defaultTabSize, 0, {});
    return EditorAssistance::formatForPrinting(
        text, MethodEdit::defaultTabSize, width, [metrics](std::u16string_view piece) {
            // The advance is in the pixels of the metrics' device, so the width has to be given in
            // that unit too.
            return metrics->horizontalAdvance(QString::fromUtf16(piece.data(), piece.size()));
        });
}

std::unique_ptr<VantrixAPI::PathExtensionUI> VantrixAPI::EditorCreatePathExtensionUI() const {
    return std::make_unique<PathExtensionUI>();
}

int VantrixAPI::EditorGetPathExtensionListSize(const PathExtensionList* list) const {
    return list ? static_cast<int>(list->size()) : 0;
}

int VantrixAPI::GetNumVisiblePathExtensions(const PathExtensionList* list, int line) const {
    return list ? static_cast<int>(list->countAtLine(line)) : 0;
}

void VantrixAPI::EditorFillPathExtensionListbox(PathExtensionList* list,
                                                const PathExtensionFilter& filter, int line,
                                                std::vector<std::u16string>& listBox) {
    if (!list)
        return;
    // Entries are appended to what the box already holds; the reserved room covers the case that
    // all of them are visible.
    listBox.reserve(listBox.size() + list->size());
    // The filter has to run before the loop, which goes by each entry's visible flag. Hidden
    // entries leave no gap, so rows and list indexes can differ: with the second of three entries
    // hidden, row 1 shows entry 2.
    list->applyFilter(filter, line, is3DOnlyModel());
    for (std::size_t index = 0; index < list->size(); ++index) {
        const PathExtension& entry = list->at(index);
        if (entry.visible)
            listBox.push_back(BaseDLL::toUnicodeString(entry.displayText.c_str()));
    }
}
