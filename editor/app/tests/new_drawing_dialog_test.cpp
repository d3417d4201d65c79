// The new-drawing dialog: the version that follows the chosen model, and Enter, double click
// and Cancel.

#include "editor/app/c_new_drawing_dlg.h"

#include "editor/view/pentrix_texts.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pentrix {
namespace {

struct WithApplication {
  WithApplication() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
  }
};

class NewDrawingDialog : public ::testing::Test, WithApplication {
protected:
  NewDrawingDialog() { dialog.show(); }
  QString version() const { return dialog.versions().currentItem()->text(); }
  CNewDrawingDlg dialog;
};

TEST_F(NewDrawingDialog, TheVersionFollowsTheModel) {
  ASSERT_EQ(dialog.models().count(), 4);
  EXPECT_EQ(dialog.models().item(3)->text(), QStringLiteral("KUV2-T"));
  const char* expected[] = {"03.00.01", "03.00.01", "03.00.01", "03.00.00"};
  for (int row : {3, 0, 2, 1, 3}) {
    dialog.models().setCurrentRow(row);
    EXPECT_EQ(version(), QString::fromLatin1(expected[row])) << row;
    EXPECT_EQ(dialog.versions().count(), 1);
  }
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.choice().device_type, 4);
  EXPECT_EQ(dialog.choice().device_version, "03.00.00");
}

// The banner and the models' icons are their SVG files drawn at their own sizes.
TEST_F(NewDrawingDialog, ThePicturesAreTheArtworkDrawnAtItsSize) {
  // In one format: a picture without transparency may come back as one without alpha.
  const auto pixels = [](const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  const auto svg = [&](const char* name, QSize size) {
    return pixels(zov::draw_svg(QStringLiteral(":/pentrix_artwork/%1.svg").arg(QLatin1String(name)), size));
  };
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  const auto banner = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
  ASSERT_NE(banner, labels.end());
  EXPECT_EQ(pixels((*banner)->pixmap()), svg("new_banner", {320, 48}));
  const char* models[] = {"model_f3", "model_f5", "model_l", "model_t"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(pixels(dialog.models().item(row)->icon().pixmap(48)), svg(models[row], {48, 48})) << models[row];
}

TEST_F(NewDrawingDialog, EnterRightAfterOpeningChoosesTheFirstModel) {
  QTest::keyClick(&dialog.models(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.choice().device_type, 1);
  EXPECT_EQ(dialog.choice().device_version, "03.00.01");
}

TEST_F(NewDrawingDialog, DoubleClickOnAModelActsAsOk) {
  QListWidget& models = dialog.models();
  const QRect l = models.visualItemRect(models.item(2));
  QTest::mouseClick(models.viewport(), Qt::LeftButton, {}, l.center());
  QTest::mouseDClick(models.viewport(), Qt::LeftButton, {}, l.center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.choice().device_type, 3);
  EXPECT_EQ(dialog.choice().device_version, "03.00.01");
}

// Wherever they land in the dialog (a model, the version list, a button, the tabs, the
// banner, the dialog itself), Enter, a double click and the right button act as OK with the
// model chosen; the right button on a model chooses it first.
TEST(NewDrawingDialogAnywhere, EnterDoubleClickAndRightButtonActAsOk) {
  WithApplication application;
  enum gesture { enter, double_click, right_button };
  for (const gesture g : {enter, double_click, right_button}) {
    for (std::size_t part = 0;; ++part) {
      CNewDrawingDlg dialog;
      dialog.show();
      std::vector<QWidget*> parts{&dialog};
      for (QWidget* child : dialog.findChildren<QWidget*>())
        if (child->isVisible())
          parts.push_back(child);
      if (part >= parts.size())
        break;
      QWidget* target = parts[part];
      SCOPED_TRACE(std::string(target->metaObject()->className()) + " \"" + target->accessibleName().toStdString() +
                   "\", gesture " + std::to_string(g));
      if (g == enter)
        QTest::keyClick(target, Qt::Key_Return);
      else if (g == double_click)
        QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(2, 2));
      else
        QTest::mouseClick(target, Qt::RightButton, {}, QPoint(2, 2));
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.choice().device_type, 1);
    }
  }
  CNewDrawingDlg dialog;
  dialog.show();
  QListWidget& models = dialog.models();
  QTest::mouseClick(models.viewport(), Qt::RightButton, {}, models.visualItemRect(models.item(3)).center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.choice().device_type, 4);
  EXPECT_EQ(dialog.choice().device_version, "03.00.00");
}

TEST_F(NewDrawingDialog, CancelGivesNoType) {
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.choice().device_type, 0);
}

} // namespace
} // namespace pentrix
