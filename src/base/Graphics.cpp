#include "base/Graphics.h"

#include <QImageReader>

namespace gp {
void InstallDecodingLimit(int megabytes) { QImageReader::setAllocationLimit(megabytes); }
} // namespace gp
