#pragma once
// The user-interaction port: message boxes and file or folder choice for code that has
// no user interface of its own (engine, loaders, file layers). The GUI installs a Qt
// implementation; tests install a ScriptedUiPort. Texts are UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

// Message box styles, with the values of the system's own flags.
namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned AbortRetryIgnore = 0x2;
inline constexpr unsigned YesNoCancel = 0x3;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5;
inline constexpr unsigned ButtonMask = 0xF;

inline constexpr unsigned IconError = 0x10;       // "hand" / stop
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;     // exclamation
inline constexpr unsigned IconInformation = 0x40; // asterisk
inline constexpr unsigned IconMask = 0xF0;

inline constexpr unsigned DefButton1 = 0x000;
inline constexpr unsigned DefButton2 = 0x100;
inline constexpr unsigned DefButton3 = 0x200;
inline constexpr unsigned DefButtonMask = 0xF00;
} // namespace mb

// Message box results, with the system's values.
enum DialogResult : int {
  IdOk = 1,
  IdCancel = 2,
  IdAbort = 3,
  IdRetry = 4,
  IdIgnore = 5,
  IdYes = 6,
  IdNo = 7,
};

// The result a box gives when the user presses Enter: its default button.
int default_box_result(unsigned flags);

struct FileChoice {
  std::string title;
  std::string folder;       // folder to start in; empty: the port's choice
  std::string file_name;    // proposed file name
  std::string default_ext;  // extension added when the user types none ("kuv")
  // Filter in the system's form: "Parameter (*.kuv)|*.kuv|All files (*.*)|*.*||"
  std::string filter;
};

// The texts of a box composed as it is shown (post_composed_box).
struct BoxTexts {
  std::string text;
  std::string caption;
};
using BoxComposer = std::function<BoxTexts()>;

class UiPort {
public:
  virtual ~UiPort() = default;

  /// Shows a modal message box.
  /// @param text the message; @param caption the title; @param flags mb:: buttons, icon, default.
  /// @return the DialogResult of the button chosen.
  virtual int message_box(std::string_view text, std::string_view caption, unsigned flags) = 0;

  /// Shows a message box later, from the event loop, and returns at once: for code that
  /// holds a lock or serves a call, where a modal loop could run other calls into it.
  /// A port whose boxes run no event loop (the headless one, a scripted one) shows it now.
  virtual void post_message_box(std::string_view text, std::string_view caption, unsigned flags) {
    message_box(text, caption, flags);
  }

  /// As post_message_box, with the box's texts composed only as it is shown: a box noted before
  /// the program chose its language (at its start, as it reads its settings) speaks that language.
  /// A port that shows boxes at once composes it now.
  virtual void post_composed_box(const BoxComposer& compose, unsigned flags) {
    const BoxTexts texts = compose();
    post_message_box(texts.text, texts.caption, flags);
  }

  /// Asks for an existing file to open. @return the absolute path, or nothing when cancelled.
  virtual std::optional<std::string> choose_open_file(const FileChoice& choice) = 0;

  /// Asks for a file to save to. @return the absolute path, or nothing when cancelled.
  virtual std::optional<std::string> choose_save_file(const FileChoice& choice) = 0;

  /// Asks for a folder. @param title the prompt; @param start the folder shown first.
  /// @return the absolute path, or nothing when cancelled.
  virtual std::optional<std::string> choose_folder(std::string_view title, std::string_view start) = 0;
};

// The port in use. Until one is installed, a headless port writes each box to standard
// error and answers its default button; it cancels every file or folder choice.
UiPort& ui_port();

// Installs a port (not owned); nullptr restores the headless one. Returns the previous one.
UiPort* install_ui_port(UiPort* port);

// Shorthand for ui_port().message_box.
int message_box(std::string_view text, std::string_view caption = "", unsigned flags = mb::Ok);

// Shorthand for ui_port().post_message_box.
void post_message_box(std::string_view text, std::string_view caption = "", unsigned flags = mb::Ok);

// Shorthand for ui_port().post_composed_box.
void post_composed_box(const BoxComposer& compose, unsigned flags = mb::Ok);

// Installs a port for the lifetime of the guard and restores the previous one after.
class ScopedUiPort {
public:
  explicit ScopedUiPort(UiPort& port) : m_previous(install_ui_port(&port)) {}
  ~ScopedUiPort() { install_ui_port(m_previous); }
  ScopedUiPort(const ScopedUiPort&) = delete;
  ScopedUiPort& operator=(const ScopedUiPort&) = delete;

private:
  UiPort* m_previous;
};

} // namespace zov
