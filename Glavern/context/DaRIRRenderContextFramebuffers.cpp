// Framebuffer and renderbuffer objects of the group: made by handle, attached under the rule
// that all attachments of a framebuffer have one size, bound for drawing or reading, validated,
// and deleted (framebuffers at once, renderbuffers in the next pending-delete run).
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/PixelConversion.h"
#include "platform/jt/JtStdException.h"

#include <array>
#include <utility>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;
using Size = Group::TexSize;

// Largest side that defineRBO accepts, the limit itself included: 16384 passes and 16385 is
// refused.
constexpr int maxRBOExtent = 16384;

// Storage formats by pixel format row and data-type column; 0 is refused.
constexpr std::array<JtPixelDataType, 8> rboDataTypes{
    JT_PXLDATA_TYPE_BYTE,          JT_PXLDATA_TYPE_FLOAT,
    JT_PXLDATA_TYPE_UNSIGNED_BYTE, JT_PXLDATA_TYPE_UNSIGNED_SHORT,
    JT_PXLDATA_TYPE_SHORT,         JT_PXLDATA_TYPE_UNSIGNED_INT,
    JT_PXLDATA_TYPE_INT,           JT_PXLDATA_TYPE_HALF_FLOAT};
// The storage array has one entry for each column of rboDataTypes, in the same order. Reordering
// one without the other silently picks wrong formats.
struct RBOFormatRow {
    JtPixelFormat format;
    std::array<GLenum, 8> storage;
};
// Example: depth with unsigned int is column 5 and gives GL_DEPTH_COMPONENT24, while depth with
// byte is column 0, holds 0 and makes defineRBO throw. The four colour rows have no zeros, so they
// take all eight data types.
constexpr std::array<RBOFormatRow, 7> rboFormats{{
    {JT_PXLFMT_RGB,
     {GL_RGB8, GL_RGB32F, GL_RGB8, GL_RGB16, GL_RGB16, GL_RGB32UI, GL_RGB32I, GL_RGB16F}},
    {JT_PXLFMT_RGBA,
     {GL_RGBA8, GL_RGBA32F, GL_RGBA8, GL_RGBA16, GL_RGBA16, GL_RGBA32UI, GL_RGBA32I, GL_RGBA16F}},
    {JT_PXLFMT_LUM,
     {GL_LUMINANCE8, GL_LUMINANCE, GL_LUMINANCE8, GL_LUMINANCE16, GL_LUMINANCE16, GL_LUMINANCE,
      GL_LUMINANCE, GL_LUMINANCE}},
    {JT_PXLFMT_LUMA,
     {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE16_ALPHA16,
      GL_LUMINANCE16_ALPHA16, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA}},
    {JT_PXLFMT_STENCIL_INDEX, {0, 0, GL_STENCIL_INDEX8, GL_STENCIL_INDEX16, 0, 0, 0, 0}},
    {JT_PXLFMT_DEPTH_COMPONENT,
     {0, GL_DEPTH_COMPONENT32F, 0, GL_DEPTH_COMPONENT16, 0, GL_DEPTH_COMPONENT24, 0, 0}},
    {JT_PXLFMT_DEPTH_AND_STENCIL, {0, GL_DEPTH32F_STENCIL8, 0, 0, 0, GL_DEPTH24_STENCIL8, 0, 0}},
}};

// The pointer refers to the constant table and stays valid; null means that no renderbuffer can
// have this pixel format.
const RBOFormatRow* rboFormatRow(JtPixelFormat format) {
    for (const RBOFormatRow& row : rboFormats) {
        if (row.format == format)
            return &row;
    }
    return nullptr;
}

// The result is the index into a row's storage array. The -1 for an unknown type has to be tested
// before it is cast to an unsigned index.
int rboDataTypeColumn(JtPixelDataType type) {
    for (std::size_t column = 0; column < rboDataTypes.size(); ++column) {
        if (rboDataTypes[column] == type)
            return static_cast<int>(column);
    }
    return -1;
}

