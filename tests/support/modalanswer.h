#pragma once
// Answering the program's modal windows in tests: arm an answer before the
// modal call; as soon as the window is on screen its action runs on it
// (typically a real mouse click on one of its buttons).
//
// An answer lasts as long as the object the arming gives, and never past the
// test function (and row) that armed it: it ends where that object goes out
// of scope, so the test's own values its action writes to, declared before
// it, outlive it, and it never answers a window of a later test. An answer
// whose window never came fails the test that armed it when it ends, naming
// that test and the window (unless the test failed already, or the window
// was one that may not come and the answer was withdrawn).

#include <QString>
#include <QWidget>
#include <Qt>
#include <functional>
#include <memory>

namespace ts {

// How often an armed answer looks for its window. Answers armed one after
// the other look in that order.
constexpr int AnswerPollMs = 10;

class [[nodiscard]] Answer
{
public:
    // Runs act(window) once window() gives a visible window; `what` names
    // the window in a failure.
    Answer(std::function<QWidget *()> window, std::function<void(QWidget *)> act, const QString &what);
    Answer(Answer &&other) noexcept;
    Answer(const Answer &) = delete;
    Answer &operator=(const Answer &) = delete;
    Answer &operator=(Answer &&) = delete;
    ~Answer();

    // Ends the answer now; that its window never came fails nothing (a
    // window the test allows not to come).
    void withdraw();

private:
    struct Armed;
    void end(bool withdrawn);
    std::unique_ptr<Armed> armed_;
};

// An answer for the window window() gives.
Answer actWhenShown(std::function<QWidget *()> window, std::function<void(QWidget *)> act,
                    const QString &what = QStringLiteral("a window"));

// The same for one of the program's windows T (a Form<T>).
template <class T>
Answer whenShown(std::function<void(T &)> act)
{
    return actWhenShown([] { return static_cast<QWidget *>(T::loaded()); },
                        [act](QWidget *w) { act(*static_cast<T *>(w)); },
                        QString::fromLatin1(T::staticMetaObject.className()));
}

// Clicks LblClick_<index> of FrmKVMSGBOX (1 confirm, 0 dismiss, 3 close) with
// `button` once the box is visible.
Answer answerMessageBoxLater(int index, Qt::MouseButton button = Qt::LeftButton);

// What the last answer whose window never came reported: the test that
// armed it and the window; empty when none has.
QString lastAnswerWithoutWindow();

} // namespace ts
