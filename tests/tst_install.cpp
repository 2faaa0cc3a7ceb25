// The install: `cmake --install` of this build into a temporary prefix, or
// with none into the installing user's ~/.local (the home of the install,
// not of the build's configuration), gives a program folder of its own (the executable, the sample bank with its
// pictures, examdata, an empty ksdata and the program folder's files), a
// launcher, a desktop entry that desktop-file-validate accepts and an icon;
// started from its desktop entry's Exec line the installed program reaches
// its cover on its own bank and keeps its records in its own ksdata. A
// DESTDIR stages the files below it, and the entry names where they go.
//
// `cmake --install <build> [--prefix <dir>]` runs the build's install script
// (cmake_install.cmake) with the prefix given, and that script writes its
// list of the installed files into the build folder (install_manifest.txt,
// a place no setting of CMake 3.25 moves) and stages the sample bank beside
// the build. The test runs the same script, copied with those two places
// moved into its own folder: it writes nothing into the build.
#include "reportlog.h"
#include "testsupport.h"
#include "waits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The entry's values of its [Desktop Entry] group, by key, as written.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        else if (inGroup && line.contains(u'='))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return values;
}

// The install generates the sample bank and copies it: minutes for a
// sanitized build on a busy machine.
constexpr int InstallWaitMs = 5 * ts::ChildWaitMs;

// Every file below a folder, relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The build's install script, written into the folder with its list of
// installed files and its stage there; empty when the script does not name
// them as CMake writes them (each exactly once).
QString installScriptIn(const QString &folder)
{
    const QString build = QStringLiteral(EXAMSIM_BUILD_DIR);
    QString script = QString::fromUtf8(ts::fileBytes(build + QStringLiteral("/cmake_install.cmake")));
    for (const QString &place : {QStringLiteral("/${CMAKE_INSTALL_MANIFEST}\""), QStringLiteral("/install-stage\"")}) {
        const QString named = u'"' + build + place;
        if (script.count(named) != 1)
            return QString();
        script.replace(named, u'"' + folder + place);
    }
    const QString path = folder + QStringLiteral("/cmake_install.cmake");
    QFile f(path);
    const QByteArray bytes = script.toUtf8();
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? path : QString();
}

bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}

} // namespace

class TstInstall : public QObject
{
    Q_OBJECT
private slots:
    void installsAndStarts_data();
    void installsAndStarts();
};

void TstInstall::installsAndStarts_data()
{
    QTest::addColumn<bool>("byHome");
    QTest::newRow("--prefix") << false;
    // Staged, so that a fault never installs into the real home of the
    // configuring user.
    QTest::newRow("another HOME, no prefix, DESTDIR") << true;
}

