/*
 * Runs work on a thread of its own while a nested event loop keeps the windows responsive. The
 * worker reports through the atomics of task_; a timer on the calling thread reads them in
 * refresh(), which updates the bar and labels and, once the work has returned, ends the dialog and
 * with it the loop. Cancelling only raises a flag, so the work itself has to look at it.
 */
#include "platform/qt/qt_progress_dialog.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "platform/progress_text.h"

QtProgressDialog::QtProgressDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
    setWindowTitle(caption.trimmed());
    // Not modal: a modal window would keep the main window's close request from it.
    setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    done_ = new QLabel(this);
    elapsed_ = new QLabel(this);
    left_ = new QLabel(this);
    cancelButton_ = new QPushButton("Cancel", this);
    layout->addWidget(bar_);
    layout->addWidget(done_);
    layout->addWidget(elapsed_);
    layout->addWidget(left_);
    layout->addWidget(cancelButton_, 0, Qt::AlignRight);
    connect(cancelButton_, &QPushButton::clicked, this, &QtProgressDialog::cancel);
    connect(&timer_, &QTimer::timeout, this, &QtProgressDialog::refresh);
    setMinimumWidth(360);
}

bool QtProgressDialog::run(const std::function<void(BackgroundTask&)>& work) {
    clock_.start();
    refresh();
    std::thread worker([this, &work] {
        work(task_);
        // Set last, after the work has returned: refresh() closes the dialog on it.
        task_.finished_ = true;
    });
    timer_.start(100);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    loop.exec();
    timer_.stop();
    // The flag is raised just before the thread ends; destroying a std::thread that is still
    // joinable would terminate the program.
    worker.join();
    return task_.cancel_.load();
}

void QtProgressDialog::cancel() {
    task_.cancel_ = true;
    cancelButton_->setEnabled(false);
    left_->setText("cancelling...");
}

// Escape and the close button cancel; the dialog stays until the work has returned.
void QtProgressDialog::reject() {
    // QDialog::reject() is not called: it would end the loop early, and the join in run() would
    // then block the interface.
    cancel();
}

void QtProgressDialog::refresh() {
    if (task_.finished_) {
        done(task_.cancel_ ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    const long done = task_.done_;
    const long total = task_.total_;
    const double elapsed = double(clock_.elapsed()) / 1000.0;
    bar_->setValue(total > 0 ? int(1000.0 * double(done) / double(total)) : 0);
    done_->setText(QString::fromStdString(progressDoneText(done, total, "series")));
    elapsed_->setText(QString::fromStdString(progressElapsedText(elapsed)));
    // Once cancelled, the line keeps the text cancel() put there.
    if (!task_.cancel_) left_->setText(QString::fromStdString(progressLeftText(done, total, elapsed)));
    emit progressed(done, total);
}
