/*
 * Builds the program's picture-drawn confirmation box and runs its one modal question. The
 * constructor makes the labels and four buttons; formLoad, run at first use, lays them out from
 * data-folder pictures. ask fills the loaded box and calls showModal, which waits, then unloads
 * it. The answer lives only in fnd::MsgResult: reset on show, set to confirmed only by button 1.
 */
#include "foundation/ui/frmkvmsgbox.h"

#include "foundation/filetrouble.h"
#include "foundation/globals.h"
#include "foundation/ui/kvelbutton.h"

#include <QLabel>
#include <QShowEvent>

FrmKVMSGBOX::FrmKVMSGBOX()
    : PictureWindow(QStringLiteral("FrmKVMSGBOX"), Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    LblTitle = makeLabel(this, QStringLiteral("LblTitle"));
    LblTitle->setText(QStringLiteral("Velkor提示信息"));
    QPalette white = LblTitle->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    LblTitle->setPalette(white);
    LblPrompt = makeLabel(this, QStringLiteral("LblPrompt"));
    LblPrompt->setText(QStringLiteral("你要清除全部题目吗？"));
    LblPrompt->setWordWrap(true);
    LblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = makeLabel(this, QStringLiteral("Image1"));
    for (int i = 0; i < 4; ++i) {
        kvelButton *b = makeButton(QStringLiteral("LblClick_%1").arg(i));
        // Each button passes its own index, captured by value, to the one shared handler.
        connect(b, &kvelButton::Click, this, [this, i] { LblClick_Click(i); });
        LblClick[i] = b;
    }
}

void FrmKVMSGBOX::formLoad()
{
    using fnd::xPx;
    using fnd::yPx;
    // Each picture that is missing leaves its element empty; the box opens.
    setIconAndTitle();
    setFrame(5550, 3750, QStringLiteral("l20069"));
    placeLogo();

    LblTitle->move(xPx(600), yPx(180));
    LblTitle->setFont(songFont(10));
    LblTitle->adjustSize();

    LblPrompt->setGeometry(xPx(1200), yPx(720), xPx(4080), yPx(1920));
    LblPrompt->setFont(songFont(10));

    Image1->move(xPx(240), yPx(690));

    placeDragStrip(4500);

    placeButton(LblClick[0], 3960, 2880, 1350, 450, QStringLiteral("l20000"));
    placeButton(LblClick[1], 2460, 2880, 1350, 450, QStringLiteral("l20001"));
    placeCornerButton(LblClick[3]);
    placeButton(LblClick[2], 4560, 120, 330, 330, QStringLiteral("l20002"));
    // Button 2 is placed but hidden, so only buttons 0, 1 and 3 can answer the box.
    LblClick[2]->hide();
    // A button whose face is missing (a data folder that is not there, when
    // the box tells just that) says what it does, so the box can still be
    // answered.
    const std::pair<kvelButton *, QString> plain[] = {{LblClick[0], QStringLiteral("取消")},
                                                      {LblClick[1], QStringLiteral("确定")},
                                                      {LblClick[3], QStringLiteral("×")}};
    // An empty picture name means no face was loaded for that button, so it gets a text caption
    // instead.
    for (const auto &[button, caption] : plain)
        if (button->pictureName().isEmpty())
            button->setCaption(caption);
    // The drag strip lies over the painted title bar, under the buttons.
    raiseChrome({LblClick[3], LblClick[2]});
}

void FrmKVMSGBOX::setIcon(const QString &iconName)
{
    Image1->clear();
    loadLabelPicture(Image1, iconName);
}

void FrmKVMSGBOX::setPrompt(const QString &text)
{
    QString t = text;
    // CR LF becomes LF, so "\r\n\r\nX" shows as "\n\nX": an empty line, then X.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LblPrompt->setText(t);
}

void FrmKVMSGBOX::refuseForTrouble(fnd::TroubleMark since, const QString &title, const QString &notDone)
{
    // Only trouble noted after `since` counts; with none, the prompt is just the blank lines and
    // notDone.
    const auto trouble = fnd::troubleSince(since);
    QString prompt = QStringLiteral("\r\n\r\n%1。").arg(notDone);
    if (trouble) {
        // Marked as told before the box shows, so it is not repeated later in a box of its own.
        fnd::fileTroubleToldHere(*trouble);
        prompt += QStringLiteral("\r\n") + fnd::fileTroubleText(*trouble);
    }
    ask(title, InfoIcon, prompt);
}

qint16 FrmKVMSGBOX::ask(const QString &title, const QString &iconName, const QString &prompt)
{
    fnd::MsgResult = fnd::MsgNotConfirmed;
    FrmKVMSGBOX &box = get();
    box.LblTitle->setText(title);
    box.LblTitle->adjustSize();
    box.setIcon(iconName);
    box.setPrompt(prompt);
    return showModal();
}

qint16 FrmKVMSGBOX::showModal()
{
    waitModal(&get());
    // However it closed, the box is gone afterwards.
    unload();
    // Read after unload, which only defers the deletion; the answer outlives the box in the
    // global.
    return fnd::MsgResult;
}

void FrmKVMSGBOX::LblClick_Click(int index)
{
    // Index 1 is confirm; buttons 0 and 3 close the box without confirming.
    if (index == 1)
        fnd::MsgResult = fnd::MsgConfirmed;
    // The box is deleted from the event loop, so this handler finishes before the widget goes.
    unload();
}

void FrmKVMSGBOX::showEvent(QShowEvent *e)
{
    // The box answers for itself: nothing confirmed yet.
    fnd::MsgResult = fnd::MsgNotConfirmed;
    // The title may have been set after layout, so its label is resized to the current text.
    LblTitle->adjustSize();
    PictureWindow::showEvent(e);
}
