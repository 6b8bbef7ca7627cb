// How much sharper the windows are at 2x than the 1x picture blown up: every window (main window,
// the four settings pages and the open zone list, welcome dialog, calibration prompt, About box,
// help panel, skinned message box, the server editor and its delete question) in both languages is pictured at 1x and at 2x (QT_SCALE_FACTOR, offscreen), and the
// 2x picture is compared with the 1x one doubled pixel for pixel and smoothly (bilinear). The
// figure is the mean absolute difference over all pixels and channels, in % of full scale; a
// window whose art is merely doubled comes out near 0. Flat areas weigh in as much as text, so
// the same figure is also given over the pixels with some detail, and their share.
//   hidpi_art_probe                 prints the table
//   hidpi_art_probe --shoot DIR     writes DIR/<window>.png at this process's scale (for looking
//                                   at 1.25x or 1.5x: QT_SCALE_FACTOR=1.5 hidpi_art_probe --shoot DIR)
// No network traffic: the main window's first update asks a silent port on 127.0.0.1.
#include "support/SilentUdpPort.h"

#include "core/settings/ProfileLocation.h"
#include "core/settings/SettingsStore.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/MainWindow.h"
#include "gui/main/SaveFailureNotice.h"
#include "gui/settings/AddServerDialog.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/ApplicationFonts.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/skin/SkinnedTabBar.h"

#include <QApplication>
#include <QDir>
#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace velunor {
namespace {

using Keep = std::function<void(const QString& name, QWidget& window)>;

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

void clickAt(QWidget& widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

void writeProfile(const QString& folder, Language language)
{
    QFile profile(QDir(folder).filePath(QStringLiteral("Setting.ini")));
    if (!profile.open(QIODevice::WriteOnly))
        return;
    profile.write(QStringLiteral("[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=127.0.0.1\n"
                                 "nSelNTPServerIndex=0\nnSelTimeZoneIndex=56\nnSelLanguageIndex=%1\n")
                      .arg(language == Language::Chinese ? 1 : 0)
                      .toUtf8());
}

void pictureMainWindow(const QString& folder, Language language, const Keep& keep)
{
    test::SilentUdpPort silent;
    writeProfile(folder, language);
    SettingsStore settings(QDir(folder).filePath(QStringLiteral("Setting.ini")).toStdString());
    settings.load();
    TimeServices services;
    services.ntpPort = silent.port();
    MainWindow window(settings, services);
    window.show();
    keep(QStringLiteral("main"), window);
}

void pictureSettingsPages(Language language, const Keep& keep)
{
    AppSettings current;
    current.language = language;
    current.defaultServers = false;
    current.userServers = "south-america.pool.ntp.org;north-america.pool.ntp.org;nts time.example;clock.example";
    current.zoneRow = 26;
    SettingsDialog dialog(current);
    dialog.show();
    if (auto* zones = dialog.findChild<SkinnedComboBox*>(QStringLiteral("zoneCombo"))) {
        zones->showPopup();
        keep(QStringLiteral("zone-list"), *zones->view()->window());
        zones->hidePopup();
    }
    auto* tabs = dialog.findChild<SkinnedTabBar*>(QStringLiteral("tabCtrl"));
    const char* pages[] = {"settings-timezone", "settings-servers", "settings-language", "settings-hands"};
    for (int tab = 0; tab < 4; ++tab) {
        if (tabs)
            clickAt(*tabs, tabs->tabRect(tab).center());
        keep(QString::fromLatin1(pages[tab]), dialog);
    }
}

void pictureDialogs(Language language, const Keep& keep)
{
    AppSettings record;
    record.language = language;
    WelcomeDialog welcome(&record);
    welcome.show();
    keep(QStringLiteral("welcome"), welcome);

    CalibrationPrompt prompt;
    prompt.setLanguage(language);
    prompt.show();
    keep(QStringLiteral("prompt"), prompt);

    AboutDialog about(language);
    about.show();
    keep(QStringLiteral("about"), about);

    HelpPanel help(language, nullptr);
    help.show();
    keep(QStringLiteral("help"), help);

    SkinnedMessageBox box;
    QTimer::singleShot(0, &box, [&] {
        keep(QStringLiteral("messagebox"), box);
        box.reject();
    });
    const SaveFailureNotice notice = saveFailureNotice(SaveError::ReadOnly, kProfileFileName, language);
    box.showMessage(QString::fromStdString(notice.message), QString::fromStdString(notice.title), MessageButtons::Ok, language);

    // The server page's question, naming the server on its own line.
    SkinnedMessageBox question;
    QTimer::singleShot(0, &question, [&] {
        keep(QStringLiteral("delete-question"), question);
        question.reject();
    });
    const bool chinese = language == Language::Chinese;
    const std::string text = std::string(chinese ? "确定要删除列表中所选中的NTP服务器地址吗?" : "Are you sure you want to delete?") +
                             "\nsouth-america.pool.ntp.org";
    question.showMessage(QString::fromStdString(text), chinese ? "删除确认" : "Confirm detele", MessageButtons::YesNo, language);

    // The server editor: as it opens for an edit, then with a refused name's hint.
    AddServerDialog editor(AddServerDialog::Mode::Edit, language);
    QTimer::singleShot(0, &editor, [&] {
        keep(QStringLiteral("server-editor"), editor);
        if (auto* field = editor.findChild<QLineEdit*>(QStringLiteral("nameEdit")))
            field->setText(QString(254, QLatin1Char('x')));
        editor.accept();
        keep(QStringLiteral("server-editor-refused"), editor);
        editor.reject();
    });
    editor.ask({"south-america.pool.ntp.org"});
}

int shoot(const QString& outputFolder)
{
    QTemporaryDir folder;
    setProfilePathOverride(std::filesystem::path(folder.path().toStdString()) / "Setting.ini");
    addApplicationFonts();
    QDir().mkpath(outputFolder);
    for (const Language language : {Language::English, Language::Chinese}) {
        const QString suffix = language == Language::Chinese ? QStringLiteral("-zh") : QStringLiteral("-en");
        const Keep keep = [&](const QString& name, QWidget& window) {
            settle();
            window.grab().toImage().save(QDir(outputFolder).filePath(name + suffix + QStringLiteral(".png")));
        };
        pictureMainWindow(folder.path(), language, keep);
        pictureSettingsPages(language, keep);
        pictureDialogs(language, keep);
    }
    return EXIT_SUCCESS;
}

int channelDifference(QRgb p, QRgb q)
{
    return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
}

// Pixels of the 2x picture that are not flat: some neighbour differs by more than 8 levels in
// a channel (text, lines, edges). Flat areas look the same however a picture is enlarged.
std::vector<bool> detailOf(const QImage& picture)
{
    std::vector<bool> detail(size_t(picture.width()) * size_t(picture.height()), false);
    for (int y = 1; y + 1 < picture.height(); ++y) {
        for (int x = 1; x + 1 < picture.width(); ++x) {
            const QRgb centre = picture.pixel(x, y);
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QRgb neighbour = picture.pixel(x + step.x(), y + step.y());
                if (std::max({std::abs(qRed(centre) - qRed(neighbour)), std::abs(qGreen(centre) - qGreen(neighbour)),
                              std::abs(qBlue(centre) - qBlue(neighbour))}) > 8)
                    detail[size_t(y) * size_t(picture.width()) + size_t(x)] = true;
            }
        }
    }
    return detail;
}

struct Difference {
    double whole = 0;   // mean |a - b| over all pixels and the three channels, in % of 255
    double detail = 0;  // the same over the detail pixels only
};

Difference meanAbsoluteDifference(const QImage& a, const QImage& b, const std::vector<bool>& detail)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0, detailSum = 0;
    size_t detailPixels = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const int difference = channelDifference(p[x], q[x]);
            sum += difference;
            if (detail[size_t(y) * size_t(first.width()) + size_t(x)]) {
                detailSum += difference;
                ++detailPixels;
            }
        }
    }
    const double full = 3.0 * 255.0;
    return {100.0 * sum / (full * first.width() * first.height()),
            detailPixels == 0 ? 0 : 100.0 * detailSum / (full * double(detailPixels))};
}

