/*
 * Diverts message boxes into m_boxes through a sink that captures this, so nested instances must
 * go in reverse order of creation.
 */
#include "Support/FakeMessageBox.h"

FakeMessageBox::FakeMessageBox()
    : m_previous(
          PlatMessageBox::Replace([this](std::string_view caption, std::string_view text, PlatMessageBox::Kind kind) {
              m_boxes.push_back({std::string(caption), std::string(text), kind});
          }))
{
}

FakeMessageBox::~FakeMessageBox()
{
    PlatMessageBox::Replace(std::move(m_previous));
}
