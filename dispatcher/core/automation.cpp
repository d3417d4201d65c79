/*
 * Carries calls of the automation interface to the core and converts frames between the variant
 * that crosses the interface and the core's Frame. Most methods only reorder their arguments, as
 * the core takes the caller last, and hand back its answer. Sending checks the variant before the
 * core is reached, while both receiving methods share one template that prepares the result before
 * it asks the core for a frame.
 */
#include "dispatcher/core/automation.h"

#include "dispatcher/core/c_comm_dispatcher.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dispatcher {

bool frame_from_variant(const AutomationVariant& variant, Frame& frame) {
  // The type is compared whole, so 0x2011 fails although it contains the array bit. Longer arrays
  // pass and their bytes after the first FrameSize are ignored; on failure the frame is left
  // unwritten.
  if (variant.type != VtArray || variant.dimensions != 1 || variant.bytes.size() < FrameSize)
    return false;
  std::memcpy(frame.data(), variant.bytes.data(), FrameSize);
  return true;
}

AutomationVariant variant_from_frame(const Frame& frame) {
  return AutomationVariant{VtArray, 1, std::vector<uint8_t>(frame.begin(), frame.end())};
}

const MethodInfo* find_method(std::string_view name) {
  auto it = std::find_if(AutomationMethods.begin(), AutomationMethods.end(),
                         [&](const MethodInfo& m) { return name == m.name; });
  // The pointer leads into the constant method table, so it stays valid for the whole program and
  // nobody frees it.
  return it == AutomationMethods.end() ? nullptr : &*it;
}

const MethodInfo* find_method(int32_t dispid) {
  auto it = std::find_if(AutomationMethods.begin(), AutomationMethods.end(),
                         [&](const MethodInfo& m) { return int32_t(m.dispid) == dispid; });
  return it == AutomationMethods.end() ? nullptr : &*it;
}

bool COleAutoCommDisp::CDNewClient(const std::string& caller, int32_t id, const std::string& name) {
  return m_core.NewClient(id, name, caller);
}

bool COleAutoCommDisp::CDRemClient(const std::string& caller, int32_t id) { return m_core.RemoveClient(id, caller); }

bool COleAutoCommDisp::CDAddMapping(const std::string& caller, int32_t id, int32_t txId, int32_t rxId,
                                    const std::string& destination, const std::string& commtype) {
  return m_core.AddMapping(id, txId, rxId, destination, commtype, caller);
}

bool COleAutoCommDisp::CDRemMapping(const std::string& caller, int32_t id, int32_t txId, int32_t rxId) {
  return m_core.RemoveMapping(id, txId, rxId, caller);
}

bool COleAutoCommDisp::CDSetEventName(const std::string& caller, int32_t id, const std::string& eventName) {
  return m_core.SetClientEventName(id, eventName, caller);
}

bool COleAutoCommDisp::CDSendFrame(const std::string& caller, int32_t id, const AutomationVariant& variant) {
  Frame frame;
  // The order matters: the conversion fills the frame, and the short circuit keeps an unfilled one
  // from reaching the core.
  return frame_from_variant(variant, frame) && m_core.SendFrame(id, frame, caller);
}

// The new array is made before the frame is taken, so a frame is never taken and then lost;
// the caller's old value is replaced only by a frame.
template <class Take>
bool COleAutoCommDisp::receive(AutomationVariant* out, Take take) {
  // Checked before take runs, so a call with no place for the result leaves the queued frame where
  // it is.
  if (!out)
    return false;
  AutomationVariant fresh{VtArray, 1, {}};
  try {
    // The only allocation here. When memory runs out the call answers false, as the interface
    // raises nothing.
    fresh.bytes.resize(FrameSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Frame frame;
  if (!take(frame))
    return false;
  // Copies into storage that already exists, and the move after it allocates nothing, so no step
  // can fail for lack of memory once a frame is taken.
  std::memcpy(fresh.bytes.data(), frame.data(), FrameSize);
  *out = std::move(fresh);
  return true;
}

bool COleAutoCommDisp::CDReceiveFrame(const std::string& caller, int32_t id, AutomationVariant* frame) {
  // The lambda binds the identifier and caller, leaving receive to supply just the frame to fill.
  return receive(frame, [&](Frame& f) { return m_core.ReceiveFrame(id, f, caller); });
}

bool COleAutoCommDisp::MonitorNewClient(const std::string& caller, int32_t id, const std::string& name) {
  return m_core.NewMonitor(id, name, caller);
}

bool COleAutoCommDisp::MonitorRemClient(const std::string& caller, int32_t id) {
  return m_core.RemoveMonitor(id, caller);
}

bool COleAutoCommDisp::MonitorStartMonitoring(const std::string& caller, int32_t id, int32_t id1, int32_t id2) {
  return m_core.StartMonitoring(id, id1, id2, caller);
}

bool COleAutoCommDisp::MonitorStop(const std::string& caller, int32_t id) { return m_core.StopMonitoring(id, caller); }

bool COleAutoCommDisp::MonitorSetEventName(const std::string& caller, int32_t id, const std::string& eventName) {
  return m_core.SetMonitorEventName(id, eventName, caller);
}

bool COleAutoCommDisp::MonitorReceiveFrame(const std::string& caller, int32_t id, AutomationVariant* frame) {
  // Differs from CDReceiveFrame only in the core operation it takes from, so both keep the same
  // rules for a null or untouched result.
  return receive(frame, [&](Frame& f) { return m_core.ReceiveMonitorFrame(id, f, caller); });
}

} // namespace dispatcher
