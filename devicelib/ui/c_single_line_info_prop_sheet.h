#pragma once
// CSingleLineInfoPropSheet: the modal sheet that shows the drawing's switchgear
// configurations and interlocking conditions read-only: the configuration page first, then
// the interlocking page, OK and Cancel, no Apply.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QTabWidget;

namespace devicelib {

class CSGReadOnlyPage;

class CSingleLineInfoPropSheet : public QDialog {
  Q_OBJECT

public:
  // The interlocking page joins as a widget with what the sheet's OK does to it.
  struct Page {
    QWidget* widget = nullptr;
    QString title;
    std::function<void()> on_ok;
  };

  // The id its modal runs go by (its caption's string id).
  static constexpr int dialog_id = 62595;

  CSingleLineInfoPropSheet(const std::vector<std::string>& texts, QWidget* parent);

  void add_page(const Page& page);
  CSGReadOnlyPage* configuration_page() const { return m_configuration; }
  /// The tabs; each tab's widget is a scroll area holding its page.
  QTabWidget* pages() const { return m_pages; }

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Each page scrolls where the sheet is smaller than the page.
  void add_scrolled(QWidget* page, const QString& title);
  // The first showing: large enough for the largest page, within the screen.
  void fit_to_pages();

  QTabWidget* m_pages;
  bool m_fitted = false;
  CSGReadOnlyPage* m_configuration;
  std::vector<std::function<void()>> m_on_ok;
};

} // namespace devicelib
