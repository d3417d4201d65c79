/*
 * Turns each poll into a verdict by counting the silent polls in a row.
 */
#include "main/connect/c_connection_watch.h"

c_connection_watch::verdict c_connection_watch::follow(bool answered, bool moved) {
  if (answered) {
    // Read before the reset below, which makes lost() false.
    const bool found_again = moved || lost();
    m_silent_polls = 0;
    return found_again ? verdict::reconnect : verdict::fine;
  }
  ++m_silent_polls;
  // Equality makes it tell once: silent polls 1 and 2 give lost, 3 gives tell_lost, 4 gives lost
  // again.
  return m_silent_polls == PollsBeforeTelling ? verdict::tell_lost : verdict::lost;
}
