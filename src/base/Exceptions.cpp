/*
 * Builds every Zarvello error's message and call stack when it is constructed, and writes it to
 * the exception log if one is installed. CaptureCallStack turns raw return addresses into readable
 * lines. SystemText builds the user's text for a system failure from the system's message and an
 * optional context.
 */
#include "base/Exceptions.h"

#include "base/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// Only the 64 innermost return addresses are kept. skip counts frames above this function's own
// frame, and the loop always leaves out that frame.
std::vector<std::string> CaptureCallStack(int skip) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    std::vector<std::string> out;
    for (int i = skip + 1; i < n; ++i) {
        Dl_info info{};
        std::string line;
        char buf[64];
        if (dladdr(frames[i], &info) && info.dli_fname) {
            const char* slash = std::strrchr(info.dli_fname, '/');
            line = slash ? slash + 1 : info.dli_fname;
            // The offset is measured from the module's load base, so the same frame gives the same
            // offset wherever the module was loaded.
            const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            std::snprintf(buf, sizeof buf, " %p +0x%zx", frames[i],
                          static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(frames[i]) - base));
            line += buf;
            if (info.dli_sname) {
                int status = 0;
                // The runtime mallocs the demangled name, so free releases it through unique_ptr.
                // If demangling fails, the raw symbol is shown instead.
                std::unique_ptr<char, void (*)(void*)> dem(
                    abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
                line += " ";
                line += (status == 0 && dem) ? dem.get() : info.dli_sname;
            }
        } else {
            std::snprintf(buf, sizeof buf, "%p", frames[i]);
            line = buf;
        }
        out.push_back(std::move(line));
    }
    return out;
}

TException::TException(QString message, const char* className)
    : message_(std::move(message)), className_(className), utf8_(message_.toStdString()),
      stack_(CaptureCallStack(1)) {
    if (ExceptionLog::Installed())
        ExceptionLog::WriteException(*this);
}

TException::~TException() = default;

EListError::EListError(int index)
    : TException(QStringLiteral("List index out of bounds (%1)").arg(index), "EListError") {}

namespace {

// The system's texts name the element they are about with a placeholder, "%1".
QString SystemText(HRESULT code, const QString& context) {
    QString text = QString::fromStdString(HResultMessage(code));
    if (!text.contains(QLatin1String("%1")))
        return context.isEmpty() ? text : context + QStringLiteral(": ") + text;
    // A name goes where the placeholder is.
    if (!context.isEmpty() && !context.endsWith(QLatin1Char('.')))
        return text.replace(QLatin1String("%1"), context);
    // A context ending in a full stop is a sentence, not a name. For example "%1 could not be
    // found." becomes "could not be found.", then "The element could not be found.", and the
    // context sentence goes in front.
    text.replace(QLatin1String("%1 "), QString());
    if (!text.isEmpty() && text.at(0).isLower())
        text.prepend(QStringLiteral("The element "));
    // A sentence of detail goes in front.
    return context.isEmpty() ? text : context + QLatin1Char(' ') + text;
}

} // namespace

EOleSysError::EOleSysError(HRESULT code) : TException(SystemText(code, {}), "EOleSysError"), code_(code) {}

EOleSysError::EOleSysError(HRESULT code, const QString& context)
    : TException(SystemText(code, context), "EOleSysError"), code_(code) {}

// The int only tells this overload apart from the (code, context) one. Told is how callers reach
// it.
EOleSysError::EOleSysError(HRESULT code, QString message, int)
    : TException(std::move(message), "EOleSysError"), code_(code) {}

QString OleErrorText(HRESULT code, const QString& context) {
    return SystemText(code, context);
}

void OleCheck(HRESULT hr) {
    if (FAILED(hr))
        throw EOleSysError(hr);
}
