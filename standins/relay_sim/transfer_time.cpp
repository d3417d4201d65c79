/*
 * Lets simulated transfer time pass, either through a replaceable function kept in one atomic
 * pointer or, while that is null, by sleeping.
 */
#include "standins/relay_sim/transfer_time.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace relay_sim {
namespace {

std::atomic<transfer_wait> g_transfer_wait{nullptr};

} // namespace

transfer_wait set_transfer_wait(transfer_wait wait) { return g_transfer_wait.exchange(wait); }

void spend_transfer_time(int64_t ms) {
  if (ms <= 0)
    return;
  // Loaded once, so a swap meanwhile cannot turn the tested pointer into null.
  if (const transfer_wait wait = g_transfer_wait.load())
    wait(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace relay_sim