// Depth, stencil, both, or exactly one colour-attachment bit; 0 for any other target.
GLenum fboAttachmentPoint(std::uint32_t target) {
    // The whole mask is compared, not single bits, so depth together with stencil reaches its own
    // case and a mask that mixes depth with a colour bit matches nothing.
    switch (target) {
    case JT_BUFFER_DEPTH:
        return GL_DEPTH_ATTACHMENT;
    case JT_BUFFER_STENCIL:
        return GL_STENCIL_ATTACHMENT;
    case JT_BUFFER_DEPTH | JT_BUFFER_STENCIL:
        return GL_DEPTH_STENCIL_ATTACHMENT;
    default:
        break;
    }
    // Bit k of the colour range maps to GL's attachment k: JT_BUFFER_COLOR_ATTACHMENT0 << 3 gives
    // GL_COLOR_ATTACHMENT0 + 3. Two colour bits at once equal none of the eight values and end in
    // 0.
    for (GLenum k = 0; k < 8; ++k) {
        if (target == (std::uint32_t{JT_BUFFER_COLOR_ATTACHMENT0} << k))
            return GL_COLOR_ATTACHMENT0 + k;
    }
    return 0;
}

// A value other than read or draw binds both targets at once, as GL_FRAMEBUFFER does.
GLenum fboBindTarget(DaRIRRenderContext::JtFBOTarget target) {
    switch (target) {
    case DaRIRRenderContext::JT_FBO_READ:
        return GL_READ_FRAMEBUFFER;
    case DaRIRRenderContext::JT_FBO_DRAW:
        return GL_DRAW_FRAMEBUFFER;
    default:
        return GL_FRAMEBUFFER;
    }
}

// These texts go into the exceptions as the place of the failed check. The attach methods pass
// theirs to the shared prepareFBOAttachment, so an error names the method that the caller used.
constexpr const char* defineFBOSignature =
    "virtual void __cdecl DaRIRRenderContext::defineFBO(unsigned int)";
constexpr const char* defineRBOSignature =
    "virtual void __cdecl DaRIRRenderContext::defineRBO(unsigned int,enum JtPixelFormat,enum "
    "JtPixelDataType,class JtFixedVec<int,2> const &,int)";
constexpr const char* bindFBOSignature =
    "virtual void __cdecl DaRIRRenderContext::bindFBO(unsigned int,class JtFixedVec<int,4> const "
    "&,enum JtRenderContext::JtFBOTarget)";
constexpr const char* attachRBOSignature =
    "virtual void __cdecl DaRIRRenderContext::attachRBOToFBO(unsigned int,unsigned int,enum "
    "JtBufferBits)";
constexpr const char* attach2DSignature =
    "virtual void __cdecl DaRIRRenderContext::attach2DTexToFBO(unsigned int,unsigned int,enum "
    "JtBufferBits,int)";
constexpr const char* attachRectSignature =
    "virtual void __cdecl DaRIRRenderContext::attachRectTexToFBO(unsigned int,unsigned int,enum "
    "JtBufferBits)";
constexpr const char* attachCubeSignature =
    "virtual void __cdecl DaRIRRenderContext::attachCubemapTexToFBO(unsigned int,unsigned "
    "int,enum JtBufferBits,int,int)";
constexpr const char* attach3DSignature =
    "virtual void __cdecl DaRIRRenderContext::attach3DTexToFBO(unsigned int,unsigned int,enum "
    "JtBufferBits,int,int)";
constexpr const char* validateFBOSignature =
    "virtual void __cdecl DaRIRRenderContext::validateFBO(unsigned int)";
constexpr const char* deleteFBOSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteFBO(unsigned int)";
constexpr const char* deleteRBOSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteRBO(unsigned int)";
constexpr const char* deleteAllFBOSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteAllFBO(void)";
constexpr const char* deleteAllRBOSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteAllRBO(void)";

// Does not return, so the code after a failed check may rely on the condition without an else or a
// return.
[[noreturn]] void raiseFBO(const char* signature, const char* condition, std::int32_t code) {
    throw Jt::makeStdException(signature, condition, code);
}

// Handles are used directly as indices: handle 5 in a table of 3 makes it 6 long. New name slots
// are 0, which means undefined, and a table that is long enough is left alone.
template <class Table> void growFBOTable(Table& table, std::uint32_t handle) {
    if (handle >= table.size())
        table.resize(std::size_t{handle} + 1);
}

