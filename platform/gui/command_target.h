#pragma once
// Commands by id, handled per context (the counterpart of the system's command routing).
//
// A CommandTarget is one context: a view, a document, a frame or the application. It
// registers a handler per command id: the action to run and, optionally, an update that
// says whether the command is enabled, checked or how it reads. The command manager asks
// the handler of the first active context that has one (see CommandManager).

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace zov::gui {

using Context = int;
inline constexpr Context GlobalContext = 0;

// The state an update handler fills in for one command.
class CommandUi {
public:
  explicit CommandUi(unsigned id) : m_id(id) {}
  unsigned id() const { return m_id; }

  void enable(bool on = true) { m_enabled = on; }
  /// 0 unchecked, 1 checked, 2 indeterminate (shown checked).
  void set_check(int state = 1) { m_check = state; }
  void set_text(std::string_view text) { m_text = std::string(text); }

  bool enabled() const { return m_enabled; }
  const std::optional<int>& check() const { return m_check; }
  const std::optional<std::string>& text() const { return m_text; }

private:
  unsigned m_id;
  bool m_enabled = true;
  std::optional<int> m_check;
  std::optional<std::string> m_text;
};

struct CommandHandler {
  std::function<void()> run;
  std::function<void(CommandUi&)> update; // none: the command is enabled
};

class CommandTarget {
public:
  CommandTarget();
  virtual ~CommandTarget();
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;

  Context context() const { return m_context; }

  /// Handles command id in this context; replaces an earlier handler of the same id.
  void on_command(unsigned id, std::function<void()> run, std::function<void(CommandUi&)> update = {});

  /// Appends the contexts this target puts into the active route, most specific first;
  /// by default its own. A view adds its document after itself; an MDI frame first adds the
  /// route of its active child window.
  virtual void append_route(std::vector<Context>& route) const;

  /// Marks widget as the window of this target, so the focus chain finds it; the mark goes
  /// with the target, so a widget that outlives it (while its own destructor runs) names none.
  void bind_widget(QWidget* widget);
  /// The target bound to widget, or null.
  static CommandTarget* of(const QWidget* widget);

protected:
  /// A target with a fixed context (the application's global context).
  explicit CommandTarget(Context fixed);

private:
  Context m_context;
  QPointer<QWidget> m_widget;
};

} // namespace zov::gui
