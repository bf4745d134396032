#include "app/qt/application_look.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyle>
#include <QTranslator>

#include "app/qt/xp_look_style.h"

namespace quorrel::app {

void prepareApplication(QApplication& application) {
    QApplication::setStyle(new PlainLookStyle);
    // Kept when the style changes, so that the XP look changes the frames and nothing else.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("sans-serif")});
    font.setPixelSize(12);
    QApplication::setFont(font);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/quorrel-%1.png").arg(size), QSize(size, size));
    }
    application.setWindowIcon(icon);
    application.setApplicationName(QStringLiteral("Quorrel"));
    application.setDesktopFileName(QStringLiteral("quorrel"));
    // Qt's own words, on message box buttons and in the edit boxes' context menu, in Chinese as
    // the window's are, whatever the locale. Without Debian's qt6-translations-l10n they stay
    // English.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace quorrel::app
