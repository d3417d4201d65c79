/*
 * Keeps one process-wide pointer to the port in use, null standing for the static headless port,
 * so ui_port() has a port to return at every moment. The free functions look the port up on each
 * call, so an exchange takes effect from the next one. Only the pointer is atomic: an installed
 * port must outlive its use here.
 */
#include "platform/core/ui_port.h"

#include <atomic>
#include <cstdio>

namespace zov {
namespace {

class HeadlessUiPort final : public UiPort {
public:
  int message_box(std::string_view text, std::string_view caption, unsigned flags) override {
    // A string_view need not end in a null character, so the lengths bound what is printed.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
    return default_box_result(flags);
  }
  std::optional<std::string> choose_open_file(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_save_file(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_folder(std::string_view, std::string_view) override { return std::nullopt; }
};

HeadlessUiPort g_headless;
std::atomic<UiPort*> g_port{nullptr};

} // namespace

int default_box_result(unsigned flags) {
  // Rows go by the button set's value. Two-button rows repeat their second button: YesNo with
  // DefButton3 (0x204) gives set 4, def 2 and so IdNo.
  static constexpr int buttons[][3] = {
      {IdOk, IdOk, IdOk},           {IdOk, IdCancel, IdCancel},   {IdAbort, IdRetry, IdIgnore},
      {IdYes, IdNo, IdCancel},      {IdYes, IdNo, IdNo},          {IdRetry, IdCancel, IdCancel},
  };
  const unsigned set = flags & mb::ButtonMask;
  const unsigned def = (flags & mb::DefButtonMask) >> 8;
  if (set >= std::size(buttons))
    return IdOk;
  return buttons[set][def < 3 ? def : 0];
}

UiPort& ui_port() {
  UiPort* port = g_port.load();
  return port ? *port : g_headless;
}

UiPort* install_ui_port(UiPort* port) { return g_port.exchange(port); }

int message_box(std::string_view text, std::string_view caption, unsigned flags) {
  return ui_port().message_box(text, caption, flags);
}

void post_message_box(std::string_view text, std::string_view caption, unsigned flags) {
  ui_port().post_message_box(text, caption, flags);
}

void post_composed_box(const BoxComposer& compose, unsigned flags) { ui_port().post_composed_box(compose, flags); }

} // namespace zov
