#pragma once

#include <string>

#include "Gfx/NGfxDefaultFactory.h"

// The graphics factory over the park's interface folder: names are relative
// to it ("Gui\\Panel.anm", "Fonts\\Body.bmp"), as the game's factory finds
// its interface images.
class SampleUiFactory : public NGfxDefaultFactory {
public:
    // uiFolder: the host path of the park's UI folder.
    explicit SampleUiFactory(std::string uiFolder) : m_folder(std::move(uiFolder)) {}

protected:
    NSysFile* OpenFile(const char* name) override;

private:
    std::string m_folder;
};
