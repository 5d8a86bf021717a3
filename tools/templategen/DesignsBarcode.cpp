#include "Designs.h"

#include "document/oMediaProject.h"

std::vector<TDesign> BarcodeDesigns() {
    return {};
}
