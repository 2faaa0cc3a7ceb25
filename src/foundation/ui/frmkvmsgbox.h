#pragma once
// The program's own confirmation box: frameless, topmost and modal, drawn from
// pictures of the data folder, with a title, an icon, a prompt and three
// picture buttons (confirm LblClick_1, dismiss LblClick_0, close LblClick_3).
// Its only answer is fnd::MsgResult: fnd::MsgConfirmed when the confirm
// button was clicked, fnd::MsgNotConfirmed when the box closed any other way.
//
// Asking in one call:
//   if (FrmKVMSGBOX::ask(title, FrmKVMSGBOX::QuestionIcon, prompt) == fnd::MsgConfirmed) ...
// or step by step (the first touch of the box lays it out):
//   FrmKVMSGBOX::get().LblTitle->setText(title);
//   FrmKVMSGBOX::get().setIcon(FrmKVMSGBOX::InfoIcon);
//   FrmKVMSGBOX::get().setPrompt(prompt);
//   FrmKVMSGBOX::showModal();
//   if (fnd::MsgResult == fnd::MsgConfirmed) ...
//
// The box sets MsgResult to MsgNotConfirmed itself when it appears, so a
// caller never reads the answer of an earlier box. Closing destroys it; the next use lays out a
// fresh box with the default texts and no icon.
//
// Tests answer it by clicking its real buttons once it is on screen (an
// answer armed before the modal call, which looks for the box until it
// shows; tests/support/modalanswer.h).

#include "foundation/filetrouble.h"
#include "foundation/ui/picturedialog.h"

#include <QString>
#include <array>

class QLabel;
class kvelButton;

class FrmKVMSGBOX : public fnd::PictureWindow<FrmKVMSGBOX>
{
    Q_OBJECT
    friend class Form<FrmKVMSGBOX>;

public:
    // The icons of the program's boxes, data-folder pictures: a question to
    // confirm, and a notice.
    static inline const QString QuestionIcon = QStringLiteral("l20071");
    static inline const QString InfoIcon = QStringLiteral("l20072");

    // Sets title, icon (a data-folder picture name such as QuestionIcon or
    // InfoIcon; a missing picture shows no icon) and prompt, shows the box
    // modally and returns MsgResult.
    static qint16 ask(const QString &title, const QString &iconName, const QString &prompt);

    // Shows the box (loading it when needed) modally; returns MsgResult once
    // it has closed.
    static qint16 showModal();

    // An action refused for a file it could not read or write: one box
    // titled `title`, saying what was not done (`notDone`) and what the
    // action met, the latest trouble it noted since `since` (taken as it
    // began): the folder, the cause. That trouble counts as told; any other
    // the run met, this action's or an older one, is told in its own box in
    // its turn. An older trouble of the run is never named; with none noted,
    // the box says only what was not done.
    static void refuseForTrouble(fnd::TroubleMark since, const QString &title, const QString &notDone);

    void setIcon(const QString &iconName);
    // Line breaks may be CR LF.
    void setPrompt(const QString &text);

    // ImgLogo1 and lblMove come with the frame.
    QLabel *LblTitle;
    QLabel *LblPrompt;
    QLabel *Image1;
    std::array<kvelButton *, 4> LblClick{};

protected:
    void showEvent(QShowEvent *e) override;

private:
    FrmKVMSGBOX();
    void formLoad();
    void LblClick_Click(int index);
};
