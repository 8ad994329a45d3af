/*
 * Wraps each transport the session makes in a spy that writes to sent, and lends the session to
 * the driver's shell while this object lives.
 */
#include "Support/NetMenuSide.h"

#include "Support/GuiDriver.h"

NetMenuSide::NetMenuSide(GuiDriver& driver, DPlayConnection::TransportFactory factory)
    : gui(driver), random(driver.options),
      session({driver.setup, driver.options, random, settings, log}, [this, factory = std::move(factory)] {
          auto spy = std::make_unique<SpyTransport>(factory(), sent);
          transport = spy.get();
          return std::unique_ptr<PlatTransport>(std::move(spy));
      })
{
    gui.shell.session = &session;
}

NetMenuSide::~NetMenuSide()
{
    // Runs before the session member is destroyed, leaving the shell no dangling pointer.
    gui.shell.session = nullptr;
}
