// The print loop: the print dialog's choice of pages, the progress dialog and its Cancel, the
// main window while pages are sent, and printouts into PDF files that are whole or absent.

#include "platform/gui/canvas.h"
#include "platform/gui/main_window.h"
#include "platform/gui/tests/pdf_text.h"
#include "plugin/dialogs/c_dlg_print_progress.h"
#include "plugin/dialogs/c_print_job.h"
#include "plugin/dialogs/c_print_page.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/print_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using print_test::expect_pdf_print;
using print_test::make_list;
using print_test::numbered_rows;
using print_test::pdf_page_count;
using print_test::read_file;
using print_test::write_file;

c_dlg_print_progress* progress_dialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<c_dlg_print_progress*>(widget); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

// A printout of a known number of pages that notes what it saw at each page.
class counted_job final : public c_print_job {
public:
  explicit counted_job(int pages) : m_pages(pages) {}

  void begin_printing(zov::gui::Canvas&, zov::gui::PrintInfo& info) override { info.max_page = m_pages; }
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override {
    zov::gui::Rect rect = info.draw_rect;
    canvas.draw_text("Seite " + std::to_string(info.current_page), rect, 0);
    printed.push_back(info.current_page);
    c_dlg_print_progress* progress = progress_dialog();
    progress_texts.push_back(progress ? progress->item_text(c_dlg_print_progress::IdcText) : "no progress dialog");
    const QWidget* main = zov::gui::main_window();
    main_window_enabled.push_back(main && main->isEnabled());
    if (on_page)
      on_page(info.current_page);
  }

  std::vector<int> printed;
  std::vector<std::string> progress_texts;
  std::vector<bool> main_window_enabled;
  std::function<void(int)> on_page;

private:
  int m_pages;
};

void press_cancel() {
  c_dlg_print_progress* progress = progress_dialog();
  ASSERT_NE(progress, nullptr);
  auto* cancel = qobject_cast<QAbstractButton*>(progress->item(zov::IdCancel));
  ASSERT_NE(cancel, nullptr);
  cancel->click();
}

class PrintJobTest : public print_test::PrintTest {
protected:
  void SetUp() override {
    PrintTest::SetUp();
    app.set_main_window(&main_window);
  }
  void TearDown() override {
    EXPECT_TRUE(main_window.isEnabled());
    EXPECT_EQ(progress_dialog(), nullptr);
    app.set_main_window(nullptr);
    PrintTest::TearDown();
  }

  QWidget main_window;
};

