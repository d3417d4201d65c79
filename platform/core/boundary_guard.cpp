#include "platform/core/boundary_guard.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"

#include <cstdio>
#include <string>

namespace zov {
namespace {

// What the exception says of itself.
std::string failure_text(std::exception_ptr failure) {
  try {
    if (failure)
      std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
  }
  return {};
}

// The internal-error text of the current resources, then the given context and the details.
std::string report_text(std::string_view context, std::exception_ptr failure) {
  std::string text = load_string(InternalErrorText);
  const std::string detail = failure_text(failure);
  for (std::string_view part : {context, std::string_view(detail)}) {
    if (part.empty())
      continue;
    if (!text.empty())
      text += '\n';
    text += part;
  }
  return text;
}

} // namespace

void report_boundary_failure(std::string_view context, std::exception_ptr failure) noexcept {
  try {
    message_box(report_text(context, failure), "", mb::Ok | mb::IconError);
  } catch (...) {
    std::fprintf(stderr, "internal error: %.*s\n", int(context.size()), context.data());
  }
}

} // namespace zov
