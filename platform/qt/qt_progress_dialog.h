#pragma once
// Qt 6 progress dialog for background work. Provides: the work on a thread of its own
// while an event loop of the dialog goes on (the main window keeps repainting; the main
// window shuts its own menu and mouse meanwhile, and its close request still reaches it,
// which a modal dialog would swallow); a bar and three lines (units done of total,
// elapsed time, time left at the pace so far) refreshed ten times a second; Cancel, the
// Escape key and the title bar's close button all raise the work's cancel flag, after
// which the dialog waits for the work to return.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <functional>

#include "platform/background_task.h"

class QLabel;
class QProgressBar;
class QPushButton;

class QtProgressDialog : public QDialog {
    Q_OBJECT
public:
    QtProgressDialog(QWidget* parent, const QString& caption);

    // Runs the work to its end; true when it was cancelled.
    bool run(const std::function<void(BackgroundTask&)>& work);
    // Raises the cancel flag, as the Cancel button does.
    void cancel();

signals:
    // With every refresh: units done of total so far.
    void progressed(long done, long total);

protected:
    void reject() override;

private:
    class Task : public BackgroundTask {
    public:
        void report(long done, long total) override {
            total_ = total;
            done_ = done;
        }
        const std::atomic<bool>& cancelFlag() const override { return cancel_; }
        std::atomic<long> done_{0};
        std::atomic<long> total_{0};
        std::atomic<bool> cancel_{false};
        std::atomic<bool> finished_{false};
    };

    void refresh();

    Task task_;
    QElapsedTimer clock_;
    QTimer timer_;
    QProgressBar* bar_ = nullptr;
    QLabel* done_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* left_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
