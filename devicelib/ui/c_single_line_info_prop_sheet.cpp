#include "devicelib/ui/c_single_line_info_prop_sheet.h"

#include "devicelib/core/devicelib_ids.h"
#include "devicelib/ui/c_sg_read_only_page.h"
#include "devicelib/ui/library_texts.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_title.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace devicelib {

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
  m_pages->addTab(m_configuration, zov::gui::text(ids::config_page_title));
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
  resize(560, 480);
}

void CSingleLineInfoPropSheet::add_page(const Page& page) {
  m_pages->addTab(page.widget, page.title);
  if (page.on_ok)
    m_on_ok.push_back(page.on_ok);
}

void CSingleLineInfoPropSheet::accept() {
  for (const auto& ok : m_on_ok)
    ok();
  QDialog::accept();
}

} // namespace devicelib
