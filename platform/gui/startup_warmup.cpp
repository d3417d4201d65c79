#include "platform/gui/startup_warmup.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace zov::gui {

namespace {
void join_if_running(std::thread& thread) {
  if (thread.joinable())
    thread.join();
}
} // namespace

StartupWarmup::~StartupWarmup() {
  join_if_running(m_fonts);
  join_if_running(m_session_bus);
}

void StartupWarmup::begin_fonts() {
  if (!m_fonts.joinable())
    m_fonts = std::thread([] { FcInit(); });
}

void StartupWarmup::finish_fonts() { join_if_running(m_fonts); }

void StartupWarmup::begin_session_bus() {
  // On other platforms (the tests' offscreen one) Qt opens no bus connection before the window,
  // and without a bus address Qt's own attempt is left as it is.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (m_session_bus.joinable() || QGuiApplication::platformName() != QLatin1String("xcb") || !address || !*address)
    return;
  // Qt keeps the connection for the process; a later sessionBus() on the main thread waits for
  // this one instead of opening its own.
  m_session_bus = std::thread([] { QDBusConnection::sessionBus(); });
}

} // namespace zov::gui
