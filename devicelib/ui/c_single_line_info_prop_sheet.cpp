/*
 * Puts pages into scrolled tabs above OK and Cancel, the configuration page first and others
 * through add_page. A page can leave an action in m_on_ok; accept runs the actions in the order
 * they were added, and Cancel runs none. All pages go in through add_scrolled, and fit_to_pages
 * relies on the scroll areas it makes when it sizes the sheet on the first showing.
 */
#include "devicelib/ui/c_single_line_info_prop_sheet.h"

#include "devicelib/core/devicelib_ids.h"
#include "devicelib/ui/c_sg_read_only_page.h"
#include "devicelib/ui/library_texts.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_title.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace devicelib {
namespace {

constexpr int frame_allowance = 40; // the window's frame and title around the sheet

} // namespace

CSingleLineInfoPropSheet::CSingleLineInfoPropSheet(const std::vector<std::string>& texts, QWidget* parent)
    : QDialog(parent) {
  LibraryScope scope;
  setObjectName(QStringLiteral("CSingleLineInfoPropSheet"));
  setWindowTitle(zov::gui::text(ids::sheet_caption));
  zov::gui::keep_title_whole(*this);
  setAccessibleName(zov::gui::text(ids::sheet_caption));
  m_pages = new QTabWidget(this);
  m_pages->setTabPosition(QTabWidget::West);
  m_pages->setAccessibleName(zov::gui::text(ids::sheet_pages_name));
  m_configuration = new CSGReadOnlyPage(m_pages);
  for (const std::string& text : texts)
    m_configuration->add_text(text);
  add_scrolled(m_configuration, zov::gui::text(ids::config_page_title));
  m_on_ok.push_back([this] { m_configuration->on_ok(); });
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(zov::gui::text(ids::ok), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(zov::gui::text(ids::cancel), QDialogButtonBox::RejectRole);
  ok->setAccessibleName(zov::gui::text(ids::ok));
  cancel->setAccessibleName(zov::gui::text(ids::cancel));
  zov::gui::set_control_id(ok, 1);
  zov::gui::set_control_id(cancel, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pages);
  layout->addWidget(buttons);
  // Its pages scroll in any size the user gives it.
  setSizeGripEnabled(true);
  // Only a starting size: the first showing enlarges it where a page needs more.
  resize(560, 480);
}

void CSingleLineInfoPropSheet::add_page(const Page& page) {
  add_scrolled(page.widget, page.title);
  // An empty function is not stored, because calling it in accept would throw.
  if (page.on_ok)
    m_on_ok.push_back(page.on_ok);
}

void CSingleLineInfoPropSheet::add_scrolled(QWidget* page, const QString& title) {
  auto* scroller = new QScrollArea(m_pages);
  // The page fills the viewport when there is room and scrolls once the viewport is smaller than
  // the page's minimum.
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setAccessibleName(title.trimmed());
  scroller->setWidget(page);
  m_pages->addTab(scroller, title);
}

void CSingleLineInfoPropSheet::showEvent(QShowEvent* event) {
  // exchange returns the old flag, so the fit happens once and a size the user chose survives
  // later showings.
  if (!std::exchange(m_fitted, true))
    fit_to_pages();
  QDialog::showEvent(event);
}

void CSingleLineInfoPropSheet::fit_to_pages() {
  auto* shown = qobject_cast<QScrollArea*>(m_pages->currentWidget());
  if (!shown)
    return;
  // Before the first showing the layout may not have run; without this the viewport's size, and so
  // the space counted beside a page, would be wrong.
  layout()->activate();
  QSize largest;
  for (int i = 0; i < m_pages->count(); ++i)
    if (const auto* scroller = qobject_cast<QScrollArea*>(m_pages->widget(i)); scroller && scroller->widget())
      largest = largest.expandedTo(scroller->widget()->sizeHint());
  // What the sheet needs beside a page: the tabs, the buttons, the margins.
  const QSize beside = size() - shown->viewport()->size();
  // For a sheet of 560 x 480 with a viewport of 500 x 400, beside is 60 x 80. A largest page of
  // 700 x 300 then asks for 760 x 380, and the sheet becomes 760 x 480, as it does not shrink
  // here. The screen's limit comes last and wins over the pages.
  QSize wanted = size().expandedTo(largest + beside);
  if (const QScreen* screen = this->screen()) {
    const QSize room = screen->availableGeometry().size() - QSize(frame_allowance, frame_allowance);
    wanted = wanted.boundedTo(room);
  }
  resize(wanted);
}

void CSingleLineInfoPropSheet::accept() {
  // The pages' actions run while the dialog is still open, before the base class ends the modal
  // run.
  for (const auto& ok : m_on_ok)
    ok();
  QDialog::accept();
}

} // namespace devicelib
