#pragma once
// c_dist_recorder_client: the disturbance recorder operations of the relay the host is
// connected to, through the host's device client. Each call asks the host for the client
// afresh (it may be gone between two polls) and holds the communication lock around its
// exchange. What the relay gives is bounded here: a record name that is not a plain printable
// name counts as a record that could not be read, so it never becomes a name to delete or
// copy; the status text becomes UTF-8.

#include "plugin/core/c_dist_recorder_poll.h"

class c_dist_recorder_client final : public c_dist_recorder_device {
public:
  std::optional<uint16_t> record_count() override;
  std::optional<record> read_record(uint16_t index) override;
  bool trigger() override;
  bool remove(const std::string& file_name) override;
  std::optional<std::string> status() override;
};
