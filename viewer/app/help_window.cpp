/*
 * Builds a dialog around a text browser that shows one built-in HTML page, with a close button
 * beneath it. The page is picked once, in the constructor, by the language the program's texts
 * have at that moment.
 */
#include "viewer/app/help_window.h"

#include "platform/gui/texts.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/viewer_ids.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace viewer {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("help_window"));
  setWindowTitle(zov::gui::text(ids::HelpCaption));
  setAccessibleName(zov::gui::text(ids::HelpCaption));
  auto* layout = new QVBoxLayout(this);
  m_browser->setAccessibleName(zov::gui::text(ids::HelpText));
  // A click on a link does not make the browser leave its page.
  m_browser->setOpenLinks(false);
  // Any language other than German gets the English page.
  const bool german = texts_language() == text_language::german;
  m_browser->setSource(QUrl(german ? QStringLiteral("qrc:/kelvara_help/kelvara_de.html")
                                   : QStringLiteral("qrc:/kelvara_help/kelvara_en.html")));
  layout->addWidget(m_browser);
  auto* buttons = new QDialogButtonBox(this);
  // The reject role makes a click raise the box's rejected signal, which is connected to the
  // dialog's reject.
  QPushButton* close = buttons->addButton(zov::gui::text(ids::ButtonClose), QDialogButtonBox::RejectRole);
  close->setAccessibleName(zov::gui::text(ids::ButtonClose));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // A page to read: its reader sizes it as he likes.
  setSizeGripEnabled(true);
  resize(720, 640);
}

} // namespace viewer
