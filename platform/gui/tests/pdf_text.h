#pragma once
// The text of a PDF file as Qt's PDF writer makes it, for tests: content streams (deflated)
// show glyph ids as hex strings, and each embedded font carries a ToUnicode map from glyph
// ids to characters. Control characters come out as blanks; text objects end with a newline.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace zov::gui::testing {

namespace pdf_detail {

using GlyphMap = std::map<unsigned, QString>;

inline QString hex_to_text(const QByteArray& hex) {
  QString out;
  for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
    out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
  return out;
}

// The streams of pdf, deflated where their dictionary asks for it.
inline std::vector<QByteArray> streams(const QByteArray& pdf) {
  std::vector<QByteArray> out;
  qsizetype pos = 0;
  while ((pos = pdf.indexOf("stream", pos)) >= 0) {
    if (pos >= 3 && pdf.mid(pos - 3, 3) == "end") {
      pos += 6;
      continue;
    }
    qsizetype start = pos + 6;
    if (pdf.mid(start, 2) == "\r\n")
      start += 2;
    else if (pdf.mid(start, 1) == "\n")
      ++start;
    const qsizetype end = pdf.indexOf("endstream", start);
    if (end < 0)
      break;
    const QByteArray dictionary = pdf.mid(std::max<qsizetype>(0, pos - 300), 300);
    const QByteArray raw = pdf.mid(start, end - start);
    if (dictionary.lastIndexOf("/FlateDecode") > dictionary.lastIndexOf("obj")) {
      QByteArray sized(4, '\0');
      const quint32 guess = quint32(raw.size()) * 20 + 1024;
      for (int i = 0; i < 4; ++i)
        sized[i] = char(guess >> (24 - 8 * i));
      out.push_back(qUncompress(sized + raw));
    } else {
      out.push_back(raw);
    }
    pos = end + 9;
  }
  return out;
}

inline GlyphMap glyph_map(const QByteArray& cmap) {
  GlyphMap map;
  const QString text = QString::fromLatin1(cmap);
  static const QRegularExpression bfchar(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (const QString& block : text.split(QStringLiteral("beginbf"))) {
    const QString body = block.section(QStringLiteral("endbf"), 0, 0);
    if (block.startsWith(QStringLiteral("char"))) {
      for (auto it = bfchar.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        map[m.captured(1).toUInt(nullptr, 16)] = hex_to_text(m.captured(2).toLatin1());
      }
    } else if (block.startsWith(QStringLiteral("range"))) {
      for (auto it = range.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const unsigned lo = m.captured(1).toUInt(nullptr, 16);
        const unsigned hi = m.captured(2).toUInt(nullptr, 16);
        const QString target = m.captured(3);
        if (target.startsWith(QLatin1Char('['))) {
          unsigned code = lo;
          for (auto t = hex.globalMatch(target); t.hasNext() && code <= hi; ++code)
            map[code] = hex_to_text(t.next().captured(1).toLatin1());
        } else {
          const unsigned first = target.mid(1, target.size() - 2).toUInt(nullptr, 16);
          for (unsigned code = lo; code <= hi && code - lo < 0x10000; ++code)
            map[code] = QString(QChar(char16_t(first + (code - lo))));
        }
      }
    }
  }
  return map;
}

inline QString content_text(const QByteArray& content, const GlyphMap& map) {
  QString out;
  static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]*)>\\s*Tj|\\bET\\b"));
  for (auto it = token.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0) == QLatin1String("ET")) {
      out += QLatin1Char('\n');
      continue;
    }
    const QString glyphs = m.captured(1);
    for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4) {
      const auto found = map.find(glyphs.mid(i, 4).toUInt(nullptr, 16));
      QString ch = found == map.end() ? QStringLiteral("?") : found->second;
      for (QChar& c : ch)
        if (c.unicode() < 0x20)
          c = QLatin1Char(' ');
      out += ch;
    }
  }
  return out;
}

} // namespace pdf_detail

/// The text of every page, decoded once with each font's map (one font: one reading).
inline std::string pdf_text(const QByteArray& pdf) {
  std::vector<pdf_detail::GlyphMap> maps;
  std::vector<QByteArray> contents;
  for (const QByteArray& s : pdf_detail::streams(pdf)) {
    if (s.contains("beginbfrange") || s.contains("beginbfchar"))
      maps.push_back(pdf_detail::glyph_map(s));
    else if (s.contains("Tj"))
      contents.push_back(s);
  }
  QString out;
  for (const auto& map : maps)
    for (const QByteArray& c : contents)
      out += pdf_detail::content_text(c, map);
  return out.toStdString();
}

/// Page page (from 1) of the PDF file pdf as poppler's pdftoppm draws it at dpi (tools/deps.sh
/// installs it), beside the file; a null image when it could not be drawn.
inline QImage pdf_page_image(const QString& pdf, int page, int dpi) {
  const QString prefix = pdf + QStringLiteral(".page") + QString::number(page);
  QProcess renderer;
  renderer.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QString::number(page), QStringLiteral("-l"), QString::number(page),
                                              QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
  if (!renderer.waitForFinished(60000) || renderer.exitStatus() != QProcess::NormalExit || renderer.exitCode() != 0)
    return {};
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace zov::gui::testing
