#pragma once

#include <cstdint>

// The suspect's answer dialog (4600) as the question dialogs set it up once
// it is shown: the area the answer names (14 for none) and the suspect (0-5)
// who gave it.
class SuspectAnswer {
public:
    virtual void ShowAnswer(int32_t area, int32_t suspect) = 0;

protected:
    ~SuspectAnswer() = default;
};
