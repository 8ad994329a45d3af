#pragma once

struct NSysClassInfo;

// What a program tells the application frame about itself, filled in the
// constructor of its application class (directly or through the setters).
// Texts are not owned and must live as long as the application.
struct NSysAppInfo {
    // Script document that keeps the window positions; none when null.
    const char* m_settingsFileName = nullptr;
    // File that receives the log; none when null.
    const char* m_logFileName = nullptr;
    // The command line as the program entry received it.
    const char* m_commandLine = nullptr;
    // The graphics factory; the engine table's default when null.
    const NSysClassInfo* m_factoryClass = nullptr;
    const NSysClassInfo* m_videoSystemClass = nullptr;
    // May stay null: the program then runs without input.
    const NSysClassInfo* m_inputSystemClass = nullptr;
    // May stay null: the program then runs without sound.
    const NSysClassInfo* m_soundSystemClass = nullptr;
    // The class movie players make their movie object from.
    const NSysClassInfo* m_movieClass = nullptr;

    void SetSettingsFileName(const char* name) noexcept { m_settingsFileName = name; }
    void SetLogFileName(const char* name) noexcept { m_logFileName = name; }
    void SetFactoryClass(const NSysClassInfo* record) noexcept { m_factoryClass = record; }
    void SetVideoSystemClass(const NSysClassInfo* record) noexcept { m_videoSystemClass = record; }
    void SetInputSystemClass(const NSysClassInfo* record) noexcept { m_inputSystemClass = record; }
    void SetSoundSystemClass(const NSysClassInfo* record) noexcept { m_soundSystemClass = record; }
    void SetMovieClass(const NSysClassInfo* record) noexcept { m_movieClass = record; }
};
