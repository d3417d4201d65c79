/*
 * Shows the shared conditions view as a page without editing: the configuration texts become row
 * pairs, and the view does the fetching, showing and storing on the caller's matrix. The page has
 * no buttons, so its owner calls store_current.
 */
#include "devicelib/interlock/c_ilock_read_only_page.h"

#include "devicelib/interlock/ilock_conditions_view.h"
#include "devicelib/interlock/interlock_texts.h"
#include "devicelib/interlock_core/interlock_grid.h"
#include "platform/gui/texts.h"

#include <QVBoxLayout>

namespace devicelib {

CilockReadOnlyPage::CilockReadOnlyPage(pentrix::dt_binfile_logic& matrix, IlockHost& host,
                                       const std::vector<std::string>& texts, QWidget* parent)
    : QWidget(parent),
      m_view(new IlockConditionsView(matrix, host, pairs_of_configuration_texts(texts),
                                     IlockConditionsView::page_kind, this)) {
  setWindowTitle(zov::gui::text(ilock_texts::page_caption));
  setAccessibleName(windowTitle().trimmed());
  setObjectName(QStringLiteral("page_%1").arg(int(dialog_id)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view);
  // Takes up spare height, so the view stays at the top.
  layout->addStretch();
}

void CilockReadOnlyPage::store_current() { m_view->store_current(); }

} // namespace devicelib
