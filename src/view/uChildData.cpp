/*
 * Returns the opened version's object list, or null without a version.
 */
#include "view/uChildData.h"

#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"

TDrawObjects* TfmChildData::Objects() const {
    return Version ? Version->DrawObjects.get() : nullptr;
}
