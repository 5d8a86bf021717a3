// The exception log "Zarvello.log": appended to, never truncated. It lives in the program's folder;
// when that folder is not writable (an installed program) it goes to the user's data folder.
#pragma once

#include <QString>
#include <exception>

class TException;

namespace ExceptionLog {

// The file the entries go to. Tests point it elsewhere with SetPath.
QString Path();
void SetPath(const QString& path);

// "\r\n<date time> Zarvello startup\r\n" and its shutdown twin.
void WriteStartup();
void WriteShutdown();
// Every raised exception: class name, message and the call stack of where it was raised.
void WriteException(const TException& e);
void WriteException(const std::exception& e);
// An exception that reached the event loop.
void WriteUnhandled(const char* className, const QString& message);

// Appends raw text; every entry goes through here.
void Append(const QString& text);

// The date and time every entry starts with (short date, long time of the locale).
QString Stamp();

} // namespace ExceptionLog

namespace ExceptionLog {
// Once installed (the main window does it at start), every TException raised is logged as it is
// constructed, as well as when it is caught.
void Install(bool on = true);
bool Installed();
} // namespace ExceptionLog
