#pragma once
// The progress notice (window NotifyUser, titled "Notice"): "One moment
// please, program is working." with a progress bar and Cancel while an archive
// is made, unpacked or copied. The work runs on a thread of its own, so the
// window keeps repainting; it reports its progress from 0 to 1 and stops at
// the next step after Cancel.

#include <QDialog>

#include <atomic>
#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vt::archive {

// The work's view of the notice: report progress, learn of Cancel.
using WorkProgress = std::function<bool(double done)>;

class NotifyUser : public QDialog {
    Q_OBJECT
public:
    explicit NotifyUser(QWidget* parent = nullptr);
    ~NotifyUser() override;

    // Shows the notice (modal) while `work` runs on its own thread; returns
    // once it has ended. An exception of the work is thrown again here.
    void run(const std::function<void(const WorkProgress&)>& work);

    // Runs `work` under a notice and gives back its result.
    template <class Result>
    static Result runWith(QWidget* parent, const std::function<Result(const WorkProgress&)>& work) {
        Result result{};
        NotifyUser notice(parent);
        notice.run([&](const WorkProgress& p) { result = work(p); });
        return result;
    }

    bool cancelled() const { return cancel_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void requestCancel();

    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    QTimer* timer_;
    std::atomic<double> done_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
};

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
