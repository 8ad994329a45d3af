#pragma once

#include <string>
#include <vector>

#include "Sys/NSysScript.h"

// The park's sample of every text and list control: the template file
// GuiControls.ini with the dialog "SampleControls" (two static texts, one
// from the file GuiSampleText.txt, an edit, a slider, a list box, a
// drop-down-list combo box and a list control), both in the park's root.
// Fonts and pictures are named relative to the UI folder.
class SampleGuiControls {
public:
    static constexpr const char* kFile = "GuiControls.ini";
    static constexpr const char* kTextFile = "GuiSampleText.txt";
    static constexpr const char* kDialog = "SampleControls";

    [[nodiscard]] static bool Write(const std::string& park);
    // Builds every control of the dialog from the written file through the
    // park's factory: one line per control that does not build.
    static std::vector<std::string> Check(const std::string& park);
};

// The template document of a park: files that templates name are found in
// the park's root.
class SampleGuiDocument : public NSysScript {
public:
    explicit SampleGuiDocument(std::string park) : m_park(std::move(park)) {}

    // Loads the park's GuiControls.ini; false when it does not load.
    [[nodiscard]] bool Load();
    NSysFile* OpenFile(const char* name) override;

private:
    std::string m_park;
};
