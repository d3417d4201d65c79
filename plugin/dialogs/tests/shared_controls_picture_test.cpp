// The shared controls drawn together offscreen into one picture: the numeric edit, the colour
// label, the sort tabs over a function list, the sortable list and the folder tree. The picture
// is written where ZOV_CONTROLS_PICTURE names (to look at), else into a temporary folder.

#include "common/controls/c_dir_tree.h"
#include "common/controls/c_list_ctrl.h"
#include "common/controls/num_edit.h"
#include "common/controls/text_label.h"
#include "language/builtin_strings.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/tests/gui_test_app.h"
#include "plugin/dialogs/c_sort_tab.h"

#include <QGridLayout>
#include <QImage>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// The number of different colours inside rect: a drawn control has more than its background.
int colours_in(const QImage& image, const QRect& rect) {
  std::set<QRgb> seen;
  for (int y = rect.top(); y <= rect.bottom(); y += 2)
    for (int x = rect.left(); x <= rect.right(); x += 2)
      seen.insert(image.pixel(x, y));
  return int(seen.size());
}

TEST(SharedControls, AllDrawOffscreenIntoOnePicture) {
  zov::gui::testing::test_app();
  const zov::gui::ResourceScope german(&zov::language::halvane_dll_strings()); // the tabs' texts
  QWidget panel;
  auto* layout = new QGridLayout(&panel);

  auto* number = new CNumEdit;
  number->SetLimits(0.0f, 100.0f);
  number->SetNumber(12.5f);
  auto* label = new CTextLabel;
  label->SetText(QStringLiteral("Überstrom I> angeregt")).SetBold(true).SetTextColor(0x0000C0).SetBkColor(0xE0F0FF);

  auto* tabs = new QTabBar;
  auto* functions = new QListWidget;
  struct : c_sort_tab {} sort_tab;
  sort_tab.attach_tab_control(tabs);
  sort_tab.set_list_box(functions);
  sort_tab.insert_tabs();
  for (const char* name : {"Auslösung", "Anregung I>", "Blockierung", "Übertemperatur"})
    functions->addItem(QString::fromUtf8(name));

  auto* list = new c_list_ctrl;
  list->InsertColumn(0, QStringLiteral("Nr"), 0, 50);
  list->InsertColumn(1, QStringLiteral("Zeit"), 0, 90);
  list->InsertColumn(2, QStringLiteral("Text"), 0, 140);
  const char* rows[][3] = {{"3", "23:00", "Anregung"}, {"1", "01:00", "Auslösung"}, {"2", "22:30", "Rückfall"}};
  for (const auto& row : rows) {
    const int at = list->InsertItem(list->GetItemCount(), QString::fromUtf8(row[0]));
    list->SetItemText(at, 1, QString::fromUtf8(row[1]));
    list->SetItemText(at, 2, QString::fromUtf8(row[2]));
  }
  list->SetCheck(1, true);
  const std::uint8_t types[] = {2, 6, 0}; // whole number, time of day, text
  list->set_column_types(types);
  list->enable_sorting(true);
  list->sort_by_heading(0);

  auto* folders = new c_dir_tree;
  folders->populate();

  layout->addWidget(number, 0, 0);
  layout->addWidget(label, 0, 1);
  layout->addWidget(tabs, 1, 0);
  layout->addWidget(functions, 2, 0);
  layout->addWidget(list, 1, 1, 2, 1);
  layout->addWidget(folders, 3, 0, 1, 2);
  panel.resize(640, 440);

  const QImage picture = panel.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(list->GetItemText(0, 0).toStdString(), "1"); // sorted by the number column
  for (QWidget* control : std::initializer_list<QWidget*>{number, label, tabs, functions, list, folders}) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_GT(colours_in(picture, control->geometry()), 2) << "the control drew something";
  }

  QTemporaryDir folder;
  const char* wanted = std::getenv("ZOV_CONTROLS_PICTURE");
  const QString path = wanted ? QString::fromLocal8Bit(wanted) : folder.filePath(QStringLiteral("controls.png"));
  EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

} // namespace
