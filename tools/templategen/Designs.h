// The starter projects of the new-project wizard: label types and designed themes.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TMediaProject;

struct TDesign {
    QString Path; // relative to Templates/Projects, e.g. "Types/Discs/CD label.zvp"
    std::function<std::unique_ptr<TMediaProject>()> Build;
};

const std::vector<TDesign>& Designs();
