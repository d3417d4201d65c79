/*
 * Moves interlocking codes between the matrix and two grids, one switchgear at a time. The
 * constructor fetches the matrix from the host, fills the lists and shows the first switchgear; a
 * later choice stores the grids into the block shown so far and then loads the new one. m_current
 * ties both directions together: show_switchgear sets it, store_current writes to the block it
 * names. Matrix and host are held by reference and must outlive the view.
 */
#include "devicelib/interlock/ilock_conditions_view.h"

#include "devicelib/interlock/ilock_grid.h"
#include "devicelib/interlock/interlock_texts.h"
#include "devicelib/interlock_core/operands.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace devicelib {

namespace {

QLabel* heading(unsigned text, int id) {
  auto* label = new QLabel(zov::gui::text(text));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(18);
  font.setWeight(QFont::Black);
  font.setStyleStrategy(QFont::PreferAntialias);
  label->setFont(font);
  label->setAccessibleName(label->text());
  zov::gui::set_control_id(label, id);
  return label;
}

// The texts are numbered on from S1, so switchgear 3 gives 62489 + 2 = 62491. number must be 1 to
// 5.
QString switchgear_text(int number) { return zov::gui::text(ilock_texts::switchgear_s1 + unsigned(number - 1)); }

QStringList cell_choices(const RowPairs& pairs, bool read_only) {
  QStringList choices;
  if (read_only) {
    for (unsigned i = 0; i < ilock_texts::operand_texts; ++i)
      choices << zov::gui::text(ilock_texts::no_operand + i);
    return choices;
  }
  for (const std::string& name : operand_choices(pairs))
    choices << QString::fromStdString(name);
  return choices;
}

} // namespace

IlockConditionsView::IlockConditionsView(pentrix::dt_binfile_logic& matrix, IlockHost& host, const RowPairs& pairs,
                                         Kind kind, QWidget* parent)
    : QWidget(parent), m_matrix(matrix), m_host(host), m_choice(new QComboBox),
      m_caption(new QLabel(zov::gui::text(ilock_texts::select_switchgear))),
      m_on_grid(new IlockGrid(Command::on, kind.read_only)), m_off_grid(new IlockGrid(Command::off, kind.read_only)) {
  // Must precede choose_switchgears, which clears codes in the fetched matrix; a later fetch would
  // bring them back.
  m_host.get_interlocking_data(m_matrix);

  setAccessibleName(zov::gui::text(ilock_texts::switchgears_group));
  auto* group = new QGroupBox(zov::gui::text(ilock_texts::switchgears_group));
  group->setAccessibleName(group->title());
  auto* group_layout = new QHBoxLayout(group);
  group_layout->addWidget(m_choice);
  group_layout->addWidget(m_caption, 1);
  m_choice->setMinimumWidth(100);
  m_choice->setAccessibleName(zov::gui::text(ilock_texts::select_switchgear));
  zov::gui::set_control_id(m_choice, kind.choice_id);
  zov::gui::set_control_id(m_caption, kind.caption_id);
  zov::gui::set_control_id(m_on_grid, IdcOnGrid);
  zov::gui::set_control_id(m_off_grid, IdcOffGrid);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(group);
  layout->addWidget(heading(ilock_texts::on_heading, IdcOnHeading));
  layout->addWidget(m_on_grid);
  layout->addWidget(heading(ilock_texts::off_heading, IdcOffHeading));
  layout->addWidget(m_off_grid);

  const QStringList choices = cell_choices(pairs, kind.read_only);
  m_off_grid->set_choices(choices);
  m_on_grid->set_choices(choices);

  SwitchgearChoice offered = choose_switchgears(pairs, m_matrix);
  // Sorts the list only. offered.current keeps its value, so the order 3, 2 with 3 current is
  // listed as 2, 3 and still opens on 3.
  if (kind.sorted_choice)
    std::sort(offered.numbers.begin(), offered.numbers.end());
  fill_choice(offered);
  show_switchgear(offered.current);
  // Connected after the first fill, since adding the first item already changes the index and
  // would store grids not yet loaded into a block.
  connect(m_choice, &QComboBox::currentIndexChanged, this, &IlockConditionsView::change_switchgear);
}

void IlockConditionsView::fill_choice(const SwitchgearChoice& offered) {
  for (int number : offered.numbers)
    m_choice->addItem(switchgear_text(number));
  // With nothing to offer, the caption keeps the plain text the constructor gave it.
  if (offered.numbers.empty())
    return;
  m_choice->setCurrentText(switchgear_text(offered.current));
  set_caption(offered.current);
}

void IlockConditionsView::show_switchgear(int number) {
  // Switchgears count from 1, blocks from 0: switchgear 3 is blocks[2].
  m_current = number - 1;
  const pentrix::dt_binfile_logic_block& block = m_matrix.blocks[m_current];
  m_on_grid->show_cells(cell_texts(block, Command::on));
  m_off_grid->show_cells(cell_texts(block, Command::off));
}

void IlockConditionsView::set_caption(int number) {
  const std::string name = m_host.select_swg_no(number);
  m_caption->setText(
      QString::fromStdString(zov::fill_placeholders(zov::load_string(ilock_texts::select_caption), {name})));
}

void IlockConditionsView::change_switchgear() {
  const int number = switchgear_of_choice(m_choice->currentText().toStdString());
  // Going on with 0 would make m_current -1, so the switchgear shown stays.
  if (number == 0)
    return;
  set_caption(number);
  // Storing comes first: show_switchgear moves m_current to the new block and overwrites both
  // grids, and the edits would be lost.
  store_current();
  show_switchgear(number);
}

void IlockConditionsView::store_current() {
  pentrix::dt_binfile_logic_block& block = m_matrix.blocks[m_current];
  store_cell_texts(block, Command::on, m_on_grid->cells());
  store_cell_texts(block, Command::off, m_off_grid->cells());
}

} // namespace devicelib
