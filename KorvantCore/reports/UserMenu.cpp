#include "KorvantCore/reports/UserMenu.h"

#include <utility>

std::unique_ptr<UserMenu> UserMenu::readUserMenuBlock(ObjFileReader& reader) {
    auto menu = std::make_unique<UserMenu>();
    std::u16string title;
    if (!menu->readBody(reader, &title))
        return nullptr;
    menu->setTitle(std::move(title));
    return menu;
}

void UserMenu::writeTo(ObjFileWriter& writer) const {
    BaseMenu::writeTo(writer, title_ ? title_->c_str() : nullptr);
}

void UserMenu::setTitle(std::optional<std::u16string> title) {
    title_ = title && !title->empty() ? std::move(title) : std::nullopt;
}

std::size_t UserMenu::memUsage() const {
    return BaseMenu::memUsage() + (title_ ? title_->size() : 0);
}