// Queues the handle's name; the name is read again under the write lock.
void queueFBODeletion(Group& group, std::vector<std::uint32_t>& names, std::vector<Size>& sizes,
                      std::vector<std::uint32_t>& toDelete, std::uint32_t handle) {
    {
        // Undefined handles are turned away under the read lock alone. It is released at the end
        // of this block, before the write lock is requested, and another thread may delete the
        // handle in between, hence the second check.
        Group::ReadGuard reading(group);
        if (handle >= names.size() || names[handle] == 0)
            return;
    }
    Group::WriteGuard writing(group);
    if (handle >= names.size() || names[handle] == 0)
        return;
    // Taking the name and zeroing the slot in one step makes the handle undefined at once. A
    // second deletion finds 0 and queues nothing, and the handle may be defined anew while the old
    // GL object still waits.
    toDelete.push_back(std::exchange(names[handle], 0));
    if (handle < sizes.size())
        sizes[handle] = Size{};
    // Set under the same write lock as the queue entry, so no holder of the lock sees one without
    // the other.
    group._bDeletesPending = true;
}

} // namespace

// A handle counts as defined while its GL name is not 0. The answer holds only while the lock is
// held, so defineFBO repeats the test under its own write lock.
bool DaRIRRenderContext::isFBODefined(std::uint32_t hFBO) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryFBOID(hFBO) != 0;
}

bool DaRIRRenderContext::isRBODefined(std::uint32_t hRBO) {
    SharedGroupGAPIData::ReadGuard reading(*_pSGD);
    return _pSGD->queryRBOID(hRBO) != 0;
}

// Creates only the GL name. The framebuffer has no recorded size until the first attachment gives
// it one, and bindFBO needs that size.
void DaRIRRenderContext::defineFBO(std::uint32_t hFBO) {
    if (!isFBOCapable())
        raiseFBO(defineFBOSignature, "isFBOCapable()", 5);
    if (hFBO == 0)
        raiseFBO(defineFBOSignature, "hLqzFBO > 0", 1);
    Group& group = *_pSGD;
    Group::WriteGuard writing(group);
    // Tested under the write lock that is held until the name is stored, so two threads cannot
    // both define the same handle.
    if (group.queryFBOID(hFBO) != 0)
        raiseFBO(defineFBOSignature, "pWSGD->queryFBOID(hLqzFBO) == 0", 5);
    // Both tables grow before glGenFramebuffers writes straight into the slot; a later resize
    // could move the storage away from that address.
    growFBOTable(group._vFBOID, hFBO);
    growFBOTable(group._vvFBOSize, hFBO);
    glGenFramebuffers(1, &group._vFBOID[hFBO]);
}

// All arguments are checked before the lock is taken and before GL is called, so a refused request
// leaves the tables and GL untouched.
void DaRIRRenderContext::defineRBO(std::uint32_t hRBO, JtPixelFormat format, JtPixelDataType type,
                                   const JtFixedVec<std::int32_t, 2>& size, std::int32_t samples) {
    if (!isFBOCapable())
        raiseFBO(defineRBOSignature, "isFBOCapable()", 5);
    if (hRBO == 0)
        raiseFBO(defineRBOSignature, "hLqzRBO > 0", 1);
    // A side of 0 passes this check; only negative sides and those above 16384 are refused.
    if (size[0] < 0 || size[0] > maxRBOExtent)
        raiseFBO(defineRBOSignature, "vSize[0] >= 0 && vSize[0] <= 16384", 1);
    if (size[1] < 0 || size[1] > maxRBOExtent)
        raiseFBO(defineRBOSignature, "vSize[1] >= 0 && vSize[1] <= 16384", 1);
    const RBOFormatRow* row = rboFormatRow(format);
    if (!row)
        raiseFBO(defineRBOSignature,
                 "ePxlFmt == JT_PXLFMT_RGB || ePxlFmt == JT_PXLFMT_RGBA || ePxlFmt == "
                 "JT_PXLFMT_LUM || ePxlFmt == JT_PXLFMT_LUMA || ePxlFmt == "
                 "JT_PXLFMT_STENCIL_INDEX || ePxlFmt == JT_PXLFMT_DEPTH_COMPONENT || ePxlFmt == "
                 "JT_PXLFMT_DEPTH_AND_STENCIL",
                 1);
    const int column = rboDataTypeColumn(type);
    if (column < 0)
        raiseFBO(defineRBOSignature,
                 "ePxlType == JT_PXLDATA_TYPE_BYTE || ePxlType == JT_PXLDATA_TYPE_FLOAT || "
                 "ePxlType == JT_PXLDATA_TYPE_UNSIGNED_BYTE || ePxlType == "
                 "JT_PXLDATA_TYPE_UNSIGNED_SHORT || ePxlType == JT_PXLDATA_TYPE_SHORT || "
                 "ePxlType == JT_PXLDATA_TYPE_UNSIGNED_INT || ePxlType == JT_PXLDATA_TYPE_INT || "
                 "ePxlType == JT_PXLDATA_TYPE_HALF_FLOAT",
                 1);
    const GLenum storage = row->storage[static_cast<std::size_t>(column)];
    // Format and type may each be known and still have no storage together, such as a stencil
    // index with float data.
    if (storage == 0)
        raiseFBO(defineRBOSignature,
                 "eGLIntFmt != 0 && \"Unsupported OGL type/format combination\"", 1);
    Group& group = *_pSGD;
    Group::WriteGuard writing(group);
    if (group.queryRBOID(hRBO) != 0)
        raiseFBO(defineRBOSignature, "pWSGD->queryRBOID(hLqzRBO) == 0", 5);
    growFBOTable(group._vRBOID, hRBO);
    growFBOTable(group._vvRBOSize, hRBO);
    glGenRenderbuffers(1, &group._vRBOID[hRBO]);
    // The storage calls act on the bound renderbuffer, so the new one is bound first. It stays
    // bound afterwards.
    glBindRenderbuffer(GL_RENDERBUFFER, group._vRBOID[hRBO]);
    // Without GL 3.0, or with a count of 1 or less, the request quietly becomes single-sample
    // storage; the caller gets no error.
    if (isOGL30() && samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, size[0], size[1]);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, storage, size[0], size[1]);
    // prepareFBOAttachment later compares this size with that of the framebuffer.
    group._vvRBOSize[hRBO] = size;
}

