/*
 * Runs a whole application once on fake systems after NGuiFillEngineClasses has filled the class
 * registry, and looks at the global objects from inside the main loop and again after Run returns.
 * The same accessors must answer with the engine's objects during the loop and with null
 * afterwards.
 */
#include <gtest/gtest.h>

#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDefaultFactory.h"
#include "Gui/NGuiEngineClasses.h"
#include "Gui/NGuiManager.h"
#include "Support/FakeEngine.h"
#include "Support/FakeMessageBox.h"
#include "Support/FakeTerminator.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Support/TestApplication.h"
#include "Sys/NSysEngineClasses.h"

namespace {

// The application on the fake video, input and sound systems, with the
// engine's own factory, memory video system, cursor and window manager.
class EngineApplication : public TestApplication {
public:
    EngineApplication() : TestApplication(nullptr, nullptr) {}
    // Null both without a cursor and with one of another class, so a single check covers both.
    NGfxCursor* Cursor() const { return dynamic_cast<NGfxCursor*>(m_cursor.Get()); }
};

TEST(NGuiEngineClassesTest, TheFrameMakesTheEngineObjectsAtStartAndDeletesThemAtExit)
{
    TempFolder folder;
    folder.MapAsDrive('T');
    NSysApplication::SetProgramPath(folder.HostPath("rufkin").c_str());
    ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", folder.Path().c_str()};
    FakeEngine engine;
    FakeTerminator terminator;
    FakeMessageBox boxes;
    NGuiFillEngineClasses(NSysEngineClasses::Get());

    EngineApplication app;
    bool ran = false;
    app.mainLoop = [&](TestApplication&) {
        // Set before the assertion, which on failure leaves only this lambda; the checks after Run
        // still execute.
        ran = true;
        NGuiManager* manager = NGuiManager::Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(NSysGuiManagerSeam::GetCurrent(), manager);
        EXPECT_NE(app.Cursor(), nullptr);
        EXPECT_NE(dynamic_cast<NGfxDefaultFactory*>(NGfxFactory::Get()), nullptr);
    };
    app.Run();
    EXPECT_TRUE(ran);
    EXPECT_EQ(NGuiManager::Get(), nullptr);
    EXPECT_EQ(NSysGuiManagerSeam::GetCurrent(), nullptr);
    EXPECT_EQ(NGfxFactory::Get(), nullptr);
    // The path was set through a static function and would outlast this test's folder.
    NSysApplication::SetProgramPath("");
}

}  // namespace
