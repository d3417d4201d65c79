/*
 * Builds a name from program, user and store folder and tries to acquire a guard under that name,
 * scoped to the display. The guard is made on the first check and held as a member, so later
 * checks reuse it.
 */
#include "main/app/c_single_instance_app.h"

#include "platform/gui/application.h"
#include "platform/gui/single_instance.h"
#include "platform/registry/registry.h"

#include <cstdint>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr char ProgramName[] = "Halvane";

// FNV-1a: a short, stable stand-in for the store folder in the name.
uint32_t fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

} // namespace

c_single_instance_app::c_single_instance_app() = default;

// Defined here because the unique_ptr needs the complete guard type to delete it, and the header
// only declares that type.
c_single_instance_app::~c_single_instance_app() = default;

std::string c_single_instance_app::instance_name() {
  char name[64];
  std::snprintf(name, sizeof name, "%s:%x:%x", ProgramName, unsigned(::getuid()), unsigned(fnv1a(zov::registry_folder())));
  return name;
}

bool c_single_instance_app::check_single_instance() {
  if (!m_instance) {
    m_class_name = instance_name();
    using zov::gui::SingleInstanceGuard;
    m_instance = std::make_unique<SingleInstanceGuard>(
        SingleInstanceGuard::scoped_program(m_class_name, SingleInstanceGuard::display_scope()));
    m_instance->set_activation_handler([] {
      // The application is looked up when the request arrives, and the request is dropped if there
      // is none.
      if (zov::gui::Application* app = zov::gui::Application::instance())
        app->bring_to_front();
    });
  }
  return m_instance->acquire();
}
