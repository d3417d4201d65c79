#pragma once
// The program's help: a page of its own in the program's language (the commands, the mouse
// and the keys, the file kinds), built into the program and shown in a window of its own.

#include <QDialog>

class QTextBrowser;

namespace viewer {

class HelpWindow final : public QDialog {
  Q_OBJECT

public:
  explicit HelpWindow(QWidget* parent = nullptr);
  QTextBrowser& browser() const { return *m_browser; }

private:
  QTextBrowser* m_browser;
};

} // namespace viewer
