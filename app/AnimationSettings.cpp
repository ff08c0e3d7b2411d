/*
 * Caches the animation switch in a file-local optional: the first enabled() call reads
 * Animation/Enabled (default true) from the INI file beside the program, and setEnabled replaces
 * the value.
 */
#include "app/AnimationSettings.h"

#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <optional>

namespace {
std::optional<bool> s_AnimationEnabled;
}

bool AnimationSettings::enabled()
{
    if (!s_AnimationEnabled) {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
        s_AnimationEnabled = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Animation/Enabled"), true).toBool();
    }
    return *s_AnimationEnabled;
}

void AnimationSettings::setEnabled(bool enabled)
{
    s_AnimationEnabled = enabled;
}
