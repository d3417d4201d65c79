#pragma once
// c_font_dialog: chooses one printout font, a face from the installed fonts and a size from a
// fixed table, for the printer settings. c_font_combo lists the faces, each drawn in its own
// face at 9 points: the scalable families that are not symbol fonts, in the font database's
// order, each family once (by its name without the foundry).

#include "platform/gui/dialog.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

class c_font_combo : public QComboBox {
public:
  static constexpr int EntryPoints = 9;
  static constexpr int MinimumLetters = 28; // the width of the closed list, in letters

  explicit c_font_combo(QWidget* parent = nullptr);

  /// Lists the families anew.
  void fill();
  bool filled() const { return m_filled; }

  /// Whether family is listed: scalable, and not a symbol font.
  static bool is_listed(const QString& family);

  /// The entry to preselect for face: the entry equal to it (without regard to case), else
  /// the first that begins with it, else the entry of substitute (the family that stands in
  /// for a face that is not installed), else 0; -1 for an empty list.
  static int preselect_index(const QStringList& entries, const QString& face, const QString& substitute);

private:
  bool m_filled = false;
};

class c_font_dialog : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 63;
  static constexpr int IdcFontList = 78;
  static constexpr int IdcSizeLabel = 80;
  static constexpr int IdcSizeList = 81;
  static constexpr unsigned SizeText = 61302;     // "Größe"
  static constexpr unsigned FontListName = 64158; // "Schriftart", for assistive tools
  static constexpr std::array<int, 11> Sizes{6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22};

  explicit c_font_dialog(QWidget* parent = nullptr);

  void set_title(const std::string& title) { m_title = title; }
  /// The face and size to preselect; after OK, the chosen ones.
  void set_font(const std::string& face, int size);
  const std::string& face() const { return m_face; }
  int size() const { return m_size; }

  /// The size entry to preselect: the one equal to size, else the first.
  static int size_index(int size);
  /// The installed family that Qt draws in place of face.
  static QString substitute_of(const QString& face);

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  c_font_combo* m_fonts;
  QComboBox* m_sizes;
  std::string m_title;
  std::string m_face;
  int m_size = 0;
};
