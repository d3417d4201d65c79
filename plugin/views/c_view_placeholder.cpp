/*
 * Shows the title of the window's document in a centred label, which stands in for a real view.
 */
#include "plugin/views/c_view_placeholder.h"

#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int PlaceholderWidth = 320; // pixels
constexpr int PlaceholderHeight = 160;

} // namespace

c_view_placeholder::c_view_placeholder() : m_label(new QLabel(this)) {
  m_label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
}

void c_view_placeholder::on_initial_update() {
  View::on_initial_update();
  // Without a document the empty string clears the label and both accessible names, so no older
  // title stays behind.
  const QString item = document() ? zov::gui::to_qstring(document()->title()) : QString();
  m_label->setText(item);
  m_label->setAccessibleName(item);
  setAccessibleName(item);
}

// The larger of both sizes wins in each direction.
QSize c_view_placeholder::sizeHint() const { return View::sizeHint().expandedTo(QSize(PlaceholderWidth, PlaceholderHeight)); }
