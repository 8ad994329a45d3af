/*
 * Runs the real application with a test's body where its main loop would be. The constructor
 * prepares what the program's entry would: engine classes, program path and sprite class. Run then
 * makes a HarnessApp and starts it, and the body calls back into Step for frames. The application
 * stays after Run, so a test can still ask for its state, until the harness is destroyed.
 */
#include "Support/ProgramHarness.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "Base/ImageRLE16.h"
#include "Gui/NGuiEngineClasses.h"
#include "Plat/PlatNullPresenter.h"
#include "Rules/World.h"
#include "Shell/RufkinApp.h"
#include "Support/SdlInputEvents.h"
#include "Sys/NSysEngineClasses.h"

// Puts the harness's hooks into the application's virtual methods. It keeps the body by reference,
// which works because the main loop runs only inside Run, while the caller's function is alive.
class ProgramHarness::HarnessApp : public RufkinApp {
public:
    HarnessApp(ProgramHarness& harness, const std::function<void(ProgramHarness&)>& body)
        : m_harness(harness), m_body(body)
    {
        SetMenus(&harness.menus);
        if (harness.m_withUi)
            SetUi(&harness.ui);
        appInfo.m_commandLine = harness.m_commandLine.c_str();
        // Comes last, so that what the hook installs follows the fakes set above.
        if (harness.install)
            harness.install(*this);
    }

    int32_t MainLoop() override
    {
        // A failed start-up skips the body, yet the result is 1 either way, so a test cannot tell
        // from it whether its body ran.
        if (StartUp())
            m_body(m_harness);
        return 1;
    }

    std::unique_ptr<World> MakeWorld(const GameServices& services) override
    {
        return m_harness.makeWorld ? m_harness.makeWorld(services) : RufkinApp::MakeWorld(services);
    }

    NSysObject* CursorImage() const { return m_cursor ? m_cursor->GetImage() : nullptr; }

    void MenuFrame() override
    {
        RufkinApp::MenuFrame();
        // Asked after the frame, so the frame in which the exit begins counts too.
        if (ExitUnderWay() && m_harness.onExitFrame)
            m_harness.onExitFrame();
    }

private:
    ProgramHarness& m_harness;
    const std::function<void(ProgramHarness&)>& m_body;
};

// The header declares park before m_runtime, so the folder exists when its path is taken here.
ProgramHarness::ProgramHarness(const char* commandLine, bool withUi)
    : m_runtime("XDG_RUNTIME_DIR", park.Folder().Path().c_str()), m_commandLine(commandLine), m_withUi(withUi)
{
    NGuiFillEngineClasses(NSysEngineClasses::Get());
    NSysApplication::SetProgramPath(park.Folder().HostPath("rufkin").c_str());
    // The program's entry installs the sprite class and its blitters.
    EXPECT_TRUE(ImageRLE16::Install(IMAGE_RLE16_PATH));
}

ProgramHarness::~ProgramHarness()
{
    // The application goes first, while the sprite class it may still use is installed.
    m_app.reset();
    ImageRLE16::Uninstall();
    NSysApplication::SetProgramPath("");
}

void ProgramHarness::Run(const std::function<void(ProgramHarness&)>& body)
{
    m_app = std::make_unique<HarnessApp>(*this, body);
    // The dummy driver never gives the window focus. The event waits in
    // SDL's queue, which exists only while SDL's events are initialised.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event focus = SdlInputEvents::Focus(true);
    SDL_PushEvent(&focus);
    m_app->Run();
    // SDL counts the starts of a subsystem, and this gives back the one taken above.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void ProgramHarness::Step(int32_t passes)
{
    for (int32_t pass = 0; pass < passes; ++pass)
        m_app->FramePass();
}

// Valid only once Run has made the application; Step needs it too.
RufkinApp& ProgramHarness::App()
{
    return *m_app;
}

NSysObject* ProgramHarness::CursorImage() const
{
    return m_app ? m_app->CursorImage() : nullptr;
}

void ProgramHarness::EndClosingScreenAtOnce()
{
    onExitFrame = [this] {
        // Made once only, since a new clock at each frame would set the time back to 0 again and
        // again. The hook replaces any onExitFrame set before.
        if (!m_exitClock)
            m_exitClock.emplace(0);
    };
}

uint16_t ProgramHarness::PresentedPixel(int32_t x, int32_t y) const
{
    const PlatNullPresenter* presenter = m_presenters.Last();
    return presenter ? presenter->PixelAt(x, y) : 0;
}
