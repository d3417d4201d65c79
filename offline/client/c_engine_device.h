#pragma once
// The device a client over the parameter engine answers for: its engine, what it reports
// about itself, its texts, and its sessions. Offline the library's device stands behind it;
// in the relay simulator a simulated relay, which adds its own follow-up to the sessions.

#include "offline/client/c_offline_texts.h"
#include "offline/firmware/par_engine.h"

#include <cstdint>
#include <span>

class c_engine_device {
public:
  virtual ~c_engine_device() = default;

  virtual fw::par_engine& engine() = 0;

  /// Device type, versions and hardware words as the device reports them.
  virtual const fw::device_identity& identity() const = 0;

  /// The parameter names, units and value texts; nullptr when the device has none.
  virtual c_offline_texts* texts() = 0;

  /// The language number the device reports (1 English, 2 German, ..., 0 unknown).
  virtual int32_t language() const = 0;

  // The sessions. Each goes to the engine; a device that does more when a session begins,
  // changes or ends overrides them.
  virtual bool begin_edit(uint16_t set, int32_t user);
  virtual fw::par_write_result write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value);
  virtual bool finish_edit(int32_t save, int32_t user);
  virtual bool begin_transfer(int32_t user);
  virtual int32_t download(int32_t user, uint16_t set, std::span<const fw::par_item> items);
  virtual bool finish_transfer(int32_t save, int32_t user);
};
