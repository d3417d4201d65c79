#pragma once
// The time a flash-file block takes on the simulated bus (a relay's block time). By default the
// calling thread waits it, as a client of a slow bus waits for its answer; a test that must not
// wait puts a function of its own in its place, which stands for the time passing.

#include <cstdint>

namespace relay_sim {

using transfer_wait = void (*)(int64_t ms);

/// Puts wait in place (null: the thread waits again); answers the one it replaced.
transfer_wait set_transfer_wait(transfer_wait wait);

/// Lets ms of a block's transfer pass; nothing for 0 or less.
void spend_transfer_time(int64_t ms);

} // namespace relay_sim
