// Random sessions through the real Qt window (offscreen platform): the events of the
// headless sessions (tests/session) as Qt events, each inside the application's own event
// loop, dialogs, message boxes, the save dialog and the progress dialog answered as a user
// would, and the state's, the window's and the picture's invariants checked after every
// event. Shorter than
// the headless sessions: they find what the headless backend cannot show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>
#include <memory>
#include <set>

#include "platform/allocation.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_progress_dialog.h"
#include "qt_application.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "resources/menu_template.h"
#include "session/dialog_answers.h"
#include "session/session_actions.h"
#include "session/session_events.h"
#include "session/session_invariants.h"
#include "shell/commands/simulation_command.h"
#include "shell/window/main_window.h"

namespace {

constexpr int kEventsPerSession = 150;

// Answers whatever modal window is up, once each; a dialog that is still up after its
// answer (a value or a name was refused) is cancelled, as the headless script does.
class ModalAnswerer {
public:
    ModalAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    SessionRandom* random = nullptr;
    QtMainWindow* window = nullptr;
    std::optional<std::string> savePath;
    std::vector<std::string> faults;

private:
    void answer() {
        if (!random) return;
        // The progress of background work: a few ticks of it, then Cancel now and then.
        if (QtProgressDialog* progress = window ? window->progressDialog() : nullptr) {
            if (++progressTicks_ > 40 || random->percent(5)) progress->cancel();
        } else {
            progressTicks_ = 0;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->text().isEmpty())
                faults.push_back("message box with an empty text: " + box->windowTitle().toStdString());
            box->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // A name the dialog itself refuses keeps it open: then the user gives up.
            if (!savePath || !answered_.insert(files).second) return files->reject();
            files->selectFile(QString::fromStdString(*savePath));
            static_cast<QDialog*>(files)->accept();
        } else if (auto* dialog = qobject_cast<QtDialog*>(modal)) {
            if (!answered_.insert(dialog).second) return dialog->reject();
            // Answered from a timer of its own: a message box the answer opens (a refused
            // value) runs a loop of its own, in which this timer must still tick to close it.
            QTimer::singleShot(0, dialog, [this, dialog] { answerDialog(*dialog); });
        }
    }

    void answerDialog(QtDialog& dialog) {
        const DialogTemplate* layout = nullptr;
        for (std::size_t k = 0; k < kDialogTemplateCount; ++k)
            if (QString::fromUtf8(kDialogTemplates[k]->title) == dialog.windowTitle()) layout = kDialogTemplates[k];
        if (!layout) return dialog.reject();
        const DialogAnswer answer = randomDialogAnswer(*layout, *random);
        for (const DialogStep& step : answer.steps) {
            QWidget* control = dialog.control(step.controlId);
            if (step.kind == DialogStep::Kind::Type) {
                if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(step.text));
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                button->click();
                if (!dialog.isVisible()) return;
            }
        }
    }

    QTimer timer_;
    std::set<const QWidget*> answered_;
    int progressTicks_ = 0;
};

struct QtSession {
    MainWindow procedure;
    QtMainWindow window{procedure, mainMenuTemplate()};
};

