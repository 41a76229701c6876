#include "KorvantCore/comm/ui/OPCItemListImportCommand.h"

#include "KorvantCore/comm/OPCItemListImport.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"

#include <string>

bool OPCItemListImportCommand::run(List& items) {
    FileTypeDialog file(FileTypeDialog::Mode::open, fileFilter);
    if (!file.doModal())
        return false;
    std::string prefix;
    std::string method;
    if (!CNwOPCInterfaceAttr::importClassicItems(prefix, method))
        return false;
    return OPCItemListImport(std::move(prefix), std::move(method))
        .importFile(items, file.path().string());
}
