/*
 * Builds the engine over a profile that must outlive the device.
 */
#include "offline/client/c_offline_device.h"

c_offline_device::c_offline_device(const fw::par_profile& profile) : m_profile(profile), m_engine(profile, m_env) {}
