/*
 * Closes the model's 3D side after up to two questions. The folder tree is searched for libraries
 * that need 3D; if there are some, the user must first agree to close, and is then offered to save
 * the model. The engine is closed and unbound only after both answers, so a refusal leaves 3D
 * running.
 */
#include "KorvantCore/api/View3DCloser.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

constexpr std::uint32_t librariesRequire3DQuestion = 9773;
constexpr const char* nameSeparator = ",\n     ";

void addName(std::string& names, const LibraryInfo& library) {
    if (!library.requires3D())
        return;
    // The separator goes in front of each name but the first, so the joined text never ends with
    // one.
    if (!names.empty())
        names += nameSeparator;
    names += library.name();
}

// The libraries among the folder's sub-folders, from the last; a library's own folders are
// its own business.
void collectLibraries(const NwObjFolder& folder, std::string& names) {
    // The test reads i before lowering it, so the walk starts at childCount() - 1 and an empty
    // folder skips the loop.
    for (std::int32_t i = folder.childCount(); i-- > 0;) {
        NwObj* child = folder.childAt(i);
        if (!child->isKindOf(NwObjFolder::Class()))
            continue;
        const auto& sub = static_cast<const NwObjFolder&>(*child);
        if (const LibraryInfo* library = sub.libraryInfo())
            addName(names, *library);
        else
            collectLibraries(sub, names);
    }
}

// No answers No; a failed save asks again.
bool confirmSaveOrGoOn() {
    while (true) {
        const int answer = showMessageUtf8("Closing 3D. Would you like to save your model?",
                                           buttonsYesNoCancel, iconQuestion);
        if (answer == answerCancel)
            return false;
        // Yes leaves the loop only once the save succeeds; after a failed one the user can still
        // choose No or Cancel.
        if (answer != answerYes || ModelSave::saveModelAs(ModelSave::Target::plain))
            return true;
    }
}

} // namespace

std::string View3DCloser::librariesRequiring3D() {
    std::string names;
    const NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return names;
    if (const LibraryInfo* library = root->libraryInfo())
        addName(names, *library);
    else
        collectLibraries(*root, names);
    return names;
}

bool View3DCloser::confirmClose3D() {
    const std::string names = librariesRequiring3D();
    return names.empty() ||
           ResMessage::loadUtf8With1(librariesRequire3DQuestion, MsgArg::fromString(names.c_str()))
                   .showBoxUtf8(buttonsYesNo, iconQuestion) == answerYes;
}

bool View3DCloser::close(bool ask) {
    // A refused first question keeps the save question from showing; with ask false neither
    // appears.
    if (ask && (!confirmClose3D() || !confirmSaveOrGoOn()))
        return false;
    // Without an installed engine the binding stays as it is, and the close still counts as done.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed()) {
        engine->close3D();
        View3DBinding::unbind();
    }
    if (Palete::modelState() == Palete::modelLoaded)
        View3DStarter::redrawFrameWindows();
    return true;
}
