#pragma once
// c_single_instance_app: the application base that lets one instance of the main program run
// per user and registry store on each display. The instance name is built from data that is
// the same in every run (program, user, store folder); a later start on the same display and
// in the same login session finds the first instance by it, asks it to restore its main window
// and come to the front, and is told to end.

#include <memory>
#include <string>

namespace zov::gui {
class SingleInstanceGuard;
}

class c_single_instance_app {
public:
  c_single_instance_app();
  virtual ~c_single_instance_app();
  c_single_instance_app(const c_single_instance_app&) = delete;
  c_single_instance_app& operator=(const c_single_instance_app&) = delete;

  // true when this is the only instance; false when another one runs (it was asked to come
  // to the front). The instance is held until the object goes.
  bool check_single_instance();
  // "Halvane:<user>:<store>", in hexadecimal; empty before the check.
  const std::string& class_name() const { return m_class_name; }

  // The instance name for the current user and registry store.
  static std::string instance_name();

private:
  std::string m_class_name;
  std::unique_ptr<zov::gui::SingleInstanceGuard> m_instance;
};
