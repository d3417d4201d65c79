// The reference windows of the start-up benchmark: the least each kind of first window of the
// suite shows, made of Qt alone. Each has an accessible name, as every window of the suite has,
// and is shown as soon as the application object stands.
//
//   reference_window menu     a main window of Halvane's default size with a menu bar of two
//                             menus, a tool bar with one text button and a status bar message
//   reference_window dialog   a dialog with a label, a text field and a button (the kind of
//                             Pentrix's New dialog, Brenlow's and the dispatcher's window)

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QWidget> menu_window() {
  auto window = std::make_unique<QMainWindow>();
  window->menuBar()->addMenu(QStringLiteral("&File"));
  window->menuBar()->addMenu(QStringLiteral("&Help"));
  window->addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("Connect"));
  window->statusBar()->showMessage(QStringLiteral("Ready"));
  window->resize(1024, 720);
  return window;
}

std::unique_ptr<QWidget> dialog_window() {
  auto dialog = std::make_unique<QDialog>();
  auto* layout = new QVBoxLayout(dialog.get());
  auto* label = new QLabel(QStringLiteral("Password:"));
  auto* field = new QLineEdit;
  label->setBuddy(field);
  field->setAccessibleName(label->text());
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(new QPushButton(QStringLiteral("OK")));
  return dialog;
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* kind = argc > 1 ? argv[1] : "";
  std::unique_ptr<QWidget> window = std::strcmp(kind, "menu") == 0    ? menu_window()
                                    : std::strcmp(kind, "dialog") == 0 ? dialog_window()
                                                                       : nullptr;
  if (!window) {
    std::fprintf(stderr, "usage: reference_window menu|dialog\n");
    return 2;
  }
  window->setAccessibleName(QStringLiteral("Reference"));
  window->show();
  return app.exec();
}
