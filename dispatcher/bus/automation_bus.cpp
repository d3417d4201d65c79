#include "dispatcher/bus/automation_bus.h"

#include "platform/text/cp1252.h"

#include <QDBusMetaType>

#include <algorithm>

namespace dispatcher::bus {

QString in_signature(const MethodInfo& method) {
  QString signature;
  for (const char* a = method.arguments; *a; ++a) {
    if (*a == 'v')
      signature += VariantSignature;
    else if (*a != 'o')
      signature += QLatin1Char(*a);
  }
  return signature;
}

QString out_signature(const MethodInfo& method) {
  return QString::fromLatin1(method.arguments).contains(QLatin1Char('o')) ? QStringLiteral("b") + VariantSignature
                                                                          : QStringLiteral("b");
}

QVariant marshal_variant(const AutomationVariant& variant) {
  QDBusArgument argument;
  argument.beginStructure();
  argument << quint16(variant.type) << quint32(variant.dimensions)
           << QByteArray(reinterpret_cast<const char*>(variant.bytes.data()), qsizetype(variant.bytes.size()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

bool unmarshal_variant(const QVariant& value, AutomationVariant& variant) {
  if (value.userType() != qMetaTypeId<QDBusArgument>())
    return false;
  const QDBusArgument argument = value.value<QDBusArgument>();
  if (argument.currentSignature() != VariantSignature)
    return false;
  quint16 type = 0;
  quint32 dimensions = 0;
  QByteArray bytes;
  argument.beginStructure();
  argument >> type >> dimensions >> bytes;
  argument.endStructure();
  variant.type = type;
  variant.dimensions = dimensions;
  variant.bytes.assign(bytes.begin(), bytes.end());
  return true;
}

bool texts_within_bound(const QVariantList& arguments) {
  return std::all_of(arguments.begin(), arguments.end(), [](const QVariant& argument) {
    if (argument.typeId() != QMetaType::QString)
      return true;
    const QString text = argument.toString();
    // A UTF-8 form is never shorter than its count of UTF-16 units: a text longer than that is
    // refused before it is converted.
    if (size_t(text.size()) > MaxTextLength)
      return false;
    const QByteArray utf8 = text.toUtf8();
    return within_text_bound(std::string_view(utf8.constData(), size_t(utf8.size())));
  });
}

namespace {

QString argument_xml(char code, int position) {
  switch (code) {
  case 'i': return QStringLiteral("<arg name=\"arg%1\" type=\"i\" direction=\"in\"/>").arg(position);
  case 's': return QStringLiteral("<arg name=\"arg%1\" type=\"s\" direction=\"in\"/>").arg(position);
  case 'v': return QStringLiteral("<arg name=\"frame\" type=\"(quay)\" direction=\"in\"/>");
  default: return {};
  }
}

} // namespace

QString introspection_xml() {
  QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(Interface);
  for (const MethodInfo& method : AutomationMethods) {
    xml += QStringLiteral("  <method name=\"%1\">").arg(QLatin1String(method.name));
    int position = 0;
    for (const char* a = method.arguments; *a; ++a)
      xml += argument_xml(*a, position++);
    xml += QStringLiteral("<arg name=\"result\" type=\"b\" direction=\"out\"/>");
    if (out_signature(method).size() > 1)
      xml += QStringLiteral("<arg name=\"frame\" type=\"(quay)\" direction=\"out\"/>");
    xml += QStringLiteral("</method>\n");
  }
  xml += QStringLiteral("  <signal name=\"%1\"><arg name=\"event\" type=\"s\"/></signal>\n</interface>\n").arg(WakeSignal);
  return xml;
}

std::string client_name_of(const QString& name) {
  const std::string utf8 = name.toStdString();
  const std::string plain = zov::utf8_to_cp1252(utf8);
  if (zov::cp1252_to_utf8(plain) == utf8 && !name.contains(QStringLiteral("&#x")))
    return plain;
  std::string kept;
  for (const char32_t code : name.toUcs4()) {
    const std::string character = QString::fromUcs4(&code, 1).toStdString();
    const std::string byte = zov::utf8_to_cp1252(character);
    if (code != U'&' && zov::cp1252_to_utf8(byte) == character)
      kept += byte;
    else
      kept += "&#x" + QString::number(uint(code), 16).toUpper().toStdString() + ";";
  }
  return kept;
}

} // namespace dispatcher::bus
