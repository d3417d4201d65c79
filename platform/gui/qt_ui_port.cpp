#include "platform/gui/qt_ui_port.h"

#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/ui_thread.h"
#include "platform/text/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace zov::gui {

namespace {

using Button = QMessageBox::StandardButton;

// The buttons of each mb:: button set, in the system's order.
std::vector<Button> buttons_of(unsigned flags) {
  switch (flags & mb::ButtonMask) {
  case mb::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
  case mb::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
  case mb::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  case mb::YesNo: return {QMessageBox::Yes, QMessageBox::No};
  case mb::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
  default: return {QMessageBox::Ok};
  }
}

QMessageBox::Icon icon_of(unsigned flags) {
  switch (flags & mb::IconMask) {
  case mb::IconError: return QMessageBox::Critical;
  case mb::IconQuestion: return QMessageBox::Question;
  case mb::IconWarning: return QMessageBox::Warning;
  case mb::IconInformation: return QMessageBox::Information;
  default: return QMessageBox::NoIcon;
  }
}

int result_of(Button button) {
  switch (button) {
  case QMessageBox::Ok: return IdOk;
  case QMessageBox::Abort: return IdAbort;
  case QMessageBox::Retry: return IdRetry;
  case QMessageBox::Ignore: return IdIgnore;
  case QMessageBox::Yes: return IdYes;
  case QMessageBox::No: return IdNo;
  default: return IdCancel;
  }
}

QString box_caption(std::string_view caption) {
  return caption.empty() ? QApplication::applicationDisplayName() : to_qstring(caption);
}

// One pattern list of the system's form ("*.cfg;*.dat") as Qt's (*.cfg *.dat); "*.*" is every file.
QString qt_patterns(const QString& patterns) {
  QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& p : list) {
    p = p.trimmed();
    if (p == QLatin1String("*.*"))
      p = QStringLiteral("*");
  }
  return list.join(QLatin1Char(' '));
}

// The folder a file dialog starts in: the folder asked for, or its nearest existing parent when
// it is gone. Qt would take the last part of a missing folder for a proposed file name.
QString start_folder(std::string_view folder) {
  QString path = to_qstring(folder);
  while (!path.isEmpty() && !QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).path();
    path = parent == path ? QString() : parent;
  }
  return path;
}

// Qt's dialog would take any typed name for the file, "*.dra" too. As the system's dialogs do,
// a name with a pattern in it ('*' or '?') filters the list instead and is never chosen:
// "*.dra", "plan?.kuv", "*.cfg;*.dat", and with a folder before it ("sub/*.kuv") in that folder.
class FileDialog final : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  // A proposed name with a pattern ("*.dra") filters the list from the start.
  void propose(const QString& name) {
    selectFile(name);
    if (names_a_pattern(to_utf8(name)))
      filter_by(name);
  }

  void accept() override {
    if (!filtered_by_typed_pattern())
      QFileDialog::accept();
  }

protected:
  // Enter reaches accept() only through an enabled default button, which an open dialog
  // disables for a name that is no file.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && filtered_by_typed_pattern())
      event->accept();
    else
      QFileDialog::keyPressEvent(event);
  }

private:
  QLineEdit* name_field() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  bool filtered_by_typed_pattern() {
    const QLineEdit* name = name_field();
    const QString typed = name ? name->text().trimmed() : QString();
    if (!names_a_pattern(to_utf8(typed)))
      return false;
    filter_by(typed);
    return true;
  }

  void filter_by(const QString& typed) {
    const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
      const QString folder = directory().absoluteFilePath(typed.left(slash + 1));
      if (QFileInfo(folder).isDir())
        setDirectory(folder);
    }
    const QString patterns = typed.mid(slash + 1);
    // The list's own model: the filter box keeps its choice, and choosing in it again ends this filter.
    if (auto* files = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
      files->setNameFilters(patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    if (QLineEdit* name = name_field())
      name->setText(patterns);
  }
};

// A box of several buttons and no Cancel (Yes/No, Abort/Retry/Ignore) is a question only a
// pressed button answers: Escape and the window's close leave it open. Qt would take No for
// Escape and for the close, and so throw away what the question was about.
class MessageBox final : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel) && answered_by_buttons_only()) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (answered_by_buttons_only()) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

private:
  bool answered_by_buttons_only() const { return buttons().size() > 1 && !button(QMessageBox::Cancel); }
};

