#include "KorvantCore/api/Engine3dLibrary.h"

#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/jt/JtFactory.h"
#include "platform/paths/ModuleFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One test: the loaded engine stays for the rest of the process.
TEST(Engine3dLibrary, TheCoreLoadsTheEngineOnceAndInstallsItsFacade) {
    EXPECT_EQ(Engine3dLibrary::load("/nonexistent/libKorvant3D.so"), nullptr);
    EXPECT_EQ(Engine3dLibrary::load("libKorvant3D.so"), nullptr); // only by absolute path
    // A library without the factory.
    const std::string platform =
        ModuleFiles::containing(reinterpret_cast<const void*>(&DynamicLibrary::close)).string();
    ASSERT_FALSE(platform.empty());
    EXPECT_EQ(Engine3dLibrary::load(platform), nullptr);
    EXPECT_EQ(Vantrix3dAPI::installed(), nullptr);
    // The build puts the engine where the core looks for it; a process may name another file.
    EXPECT_EQ(std::filesystem::canonical(Engine3dLibrary::besideCore()),
              std::filesystem::canonical(KORVANT_3D_LIBRARY));
    EXPECT_EQ(Engine3dLibrary::engineFile(), Engine3dLibrary::besideCore());
    Engine3dLibrary::setEngineFile("/nonexistent/libKorvant3D.so");
    EXPECT_EQ(Engine3dLibrary::load(), nullptr);
    Engine3dLibrary::setEngineFile(Engine3dLibrary::besideCore());

    // A failed library is not opened again, not even once it is there, until it is reloaded.
    TempFolder folder;
    const std::string later = (folder.path() / Engine3dLibrary::fileName).string();
    EXPECT_EQ(Engine3dLibrary::load(later), nullptr);
    std::filesystem::create_symlink(KORVANT_3D_LIBRARY, later);
    EXPECT_EQ(Engine3dLibrary::load(later), nullptr);
    EXPECT_EQ(Engine3dLibrary::load(platform), nullptr);

    Vantrix3dAPI* engine = Engine3dLibrary::reload(later);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Engine3dLibrary::load(KORVANT_3D_LIBRARY), engine);
    EXPECT_EQ(Vantrix3dAPI::installed(), engine);
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), KvObject::classType()); // started
    EXPECT_EQ(Engine3dLibrary::load(), engine);
    EXPECT_EQ(Engine3dLibrary::load("/nonexistent/libKorvant3D.so"), engine);

    engine->terminate3D();
    Vantrix3dAPI::install(nullptr);
}

} // namespace
