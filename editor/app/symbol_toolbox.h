#pragma once
// The docking symbol toolbox: one page per line of the index file, each a list of symbols
// drawn as icons. A symbol is dragged onto the drawing (the clipboard's format of copied
// shapes) or, for the keyboard, inserted with Enter or a double click. The pages are
// locked but in master mode, where their symbols can be rearranged.

#include "editor/draw/serializer.h"

#include <QListWidget>
#include <QToolBox>

#include <functional>
#include <string>

namespace pentrix {

class SymbolPage final : public QListWidget {
  Q_OBJECT

public:
  SymbolPage(draw::ToolboxPage page, bool locked, QWidget* parent = nullptr);
  /// A page whose symbols source gives when it is first shown or read_now is called.
  SymbolPage(std::function<draw::ToolboxPage()> source, bool locked, QWidget* parent = nullptr);
  void read_now();
  const draw::ToolboxPage& page() const { return m_page; }
  /// The copy of the symbol in row as the clipboard holds it.
  QByteArray symbol_contents(int row) const;
  /// Asked to insert a symbol (its copied contents) into the drawing.
  std::function<void(const QByteArray&)> on_insert;

protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void showEvent(QShowEvent* event) override;

private:
  void set_up(bool locked);
  void add_items();
  void fit_captions();

  draw::ToolboxPage m_page;
  std::function<draw::ToolboxPage()> m_source;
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
