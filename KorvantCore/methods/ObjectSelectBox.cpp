/*
 * Keeps one plain pointer that install overwrites and installed returns, null until the first
 * install.
 */
#include "KorvantCore/methods/ObjectSelectBox.h"

namespace {

ObjectSelectBox* installedBox = nullptr;

} // namespace

ObjectSelectBox::~ObjectSelectBox() = default;

ObjectSelectBox* ObjectSelectBox::installed() {
    return installedBox;
}

void ObjectSelectBox::install(ObjectSelectBox* box) {
    installedBox = box;
}
