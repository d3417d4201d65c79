/*
 * Turns the stored configuration texts into read-only tree rows, on the first show event and again
 * only after on_ok has reset m_built. Each text yields a status and, after its '#', the row data,
 * which is parsed into the library's shared rows and copied from there into the tree items.
 */
#include "devicelib/ui/c_sg_read_only_page.h"

#include "devicelib/core/devicelib_ids.h"
#include "devicelib/core/library_state.h"
#include "devicelib/core/text_ops.h"
#include "devicelib/ui/library_texts.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "platform/gui/texts.h"

#include <QVBoxLayout>

namespace devicelib {
namespace {

constexpr int read_only_label_column = 200;

} // namespace

CSGReadOnlyPage::CSGReadOnlyPage(QWidget* parent) : QWidget(parent) {
  LibraryScope scope;
  setObjectName(QStringLiteral("CSGReadOnlyPage"));
  setAccessibleName(zov::gui::text(ids::config_page_title));
  m_tree = new zov::controls::CPropertyTreeCtrl(this);
  m_tree->Create(rect(), 0x19, property_tree_id);
  m_tree->set_accessible_name(zov::gui::text(ids::property_tree_name));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tree);
  library().clear_rows();
}

CSGReadOnlyPage::~CSGReadOnlyPage() {
  // The rows refer to items that the tree deletes, so they are dropped first.
  m_rows.clear();
  m_tree->DeleteAllItems();
}

void CSGReadOnlyPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_built == 0)
    build();
}

void CSGReadOnlyPage::build() {
  LibraryScope scope;
  m_built = 1;
  m_rows.clear();
  m_tree->DeleteAllItems();
  m_pairs = {};
  // Texts beyond config_row_count get no row; the shared rows and m_pairs are indexed by the same
  // i.
  for (std::size_t i = 0; i < m_texts.size() && i < static_cast<std::size_t>(config_row_count); ++i) {
    RowSource source;
    source.status = config_status(m_texts[i]);
    // Status 3 means not wanted; the row's interlocking property shows the same status as its
    // second yes/no choice.
    m_pairs[i].wanted = source.status != 3 ? 1 : 0;
    ConfigRow& row = library().rows[i];
    if (const std::optional<std::string> rest = split_at(m_texts[i], '#')) {
      const int n = parse_config_row(*rest, row);
      // A parse result of 0 marks the number as invalid, and build_config_row then colours the
      // row's labels.
      source.number_valid = n != 0;
      m_pairs[i].number = n;
    }
    source.row = row;
    m_rows.push_back(build_config_row(*m_tree, static_cast<int>(i), source, RowMode::sheet, 0));
  }
  m_tree->SetColumn(read_only_label_column);
  m_tree->SetNotify(true, this);
  m_tree->ExpandAllItems();
  fit_label_column(*m_tree, read_only_label_column);
}

} // namespace devicelib
