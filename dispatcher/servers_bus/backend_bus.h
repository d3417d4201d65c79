#pragma once
// The back-end servers on the D-Bus session bus. A server owns the well-known name of its
// ProgID while it runs (that is its entry in the running table); it is registered on the
// machine when the bus can start it by that name (a service file) or when it runs.
//
//   object     "/Application", interface "ZOV.BackendServer"
//   method     Invoke(i dispid, ay arguments) -> (b result, ay arguments), the arguments as
//              servers/argument_wire.h encodes them; a by-reference argument comes back
//              changed in the answer
//   errors     ExceptionError ("source\ndescription") is an exception the server raised;
//              every other error, and no answer, is a failed call
//   signal     FrameWaiting(s event name), sent to the caller that named the event

#include <QString>

namespace dispatcher::servers::bus {

inline const QString BackendObjectPath = QStringLiteral("/Application");
inline const QString BackendInterface = QStringLiteral("ZOV.BackendServer");
inline const QString InvokeMethod = QStringLiteral("Invoke");
inline const QString InvokeSignature = QStringLiteral("iay");
inline const QString AnswerSignature = QStringLiteral("bay");
inline const QString FrameWaitingSignal = QStringLiteral("FrameWaiting");
inline const QString ExceptionError = QStringLiteral("ZOV.BackendServer.Error.Exception");

} // namespace dispatcher::servers::bus
