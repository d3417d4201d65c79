#pragma once
// The connections' messages for the user, posted to the thread of the application object
// and written there to the error output: the posting thread never waits (until the
// dispatcher has a window of its own, the error output is where its messages go).

#include "dispatcher/servers/connection_environment.h"

#include <string>

namespace dispatcher::servers::bus {

class CPostedUserMessages final : public IUserMessages {
public:
  // The texts: "unknown error" and the message for a client name that cannot be loaded.
  CPostedUserMessages(std::string unknownError, std::string missingClientName)
      : m_unknownError(std::move(unknownError)), m_missingClientName(std::move(missingClientName)) {}

  void PostServerException(const ServerException& failure) override;
  void PostMissingClientName() override;

private:
  static void post(std::string text);

  std::string m_unknownError;
  std::string m_missingClientName;
};

} // namespace dispatcher::servers::bus
