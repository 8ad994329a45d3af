#pragma once

class NSysObject;

// The software cursor as the application frame uses it at start and exit.
class NSysCursorSeam {
public:
    virtual ~NSysCursorSeam() = default;

    // Draws from now on through the video interface.
    virtual void Bind(NSysObject* videoInterface) = 0;
    // Drops the cursor's image, so nothing of it is drawn any more.
    virtual void ClearImage() = 0;
};
