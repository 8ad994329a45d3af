#include "SamplePark/SampleMessages.h"

#include "Sys/NSysScriptValue.h"
#include "Sys/NSysScriptWriter.h"

const std::vector<std::string>& SampleMessages::Texts()
{
    static const std::vector<std::string> texts = {
        // 0: an area's level pack, with its path.
        "The park area %s could not be loaded. Please install Rufkin-Tam again.",
        // 1: the menu templates.
        "The menus (Menu.ini) could not be loaded. Please install Rufkin-Tam again.",
        // 2: no display mode.
        "No display mode of 640 x 480 in 16 bits could be set.",
        // 3: the info overlay.
        "The information overlay could not be created.",
        // 4: no caller; it keeps the numbers of those after it.
        "Rufkin-Tam met an error it cannot recover from.",
        // 5: the cell grid.
        "There is not enough memory for the playfield.",
        // 6: a movie object.
        "A movie could not be played.",
        // 7: an object id of area loading, with the id.
        "The park holds an object that does not exist (%d). Please install Rufkin-Tam again.",
    };
    return texts;
}

std::string SampleMessages::FileText()
{
    NSysScriptValue root;
    root.SetTable();
    NSysScriptValue* strings = root.AppendChild();
    strings->SetName("Strings");
    strings->SetTable();
    int32_t number = 0;
    for (const std::string& text : Texts()) {
        NSysScriptValue* pair = strings->AppendChild();
        pair->SetTable();
        pair->AppendChild()->SetInteger(number++);
        pair->AppendChild()->SetString(text.c_str());
    }
    return NSysScriptWriter::Write(root);
}
