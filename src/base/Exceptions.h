// The errors Zarvello raises. Every one carries the message the user sees and the call stack of the
// place it was raised, which the exception log writes out.
#pragma once

#include "com/Com.h"

#include <QString>
#include <exception>
#include <string>
#include <vector>

class TException : public std::exception {
  public:
    // className is what the log shows; every subclass passes its own, since the entry is written
    // while the object is being constructed.
    explicit TException(QString message, const char* className = "Exception");
    ~TException() override;

    const char* what() const noexcept override { return utf8_.c_str(); }
    const QString& Message() const { return message_; }
    // The class name the log shows ("EInvalidOperation", ...).
    const char* ClassName() const { return className_; }
    // One frame a line: module, address and offset, symbol where known.
    const std::vector<std::string>& CallStack() const { return stack_; }

  private:
    QString message_;
    const char* className_;
    std::string utf8_;
    std::vector<std::string> stack_;
};

// A structural error: an operation the object cannot do in its state, or a file whose structure is
// wrong.
class EInvalidOperation : public TException {
  public:
    explicit EInvalidOperation(QString message) : TException(std::move(message), "EInvalidOperation") {}
};

// A value could not be decoded ("Stream read error", "Invalid property value").
class EReadError : public TException {
  public:
    explicit EReadError(QString message) : TException(std::move(message), "EReadError") {}
};

// An index outside a list ("List index out of bounds (9)").
class EListError : public TException {
  public:
    explicit EListError(int index);
    explicit EListError(QString message) : TException(std::move(message), "EListError") {}
};

// A failing system call: carries the result code and the system's text for it.
class EOleSysError : public TException {
  public:
    explicit EOleSysError(HRESULT code);
    EOleSysError(HRESULT code, const QString& context);
    // A message of the caller's own that says the whole story (which file, what happened).
    static EOleSysError Told(HRESULT code, QString message) {
        return EOleSysError(code, std::move(message), 0);
    }
    HRESULT ErrorCode() const { return code_; }

  private:
    EOleSysError(HRESULT code, QString message, int);
    HRESULT code_;
};

// The system's text for code, about the element named by context.
QString OleErrorText(HRESULT code, const QString& context);

// Raises EOleSysError when hr is a failure.
void OleCheck(HRESULT hr);

// Where the current call stack is captured; used by TException and by the unhandled-error handler.
std::vector<std::string> CaptureCallStack(int skip = 0);
