/*
 * Prefixes the folder and a backslash, then lets the base factory open the file.
 */
#include "SamplePark/SampleUiFactory.h"

NSysFile* SampleUiFactory::OpenFile(const char* name)
{
    return NGfxDefaultFactory::OpenFile((m_folder + "\\" + name).c_str());
}
