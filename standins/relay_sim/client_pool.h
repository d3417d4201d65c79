#pragma once
// The clients a communication library has handed out. The library owns them: a client is
// deleted when it is given back, or when the library cleans up. A pointer the pool did not
// hand out is ignored.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace relay_sim {

template <typename Client>
class client_pool {
public:
  Client* add(std::unique_ptr<Client> client) {
    std::lock_guard lock(m_mutex);
    m_clients.push_back(std::move(client));
    return m_clients.back().get();
  }

  void remove(const Client* client) {
    std::unique_ptr<Client> removed; // deleted after the lock is released
    {
      std::lock_guard lock(m_mutex);
      const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                   [client](const std::unique_ptr<Client>& held) { return held.get() == client; });
      if (it == m_clients.end())
        return;
      removed = std::move(*it);
      m_clients.erase(it);
    }
  }

  void clear() {
    std::vector<std::unique_ptr<Client>> removed;
    std::lock_guard lock(m_mutex);
    removed.swap(m_clients);
  }

  size_t size() const {
    std::lock_guard lock(m_mutex);
    return m_clients.size();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace relay_sim
