/*
 * Decides on the connection's reading thread what becomes of each incoming method call. A call
 * whose path, interface and member name one of the automation methods is checked for its caller,
 * its signature and the length of its texts, then copied out of the bus message and handed to the
 * server's thread. A call that fails a check is answered at once, as are introspection, property
 * requests and calls to unknown paths, interfaces or members. The reply builders return null when
 * memory runs out, and the connection's send then reports false. Two of them also serve the
 * server's thread for its own answers.
 */
#include "dispatcher/bus/c_bus_call_gate.h"

#include "dispatcher/bus/automation_bus.h"
#include "dispatcher/bus/c_bus_automation_server.h"
#include "dispatcher/core/frame.h"

#include <dbus/dbus.h>

namespace dispatcher::bus {
namespace {

// What a call names besides its arguments.
struct CallHeader {
  // Copies of the message's header fields; path and member are compared as they came, without any
  // normalising.
  QString path;
  QString interface; // empty when the call names none
  QString member;
  QString signature;
};

// libdbus gives null for a field the message lacks; it becomes an empty string, which the checks
// below test for.
QString header_field(const char* field) { return field ? QString::fromUtf8(field) : QString(); }

CallHeader header_of(DBusMessage& call) {
  return {header_field(dbus_message_get_path(&call)), header_field(dbus_message_get_interface(&call)),
          header_field(dbus_message_get_member(&call)), header_field(dbus_message_get_signature(&call))};
}

// The call as the server's thread takes it: numbers and texts (checked against the bound
// before), and a frame's first FrameSize bytes, the whole of what a frame uses.
BusCall call_of(DBusMessage& message, const MethodInfo& method, const CallAddress& from) {
  // Only a pointer to the method is kept, so its description must outlive the queued call.
  BusCall call{&method, QString::fromStdString(from.caller), from.serial, {}, {}};
  DBusMessageIter argument;
  // The init returns false for a call without arguments, and the loop is then skipped.
  for (bool more = dbus_message_iter_init(&message, &argument); more; more = dbus_message_iter_next(&argument)) {
    switch (dbus_message_iter_get_arg_type(&argument)) {
    case DBUS_TYPE_INT32: {
      dbus_int32_t number = 0;
      dbus_message_iter_get_basic(&argument, &number);
      call.arguments << int(number);
      break;
    }
    case DBUS_TYPE_STRING: {
      const char* text = nullptr;
      dbus_message_iter_get_basic(&argument, &text);
      // The text still belongs to the message; this copy lets the message be freed as soon as the
      // judging ends.
      call.arguments << QString::fromUtf8(text);
      break;
    }
    default:
      // The signature was checked before, so what is neither number nor text is the frame's
      // variant. The empty QVariant holds its place, because the server picks arguments by
      // position.
      read_variant(argument, call.frame, FrameSize);
      call.arguments << QVariant();
      break;
    }
  }
  return call;
}

// The standard interfaces as every node of the object's tree tells of them.
constexpr const char* IntrospectionHead = DBUS_INTROSPECT_1_0_XML_DOCTYPE_DECL_NODE "<node>\n";
// Told of the object's own path only; the nodes above it have no properties interface.
constexpr const char* PropertiesXml = R"(  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Set">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="in"/>
    </method>
    <method name="GetAll">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
      <annotation name="org.qtproject.QtDBus.QtTypeName.Out0" value="QVariantMap"/>
    </method>
    <signal name="PropertiesChanged">
      <arg name="interface_name" type="s" direction="out"/>
      <arg name="changed_properties" type="a{sv}" direction="out"/>
      <annotation name="org.qtproject.QtDBus.QtTypeName.Out1" value="QVariantMap"/>
      <arg name="invalidated_properties" type="as" direction="out"/>
    </signal>
  </interface>
)";
// The Peer methods are listed for callers to see, but libdbus answers them itself, so nothing
// below handles them.
constexpr const char* IntrospectableAndPeerXml = R"(  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect">
      <arg name="xml_data" type="s" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Peer">
    <method name="Ping"/>
    <method name="GetMachineId">
      <arg name="machine_uuid" type="s" direction="out"/>
    </method>
  </interface>
)";

