#include "foundation/setupcheck.h"

#include "bank/bankfiles.h"
#include "foundation/globals.h"
#include "foundation/productinfo.h"
#include "foundation/programfolder.h"
#include "foundation/singleinstance.h"

#include <QDir>
#include <QFileInfo>

namespace fnd {

namespace {

QString shown(const QString &folder) { return QDir::toNativeSeparators(QDir::cleanPath(shownPath(folder))); }

} // namespace

std::optional<QString> setupProblem()
{
    const QString crlf = QStringLiteral("\r\n");
    // Without ver.txt the data folder's name is a built-in default, which
    // no program folder holds: the file itself is what is wrong.
    // What the load read decides, not a second look: the file may have
    // come back since.
    if (!verFileRead())
        return QStringLiteral("程序文件夹") + crlf + shown(programFolder()) + crlf
               + (QFileInfo::exists(inProgramFolder(bank::VerFile)) ? QStringLiteral("中的产品信息文件 %1 无法读取，请把完整的 %1 放回程序文件夹，")
                               : QStringLiteral("中缺少产品信息文件 %1，请把 %1 放回程序文件夹，"))
                     .arg(bank::VerFile)
               + QStringLiteral("或重新复制完整的程序文件夹。");
    // The data folder as its lock found it, not looked at again by its
    // name (which may stand for another folder by now): one missing then is
    // the set-up's problem; one another run holds, or that could not be
    // locked for another cause, is the lock's, which refuses the start; one
    // locked is looked at through its lock.
    if (dataFolderLock() != SingleInstance::Ours && !dataFolderMissing())
        return std::nullopt;
    if (dataFolderMissing() || !QFileInfo(DataPath).isDir())
        return QStringLiteral("找不到题库数据文件夹：") + crlf + shown(DataPath) + crlf
               + QStringLiteral("程序文件夹中应有 ver.txt 和它指明的题库数据文件夹，请重新复制完整的程序文件夹。");
    const std::pair<QString, QString> needed[] = {{bank::ModuleNoFile, QStringLiteral("模块号文件")},
                                                  {bank::PaperListFile, QStringLiteral("试卷列表文件")}};
    for (const auto &[name, what] : needed)
        if (!QFileInfo::exists(dataFile(name)))
            return QStringLiteral("题库数据文件夹") + crlf + shown(DataPath) + crlf + QStringLiteral("中缺少") + what + u' '
                   + bank::withSuffix(name) + QStringLiteral("，请重新复制完整的题库数据文件夹。");
    const QString chrome = inProgramFolder(bank::ChromeFolder);
    if (!QFileInfo(chrome).isDir())
        return QStringLiteral("找不到界面图片文件夹：") + crlf + shown(chrome) + crlf + QStringLiteral("请把 ")
               + bank::ChromeFolder + QStringLiteral(" 文件夹复制到程序文件夹中，或重新复制完整的程序文件夹。");
    return std::nullopt;
}

} // namespace fnd
