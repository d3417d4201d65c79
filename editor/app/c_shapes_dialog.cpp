/*
 * Copies the symbols of the chosen toolbox page into a list and, on OK, fetches the contents of
 * the selected one from that page. show_page refills the list whenever the page changes; on_ok
 * looks up page and symbol again and leaves the contents in m_chosen for the caller. Pages are
 * reached by index, so the combo box must keep the toolbox's order.
 */
#include "editor/app/c_shapes_dialog.h"

#include "editor/app/symbol_toolbox.h"
#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/gui/texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pentrix {

CShapesDialog::CShapesDialog(SymbolToolBox& toolbox, QWidget* parent)
    : Dialog(dialog_id, parent), m_toolbox(toolbox), m_pages(new QComboBox), m_shapes(new QListWidget) {
  setWindowTitle(zov::gui::text(texts::shapes_caption));
  setAccessibleName(windowTitle());
  add_control(IdcPage, m_pages);
  add_control(IdcShapes, m_shapes);
  for (int i = 0; i < toolbox.count(); ++i)
    m_pages->addItem(toolbox.itemText(i));
  m_shapes->setMinimumSize(260, 240);
  auto* form = new QFormLayout;
  const std::pair<unsigned, QWidget*> rows[] = {{texts::shapes_page, m_pages}, {texts::shapes_list, m_shapes}};
  for (const auto& [text, field] : rows) {
    auto* label = new QLabel(zov::gui::text(text));
    label->setBuddy(field);
    field->setAccessibleName(label->text().remove(QLatin1Char('&')));
    form->addRow(label, field);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ok_cancel_row(*this));
  if (auto* insert = item_as<QPushButton>(zov::IdOk)) {
    insert->setText(zov::gui::text(texts::shapes_insert));
    insert->setAccessibleName(insert->text().remove(QLatin1Char('&')));
  }
  connect(m_pages, &QComboBox::currentIndexChanged, this, &CShapesDialog::show_page);
  connect(m_shapes, &QListWidget::itemActivated, this, [this] { on_ok(); });
  // The connection came after the pages were added, so the selection of the first one went
  // unnoticed and is shown here by hand.
  show_page(m_pages->currentIndex());
}

void CShapesDialog::show_page(int index) {
  m_shapes->clear();
  SymbolPage* page = m_toolbox.page(index);
  if (!page)
    return;
  page->read_now();
  m_shapes->setIconSize(page->iconSize());
  for (int row = 0; row < page->count(); ++row) {
    const QListWidgetItem* symbol = page->item(row);
    auto* item = new QListWidgetItem(symbol->icon(), symbol->text().simplified(), m_shapes);
    // The symbol's own number goes along with the copy, since on_ok hands it to symbol_contents.
    item->setData(Qt::UserRole, symbol->data(Qt::UserRole));
  }
  m_shapes->setCurrentRow(0);
}

void CShapesDialog::on_ok() {
  SymbolPage* page = m_toolbox.page(m_pages->currentIndex());
  const QListWidgetItem* item = m_shapes->currentItem();
  if (!page || !item)
    return; // nothing to insert: the dialog stays open
  // Taken before end_dialog, so that chosen() is filled when the caller gets the answer.
  m_chosen = page->symbol_contents(item->data(Qt::UserRole).toInt());
  end_dialog(zov::IdOk);
}

} // namespace pentrix
