/*
 * Keeps the pointer to the installed shell services and supplies the answers a host gets for
 * operations it does not override. These defaults hold no state and reach no window, so a call to
 * one of them never influences the answer of another. Libraries fetch the services through
 * installed() and have to expect null there as well as in many of the answers.
 */
#include "KorvantCore/api/IFrameWindowViewers.h"

namespace {

IFrameWindowViewers* current = nullptr;

} // namespace

// Defined here rather than in the class: as the first virtual that is not inline, it makes
// compilers following the Itanium C++ ABI emit the class's vtable with this file.
IFrameWindowViewers::~IFrameWindowViewers() = default;

IFrameWindowViewers* IFrameWindowViewers::installed() {
    return current;
}

// Only the pointer is stored. A second call replaces the earlier services without deleting them,
// so a host should install null before it destroys its object.
void IFrameWindowViewers::install(IFrameWindowViewers* services) {
    current = services;
}

void IFrameWindowViewers::SetCoreMessageWindow(Window*) {}

IFrameWindowViewers::Picture IFrameWindowViewers::GetTreeImageIcon(int) {
    return {};
}

// The text and both colours stay unassigned, so they may be read only when a font comes back.
IFrameWindowViewers::Font* IFrameWindowViewers::GetLogoFont(const char16_t*&, Color&, Color&) {
    return nullptr;
}

// Answers 0, which is black, and not noColor; a caller cannot tell this default from a real black.
IFrameWindowViewers::Color IFrameWindowViewers::GetHighContrastColor(bool, int) {
    return 0;
}

// The default colour goes out both through the reference and as the result, so callers may use
// either one.
std::uint32_t IFrameWindowViewers::GetThemedBCGPColor(std::uint32_t& color,
                                                      std::uint32_t defaultColor, bool, int) {
    color = defaultColor;
    return color;
}

IFrameWindowViewers::Color IFrameWindowViewers::GetThemedColor(Color defaultColor, bool, int) {
    return defaultColor;
}

int IFrameWindowViewers::GetCaptionTextWidth(Window*) {
    return 0;
}

void IFrameWindowViewers::CloseAllMDIChildren() {}

IFrameWindowViewers::TreeItem* IFrameWindowViewers::SetTreeRootText(const char16_t*) {
    return nullptr;
}

IFrameWindowViewers::TreeItem* IFrameWindowViewers::SetTreeRoot(const char16_t*, NwObj*, bool) {
    return nullptr;
}

// Null is also what the tree's root operations answer, so a caller filling the tree passes null on
// as parent and predecessor.
IFrameWindowViewers::TreeItem* IFrameWindowViewers::SyncTreeItem(const char*, TreeItem*, TreeItem*,
                                                                 bool, int, bool, NwObj*) {
    return nullptr;
}

void IFrameWindowViewers::DeleteRemainingTreeItems(TreeItem*, TreeItem*) {}

void IFrameWindowViewers::EnsureTreeItemVisible(NwObj*) {}

void IFrameWindowViewers::SelectTreeItem(NwObj*) {}

IFrameWindowViewers::Window* IFrameWindowViewers::EditSelectedTreeItemLabel() {
    return nullptr;
}

// The visitor is never called; whatever a caller gathers in it stays as it was before.
void IFrameWindowViewers::ForEachTreeItem(const std::function<void(ObjLink*, bool)>&) {}

bool IFrameWindowViewers::IsModelTreeVisible() {
    return false;
}

void IFrameWindowViewers::RefreshModelTree() {}

void IFrameWindowViewers::WriteToOutputA(const char*, bool) {}

void IFrameWindowViewers::WriteToOutput(const char16_t*, bool) {}

void IFrameWindowViewers::ShowOutputWindow(bool) {}

void IFrameWindowViewers::ClearOutputWindow() {}

IFrameWindowViewers::Window* IFrameWindowViewers::GetOutputEdit() {
    return nullptr;
}

// No value means there is no output window, whereas an empty string would mean a window with
// nothing in it.
std::optional<std::u16string> IFrameWindowViewers::GetOutputText() {
    return std::nullopt;
}