void TstInstall::installsAndStarts()
{
    QFETCH(bool, byHome);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString script = installScriptIn(scratch.path());
    QVERIFY2(!script.isEmpty(), "the build's cmake_install.cmake does not name its manifest and stage as expected");
    QStringList arguments;
    QProcessEnvironment installEnv = QProcessEnvironment::systemEnvironment();
    installEnv.remove(QStringLiteral("DESTDIR"));
    // Where the entry says the program is, and the folder it is staged in.
    const QString home = scratch.filePath(QStringLiteral("home"));
    QString prefixPath, stage;
    if (byHome) {
        QVERIFY(QDir().mkpath(home));
        installEnv.insert(QStringLiteral("HOME"), home);
        stage = scratch.filePath(QStringLiteral("stage"));
        installEnv.insert(QStringLiteral("DESTDIR"), stage);
        prefixPath = home + QStringLiteral("/.local");
    } else {
        prefixPath = scratch.filePath(QStringLiteral("prefix"));
        arguments << QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefixPath;
    }
    arguments << QStringLiteral("-P") << script;
    const QDir prefix(stage + prefixPath);
    QProcess install;
    install.setProcessEnvironment(installEnv);
    install.setProcessChannelMode(QProcess::MergedChannels);
    ts::endWithParent(install);
    install.start(QStringLiteral(EXAMSIM_CMAKE), arguments);
    QVERIFY(install.waitForFinished(InstallWaitMs));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
    // Staged: nothing in the home itself.
    if (byHome)
        QVERIFY(QDir(home).isEmpty());
    // The script's list of what it installed, in the test's folder.
    QVERIFY(ts::fileBytes(scratch.filePath(QStringLiteral("install_manifest.txt"))).contains("/bin/examsim"));

    // The program folder: the program and what it reads, nothing of the
    // build's tools; the record folder there and empty.
    const QString folder = prefix.filePath(QStringLiteral("lib/examsim"));
    const QStringList files = filesBelow(folder);
    for (const char *name : {"examsim", "ver.txt", "sMenu.sys", "ico00.CUR", "ico07.CUR", "wydata/288899.mxy",
                             "wydata/288891.mxy", "wydata/l20059.mxy", "wydata/l20060.mxy"})
        QVERIFY2(files.contains(QString::fromLatin1(name)), name);
    const QStringList sample = filesBelow(ts::sampleProgramDir());
    for (const QString &f : files)
        QVERIFY2(f == u"examsim" || (sample.contains(f) && !QFileInfo(folder + u'/' + f).isExecutable()), qPrintable(f));
    const auto chrome = [](const QString &root) { return QDir(root + QStringLiteral("/examdata")).entryList(QDir::Files); };
    QVERIFY(!chrome(folder).isEmpty());
    QCOMPARE(chrome(folder), chrome(ts::sampleProgramDir()));
    QVERIFY(QFileInfo(folder + QStringLiteral("/ksdata")).isDir());
    QVERIFY(QDir(folder + QStringLiteral("/ksdata")).isEmpty());

    // The launcher, the only program on the path.
    const QString launcher = prefix.filePath(QStringLiteral("bin/examsim"));
    QVERIFY(QFileInfo(launcher).isExecutable());
    QCOMPARE(QFileInfo(launcher).canonicalFilePath(), QFileInfo(folder + QStringLiteral("/examsim")).canonicalFilePath());
    QCOMPARE(QDir(prefix.filePath(QStringLiteral("bin"))).entryList(QDir::Files | QDir::System), QStringList{"examsim"});

    // The desktop entry: valid, named in English and Chinese, in Education.
    const QString entryPath = prefix.filePath(QStringLiteral("share/applications/examsim.desktop"));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    ts::endWithParent(validate);
    validate.start(QStringLiteral("desktop-file-validate"), {entryPath});
    QVERIFY2(validate.waitForFinished(ts::ChildWaitMs),
             "desktop-file-validate did not run (the package desktop-file-utils is needed)");
    const QByteArray verdict = validate.readAll();
    QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0 && verdict.trimmed().isEmpty(),
             verdict.constData());
    const QMap<QString, QString> entry = desktopEntry(entryPath);
    QVERIFY2(!entry.value(QStringLiteral("Name")).isEmpty() && !hasChinese(entry.value(QStringLiteral("Name"))),
             qPrintable(entry.value(QStringLiteral("Name"))));
    QVERIFY2(hasChinese(entry.value(QStringLiteral("Name[zh_CN]"))), qPrintable(entry.value(QStringLiteral("Name[zh_CN]"))));
    QVERIFY(entry.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Education")));

    // Its icon, our own, in the icon theme's folders at each size it claims.
    const QString icon = entry.value(QStringLiteral("Icon"));
    QVERIFY(!icon.isEmpty());
    const QString icons = prefix.filePath(QStringLiteral("share/icons/hicolor"));
    const QStringList sizes = QDir(icons).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!sizes.isEmpty());
    for (const QString &size : sizes) {
        const QImage picture(icons + u'/' + size + QStringLiteral("/apps/") + icon + QStringLiteral(".png"));
        QVERIFY2(!picture.isNull(), qPrintable(size));
        QCOMPARE(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()), size);
    }

    // Started as a desktop starts it: the Exec line, anywhere, with nothing
    // pointing at a program folder.
    QString exec = entry.value(QStringLiteral("Exec"));
    exec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    const QStringList command = QProcess::splitCommand(exec);
    QVERIFY(!command.isEmpty());
    QCOMPARE(command.first(), prefixPath + QStringLiteral("/bin/examsim"));
    // The launcher there is checked above: one start, in the first row, is
    // enough.
    if (byHome)
        return;
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString paints = elsewhere.filePath(QStringLiteral("paint.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("EXAMSIM_HOME"));
    env.insert(QStringLiteral("EXAMSIM_PAINT_LOG"), paints);
    env.insert(QStringLiteral("EXAMSIM_REGISTRY"), elsewhere.filePath(QStringLiteral("registry.ini")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(elsewhere.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    ts::endWithParent(program);
    program.start(command.first(), command.mid(1));
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ts::coverPainted(paints) || program.state() != QProcess::Running, ts::ChildWaitMs);
    QVERIFY2(program.state() == QProcess::Running, "the installed program ended");
    // The cover has written the unit progress: the records live in the
    // installed program folder.
    QVERIFY(QFile::exists(folder + QStringLiteral("/ksdata/288893.mxy")));
    ts::endProcess(program);
}

QTEST_MAIN(TstInstall)
#include "tst_install.moc"
