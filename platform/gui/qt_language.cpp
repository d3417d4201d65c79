#include "platform/gui/qt_language.h"

#include "platform/registry/store_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace zov::gui {

namespace {

constexpr char English[] = "en";

// The translation in use, a child of the application object; null while Qt speaks English.
QPointer<QTranslator> g_translator;
QString g_code; // the language of g_translator

void drop_translation() {
  if (!g_translator)
    return;
  QCoreApplication::removeTranslator(g_translator);
  delete g_translator.data();
}

} // namespace

bool use_qt_language(std::string_view iso_code) {
  // Every program names its language here, so the settings store's boxes follow it too.
  use_store_language(iso_code);
  const QString code = QString::fromUtf8(iso_code.data(), qsizetype(iso_code.size()));
  if (g_translator && g_code == code)
    return true;
  drop_translation();
  if (code.isEmpty() || code == QLatin1String(English))
    return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return false;
  auto* translator = new QTranslator(app);
  // qtbase holds the texts of the widgets and dialogs; the file's language is the code's.
  if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  g_translator = translator;
  g_code = code;
  return true;
}

std::string qt_language() { return g_translator ? g_code.toStdString() : English; }

} // namespace zov::gui
