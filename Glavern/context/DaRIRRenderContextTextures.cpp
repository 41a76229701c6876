// Texture objects bound to texture and image units, and their deferred deletion. The GL names
// are the group's; the bindings belong to the calling context.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/PixelConversion.h"
#include "platform/jt/JtStdException.h"

// Ties the group's texture handles to GL names and binds those names to units of the calling
// context. Handles index tables shared by the group, read and changed here under its read and
// write guards. Binding looks up the name, gives it to GL and then informs the base class; a
// handle without a name changes nothing. Deleting takes the name out of the table at once but only
// queues it for GL, so the GL object goes when the pending deletes are processed.
bool DaRIRRenderContext::isTexObjDefined(std::uint32_t hTexObj) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryTexObjID(hTexObj) != 0;
}

// Makes the unit active and leaves it so, which the upload and sampling methods rely on for the GL
// calls that follow. A handle without a name returns before the active unit or the binding
// changes.
void DaRIRRenderContext::bindTexObj(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type) {
    if (unit >= static_cast<std::uint32_t>(gapiInfo().textureUnits))
        throw Jt::makeStdException("virtual void __cdecl DaRIRRenderContext::bindTexObj(unsigned "
                                   "int,unsigned int,enum JtTexType)",
                                   "iTexUnit < _nTextureUnits", 1);
    std::uint32_t name = 0;
    if (!getGAPITexObjID(hTexObj, name))
        return;
    if (isOGL13())
        glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(DaRIR::texTypeToOGL(type), name);
    // Comes after the GL call, so the base class is told only of bindings that were really made.
    JtRenderContext::bindTexObj(unit, hTexObj, type);
}

// Image units are counted apart from texture units, hence the check against texImageUnits. The
// binding covers level 0 as a single, unlayered image.
void DaRIRRenderContext::bindImageTexture(std::uint32_t unit, std::uint32_t hTexObj,
                                          JtPixelFormat format, JtPixelDataType type,
                                          Jt::AccessMode access) {
    if (unit >= static_cast<std::uint32_t>(gapiInfo().texImageUnits))
        throw Jt::makeStdException(
            "virtual void __cdecl DaRIRRenderContext::bindImageTexture(unsigned int,unsigned "
            "int,enum JtPixelFormat,enum JtPixelDataType,enum Jt::AccessMode)",
            "iUnit < _nTexImageUnits", 1);
    const std::uint32_t internalFormat = DaRIR::intlFmtToOGL30(format, type);
    std::uint32_t name = 0;
    if (!getGAPITexObjID(hTexObj, name))
        return;
    glBindImageTexture(unit, name, 0, GL_FALSE, 0, DaRIR::accessModeToOGL(access), internalFormat);
    JtRenderContext::bindImageTexture(unit, hTexObj, format, type, access);
}

// Under one write guard the name is queued and the handle's entries are reset, so no other holder
// of the guard sees one without the other.
void DaRIRRenderContext::deleteTexObj(std::uint32_t hTexObj) {
    {
        SharedGroupGAPIData::WriteGuard writing(*_pSGD);
        SharedGroupGAPIData& group = *_pSGD;
        if (const std::uint32_t name = group.queryTexObjID(hTexObj)) {
            group._vTexObjsToDelete.push_back(name);
            group._bDeletesPending = true;
        }
        // A handle beyond the table gets its entry first, so the resets below have a valid place
        // to write.
        if (hTexObj >= group._vTexObjID.size())
            group._vTexObjID.resize(std::size_t{hTexObj} + 1, 0);
        if (hTexObj >= group._vvTexSize.size())
            group._vvTexSize.resize(std::size_t{hTexObj} + 1);
        group._vTexObjID[hTexObj] = 0;
        group._vvTexSize[hTexObj] = {};
    }
    // Called after the inner block has released the group's lock.
    _forgetTexObj(hTexObj);
}

void DaRIRRenderContext::deleteAllTexObjs() {
    {
        SharedGroupGAPIData::WriteGuard writing(*_pSGD);
        SharedGroupGAPIData& group = *_pSGD;
        for (std::uint32_t name : group._vTexObjID) {
            // Entries that deleteTexObj has already zeroed are skipped, so their names are not
            // queued a second time.
            if (name == 0)
                continue;
            group._vTexObjsToDelete.push_back(name);
            group._bDeletesPending = true;
        }
        // Leaves one entry, handle 0 without a name.
        group._vTexObjID.assign(1, 0);
    }
    // Unlike a single deletion, this processes the queue at once, after the guard is released.
    _processPendingDeletes();
}

// GL 4.4 clears all units in one call, a null array meaning no texture; 4.2 and 4.3 need one call
// per unit. Older contexts have no image units in core, so nothing is done.
void DaRIRRenderContext::disableAllImageTexture() {
    const auto units = static_cast<GLsizei>(gapiInfo().texImageUnits);
    if (isOGL44()) {
        glBindImageTextures(0, units, nullptr);
        return;
    }
    if (!isOGL42())
        return;
    // The format has to be a valid image format even though texture 0 unbinds the unit.
    for (GLsizei unit = 0; unit < units; ++unit)
        glBindImageTexture(static_cast<GLuint>(unit), 0, 0, GL_FALSE, 0, GL_READ_ONLY, GL_R8);
}

// Reports three separate limits. The last, textureUnits, is the one bindTexObj checks against; the
// result is true in every case.
bool DaRIRRenderContext::getNumTextureUnits(std::int32_t& fixedFunctionUnits,
                                            std::int32_t& coordSets, std::int32_t& textureUnits) {
    const GAPIInfo& info = gapiInfo();
    fixedFunctionUnits = info.fixedFunctionTextureUnits;
    coordSets = info.textureCoordSets;
    textureUnits = info.textureUnits;
    return true;
}
