#pragma once

// Folders named in Windows form (see PlatHostPath).
class PlatHostFolder {
public:
    // Makes the folder and every missing folder on its way (0755 under the
    // umask). A component that exists in another case is reused, so one name
    // never makes a twin. 0 when the folder exists afterwards, else the error
    // number (ENOTDIR when a component is a file).
    static int Create(const char* name);
};
