#pragma once
// src/platform/ (layer 0, core library, namespace plat): our own small
// stand-ins for the platform services the program expects: the registry as
// an INI file, lock files, the OS version, standard pointers, keyboard
// layouts. Those that need widgets or the network (HTTP, the platform's
// message box, window order) are in platform/ui/.
//
// The install values the program records go to an INI file instead of a
// system registry: group = key path, key = value name. The file is
// <config>/examsim/registry.ini unless EXAMSIM_REGISTRY names another file.
// It is in the form Qt's settings layer reads and writes (platform/inifile.h),
// parsed from its bytes and written whole beside itself: nothing of it goes
// to the temporary folder or anywhere else.

#include "platform/inifile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace plat {

// Predefined root keys, kept as the numbers callers pass.
constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

constexpr int REG_SZ = 1;
constexpr int REG_EXPAND_SZ = 2;
constexpr int REG_BINARY = 3;
constexpr int REG_DWORD = 4;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_READ_FAULT = 30; // the file there could not be read whole
constexpr long ERROR_INVALID_PARAMETER = 87;

// The INI file in use.
QString registryFile();
// The values' file is missing or a regular file, or a symbolic link (or a
// chain of them) to one: anything else in its place (a FIFO would block its
// reading for ever) is neither read nor written. A link stays a link: the
// file it leads to is read and replaced; a link that leads to no file is
// not written through.
bool registryFileUsable();
// Tests redirect it; empty restores the default.
void overrideRegistryFile(const QString &path);

// Creates or opens the key for writing and stores one value. Returns 0 on
// success, a non-zero code (the reason in *why, with the system's words for
// its cause, once, where one says it) when the file cannot be written
// (ERROR_READ_FAULT: it could not be read whole); it then keeps its bytes.
// The write holds the values' lock, "<file>.lock" beside the values' file,
// which another program writing the values waits for; the new content is
// staged beside the file it replaces (plat::StagedFile), read back from its
// bytes, and renamed over it only when it holds every old value and the
// new one. A file marked read-only, or larger than 1 MiB, is kept.
long setRegistryValue(quint32 root, const QString &keyPath, const QString &name, const QVariant &value,
                      QString *why = nullptr);

// What a kill left beside the values' file (and beside the file a link
// there leads to): staged copies (with the lock and temporary file an
// earlier version's settings layer made beside one) and a lock whose owner
// is gone. Nothing is removed while another program writes the values. The
// files that could not be removed.
QStringList removeRegistryLeftovers();

// The values' file as it held at one read, parsed whole from the bytes that
// read took: looked up as often as needed without reading the file again,
// and read again for what it holds later, however and by whom it was
// replaced (by one of the same size within one time-stamp granule too). The
// read writes nothing anywhere. No values when there is no file or it
// cannot be read.
class RegistryValues
{
public:
    static RegistryValues read();

    // By its INI key ("KeyboardLayouts/List"); invalid when there is none.
    QVariant value(const QString &iniKey) const;
    // By the key and value name setRegistryValue stores it under.
    QVariant value(quint32 root, const QString &keyPath, const QString &name) const;

private:
    IniValues values_;
};

// One value as the file holds it at the call (tests; the program never
// reads its own values).
QVariant registryValue(quint32 root, const QString &keyPath, const QString &name);

} // namespace plat
