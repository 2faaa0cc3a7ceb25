#pragma once
// The candidate's screen, step by step: where a step's targets, its hint line
// and the demonstration's aims lie against the docked question window, and
// whether the texts fit where they are shown. Internal to the checker (see
// bankcheck.h for the rules).

#include "bankcheck.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace bankcheck {

// The layout scales checked: those of screens of 96, 120, 144 and 192 dots
// per inch (XBiLi = YBiLi = 96 / dpi).
struct CheckedScale
{
    double factor;
    int dpi;
};
inline constexpr CheckedScale CheckedScales[] = {{1.0, 96}, {0.8, 120}, {2.0 / 3, 144}, {0.5, 192}};

class ScreenCheck
{
public:
    using Report = std::function<void(FaultKind kind, int question, int step, const QString &message)>;
    // answerFile: the data folder's answer-text file; answers: its lines.
    ScreenCheck(const QString &programDir, const QString &dataDir, const QString &answerFile,
                const QStringList &answers, Report report);

    // A question begins: its line of the question file.
    void question(int q, const QString &tmLine);
    // Step s of the current question.
    void step(int s, const QString &line);

private:
    struct Finding
    {
        FaultKind kind;
        QString key; // the same fault at another scale has the same key
        QString message;
    };
    // One step at one scale.
    QList<Finding> stepAt(const QString &line, double x, double y) const;
    // An empty typing box that nothing around it shows.
    void unseenBox(int s, const QString &line);
    QSize pictureSize(const QString &path) const;
    // A scene picture as drawn, or a null image; the last few are kept.
    QImage picture(const QString &path) const;
    QString scenePicture(const QString &name) const;
    QString examDataPicture(const QString &name) const;

    QString prog_, data_, answerFile_;
    QStringList answers_;
    Report report_;
    int question_ = 0;
    // Per question: the picture the background (0) and each area shows
    // ("888888" keeps it).
    std::array<QString, 7> areaPicture_;
    mutable QHash<QString, QSize> sizes_;
    mutable QHash<QString, QImage> pictures_;
    bool canMeasure_ = false;
};

} // namespace bankcheck
