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
    // Files the project names beside it (a merge's sample data): written into the project's folder.
    std::function<void(const QString& Folder)> WriteBeside = {};
};

const std::vector<TDesign>& Designs();

// An empty starter project with its name and description, by us, in the wizard's template category.
std::unique_ptr<TMediaProject> NewProject(const QString& Name, const QString& Description);

// Starter projects of the barcode, merge and sheet-plan designs, each in a file of its own.
std::vector<TDesign> BarcodeDesigns();
std::vector<TDesign> MergeDesigns();
std::vector<TDesign> SheetDesigns();
