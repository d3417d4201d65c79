// Shows the interlocking editor, or with "page" the information sheet's interlocking page, on
// a sample drawing; with a file name it saves a picture of it there and ends.
#include "devicelib/interlock/c_ilock_edit_dlg.h"
#include "devicelib/interlock/c_ilock_read_only_page.h"
#include "devicelib/interlock/interlock_texts.h"
#include "devicelib/interlock/tests/fake_ilock_host.h"

#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool german = qEnvironmentVariable("ZOV_LANGUAGE") == QLatin1String("de");
  // German texts are used only when ZOV_LANGUAGE is exactly "de"; any other value, or none, takes
  // the other table.
  zov::gui::ResourceChain::add(&devicelib::interlock_string_table(german));

  devicelib::testing::FakeIlockHost host;
  host.names = {{1, "Q0 incomer"}, {2, "Q1 busbar"}, {3, "Q8 earth"}};
  // Codes run row by row, five to a row: on[0] and on[1] read "S2 off" AND "S3 on", on[5] opens
  // the second row with "S3 off", and off[11] is row 2, column 1, "S1 fail", which can be shown
  // but not chosen.
  host.drawing.blocks[0].on[0] = 5;
  host.drawing.blocks[0].on[1] = 7;
  host.drawing.blocks[0].on[5] = 8;
  host.drawing.blocks[0].off[0] = 4;
  host.drawing.blocks[0].off[11] = 3;
  pentrix::dt_binfile_logic matrix{};

  const bool page = argc > 1 && std::strcmp(argv[1], "page") == 0;
  // The picture name follows "page" when that is given: "page out.png" takes argv[2], "out.png"
  // alone takes argv[1].
  const char* picture = argc > (page ? 2 : 1) ? argv[page ? 2 : 1] : nullptr;
  // Declared after app, host and matrix, so the window is destroyed before the objects it was
  // built on.
  std::unique_ptr<QWidget> window;
  if (page)
    window = std::make_unique<devicelib::CilockReadOnlyPage>(
        matrix, host, std::vector<std::string>{"SWG,ConfigStatus=2,#S1SFCQ0,3", "SWG,ConfigStatus=1,#S2TFNQ1,1"},
        nullptr);
  else
    window = std::make_unique<devicelib::CilockEditDlg>(matrix, host, devicelib::RowPairs{{{1, 1}, {2, 1}, {3, 1}}},
                                                        nullptr);
  window->show();
  if (!picture)
    return app.exec();
  // The timer fires only once exec() runs the event loop, which gives the window 300 ms to be laid
  // out and painted before it is grabbed.
  QTimer::singleShot(300, [&] {
    window->grab().save(QString::fromLocal8Bit(picture));
    app.quit();
  });
  return app.exec();
}
