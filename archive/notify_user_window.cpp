/*
 * Shows a modal progress notice while work runs on a separate std::thread. The worker reports
 * through a WorkProgress callback that writes atomics, and a 50 ms timer on the GUI thread copies
 * them into the bar and closes the dialog once the worker has set finished_. Cancel, Escape and
 * closing the window only raise the cancel flag, which the work sees as a false return from its
 * next progress call. The dialog closes only through the timer.
 */
#include "archive/notify_user_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace vt::archive {

namespace {
// This is the bar's resolution: a fraction of 0.25 shows as 250.
constexpr int kSteps = 1000;
}

NotifyUser::NotifyUser(QWidget* parent) : QDialog(parent) {
    setObjectName("NotifyUser");
    setWindowTitle("Notice");
    setModal(true);
    label_ = new QLabel("One moment please, program is working.", this);
    label_->setObjectName("Label1");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    bar_->setRange(0, kSteps);
    bar_->setValue(0);
    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("Command1");
    connect(cancelButton_, &QPushButton::clicked, this, &NotifyUser::requestCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] {
        bar_->setValue(int(done_.load() * kSteps));
        if (finished_) {
            timer_->stop();
            QDialog::accept();
        }
    });
}

NotifyUser::~NotifyUser() = default;

void NotifyUser::requestCancel() {
    // The exchange makes repeated requests do nothing, so the label and button change once.
    if (cancel_.exchange(true)) return;
    cancelButton_->setEnabled(false);
    label_->setText("Cancelling, one moment please.");
}

void NotifyUser::reject() {
    requestCancel();
} // Escape cancels the work; the notice closes when it has stopped

void NotifyUser::closeEvent(QCloseEvent* e) {
    requestCancel();
    // The window stays open until the worker has ended; only the timer closes it.
    if (!finished_) e->ignore();
}

void NotifyUser::run(const std::function<void(const WorkProgress&)>& work) {
    done_ = 0;
    cancel_ = false;
    finished_ = false;
    std::exception_ptr failure;
    const WorkProgress progress = [this](double d) {
        // Progress only rises and is capped at 1, so the bar never steps back; a lower or repeated
        // value changes nothing.
        if (d > done_.load()) done_ = std::min(d, 1.0);
        return !cancel_.load();
    };
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // The worker captures locals by reference; the join below keeps them alive until it has ended.
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished_ = true;
    });
    timer_->start();
    // exec returns only when the timer has seen finished_, so the join after it waits at most for
    // the thread to exit.
    exec();
    worker.join();
    QGuiApplication::restoreOverrideCursor();
    // A worker's exception is thrown again on the GUI thread, after the cursor has been restored.
    if (failure) std::rethrow_exception(failure);
}

} // namespace vt::archive