// Binds a framebuffer and brings the context's size and viewport in line with it. A handle past
// the end of the table is ignored without an error, while a framebuffer with no recorded width
// raises one.
void DaRIRRenderContext::bindFBO(std::uint32_t hFBO, const Viewport& viewport, JtFBOTarget target) {
    if (!isFBOCapable())
        raiseFBO(bindFBOSignature, "isFBOCapable()", 5);
    Group& group = *_pSGD;
    Group::ReadGuard reading(group);
    // Handle 0, the window's buffers, is inside even before any framebuffer was defined.
    if (hFBO != 0 && hFBO >= group._vFBOID.size())
        return;
    // Handle 0 stands for the context's default framebuffer. Only when that is 0 as well are the
    // window's buffers meant, and the size then comes from the context and not from the table.
    std::uint32_t chosen = hFBO != 0 ? hFBO : defaultFBO();
    Size size{};
    if (chosen != 0)
        size = chosen < group._vvFBOSize.size() ? group._vvFBOSize[chosen] : Size{};
    else
        size = {static_cast<std::int32_t>(width()), static_cast<std::int32_t>(height())};
    // Checked before the GL call, so a refused framebuffer leaves the previous binding and the
    // context's size as they were.
    if (size[0] == 0)
        raiseFBO(bindFBOSignature, "vSize[0] != 0", 5);
    glBindFramebuffer(fboBindTarget(target), group.queryFBOID(chosen));
    // The name and the size are already read, so the group's lock is not held while the context
    // updates its own state.
    reading.unlock();
    _setBoundFBO(chosen);
    setSize(static_cast<std::uint32_t>(size[0]), static_cast<std::uint32_t>(size[1]));
    setViewport(viewport);
}

