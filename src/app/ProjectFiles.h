// The designer's project files: reading a project from disk, writing it, the automatic save with its
// backup copy, and the list of recent files. It moves projects between memory and disk and says what
// went wrong; what the designer does with a project (windows, prompts, the tree) is the main
// window's business. Messages come back as the text the user sees.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;
class TConfig;
class TMediaProject;
class TUndoMngr;

class TProjectFiles : public QObject {
    Q_OBJECT
  public:
    // History is the undo history whose clean point follows what the file holds.
    TProjectFiles(TConfig& Config, TUndoMngr& History, QObject* parent = nullptr);

    // The project a file holds, or none with Error set. A label body or a file of another kind is
    // refused with a message that says what it is; nothing is changed either way.
    std::unique_ptr<TMediaProject> Read(const QString& FileName, QString& Error) const;
    // Writes Project to FileName, through a temporary file, so that a failure leaves the file on
    // disk as it was. On success the project's FileName becomes FileName.
    bool Write(TMediaProject& Project, const QString& FileName, QString& Error);

    // --- automatic save ---
    // Ticks once a minute while a project with a file is open and BackupAuto is set.
    QTimer* tmSave = nullptr;
    // Ticks since the last automatic save.
    int SaveTicks = 0;
    // The open project, asked at each tick.
    std::function<TMediaProject*()> CurrentProject;
    // Runs the timer exactly when the project has a file and BackupAuto is set.
    void UpdateAutosaveTimer();
    void StopAutosave();
    // One tick of the timer: after BackupTime + 1 ticks the project is saved, after a copy of its file
    // to NAME.BAK when BackupSave is set.
    void tmSaveTimer();
    // Saves the open project now as the timer does; false when it failed.
    bool Autosave();

    // --- recent files ---
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& FileName);

  signals:
    // An automatic save wrote the project (the history is clean again).
    void Autosaved();
    // An automatic save failed; raised once until one succeeds again.
    void AutosaveFailed(const QString& Message);
    // A save wrote the project but left out data of a later version that objects the user changed
    // held; raised by the save that left it out.
    void SavedWithout(const QString& Message);

  private:
    void AutosaveError(const QString& FileName, const QString& Reason);

    TConfig& config_;
    TUndoMngr& history_;
    bool autosaveFailed_ = false;
};
