#pragma once
// The connections' messages for the user, posted to the thread of the application object
// and shown there: the posting thread never waits (a connection's thread may be joined by a
// stop, and the mapping operations run under the core's lock). Until a display is set the
// texts are kept and handed to it when it comes; each is written to the error output too.

#include "dispatcher/servers/connection_environment.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace dispatcher::servers::bus {

class CPostedUserMessages final : public IUserMessages {
public:
  // A text of the language table with each "%s" replaced by the next argument.
  using TextFormat = std::function<std::string(unsigned id, std::initializer_list<std::string> arguments)>;
  // Shows one text to the person; called on the application object's thread.
  using Display = std::function<void(const std::string& text)>;

  explicit CPostedUserMessages(TextFormat format);

  void PostServerException(const ServerException& failure) override;
  void PostMissingClientName() override;
  void PostServerProblem(ServerProblem problem, const std::string& progId, const std::string& detail) override;

  // Where the texts go from now on (on the application object's thread); the kept ones
  // first.
  void set_display(Display display);

private:
  // Only touched on the application object's thread; a text posted before the messages
  // went finds no shown any more.
  struct Shown {
    Display display;
    std::vector<std::string> kept;
    void show(const std::string& text);
  };

  void post(std::string text);

  TextFormat m_format;
  std::shared_ptr<Shown> m_shown;
};

} // namespace dispatcher::servers::bus
