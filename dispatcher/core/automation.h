#pragma once
// The automation interface of the dispatcher as clients call it: 13 methods with their
// dispatch identifiers, and the frame as it crosses the interface, a variant that holds an
// array of bytes. COleAutoCommDisp checks what arrives and forwards each method to one
// operation of the core; every method answers true or false and raises nothing.
//
// A frame variant must have the type exactly 0x2000 (an array without element type bits; the
// type 0x2011, an array of bytes with its element type, is refused) and hold a
// one-dimensional array of at least 1032 bytes, of which the first 1032 are the frame.
// Frames handed out are variants of type 0x2000 with one dimension of exactly 1032 bytes.

#include "dispatcher/core/frame.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dispatcher {

class CCommDispatcher;

inline constexpr uint16_t VtEmpty = 0;
inline constexpr uint16_t VtUi1 = 0x11;
inline constexpr uint16_t VtArray = 0x2000;
inline constexpr uint16_t VtByteArray = VtArray | VtUi1;

struct AutomationVariant {
  uint16_t type = VtEmpty;
  uint32_t dimensions = 0;    // of the array; 0 when it holds none
  std::vector<uint8_t> bytes; // the array's data

  bool operator==(const AutomationVariant&) const = default;
};

// One argument of a method call: a long, a text or a frame variant.
struct AutomationArgument {
  enum class Kind { number, text, variant } kind = Kind::number;
  int32_t number = 0;
  std::string text;
  AutomationVariant variant;
};

// The frame of a variant a client sends; false when it is not a frame variant as above.
bool frame_from_variant(const AutomationVariant& variant, Frame& frame);
AutomationVariant variant_from_frame(const Frame& frame);

enum class DispId : int32_t {
  CDNewClient = 1,
  CDRemClient,
  CDAddMapping,
  CDRemMapping,
  CDSetEventName,
  CDSendFrame,
  CDReceiveFrame,
  MonitorNewClient,
  MonitorRemClient,
  MonitorStartMonitoring,
  MonitorStop,
  MonitorSetEventName,
  MonitorReceiveFrame,
};

// How a method's arguments are typed: i long, s string, v frame variant in, o frame variant
// out (the result besides the boolean).
struct MethodInfo {
  DispId dispid;
  const char* name;
  const char* arguments;
};

inline constexpr std::array<MethodInfo, 13> AutomationMethods{{
    {DispId::CDNewClient, "CDNewClient", "is"},
    {DispId::CDRemClient, "CDRemClient", "i"},
    {DispId::CDAddMapping, "CDAddMapping", "iiiss"},
    {DispId::CDRemMapping, "CDRemMapping", "iii"},
    {DispId::CDSetEventName, "CDSetEventName", "is"},
    {DispId::CDSendFrame, "CDSendFrame", "iv"},
    {DispId::CDReceiveFrame, "CDReceiveFrame", "io"},
    {DispId::MonitorNewClient, "MonitorNewClient", "is"},
    {DispId::MonitorRemClient, "MonitorRemClient", "i"},
    {DispId::MonitorStartMonitoring, "MonitorStartMonitoring", "iii"},
    {DispId::MonitorStop, "MonitorStop", "i"},
    {DispId::MonitorSetEventName, "MonitorSetEventName", "is"},
    {DispId::MonitorReceiveFrame, "MonitorReceiveFrame", "io"},
}};

// The method of a name (exact) or of a dispatch identifier; null when there is none.
const MethodInfo* find_method(std::string_view name);
const MethodInfo* find_method(int32_t dispid);

// The automation object. It keeps no state: every object on one core acts the same. The
// caller is the owner the core checks records against.
class COleAutoCommDisp {
public:
  explicit COleAutoCommDisp(CCommDispatcher& core) : m_core(core) {}

  bool CDNewClient(const std::string& caller, int32_t id, const std::string& name);
  bool CDRemClient(const std::string& caller, int32_t id);
  bool CDAddMapping(const std::string& caller, int32_t id, int32_t txId, int32_t rxId, const std::string& destination,
                    const std::string& commtype);
  bool CDRemMapping(const std::string& caller, int32_t id, int32_t txId, int32_t rxId);
  bool CDSetEventName(const std::string& caller, int32_t id, const std::string& eventName);
  bool CDSendFrame(const std::string& caller, int32_t id, const AutomationVariant& frame);
  // The frame is taken only when a place for it exists (frame not null); the variant is
  // replaced only when a frame was taken and left untouched otherwise.
  bool CDReceiveFrame(const std::string& caller, int32_t id, AutomationVariant* frame);
  bool MonitorNewClient(const std::string& caller, int32_t id, const std::string& name);
  bool MonitorRemClient(const std::string& caller, int32_t id);
  bool MonitorStartMonitoring(const std::string& caller, int32_t id, int32_t id1, int32_t id2);
  bool MonitorStop(const std::string& caller, int32_t id);
  bool MonitorSetEventName(const std::string& caller, int32_t id, const std::string& eventName);
  bool MonitorReceiveFrame(const std::string& caller, int32_t id, AutomationVariant* frame);

private:
  template <class Take>
  bool receive(AutomationVariant* out, Take take);

  CCommDispatcher& m_core;
};

} // namespace dispatcher
