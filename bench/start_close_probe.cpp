// Starts the real program and closes it as a session ends it (SIGTERM), many times in each of
// five states: the first-start welcome dialog open, idle, mid-update (a server that never
// answers), prompt open (no server at all), mid-emission (Enter pressed after a good update). Prints every state's exit codes and how long
// closing took. Needs a display (xvfb-run -a), chronyd, xdotool and the right to bind port 123.
// Usage: start_close_probe PATH/TO/velunor [runs per state, default 50]
#include "support/ChronydServer.h"
#include "support/ProbeProfile.h"
#include "support/ProbeStats.h"
#include "support/ProgramWindow.h"
#include "support/SilentUdpPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "support/PanelSampler.h"  // last: Xlib's macros clash with Qt's names

using namespace velunor;

namespace {

struct State {
    const char* name;
    const char* server;    // the one server of the profile; none: no profile, a first start
    int closeAfterMs;      // from start, or from Enter for the emission
    bool calibrate;        // press Enter once the update is done (after 3 s)
};

const State kStates[] = {
    {"welcome open", nullptr, 1500, false},
    {"idle", "127.0.0.1", 3000, false},
    {"mid-update", "127.0.0.2", 900, false},
    {"prompt open", "127.0.0.3", 2000, false},
    {"mid-emission", "127.0.0.1", 2500, true},
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH/TO/velunor [runs per state]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    test::ChronydServer chronyd(123);
    test::SilentUdpPort silent("127.0.0.2", 123);  // a server that never answers
    if (!chronyd.isServing() || silent.port() == 0) {
        std::fprintf(stderr, "needs chronyd and port 123 on 127.0.0.1/127.0.0.2: %s\n", chronyd.problem().c_str());
        return 1;
    }
    // A portable copy keeps its profile beside it.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("velunor"));
    QFile original(QString::fromLocal8Bit(argv[1]));
    if (!original.copy(program)) {
        std::fprintf(stderr, "cannot copy %s: %s\n", argv[1], qPrintable(original.errorString()));
        return 1;
    }

    bool allClean = true;
    for (const State& state : kStates) {
        std::map<std::string, int> outcomes;
        std::vector<double> closeMs;
        for (int i = 0; i < runs; ++i) {
            bench::writeProbeProfile(folder.path(), state.server);
            QProcess velunor;
            velunor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            velunor.start(program, {});
            if (!velunor.waitForStarted()) {
                ++outcomes["did not start"];
                continue;
            }
            std::unique_ptr<bench::PanelSampler> panel;
            if (state.calibrate) {
                QThread::msleep(3000);
                const std::optional<QPoint> centre = bench::pressKey(QStringLiteral("Return"));
                if (centre) {
                    panel = std::make_unique<bench::PanelSampler>(centre->x(), centre->y());
                    panel->start();
                } else {
                    ++outcomes["Enter not delivered"];
                }
            }
            // Spread the moment over a few hundred milliseconds, so no one phase is always hit.
            QThread::msleep(static_cast<unsigned long>(state.closeAfterMs + (i % 5) * 60));
            // The frame must be on the panel when the program is told to end.
            if (panel) {
                if (panel->takeTransitions().empty())
                    ++outcomes["no frame seen"];
                panel->stop();
            }
            QElapsedTimer closing;
            closing.start();
            ::kill(static_cast<pid_t>(velunor.processId()), SIGTERM);
            if (!velunor.waitForFinished(10'000)) {
                ++outcomes["hung (killed)"];
                velunor.kill();
                velunor.waitForFinished();
                continue;
            }
            closeMs.push_back(closing.nsecsElapsed() / 1e6);
            if (velunor.exitStatus() == QProcess::CrashExit)
                ++outcomes["crashed"];
            else
                ++outcomes["exit " + std::to_string(velunor.exitCode())];
        }
        std::printf("%-13s", state.name);
        for (const auto& [outcome, count] : outcomes) {
            std::printf("  %s: %d", outcome.c_str(), count);
            allClean = allClean && outcome == "exit 0";
        }
        std::printf("\n");
        bench::printSummary(std::string("  ") + state.name + ", SIGTERM to exit", closeMs);
        std::fflush(stdout);
    }
    return allClean ? 0 : 1;
}
