#pragma once
// A paint device of a given size at 96 dpi whose painting goes to a recording engine of the
// test's (Engine: a QPaintEngine that keeps what it was asked to draw), so that a test reads
// what a widget paints (texts, figures) instead of its pixels.

#include <QPaintDevice>
#include <QSize>

#include <climits>

namespace zov::gui::testing {

template <class Engine>
class RecordingPaintDevice final : public QPaintDevice {
public:
  explicit RecordingPaintDevice(QSize size) : m_size(size) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  const Engine& engine() const { return m_engine; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    default: return 0;
    }
  }

private:
  QSize m_size;
  mutable Engine m_engine;
};

} // namespace zov::gui::testing
