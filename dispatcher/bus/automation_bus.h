#pragma once
// The dispatcher's automation interface on the D-Bus session bus, in one place: the names,
// how the 13 methods and the frame variant look on the wire, and the error names that keep
// a server's exception apart from a call that failed.
//
//   well-known name  "ZOV_Comm_Dispatcher.Application" (the ProgID; a running dispatcher is
//                    the "active object" exactly while this name has an owner)
//   object           "/ZOV_Comm_Dispatcher/Application"
//   interface        "ZOV_Comm_Dispatcher.Application", the 13 methods by name, each
//                    answering a boolean; a frame variant travels as "(quay)": its type code,
//                    its number of dimensions and its bytes; the receiving methods answer
//                    the boolean and the variant.
//   wake-up signal   "FrameWaiting" (the event name), sent to the one connection that named
//                    the event (a unicast signal: no other connection sees it).
//
// An error reply named ExceptionError is an exception the server raised, with its source and
// description in the message ("source\ndescription"); every other error reply, and a call
// without any reply, is a failed call.
//
// Clients call through QtDBus; the server reads and answers through libdbus on a connection of
// its own (c_automation_connection.h). Each form has its reader and writer here, once for each
// library: the wire form is the same.

#include "dispatcher/core/automation.h"
#include "dispatcher/core/text_bound.h"

#include <QDBusArgument>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <string>

struct DBusMessage;
struct DBusMessageIter;

namespace dispatcher::bus {

inline const QString BusName = QStringLiteral("ZOV_Comm_Dispatcher.Application");
inline const QString ObjectPath = QStringLiteral("/ZOV_Comm_Dispatcher/Application");
inline const QString Interface = QStringLiteral("ZOV_Comm_Dispatcher.Application");
inline const QString WakeSignal = QStringLiteral("FrameWaiting");
inline const QString ExceptionError = QStringLiteral("ZOV_Comm_Dispatcher.Application.Error.Exception");
inline const QString VariantSignature = QStringLiteral("(quay)");

// The D-Bus signature of a method's arguments ("i(quay)" for "iv"; an out variant adds none).
QString in_signature(const MethodInfo& method);
QString out_signature(const MethodInfo& method);

QVariant marshal_variant(const AutomationVariant& variant);
// False when value does not hold a "(quay)" structure.
bool unmarshal_variant(const QVariant& value, AutomationVariant& variant);

// The same in libdbus: appends the "(quay)" structure; false when out of memory.
bool append_variant(DBusMessageIter& into, const AutomationVariant& variant);
// Reads the "(quay)" structure the iterator stands at (the caller has checked the signature),
// taking at most max_bytes of its bytes out of the message.
void read_variant(DBusMessageIter& at, AutomationVariant& variant, size_t max_bytes);

// A client's or monitor's name as the core keeps it, in 8-bit Windows-1252: a character
// outside that code page becomes "&#xHEX;" rather than "?", so that different names stay
// different (and so do their stored mappings); in such a name, and in one that holds "&#x"
// itself, '&' is written so as well. Every other name is its plain Windows-1252 form.
std::string client_name_of(const QString& name);

// Whether every text among a call's arguments keeps the one bound of texts (within_text_bound),
// counted in the UTF-8 bytes it crossed the bus as, read where the message holds them (no text
// is copied, and a long one is read no further than one byte past the bound). Every call is
// checked so before its method runs, whatever the method and wherever its texts stand.
bool texts_within_bound(DBusMessage& call);

// The introspection data of the interface (methods, arguments and the signal).
QString introspection_xml();

} // namespace dispatcher::bus