double share(const std::vector<bool>& detail)
{
    return 100.0 * double(std::count(detail.begin(), detail.end(), true)) / double(detail.size());
}

bool shootAt(const QString& program, const QString& scale, const QString& folder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--shoot"), folder});
    return child.waitForFinished(120'000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

int compare(const QString& program)
{
    QTemporaryDir folder;
    const QString one = QDir(folder.path()).filePath(QStringLiteral("1x"));
    const QString two = QDir(folder.path()).filePath(QStringLiteral("2x"));
    if (!shootAt(program, QStringLiteral("1"), one) || !shootAt(program, QStringLiteral("2"), two)) {
        std::fprintf(stderr, "hidpi_art_probe: a picture run failed\n");
        return EXIT_FAILURE;
    }
    std::printf("mean absolute difference of the 2x picture, in %% of full scale, against the 1x picture\n"
                "doubled and smoothed; over the whole window, and over its detail (pixels with an edge)\n");
    std::printf("%-22s %-10s %-10s %9s %9s %9s %9s %9s\n", "window", "1x", "2x", "doubled", "smoothed", "detail",
                "doubled", "smoothed");
    std::printf("%-22s %-10s %-10s %9s %9s %9s %9s %9s\n", "", "", "", "whole", "whole", "share", "in detail",
                "in detail");
    bool allAbove = true;
    const QStringList names = QDir(one).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QImage small(QDir(one).filePath(name));
        const QImage large(QDir(two).filePath(name));
        if (large.size() != small.size() * 2) {
            std::printf("%-22s %4dx%-5d %4dx%-5d   (not twice the size)\n", qPrintable(name.chopped(4)), small.width(),
                        small.height(), large.width(), large.height());
            allAbove = false;
            continue;
        }
        const std::vector<bool> detail = detailOf(large);
        const Difference doubled = meanAbsoluteDifference(large, small.scaled(large.size()), detail);
        const Difference smoothed = meanAbsoluteDifference(
            large, small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), detail);
        allAbove = allAbove && doubled.whole > 1 && smoothed.whole > 1;
        std::printf("%-22s %4dx%-5d %4dx%-5d %9.2f %9.2f %9.1f %9.2f %9.2f\n", qPrintable(name.chopped(4)),
                    small.width(), small.height(), large.width(), large.height(), doubled.whole, smoothed.whole,
                    share(detail), doubled.detail, smoothed.detail);
    }
    std::printf("every window above 1 %% against both, over the whole window: %s\n", allAbove ? "yes" : "no");
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace velunor

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--shoot"))
        return velunor::shoot(arguments.at(2));
    return velunor::compare(QCoreApplication::applicationFilePath());
}