IFrameWindowViewers::Window* IFrameWindowViewers::GetToolboxHwnd() {
    return nullptr;
}

bool IFrameWindowViewers::IsToolboxVisible() {
    return false;
}

void IFrameWindowViewers::ClearFavorites() {}

void IFrameWindowViewers::FillFavorites(const std::vector<std::string>&) {}

IFrameWindowViewers::RibbonBar* IFrameWindowViewers::GetRibbonBar() {
    return nullptr;
}

IFrameWindowViewers::RibbonBar* IFrameWindowViewers::GetOwnRibbonBar() {
    return nullptr;
}

bool IFrameWindowViewers::RegisterChildWindow(Window*, int, const void*, const MenuCommand*, int) {
    return false;
}

// Nothing is remembered: the callback will not be called, and the data pointer is not kept.
bool IFrameWindowViewers::RegisterChildCallback(Window*, CategoryCallback, void*) {
    return false;
}

bool IFrameWindowViewers::NotifyRibbonCategoryChanged() {
    return false;
}

bool IFrameWindowViewers::SetActiveMDIChild(Window*) {
    return false;
}

bool IFrameWindowViewers::ShowUserDefinedRibbonTab(const UserRibbonDefinition*, unsigned,
                                                   Network*) {
    return false;
}

bool IFrameWindowViewers::RemoveUserDefinedRibbonTab() {
    return false;
}

bool IFrameWindowViewers::UpdateUserDefinedRibbonTab() {
    return false;
}

// The position is set although the answer is false, so a caller that ignores the result goes on
// with 100, full speed.
bool IFrameWindowViewers::GetSpeedSliderPos(unsigned& position) {
    position = fullSpeed;
    return false;
}

bool IFrameWindowViewers::SetSpeedSliderPos(unsigned) {
    return false;
}

// Uses noColor, since 0 would be taken for black.
IFrameWindowViewers::Color IFrameWindowViewers::GetContextCategoryColor(int) {
    return noColor;
}

IFrameWindowViewers::Picture IFrameWindowViewers::GetRibbonCommandIcon(unsigned, bool) {
    return {};
}

std::u16string IFrameWindowViewers::GetRibbonCommandText(unsigned) {
    return {};
}

std::u16string IFrameWindowViewers::GetRibbonCommandToolTip(unsigned) {
    return {};
}

std::u16string IFrameWindowViewers::GetRibbonCommandDescription(unsigned) {
    return {};
}

// Unlike the slider query, this leaves its output texts untouched; their contents mean something
// only after true.
bool IFrameWindowViewers::GetRibbonCommandStrings(unsigned, std::u16string&, std::u16string&,
                                                  std::u16string&) {
    return false;
}

void IFrameWindowViewers::ShowMessageBar(const char16_t*, const char16_t*, const char16_t*) {}

void IFrameWindowViewers::HideMessageBar() {}

// Null stands for no list at all, so it must be tested before the files are walked through.
const std::vector<std::u16string>* IFrameWindowViewers::GetRecentFileList() {
    return nullptr;
}

void IFrameWindowViewers::SetStatusText(const char16_t*) {}

void IFrameWindowViewers::SetStatusTimeText(const char16_t*) {}

// Stays false even after ShowProgress(), as the default there records nothing.
bool IFrameWindowViewers::IsProgressShown() {
    return false;
}

void IFrameWindowViewers::ShowProgress(int, bool) {}

void IFrameWindowViewers::SetProgress(int, bool) {}

void IFrameWindowViewers::SetTaskbarProgressState(int) {}

void IFrameWindowViewers::SetTaskbarProgressValue(std::uint64_t, std::uint64_t) {}

void IFrameWindowViewers::SetSimulationProgress(int) {}

void IFrameWindowViewers::RequestClose() {}

// False answers a request to show the window as well as one to hide it.
bool IFrameWindowViewers::HideMainWindow(bool, bool) {
    return false;
}

void IFrameWindowViewers::CloseAllWindows() {}

// With null as parent, a Qt dialog becomes a top-level window of its own that no parent deletes.
QWidget* IFrameWindowViewers::mainWindow() {
    return nullptr;
}
