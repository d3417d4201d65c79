// The canvas on a QPainter and the recording canvas, and printing a page into a PDF file.

#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/printing.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/gui/tests/file_dialog_keys.h"
#include "platform/gui/tests/recording_canvas.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/pdf_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zov::gui;
using zov::gui::testing::test_app;

namespace {

constexpr ColorRef White = rgb(255, 255, 255);
constexpr ColorRef Black = rgb(0, 0, 0);

// Columns [first, last] that hold a pixel darker than mid grey, or {-1, -1}.
std::pair<int, int> ink_columns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
  return {first, last};
}

QImage draw(unsigned flags) {
  QImage image(200, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterCanvas canvas(painter);
  LogFont font;
  font.height = -14;
  font.set_face("Liberation Sans");
  canvas.set_font(font);
  canvas.set_text_color(Black);
  canvas.set_bk_mode(BkMode::Transparent);
  Rect r{0, 0, 200, 30};
  canvas.draw_text("Programm", r, flags);
  return image;
}

TEST(PainterCanvas, TextLayoutFlagsPlaceTheText) {
  test_app();
  const auto left = ink_columns(draw(dt::Left | dt::SingleLine));
  const auto centre = ink_columns(draw(dt::Center | dt::SingleLine));
  const auto right = ink_columns(draw(dt::Right | dt::SingleLine));
  ASSERT_GE(left.first, 0);
  EXPECT_LT(left.first, 5);
  EXPECT_NEAR((centre.first + centre.second) / 2, 100, 4);
  EXPECT_GT(right.second, 194);
  EXPECT_NEAR(centre.second - centre.first, left.second - left.first, 1); // the same text
  EXPECT_NEAR(right.second - right.first, left.second - left.first, 1);
}

TEST(PainterCanvas, CalcRectMeasuresWithoutDrawing) {
  test_app();
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterCanvas canvas(painter);
  Rect r{10, 10, 200, 60};
  const int height = canvas.draw_text("Programm", r, dt::CalcRect | dt::SingleLine);
  painter.end();
  const Size extent = [&] {
    QPainter p(&image);
    PainterCanvas c(p);
    return c.text_extent("Programm");
  }();
  EXPECT_EQ(r.left, 10);
  EXPECT_NEAR(r.width(), extent.cx, 2);
  EXPECT_EQ(height, r.height());
  EXPECT_EQ(ink_columns(image).first, -1);
}

TEST(PainterCanvas, FillsFramesAndLinesLandOnTheirPixels) {
  test_app();
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    canvas.fill_rect({2, 2, 6, 6}, rgb(255, 0, 0));
    canvas.draw_3d_rect({8, 8, 18, 18}, rgb(0, 255, 0), rgb(0, 0, 255));
    canvas.set_pen({Black, 1, PenStyle::Solid});
    canvas.move_to({0, 19});
    canvas.line_to({5, 19});
  }
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(6, 6)), QColor(Qt::white)); // right and bottom are outside
  EXPECT_EQ(QColor(image.pixel(8, 12)), QColor(Qt::green)); // left edge
  EXPECT_EQ(QColor(image.pixel(12, 8)), QColor(Qt::green)); // top edge
  EXPECT_EQ(QColor(image.pixel(17, 12)), QColor(Qt::blue)); // right edge
  EXPECT_EQ(QColor(image.pixel(12, 17)), QColor(Qt::blue)); // bottom edge
  EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(2, 19)), QColor(Qt::black));
}

// A font height from a store reaches the Qt font only through the check of stored heights.
TEST(PainterCanvas, AFontHeightOfNoSizeGetsTheLargestSize) {
  LogFont font;
  font.height = int32_t(0x80000000u);
  EXPECT_EQ(to_qfont(font).pixelSize(), LargestFontPixelSize);
  font.height = -11;
  EXPECT_EQ(to_qfont(font).pixelSize(), 11);
  font.height = -2000; // a large font on a printer of high resolution keeps its size
  EXPECT_EQ(to_qfont(font).pixelSize(), 2000);
}

TEST(RecordingCanvas, RecordsOperationsWithTheStateTheyUsed) {
  RecordingCanvas canvas(7, 12);
  LogFont font;
  font.set_face("Arial");
  canvas.set_font(font);
  canvas.set_text_color(rgb(1, 2, 3));
  canvas.set_clip({0, 0, 50, 20});
  Rect r{1, 2, 40, 18};
  canvas.draw_text("Wert", r, dt::Center);
  canvas.clear_clip();
  canvas.fill_rect({0, 0, 5, 5}, White);
  EXPECT_EQ(canvas.text_extent("Wert"), (Size{28, 12}));
  ASSERT_EQ(canvas.ops().size(), 2u);
  const auto& text = canvas.ops()[0];
  EXPECT_EQ(text.kind, RecordingCanvas::Kind::Text);
  EXPECT_EQ(text.text, "Wert");
  EXPECT_EQ(text.color, rgb(1, 2, 3));
  EXPECT_EQ(text.font.face(), "Arial");
  EXPECT_EQ(text.clip, (Rect{0, 0, 50, 20}));
  EXPECT_FALSE(canvas.ops()[1].clip.has_value());
}

