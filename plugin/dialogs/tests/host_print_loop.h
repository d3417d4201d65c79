#pragma once
// The main program's print loop over the plug-in's print-all pages, for tests and benchmarks:
// the page count that begin_print_all announced is the document's last page, and each page is
// drawn by the plug-in's print_page after its windows are closed.

#include "platform/gui/printing.h"
#include "plugin/core/c_dll_interface.h"

#include <cstdint>

namespace plugin_test {

class host_print_loop final : public zov::gui::Printable {
public:
  explicit host_print_loop(uint16_t pages) : m_pages(pages) {}
  bool prepare_printing(zov::gui::PrintInfo& info) override {
    info.max_page = m_pages;
    return true;
  }
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override {
    dll_interface().close_all_views(0);
    dll_interface().print_page(&canvas, &info);
  }

private:
  uint16_t m_pages;
};

} // namespace plugin_test
