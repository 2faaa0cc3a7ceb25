/*
 * Picks one installed family that can show Chinese, preferring a fixed list in order and otherwise
 * the first Simplified Chinese family, and registers it as the Qt substitute for the Chinese font
 * names the windows ask for.
 */
#include "foundation/fontnames.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace fnd {

bool installFontSubstitutions()
{
    // Families tried in order; the first installed one takes every name.
    static const char *const preferred[] = {
        "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
        "Source Han Sans SC", "AR PL UMing CN", "AR PL UKai CN", "Droid Sans Fallback",
    };
    const QStringList installed = QFontDatabase::families();
    QString family;
    for (const char *p : preferred) {
        if (installed.contains(QString::fromUtf8(p))) {
            family = QString::fromUtf8(p);
            break;
        }
    }
    if (family.isEmpty()) {
        // Any family that can write Chinese.
        const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        // With no Chinese family at all, nothing is substituted and the caller learns this from
        // false.
        if (cjk.isEmpty())
            return false;
        family = cjk.first();
    }
    static const char *const names[] = {
        "宋体", "新宋体", "黑体", "楷体", "楷体_GB2312", "隶书", "仿宋", "仿宋_GB2312", "微软雅黑",
        "SimSun", "NSimSun", "SimHei", "KaiTi", "KaiTi_GB2312", "LiSu", "FangSong", "Microsoft YaHei",
    };
    for (const char *n : names) {
        const QString name = QString::fromUtf8(n);
        // A name that is itself installed is left alone, so an installed SimSun still draws as
        // SimSun.
        if (!installed.contains(name))
            QFont::insertSubstitution(name, family);
    }
    return true;
}

} // namespace fnd