// A two-page parameter list.
class ParameterPages : public Printable {
public:
  bool prepare_printing(PrintInfo& info) override {
    info.max_page = 2;
    return true;
  }
  void print_page(Canvas& canvas, PrintInfo& info) override {
    LogFont font;
    font.height = -canvas.dpi_y() * 12 / 72; // 12 points
    font.set_face("Arial");
    canvas.set_font(font);
    canvas.set_text_color(Black);
    Rect r = info.draw_rect;
    r.bottom = r.top + canvas.dpi_y();
    const std::string text = "Schutzparametersatz " + std::to_string(info.current_page);
    canvas.draw_text(text, r, dt::Center | dt::SingleLine);
    canvas.set_pen({Black, canvas.dpi_x() / 100, PenStyle::Solid});
    canvas.draw_line({r.left, r.bottom}, {r.right, r.bottom});
    pages.push_back(info.current_page);
    dpi = canvas.dpi_y();
  }
  std::vector<int> pages;
  int dpi = 0;
};

TEST(Printing, APageDrawnThroughTheCanvasPrintsIntoAPdfWithItsText) {
  test_app();
  QDir().mkpath(ZOV_TEST_OUTPUT_DIR);
  const std::string path = std::string(ZOV_TEST_OUTPUT_DIR) + "/parameter_list.pdf";
  QFile::remove(QString::fromStdString(path));
  ParameterPages job;
  ASSERT_TRUE(print_to_pdf(job, path));
  EXPECT_EQ(job.pages, (std::vector<int>{1, 2}));
  EXPECT_GE(job.dpi, 300); // printer resolution, not the screen's

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  const std::string text = zov::gui::testing::pdf_text(pdf);
  EXPECT_NE(text.find("Schutzparametersatz 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Schutzparametersatz 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Schutzparametersatz 3"), std::string::npos);
}

// A line of the thinnest pen drawn first on a page, after its text (the pen a fresh printer
// page starts with), is printed as drawn on every page, the first one too.
class ThinLinePages : public Printable {
public:
  bool prepare_printing(PrintInfo& info) override {
    info.max_page = 2;
    return true;
  }
  void print_page(Canvas& canvas, PrintInfo& info) override {
    canvas.set_text_color(Black);
    Rect title{0, 0, canvas.dpi_x() * 4, canvas.dpi_y()};
    canvas.draw_text("Page " + std::to_string(info.current_page), title, dt::SingleLine);
    canvas.set_pen({Black, 1, PenStyle::Solid});
    canvas.draw_line({canvas.dpi_x(), canvas.dpi_y() * 2}, {canvas.dpi_x(), canvas.dpi_y() * (2 + line_inches)});
  }
  static constexpr int line_inches = 2;
};

// The longest run of dark pixels down any column of image.
int longest_dark_run(const QImage& image) {
  int longest = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0, run = 0; y < image.height(); ++y) {
      run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest;
}

TEST(Printing, TheFirstLineOfEveryPageIsPrintedWithItsPen) {
  test_app();
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath(QStringLiteral("lines.pdf"));
  ThinLinePages job;
  ASSERT_TRUE(print_to_pdf(job, pdf.toStdString()));
  constexpr int dpi = 100;
  for (const int page : {1, 2}) {
    const QImage image = zov::gui::testing::pdf_page_image(pdf, page, dpi);
    ASSERT_FALSE(image.isNull()) << "pdftoppm drew no page " << page;
    EXPECT_GE(longest_dark_run(image), ThinLinePages::line_inches * dpi * 9 / 10) << "page " << page;
  }
}

// While the pages print, the file under the chosen name is still the old one; then the new one
// replaces it whole (a second name of the old file keeps the old bytes) and nothing is left beside.
class PagesThatLookAtTheTarget : public ParameterPages {
public:
  explicit PagesThatLookAtTheTarget(QString target) : m_target(std::move(target)) {}
  void print_page(Canvas& canvas, PrintInfo& info) override {
    QFile file(m_target);
    target_seen.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)"));
    ParameterPages::print_page(canvas, info);
  }
  std::vector<QByteArray> target_seen;

private:
  QString m_target;
};

