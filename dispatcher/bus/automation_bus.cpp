/*
 * Turns automation calls and frame variants into their D-Bus forms and back. The signature
 * functions and the introspection text both work from a method's string of argument letters. The
 * frame variant has two reader and writer pairs, one on QtDBus and one on libdbus, which must
 * agree on field order because either side may read what the other wrote. Two further helpers work
 * on texts: one checks a call's strings against the length bound, the other turns a client's name
 * into 8-bit text without merging different names.
 */
#include "dispatcher/bus/automation_bus.h"

#include "platform/text/cp1252.h"

#include <QDBusMetaType>

#include <dbus/dbus.h>

#include <algorithm>
#include <cstring>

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
  // However many 'o' letters there are, the reply carries one variant after the boolean.
  return QString::fromLatin1(method.arguments).contains(QLatin1Char('o')) ? QStringLiteral("b") + VariantSignature
                                                                          : QStringLiteral("b");
}

QVariant marshal_variant(const AutomationVariant& variant) {
  QDBusArgument argument;
  argument.beginStructure();
  // The widths and order of these three values produce "q", "u" and "ay", so changing a cast
  // changes the signature that unmarshal_variant compares.
  argument << quint16(variant.type) << quint32(variant.dimensions)
           << QByteArray(reinterpret_cast<const char*>(variant.bytes.data()), qsizetype(variant.bytes.size()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

bool unmarshal_variant(const QVariant& value, AutomationVariant& variant) {
  if (value.userType() != qMetaTypeId<QDBusArgument>())
    return false;
  const QDBusArgument argument = value.value<QDBusArgument>();
  // Checked before anything is extracted, so a refused value leaves the caller's variant
  // untouched.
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

bool append_variant(DBusMessageIter& into, const AutomationVariant& variant) {
  const dbus_uint16_t type = variant.type;
  const dbus_uint32_t dimensions = variant.dimensions;
  const unsigned char* bytes = variant.bytes.data();
  DBusMessageIter structure;
  DBusMessageIter array;
  // The inner array has to be closed before the structure. The chain stops at the first failure
  // and may leave a container open, so after false the message must be dropped, not sent.
  return dbus_message_iter_open_container(&into, DBUS_TYPE_STRUCT, nullptr, &structure) &&
         dbus_message_iter_append_basic(&structure, DBUS_TYPE_UINT16, &type) &&
         dbus_message_iter_append_basic(&structure, DBUS_TYPE_UINT32, &dimensions) &&
         dbus_message_iter_open_container(&structure, DBUS_TYPE_ARRAY, DBUS_TYPE_BYTE_AS_STRING, &array) &&
         dbus_message_iter_append_fixed_array(&array, DBUS_TYPE_BYTE, &bytes, int(variant.bytes.size())) &&
         dbus_message_iter_close_container(&structure, &array) && dbus_message_iter_close_container(&into, &structure);
}

void read_variant(DBusMessageIter& at, AutomationVariant& variant, size_t max_bytes) {
  DBusMessageIter structure;
  dbus_message_iter_recurse(&at, &structure);
  dbus_uint16_t type = 0;
  dbus_uint32_t dimensions = 0;
  dbus_message_iter_get_basic(&structure, &type);
  dbus_message_iter_next(&structure);
  dbus_message_iter_get_basic(&structure, &dimensions);
  dbus_message_iter_next(&structure);
  DBusMessageIter array;
  dbus_message_iter_recurse(&structure, &array);
  const unsigned char* bytes = nullptr;
  int count = 0;
  dbus_message_iter_get_fixed_array(&array, &bytes, &count);
  variant.type = type;
  variant.dimensions = dimensions;
  // The bytes still belong to the message, hence the copy. A longer array is cut without notice:
  // 10 bytes with max_bytes 4 leave the first 4, while type and dimensions stay as sent.
  variant.bytes.assign(bytes, bytes + std::min(size_t(count), max_bytes));
}

bool texts_within_bound(DBusMessage& call) {
  DBusMessageIter argument;
  // A call without arguments fails the init and passes. Only top-level strings are visited; a
  // "(quay)" holds none.
  for (bool more = dbus_message_iter_init(&call, &argument); more; more = dbus_message_iter_next(&argument)) {
    if (dbus_message_iter_get_arg_type(&argument) != DBUS_TYPE_STRING)
      continue;
    const char* text = nullptr;
    dbus_message_iter_get_basic(&argument, &text);
    if (!within_text_bound(std::string_view(text, ::strnlen(text, MaxTextLength + 1))))
      return false;
  }
  return true;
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
    // The position advances for 'v' and 'o' too, so "ivs" names its arguments arg0, frame and
    // arg2.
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
  // A character the code page lacks does not survive the round trip, which sends the name to the
  // escaping below.
  if (zov::cp1252_to_utf8(plain) == utf8 && !name.contains(QStringLiteral("&#x")))
    return plain;
  std::string kept;
  // Walking whole code points gives a character beyond U+FFFF one escape instead of two surrogate
  // halves.
  for (const char32_t code : name.toUcs4()) {
    const std::string character = QString::fromUcs4(&code, 1).toStdString();
    const std::string byte = zov::utf8_to_cp1252(character);
    // Escaping '&' keeps a typed "&#x3A9;" (stored as "&#x26;#x3A9;") apart from a real U+03A9
    // (stored as "&#x3A9;").
    if (code != U'&' && zov::cp1252_to_utf8(byte) == character)
      kept += byte;
    else
      kept += "&#x" + QString::number(uint(code), 16).toUpper().toStdString() + ";";
  }
  return kept;
}

} // namespace dispatcher::bus
