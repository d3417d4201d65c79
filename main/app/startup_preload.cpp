#include "main/app/startup_preload.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace {

void preload() {
  QFontDatabase::families();
  // A reader asked for a format from a device tries every plug-in for it first.
  QBuffer nothing;
  nothing.open(QIODevice::ReadOnly);
  QImageReader(&nothing, "png").canRead();
}

} // namespace

startup_preload::startup_preload() : m_thread(preload) {}

startup_preload::~startup_preload() { m_thread.join(); }
