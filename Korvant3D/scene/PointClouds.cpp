/*
 * Keeps one process-wide registry that ties frames and views to cloud files, and drives the
 * library for them. A frame enters through updateFrameCloud and leaves through releaseFrameCloud;
 * a view can join only the entry of a frame that is already registered. Opening a cloud starts the
 * library when needed, whereas drawing, bounds and draw mode use it only if it is bound already.
 * The Entry pointers handed out point into a vector, so they hold only until an entry is added or
 * removed.
 */
#include "Korvant3D/scene/PointClouds.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/scene/OptView.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/MessageBox.h"

#include <QOpenGLContext>
#include <QString>

#include <GL/gl.h>
#include <algorithm>
#include <system_error>

namespace {

struct Registry {
    std::vector<PointClouds::Entry> entries;
    // What ptInitialize returned; while it is 0, the next attempt to open a cloud initialises
    // again.
    std::int32_t initialized = 0;
    // The library failed to draw once: it is not asked again while it stays loaded.
    bool drawingFailed = false;
    // One pair of matrices for all views, so a view has to store its own before each drawing or
    // the cloud appears with those of another.
    std::array<float, 16> modelView{};
    std::array<float, 16> projection{};
};

Registry& registry() {
    static Registry state;
    return state;
}

// The order is not kept: the last one takes the place.
template <typename T> void removeAt(std::vector<T>& items, std::size_t at) {
    // The last item is only popped, since there is nothing to move into its place but itself.
    if (at + 1 != items.size())
        items[at] = std::move(items.back());
    items.pop_back();
}

template <typename T> bool leave(std::vector<T>& items, const T& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return false;
    removeAt(items, static_cast<std::size_t>(found - items.begin()));
    return true;
}

std::u16string configuredPath(const Network3D& frame) {
    const Attribute* setting = frame.attribute(Network3D::pointCloudConfigurationAttribute);
    // The class is compared before the cast, so an attribute of another type counts as no
    // configured path.
    return setting && setting->getMetaClass() == &Attr<PointCloudConfigurationData>::myClass
               ? static_cast<const Attr<PointCloudConfigurationData>*>(setting)->value().path
               : std::u16string();
}

// The entry of the frame, searched from the last.
std::size_t entryOf(const void* member, bool frames) {
    std::vector<PointClouds::Entry>& entries = registry().entries;
    for (std::size_t at = entries.size(); at-- > 0;) {
        const PointClouds::Entry& entry = entries[at];
        const bool found =
            frames
                ? std::find(entry.frames.begin(), entry.frames.end(), member) != entry.frames.end()
                : std::find(entry.views.begin(), entry.views.end(), member) != entry.views.end();
        if (found)
            return at;
    }
    // The size of the list stands for "no entry"; callers have to compare with it before they
    // index.
    return entries.size();
}

void refresh(const std::vector<OptView*>& views) {
    for (OptView* view : views)
        view->refreshPointCloud();
}

// Case is ignored, so a configured path that changes in case alone keeps the frame in its entry.
bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    return QString::fromStdU16String(a.u16string())
               .compare(QString::fromStdU16String(b.u16string()), Qt::CaseInsensitive) == 0;
}

PointClouds::Entry* added(const Network3D& frame, const std::filesystem::path& path) {
    std::vector<PointClouds::Entry>& entries = registry().entries;
    entries.push_back({{&frame}, {}, path});
    return &entries.back();
}

} // namespace

bool PointClouds::ensurePointCloudLibrary() {
    Registry& state = registry();
    if (state.initialized != 0)
        return true;
    if (!PointCloudSdk::bound()) {
        // Binding is tried again at each call while it fails, so this line can reach the console
        // repeatedly.
        if (PointCloudSdk::bind() == PointCloudSdk::Binding::entryMissing) {
            const std::string line = "Failed to find function " + PointCloudSdk::missingEntry();
            VantrixAPI::Vantrix()->WriteToConsole(line.c_str(), false);
        }
        if (!PointCloudSdk::bound())
            return false;
    }
    const PointCloudSdk::Calls& sdk = PointCloudSdk::calls();
    state.initialized = sdk.ptInitialize(nullptr);
    sdk.ptSetHostUnits(hostUnits);
    sdk.ptEnable(enabledFeature);
    sdk.ptShaderOptioni(shaderOption, shaderValue);
    return state.initialized != 0;
}

std::filesystem::path PointClouds::resolvePointCloudPath(const std::u16string& configured) {
    namespace fs = std::filesystem;
    constexpr std::size_t longestPath = 259;
    const fs::path path(configured);
    if (configured.empty() || path.is_absolute())
        return path;
    const fs::path model = ModelState::hasPath() ? ModelState::path() : fs::path();
    std::error_code error;
    const fs::path folder = model.is_absolute() ? model.parent_path() : fs::current_path(error);
    // Without a current folder there is nothing to join to, and the empty path then counts as no
    // cloud.
    if (error)
        return {};
    // Resolved as text, without asking the file system: the folder /models/a and the path
    // ../b/c.pod give /models/b/c.pod.
    const fs::path joined = (folder / path).lexically_normal();
    return joined.native().size() > longestPath ? fs::path() : joined;
}

