#include "base/Services.h"

#include "base/Config.h"

TServices& Services() {
    static TServices s;
    return s;
}

TConfig& Config() {
    if (Services().Config)
        return *Services().Config;
    // Defaults only: an empty file name neither loads nor saves.
    static TConfig defaults{QString()};
    return defaults;
}
