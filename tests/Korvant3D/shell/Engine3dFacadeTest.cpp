#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/jt/JtFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Engine3dFacade, LoadedByNameItStartsAndEndsTheEngine) {
    std::string failure;
    void* library = DynamicLibrary::open(KORVANT_3D_LIBRARY, failure);
    ASSERT_NE(library, nullptr) << failure;
    using Factory = Vantrix3dAPI* (*)();
    auto factory = reinterpret_cast<Factory>(DynamicLibrary::symbol(library, "GetVantrix3dAPI"));
    ASSERT_NE(factory, nullptr);
    Vantrix3dAPI* facade = factory();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(factory(), facade);

    ASSERT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    facade->doDelayedInitialization();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), KvObject::classType());
    facade->doDelayedInitialization(); // a second start-up changes nothing
    facade->terminate3D();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    // What the engine does not offer yet answers as no engine would.
    EXPECT_FALSE(facade->hasOpenWindow());
    DynamicLibrary::close(library);
}

} // namespace