PointClouds::Entry* PointClouds::updateFrameCloud(const Network3D& frame) {
    std::vector<Entry>& entries = registry().entries;
    const std::filesystem::path path = resolvePointCloudPath(configuredPath(frame));
    const std::size_t at = entryOf(&frame, true);
    // A frame seen for the first time gets an entry only when it has a path; the new entry starts
    // without views.
    if (at == entries.size())
        return path.empty() ? nullptr : added(frame, path);
    // The file is the same, so the entry stays and its views are merely refreshed.
    if (!path.empty() && samePath(path, entries[at].path)) {
        refresh(entries[at].views);
        return &entries[at];
    }
    leave(entries[at].frames, &frame);
    // A copy, because removeAt overwrites or destroys the entry that owns the list.
    const std::vector<OptView*> views = entries[at].views;
    if (entries[at].frames.empty())
        removeAt(entries, at);
    Entry* entry = path.empty() ? nullptr : added(frame, path);
    // Refreshed only after the new entry exists, so that a view looking up the frame's entry
    // during its refresh finds the new one. The views are not carried over here; they join through
    // moveViewToFrameCloud.
    refresh(views);
    return entry;
}

void PointClouds::releaseFrameCloud(const Network3D& frame) {
    std::vector<Entry>& entries = registry().entries;
    const std::size_t at = entryOf(&frame, true);
    if (at == entries.size())
        return;
    leave(entries[at].frames, &frame);
    refresh(entries[at].views);
    if (!entries[at].frames.empty())
        return;
    // Releasing never starts the library: if it was not initialised, there is no open scene to
    // remove.
    if (PointCloudSdk::bound() && registry().initialized != 0) {
        const PointCloudSdk::Calls& sdk = PointCloudSdk::calls();
        if (const Scene open = sdk.ptIsOpen(entries[at].path.wstring().c_str()))
            sdk.ptRemoveScene(open);
    }
    removeAt(entries, at);
}

PointClouds::Entry* PointClouds::moveViewToFrameCloud(OptView& view, const Network3D* frame) {
    std::vector<Entry>& entries = registry().entries;
    // The view leaves its old entry before anything else is decided, so it is in one entry at
    // most, and a null or unregistered frame simply detaches it.
    if (const std::size_t at = entryOf(&view, false); at != entries.size())
        leave(entries[at].views, &view);
    if (!frame)
        return nullptr;
    const std::size_t at = entryOf(frame, true);
    if (at == entries.size())
        return nullptr;
    entries[at].views.push_back(&view);
    return &entries[at];
}

PointClouds::Scene PointClouds::openFrameCloud(const Network3D& frame) {
    std::vector<Entry>& entries = registry().entries;
    const std::size_t at = entryOf(&frame, true);
    return at == entries.size() ? 0 : openFile(entries[at].path);
}

PointClouds::Scene PointClouds::openFile(const std::filesystem::path& file) {
    if (file.empty() || !ensurePointCloudLibrary())
        return 0;
    const PointCloudSdk::Calls& sdk = PointCloudSdk::calls();
    const std::wstring path = file.wstring();
    // Asked first, so that two entries with the same file share one scene instead of opening it
    // twice.
    if (const Scene open = sdk.ptIsOpen(path.c_str()))
        return open;
    const Scene opened = sdk.ptOpenPOD(path.c_str());
    // Hidden from the start, because drawPointCloud shows a scene just for its own drawing.
    if (opened)
        sdk.ptShowScene(opened, false);
    return opened;
}

void PointClouds::storeMatrices(const std::array<float, 16>& modelView,
                                const std::array<float, 16>& projection) {
    registry().modelView = modelView;
    registry().projection = projection;
}

bool PointClouds::drawPointCloud(Scene scene) {
    if (scene == 0 || !PointCloudSdk::bound() || registry().drawingFailed)
        return false;
    const PointCloudSdk::Calls& sdk = PointCloudSdk::calls();
    if (sdk.ptNumScenes() < 1)
        return false;
    try {
        // The matrices go into OpenGL's fixed-function state, where ptReadViewFromGL picks up the
        // view; loading them after that call would draw with the previous view. They replace what
        // was there and are not restored.
        if (QOpenGLContext::currentContext()) {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(registry().projection.data());
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(registry().modelView.data());
        }
        sdk.ptSetViewport(0);
        sdk.ptReadViewFromGL();
        // Shown for this one drawing and hidden again, so that clouds of other frames do not
        // appear in the view.
        sdk.ptShowScene(scene, true);
        sdk.ptDrawSceneGL(scene, false);
        sdk.ptShowScene(scene, false);
    } catch (...) {
        // The library throws when the context's OpenGL is older than it needs.
        registry().drawingFailed = true;
        // The flag is set before the message, so a redraw while the message is open returns at the
        // top of this method instead of failing again.
        DialogMessage::show(openGlUnsupportedText, {}, buttonsOk, iconError);
        return false;
    }
    return true;
}

std::array<double, 6> PointClouds::getSceneBounds(Scene scene) {
    std::array<float, 3> lower{};
    std::array<float, 3> upper{};
    // Both corners are reset on failure, in case the library wrote part of them. Scene 0 or an
    // unbound library leaves the zeros they start with.
    if (scene != 0 && PointCloudSdk::bound() &&
        !PointCloudSdk::calls().ptSceneBounds(scene, lower.data(), upper.data()))
        lower = upper = {};
    return {lower[0], lower[1], lower[2], upper[0], upper[1], upper[2]};
}

void PointClouds::overrideDrawMode(bool on) {
    if (PointCloudSdk::bound())
        PointCloudSdk::calls().ptOverrideDrawMode(on ? 1 : 0);
}

const std::vector<PointClouds::Entry>& PointClouds::entries() {
    return registry().entries;
}
