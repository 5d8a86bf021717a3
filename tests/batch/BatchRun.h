// zarvello-batch run as a separate program by the tests: its exit code and what it wrote.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace fixture {

struct TRun {
    int Code = -1;
    QByteArray Out, Err;
};

// Runs the built tool with Args, Input on its standard input, in Env when one is given; a run that
// does not end within two minutes is stopped and says so in Err.
inline TRun Batch(const QStringList& Args, const QByteArray& Input = {},
                  const std::optional<QProcessEnvironment>& Env = std::nullopt) {
    QProcess p;
    if (Env)
        p.setProcessEnvironment(*Env);
    p.start(QStringLiteral(ZV_BUILD_DIR "/zarvello-batch"), Args);
    if (!Input.isEmpty())
        p.write(Input);
    p.closeWriteChannel();
    TRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        r.Err = "did not finish";
        return r;
    }
    r.Code = p.exitCode();
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

} // namespace fixture
