// The yardstick of the start-up benchmark: a Qt main window of Halvane's default size with
// nothing in it, shown as soon as the application object stands.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1024, 720);
  window.show();
  return app.exec();
}
