// The Statistical Simulation command in the Qt window, answered as a user would: the
// dialogs filled and accepted, the summary box read, and then, under the progress
// dialog, the run let finish, cancelled, or ended by closing the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_progress_dialog.h"
#include "qt_application.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "resources/menu_template.h"
#include "shell/window/main_window.h"
#include "shell/window/status_line.h"
#include "stats/rest_error_header.h"

namespace {

void settle() {
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
}

// Answers whatever is up, every 20 ms: the series dialog as it opens, the location dialog
// with `location`, the boxes and the graph dialog with OK, the question before closing
// with `closeAnswer`; the progress dialog goes to
// `onProgress` once it shows some series done, and the window is looked at then: a short
// run may end before any tick sees its progress dialog.
class User {
public:
    User(QtMainWindow& window, std::map<int, std::string> location, std::function<void(QtProgressDialog&)> onProgress)
        : window_(window), location_(std::move(location)), onProgress_(std::move(onProgress)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { act(); });
        timer_.start(20);
    }

    bool sawProgress = false;
    bool menuAndMouseShutDuringRun = false;
    QMessageBox::StandardButton closeAnswer = QMessageBox::Yes;
    int questionsAsked = 0;
    QString statusDuringRun;
    bool countUnderABox = false;  // a box came up while the status bar still counted series

private:
    void act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QtDialog*>(modal)) {
            if (dialog->control(kCtlPulsesFrom))
                for (const auto& [control, text] : location_)
                    qobject_cast<QLineEdit*>(dialog->control(control))->setText(QString::fromStdString(text));
            qobject_cast<QAbstractButton*>(dialog->control(kDialogOk))->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (window_.statusText().endsWith(" series")) countUnderABox = true;
            if (box->icon() != QMessageBox::Question) return box->accept();
            ++questionsAsked;
            box->button(closeAnswer)->click();
        } else if (QtProgressDialog* progress = window_.progressDialog()) {
            // Not modal, so that closing the main window reaches it; the main window shuts
            // its menu and client area itself.
            for (QLabel* line : progress->findChildren<QLabel*>())
                if (line->text().endsWith("series done") && !line->text().startsWith("0 of")) sawProgress = true;
            if (sawProgress && onProgress_) {
                statusDuringRun = window_.statusText();
                menuAndMouseShutDuringRun = progress->isVisible() && modal == nullptr &&
                                            !window_.menuBar()->isEnabled() && !window_.clientArea()->isEnabled();
                onProgress_(*progress);
                onProgress_ = nullptr;
            }
        }
    }

    QtMainWindow& window_;
    std::map<int, std::string> location_;
    std::function<void(QtProgressDialog&)> onProgress_;
    QTimer timer_;
};

void pressCancel(QtProgressDialog& progress) {
    for (QPushButton* button : progress.findChildren<QPushButton*>())
        if (button->text() == "Cancel") button->click();
}

const std::map<int, std::string> kSmallRun = {
    {kCtlPulsesFrom, "6"}, {kCtlPulsesTo, "8"}, {kCtlNoiseSteps, "3"}, {kCtlRepeats, "5"}};
// Some hundred series: long enough to be seen under way.
const std::map<int, std::string> kMediumRun = {
    {kCtlPulsesFrom, "6"}, {kCtlPulsesTo, "10"}, {kCtlNoiseSteps, "5"}, {kCtlRepeats, "20"}};
// Some thousand series: it runs long enough to be stopped.
const std::map<int, std::string> kLongRun = {
    {kCtlPulsesFrom, "6"}, {kCtlPulsesTo, "25"}, {kCtlNoiseSteps, "10"}, {kCtlRepeats, "20"}};

// The title bar's close box, once the tick that saw the progress is over: the question
// it asks is answered by a later tick.
std::function<void(QtProgressDialog&)> closeSoon(QtMainWindow& window) {
    return [&window](QtProgressDialog&) { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
}

}  // namespace

TEST(QtSimulation, RunsUnderTheProgressDialogAndShowsTheGraph) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    User user(window, kSmallRun, nullptr);
    window.menuAction(kMenuStatisticalSimulation)->trigger();
    EXPECT_TRUE(window.menuBar()->isEnabled());
    EXPECT_TRUE(window.clientArea()->isEnabled());
    ASSERT_NE(procedure.state.lpRestErrorHeader, nullptr);
    EXPECT_EQ(procedure.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(procedure.state.lpRestErrorHeader->wVariousPulses, 3);
    EXPECT_EQ(procedure.state.dwViewMode, kViewResult);
    EXPECT_EQ(procedure.state.wResultView, 2);
    EXPECT_EQ(window.progressDialog(), nullptr);
    EXPECT_FALSE(user.countUnderABox);
    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QtSimulation, CancelStopsTheRunAndLeavesTheLastResult) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    {
        User first(window, kSmallRun, nullptr);
        window.menuAction(kMenuStatisticalSimulation)->trigger();
    }
    ASSERT_NE(procedure.state.lpRestErrorHeader, nullptr);
    const RestErrorHeader* table = procedure.state.lpRestErrorHeader;
    const int32_t length = procedure.state.dwSeriesLength;

    User second(window, kLongRun, pressCancel);
    window.menuAction(kMenuStatisticalSimulation)->trigger();
    EXPECT_TRUE(second.sawProgress);
    EXPECT_TRUE(second.menuAndMouseShutDuringRun);
    // The status bar counted the series meanwhile, and tells the settings again after.
    EXPECT_TRUE(second.statusDuringRun.startsWith("Statistical Simulation: ")) << second.statusDuringRun.toStdString();
    EXPECT_TRUE(second.statusDuringRun.endsWith(" series")) << second.statusDuringRun.toStdString();
    EXPECT_EQ(window.statusText().toStdString(), statusLine(procedure.state));
    EXPECT_EQ(procedure.state.lpRestErrorHeader, table);
    EXPECT_EQ(procedure.state.lpRestErrorHeader->wVariousPulses, 3);
    EXPECT_EQ(procedure.state.dwSeriesLength, length);
    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// The title bar's close box during the run asks first. Yes: the run stops, the command
// returns, and the window is released once, ending the loop with 0. No: the run goes on
// to its end as if nothing had happened.
TEST(QtSimulation, ClosingTheWindowDuringTheRunAsksAndYesCancelsItAndExits) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    User user(window, kLongRun, closeSoon(window));
    QTimer::singleShot(0, [&] { window.menuAction(kMenuStatisticalSimulation)->trigger(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(user.sawProgress);
    EXPECT_EQ(user.questionsAsked, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(procedure.state.lpRestErrorHeader, nullptr);
    EXPECT_EQ(procedure.state.lpSeriesHeader, nullptr);
}

TEST(QtSimulation, ClosingTheWindowDuringTheRunAndAnsweringNoLetsItFinish) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    User user(window, kMediumRun, closeSoon(window));
    user.closeAnswer = QMessageBox::No;
    window.menuAction(kMenuStatisticalSimulation)->trigger();
    EXPECT_EQ(user.questionsAsked, 1);
    EXPECT_TRUE(window.isVisible());
    ASSERT_NE(procedure.state.lpRestErrorHeader, nullptr);
    EXPECT_EQ(procedure.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(procedure.state.lpRestErrorHeader->wVariousPulses, 5);
    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
