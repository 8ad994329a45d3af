/*
 * Turns a fatal signal into up to three outputs and then ends the process. Install copies the
 * settings into file-level storage and registers Handle for each signal; Handle captures a
 * context, and Emit runs the report, log and message formatters over it in that order. s_altStack
 * doubles as the mark of being installed: a repeated Install stops once the settings and the
 * module snapshot are renewed, and Uninstall does nothing without it.
 */
#include "Plat/PlatCrashHandler.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "Plat/PlatCrashAltStack.h"
#include "Plat/PlatCrashFile.h"
#include "Plat/PlatModuleSnapshot.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Fixed storage, so the handler reads nothing that a later Install could
// free under it.
char s_reportPath[4096];
char s_title[256];
char s_version[256];
std::atomic<PlatCrashFormat> s_report{nullptr};
std::atomic<PlatCrashFormat> s_log{nullptr};
std::atomic<PlatCrashFormat> s_message{nullptr};
std::atomic<bool (*)() noexcept> s_exitUnderWay{nullptr};
std::atomic<int> s_logDescriptor{-1};
// Set by the first fault and never cleared, since Handle leaves only through _exit.
std::atomic<bool> s_entered{false};

// Entry i belongs to kSignals[i]; the rollback in Install and the loop in Uninstall rely on that
// pairing.
struct sigaction s_previous[kSignalCount];
std::unique_ptr<PlatCrashAltStack> s_altStack;

void Copy(char* to, size_t capacity, const std::string& from)
{
    // One byte is kept for the terminator: with a capacity of 256, a title of 300 characters keeps
    // 255.
    const size_t length = from.size() < capacity - 1 ? from.size() : capacity - 1;
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

template <typename Sink>
void Emit(PlatCrashFormat format, const PlatCrashContext& context, Sink sink) noexcept
{
    if (!format)
        return;
    // The buffer lies on the stack the handler runs on, so a larger kOutputCapacity needs an
    // alternate stack with room for it.
    char buffer[PlatCrashHandler::kOutputCapacity];
    PlatCrashWriter out(buffer, sizeof buffer);
    format(context, out);
    if (out.Size() > 0)
        sink(out.Data(), out.Size());
}

void Handle(int signal, siginfo_t* info, void* userContext)
{
    // A second faulting thread waits for the first to end the process.
    if (s_entered.exchange(true))
        for (;;)
            pause();

    PlatCrashContext context;
    PlatCrashContext::Capture(signal, info, userContext, context);
    // Must follow Capture: it searches the walk for the fault address that Capture stored.
    PlatCrashContext::CaptureStack(context);
    context.title = s_title;
    context.version = s_version;
    const auto exitUnderWay = s_exitUnderWay.load();
    context.exitUnderWay = exitUnderWay && exitUnderWay();

    // Each output is written before the next formatter runs, so a fault in a later formatter does
    // not undo a report already written.
    Emit(s_report.load(), context, [](const char* data, size_t size) {
        if (s_reportPath[0] != '\0')
            PlatCrashFile::Append(s_reportPath, data, size);
    });
    Emit(s_log.load(), context, [](const char* data, size_t size) {
        const int descriptor = s_logDescriptor.load();
        if (descriptor >= 0 && PlatCrashFile::WriteAll(descriptor, data, size))
            fsync(descriptor);
    });
    Emit(s_message.load(), context,
         [](const char* data, size_t size) { PlatCrashFile::WriteAll(STDERR_FILENO, data, size); });
    _exit(PlatCrashHandler::kExitStatus);
}

}  // namespace

bool PlatCrashHandler::Install(const PlatCrashSettings& settings)
{
    // A path that does not fit would name another file: no report then.
    if (settings.reportPath.size() < sizeof s_reportPath)
        Copy(s_reportPath, sizeof s_reportPath, settings.reportPath);
    else
        s_reportPath[0] = '\0';
    Copy(s_title, sizeof s_title, settings.title);
    Copy(s_version, sizeof s_version, settings.version);
    s_report = settings.report;
    s_log = settings.log;
    s_message = settings.message;
    s_exitUnderWay = settings.exitUnderWay;

    PlatModuleSnapshot::Refresh();
    PlatCrashContext::PrimeStackWalk();
    // The handlers are already in place. Registering again would save Handle itself as the
    // previous disposition, and Uninstall would then restore it.
    if (s_altStack)
        return true;

    auto altStack = std::make_unique<PlatCrashAltStack>();
    if (!altStack->Active())
        return false;

    struct sigaction action{};
    action.sa_sigaction = Handle;
    // SA_SIGINFO selects the three-argument handler, whose last two arguments Capture reads.
    // SA_ONSTACK lets it run even when the thread's own stack is exhausted.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A fault of another kind inside the handler then ends the process by
    // the default action instead of re-entering.
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], &action, &s_previous[i]) != 0) {
            // Undoes the registrations made before the failing one: a failure at i = 2 restores
            // entries 1 and 0.
            while (i-- > 0)
                sigaction(kSignals[i], &s_previous[i], nullptr);
            return false;
        }
    }
    s_altStack = std::move(altStack);
    return true;
}

void PlatCrashHandler::Uninstall()
{
    if (!s_altStack)
        return;
    // The dispositions go back before the alternate stack is released, so that Handle is not left
    // registered without it.
    for (size_t i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &s_previous[i], nullptr);
    s_altStack.reset();
}

bool PlatCrashHandler::Installed() noexcept
{
    return s_altStack != nullptr;
}

void PlatCrashHandler::SetLogDescriptor(int descriptor) noexcept
{
    // Install and Uninstall leave this value alone, so a descriptor set before installing stays in
    // use.
    s_logDescriptor = descriptor;
}