// Shared first half of the attach methods: checks the handles, applies the common-size rule, binds
// the framebuffer and returns the attachment point and GL name. The caller must issue its attach
// call while this binding is in place; the framebuffer stays bound afterwards.
DaRIRRenderContext::FBOAttachment DaRIRRenderContext::prepareFBOAttachment(const char* signature,
                                                                           std::uint32_t hFBO,
                                                                           std::uint32_t hAttached,
                                                                           bool renderbuffer,
                                                                           std::uint32_t target) {
    if (!isFBOCapable())
        raiseFBO(signature, "isFBOCapable()", 5);
    if (hFBO == 0)
        raiseFBO(signature, "hLqzFBO != 0", 1);
    Group& group = *_pSGD;
    Group::ReadGuard reading(group);
    const std::uint32_t fboName = group.queryFBOID(hFBO);
    if (fboName == 0)
        raiseFBO(signature, "(uGLFBOID = pSGD->queryFBOID(hLqzFBO)) != 0", 5);
    const std::vector<std::uint32_t>& names = renderbuffer ? group._vRBOID : group._vTexObjID;
    // This also guards the index below. Handle 0 is tested too, so the table needs at least its
    // slot 0 even for a detach.
    if (hAttached >= names.size())
        raiseFBO(signature,
                 renderbuffer ? "JtInt32(hLqzRBO) < pSGD->_vRBOID.length()"
                              : "JtInt32(hTexObj) < pSGD->_vTexObjID.length()",
                 1);
    // Name 0 makes GL detach whatever is at the attachment point.
    const GLuint attachedName = hAttached != 0 ? names[hAttached] : 0;
    const GLenum point = fboAttachmentPoint(target);
    if (point == 0)
        raiseFBO(signature, "eGLAttachPoint != 0", 1);
    const std::vector<Size>& sizes = renderbuffer ? group._vvRBOSize : group._vvTexSize;
    // A size table may be shorter than its name table; a missing entry counts as no size.
    const Size attachedSize = hAttached < sizes.size() ? sizes[hAttached] : Size{};
    const Size fboSize = hFBO < group._vvFBOSize.size() ? group._vvFBOSize[hFBO] : Size{};
    // The first attachment sets the size and later ones must match it: after a 1024 by 512 colour
    // buffer, a depth buffer of 1024 by 512 passes and one of 512 by 512 is refused. Attaching
    // handle 0 skips the comparison.
    const bool adopt = fboSize == Size{} || hAttached == 0;
    if (!adopt && fboSize != attachedSize)
        raiseFBO(signature,
                 renderbuffer ? "pSGD->_vvFBOSize[hLqzFBO] == pSGD->_vvRBOSize[hLqzRBO]"
                              : "pSGD->_vvFBOSize[hLqzFBO] == pSGD->_vvTexSize[hTexObj]",
                 1);
    // The read lock is given up before the write lock is requested. An attachment that matches the
    // recorded size never needs the write lock.
    reading.unlock();
    if (adopt) {
        Group::WriteGuard writing(group);
        growFBOTable(group._vvFBOSize, hFBO);
        group._vvFBOSize[hFBO] = attachedSize;
    }
    // The attach calls work on the framebuffer bound to GL_FRAMEBUFFER and take no framebuffer
    // name, so the bind must come before the return.
    glBindFramebuffer(GL_FRAMEBUFFER, fboName);
    _setBoundFBO(hFBO);
    return {point, attachedName};
}

void DaRIRRenderContext::attachRBOToFBO(std::uint32_t hFBO, std::uint32_t hRBO,
                                        std::uint32_t target) {
    const FBOAttachment at = prepareFBOAttachment(attachRBOSignature, hFBO, hRBO, true, target);
    // With handle 0 the name is 0 and the call detaches the renderbuffer at that point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, at.point, GL_RENDERBUFFER, at.name);
}

void DaRIRRenderContext::attach2DTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                          std::uint32_t target, std::int32_t level) {
    const FBOAttachment at = prepareFBOAttachment(attach2DSignature, hFBO, hTexObj, false, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, at.point, GL_TEXTURE_2D, at.name, level);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void DaRIRRenderContext::attachRectTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                            std::uint32_t target) {
    const FBOAttachment at =
        prepareFBOAttachment(attachRectSignature, hFBO, hTexObj, false, target);
    // Rectangle textures have no mipmaps, so the level is fixed at 0.
    glFramebufferTexture2D(GL_FRAMEBUFFER, at.point, GL_TEXTURE_RECTANGLE, at.name, 0);
}

void DaRIRRenderContext::attachCubemapTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                               std::uint32_t target, std::int32_t face,
                                               std::int32_t level) {
    // These two tests look at single bits, so depth or stencil is refused even when combined with
    // others. They run before the shared preparation, so a refusal changes no binding; only a
    // single colour bit gets past both stages.
    if ((target & JT_BUFFER_STENCIL) != 0)
        raiseFBO(attachCubeSignature, "(eBufTarg & JT_BUFFER_STENCIL) == 0", 1);
    if ((target & JT_BUFFER_DEPTH) != 0)
        raiseFBO(attachCubeSignature, "(eBufTarg & JT_BUFFER_DEPTH ) == 0", 1);
    const FBOAttachment at =
        prepareFBOAttachment(attachCubeSignature, hFBO, hTexObj, false, target);
    // GL attaches one face at a time, so the texture target is the face and not the cube map as a
    // whole.
    glFramebufferTexture2D(GL_FRAMEBUFFER, at.point,
                           DaRIR::cubeFaceToOGL(face, static_cast<int>(_iOGLVersion)), at.name,
                           level);
}

