/*
 * Turns a platform file-failure cause, or a system error number, into the Chinese words the
 * learner is shown, with the error number as a fallback when no cause is known.
 */
#include "foundation/causewords.h"

namespace fnd {

QString causeWords(plat::FileCause cause)
{
    using plat::FileCause;
    switch (cause) {
    case FileCause::NoRight: return QStringLiteral("没有权限");
    case FileCause::DiskFull: return QStringLiteral("磁盘已满");
    case FileCause::Quota: return QStringLiteral("超出了磁盘配额或文件大小限制");
    case FileCause::IoError: return QStringLiteral("磁盘出错（输入/输出错误）");
    case FileCause::TooLarge: return QStringLiteral("文件过大");
    case FileCause::Unknown: break;
    }
    return QString();
}

QString systemErrorWords(int systemError)
{
    const QString words = causeWords(plat::causeOf(systemError));
    // A number that plat::causeOf maps to Unknown gets empty words from causeWords, so the text
    // names the number itself instead.
    return words.isEmpty() ? QStringLiteral("系统错误号 %1").arg(systemError) : words;
}

} // namespace fnd
