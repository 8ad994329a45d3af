/*
 * Turns the command line text into the switches and random seed of one shared options object.
 * Parse makes a single pass from left to right over a lower-case copy of the text and stores each
 * option as soon as it is matched, so of "-windowed -fullscreen" the later one wins. The seed
 * starts from the clock and can then be replaced by Parse or by SetSeed.
 */
#include "Base/CommandLineOptions.h"

#include <charconv>
#include <string>
#include <string_view>

#include "Base/Singleton.h"
#include "Plat/PlatCaseFold.h"
#include "Plat/PlatClock.h"
#include "Sys/NSysLog.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

CommandLineOptions& CommandLineOptions::Get()
{
    return Singleton<CommandLineOptions>::Get();
}

void CommandLineOptions::Destroy()
{
    Singleton<CommandLineOptions>::Destroy();
}

// The platform tick count, not the engine's since-start clock, so that every
// start gets its own seed.
CommandLineOptions::CommandLineOptions() : m_seed(static_cast<int32_t>(PlatClock::TickCount())) {}

int32_t CommandLineOptions::SetSeed(int32_t seed) noexcept
{
    if (seed == 0)
        return 0;
    const int32_t previous = m_seed;
    m_seed = seed;
    return previous;
}

bool CommandLineOptions::Parse(const char* text)
{
    if (text == nullptr)
        return false;
    // Folding the text once lets the lower-case names in the table be compared byte for byte.
    std::string folded(text);
    for (char& c : folded)
        c = PlatCaseFold::ToLower(c);
    const std::string_view line(folded);

    // The order decides between names that share a prefix.
    struct Option {
        std::string_view name;
        // Null marks the seed, whose value is read from the text instead of the table.
        uint8_t CommandLineOptions::* field;
        uint8_t value;
    };
    const Option options[] = {
        {"windowed", &CommandLineOptions::m_fullScreen, 0},
        {"fullscreen", &CommandLineOptions::m_fullScreen, 1},
        {"seed", nullptr, 0},
        {"skipintro", &CommandLineOptions::m_skipIntro, 1},
        {"skipleadin", &CommandLineOptions::m_skipLeadIn, 1},
        {"noshading", &CommandLineOptions::m_shading, 0},
        {"registry", &CommandLineOptions::m_registry, 0},  // toggles
        {"showinfo", &CommandLineOptions::m_showInfo, 1},
        {"badpathcenter", &CommandLineOptions::m_badPathCenter, 1},
        {"unum", &CommandLineOptions::m_logDraws, 1},
        {"nosynchmulti", &CommandLineOptions::m_synchMulti, 0},
        {"allseed", &CommandLineOptions::m_allSeed, 1},
        {"suspectmove", &CommandLineOptions::m_suspectMove, 1},
    };

    size_t at = 0;
    while (at < line.size()) {
        // Text outside an option is passed over without an error.
        if (line[at] != '-' && line[at] != '/') {
            ++at;
            continue;
        }
        ++at;
        const std::string_view rest = line.substr(at);
        const Option* match = nullptr;
        for (const Option& option : options)
            if (rest.starts_with(option.name)) {
                match = &option;
                break;
            }
        if (match == nullptr) {
            NSysLog("Unknown cmd line option: (%s), aborting parsing.\n", folded.c_str() + at);
            return false;
        }
        // Only the name is consumed, so "-windowedmode" acts as "-windowed": the "m" is taken as
        // the separator and "ode" is skipped.
        at += match->name.size();
        if (match->field == &CommandLineOptions::m_registry) {
            // Starting from 1, one "-registry" gives 0 and a second gives 1 again.
            m_registry = m_registry != 0 ? 0 : 1;
        } else if (match->field != nullptr) {
            this->*match->field = match->value;
        } else {
            // The seed is a tick count, logged unsigned: every digit is
            // consumed, and a value past the 32-bit range is clamped.
            size_t end = at;
            // The digits must follow the name directly: "-seed42" gives 42, and with no digit
            // there the seed becomes 0, a value that SetSeed would ignore.
            while (end < line.size() && IsDigit(line[end]))
                ++end;
            uint32_t seed = 0;
            // On overflow from_chars leaves its output untouched, so the limit is set here:
            // 4294967296 becomes 4294967295, which is stored as -1.
            if (std::from_chars(line.data() + at, line.data() + end, seed).ec == std::errc::result_out_of_range)
                seed = UINT32_MAX;
            m_seed = static_cast<int32_t>(seed);
            at = end;
        }
        // The separator after an option, whatever it is.
        if (at < line.size())
            ++at;
    }
    return true;
}