// Qt's own dialog rather than the desktop's: it speaks the program's language (the desktop's
// speaks the system's) and scripts can drive it.
void prepare_file_dialog(QFileDialog& dialog, const char* name) {
  dialog.setObjectName(QLatin1String(name));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
}

} // namespace

void QtUiPort::configure_box(QMessageBox& box, unsigned flags) {
  const std::vector<Button> buttons = buttons_of(flags);
  for (Button b : buttons)
    box.addButton(b);
  const unsigned def = (flags & mb::DefButtonMask) >> 8;
  box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
  box.setIcon(icon_of(flags));
  const bool has_cancel = std::find(buttons.begin(), buttons.end(), QMessageBox::Cancel) != buttons.end();
  if (has_cancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (buttons.size() == 1)
    box.setEscapeButton(buttons.front());
}

int QtUiPort::box_result(const QMessageBox& box) {
  QAbstractButton* clicked = box.clickedButton();
  return clicked ? result_of(box.standardButton(clicked)) : IdCancel;
}

int QtUiPort::message_box(std::string_view text, std::string_view caption, unsigned flags) {
  if (!is_ui_thread()) {
    // Widgets live on the user-interface thread: the box goes there and this thread goes on
    // at once, as waiting could block a thread the user interface waits for.
    post_message_box(text, caption, flags);
    return default_box_result(flags);
  }
  MessageBox box(dialog_parent());
  box.setObjectName(QStringLiteral("message_box"));
  box.setWindowTitle(box_caption(caption));
  box.setText(to_qstring(text));
  configure_box(box, flags);
  const int run = run_modal(box, dialog_ids::MessageBox);
  // A script that answers with a result instead of clicking gives that result.
  return box.clickedButton() ? box_result(box) : (run >= IdOk && run <= IdNo ? run : IdCancel);
}

void QtUiPort::post_message_box(std::string_view text, std::string_view caption, unsigned flags) {
  post_to_ui([text = std::string(text), caption = std::string(caption), flags] {
    zov::message_box(text, caption, flags);
  });
}

void QtUiPort::post_composed_box(const BoxComposer& compose, unsigned flags) {
  post_to_ui([compose, flags] {
    const BoxTexts texts = compose();
    zov::message_box(texts.text, texts.caption, flags);
  });
}

QString QtUiPort::qt_filter(std::string_view filter) {
  const QStringList parts = to_qstring(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = qt_patterns(parts[i + 1]);
    if (description.isEmpty() || patterns.isEmpty())
      break; // "||" ends the list
    out << (description.contains(QLatin1Char('(')) ? description.section(QLatin1Char('('), 0, 0).trimmed() : description) +
               QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

std::optional<std::string> QtUiPort::choose_file(const FileChoice& choice, bool save) {
  const int id = save ? dialog_ids::SaveFile : dialog_ids::OpenFile;
  FileDialog dialog(dialog_parent(), to_qstring(choice.title), start_folder(choice.folder));
  prepare_file_dialog(dialog, save ? "save_file" : "open_file");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!choice.filter.empty())
    dialog.setNameFilter(qt_filter(choice.filter));
  if (!choice.default_ext.empty())
    dialog.setDefaultSuffix(to_qstring(choice.default_ext));
  if (!choice.file_name.empty())
    dialog.propose(to_qstring(choice.file_name));
  if (run_modal(dialog, id) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return to_utf8(dialog.selectedFiles().front());
}

std::optional<std::string> QtUiPort::choose_open_file(const FileChoice& choice) { return choose_file(choice, false); }
std::optional<std::string> QtUiPort::choose_save_file(const FileChoice& choice) { return choose_file(choice, true); }

std::optional<std::string> QtUiPort::choose_folder(std::string_view title, std::string_view start) {
  QFileDialog dialog(dialog_parent(), to_qstring(title), start_folder(start));
  prepare_file_dialog(dialog, "choose_folder");
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (run_modal(dialog, dialog_ids::Folder) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return to_utf8(dialog.selectedFiles().front());
}

QWidget* dialog_parent() {
  if (QWidget* blocked = QApplication::activeModalWidget())
    return blocked;
  // A tool window (a palette, a status view) stands for the window it belongs to.
  QWidget* active = QApplication::activeWindow();
  while (active && active->windowType() == Qt::Tool && active->parentWidget())
    active = active->parentWidget()->window();
  if (active)
    return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QMainWindow"))
      return w;
  return nullptr;
}

} // namespace zov::gui
