// The menu a frame shows in the main window's menu bar while its window is active: a defined
// menu with a title.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/BaseMenu.h"

#include <memory>
#include <optional>
#include <string>

class KORVANT_CORE_API UserMenu : public BaseMenu {
public:
    UserMenu() = default;
    UserMenu(const UserMenu& other) = default;

    // The block body after "UserMenu {" up to its closing brace; an empty block gives none.
    static std::unique_ptr<UserMenu> readUserMenuBlock(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;

    // None, or a text that is not empty.
    const std::optional<std::u16string>& title() const { return title_; }
    void setTitle(std::optional<std::u16string> title);
    std::size_t memUsage() const;

private:
    std::optional<std::u16string> title_;
};
