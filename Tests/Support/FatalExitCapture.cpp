#include "Support/FatalExitCapture.h"

namespace {

FatalExitCapture* g_capture = nullptr;

}  // namespace

FatalExitCapture::FatalExitCapture() : m_previous(NSysSetFatalHandler(&FatalExitCapture::Record))
{
    g_capture = this;
}

FatalExitCapture::~FatalExitCapture()
{
    g_capture = nullptr;
    NSysSetFatalHandler(m_previous);
}

void FatalExitCapture::Record(const char* text)
{
    if (g_capture != nullptr)
        g_capture->m_messages.emplace_back(text != nullptr ? text : "");
}
