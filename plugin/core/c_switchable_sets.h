#pragma once
// c_switchable_sets: the relay's switchable protection parameter sets as the dialog of that
// name shows and changes them: the active set (parameter 297, 1..4), the switching mode (298,
// 0 none, 1 by command, 2 by a digital input), and the sets used while the switching input is
// active (300) and inactive (299).
//
// open() reads the four parameters (from the stored sets). apply() takes the user's choice to
// the relay: mode and input sets are written inside an edit session (the user's own when one
// is loaded, else one opened here and saved or discarded here), then the active set is
// switched when the user chose another. The wait between two requests of the session state
// is injected, so tests count the polls instead of waiting.

#include "plugin/core/c_parameter.h"

#include <functional>
#include <string>
#include <vector>

class dt_rpc_kuv;

class c_switchable_sets {
public:
  static constexpr int set_count = 4;
  /// While a session opened here loads, its state is asked after each wait, at most this often.
  static constexpr int poll_limit = 10;
  static constexpr unsigned poll_interval_ms = 200;

  // The choice in the dialog as list positions: set n at position n - 1; -1: nothing chosen
  // (then that value is not written).
  struct selection {
    int active_set = -1;
    int mode = -1;
    int set_input_active = -1;
    int set_input_inactive = -1;
  };

  // What the dialog shows when it opens.
  struct opening {
    std::vector<std::string> mode_texts; // the relay's texts of the modes (Windows-1252)
    selection shown;
    /// The relay's active set while the mode is "by command" (the only mode in which the user
    /// switches it here), else -1.
    int switchable_active_set = -1;
    /// The mode is "by input": the input sets can be chosen.
    bool switching_by_input = false;
  };

  enum class outcome {
    no_device, // no host services or no device client: nothing was done
    failed,    // the relay refused a step; the user was told
    done,
  };

  /// wait(ms) returns after ms milliseconds (or at once in tests).
  using poll_wait = std::function<void(unsigned ms)>;

  explicit c_switchable_sets(poll_wait wait);

  /// Reads the four parameters and the mode texts (under the wait cursor).
  const opening& open();
  const opening& opened() const { return m_opening; }

  /// Takes chosen to the relay (under the wait cursor); a failure shows "Umschalten
  /// fehlgeschlagen" once.
  outcome apply(const selection& chosen);

private:
  enum class session { none, loaded_before, opened_here };

  bool differs_from_device(const selection& chosen);
  session open_session(dt_rpc_kuv& client);
  bool write_choice(const selection& chosen);
  bool switch_active_set(dt_rpc_kuv& client, const selection& chosen);

  poll_wait m_wait;
  c_parameter m_active_set{297};
  c_parameter m_mode{298};
  c_parameter m_set_input_active{300};
  c_parameter m_set_input_inactive{299};
  opening m_opening;
};
