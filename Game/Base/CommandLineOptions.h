#pragma once

#include <cstdint>

// The switches and the random seed that the command line can set. Options
// start with '-' or '/', match their names by prefix without regard to case,
// and are read in any order.
class CommandLineOptions {
public:
    // The process's options, made on first use: the first Get fixes the
    // default seed. Destroy deletes them, and the next Get makes new ones.
    static CommandLineOptions& Get();
    static void Destroy();

    // The defaults; the seed is the tick count now.
    CommandLineOptions();

    // True when the whole text was understood. An unknown option is logged
    // and stops the scan: the options before it keep their effect.
    [[nodiscard]] bool Parse(const char* text);

    // A non-zero seed replaces the seed and returns the previous one; 0
    // changes nothing and returns 0.
    int32_t SetSeed(int32_t seed) noexcept;

    bool GetFullScreen() const noexcept { return m_fullScreen != 0; }
    int32_t GetSeed() const noexcept { return m_seed; }
    bool GetShowInfo() const noexcept { return m_showInfo != 0; }
    bool GetSkipLeadIn() const noexcept { return m_skipLeadIn != 0; }
    bool GetSkipIntro() const noexcept { return m_skipIntro != 0; }
    bool GetShading() const noexcept { return m_shading != 0; }
    bool GetBadPathCenter() const noexcept { return m_badPathCenter != 0; }
    // Whether the folders come from the registry.
    bool GetRegistry() const noexcept { return m_registry != 0; }
    // Whether the shared generator's draws are logged.
    bool GetLogDraws() const noexcept { return m_logDraws != 0; }
    bool GetAllSeed() const noexcept { return m_allSeed != 0; }
    bool GetSuspectMove() const noexcept { return m_suspectMove != 0; }
    bool GetSynchMulti() const noexcept { return m_synchMulti != 0; }

private:
    uint8_t m_fullScreen = 1;
    int32_t m_seed;
    uint8_t m_showInfo = 0;
    uint8_t m_skipLeadIn = 0;
    uint8_t m_skipIntro = 0;
    uint8_t m_shading = 1;
    uint8_t m_badPathCenter = 0;
    uint8_t m_registry = 1;
    uint8_t m_logDraws = 0;
    uint8_t m_allSeed = 0;
    uint8_t m_suspectMove = 0;
    uint8_t m_synchMulti = 1;
};
