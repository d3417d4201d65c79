/*
 * Shows several views in one docked bar, one at a time, with a row of tabs below them. add_view
 * creates a view by class name, hands it to the client area and the document, and appends its tab;
 * the first view becomes the active one and later ones start hidden. A tab change reaches
 * show_tab, which swaps the views and tells the frame. The entries of m_items and the tabs must
 * keep the same order, since one index serves both.
 */
#include "main/dockbar/c_tab_bar.h"

#include "platform/core/boundary_guard.h"
#include "platform/gui/class_registry.h"
#include "platform/gui/document.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/view.h"

#include <QFrame>
#include <QTabBar>

using namespace zov::gui;

namespace {

// At most LabelCapacity - 1 bytes, cut at a character boundary.
std::string record_label(const char* label) {
  std::string text = label ? label : "";
  std::size_t n = std::min(text.size(), c_tab_bar::LabelCapacity - 1);
  // text[n] is the first byte cut off. If it continues a UTF-8 character, as BC does in "ü" (C3
  // BC), n steps back to C3 and the whole letter goes.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
    --n;
  return text.substr(0, n);
}

} // namespace

c_tab_bar::c_tab_bar() : m_tab_control(new QFrame(client())), m_tab_row(new QTabBar(m_tab_control)) {
  m_tab_control->setFrameShape(QFrame::StyledPanel);
  m_tab_control->setObjectName(QStringLiteral("tab_control"));
  m_tab_row->setShape(QTabBar::RoundedSouth);
  m_tab_row->setDrawBase(false);
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  connect(m_tab_row, &QTabBar::currentChanged, this, &c_tab_bar::show_tab);
}

c_tab_bar::~c_tab_bar() = default;

View* c_tab_bar::current_view() const { return m_current_view.data(); }

View* c_tab_bar::tab_view(int index) const {
  return index >= 0 && index < tab_count() ? m_items[std::size_t(index)].view.data() : nullptr;
}

std::string c_tab_bar::tab_label(int index) const {
  return index >= 0 && index < tab_count() ? m_items[std::size_t(index)].label : std::string();
}

void c_tab_bar::make_active_view(View* view) {
  if (FrameWindow* frame = FrameWindow::of(this))
    frame->set_active_view(view, true);
}

bool c_tab_bar::add_view(const char* label, const std::string& view_class, CreateContext* context) {
  CreateContext empty;
  if (!context)
    context = &empty;
  std::unique_ptr<View> made = zov::guard_boundary(
      "c_tab_bar", [&] { return ClassRegistry<View>::instance().create(view_class); }, nullptr);
  // A failed creation ends here, before the list, the tab row or the document has changed.
  if (!made)
    return false;
  View* view = made.release();
  view->setParent(client());
  view->show();
  if (context->document)
    context->document->add_view(view);
  m_current_view = view;
  m_items.push_back({view, record_label(label)});
  const int n = tab_count();
  if (n == 1) {
    make_active_view(view);
  } else {
    view->setEnabled(false);
    view->hide();
  }
  const QSignalBlocker quiet(m_tab_row); // inserting the first tab selects it; that is no change
  // n already counts the new entry and so lies one past the row's end; Qt appends a tab whose
  // index is out of range.
  m_tab_row->insertTab(n, QString::fromUtf8(label ? label : ""));
  if (n == 1)
    setAccessibleName(m_tab_row->tabText(0));
  on_client_size(client()->width(), client()->height());
  return true;
}

void c_tab_bar::show_tab(int index) {
  if (index == -1 || index == m_active_tab || index < 0 || index >= tab_count())
    return;
  View* view = m_items[std::size_t(index)].view;
  // The old view is disabled as well as hidden, so that it takes no input while another tab is
  // shown.
  if (View* old = tab_view(m_active_tab); old && m_active_tab != -1) {
    old->setEnabled(false);
    old->hide();
  }
  if (view) {
    view->setEnabled(true);
    view->show();
    view->setFocus();
    m_current_view = view;
    make_active_view(view);
  }
  m_active_tab = index;
  // Keeps setCurrentIndex from calling back into this method when the change did not start in the
  // tab row.
  const QSignalBlocker quiet(m_tab_row);
  m_tab_row->setCurrentIndex(index);
  setAccessibleName(m_tab_row->tabText(index));
}

void c_tab_bar::on_client_size(int cx, int cy) {
  const int h = (is_horizontal() || is_floating_bar()) ? cy - 14 : cy - 18;
  m_tab_control->setGeometry(7, 7, cx - 14, h);
  const int row_height = m_tab_row->sizeHint().height();
  m_tab_row->setGeometry(0, std::max(0, h - row_height), std::max(0, cx - 14), row_height);
  for (const TabItem& item : m_items)
    if (item.view) {
      // Hidden views are sized too, so switching tabs needs no new layout. Docked left with a 300
      // × 200 client, h is 182 and a view gets 281 × 156, which leaves room below for the tabs;
      // raise() puts it above the panel, its sibling.
      item.view->setGeometry(9, 9, cx - 19, h - 26);
      item.view->raise();
    }
}
