#include "platform/common/QuestionBox.h"

#include <QEvent>
#include <QMessageBox>
#include <QObject>

#include "platform/DesktopPlatform.h"

namespace quorlane {

namespace {

// Ends the box's message loop without an answer once its window is gone: nothing could answer
// it any more, and the window it is modal to would wait for it for ever.
class DeclineWhenDestroyed : public QObject {
  public:
    explicit DeclineWhenDestroyed(QMessageBox& box) : m_box(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_box || event->type() != kNativeWindowDestroyed) return false;
        m_box.reject();
        return true;
    }

  private:
    QMessageBox& m_box;
};

}  // namespace

bool askInQuestionBox(QWidget* parent, const QString& title, const QString& text,
                      const std::function<void(QWidget& box)>& watch) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    DeclineWhenDestroyed decline(box);
    box.installEventFilter(&decline);
    if (watch) watch(box);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace quorlane
