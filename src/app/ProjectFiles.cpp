/*
 * Moves projects between memory and disk and turns every failure into a message for the user. Read
 * probes the file's kind before loading it, and Write saves under a new name but restores the old
 * one on failure. The autosave timer ticks each minute; tmSaveTimer counts the ticks against
 * BackupTime and calls Autosave. Autosave may copy a .BAK first, then saves and marks the undo
 * history clean. Recent files live as a list in the configuration's INI file.
 */
#include "app/ProjectFiles.h"

#include "base/Config.h"
#include "base/Exceptions.h"
#include "base/Log.h"
#include "document/FileKind.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

namespace {
// Settings key under which the recent list is stored in the configuration file.
const char* RecentKey = "Software/Korrimand/Zarvello/1.0/Plenvar/RecentFiles";
// The recent list never keeps more than this many entries.
constexpr int RecentMax = 8;
} // namespace

TProjectFiles::TProjectFiles(TConfig& Config, TUndoMngr& History, QObject* parent)
    : QObject(parent), config_(Config), history_(History) {
    tmSave = new QTimer(this);
    tmSave->setObjectName(QStringLiteral("tmSave"));
    // The interval is one minute, so BackupTime counts minutes.
    tmSave->setInterval(60 * 1000);
    connect(tmSave, &QTimer::timeout, this, &TProjectFiles::tmSaveTimer);
}

std::unique_ptr<TMediaProject> TProjectFiles::Read(const QString& FileName, QString& Error) const {
    const QString name = QFileInfo(FileName).fileName();
    try {
        // A label body or a file of another kind is no project: say so and change nothing.
        TFileKind kind;
        // A probe failure is reported as is and not logged; failures while loading go to the outer
        // handlers, which log them.
        try {
            kind = ProbeFileKind(FileName);
        } catch (const TException& e) {
            // The reason names the file and what is wrong with it.
            Error = e.Message();
            return nullptr;
        }
        // Only a label body is refused here; any other kind the probe accepts is left for
        // LoadProject to judge.
        if (kind == TFileKind::fkBody) {
            Error = QCoreApplication::translate(
                        "Zarvello", "\"%1\" is not a Zarvello project: it holds a label body only.")
                        .arg(name);
            return nullptr;
        }
        return LoadProject(FileName);
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        Error = e.Message();
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        Error = QCoreApplication::translate("Zarvello", "\"%1\" cannot be opened: %2")
                    .arg(name, QString::fromUtf8(e.what()));
    }
    return nullptr;
}

bool TProjectFiles::Write(TMediaProject& Project, const QString& FileName, QString& Error) {
    const QString old = Project.FileName;
    // SaveProject gets only the project, so the target name is set on it first; if the save
    // throws, the old name is put back below.
    Project.FileName = FileName;
    try {
        for (const QString& note : SaveProject(Project))
            emit SavedWithout(note);
        return true;
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        Error = QCoreApplication::translate("Zarvello",
                                            "Saving \"%1\" failed; the file on disk is unchanged.\n%2")
                    .arg(FileName, e.Message());
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        Error = QCoreApplication::translate("Zarvello",
                                            "Saving \"%1\" failed; the file on disk is unchanged.\n%2")
                    .arg(FileName, QString::fromUtf8(e.what()));
    }
    Project.FileName = old;
    return false;
}

void TProjectFiles::UpdateAutosaveTimer() {
    // An unset CurrentProject counts as no project.
    const TMediaProject* p = CurrentProject ? CurrentProject() : nullptr;
    if (p && !p->FileName.isEmpty() && config_.BackupAuto) {
        // A running timer is not restarted, so repeated calls do not push back the next tick.
        if (!tmSave->isActive())
            tmSave->start();
    } else {
        tmSave->stop();
    }
}

void TProjectFiles::StopAutosave() {
    tmSave->stop();
}

void TProjectFiles::tmSaveTimer() {
    ++SaveTicks;
    // With BackupTime 5, ticks 1 to 5 return here and tick 6 saves. With BackupTime 0 or less, the
    // next check resets the count and no save ever happens.
    if (SaveTicks <= config_.BackupTime)
        return;
    if (config_.BackupTime < 1) {
        SaveTicks = 0;
        return;
    }
    Autosave();
    // The count restarts after a failed save too, so the retry comes a full interval later.
    SaveTicks = 0;
}

bool TProjectFiles::Autosave() {
    TMediaProject* project = CurrentProject ? CurrentProject() : nullptr;
    if (!project || project->FileName.isEmpty())
        return false;
    try {
        // The backup is made only when the file exists already. It sits in the same folder, for
        // example /x/a.b.zvp → /x/a.b.BAK. The old one is removed first because QFile::copy does
        // not overwrite, and a failed copy stops before the project file is touched.
        if (config_.BackupSave && QFileInfo::exists(project->FileName)) {
            const QFileInfo fi(project->FileName);
            const QString bak =
                fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".BAK");
            QFile::remove(bak);
            if (!QFile::copy(project->FileName, bak))
                throw EInvalidOperation(
                    QCoreApplication::translate("Zarvello", "Cannot write the backup \"%1\".").arg(bak));
        }
        for (const QString& note : SaveProject(*project))
            emit SavedWithout(note);
        // The user did not ask for the history to go: an automatic save keeps it, and undoing
        // from here leads away from what the file holds.
        history_.SetClean();
        // Clearing the flag lets the next failure be reported again.
        autosaveFailed_ = false;
        emit Autosaved();
        return true;
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        AutosaveError(project->FileName, e.Message());
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        AutosaveError(project->FileName, QString::fromUtf8(e.what()));
    }
    return false;
}

void TProjectFiles::AutosaveError(const QString& FileName, const QString& Reason) {
    // Only the first failure in a row is reported, so a save that keeps failing does not raise a
    // message every interval.
    if (autosaveFailed_)
        return;
    autosaveFailed_ = true;
    emit AutosaveFailed(QCoreApplication::translate(
                            "Zarvello", "The automatic save of \"%1\" failed; it will be tried again. %2")
                            .arg(FileName, Reason));
}

QStringList TProjectFiles::RecentFiles() const {
    // Read from the file on every call; a missing key gives an empty list.
    QSettings s(config_.FileName(), QSettings::IniFormat);
    return s.value(QLatin1String(RecentKey)).toStringList();
}

void TProjectFiles::AddRecentFile(const QString& FileName) {
    // Absolute names let one file reached by different relative paths take a single entry, moved
    // to the front; the oldest entries beyond RecentMax drop off.
    const QString full = QFileInfo(FileName).absoluteFilePath();
    QStringList list = RecentFiles();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > RecentMax)
        list.removeLast();
    QSettings s(config_.FileName(), QSettings::IniFormat);
    s.setValue(QLatin1String(RecentKey), list);
}
