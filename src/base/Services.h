// The process-wide objects the design reaches directly: the settings, the undo manager and the
// drawing-object clipboard. The main window installs the real ones; tests install their own.
#pragma once

#include <memory>
#include <vector>

class TConfig;
class TUndoMngr;
class TDrawObject;

using TClipboardList = std::vector<std::unique_ptr<TDrawObject>>;

struct TServices {
    TConfig* Config = nullptr;
    TUndoMngr* UndoMngr = nullptr;
    TClipboardList* Clipboard = nullptr;
};

TServices& Services();

// The installed settings; a process-wide default instance (defaults only, nothing loaded or saved)
// when none is installed, so library code and tools never meet a null.
TConfig& Config();

// Installs the given services for the lifetime of the guard and restores the previous ones after.
class TServicesScope {
  public:
    explicit TServicesScope(const TServices& s) : saved_(Services()) { Services() = s; }
    ~TServicesScope() { Services() = saved_; }
    TServicesScope(const TServicesScope&) = delete;
    TServicesScope& operator=(const TServicesScope&) = delete;

  private:
    TServices saved_;
};