TEST(Printing, APdfReplacesTheOldFileOnlyWhenWhole) {
  test_app();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chart.pdf"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old print");
  old.close();
  ASSERT_EQ(::link(path.toLocal8Bit().constData(), folder.filePath(QStringLiteral("kept")).toLocal8Bit().constData()), 0);

  PagesThatLookAtTheTarget job(path);
  ASSERT_TRUE(print_to_pdf(job, path.toStdString()));
  EXPECT_EQ(job.target_seen, (std::vector<QByteArray>{"old print", "old print"}));
  QFile printed(path);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.readAll().startsWith("%PDF-"));
  QFile kept(folder.filePath(QStringLiteral("kept")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old print"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(Printing, AnUnwritablePdfPathFails) {
  test_app();
  ParameterPages job;
  EXPECT_FALSE(print_to_pdf(job, "/nonexistent-folder/x/out.pdf"));
}

} // namespace

namespace {

class NothingToPrint : public ParameterPages {
public:
  bool prepare_printing(PrintInfo&) override { return false; }
};

TEST(Printing, ThePrintDialogChoosesWhereAndCancellingPrintsNothing) {
  test_app();
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  NothingToPrint nothing; // nothing prepared: no dialog at all
  EXPECT_FALSE(print_with_dialog(nothing, nullptr));
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());

  ParameterPages job;
  int max_offered = 0;
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
    max_offered = static_cast<QPrintDialog&>(d).maxPage();
    return 0; // cancelled
  });
  EXPECT_FALSE(print_with_dialog(job, nullptr));
  EXPECT_EQ(max_offered, 2);
  EXPECT_TRUE(job.pages.empty());

  const QTemporaryDir folder; // the test's own: nothing of another test's is there or needed
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath(QStringLiteral("from_dialog.pdf")).toStdString();
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
    auto& dialog = static_cast<QPrintDialog&>(d);
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(QString::fromStdString(path));
    dialog.done(QDialog::Accepted); // the choice as it stands
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(print_with_dialog(job, nullptr));
  EXPECT_EQ(job.pages, (std::vector<int>{1, 2}));
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_NE(zov::gui::testing::pdf_text(file.readAll()).find("Schutzparametersatz 2"), std::string::npos);
  zov::gui::ModalScripts::reset();
}

// A printout to a file named with a pattern in the print dialog: the pattern names no file, so
// the save dialog shows its folder filtered by it, and the name typed there gets the pages.
TEST(Printing, APrintToAFileNamedWithAPatternAsksForTheFileFilteredByIt) {
  test_app();
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  QTemporaryDir dir;
  ParameterPages job;
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, [&](QDialog& d) {
    auto& dialog = static_cast<QPrintDialog&>(d);
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(dir.filePath(QStringLiteral("*.pdf")));
    dialog.done(QDialog::Accepted);
    return int(QDialog::Accepted);
  });
  bool stayed_open = false;
  QString folder;
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::SaveFile, [&](QDialog& d) {
    auto& files = static_cast<QFileDialog&>(d);
    folder = files.directory().absolutePath();
    zov::gui::testing::type_name_and_enter(files); // Enter on the "*.pdf" proposed
    stayed_open = files.isVisible();
    zov::gui::testing::type_name_and_enter(files, QStringLiteral("chosen"));
    return int(QDialog::Rejected); // taken only when "chosen" was not
  });
  EXPECT_TRUE(print_with_dialog(job, nullptr));
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen.pdf"});
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset();
}

// Qt's print dialog, its options opened, and the printer set-up show their texts whole in
// German and in English: a dialog is never narrower than its parts need ("Anzahl Exemplare:",
// "Seiten", "Alle Seiten"), however the room for its title raised its minimum width.
TEST(Printing, ThePrintDialogsShowTheirTextsWholeInGermanAndEnglish) {
  test_app();
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::refuse_unscripted(true);
  const auto look = [](std::vector<std::string>& cut, int& shown) {
    return [&cut, &shown](QDialog& dialog) {
      cut = zov::gui::testing::print_dialog_cut_texts(dialog);
      shown = static_cast<int>(dialog.findChildren<QWidget*>().size());
      return int(QDialog::Rejected);
    };
  };
  for (const char* language : {"de", "en"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(use_qt_language(language));
    ParameterPages job;
    std::vector<std::string> cut{"not shown"}, setup_cut{"not shown"};
    int shown = 0, setup_shown = 0;
    zov::gui::ModalScripts::expect(zov::gui::dialog_ids::Print, look(cut, shown));
    print_with_dialog(job, nullptr);
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_GT(shown, 20);
    QPrinter printer;
    zov::gui::ModalScripts::expect(zov::gui::dialog_ids::PrintSetup, look(setup_cut, setup_shown));
    printer_setup(printer, nullptr);
    EXPECT_EQ(setup_cut, std::vector<std::string>{});
    EXPECT_GT(setup_shown, 20);
  }
  use_qt_language("en");
  EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
  zov::gui::ModalScripts::reset();
}

} // namespace
