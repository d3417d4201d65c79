#pragma once
// The operations of a device client that the parameter engine answers: parameter
// descriptions, names, units and value texts, edit and transfer sessions, the defaults,
// and what the device reports about itself. The offline client and the relay simulator's
// client derive from it and add the device services, each in its own way.
//
// Every operation runs through run(), in which the derived client decides whether its
// device answers now (busy before the offline library has a client, no answer while a
// relay restarts). A required out-value the caller did not give is answered by
// missing_output(); out-values that are not required are skipped.

#include "interfaces/dt_rpc_kuv.h"
#include "offline/client/c_engine_device.h"
#include "offline/client/callable_ref.h"

#include <initializer_list>
#include <string_view>

class dt_rpc_kuv_engine : public dt_rpc_kuv {
public:
  // The version record every client reports.
  static constexpr dt_kuv_version client_version{{0, 5, 0, 2, 1}};

  int32_t read_parameter_info(int32_t code, uint16_t set, uint16_t element, int32_t* valid, int32_t* type,
                              int32_t* value, int32_t* minimum, int32_t* maximum, uint16_t* factor) override;
  int32_t get_parameter_choice_text(int32_t type, uint16_t selector, int32_t value, char* buffer,
                                    uint16_t length) override;
  int32_t get_parameter_name_text(int32_t code, uint16_t element, char* buffer, uint16_t length) override;
  int32_t get_parameter_unit_text(int32_t code, char* buffer, uint16_t length) override;
  int32_t begin_edit(uint16_t set, int32_t user, int32_t* ok) override;
  int32_t write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value, int32_t* written,
                          int32_t* corrected) override;
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override;
  int32_t get_edit_state(int32_t user, int32_t* state) override;
  int32_t get_parameter_usage(int32_t code, int32_t* known, int32_t* flags, uint16_t* elements,
                              int32_t unused) override;
  // rpc_value_kind::rating reads the rating (parameter 13); every other kind reads nothing.
  int32_t get_value_by_kind(uint16_t source, uint16_t kind, int32_t* value) override;
  int32_t get_device_info(uint32_t* device_type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override;
  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override;
  int32_t begin_transfer(int32_t user, int32_t* ok) override;
  int32_t finish_transfer(int32_t save, int32_t user, int32_t* ok) override;
  // A missing list of items (or of values) gives the result rpc_transfer_result::failed.
  int32_t upload_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_upload_item* items, int32_t* values,
                        int32_t* result) override;
  int32_t download_values(int32_t user, uint16_t set, uint16_t count, const dt_kuv_download_item* items,
                          int32_t* result) override;
  int32_t load_default_parameters(int32_t user, uint16_t set, int32_t* ok) override;
  int32_t get_language_version(int32_t request, int32_t* language, int32_t* answer) override;
  int32_t get_parameter_version(uint16_t* first, uint16_t* second) override;
  int32_t get_software_type(int32_t* type) override;

protected:
  using device_operation = callable_ref<int32_t(c_engine_device&)>;

  // Runs the operation on the device and answers its code when the device answers now;
  // otherwise answers what the client answers instead. No exception leaves it.
  virtual int32_t run(device_operation operation) = 0;

  // The answer of an operation whose required out-values were not all given; module names
  // the engine module that needed them.
  virtual int32_t missing_output(std::string_view module) = 0;

  // A device service that this client does not carry out; by default nothing happens.
  virtual void refuse(int service);

  // True when the caller gave a place for every one of these out-values.
  static bool given(std::initializer_list<const void*> outputs);

private:
  // Runs an operation that gives one required out-value (a flag: true gives 1).
  template <typename Value, typename Operation>
  int32_t give_one(Value* out, std::string_view module, Operation&& operation);
};
