// How long a list printout takes: a list of 1,000 rows in four columns laid out and drawn into
// a PDF file through the whole print loop (the print dialog answered by a script). Prints the
// median and the slowest run in milliseconds; the requirement is under 1 s. "--smoke": one
// short run, nothing judged.

#include "platform/core/tests/own_home.h"
#include "common/list/visual_list_ctrl.h"
#include "language/builtin_strings.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/application.h"
#include "platform/gui/modal_script.h"
#include "plugin/dialogs/c_print_page.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double RequiredMs = 1000.0;

void fill(TVisualListCtrl& list, int rows) {
  const char* titles[] = {"Parameter", "Wert", "Einheit", "Bereich"};
  for (int c = 0; c < 4; ++c)
    list.InsertColumn(c, QString::fromLatin1(titles[c]), c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, c == 0 ? 200 : 80);
  for (int row = 0; row < rows; ++row) {
    if (row % 25 == 24) {
      list.InsertSeparator(row, TVisualListCtrl::SEPARATOR_SINGLE);
      continue;
    }
    list.InsertItem(row, QStringLiteral("Überstrom Stufe %1").arg(row));
    list.SetItemText(row, 1, QString::number(row * 0.5, 'f', 2));
    list.SetItemText(row, 2, QStringLiteral("A"));
    list.SetItemText(row, 3, QStringLiteral("0,05 .. 40,00"));
  }
}

// One printout of list into path; the time it took in milliseconds.
double print_once(const TVisualListCtrl& list, const QString& path, int& pages) {
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [path](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  c_print_page page;
  page.set_list(&list);
  page.set_header_text("ZOV Halvane Software");
  page.set_footer_text("Messwerte", 1);
  const auto start = std::chrono::steady_clock::now();
  page.print();
  const auto end = std::chrono::steady_clock::now();
  pages = page.rows_per_page() > 0 ? (list.GetItemCount() + page.rows_per_page() - 1) / page.rows_per_page() : 0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  zov::gui::Application application(argc, argv, "list_print_bench");
  const zov::ResourceScope german(&zov::language::halvane_dll_strings());
  QTemporaryDir folder;
  const int rows = smoke ? 100 : 1000;
  const int rounds = smoke ? 1 : 10;
  TVisualListCtrl list;
  fill(list, rows);
  std::vector<double> times;
  int pages = 0;
  for (int round = 0; round < rounds; ++round)
    times.push_back(print_once(list, folder.filePath(QStringLiteral("list.pdf")), pages));
  std::sort(times.begin(), times.end());
  const QFileInfo pdf(folder.filePath(QStringLiteral("list.pdf")));
  std::printf("%d rows on %d pages, %lld bytes: median %.1f ms, slowest %.1f ms over %d printouts (required: under %.0f ms)\n",
              rows, pages, static_cast<long long>(pdf.size()), times[times.size() / 2], times.back(), rounds, RequiredMs);
  if (!pdf.exists() || pages < 2)
    return 1; // nothing was printed: the figures mean nothing
  return smoke || times.back() < RequiredMs ? 0 : 1;
}