// The introspection data of the object's path, or of a node above it (which names the next
// node on the way as its child).
QString introspection_of(const QString& path) {
  QString xml = QLatin1String(IntrospectionHead);
  if (path == ObjectPath)
    xml += introspection_xml() + QLatin1String(PropertiesXml) + QLatin1String(IntrospectableAndPeerXml);
  else {
    // The index where the next node's name starts. With an object at /a/b/c, the path "/" gives 1
    // and the child "a"; "/a" has size 2, gives 3, and the child is "b".
    const qsizetype child = path.size() == 1 ? 1 : path.size() + 1;
    xml += QLatin1String(IntrospectableAndPeerXml) +
           QStringLiteral("  <node name=\"%1\"/>\n").arg(ObjectPath.mid(child).section(QLatin1Char('/'), 0, 0));
  }
  return xml + QStringLiteral("</node>\n");
}

bool node_above_object(const QString& path) {
  // The added slash makes whole names match: "/a" is above "/a/b" but not above "/ab". The root
  // needs its own test, since "//" starts no object path.
  return path == QLatin1String("/") || ObjectPath.startsWith(path + QLatin1Char('/'));
}

OwnedMessage text_reply(const CallAddress& to, const QString& text) {
  OwnedMessage reply = new_reply(to);
  const QByteArray utf8 = text.toUtf8();
  const char* chars = utf8.constData();
  // libdbus takes the address of the char pointer and copies the text, so utf8 has to live only
  // until this call returns.
  return reply && dbus_message_append_args(reply.get(), DBUS_TYPE_STRING, &chars, DBUS_TYPE_INVALID) ? std::move(reply)
                                                                                                     : nullptr;
}

OwnedMessage no_properties_reply(const CallAddress& to) {
  OwnedMessage reply = new_reply(to);
  DBusMessageIter values;
  DBusMessageIter none;
  if (!reply)
    return nullptr;
  dbus_message_iter_init_append(reply.get(), &values);
  // The array is opened and closed even though nothing goes in: that gives the reply its a{sv}
  // type, which a caller expects of GetAll.
  const bool made = dbus_message_iter_open_container(&values, DBUS_TYPE_ARRAY, "{sv}", &none) &&
                    dbus_message_iter_close_container(&values, &none);
  return made ? std::move(reply) : nullptr;
}

// The object has no properties: a call of the properties interface in its proper form is
// answered so, every other one is left to the rules below (none when it is of another form).
OwnedMessage properties_answer(DBusMessage& call, const CallHeader& header, const CallAddress& to) {
  const char* interface_name = nullptr;
  const char* property = nullptr;
  // True when the first argument is a string; arguments after it are not looked at. Only then does
  // interface_name point to a text, so everything below that uses it requires named.
  const bool named = dbus_message_get_args(&call, nullptr, DBUS_TYPE_STRING, &interface_name, DBUS_TYPE_INVALID);
  const auto not_found = [&] {
    return new_error(to, DBUS_ERROR_UNKNOWN_INTERFACE,
                     QStringLiteral("Interface %1 was not found in object %2").arg(QString::fromUtf8(interface_name), header.path).toStdString());
  };
  if (header.member == QLatin1String("Get") && header.signature == QLatin1String("ss") && named)
    return not_found();
  if (header.member == QLatin1String("GetAll") && header.signature == QLatin1String("s") && named)
    return *interface_name ? not_found() : no_properties_reply(to);
  if (header.member == QLatin1String("Set") && header.signature == QLatin1String("ssv") && named) {
    if (*interface_name)
      return not_found();
    // The signature ssv has been checked, so both strings are there to read.
    dbus_message_get_args(&call, nullptr, DBUS_TYPE_STRING, &interface_name, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    return new_error(to, DBUS_ERROR_UNKNOWN_PROPERTY,
                     QStringLiteral("Property %1 was not found in object %2").arg(QString::fromUtf8(property), header.path).toStdString());
  }
  // Null sends the caller on to its unknown-method error.
  return nullptr;
}

// The answer to every call that is not one of the 13 methods on the object.
OwnedMessage answer_beside_the_methods(DBusMessage& call, const CallHeader& header) {
  const CallAddress to = address_of(call);
  const bool object = header.path == ObjectPath;
  // The path is judged first, so a wrong path is reported as such whatever interface or member the
  // call names.
  if (!object && !node_above_object(header.path))
    return new_error(to, DBUS_ERROR_UNKNOWN_OBJECT, QStringLiteral("No such object path '%1'").arg(header.path).toStdString());
  const bool any_interface = header.interface.isEmpty();
  const bool introspectable = header.interface == QLatin1String(DBUS_INTERFACE_INTROSPECTABLE);
  const bool properties = object && header.interface == QLatin1String(DBUS_INTERFACE_PROPERTIES);
  const bool automation = object && header.interface == Interface; // a member it does not have
  if ((any_interface || introspectable) && header.member == QLatin1String("Introspect") && header.signature.isEmpty())
    return text_reply(to, introspection_of(header.path));
  // A call that names no interface may mean a property method, so it is tried here too before it
  // is refused.
  if (object && (any_interface || properties))
    if (OwnedMessage answer = properties_answer(call, header, to))
      return answer;
  // The interface is known at this path, or none was named, so the member or its signature is what
  // did not match. Properties counts only on the object: on a node above it, the call ends in the
  // unknown-interface error below.
  if (any_interface || introspectable || properties || automation) {
    const QString where = any_interface ? QStringLiteral("any interface") : QStringLiteral("interface '%1'").arg(header.interface);
    return new_error(to, DBUS_ERROR_UNKNOWN_METHOD,
                     QStringLiteral("No such method '%1' in %2 at object path '%3' (signature '%4')")
                         .arg(header.member, where, header.path, header.signature)
                         .toStdString());
  }
  return new_error(to, DBUS_ERROR_UNKNOWN_INTERFACE,
                   QStringLiteral("No such interface '%1' at object path '%2'").arg(header.interface, header.path).toStdString());
}

} // namespace

