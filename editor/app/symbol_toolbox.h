#pragma once
// The docking symbol toolbox: one page per line of the index file, each a list of symbols
// drawn as icons. A symbol is dragged onto the drawing (the clipboard's format of copied
// shapes) or, for the keyboard, inserted with Enter or a double click. The pages are
// locked but in master mode, where a page takes the shapes dropped on it (from the drawing or
// another page), an item is moved by dragging it within its page and removed with Delete (the
// page with the focus takes the key before the window's Delete, which cuts the drawing's
// selection, so a locked page ignores it); each
// edit is written to the page's file at once (a refused write is reported, and the page stays
// as it was).

#include "editor/draw/serializer.h"

#include <QListWidget>
#include <QToolBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pentrix {

class SymbolPage final : public QListWidget {
  Q_OBJECT

public:
  SymbolPage(draw::ToolboxPage page, bool locked, QWidget* parent = nullptr);
  /// A page whose symbols source gives when it is first shown or read_now is called.
  SymbolPage(std::function<draw::ToolboxPage()> source, bool locked, QWidget* parent = nullptr);
  void read_now();
  /// The file an edit of an unlocked page is written to.
  void set_file(std::string path) { m_file = std::move(path); }
  bool locked() const { return m_locked; }
  const draw::ToolboxPage& page() const { return m_page; }
  /// The copy of the symbol in row as the clipboard holds it.
  QByteArray symbol_contents(int row) const;
  /// Asked to insert a symbol (its copied contents) into the drawing.
  std::function<void(const QByteArray&)> on_insert;

protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

private:
  void set_up(bool locked);
  bool takes_drop(const QDropEvent* event) const;
  // The page's items at the row of a place in the list (the end when no item is there).
  std::size_t row_at(const QPoint& place) const;
  // Writes the page with items in place of its own; on success the page shows them.
  bool replace_items(std::vector<std::unique_ptr<draw::Shape>> items);
  std::vector<std::unique_ptr<draw::Shape>> cloned_items() const;
  void add_items();
  void fit_captions();

  draw::ToolboxPage m_page;
  std::function<draw::ToolboxPage()> m_source;
  std::string m_file;
  bool m_locked = true;
};

class SymbolToolBox final : public QToolBox {
  Q_OBJECT

public:
  explicit SymbolToolBox(QWidget* parent = nullptr);
  /// Loads the pages of folder's index file; a missing or unreadable index leaves the box
  /// empty, an unreadable page stays empty. Answers the number of pages. A page's file is
  /// read when the page is first shown (or asked for by page).
  int load(const std::string& folder, bool master_mode);
  SymbolPage* page(int index) const;
  std::function<void(const QByteArray&)> on_insert;
};

} // namespace pentrix
