#pragma once
// c_observed: the views a document's data tells about changes. A view registers itself when
// it opens and leaves before it goes; the data never owns a view. A view may leave, or another
// one register, while the views are being told: a view that left is not told any more, one
// that registered meanwhile is told from the next change on.

#include <algorithm>
#include <vector>

template <class Observer>
class c_observed {
public:
  /// Tells observer about every change from now on; registering twice tells it once.
  void add_observer(Observer* observer) {
    if (observer && !is_observed_by(observer))
      m_observers.push_back(observer);
  }
  void remove_observer(Observer* observer) { std::erase(m_observers, observer); }
  bool is_observed_by(const Observer* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
  }

protected:
  c_observed() = default;
  ~c_observed() = default;

  /// Calls tell(observer) for every registered observer, in the order they registered.
  template <class Tell>
  void notify(Tell tell) const {
    const std::vector<Observer*> registered = m_observers;
    for (Observer* observer : registered)
      if (is_observed_by(observer))
        tell(*observer);
  }

private:
  std::vector<Observer*> m_observers;
};
