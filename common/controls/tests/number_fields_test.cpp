// The number-field walk over a dialog of one number field, sound and with each fault it is made
// for planted: the walk must pass the sound dialog having typed every row of the slip table and
// taken the roads, and fail on each planted fault with the failure that names it.

#include "common/controls/tests/number_fields.h"

#include "language/builtin_strings.h"
#include "platform/gui/field_tip.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zov::language {
zov::gui::StringTable& controls_test_strings_en();
} // namespace zov::language

namespace {

enum class planted {
  nothing,
  spin_box,              // a number typed into a widget off the rule
  ok_stores_whole,       // OK stores another number than the field shows
  silent_refusal,        // the tip of a refused key never shows
  doubled_sign_stops,    // after a doubled decimal sign the digits are refused too
  ok_takes_nothing,      // OK never ends the dialog
};

// Refuses every character typed after field refused a key, until a key that types none: the
// refusal of the field before a doubled decimal sign cost its key alone.
class refuses_after_a_refusal : public QObject {
public:
  explicit refuses_after_a_refusal(CNumEdit& field) : QObject(&field) {
    connect(&field, &CNumEdit::refused, this, [this] { m_refusing = true; });
    field.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool character = !key->text().isEmpty() && key->text().at(0).isPrint();
    if (!character)
      m_refusing = false;
    return character && m_refusing;
  }

private:
  bool m_refusing = false;
};

// The number the dialog stores, as a settings dialog keeps it between openings.
struct stored_number {
  double value = 3;
};

zov::gui::testing::WindowOpener number_dialog(stored_number& stored, planted fault) {
  return {"number dialog", [&stored, fault](const std::function<void(QWidget&)>& look) {
            QDialog dialog;
            dialog.setWindowTitle("Number");
            auto* field = new CNumEdit(&dialog);
            field->setAccessibleName("Number");
            field->SetLimits(-1000, 1000);
            field->SetNumber(float(stored.value));
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
            buttons->button(QDialogButtonBox::Ok)->setDefault(true);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&stored, &dialog, field, fault] {
              if (fault == planted::ok_takes_nothing)
                return;
              const double typed = field->TypedNumber().value_or(stored.value);
              stored.value = fault == planted::ok_stores_whole ? std::round(typed) : typed;
              dialog.accept();
            });
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(field);
            if (fault == planted::spin_box)
              layout->addWidget(new QSpinBox(&dialog));
            layout->addWidget(buttons);
            if (fault == planted::silent_refusal)
              QObject::connect(field, &CNumEdit::refused, field, [field] {
                for (FieldTip* tip : field->findChildren<FieldTip*>())
                  tip->hide();
              });
            if (fault == planted::doubled_sign_stops)
              new refuses_after_a_refusal(*field);
            field->setFocus();
            EXPECT_TRUE(zov::gui::testing::show_active(dialog));
            look(dialog);
            dialog.hide();
            zov::gui::testing::process_pending();
          }};
}

class NumberFieldWalk : public ::testing::Test {
protected:
  // The failures the walk over the dialog with fault reports, one a line; how many numbers it
  // typed or took a road to (walked: the fields it found).
  std::string failures_of_walk(planted fault, std::size_t& walked, int& numbers) {
    stored_number stored;
    const std::vector<zov::gui::testing::WindowOpener> openers{number_dialog(stored, fault)};
    ::testing::TestPartResultArray results;
    {
      const ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      walked = zov::controls::testing::check_number_fields(openers, [&numbers](std::size_t, std::optional<double>) { ++numbers; });
    }
    std::string failures;
    for (int i = 0; i < results.size(); ++i)
      failures += std::string(results.GetTestPartResult(i).message()) + "\n";
    return failures;
  }

  zov::gui::Application& app = zov::gui::testing::test_app();
  struct program_texts {
    program_texts() { zov::gui::ResourceChain::add(&zov::language::controls_test_strings_en()); }
    ~program_texts() { zov::gui::ResourceChain::remove(&zov::language::controls_test_strings_en()); }
  } texts;
};

TEST_F(NumberFieldWalk, PassesASoundFieldHavingTypedEveryRowAndTakenTheRoads) {
  using namespace zov::controls::testing;
  std::size_t walked = 0;
  int numbers = 0;
  EXPECT_EQ(failures_of_walk(planted::nothing, walked, numbers), "");
  EXPECT_EQ(walked, 1u);
  // Every row in both languages and both ways, and at least the roads that fit every field of
  // decimals (the number meant has a decimal sign then), in both languages.
  const auto roads = std::ranges::count_if(editing_roads, [](const editing_road& road) {
    return road.fits == fits_always || road.fits == fits_decimal_sign_twice;
  });
  const int rows = int(std::size(typed_numbers) * std::size(number_languages) * std::size(typings));
  EXPECT_GE(numbers, rows + int(roads * std::size(number_languages)));
}

TEST_F(NumberFieldWalk, FailsOnEachPlantedFault) {
  struct Case {
    planted fault;
    const char* failure; // a part of the failure that names it
  };
  const Case cases[] = {
      {planted::spin_box, "takes a number but is no CNumEdit"},
      {planted::ok_stores_whole, "OK stored another number than the field showed"},
      {planted::silent_refusal, "no tip shows at the field after its refused key"},
      {planted::doubled_sign_stops, "ended in another text"},
      {planted::ok_takes_nothing, "OK took none of the typed numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    std::size_t walked = 0;
    int numbers = 0;
    const std::string failures = failures_of_walk(c.fault, walked, numbers);
    EXPECT_NE(failures.find(c.failure), std::string::npos) << failures.substr(0, 2000);
  }
}

} // namespace
