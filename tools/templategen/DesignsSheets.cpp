#include "Designs.h"

#include "document/oMediaProject.h"

std::vector<TDesign> SheetDesigns() {
    return {};
}
