// Plain-text export of TVisualListCtrl: the ruled table and the two tab dumps. Files hold
// Windows-1252 text with "\r\n" line ends; widths count the characters written.

#include "common/list/visual_list_ctrl.h"

#include "common/list/visual_list_model.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <string>

namespace {

const QByteArray line_end("\r\n");
const QByteArray cell_separator("\t\t");
// Dash counts for separator rows in the two tab dumps; unlike the ruled table's ruler, they do not
// depend on the cells.
constexpr int stdio_dump_ruler = 53;
constexpr int file_dump_ruler = 51;

// Converting before measuring makes size() a character count: "ü" is two bytes in UTF-8 but one
// here.
QByteArray file_text(const QString& text) {
  const std::string bytes = zov::utf8_to_cp1252(text.toStdString());
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Only ever lengthens: a text already at or over `width` comes back whole.
QByteArray padded(QByteArray text, int width) {
  if (text.size() < width)
    text.append(QByteArray(width - text.size(), ' '));
  return text;
}

// A short write counts as a failure, just like the -1 of a device error.
bool write_all(QIODevice& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size();
}

QByteArray filled(const QByteArray& format, const QByteArray& cell) {
  const std::string line = zov::fill_placeholders(std::string_view(format.constData(), std::size_t(format.size())),
                                                  {std::string_view(cell.constData(), std::size_t(cell.size()))});
  return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

// One line of a tab dump: a ruler for a separator row; otherwise the cells, separated by
// two tabs when there is no format, else each written through the format with the cell's
// text as its one value (zov::fill_placeholders).
QByteArray dump_line(const TVisualListCtrl& list, int row, int ruler_length, const QByteArray& format) {
  if (list.IsSeparator(row))
    return QByteArray(ruler_length, '-') + line_end;
  QByteArray line;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    const QByteArray cell = file_text(list.GetItemText(row, column));
    // Without a format, cells "a" and "b" give "a\t\tb"; with "%s;" they give "a;b;", since the
    // format has to bring its own separators.
    if (format.isEmpty())
      line += (column > 0 ? cell_separator : QByteArray()) + cell;
    else
      line += filled(format, cell);
  }
  return line + line_end;
}

} // namespace

// Measuring comes first because headings, rows and rulers all take their widths from
// m_column_text_widths. If the heading block fails, no row is written.
int TVisualListCtrl::FormatTextToFile(QIODevice& file) {
  SetMaxColumnList();
  return TabellenKopfToFile(file) && TabellenDatenToFile(file) ? 1 : 0;
}

// Starts from the headings, so a list without rows still gets usable widths. Separator rows are
// passed over, as they print as a ruler and their text must not widen a column. A heading of 4
// characters over cells of 2 and 8 gives 8.
void TVisualListCtrl::SetMaxColumnList() {
  m_column_text_widths.clear();
  for (int column = 0; column < GetColumnCount(); ++column)
    m_column_text_widths.push_back(static_cast<int>(file_text(m_model->heading(column)).size()));
  for (int row = 0; row < GetItemCount(); ++row) {
    if (IsSeparator(row))
      continue;
    for (int column = 0; column < GetColumnCount(); ++column) {
      const int length = static_cast<int>(file_text(GetItemText(row, column)).size());
      m_column_text_widths[column] = std::max(m_column_text_widths[column], length);
    }
  }
}

int TVisualListCtrl::GetMaxColumnCount(int column) const {
  return column >= 0 && column < static_cast<int>(m_column_text_widths.size()) ? m_column_text_widths[column] : 0;
}

// The 2 is the gap that headings and cells are padded with, so a ruler is as long as a full line:
// widths 8 and 5 give 10 + 7 = 17.
int TVisualListCtrl::GetTotalColumnCount() const {
  int total = 0;
  for (int width : m_column_text_widths)
    total += width + 2;
  return total;
}

QByteArray TVisualListCtrl::ruler() const {
  return QByteArray(GetTotalColumnCount(), '-');
}

// The headings carry no line end of their own; the one that opens the second rule ends their line.
// The first rule likewise puts a line end ahead of the table.
bool TVisualListCtrl::TabellenKopfToFile(QIODevice& file) const {
  const QByteArray rule = line_end + ruler() + line_end;
  QByteArray headings;
  for (int column = 0; column < GetColumnCount(); ++column)
    headings += padded(file_text(m_model->heading(column)), GetMaxColumnCount(column) + 2);
  return write_all(file, rule) && write_all(file, headings) && write_all(file, rule);
}

bool TVisualListCtrl::TabellenDatenToFile(QIODevice& file) const {
  for (int row = 0; row < GetItemCount(); ++row) {
    QByteArray line;
    if (IsSeparator(row)) {
      line = ruler();
    } else {
      for (int column = 0; column < GetColumnCount(); ++column)
        line += padded(file_text(GetItemText(row, column)), GetMaxColumnCount(column) + 2);
    }
    // Lines written before the failure stay in the file.
    if (!write_all(file, line + line_end))
      return false;
  }
  return true;
}

// Lines already end in "\r\n", so the stream should be in binary mode: a Windows text stream would
// expand the "\n" once more. The stream may buffer, so 1 means it accepted the bytes, not that
// they reached the disk.
int TVisualListCtrl::dump_text_to_file(std::FILE* file) {
  if (!file)
    return 0;
  for (int row = 0; row < GetItemCount(); ++row) {
    const QByteArray line = dump_line(*this, row, stdio_dump_ruler, QByteArray());
    if (std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), file) !=
        static_cast<std::size_t>(line.size()))
      return 0;
  }
  return 1;
}

// The format is converted once, up front, so that format and cells meet in the same encoding. A
// list without rows writes nothing and returns 1.
int TVisualListCtrl::dump_text_to_file(QIODevice& file, const QString& format) {
  const QByteArray file_format = file_text(format);
  for (int row = 0; row < GetItemCount(); ++row)
    if (!write_all(file, dump_line(*this, row, file_dump_ruler, file_format)))
      return 0;
  return 1;
}