OwnedMessage method_answer(const CallAddress& to, const MethodInfo& method, bool result, const AutomationVariant& frame) {
  OwnedMessage reply = new_reply(to);
  if (!reply)
    return nullptr;
  DBusMessageIter values;
  dbus_message_iter_init_append(reply.get(), &values);
  // libdbus reads a dbus_bool_t through the pointer, which is wider than a C++ bool, hence the
  // copy.
  const dbus_bool_t answer = result;
  // A one-letter signature is the boolean alone. A receiving method's reply carries the variant
  // even when the result is false, because the client checks the reply's signature before it looks
  // at the result.
  const bool made = dbus_message_iter_append_basic(&values, DBUS_TYPE_BOOLEAN, &answer) &&
                    (out_signature(method).size() == 1 || append_variant(values, frame));
  return made ? std::move(reply) : nullptr;
}

// Sent from the gate for a caller already known, and from the server's thread once the bus has
// told the user id.
OwnedMessage access_denied(const CallAddress& to) { return new_error(to, DBUS_ERROR_ACCESS_DENIED, "caller of another user"); }

void CBusCallGate::judge(DBusMessage& call) {
  const CallHeader header = header_of(call);
  // D-Bus lets a method call leave out its interface, so the member name alone is enough on this
  // path.
  if (header.path == ObjectPath && (header.interface.isEmpty() || header.interface == Interface))
    if (const MethodInfo* method = find_method(header.member.toStdString())) {
      judge_method_call(call, *method);
      return;
    }
  m_connection.send(answer_beside_the_methods(call, header));
}

void CBusCallGate::judge_method_call(DBusMessage& call, const MethodInfo& method) {
  const CallAddress from = address_of(call);
  // Looks only at what is already recorded and asks the bus nothing, so reading is not held up. A
  // caller not yet recorded passes here and is checked on the server's thread before its method
  // runs.
  if (m_server.known_as_other_user(QString::fromStdString(from.caller)))
    m_connection.send(access_denied(from));
  else if (!dbus_message_has_signature(&call, in_signature(method).toLatin1().constData()))
    m_connection.send(new_error(from, DBUS_ERROR_INVALID_ARGS,
                                QStringLiteral("%1 takes (%2)").arg(QLatin1String(method.name), in_signature(method)).toStdString()));
  else if (!texts_within_bound(call)) // the one bound of texts holds for every method before it runs
    m_connection.send(method_answer(from, method, false, {}));
  else
    m_server.take(call_of(call, method, from));
}

} // namespace dispatcher::bus
