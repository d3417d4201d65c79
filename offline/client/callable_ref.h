#pragma once
// A reference to something callable, for passing a lambda through a virtual function
// without copying or allocating it. It must not outlive what it refers to.

#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class callable_ref;

template <typename Result, typename... Arguments>
class callable_ref<Result(Arguments...)> {
public:
  template <typename Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, callable_ref>)
  callable_ref(Callable&& callable) // implicit: a lambda passes where a callable_ref is asked for
      : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        m_call([](void* object, Arguments... arguments) -> Result {
          return (*static_cast<std::remove_reference_t<Callable>*>(object))(std::forward<Arguments>(arguments)...);
        }) {}

  Result operator()(Arguments... arguments) const { return m_call(m_object, std::forward<Arguments>(arguments)...); }

private:
  void* m_object;
  Result (*m_call)(void*, Arguments...);
};