void DaRIRRenderContext::attach3DTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                          std::uint32_t target, std::int32_t level,
                                          std::int32_t layer) {
    const FBOAttachment at = prepareFBOAttachment(attach3DSignature, hFBO, hTexObj, false, target);
    // Attaches a single slice: the layer picks the depth slice within the given mipmap level.
    glFramebufferTexture3D(GL_FRAMEBUFFER, at.point, GL_TEXTURE_3D, at.name, level, layer);
}

// Raises unless GL reports the framebuffer as complete. It is bound for the test and stays bound,
// whether the test passes or fails.
void DaRIRRenderContext::validateFBO(std::uint32_t hFBO) {
    if (!isFBOCapable())
        raiseFBO(validateFBOSignature, "isFBOCapable()", 5);
    if (hFBO == 0)
        raiseFBO(validateFBOSignature, "hLqzFBO != 0", 1);
    Group& group = *_pSGD;
    Group::ReadGuard reading(group);
    const std::uint32_t name = group.queryFBOID(hFBO);
    if (name == 0)
        raiseFBO(validateFBOSignature, "(uGLFBOID = pSGD->queryFBOID(hLqzFBO)) != 0", 5);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    _setBoundFBO(hFBO);
    // The status is that of the bound framebuffer, which is why the bind comes first. The 0x8CD5
    // in the message is the value of GL_FRAMEBUFFER_COMPLETE.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        raiseFBO(validateFBOSignature, "status == 0x8CD5", 5);
}

// Queues the GL object instead of deleting it here, unlike deleteAllFBO. An undefined handle is
// ignored without an error.
void DaRIRRenderContext::deleteFBO(std::uint32_t hFBO) {
    if (!isFBOCapable())
        raiseFBO(deleteFBOSignature, "isFBOCapable()", 5);
    Group& group = *_pSGD;
    queueFBODeletion(group, group._vFBOID, group._vvFBOSize, group._vFBOsToDelete, hFBO);
}

// Works like deleteFBO on the renderbuffer tables: the handle is free at once and its size entry
// is reset, while the GL object waits in the queue.
void DaRIRRenderContext::deleteRBO(std::uint32_t hRBO) {
    if (!isFBOCapable())
        raiseFBO(deleteRBOSignature, "isFBOCapable()", 5);
    Group& group = *_pSGD;
    queueFBODeletion(group, group._vRBOID, group._vvRBOSize, group._vRBOsToDelete, hRBO);
}

// Deletes the GL objects directly, without the queue. Names that deleteFBO queued earlier are no
// longer in the table and stay in the queue.
void DaRIRRenderContext::deleteAllFBO() {
    if (!isFBOCapable())
        raiseFBO(deleteAllFBOSignature, "isFBOCapable()", 5);
    Group& group = *_pSGD;
    {
        Group::ReadGuard reading(group);
        // Slot 0 is skipped because defineFBO refuses handle 0: a table of 4 passes 3 names,
        // starting at slot 1. GL ignores zeros, so gaps left by undefined handles do no harm. The
        // test also keeps size() - 1 from wrapping on an empty table.
        if (group._vFBOID.size() > 1)
            glDeleteFramebuffers(static_cast<GLsizei>(group._vFBOID.size() - 1),
                                 group._vFBOID.data() + 1);
    }
    // GL binds the window's buffers in place of a deleted bound framebuffer.
    _setBoundFBO(0);
    Group::WriteGuard writing(group);
    // Only slot 0 remains, so every earlier handle is undefined and may be defined again.
    group._vFBOID.assign(1, 0);
    group._vvFBOSize.assign(1, Size{});
}

// Sends each renderbuffer through deleteRBO, so the GL objects go to the queue and are not deleted
// here.
void DaRIRRenderContext::deleteAllRBO() {
    if (!isFBOCapable())
        raiseFBO(deleteAllRBOSignature, "isFBOCapable()", 5);
    Group& group = *_pSGD;
    std::size_t count = 0;
    {
        // Only the count is taken under the lock, which is released before the loop because
        // deleteRBO locks the group itself.
        Group::ReadGuard reading(group);
        count = group._vRBOID.size();
    }
    // Starts at 1, as handle 0 is never defined. Handles without a name pass through deleteRBO
    // without effect.
    for (std::uint32_t handle = 1; handle < count; ++handle)
        deleteRBO(handle);
    Group::WriteGuard writing(group);
    // Must follow the loop: the table holds the GL names until they are queued, and clearing it
    // first would lose them.
    group._vRBOID.assign(1, 0);
    group._vvRBOSize.assign(1, Size{});
}
