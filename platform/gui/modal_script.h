#pragma once
// Modal runs that tests can script. Every modal dialog of the layer (dialogs, message boxes,
// file and folder choices, the print dialog) runs through run_modal with its dialog id. When
// a script waits for that id, the dialog is shown, the script's action runs inside the modal
// loop, and the dialog ends with the action's result unless the action ended it already.

#include <functional>
#include <vector>

class QDialog;

namespace zov::gui {

// Dialog ids of the layer's own modal runs (the system's dialogs use their template numbers).
namespace dialog_ids {
inline constexpr int MessageBox = 0x7FFF0001;
inline constexpr int OpenFile = 0x7FFF0002;
inline constexpr int SaveFile = 0x7FFF0003;
inline constexpr int Folder = 0x7FFF0004;
inline constexpr int Print = 0x7FFF0005;
inline constexpr int PrintPreview = 0x7FFF0006;
inline constexpr int PrintSetup = 0x7FFF0007;
} // namespace dialog_ids

class ModalScripts {
public:
  using Action = std::function<int(QDialog&)>;

  /// Queues an action for the next modal run of dialog_id (several are used in order).
  static void expect(int dialog_id, Action action);
  static bool pending(int dialog_id);
  /// Drops every queued action and the record of unscripted runs; stops refusing.
  static void reset();

  /// While on, a modal run without a script ends at once with IdCancel and is recorded,
  /// so that a test never hangs on a dialog it did not expect.
  static void refuse_unscripted(bool on);
  static const std::vector<int>& unscripted_runs();
  /// While set (not empty), a modal run without a script of its own is answered by action as
  /// a script would answer it, and recorded among the unscripted runs; reset() clears it.
  static void answer_unscripted(Action action);
};

/// Runs dialog modally (QDialog::exec) or by its script; answers the dialog's result.
int run_modal(QDialog& dialog, int dialog_id);

} // namespace zov::gui
