#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Support/GuiDriver.h"
#include "UI/BottomBar.h"
#include "UI/ChatArea.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kPageWidth = 640, kPageHeight = 480;

// The GUI's part of one game frame over the park's "Menu.ini": the bottom
// bar, the chat box and the 400 x 300 game menu shown, the menu repainted
// each frame as the current dialog is, then the window manager's update and
// draw into a memory page. Against one page copy in the same run.
void InGameGuiPasses(benchmark::State& state)
{
    GuiDriver driver;
    UIManager& ui = UIManager::GetInstance();
    ui.SetServices(driver.Services(), driver.shell);
    NGuiManager& gui = driver.Manager();
    auto* bar = dynamic_cast<BottomBar*>(
        CreateDialogFromClass(&BottomBar::s_classRecord, 0, 0, NGfxRect{0, 424, 0, 0}, nullptr, DialogIds::kBottomBar));
    auto* chat = dynamic_cast<ChatArea*>(
        CreateDialogFromClass(&ChatArea::s_classRecord, 0, 0, NGfxRect{}, nullptr, DialogIds::kChatArea));
    if (!bar || !chat || !bar->CreateFromTemplate("BottomBar") || !chat->CreateFromTemplate("ChatArea")) {
        state.SkipWithError("the park's bar or chat box does not build");
        return;
    }
    bar->Setup();
    chat->AddLine("Hello from the other machine");
    NGuiWindow* dialog = ui.GetDialog(4300);
    if (!dialog) {
        state.SkipWithError("the game menu does not build");
        return;
    }
    for (NGuiWindow* window : {static_cast<NGuiWindow*>(bar), static_cast<NGuiWindow*>(chat), dialog})
        gui.ShowWindow(window, 1);
    for (auto _ : state) {
        dialog->Invalidate();
        driver.Frame();
    }
    gui.DestroyNow(bar);
    gui.DestroyNow(chat);
    ui.DestroyAll();
    UIManager::DestroyInstance();
}
BENCHMARK(InGameGuiPasses);

void PageCopy(benchmark::State& state)
{
    std::vector<uint16_t> from(size_t(kPageWidth) * kPageHeight, 0x1234);
    std::vector<uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PageCopy);

}  // namespace

BENCHMARK_MAIN();
