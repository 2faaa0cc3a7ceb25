/*
 * Reads the installed layout handles and each input method's description from the registry values'
 * KeyboardLayouts group, and records layout activations in process-wide state (the last request
 * and a count), which resetLayoutActivations clears.
 */
#include "platform/keyboardlayout.h"

#include "platform/registry.h"

namespace plat {

namespace {
std::optional<LayoutActivation> last;
int count = 0;

const QString Group = QStringLiteral("KeyboardLayouts");

// Eight upper-case hexadecimal digits, zero-padded: 0x409 gives "00000409", the form of the
// description keys in the group.
QString handleKey(quint32 layout) { return QStringLiteral("%1").arg(layout, 8, 16, QChar(u'0')).toUpper(); }
} // namespace

QList<quint32> keyboardLayoutList(const RegistryValues &values)
{
    // A list written with commas reads as several values; take them all.
    const QVariant value = values.value(Group + QStringLiteral("/List"));
    const QString list = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u' ') : value.toString();
    QList<quint32> layouts;
    for (const QString &word : list.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 h = word.toUInt(&ok, 16);
        // One bad word drops the whole list: "04090409 XYZ" gives only the US layout.
        if (!ok || word.size() > 8)
            return {UsLayout};
        layouts << h;
    }
    if (layouts.isEmpty())
        return {UsLayout};
    // Handles past the first MaxLayouts are dropped.
    return layouts.mid(0, MaxLayouts);
}

QString imeDescription(quint32 layout, const RegistryValues &values)
{
    return values.value(Group + u'/' + handleKey(layout)).toString();
}

void activateKeyboardLayout(quint32 layout, unsigned flags)
{
    last = LayoutActivation{layout, flags};
    ++count;
}

std::optional<LayoutActivation> lastLayoutActivation() { return last; }
int layoutActivationCount() { return count; }

void resetLayoutActivations()
{
    last.reset();
    count = 0;
}

} // namespace plat
