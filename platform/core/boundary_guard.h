#pragma once
// The guard at a module boundary: no exception may leave an exported entry point, an
// interface operation another module calls, or a factory the framework runs. The guard runs
// the work; when it throws, it reports the failure (an error box with the internal-error text
// of the string tables, what was being done and the exception's own text, through the
// user-interaction port) and answers a fallback.

#include <exception>
#include <string_view>
#include <type_traits>

namespace zov {

// The string id of "Interner Fehler!" ("Internal error!"): the string tables of the main
// program and of the device plug-in both carry it under this id.
inline constexpr unsigned InternalErrorText = 61250;

// Reports failure, caught while context was being done, as an error box. Never throws: when
// even the box fails, the report goes to standard error.
void report_boundary_failure(std::string_view context, std::exception_ptr failure) noexcept;

// Runs work; answers its result, or fallback after reporting the exception it threw.
template <class Work>
  requires(!std::is_void_v<std::invoke_result_t<Work&>>)
std::invoke_result_t<Work&> guard_boundary(std::string_view context, Work&& work,
                                           std::type_identity_t<std::invoke_result_t<Work&>> fallback) noexcept {
  try {
    return work();
  } catch (...) {
    report_boundary_failure(context, std::current_exception());
    return fallback;
  }
}

// Runs work, which answers nothing, and reports the exception it threw.
// @return true when the work ran through, false after a report.
template <class Work>
  requires std::is_void_v<std::invoke_result_t<Work&>>
bool guard_boundary(std::string_view context, Work&& work) noexcept {
  try {
    work();
    return true;
  } catch (...) {
    report_boundary_failure(context, std::current_exception());
    return false;
  }
}

} // namespace zov