TEST_F(PrintJobTest, TheChosenPagesArePrintedClampedToThePageCountWithTheirProgress) {
  struct {
    const char* what;
    std::optional<std::pair<int, int>> pages;
    std::vector<int> printed;
  } const cases[] = {{"all pages", std::nullopt, {1, 2, 3, 4, 5, 6}},
                     {"pages 3 to 5", std::pair{3, 5}, {3, 4, 5}},
                     {"pages 5 to 99", std::pair{5, 99}, {5, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = path(std::string(c.what) + ".pdf");
    expect_pdf_print(pdf, c.pages);
    counted_job job(6);
    job.print();
    EXPECT_EQ(job.printed, c.printed);
    const int count = int(c.printed.size());
    std::vector<std::string> progress;
    for (int i = 1; i <= count; ++i)
      progress.push_back("Printing page " + std::to_string(i) + " of " + std::to_string(count));
    EXPECT_EQ(job.progress_texts, progress);
    EXPECT_EQ(job.main_window_enabled, std::vector<bool>(c.printed.size(), false));
    EXPECT_EQ(pdf_page_count(read_file(pdf)), count);
  }
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(PrintJobTest, CancelAtAnyPageLeavesNoFileAndTheMainWindowUsable) {
  for (int cancel_at : {1, 3}) {
    SCOPED_TRACE(cancel_at);
    const std::string pdf = path("cancelled.pdf");
    expect_pdf_print(pdf);
    counted_job job(3);
    job.on_page = [&](int page) {
      if (page == cancel_at)
        press_cancel();
    };
    job.print();
    EXPECT_EQ(job.printed.back(), cancel_at); // no page after the one cancelled
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();
    EXPECT_TRUE(main_window.isEnabled());
  }
  EXPECT_TRUE(port.boxes().empty());
}

// A printout into a file goes the way of every file the suite writes: the old file is replaced
// whole, and a hidden file that a killed writer of it left behind is cleared.
TEST_F(PrintJobTest, APrintoutReplacesItsFileWholeAndClearsWhatAKilledWriterLeft) {
  const std::string pdf = path("list.pdf");
  write_file(pdf, "old");
  write_file(path(".list.pdf.w-k1LLed"), "pages of a killed printout");
  expect_pdf_print(pdf);
  counted_job job(2);
  job.print();
  EXPECT_EQ(pdf_page_count(read_file(pdf)), 2);
  EXPECT_EQ(files(), QStringList{"list.pdf"});
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(PrintJobTest, ADocumentThatCannotStartSaysSoAndPrintsNothing) {
  expect_pdf_print(path("missing folder/list.pdf"));
  counted_job job(2);
  job.print();
  EXPECT_TRUE(job.printed.empty());
  EXPECT_EQ(box_texts(), std::vector<std::string>{std::string("Der Druckauftrag konnte nicht gestartet werden.\n") +
                                                  std::strerror(ENOENT)})
      << "the system's reason below the text";
}

TEST_F(PrintJobTest, PrintingToAFileWithoutANameAsksForOne) {
  expect_pdf_print(std::nullopt);
  port.answer_path(std::nullopt); // cancelled: nothing is printed
  counted_job cancelled(1);
  cancelled.print();
  EXPECT_TRUE(cancelled.printed.empty());

  const std::string pdf = path("chosen.pdf");
  expect_pdf_print(std::nullopt);
  port.answer_path(pdf);
  counted_job job(1);
  job.print();
  EXPECT_EQ(job.printed, std::vector<int>{1});
  EXPECT_EQ(pdf_page_count(read_file(pdf)), 1);
  ASSERT_EQ(port.calls().size(), 2u);
  EXPECT_EQ(port.calls()[0].kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_EQ(port.calls()[0].text, "Druckausgabe in Datei");
}

TEST_F(PrintJobTest, ACancelledPrintDialogPrintsNothing) {
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [](QDialog&) { return int(QDialog::Rejected); });
  counted_job job(1);
  job.print();
  EXPECT_TRUE(job.printed.empty());
  EXPECT_TRUE(port.calls().empty());
}

// The number of rows that fit on one page of the PDF printer.
int rows_per_pdf_page(const std::string& pdf) {
  const auto one_row = make_list({{"Parameter"}, {"Wert"}}, numbered_rows(1));
  c_print_page page;
  page.set_list(one_row.get());
  expect_pdf_print(pdf);
  page.print();
  return page.rows_per_page();
}

TEST_F(PrintJobTest, AListOfTwoPagesPrintsIntoAPdfWithItsTexts) {
  const int rows_per_page = rows_per_pdf_page(path("one.pdf"));
  ASSERT_GT(rows_per_page, 10);
  const auto list = make_list({{"Parameter", LVCFMT_LEFT, 150}, {"Wert", LVCFMT_RIGHT, 60}}, numbered_rows(rows_per_page + 1));
  c_print_page page;
  page.set_list(list.get());
  page.set_header_text("ZOV Halvane Software");
  page.set_footer_text("Messwerte", 1);
  const std::string pdf = path("list.pdf");
  expect_pdf_print(pdf);
  page.print();

  const QByteArray bytes = read_file(pdf);
  EXPECT_EQ(pdf_page_count(bytes), 2);
  const std::string text = zov::gui::testing::pdf_text(bytes);
  for (const std::string& expected : std::vector<std::string>{"ZOV Halvane Software", "Seite 1 von 2", "Seite 2 von 2", "Parameter", "Zeile 1",
                                     "Zeile " + std::to_string(rows_per_page + 1), "Messwerte", "05.03.2004 14:07.09"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(PrintJobTest, ARefusedLayoutLeavesNoFile) {
  const auto list = make_list({{"Parameter"}}, numbered_rows(3));
  c_print_page page;
  page.set_list(list.get());
  page.set_text_font("Arial", 2000);
  const std::string pdf = path("huge.pdf");
  expect_pdf_print(pdf);
  page.print();
  EXPECT_EQ(box_texts(), std::vector<std::string>{zov::load_string(plugin_ids::text::PageTooSmall)});
  EXPECT_TRUE(files().isEmpty());
}

} // namespace