void sendMouse(QWidget* widget, QEvent::Type type, Point at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF where(at.x, at.y);
    QMouseEvent event(type, where, widget->mapToGlobal(where), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void perform(const SessionEvent& e, SessionRandom& random, ModalAnswerer& modals, QtSession& session) {
    QtMainWindow& window = session.window;
    QWidget* client = window.clientArea();
    const Rect area = window.clientRect();
    const auto click = [&](Point at) {
        if (!area.contains(at)) return;
        sendMouse(client, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        if (window.isVisible()) sendMouse(client, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    const auto inClient = [&](int x, int y) {
        return Point{int(long(area.width()) * x / 1000), int(long(area.height()) * y / 1000)};
    };
    switch (e.kind) {
        case EventKind::Menu:
            if (QAction* action = window.menuAction(e.command)) action->trigger();
            break;
        case EventKind::Click:
            click(inClient(e.x, e.y));
            break;
        case EventKind::ClickLaidOut: {
            const std::vector<InclusiveRect> rects = laidOutRectangles(session.procedure.state);
            if (!rects.empty()) click(pointIn(rects[e.target % rects.size()], e.x, e.y));
            break;
        }
        case EventKind::Drag: {
            const std::vector<InclusiveRect> targets = dragTargets(session.procedure.state);
            if (targets.empty()) break;
            Point at = pointIn(targets[e.target % targets.size()], e.x, e.y);
            if (!area.contains(at)) break;
            sendMouse(client, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            sendMouse(client, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            for (int moves = random.between(1, 12); moves > 0 && window.isVisible(); --moves) {
                at = {at.x + random.between(-60, 60), at.y + random.between(-60, 60)};
                sendMouse(client, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            }
            if (window.isVisible()) sendMouse(client, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            break;
        }
        case EventKind::Hover:
            for (Point at = inClient(e.x, e.y); area.contains(at) && random.percent(80);
                 at = {at.x + random.between(-40, 40), at.y + random.between(-40, 40)})
                sendMouse(client, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            break;
        case EventKind::Key: {
            QKeyEvent press(QEvent::KeyPress, e.key, Qt::NoModifier);
            QCoreApplication::sendEvent(client, &press);
            break;
        }
        case EventKind::Resize:
            window.showNormal();
            window.resize(e.width, e.height);
            break;
        case EventKind::Simulation: {
            const SimulationDialogValues values = randomSimulationValues(random);
            runStatisticalSimulation(window, values, {unsigned(random.between(1, 2)), nullptr},
                                     session.procedure.state);
            window.invalidateAll(true);
            break;
        }
        case EventKind::SaveImage: {
            ScratchDirectory scratch;
            modals.savePath = randomSavePath(random, scratch.path);
            if (QAction* action = window.menuAction(kMenuSaveImageAs)) action->trigger();
            modals.savePath.reset();
            break;
        }
    }
}

// Qt sends the paint event for what waits on a timer of its own, later than the events
// of the loop: the check asks for that paint now, for the same region. False when nothing
// was painted because no part of the client area shows (a window made smaller than its
// menu bar): what waits is painted when it shows again.
bool paintWhatWaits(QtMainWindow& window) {
    QRegion waiting;
    for (const Rect& r : window.waitingRepaint().rects) waiting += QRect(r.left, r.top, r.width(), r.height());
    if (!waiting.isEmpty()) window.clientArea()->repaint(waiting);
    return window.waitingRepaint().empty();
}

class QtRandomSession : public testing::TestWithParam<uint64_t> {};

TEST_P(QtRandomSession, KeepsEveryInvariant) {
    ensureApplication();
    const uint64_t seed = GetParam();
    ModalAnswerer modals;
    const long before = liveAllocationCount();
    auto session = std::make_unique<QtSession>();
    ASSERT_TRUE(session->window.start());
    modals.window = &session->window;
    PixelBuffer full;
    for (int index = 0; index < kEventsPerSession; ++index) {
        const SessionEvent event = makeSessionEvent(seed, index);
        SessionRandom random(event.detail);
        modals.random = &random;
        // Inside the application's own loop, as the program runs; the loop ends when the
        // event is over or when the event closed the window.
        QTimer::singleShot(0, [&] {
            perform(event, random, modals, *session);
            for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        const std::string what = "seed " + std::to_string(seed) + ", event " + std::to_string(index) + " (" +
                                 describeSessionEvent(event) + ")";
        ASSERT_TRUE(modals.faults.empty()) << what << ": " << modals.faults.front();
        if (!session->window.isVisible() && session->procedure.state.lpSeriesHeader == nullptr) {
            // Closed: nothing of it may be left; the user starts the program again.
            session.reset();
            ASSERT_EQ(liveAllocationCount(), before) << what;
            session = std::make_unique<QtSession>();
            ASSERT_TRUE(session->window.start());
            modals.window = &session->window;
            continue;
        }
        ASSERT_EQ(stateFault(session->procedure.state), "") << what;
        ASSERT_EQ(windowFault(session->window, RepaintRegion{}), "") << what;
        // Once what waits is painted, the picture must be the state's. "Type more detales"
        // draws over the picture on purpose: after it the session goes on from a full
        // repaint.
        if (!paintWhatWaits(session->window)) continue;
        const std::string stale = pictureFault(session->window, session->procedure, session->procedure.state, full);
        if (event.kind == EventKind::Menu && event.command == kMenuTypeMoreDetails) {
            session->window.invalidateAll(true);
            paintWhatWaits(session->window);
        } else {
            ASSERT_EQ(stale, "") << what;
        }
    }
    session->window.closeWindow();
    session.reset();
    EXPECT_EQ(liveAllocationCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QtRandomSession, testing::Range<uint64_t>(1, 4));

}  // namespace
